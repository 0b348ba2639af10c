/*
 * Exercises KeyValueStore and ProtectedStore against real files in a temporary folder. A typical
 * test writes through one store, lets it go out of scope and opens another on the same path, so
 * what it reads back comes from disk. Three table-driven suites share the fixture: type
 * conversions, a child process that dies after writing, and damaged files that must be moved
 * aside. The protected tests add file modes and a search for leaked secrets. The last test drives
 * the process-wide instances and sets the writable folder before asking for either of them.
 */
#include "engine/storage/KeyValueStore.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/files/FileUtils.h"
#include "engine/storage/ProtectedStore.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::TempFolder;

// GoogleTest builds a new fixture object for each test, so no test sees keys left by another
// through m_dir.
class KeyValueStoreTest : public ::testing::Test {
 protected:
  // Gives the same path on each call within a test, which is what lets a second store find the
  // first one's data.
  std::string storePath() const { return m_dir / "UserDefault.sqlite"; }

  // Names in the folder that start with the store's file name and carry the aside suffix.
  std::vector<std::string> asideFiles() const {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(m_dir.path())) {
      const std::string name = entry.path().filename().string();
      // Matches the suffix anywhere in the name; the damage test checks the leading file name
      // itself.
      if (name.find(".corrupt-") != std::string::npos) out.push_back(name);
    }
    return out;
  }

  // A fixture member outlives the stores a test body holds as locals, so they close before the
  // folder object is destroyed.
  TempFolder m_dir;
};

TEST_F(KeyValueStoreTest, MissingKeysGiveTheCallersDefault) {
  KeyValueStore store(storePath());
  EXPECT_TRUE(store.isPersistent());
  EXPECT_FALSE(store.hasKey("music_status"));
  // The two boolean reads use opposite defaults, so a store that always answered true or always
  // false would fail one of them.
  EXPECT_TRUE(store.getBoolForKey("music_status", true));
  EXPECT_FALSE(store.getBoolForKey("voice_status", false));
  EXPECT_EQ(store.getIntegerForKey("count", 7), 7);
  EXPECT_EQ(store.getInt64ForKey("uid", -1), -1);
  EXPECT_FLOAT_EQ(store.getFloatForKey("sound_value", 50.0f), 50.0f);
  EXPECT_DOUBLE_EQ(store.getDoubleForKey("music_value", 50.0), 50.0);
  EXPECT_EQ(store.getStringForKey("roomNumberKey", "none"), "none");
  EXPECT_EQ(store.getStringForKey("roomNumberKey"), "");
}

TEST_F(KeyValueStoreTest, ValuesSurviveClosingAndReopening) {
  {
    KeyValueStore store(storePath());
    store.setBoolForKey("music_status", false);
    store.setIntegerForKey("count", -12);
    // Too large for 32 bits, so a value squeezed through an int on its way to disk would come back
    // changed.
    store.setInt64ForKey("uid", 9'000'000'000'123LL);
    store.setFloatForKey("sound_value", 37.5f);
    store.setDoubleForKey("music_value", 0.1);
    store.setStringForKey("roomNumberKey", "123456");
    store.setStringForKey("nick", "玩家一号");
    // The explicit length keeps the NUL and the b after it; built from a bare literal, the view
    // would end at a.
    store.setStringForKey("blob", std::string_view("a\0b", 3));
  }
  KeyValueStore store(storePath());
  EXPECT_FALSE(store.getBoolForKey("music_status", true));
  EXPECT_EQ(store.getIntegerForKey("count"), -12);
  EXPECT_EQ(store.getInt64ForKey("uid"), 9'000'000'000'123LL);
  EXPECT_FLOAT_EQ(store.getFloatForKey("sound_value"), 37.5f);
  EXPECT_DOUBLE_EQ(store.getDoubleForKey("music_value"), 0.1);
  EXPECT_EQ(store.getStringForKey("roomNumberKey"), "123456");
  EXPECT_EQ(store.getStringForKey("nick"), "玩家一号");
  EXPECT_EQ(store.getStringForKey("blob"), std::string("a\0b", 3));
}

TEST_F(KeyValueStoreTest, DeleteRemovesTheKeyForGood) {
  {
    KeyValueStore store(storePath());
    store.setIntegerForKey("isNewClient", 1);
    ASSERT_TRUE(store.hasKey("isNewClient"));
    store.deleteValueForKey("isNewClient");
    EXPECT_FALSE(store.hasKey("isNewClient"));
    // The default 5 differs from the deleted value 1, so a stale value cannot pass for the
    // default.
    EXPECT_EQ(store.getIntegerForKey("isNewClient", 5), 5);
    store.deleteValueForKey("never-set");  // nothing to do, nothing fails
  }
  KeyValueStore store(storePath());
  // A new store has no memory of the delete, so this shows that it reached the file.
  EXPECT_FALSE(store.hasKey("isNewClient"));
}

TEST_F(KeyValueStoreTest, SettingAnotherTypeReplacesTheType) {
  KeyValueStore store(storePath());
  store.setIntegerForKey("k", 3);
  store.setStringForKey("k", "abc");
  EXPECT_EQ(store.getStringForKey("k"), "abc");
  // The text abc holds no number, so the default comes back; a 3 here would mean the earlier
  // integer had survived the change of type.
  EXPECT_EQ(store.getIntegerForKey("k", -1), -1);
  store.setBoolForKey("k", true);
  EXPECT_EQ(store.getStringForKey("k"), "true");
}

TEST_F(KeyValueStoreTest, AKeyReadBeforeEachChangeReadsTheChange) {
  // Reads are answered from memory once asked; every set and delete must reach them.
  KeyValueStore store(storePath());
  // This read of a key not yet set matters: if its absence is remembered, the set on the next line
  // has to replace that too.
  EXPECT_TRUE(store.getBoolForKey("sound_status", true));
  store.setBoolForKey("sound_status", false);
  EXPECT_FALSE(store.getBoolForKey("sound_status", true));
  store.setStringForKey("sound_status", "1");
  EXPECT_TRUE(store.getBoolForKey("sound_status", false));
  EXPECT_EQ(store.getIntegerForKey("sound_status"), 1);
  store.setDoubleForKey("sound_status", std::numeric_limits<double>::quiet_NaN());
  // NaN compares unequal to itself, so an equality check would fail even on a correct value.
  EXPECT_TRUE(std::isnan(store.getDoubleForKey("sound_status")));
  store.deleteValueForKey("sound_status");
  EXPECT_FALSE(store.hasKey("sound_status"));
  EXPECT_TRUE(store.getBoolForKey("sound_status", true));
  store.setIntegerForKey("sound_status", 0);
  EXPECT_FALSE(store.getBoolForKey("sound_status", true));

  // What was read last is what the next start finds.
  KeyValueStore reopened(storePath());
  // The first store is still open here, so the new one finds the value without the first having
  // been closed.
  EXPECT_TRUE(reopened.hasKey("sound_status"));
  EXPECT_EQ(reopened.getIntegerForKey("sound_status", -1), 0);
}

// Keys and values that would break a statement built by pasting text are stored as data.
TEST_F(KeyValueStoreTest, KeysAndValuesAreDataNotStatements) {
  const std::vector<std::string> awkward = {
      "a'b", "x\"; DROP TABLE kv; --", "rizirave", "?1", "", "中文键", std::string("nul\0key", 7), "%s%n",
  };
  {
    KeyValueStore store(storePath());
    // Stores under each string the next one in the list, wrapping at the end: with 8 entries,
    // index 7 gets entry (7 + 1) % 8 = 0. Each string is thus tried both as a key and as a value,
    // and a mix-up between keys shows.
    for (std::size_t i = 0; i < awkward.size(); ++i) store.setStringForKey(awkward[i], awkward[(i + 1) % awkward.size()]);
  }
  KeyValueStore store(storePath());
  for (std::size_t i = 0; i < awkward.size(); ++i) {
    // The default matches none of the stored strings, so a lost key cannot pass as a found one.
    EXPECT_EQ(store.getStringForKey(awkward[i], "<missing>"), awkward[(i + 1) % awkward.size()]) << i;
  }
  EXPECT_FALSE(store.hasKey("nul"));  // the NUL is part of the key, not its end
}

// One row per conversion the header documents: a value set with one type, read as another.
struct Conversion {
  // Also becomes the test's name, once characters that a name may not hold are replaced.
  const char* what;
  // Writes the key k, which the row's check then reads from the same store.
  std::function<void(KeyValueStore&)> set;
  std::function<void(KeyValueStore&)> check;
};

// GoogleTest finds this overload through the argument's namespace, so it must stay beside
// Conversion; without it a failure would print the object's raw bytes.
void PrintTo(const Conversion& c, std::ostream* os) { *os << c.what; }

class KeyValueConversionTest : public KeyValueStoreTest,
                               public ::testing::WithParamInterface<Conversion> {};

TEST_P(KeyValueConversionTest, ReadsAsAnotherType) {
  // One store is both written and read, so these rows test conversion alone and say nothing about
  // reopening.
  KeyValueStore store(storePath());
  GetParam().set(store);
  GetParam().check(store);
}

// Doubles lose their fraction toward zero (2.9 gives 2, -2.9 gives -2), out-of-range numbers clamp
// to the nearest limit, and NaN gives the default. Text must be a number as a whole: 17 converts,
// 17abc does not. Boolean rows that convert pass the opposite value as default, so a refused
// conversion fails; the yes row tries both defaults to show that the caller's own comes back.
const Conversion kConversions[] = {
    {"int 42 as bool", [](auto& s) { s.setIntegerForKey("k", 42); }, [](auto& s) { EXPECT_TRUE(s.getBoolForKey("k", false)); }},
    {"int 0 as bool", [](auto& s) { s.setIntegerForKey("k", 0); }, [](auto& s) { EXPECT_FALSE(s.getBoolForKey("k", true)); }},
    {"double 0.5 as bool", [](auto& s) { s.setDoubleForKey("k", 0.5); }, [](auto& s) { EXPECT_TRUE(s.getBoolForKey("k", false)); }},
    {"text true as bool", [](auto& s) { s.setStringForKey("k", "true"); }, [](auto& s) { EXPECT_TRUE(s.getBoolForKey("k", false)); }},
    {"text 0 as bool", [](auto& s) { s.setStringForKey("k", "0"); }, [](auto& s) { EXPECT_FALSE(s.getBoolForKey("k", true)); }},
    {"text yes as bool gives default", [](auto& s) { s.setStringForKey("k", "yes"); },
     [](auto& s) { EXPECT_TRUE(s.getBoolForKey("k", true)); EXPECT_FALSE(s.getBoolForKey("k", false)); }},
    {"bool as int", [](auto& s) { s.setBoolForKey("k", true); }, [](auto& s) { EXPECT_EQ(s.getIntegerForKey("k", 9), 1); }},
    {"double 2.9 as int", [](auto& s) { s.setDoubleForKey("k", 2.9); }, [](auto& s) { EXPECT_EQ(s.getIntegerForKey("k"), 2); }},
    {"double -2.9 as int", [](auto& s) { s.setDoubleForKey("k", -2.9); }, [](auto& s) { EXPECT_EQ(s.getIntegerForKey("k"), -2); }},
    {"double 1e300 as int clamps", [](auto& s) { s.setDoubleForKey("k", 1e300); },
     [](auto& s) { EXPECT_EQ(s.getIntegerForKey("k"), INT_MAX); EXPECT_EQ(s.getInt64ForKey("k"), LLONG_MAX); }},
    {"double NaN as int gives default", [](auto& s) { s.setDoubleForKey("k", std::nan("")); },
     [](auto& s) { EXPECT_EQ(s.getIntegerForKey("k", 4), 4); EXPECT_TRUE(std::isnan(s.getDoubleForKey("k"))); }},
    {"int64 as int clamps", [](auto& s) { s.setInt64ForKey("k", -5'000'000'000LL); },
     [](auto& s) { EXPECT_EQ(s.getIntegerForKey("k"), INT_MIN); }},
    {"text 17 as int", [](auto& s) { s.setStringForKey("k", "17"); }, [](auto& s) { EXPECT_EQ(s.getIntegerForKey("k"), 17); }},
    {"text 17abc as int gives default", [](auto& s) { s.setStringForKey("k", "17abc"); },
     [](auto& s) { EXPECT_EQ(s.getIntegerForKey("k", -1), -1); }},
    {"text 2.5 as int gives default", [](auto& s) { s.setStringForKey("k", "2.5"); },
     [](auto& s) { EXPECT_EQ(s.getIntegerForKey("k", -1), -1); }},
    {"int as double", [](auto& s) { s.setIntegerForKey("k", 50); }, [](auto& s) { EXPECT_DOUBLE_EQ(s.getDoubleForKey("k"), 50.0); }},
    {"text 2.5 as float", [](auto& s) { s.setStringForKey("k", "2.5"); }, [](auto& s) { EXPECT_FLOAT_EQ(s.getFloatForKey("k"), 2.5f); }},
    {"text empty as double gives default", [](auto& s) { s.setStringForKey("k", ""); },
     [](auto& s) { EXPECT_DOUBLE_EQ(s.getDoubleForKey("k", 3.0), 3.0); }},
    {"bool as text", [](auto& s) { s.setBoolForKey("k", false); }, [](auto& s) { EXPECT_EQ(s.getStringForKey("k"), "false"); }},
    {"int as text", [](auto& s) { s.setIntegerForKey("k", -3); }, [](auto& s) { EXPECT_EQ(s.getStringForKey("k"), "-3"); }},
    {"double as text is shortest", [](auto& s) { s.setDoubleForKey("k", 0.1); }, [](auto& s) { EXPECT_EQ(s.getStringForKey("k"), "0.1"); }},
    {"float keeps its value as text", [](auto& s) { s.setFloatForKey("k", 37.5f); }, [](auto& s) { EXPECT_EQ(s.getStringForKey("k"), "37.5"); }},
};

INSTANTIATE_TEST_SUITE_P(Table, KeyValueConversionTest, ::testing::ValuesIn(kConversions),
                         [](const auto& param) {
                           std::string name;
                           // Test names may hold only letters, digits and underscores, so "int 42
                           // as bool" becomes int_42_as_bool. Rows must still differ after this,
                           // as duplicate names are rejected. The cast is needed because isalnum
                           // is undefined for negative char values.
                           for (const char c : std::string(param.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// A child process writes and then dies without any clean-up; the parent finds every value.
class KeyValueKillTest : public KeyValueStoreTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KeyValueKillTest, EveryWriteSurvivesTheProcessDying) {
  const bool bySignal = GetParam();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Neither way out of the child runs this store's destructor, so whatever the parent finds was
    // put in the file by the set calls themselves.
    KeyValueStore store(storePath());
    for (int i = 0; i < 20; ++i) store.setIntegerForKey("counter" + std::to_string(i), i * 3);
    store.setStringForKey("last", "written just before the end");
    // SIGKILL cannot be caught or ignored, so in this case the _exit below is not reached.
    if (bySignal) ::kill(::getpid(), SIGKILL);
    ::_exit(0);
  }
  int status = 0;
  // Waiting comes before the parent opens the store; otherwise it could read while the child was
  // still writing.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  if (bySignal) {
    // Confirms that the child ended in the intended way, since one that died differently would be
    // testing another case.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
  } else {
    ASSERT_TRUE(WIFEXITED(status));
  }
  KeyValueStore store(storePath());
  // Stored values run from 0 to 57, so the default -1 marks a lost write unmistakably.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(store.getIntegerForKey("counter" + std::to_string(i), -1), i * 3);
  EXPECT_EQ(store.getStringForKey("last"), "written just before the end");
}

INSTANTIATE_TEST_SUITE_P(Exit, KeyValueKillTest, ::testing::Values(true, false),
                         [](const auto& param) { return param.param ? "Sigkill" : "UnderscoreExit"; });

// Ways a store file can be found unusable at start.
struct Damage {
  // Used unchanged as the test name, so it may hold only letters, digits and underscores.
  const char* name;
  // Runs after the filled store has closed and before the next one opens, and receives the path of
  // the main file.
  std::function<void(const std::string& path)> apply;
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class KeyValueDamageTest : public KeyValueStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(KeyValueDamageTest, UnusableFileIsSetAsideAndAFreshStoreWorks) {
  {
    KeyValueStore store(storePath());
    // 300 values of 40 bytes make 12,000 bytes, enough to spread the table over several 4096-byte
    // pages. ScribbledTablePage relies on that and needs a file of more than 8192 bytes.
    for (int i = 0; i < 300; ++i) store.setStringForKey("key" + std::to_string(i), std::string(40, 'v'));
  }
  GetParam().apply(storePath());

  // Capture starts after the store was filled, so the line count below covers just the recovery.
  LogCapture log;
  {
    KeyValueStore store(storePath());
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(log.lines().size(), 1u) << log.all();
    EXPECT_EQ(log.count("moved the unusable file aside"), 1u) << log.all();
    // The key was not among those written before the damage, so -1 is expected; the set that
    // follows proves the replacement takes writes.
    EXPECT_EQ(store.getIntegerForKey("fresh", -1), -1);
    store.setIntegerForKey("fresh", 1);
  }
  const auto aside = asideFiles();
  ASSERT_EQ(aside.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(aside[0].rfind("UserDefault.sqlite.corrupt-", 0), 0u) << aside[0];

  KeyValueStore store(storePath());
  EXPECT_EQ(store.getIntegerForKey("fresh", -1), 1);
  // The count is still 1 after another opening, so the replacement file was accepted and not moved
  // aside in its turn.
  EXPECT_EQ(log.count("moved the unusable file aside"), 1u) << log.all();
}

// The rows fail at different depths: some files are not recognisable as a database, one has a good
// header but a ruined page, and one is a valid database with the wrong columns. TruncatedHeader
// keeps 50 bytes, half of SQLite's 100-byte header.
const Damage kDamages[] = {
    {"NotADatabase", [](const std::string& p) { test::writeFile(p, std::string(8192, 'x')); }},
    {"ScribbledTablePage",
     [](const std::string& p) {
       // Page 1 holds the header and schema; the table's pages follow. Overwrite the second one.
       std::string bytes = test::readFile(p);
       // Guards the loop's writes up to byte 8191. ASSERT macros return from the enclosing
       // function, so this lambda must return void, and a failure leaves the lambda but not the
       // test that called it.
       ASSERT_GT(bytes.size(), 8192u);
       // Fills the page with a pattern that changes from byte to byte: 0xA5 at 4096, 0xA4 at 4097,
       // repeating every 256 bytes.
       for (std::size_t i = 4096; i < 8192; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i & 0xFF));
       test::writeFile(p, bytes);
     }},
    {"TruncatedHeader", [](const std::string& p) { test::writeFile(p, test::readFile(p).substr(0, 50)); }},
    {"FolderInItsPlace",
     [](const std::string& p) {
       // The file has to go first, because a directory cannot be created over it.
       fs::remove(p);
       fs::create_directory(p);
     }},
    {"ForeignDatabase",
     [](const std::string& p) {
       // A sound SQLite file of something else, whose kv table has other columns.
       for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(p + suffix);
       // With the old file and its side files gone, sqlite3_open creates an empty database, so
       // nothing of the earlier store mixes with the foreign table.
       sqlite3* db = nullptr;
       ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
       // The table has the expected name, so checking that kv exists would not be enough to tell
       // that this file is unusable.
       ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE kv (a, b); INSERT INTO kv VALUES (1, 2)", nullptr, nullptr, nullptr),
                 SQLITE_OK);
       sqlite3_close(db);
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, KeyValueDamageTest, ::testing::ValuesIn(kDamages),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(KeyValueStoreTest, WithoutAUsableFolderTheStoreRunsInMemory) {
  // A regular file stands where the path needs a folder, so the store's file cannot be created
  // whatever rights the test runs with, root included.
  test::writeFile(m_dir / "not-a-folder", "x");
  LogCapture log;
  KeyValueStore store(m_dir / "not-a-folder/UserDefault.sqlite");
  EXPECT_FALSE(store.isPersistent());
  EXPECT_EQ(log.count("store:"), 1u) << log.all();  // beside the file service's own line
  EXPECT_EQ(log.count("kept in memory"), 1u) << log.all();
  store.setStringForKey("server", "test");
  EXPECT_EQ(store.getStringForKey("server"), "test");  // the run goes on with its values
}

class ProtectedStoreTest : public KeyValueStoreTest {
 protected:
  std::string protectedPath() const { return m_dir / "protected/credentials.sqlite"; }
  // Keeps the nine permission bits and drops the file type. It uses EXPECT because ASSERT cannot
  // be used in a function that returns a value; if stat fails, the zeroed struct gives 0, a mode
  // no test expects.
  static unsigned modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
  }
};

TEST_F(ProtectedStoreTest, FileIsOwnerOnlyFromTheStart) {
  ProtectedStore store(protectedPath());
  ASSERT_TRUE(store.isPersistent());
  // Checked before the first set, so the modes must come from opening the store and not from a
  // later write.
  EXPECT_EQ(modeOf(m_dir / "protected"), 0700u);
  EXPECT_EQ(modeOf(protectedPath()), 0600u);
  store.setStringForKey("wx_refresh_token", "secret-token-value");
  EXPECT_EQ(modeOf(protectedPath()), 0600u);
  for (const char* suffix : {"-wal", "-shm"}) {
    // Whether the side files exist depends on the journal mode and on timing, so their modes are
    // checked just when they are present.
    if (fs::exists(protectedPath() + suffix)) {
      EXPECT_EQ(modeOf(protectedPath() + suffix), 0600u) << suffix;
    }
  }
}

TEST_F(ProtectedStoreTest, LooseFileIsTightened) {
  fs::create_directories(m_dir / "protected");
  // An empty file is a valid new database to SQLite, so this tests the mode and not the recovery
  // path. The chmod that follows fixes the starting mode whatever the umask is.
  test::writeFile(protectedPath(), "");
  ::chmod(protectedPath().c_str(), 0644);
  ProtectedStore store(protectedPath());
  EXPECT_EQ(modeOf(protectedPath()), 0600u);
  store.setIntegerForKey("visitorCount", 2);
  EXPECT_EQ(store.getIntegerForKey("visitorCount"), 2);
}

TEST_F(ProtectedStoreTest, SecretsStayOutOfTheOrdinaryStoreAndTheLog) {
  const std::string secret = "PW-7f3a9c-do-not-leak";
  // Installed before either store opens, so it covers opening, writing, reading and the later
  // recovery.
  LogCapture log;
  {
    KeyValueStore ordinary(storePath());
    ProtectedStore credentials(protectedPath());
    ordinary.setStringForKey("music_status", "true");
    credentials.setStringForKey("savedAccount1", secret);
    credentials.setStringForKey(std::string(300, 'k'), secret);
    EXPECT_EQ(credentials.getStringForKey("savedAccount1"), secret);
    EXPECT_FALSE(ordinary.hasKey("savedAccount1"));
  }
  // Damage the protected file so the recovery path logs too: still no value in the log.
  test::writeFile(protectedPath(), "garbage that is not a database, long enough to be read as a header...." + secret);
  {
    ProtectedStore credentials(protectedPath());
    // The default shows that recovery began with an empty store and did not salvage the old value.
    EXPECT_EQ(credentials.getStringForKey("savedAccount1", "gone"), "gone");
  }
  // Without at least one logged line, the search for the secret below would pass on an empty log
  // and prove nothing.
  EXPECT_GE(log.lines().size(), 1u);
  EXPECT_EQ(log.all().find(secret), std::string::npos) << log.all();

  auto bytesOf = [](const std::string& prefix) {
    std::string all;
    // In write-ahead mode recent writes can sit in the -wal file and not yet in the main one, so
    // all three are searched.
    for (const char* suffix : {"", "-wal", "-shm"}) {
      if (fs::exists(prefix + suffix)) all += test::readFile(prefix + suffix);
    }
    return all;
  };
  EXPECT_EQ(bytesOf(storePath()).find(secret), std::string::npos);
  // The secret was written somewhere: the aside copy of the protected file keeps it, owner-only.
  bool foundAside = false;
  for (const auto& entry : fs::directory_iterator(m_dir / "protected")) {
    const std::string name = entry.path().string();
    // Skips the fresh store and its side files, leaving the copies that were moved aside.
    if (name.find(".corrupt-") == std::string::npos) continue;
    foundAside = true;
    EXPECT_EQ(modeOf(name), 0600u) << name;
  }
  // Fails if the loop met no aside copy, in which case its mode check would never have run.
  EXPECT_TRUE(foundAside);
}

TEST_F(ProtectedStoreTest, ProcessWideStoresLiveInTheWritableFolder) {
  // Drops any instance an earlier test left, so the writable path set next applies to a new one.
  FileUtils::destroyInstance();
  ASSERT_TRUE(FileUtils::getInstance().setWritablePath(m_dir / "writable"));
  KeyValueStore::getInstance().setIntegerForKey("isShieldGame", 1);
  ProtectedStore::getInstance().setStringForKey("token", "t");
  EXPECT_EQ(KeyValueStore::getInstance().getPath(), m_dir / "writable/UserDefault.sqlite");
  EXPECT_EQ(ProtectedStore::getInstance().getPath(), m_dir / "writable/protected/credentials.sqlite");
  // Destroying both instances makes the next getInstance calls build new stores, so the two values
  // below are read from the files.
  KeyValueStore::destroyInstance();
  ProtectedStore::destroyInstance();
  EXPECT_EQ(KeyValueStore::getInstance().getIntegerForKey("isShieldGame"), 1);
  EXPECT_EQ(ProtectedStore::getInstance().getStringForKey("token"), "t");
  // A key set in the ordinary store must not appear in the protected one.
  EXPECT_FALSE(ProtectedStore::getInstance().hasKey("isShieldGame"));
  // Left alive, these instances would carry this test's folder into whichever test runs next in
  // the process.
  KeyValueStore::destroyInstance();
  ProtectedStore::destroyInstance();
  FileUtils::destroyInstance();
}

}  // namespace
}  // namespace engine

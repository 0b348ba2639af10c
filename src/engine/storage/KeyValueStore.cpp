/*
 * Keeps typed values by key in a SQLite table, with a cache in front. Getters go through
 * Impl::read(), which answers from the cache or the file, and then convert the stored value to the
 * type asked for; setters go through runChange(), which drops the cached entry before it changes
 * the table. A file that cannot be opened, fails its check or turns corrupt is renamed and
 * replaced by a fresh one, with a store in memory as the last resort. Failures are logged rather
 * than returned, so callers see defaults. ProtectedStore is the same store with stricter options.
 */
#include "engine/storage/KeyValueStore.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/ProtectedStore.h"

namespace engine {
namespace {

// The type a value was set with, kept beside it.
enum class ValueType : int { Bool = 1, Integer = 2, Double = 3, Text = 4 };

// Just the member that belongs to type carries the value; Bool uses integer, as 0 or 1.
struct Stored {
  ValueType type = ValueType::Text;
  std::int64_t integer = 0;
  double decimal = 0.0;
  std::string text;
};

// The whole text must be a number in range: "42" is read, while "42px", " 42", "+42" and an empty
// text give nothing. A number too large for 64 bits also gives nothing instead of a limit.
std::optional<std::int64_t> parseInteger(std::string_view text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// The same strict rule for decimals. std::from_chars ignores the locale, so "1.5" reads alike on
// every device and "1,5" is refused.
std::optional<double> parseDouble(std::string_view text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// Text other than the four spellings below has no truth value, so "yes" makes getBoolForKey()
// return the caller's default.
std::optional<bool> asBool(const Stored& v) {
  switch (v.type) {
    case ValueType::Bool:
    case ValueType::Integer: return v.integer != 0;
    case ValueType::Double: return v.decimal != 0.0;
    case ValueType::Text:
      if (v.text == "true" || v.text == "1") return true;
      if (v.text == "false" || v.text == "0") return false;
      return std::nullopt;
  }
  return std::nullopt;
}

// Decimals are cut towards zero, so -2.7 gives -2, and those beyond the range give the nearest
// limit. NaN has no integer and gives nothing.
std::optional<std::int64_t> asInt64(const Stored& v) {
  switch (v.type) {
    case ValueType::Bool:
    case ValueType::Integer: return v.integer;
    case ValueType::Double: {
      if (std::isnan(v.decimal)) return std::nullopt;
      const double cut = std::trunc(v.decimal);
      // Casting a double outside the range is undefined, so both ends are handled first. The bound
      // is written as 2 to the power 63 because the largest 64-bit integer has no exact double.
      if (cut <= -0x1p63) return std::numeric_limits<std::int64_t>::min();
      if (cut >= 0x1p63) return std::numeric_limits<std::int64_t>::max();
      return static_cast<std::int64_t>(cut);
    }
    case ValueType::Text: return parseInteger(v.text);
  }
  return std::nullopt;
}

std::optional<double> asDouble(const Stored& v) {
  switch (v.type) {
    case ValueType::Bool:
    // Integers beyond 2 to the power 53 may lose their lowest digits here.
    case ValueType::Integer: return static_cast<double>(v.integer);
    case ValueType::Double: return v.decimal;
    case ValueType::Text: return parseDouble(v.text);
  }
  return std::nullopt;
}

// Every stored type has a text form, so getStringForKey() needs its default just when there is no
// value to convert.
std::string asText(const Stored& v) {
  switch (v.type) {
    case ValueType::Bool: return v.integer != 0 ? "true" : "false";
    case ValueType::Integer: return fmt::format("{}", v.integer);
    case ValueType::Double: return fmt::format("{}", v.decimal);
    case ValueType::Text: return v.text;
  }
  return {};
}

// Local time to the second. Two calls within one second agree, which is why moveAside() also tries
// numbered names.
std::string timeSuffix() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

bool pathExists(const std::string& path) {
  struct stat st {};
  // lstat looks at a link itself, so a link whose target is gone still counts as existing.
  return ::lstat(path.c_str(), &st) == 0;
}

// "a/b.db" gives "a", "/b.db" gives "/" and "b.db" gives an empty text, which callers take as no
// folder to create.
std::string parentFolder(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The value column has no declared type, so SQLite keeps each value as it was bound: the text "42"
// stays text.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type INTEGER NOT NULL,"
    "  value"
    ") WITHOUT ROWID";

}  // namespace

// Owns the connection and its statements. Whenever db is set outside of opening, all three
// statements are prepared; when it is null no store could be had, reads find nothing and writes do
// nothing. There is no lock here, so calls on one store must not overlap.
struct KeyValueStore::Impl {
  std::string path;
  Options options;
  sqlite3* db = nullptr;
  sqlite3_stmt* getStmt = nullptr;
  sqlite3_stmt* setStmt = nullptr;
  sqlite3_stmt* deleteStmt = nullptr;
  // True while values go to the file, false for the store in memory. recoverFrom() relies on it to
  // know whether there is a file to move aside.
  bool persistent = false;
  // Filled by quickCheck() and emptied by tryOpen(), so an old verdict cannot explain a later
  // failure.
  std::string checkVerdict;  // what the integrity check said when it refused the file
  // What each key read back as (absent keys too). The table reads its sound switches on every
  // effect, and each SQLite read takes and drops the file's locks; only this process writes
  // the file, so a read answered once stays true until this store changes the key.
  std::map<std::string, std::optional<Stored>, std::less<>> known;

  Impl(std::string p, Options o) : path(std::move(p)), options(o) { open(); }
  ~Impl() { close(); }

  void close() {
    // The next database opened may hold other values, so nothing remembered from this one may
    // outlive it.
    known.clear();
    // Statements go before the connection, because sqlite3_close_v2 keeps a connection alive while
    // statements remain. Finalizing null does nothing, so close() also suits a half-finished open
    // and may be called twice.
    sqlite3_finalize(getStmt);
    sqlite3_finalize(setStmt);
    sqlite3_finalize(deleteStmt);
    getStmt = setStmt = deleteStmt = nullptr;
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  // Makes sure the protected file exists with owner-only permissions before SQLite writes a
  // byte into it. SQLite gives its -wal and -shm files the mode of the main file.
  bool prepareOwnerOnlyFile(std::string& why) {
    const std::string folder = parentFolder(path);
    if (!folder.empty() && !makeDirectories(folder, 0700)) {
      why = "its folder cannot be created";
      return false;
    }
    // O_NOFOLLOW refuses a link in the file's place. The mode given here applies just to a file
    // created by this call; an existing one keeps its own, hence the check below.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      why = fmt::format("cannot create it ({})", std::strerror(errno));
      return false;
    }
    struct stat st {};
    // The checks and the change of mode use the descriptor, so they concern the very file that was
    // opened, even if the path changes meanwhile.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok && (st.st_mode & 0777) != 0600) {
      // An existing file with mode 0644 is reported and narrowed to 0600; an empty one is narrowed
      // without a line, as it held nothing to read.
      if (st.st_size > 0 && (st.st_mode & 077) != 0) {
        logLine(fmt::format("{}: {} was readable by others; set to owner-only", options.label, path));
      }
      ok = ::fchmod(fd, 0600) == 0;
    }
    ::close(fd);
    if (!ok) why = "it is not a regular file with owner-only permissions";
    return ok;
  }

  // One attempt at opening the file; on failure leaves the reason in why.
  bool tryOpen(std::string& why) {
    if (options.ownerOnly) {
      if (!prepareOwnerOnlyFile(why)) return false;
    } else if (const std::string folder = parentFolder(path); !folder.empty()) {
      // The result is not checked: without the folder the open below fails and supplies the
      // reason.
      makeDirectories(folder, 0755);
    }
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
    // SQLite usually hands back a connection even when opening fails, which carries the error text
    // and still has to be closed.
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc == SQLITE_OK) rc = configure();
    if (rc != SQLITE_OK) {
      // The check's verdict comes first, because quickCheck() makes up its error code itself and
      // SQLite's message would not explain it. The text must be built before close() drops the
      // connection.
      why = !checkVerdict.empty() ? std::exchange(checkVerdict, {}) : db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
      close();
      return false;
    }
    return true;
  }

  // Makes a fresh connection ready, in this order: the table must exist before the statements that
  // name it can be prepared. On an error it returns at once and leaves what was already prepared
  // for the caller's close().
  int configure() {
    // Waits up to 100 milliseconds for a lock held elsewhere before a call reports that the
    // database is busy.
    sqlite3_busy_timeout(db, 100);
    // WAL: a commit is one append to the log. NORMAL syncs at checkpoints only, which keeps
    // every commit through a crash or kill of the process; FULL also survives a power cut.
    const char* sync = options.fullSync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
    for (const char* sql : {"PRAGMA journal_mode=WAL", sync, kSchema}) {
      if (const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) return rc;
    }
    if (const int rc = quickCheck(); rc != SQLITE_OK) return rc;
    const unsigned persistentFlag = SQLITE_PREPARE_PERSISTENT;
    struct {
      sqlite3_stmt** stmt;
      const char* sql;
    } statements[] = {
        {&getStmt, "SELECT type, value FROM kv WHERE key = ?1"},
        {&setStmt, "INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)"},
        {&deleteStmt, "DELETE FROM kv WHERE key = ?1"},
    };
    for (auto& s : statements) {
      if (const int rc = sqlite3_prepare_v3(db, s.sql, -1, persistentFlag, s.stmt, nullptr); rc != SQLITE_OK) {
        return rc;
      }
    }
    return SQLITE_OK;
  }

  // Runs at each open. A sound database answers with the single row "ok"; anything else in the
  // first row is kept as the verdict.
  int quickCheck() {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(stmt, 0) : nullptr;
    const bool ok = verdict && std::strcmp(reinterpret_cast<const char*>(verdict), "ok") == 0;
    if (rc == SQLITE_ROW && !ok) {
      // The text belongs to the statement, so it is copied here, before sqlite3_finalize() frees
      // it.
      checkVerdict = fmt::format("integrity check: {}", verdict ? reinterpret_cast<const char*>(verdict) : "no answer");
    }
    // A bad verdict still arrives as an ordinary row, so it is turned into an error code to make
    // the open fail.
    if (rc == SQLITE_ROW) rc = ok ? SQLITE_OK : SQLITE_CORRUPT;
    sqlite3_finalize(stmt);
    return rc;
  }

  // Renames the file (and its log) out of the way; the new name, or "" (with the reason in
  // why) when it could not be moved.
  std::string moveAside(std::string& why) {
    std::string aside = path + ".corrupt-" + timeSuffix();
    // If the plain name is taken, "-1", "-2" and so on are added until a free one is found, since
    // rename would replace an older file.
    for (int n = 1; pathExists(aside); ++n) aside = fmt::format("{}.corrupt-{}-{}", path, timeSuffix(), n);
    // The main file goes first, and if it cannot move, the others stay untouched. The log then
    // follows under the matching name, because SQLite finds it by the database's name; left
    // behind, it would lie beside the fresh file. The -shm file is just an index that SQLite
    // rebuilds from the log.
    if (::rename(path.c_str(), aside.c_str()) != 0) {
      why = fmt::format("{}; cannot move it aside: {}", why, std::strerror(errno));
      return {};
    }
    ::rename((path + "-wal").c_str(), (aside + "-wal").c_str());
    ::unlink((path + "-shm").c_str());
    return aside;
  }

  // Uses the same configure(), so reads and writes work as with a file, but the values end with
  // the connection.
  bool openInMemory() {
    persistent = false;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
        configure() == SQLITE_OK) {
      return true;
    }
    close();
    return false;
  }

  // Opens the file; an unusable one is set aside for a fresh one, and when no file can be had
  // the store runs in memory. Each outcome other than success logs exactly one line.
  void open() {
    std::string why;
    if (tryOpen(why)) {
      persistent = true;
      return;
    }
    // When there is no file, for example because its folder could not be created, there is nothing
    // to move and the store goes straight to memory.
    if (pathExists(path)) {
      if (const std::string aside = moveAside(why); !aside.empty()) {
        std::string again;
        if (tryOpen(again)) {
          persistent = true;
          logLine(fmt::format("{}: {} cannot be used ({}); moved the unusable file aside to {} and started a fresh store",
                              options.label, path, why, aside));
          return;
        }
        // Joins both reasons, so the single log line below tells where the old file went and why
        // the new one failed.
        why = fmt::format("{}; moved aside to {}, but a fresh file failed too ({})", why, aside, again);
      }
    }
    const bool inMemory = openInMemory();
    logLine(fmt::format("{}: {} cannot be used ({}); {}", options.label, path, why,
                        inMemory ? "values are kept in memory for this run" : "values are not kept"));
  }

  // A file that turns corrupt while in use is set aside the same way, once per call.
  bool recoverFrom(int rc) {
    // The low byte is the primary code; extended codes add detail above it. 267, for instance, has
    // the low byte 11, which is SQLITE_CORRUPT.
    if ((rc & 0xFF) != SQLITE_CORRUPT && (rc & 0xFF) != SQLITE_NOTADB) return false;
    if (!persistent) return false;
    // The file is released before it is renamed. This also finalizes all statements and clears the
    // cache, so callers must fetch their statement again.
    close();
    std::string why = fmt::format("became corrupt: {}", sqlite3_errstr(rc));
    if (const std::string aside = moveAside(why); !aside.empty()) {
      logLine(fmt::format("{}: {} {}; moved the unusable file aside to {}", options.label, path, why, aside));
      open();
    } else {
      logLine(fmt::format("{}: {} {}; values are kept in memory for this run", options.label, path, why));
      openInMemory();
    }
    // True means there is a store to retry on, which may be a fresh file without the old values or
    // one in memory.
    return db != nullptr;
  }

  static void bindKey(sqlite3_stmt* stmt, std::string_view key) {
    // SQLITE_TRANSIENT makes SQLite copy the key, so the view need not outlive the call. The
    // length is passed because a view has no guaranteed terminator.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  }

  std::optional<Stored> read(std::string_view key) {
    // A remembered absence is also a hit: the entry exists but holds no value, so a missing key
    // does not reach the file each time.
    if (const auto it = known.find(key); it != known.end()) return it->second;
    std::optional<Stored> out;
    // A failed read answers nothing for next time; the file is asked again.
    if (readFile(key, out) && db) known.emplace(std::string(key), out);
    return out;
  }

  // The key's value from the file into out; false when the file could not answer.
  bool readFile(std::string_view key, std::optional<Stored>& out) {
    // The second attempt happens just after a successful recovery, and it then asks the
    // replacement store.
    for (int attempt = 0; attempt < 2 && db; ++attempt) {
      bindKey(getStmt, key);
      const int rc = sqlite3_step(getStmt);
      out.reset();
      if (rc == SQLITE_ROW) {
        Stored v;
        const int code = sqlite3_column_int(getStmt, 0);
        const int column = sqlite3_column_type(getStmt, 1);
        if (code >= 1 && code <= 4) {
          v.type = static_cast<ValueType>(code);
        } else {
          // A type this build does not know: go by how SQLite holds the value.
          v.type = column == SQLITE_INTEGER ? ValueType::Integer
                   : column == SQLITE_FLOAT ? ValueType::Double
                                            : ValueType::Text;
        }
        // Only the representation of the value's own type is taken, so SQLite never converts.
        switch (v.type) {
          case ValueType::Bool:
          case ValueType::Integer: v.integer = sqlite3_column_int64(getStmt, 1); break;
          case ValueType::Double:
            // SQLite keeps a NaN as NULL; give it back as the NaN it was.
            v.decimal = column == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN()
                                              : sqlite3_column_double(getStmt, 1);
            break;
          case ValueType::Text: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(getStmt, 1));
            // The byte count keeps zero bytes inside the text. The copy is needed because SQLite's
            // pointer dies with the reset below.
            v.text.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(getStmt, 1)));
            break;
          }
        }
        out = std::move(v);
      }
      // Ends the read and its locks, and makes the statement ready for the next key; a statement
      // still in progress refuses new bindings. It must come before recoverFrom(), which finalizes
      // the statement.
      sqlite3_reset(getStmt);
      sqlite3_clear_bindings(getStmt);
      // SQLITE_DONE without a row is a full answer as well: the key is absent, and read() may
      // remember that.
      if (rc == SQLITE_ROW || rc == SQLITE_DONE) return true;
      if (!recoverFrom(rc)) {
        logLine(fmt::format("{}: cannot read key '{}': {}", options.label, key, sqlite3_errstr(rc)));
        return false;
      }
    }
    return false;
  }

  // Runs a prepared change with its bindings made by bind; retried once after a recovery.
  template <typename Bind>
  void runChange(sqlite3_stmt* Impl::*which, std::string_view key, const char* what, Bind&& bind) {
    // The next read takes the key from the file, as written (or not).
    if (const auto it = known.find(key); it != known.end()) known.erase(it);
    for (int attempt = 0; attempt < 2 && db; ++attempt) {
      // Looked up afresh on each attempt, since a recovery replaces the statements; a pointer kept
      // from the first attempt would dangle.
      sqlite3_stmt* stmt = this->*which;
      bindKey(stmt, key);
      bind(stmt);
      const int rc = sqlite3_step(stmt);
      sqlite3_reset(stmt);
      sqlite3_clear_bindings(stmt);
      if (rc == SQLITE_DONE) return;
      if (!recoverFrom(rc)) {
        // The caller gets no error, just this line; the next read shows what the table really
        // holds.
        logLine(fmt::format("{}: cannot {} key '{}': {}", options.label, what, key, sqlite3_errstr(rc)));
        return;
      }
    }
  }

  // Parameter 1 is the key, 2 the type and 3 the value. bindValue may run twice, once per attempt,
  // so it must not use up what it binds.
  void write(std::string_view key, ValueType type, auto&& bindValue) {
    runChange(&Impl::setStmt, key, "write", [&](sqlite3_stmt* stmt) {
      sqlite3_bind_int(stmt, 2, static_cast<int>(type));
      bindValue(stmt);
    });
  }

  void remove(std::string_view key) {
    // Deleting an absent key changes no row and still counts as success.
    runChange(&Impl::deleteStmt, key, "delete", [](sqlite3_stmt*) {});
  }
};

KeyValueStore::KeyValueStore(std::string path) : KeyValueStore(std::move(path), Options{}) {}

// The file is opened, checked and if need be replaced inside this constructor, so the store is
// settled when it returns.
KeyValueStore::KeyValueStore(std::string path, Options options)
    : m_impl(std::make_unique<Impl>(std::move(path), options)) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
KeyValueStore::~KeyValueStore() = default;

bool KeyValueStore::getBoolForKey(std::string_view key, bool def) {
  const auto v = m_impl->read(key);
  // The default serves both an absent key and a value with no reading as this type; the other
  // numeric getters do the same.
  return v ? asBool(*v).value_or(def) : def;
}

void KeyValueStore::setBoolForKey(std::string_view key, bool value) {
  m_impl->write(key, ValueType::Bool, [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value ? 1 : 0); });
}

int KeyValueStore::getIntegerForKey(std::string_view key, int def) {
  const auto v = m_impl->read(key);
  const auto n = v ? asInt64(*v) : std::nullopt;
  if (!n) return def;
  // Values too wide for int stop at its limits: a stored 3000000000 comes back as 2147483647 where
  // int has 32 bits.
  if (*n < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (*n > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(*n);
}

// Stored at full width, so the int and 64-bit getters can read each other's keys.
void KeyValueStore::setIntegerForKey(std::string_view key, int value) { setInt64ForKey(key, value); }

std::int64_t KeyValueStore::getInt64ForKey(std::string_view key, std::int64_t def) {
  const auto v = m_impl->read(key);
  return v ? asInt64(*v).value_or(def) : def;
}

void KeyValueStore::setInt64ForKey(std::string_view key, std::int64_t value) {
  m_impl->write(key, ValueType::Integer, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, value); });
}

float KeyValueStore::getFloatForKey(std::string_view key, float def) {
  const auto v = m_impl->read(key);
  const auto d = v ? asDouble(*v) : std::nullopt;
  return d ? static_cast<float>(*d) : def;
}

void KeyValueStore::setFloatForKey(std::string_view key, float value) {
  // Widening is exact, so the float comes back unchanged. Read as text it shows the double's
  // digits: 0.1f gives 0.10000000149011612.
  setDoubleForKey(key, static_cast<double>(value));
}

double KeyValueStore::getDoubleForKey(std::string_view key, double def) {
  const auto v = m_impl->read(key);
  return v ? asDouble(*v).value_or(def) : def;
}

void KeyValueStore::setDoubleForKey(std::string_view key, double value) {
  // SQLite stores NaN as NULL; the Double type kept beside it lets readFile() tell that this was a
  // NaN.
  m_impl->write(key, ValueType::Double, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

std::string KeyValueStore::getStringForKey(std::string_view key, std::string_view def) {
  const auto v = m_impl->read(key);
  // A value of another type is converted, not replaced by the default: a stored Bool gives "true"
  // or "false".
  return v ? asText(*v) : std::string(def);
}

void KeyValueStore::setStringForKey(std::string_view key, std::string_view value) {
  m_impl->write(key, ValueType::Text, [&](sqlite3_stmt* s) {
    sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  });
}

// Tells whether a value is there, not whether it converts to some type. It is also false when the
// file could not be read.
bool KeyValueStore::hasKey(std::string_view key) { return m_impl->read(key).has_value(); }

void KeyValueStore::deleteValueForKey(std::string_view key) { m_impl->remove(key); }

const std::string& KeyValueStore::getPath() const { return m_impl->path; }

// Can change from true to false during a run, when a corrupt file has to be replaced by a store in
// memory.
bool KeyValueStore::isPersistent() const { return m_impl->persistent; }

namespace {

// A function static is built on first use, so getInstance() and destroyInstance() share one slot
// whatever the start-up order.
std::unique_ptr<KeyValueStore>& storeSlot() {
  static std::unique_ptr<KeyValueStore> slot;
  return slot;
}

std::unique_ptr<ProtectedStore>& protectedSlot() {
  static std::unique_ptr<ProtectedStore> slot;
  return slot;
}

}  // namespace

KeyValueStore& KeyValueStore::getInstance() {
  auto& slot = storeSlot();
  // Opened on first use, and again on the first call after destroyInstance(), which ends the life
  // of references handed out before.
  if (!slot) slot = std::make_unique<KeyValueStore>(FileUtils::getInstance().getWritablePath() + kFileName);
  return *slot;
}

void KeyValueStore::destroyInstance() { storeSlot().reset(); }

// Asks for an owner-only file and a sync at each commit, trading speed for values that survive a
// power cut. The label marks its log lines.
ProtectedStore::ProtectedStore(std::string path)
    : KeyValueStore(std::move(path), Options{.ownerOnly = true, .fullSync = true, .label = "protected store"}) {}

ProtectedStore& ProtectedStore::getInstance() {
  auto& slot = protectedSlot();
  if (!slot) {
    // The file gets a folder of its own, which prepareOwnerOnlyFile() creates with owner-only
    // access if it is missing.
    const std::string path =
        FileUtils::getInstance().getWritablePath() + kFolderName + "/" + kFileName;
    slot = std::make_unique<ProtectedStore>(path);
  }
  return *slot;
}

void ProtectedStore::destroyInstance() { protectedSlot().reset(); }

}  // namespace engine

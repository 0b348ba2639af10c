/*
 * Tests FileUtils, which finds files by name along a list of search paths and writes, removes and
 * lists them, and joinSafe, which joins a folder and a bare name. The FileUtilsTest fixture gives
 * each test its own FileUtils on a temporary folder: that folder is the resource root, and
 * "writable" below it takes relative writes. Tests put files in place with writeFile, then look
 * them up or change them through m_files. The singleton is used just in the last test, which
 * destroys it again.
 */
#include "engine/files/FileUtils.h"

#include <filesystem>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::readFile;
using test::TempFolder;
using test::writeFile;

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_files.setDefaultResourceRootPath(m_dir.path().string());
    ASSERT_TRUE(m_files.setWritablePath(m_dir / "writable"));
  }

  // Declared before m_files, so the folder is destroyed after the object that works in it.
  TempFolder m_dir;
  FileUtils m_files;
};

TEST_F(FileUtilsTest, AFileInAnEarlierSearchPathWins) {
  writeFile(m_dir / "update/res/bg.png", "update");
  writeFile(m_dir / "res/bg.png", "shipped");
  writeFile(m_dir / "res/only.png", "shipped only");
  // Order decides, not the kind of path: "bg.png" exists in both folders and comes from the first,
  // while "only.png" falls through to the second.
  m_files.setSearchPaths({m_dir / "update/res", "res"});  // absolute, then under the root

  EXPECT_EQ(m_files.fullPathForFilename("bg.png"), m_dir / "update/res/bg.png");
  EXPECT_EQ(m_files.getStringFromFile("bg.png"), "update");
  EXPECT_EQ(m_files.fullPathForFilename("only.png"), m_dir / "res/only.png");
  EXPECT_EQ(m_files.fullPathForFilename("none.png"), "");
  // A missing file gives no value, which keeps it apart from a file that exists and is empty.
  EXPECT_FALSE(m_files.getStringFromFile("none.png").has_value());

  // A new order is seen at once, though "bg.png" was looked up (and cached) before.
  m_files.setSearchPaths({"res", m_dir / "update/res"});
  EXPECT_EQ(m_files.getStringFromFile("bg.png"), "shipped");
  // The folder is already in the list, at the end. Putting it in front makes it win over "res"
  // again.
  m_files.addSearchPath(m_dir / "update/res", /*front=*/true);
  EXPECT_EQ(m_files.getStringFromFile("bg.png"), "update");
}

TEST_F(FileUtilsTest, SearchListCanBeEditedInPlace) {
  // Entries are stored with a closing slash, added where it is missing and not doubled for "b/".
  m_files.setSearchPaths({"a", "b/"});
  m_files.addSearchPath("c");
  m_files.addSearchPath("front", true);
  EXPECT_EQ(m_files.getSearchPaths(), (std::vector<std::string>{"front/", "a/", "b/", "c/"}));
  EXPECT_TRUE(m_files.replaceSearchPath(2, "B"));
  // Valid indexes are 0 to 3 for these four entries, so 4 is refused and the list stays as it was.
  EXPECT_FALSE(m_files.replaceSearchPath(4, "nowhere"));
  EXPECT_EQ(m_files.getSearchPaths(), (std::vector<std::string>{"front/", "a/", "B/", "c/"}));
  // Appending the same folders again keeps both copies, in order (a second root's folders).
  m_files.addSearchPath("a");
  EXPECT_EQ(m_files.getSearchPaths().size(), 5u);
  EXPECT_EQ(m_files.getSearchPaths().back(), "a/");
}

TEST_F(FileUtilsTest, TheResourceRootIsSearchedLast) {
  writeFile(m_dir / "main.json", "root");
  writeFile(m_dir / "res/main.json", "res");
  m_files.setSearchPaths({"res"});
  EXPECT_EQ(m_files.getStringFromFile("main.json"), "res");
  // With an empty list the root is still searched, so its "main.json" appears once "res" no longer
  // hides it.
  m_files.setSearchPaths({});
  EXPECT_EQ(m_files.getStringFromFile("main.json"), "root");
}

TEST_F(FileUtilsTest, AWriteThenALookupByBareNameFindsTheNewFile) {
  const std::string cache = m_files.getWritablePath() + "cache/";
  writeFile(m_dir / "res/1001.jpg", "default head");
  m_files.setSearchPaths({cache, "res"});
  ASSERT_EQ(m_files.getStringFromFile("1001.jpg"), "default head");  // now cached

  // The name was just resolved to the shipped file and remembered. A write through FileUtils must
  // drop that answer, or the lookup would go on returning the default head although the cache
  // folder comes first. Removing the file has to do the same in the other direction.
  ASSERT_TRUE(m_files.writeStringToFile("downloaded head", cache + "1001.jpg"));
  EXPECT_EQ(m_files.fullPathForFilename("1001.jpg"), cache + "1001.jpg");
  EXPECT_EQ(m_files.getStringFromFile("1001.jpg"), "downloaded head");

  ASSERT_TRUE(m_files.removeFile(cache + "1001.jpg"));
  EXPECT_EQ(m_files.getStringFromFile("1001.jpg"), "default head");
  EXPECT_FALSE(m_files.removeFile(cache + "1001.jpg"));  // already gone
}

TEST_F(FileUtilsTest, AtomicWriteLeavesOnlyTheTarget) {
  const std::string target = m_dir / "out/sub/record.json";
  ASSERT_TRUE(m_files.writeStringToFile("{\"v\":1}", target));  // parents are created
  ASSERT_TRUE(m_files.writeStringToFile("{\"v\":2}", target));  // replaces the old file
  // Zero bytes inside and at the end show that the length comes from the data and not from a
  // terminator.
  const std::vector<std::uint8_t> binary = {0, 1, 2, 0xFF, 0};
  ASSERT_TRUE(m_files.writeDataToFile(binary, m_dir / "out/sub/blob.bin"));

  EXPECT_EQ(readFile(target), "{\"v\":2}");
  EXPECT_EQ(m_files.getDataFromFile(m_dir / "out/sub/blob.bin"), binary);
  // The exact list also shows that no temporary file is left beside the targets after three
  // writes.
  EXPECT_EQ(m_files.listFiles(m_dir / "out/sub"), (std::vector<std::string>{"blob.bin", "record.json"}));
  EXPECT_EQ(m_files.getFileSize(target), 7u);
}

TEST_F(FileUtilsTest, AFailedWriteLeavesNothingBehind) {
  writeFile(m_dir / "blocker", "a file where a folder is wanted");
  LogCapture log;
  // The parent of the target is a plain file, so the folder cannot be created and the write fails
  // before there is anything to rename.
  EXPECT_FALSE(m_files.writeStringToFile("x", m_dir / "blocker/inside.txt"));
  EXPECT_GE(log.lines().size(), 1u);
  // A target that is a folder: the temporary file is written, the rename fails, it is removed.
  fs::create_directories(m_dir / "folder/target");
  EXPECT_FALSE(m_files.writeStringToFile("x", m_dir / "folder/target"));
  EXPECT_EQ(m_files.listFiles(m_dir / "folder"), (std::vector<std::string>{"target/"}));
}

TEST_F(FileUtilsTest, RelativeChangesLandInTheWritableFolder) {
  const std::string writable = m_files.getWritablePath();
  EXPECT_EQ(writable, m_dir / "writable/");
  ASSERT_TRUE(m_files.writeStringToFile("abc", "cache/note.txt"));
  EXPECT_EQ(readFile(writable + "cache/note.txt"), "abc");
  ASSERT_TRUE(m_files.createDirectory("update/src"));
  EXPECT_TRUE(fs::is_directory(writable + "update/src"));

  LogCapture log;
  // A relative path that climbs is refused even when it would end inside the writable folder, as
  // the second one does: it leads back to the existing note.txt, which must survive the removal.
  EXPECT_FALSE(m_files.writeStringToFile("x", "../escaped.txt"));
  EXPECT_FALSE(m_files.removeFile("cache/../../writable/cache/note.txt"));
  EXPECT_FALSE(fs::exists(m_dir / "escaped.txt"));
  EXPECT_TRUE(fs::exists(writable + "cache/note.txt"));
  EXPECT_EQ(log.count("refused"), 2u) << log.all();

  EXPECT_TRUE(m_files.removeDirectory("cache"));
  EXPECT_FALSE(fs::exists(writable + "cache"));
}

TEST_F(FileUtilsTest, WritablePathIsCreatedAndEndsWithASlash) {
  EXPECT_TRUE(m_files.setWritablePath(m_dir / "deep/new/folder"));
  EXPECT_EQ(m_files.getWritablePath(), m_dir / "deep/new/folder/");
  EXPECT_TRUE(fs::is_directory(m_dir / "deep/new/folder"));
  struct stat st {};
  ASSERT_EQ(::stat((m_dir / "deep/new/folder").c_str(), &st), 0);
  // The mask drops the file type bits. 0700 gives access to the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  writeFile(m_dir / "plain-file", "");
  LogCapture log;
  // The folder cannot be made below a plain file. The call fails without touching the current
  // path, so later relative writes still have a valid place to go.
  EXPECT_FALSE(m_files.setWritablePath(m_dir / "plain-file/below"));
  EXPECT_EQ(m_files.getWritablePath(), m_dir / "deep/new/folder/");  // the old one is kept
}

TEST_F(FileUtilsTest, ExistenceOfFilesAndFolders) {
  writeFile(m_dir / "res/hall/bg.png", "x");
  m_files.setSearchPaths({"res"});
  EXPECT_TRUE(m_files.isFileExist("hall/bg.png"));
  EXPECT_TRUE(m_files.isFileExist(m_dir / "res/hall/bg.png"));
  EXPECT_FALSE(m_files.isFileExist("hall"));  // a folder is not a file
  EXPECT_TRUE(m_files.isDirectoryExist("hall"));
  EXPECT_TRUE(m_files.isDirectoryExist(m_dir / "res"));
  EXPECT_FALSE(m_files.isDirectoryExist("hall/bg.png"));
  // Relative folder names go through the search paths as file names do: "hall" is found under
  // "res", and "res" itself under the root. Folders are listed with a closing slash, and a missing
  // folder gives no value instead of an empty list.
  EXPECT_EQ(m_files.listFiles("hall"), (std::vector<std::string>{"bg.png"}));
  EXPECT_EQ(m_files.listFiles("res"), (std::vector<std::string>{"hall/"}));
  EXPECT_FALSE(m_files.listFiles("missing").has_value());
}

TEST_F(FileUtilsTest, LookupsRefuseClimbingOutButAllowSubFolders) {
  writeFile(m_dir / "secret.txt", "outside");
  writeFile(m_dir / "res/a/b.txt", "inside");
  m_files.setSearchPaths({"res/a"});
  EXPECT_EQ(m_files.getStringFromFile("b.txt"), "inside");
  m_files.setSearchPaths({"res"});
  EXPECT_EQ(m_files.getStringFromFile("a/b.txt"), "inside");
  EXPECT_EQ(m_files.getStringFromFile("./a/b.txt"), "inside");

  LogCapture log;
  // Seen from "res", the first two names lead to the secret.txt written above, so they fail
  // because they are refused and not because nothing is there. Backslashes, control characters and
  // drive letters are refused as well, whatever the platform.
  for (const char* name : {"../secret.txt", "a/../../secret.txt", "a/..", "..\\secret.txt", "a\x01.txt", "C:/secret.txt"}) {
    EXPECT_EQ(m_files.fullPathForFilename(name), "") << name;
    EXPECT_FALSE(m_files.isFileExist(name)) << name;
  }
  EXPECT_FALSE(m_files.isDirectoryExist(".."));
  EXPECT_GE(log.count("refused"), 6u);
  // An absolute name is the caller's own choice and comes back as given.
  EXPECT_EQ(m_files.fullPathForFilename(m_dir / "secret.txt"), m_dir / "secret.txt");
}

struct BareNameCase {
  const char* name;
  // Taking the length from the pointer would stop at the NUL: "nul\0.jpg" has 8 characters, but
  // only 3 would be seen and the name would look like a plain "nul".
  std::size_t length;  // for names holding a NUL
  PathError expected;
};

class JoinSafeTest : public ::testing::TestWithParam<BareNameCase> {};

TEST_P(JoinSafeTest, RefusesNamesThatLeaveTheFolder) {
  const auto& c = GetParam();
  const std::string_view name(c.name, c.length);
  const SafePath joined = joinSafe("/data/cache", name);
  EXPECT_EQ(joined.error, c.expected) << pathErrorText(joined.error);
  if (c.expected == PathError::None) {
    EXPECT_EQ(joined.path, "/data/cache/" + std::string(name));
  } else {
    // A refused name leaves the path empty, so a caller that skips the check has no half-joined
    // path to use.
    EXPECT_FALSE(joined);
    EXPECT_TRUE(joined.path.empty());
  }
}

// Needs a string literal: sizeof counts the whole array, inner NULs included, and the 1 taken off
// is the closing terminator.
#define CASE(text, error) BareNameCase{text, sizeof(text) - 1, PathError::error}
// Where several reasons fit, the table fixes which one is reported: "/etc/passwd" is Absolute and
// "../x" is Separator. Dots are refused when they are the whole name, so "a..b" and ".hidden"
// pass. A colon counts as a drive only after a single leading letter, so "ab:c" passes while "C:"
// does not.
INSTANTIATE_TEST_SUITE_P(Table, JoinSafeTest,
                         ::testing::Values(CASE("", Empty), CASE(".", DotName), CASE("..", DotName),
                                           CASE("...", DotName), CASE("/etc/passwd", Absolute),
                                           CASE("\\share", Absolute), CASE("a/b", Separator),
                                           CASE("a\\b", Separator), CASE("../x", Separator),
                                           CASE("C:", DriveLetter), CASE("c:evil.exe", DriveLetter),
                                           CASE("line\nbreak", ControlCharacter), CASE("tab\t", ControlCharacter),
                                           CASE("del\x7f", ControlCharacter), CASE("nul\0.jpg", ControlCharacter),
                                           CASE("1001.jpg", None), CASE("头像.png", None), CASE(".hidden", None),
                                           CASE("a..b", None), CASE("ab:c", None), CASE("screen.jpg", None)));
#undef CASE

TEST(FileUtilsSingleton, DestroyGivesAFreshService) {
  FileUtils::getInstance().setSearchPaths({"x"});
  // The next getInstance builds a new object with an empty search list. References taken before
  // this call must not be used after it.
  FileUtils::destroyInstance();
  EXPECT_TRUE(FileUtils::getInstance().getSearchPaths().empty());
  // Leaves no shared object behind for tests that run later in the same process.
  FileUtils::destroyInstance();
}

}  // namespace
}  // namespace engine

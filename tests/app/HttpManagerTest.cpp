/*
 * Runs downloads against an HTTP peer that the test starts itself and checks what lands in the
 * cache folder and who is told about it. In the first fixture, open windows write each
 * announcement into one shared list; a test starts a download, runs frames until none is pending
 * and then compares that list, the files and the requests the peer saw. Refused input is checked
 * by absence: nothing pending, no request, no new file. The second fixture covers head pictures,
 * where the asker passes a callback and holds a request handle instead of being a window on the
 * stack.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LoginTestSupport.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::HttpPeer;

// What the windows heard of finished downloads, in order: "<window> img|json <file name>".
std::vector<std::string>& heard() {
  // One list for the whole process, shared by all windows and kept between tests, which is why
  // SetUp clears it.
  static std::vector<std::string> lines;
  return lines;
}

// A window that waits for downloads, as the hall's windows do.
class WaitingWnd : public UIWndBase {
 public:
  static constexpr const char* kClassName = "WaitingWnd";
  const char* getClassName() const override { return kClassName; }
  explicit WaitingWnd(std::string label) : UIWndBase("hall/hallMain"), m_label(std::move(label)) {}
  void onResponseNetImg(const std::string& fileName) override {
    // The label tells apart several windows of this same class, so the list shows the order in
    // which they were called.
    heard().push_back(m_label + " img " + fileName);
    UIWndBase::onResponseNetImg(fileName);
  }
  void onResponseNetJson(const std::string& fileName) override {
    heard().push_back(m_label + " json " + fileName);
  }

 private:
  std::string m_label;
};

class HttpManagerTest : public test::LoginFixture {
 protected:
  void SetUp() override {
    LoginFixture::SetUp();
    heard().clear();
    // This window lies at the bottom of the stack, so "w" comes first wherever several windows are
    // told.
    m_window = stack().pushWnd<WaitingWnd>("w");
    ASSERT_TRUE(m_peer.started());
    for (const char* name : {"head.jpg", "other.jpg", "record.json"}) m_peer.addFile(name, served(name));
  }

  HttpPeer& peer() { return m_peer; }
  // The bytes served under /files/ by that name.
  static std::string served(const std::string& name) {
    // These bytes are not a real picture. A plain image download saves what it receives, so a byte
    // comparison is enough; the head picture tests below use the same bytes as an example of what
    // is refused.
    if (name == "head.jpg") return "\xFF\xD8 head image bytes";
    // The blank after \xD8 also ends the hex escape. Without it the "a" of "another" would be read
    // as one more hex digit.
    if (name == "other.jpg") return "\xFF\xD8 another head";
    return R"({"hands":[1,2,3]})";
  }
  const std::string& cacheDir() const { return G().CACHEDIR; }

  static std::string read(const fs::path& path) {
    // Binary mode keeps the bytes exact. A file that does not exist reads as an empty string, so a
    // missing download shows up as a mismatch.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Every entry below the scratch folder, which holds the cache folder and the stores.
  std::vector<std::string> entriesBelowScratch() const {
    // Looks at the whole scratch folder and not just at the cache folder, so that a file written
    // one level up, as by "../escape.jpg", is noticed too.
    std::vector<std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(m_store.path())) {
      all.push_back(fs::relative(e.path(), m_store.path()).string());
    }
    std::sort(all.begin(), all.end());
    return all;
  }
  std::vector<std::string> cacheEntries() const {
    std::vector<std::string> names;
    // A cache folder that does not exist yet counts as empty; directory_iterator would throw on
    // it.
    if (!fs::exists(cacheDir())) return names;
    for (const auto& e : fs::directory_iterator(cacheDir())) names.push_back(e.path().filename());
    // Directory iteration has no defined order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Idle means that no download is pending, whether it succeeded or failed. Tests that expect
  // nothing to be saved can therefore wait on it too.
  bool runUntilIdle() {
    return runUntil([] { return HttpManager::pendingCount() == 0; });
  }

 private:
  HttpPeer m_peer;
  std::shared_ptr<WaitingWnd> m_window;
};

TEST_F(HttpManagerTest, ADownloadIsSavedThenAnnouncedToEveryOpenWindowBottomToTop) {
  stack().pushWnd<WaitingWnd>("x");
  stack().pushWnd<WaitingWnd>("y");
  struct Case {
    bool image;
    const char* file;
    const char* saveAs;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {true, "head.jpg", "7.jpg", {"w img 7.jpg", "x img 7.jpg", "y img 7.jpg"}},
      {false, "record.json", "r-001.json", {"w json r-001.json", "x json r-001.json", "y json r-001.json"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saveAs);
    heard().clear();
    const std::string url = peer().fileUrl(c.file);
    // True means that the download was accepted, not that it has finished.
    ASSERT_TRUE(c.image ? HttpManager::getNetworkImage(url, c.saveAs)
                        : HttpManager::getNetworkJson(url, c.saveAs));
    EXPECT_TRUE(heard().empty()) << "announced only once saved";
    // Waits for the first entry and then compares the full list, so all three windows must have
    // been told by the time the wait ends.
    ASSERT_TRUE(runUntil([&] { return !heard().empty(); }));
    EXPECT_EQ(heard(), c.heard);
    EXPECT_EQ(read(cacheDir() + c.saveAs), served(c.file));
  }
  // The exact list of names would show a leftover under any other name.
  EXPECT_EQ(cacheEntries(), (std::vector<std::string>{"7.jpg", "r-001.json"})) << "no temporary file left";
}

TEST_F(HttpManagerTest, AWindowClosedBeforeTheDownloadEndsHearsNothing) {
  auto top = stack().pushWnd<WaitingWnd>("closing");
  ASSERT_TRUE(HttpManager::getNetworkImage(peer().fileUrl("head.jpg"), "8.jpg"));
  // Closes the window while its download is still pending. Dropping the last pointer of the test
  // afterwards means that nothing here keeps the window alive, and a call to it would reach a dead
  // object.
  stack().popWnd(*top);
  top.reset();
  ASSERT_TRUE(runUntilIdle());
  // The announcement goes to the windows open at the end of the download, not to the one that was
  // on top at its start.
  EXPECT_EQ(heard(), (std::vector<std::string>{"w img 8.jpg"}));
}

TEST_F(HttpManagerTest, ALaterDownloadOfTheSameNameReplacesTheFileAndIsAnnouncedToo) {
  // The first download must be finished before the second starts; otherwise it would be open which
  // of the two writes the file last.
  ASSERT_TRUE(HttpManager::getNetworkImage(peer().fileUrl("head.jpg"), "9.jpg"));
  ASSERT_TRUE(runUntilIdle());
  ASSERT_TRUE(HttpManager::getNetworkImage(peer().fileUrl("other.jpg"), "9.jpg"));
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(heard(), (std::vector<std::string>{"w img 9.jpg", "w img 9.jpg"}));
  EXPECT_EQ(read(cacheDir() + "9.jpg"), served("other.jpg"));
}

TEST_F(HttpManagerTest, EachRefusedNameRequestsAndWritesNothing) {
  // The groups are: empty or dots alone, names with a slash or a backslash, names with a
  // drive-like colon, and names with control characters. "tab\there.jpg" holds a tab followed by
  // "here". The name with a zero byte is built with its length 3, because a plain C string would
  // end at that byte and give just "a".
  const std::vector<std::string> refused{
      "",        ".",        "..",           "...",         "/etc/passwd", "../escape.jpg",
      "a/b.jpg", "sub/",     "..\\up.jpg",   "a\\b.jpg",    "C:head.jpg",  "c:",
      "a\nb.jpg", std::string("a\0b", 3), "tab\there.jpg", "del\x7f.jpg"};
  // The scratch folder already holds entries before any download, so the test compares with this
  // list instead of expecting an empty folder.
  const std::vector<std::string> before = entriesBelowScratch();
  for (const std::string& name : refused) {
    // PrintToString escapes control characters, so a failure names the case legibly.
    SCOPED_TRACE(::testing::PrintToString(name));
    EXPECT_FALSE(HttpManager::getNetworkImage(peer().fileUrl("head.jpg"), name));
    EXPECT_FALSE(HttpManager::getNetworkJson(peer().fileUrl("record.json"), name));
  }
  EXPECT_EQ(HttpManager::pendingCount(), 0u);
  // Gives a request that was started by mistake time to reach the peer before the lists are
  // checked.
  frames(20);
  EXPECT_TRUE(peer().requests().empty());
  EXPECT_TRUE(heard().empty());
  EXPECT_EQ(entriesBelowScratch(), before);
}

TEST_F(HttpManagerTest, OnlyHttpAndHttpsAddressesAreFetched) {
  for (const std::string url : {"ftp://127.0.0.1/head.jpg", "file:///etc/passwd", "", "head.jpg",
                                "javascript:alert(1)", "httpx://127.0.0.1/"}) {
    SCOPED_TRACE(url);
    // Refused at the call itself, unlike the redirect below, which is accepted first and fails
    // while it is being fetched.
    EXPECT_FALSE(HttpManager::getNetworkImage(url, "1.jpg"));
  }
  // A redirect to another kind of address is refused by the client as well.
  EXPECT_TRUE(HttpManager::getNetworkImage(peer().base() + "/redirect?to=file:///etc/passwd", "2.jpg"));
  EXPECT_TRUE(HttpManager::getNetworkImage("HTTP" + peer().base().substr(4) + "/files/head.jpg", "3.jpg"));
  ASSERT_TRUE(runUntilIdle());
  // Both accepted downloads are over by now, and the redirected one has left neither an
  // announcement nor a file.
  EXPECT_EQ(heard(), (std::vector<std::string>{"w img 3.jpg"}));
  EXPECT_EQ(cacheEntries(), (std::vector<std::string>{"3.jpg"}));
}

TEST_F(HttpManagerTest, AnAnswerOtherThan200SavesNothingAndLeavesAnOldFileAlone) {
  fs::create_directories(cacheDir());
  // The temporary stream is closed at the end of this statement, so the old content is on disk
  // before the first download begins.
  std::ofstream(cacheDir() + "5.jpg") << "old picture";
  for (const char* path : {"/status/404", "/status/500", "/status/302", "/files/missing.jpg"}) {
    SCOPED_TRACE(path);
    // One at a time: the peer's listen queue is short.
    ASSERT_TRUE(HttpManager::getNetworkImage(peer().base() + path, "5.jpg"));
    ASSERT_TRUE(runUntilIdle());
    ASSERT_TRUE(HttpManager::getNetworkJson(peer().base() + path, "6.json"));
    ASSERT_TRUE(runUntilIdle());
  }
  // Four paths with two calls each make 8 requests; a retry or a skipped call would change the
  // sum.
  EXPECT_EQ(peer().requests().size(), 8u);
  EXPECT_TRUE(heard().empty());
  // The old file would be emptied or gone if a download opened its target before it knew the
  // status.
  EXPECT_EQ(read(cacheDir() + "5.jpg"), "old picture");
  EXPECT_EQ(cacheEntries(), (std::vector<std::string>{"5.jpg"}));
}

TEST_F(HttpManagerTest, AnImageOverTheSizeLimitIsDroppedWithoutATrace) {
  // One byte over the limit, the smallest size that must be refused.
  const std::size_t tooBig = HttpManager::kMaxImageBytes + 1;
  ASSERT_TRUE(HttpManager::getNetworkImage(
      peer().base() + "/large?nolength=1&bytes=" + std::to_string(tooBig), "big.jpg"));
  ASSERT_TRUE(runUntilIdle());
  EXPECT_TRUE(heard().empty());
  // The download was accepted and started, so this also shows that the part received before the
  // stop was not left behind.
  EXPECT_TRUE(cacheEntries().empty());
}

TEST_F(HttpManagerTest, ADownloadWithoutACacheFolderIsRefused) {
  // With no folder to save in, the call is refused before anything is requested, so nothing is
  // pending right after it.
  G().CACHEDIR.clear();
  EXPECT_FALSE(HttpManager::getNetworkImage(peer().fileUrl("head.jpg"), "1.jpg"));
  EXPECT_EQ(HttpManager::pendingCount(), 0u);
}

TEST_F(HttpManagerTest, ADownloadStoppedBeforeItEndsAnnouncesNothing) {
  ASSERT_TRUE(HttpManager::getNetworkImage(peer().base() + "/slow?seconds=5", "1.jpg"));
  // Two frames let the download begin. The count of 1 then proves that it is still running when
  // the instance is released, since otherwise the test would show nothing about stopping.
  frames(2);
  EXPECT_EQ(HttpManager::pendingCount(), 1u);
  HttpManager::releaseInstance();
  // Further frames would deliver a late result if the release had left one behind.
  frames(10);
  EXPECT_TRUE(heard().empty());
  EXPECT_TRUE(cacheEntries().empty());
}

TEST(HttpManagerEncodingTest, QueryValuesArePercentEncodedByteByByte) {
  // Letters, digits and "-._~" stay as they are, and any other byte becomes "%" with two
  // upper-case hex digits. A blank gives %20 and not "+". One Chinese character is three bytes in
  // UTF-8 and so gives three groups.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"},
      {"k=v&x=y", "k%3Dv%26x%3Dy"},
      {"+/?#%", "%2B%2F%3F%23%25"},
      {"微", "%E5%BE%AE"},
      {"\n\x7f", "%0A%7F"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(HttpManager::encodeQueryValue(in), out) << in;
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// --- head pictures ------------------------------------------------------------------------------

std::string pngBytes() {
  // A real picture from the resource folder, needed because head pictures are checked as images
  // before they are kept.
  std::ifstream in(std::string(MJ_SOURCE_DIR) + "/res/hall/Common/default_head_2.png", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A PNG whose header claims a size, with nothing after it.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
  // The length 16 is given because the text contains zero bytes, at which a plain C string would
  // end: 8 bytes of signature, 4 of chunk length and 4 of chunk name.
  std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (std::uint32_t v : {width, height}) {
    // PNG stores numbers with the highest byte first, so 4096 is written as 00 10 00 in the last
    // three bytes after a leading 00.
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<char>((v >> shift) & 0xFF));
  }
  // Five more bytes complete the 13 that the chunk length announces: 4 for the width, 4 for the
  // height and these 5.
  return b + std::string(5, '\0');
}

class HeadPictureTest : public test::LoginFixture {
 protected:
  void SetUp() override {
    LoginFixture::SetUp();
    ASSERT_TRUE(m_peer.started());
    m_peer.addFile("head.png", pngBytes());
  }
  // Asks for user 7's picture, writing down each file it is told of under `who`.
  HttpManager::HeadPicture ask(const std::string& url, const std::string& who = "a") {
    // The callback writes into the fixture through `this`. The caller has to keep the returned
    // value, because its request handle is what keeps the callback wanted.
    return HttpManager::getHeadPicture(7, url, [this, who](const std::string& file) { m_told.push_back(who + " " + file); });
  }
  bool runUntilIdle() {
    return runUntil([] { return HttpManager::pendingCount() == 0; });
  }
  // The name depends on the user id alone, so a new picture for user 7 replaces the old one.
  std::string file() const { return HttpManager::headPictureFile(7); }
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  HttpPeer m_peer;
  std::vector<std::string> m_told;
};

TEST_F(HeadPictureTest, OneRequestPerUserAndEveryWaitingAskerIsTold) {
  const std::string url = m_peer.fileUrl("head.png");
  HttpManager::HeadPicture first = ask(url, "a");
  HttpManager::HeadPicture second = ask(url, "b");
  EXPECT_EQ(first.file, "");  // nothing cached yet: the caller's default
  ASSERT_NE(first.request, nullptr);
  ASSERT_NE(second.request, nullptr);
  // The second ask joined the download that the first had started, yet got a handle of its own.
  EXPECT_EQ(HttpManager::pendingCount(), 1u);
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(m_peer.requests("/files/head.png").size(), 1u);
  EXPECT_EQ(m_told, (std::vector<std::string>{"a " + file(), "b " + file()}));
  EXPECT_EQ(file(), G().CACHEDIR + "7.jpg");
  EXPECT_EQ(read(file()), pngBytes());
  // The address is kept in a file beside the picture. The next ask compares its address with it to
  // decide whether to fetch again.
  EXPECT_EQ(read(file() + ".url"), url);

  // The same address again: the kept file, and no request.
  HttpManager::HeadPicture again = ask(url);
  EXPECT_EQ(again.file, file());
  // A null request tells the caller that the file is current and no callback will follow.
  EXPECT_EQ(again.request, nullptr);
  // Another address: the kept file is shown meanwhile, and fetched again.
  m_peer.addFile("new.png", pngBytes());
  HttpManager::HeadPicture changed = ask(m_peer.fileUrl("new.png"), "c");
  EXPECT_EQ(changed.file, file());
  ASSERT_NE(changed.request, nullptr);
  ASSERT_TRUE(runUntilIdle());
  // m_told still holds the lines of the first download, so just the last one is looked at.
  EXPECT_EQ(m_told.back(), "c " + file());
  EXPECT_EQ(read(file() + ".url"), m_peer.fileUrl("new.png"));
}

// Only an image of a sane size is kept, and only while someone waits for it.
// The window that asked closed before the answer: it hears nothing, but the picture is in the
// cache folder for the next window, which shows it without asking again.
TEST_F(HeadPictureTest, APictureWhoseWindowClosedIsStillStored) {
  m_peer.addFile("late.png", pngBytes());
  HttpManager::HeadPicture picture = ask(m_peer.fileUrl("late.png"));
  ASSERT_NE(picture.request, nullptr);
  // Dropping the handle is what a closing window does. It silences the callback but does not stop
  // the download, so the result can still be stored.
  picture.request.reset();
  ASSERT_TRUE(runUntilIdle());
  EXPECT_TRUE(m_told.empty());
  EXPECT_TRUE(std::filesystem::exists(file()));
  // Taken after the download as the base for the last check, which expects no further request.
  const std::size_t asked = m_peer.requests("/files/late.png").size();
  HttpManager::HeadPicture again = ask(m_peer.fileUrl("late.png"));
  EXPECT_EQ(again.file, file());
  EXPECT_EQ(again.request, nullptr) << "the kept address is the icon's: not fetched again";
  EXPECT_EQ(m_peer.requests("/files/late.png").size(), asked);
}

TEST_F(HeadPictureTest, WhatIsNotKept) {
  struct Case {
    const char* name;
    std::string body;
  };
  // The three cases fail at different points. The first has no image header. The second claims a
  // width of 4096, above 2048, though its height of 16 would pass. The third has a permitted size
  // of 120 by 120 and fails because no picture data follows.
  const std::vector<Case> cases = {
      {"not an image", "\xFF\xD8 head image bytes"},
      {"a header past 2048 points", pngHeader(4096, 16)},
      {"a header without the picture", pngHeader(120, 120)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_told.clear();
    m_peer.addFile("bad.png", c.body);
    // The address is the same in all three rounds. A request is made again each time because no
    // ".url" file was kept from the round before.
    HttpManager::HeadPicture picture = ask(m_peer.fileUrl("bad.png"));
    ASSERT_NE(picture.request, nullptr);
    ASSERT_TRUE(runUntilIdle());
    // The handle is still held here, so the silence comes from the refusal and not from a dropped
    // asker.
    EXPECT_TRUE(m_told.empty());
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_FALSE(std::filesystem::exists(file() + ".url"));
  }
  // A missing file (404) changes nothing either.
  HttpManager::HeadPicture missing = ask(m_peer.fileUrl("none.png"));
  ASSERT_TRUE(runUntilIdle());
  EXPECT_TRUE(m_told.empty());
  EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(HeadPictureTest, AnAddressIsAnHttpUrlWithAHostOfAtMost1024Bytes) {
  struct Row {
    std::string icon;
    bool address;
  };
  const std::vector<Row> rows = {
      {"http://127.0.0.1/h.png", true},
      {"HTTPS://wx.example/h?x=1", true},
      {"1234", false},
      {"head", false},
      {"ftp://127.0.0.1/h.png", false},
      {"http://", false},
      {"http:///h.png", false},
      {"http://user@127.0.0.1/h.png", false},
      {"http://127.0.0.1/a b.png", false},
      {"http://127.0.0.1/" + std::string(1024 - 17, 'a'), true},
      {"http://127.0.0.1/" + std::string(1024 - 16, 'a'), false},
  };
  for (const Row& row : rows) EXPECT_EQ(HttpManager::isHeadPictureAddress(row.icon), row.address) << row.icon;
  // No user id, no picture; no address, no picture and no request.
  EXPECT_EQ(HttpManager::headPictureFile(0), "");
  // The empty callback does no harm here, since without an address there is no request that could
  // call it.
  const auto none = HttpManager::getHeadPicture(7, "1234", {});
  EXPECT_EQ(none.file, "");
  EXPECT_EQ(none.request, nullptr);
  // The address is valid and the peer serves the file, so the missing user id is the one reason
  // for the refusal.
  EXPECT_EQ(HttpManager::getHeadPicture(0, m_peer.fileUrl("head.png"), {}).request, nullptr);
}

}  // namespace
}  // namespace app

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
    m_window = stack().pushWnd<WaitingWnd>("w");
    ASSERT_TRUE(m_peer.started());
    for (const char* name : {"head.jpg", "other.jpg", "record.json"}) m_peer.addFile(name, served(name));
  }

  HttpPeer& peer() { return m_peer; }
  // The bytes served under /files/ by that name.
  static std::string served(const std::string& name) {
    if (name == "head.jpg") return "\xFF\xD8 head image bytes";
    if (name == "other.jpg") return "\xFF\xD8 another head";
    return R"({"hands":[1,2,3]})";
  }
  const std::string& cacheDir() const { return G().CACHEDIR; }

  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Every entry below the scratch folder, which holds the cache folder and the stores.
  std::vector<std::string> entriesBelowScratch() const {
    std::vector<std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(m_store.path())) {
      all.push_back(fs::relative(e.path(), m_store.path()).string());
    }
    std::sort(all.begin(), all.end());
    return all;
  }
  std::vector<std::string> cacheEntries() const {
    std::vector<std::string> names;
    if (!fs::exists(cacheDir())) return names;
    for (const auto& e : fs::directory_iterator(cacheDir())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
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
    ASSERT_TRUE(c.image ? HttpManager::getNetworkImage(url, c.saveAs)
                        : HttpManager::getNetworkJson(url, c.saveAs));
    EXPECT_TRUE(heard().empty()) << "announced only once saved";
    ASSERT_TRUE(runUntil([&] { return !heard().empty(); }));
    EXPECT_EQ(heard(), c.heard);
    EXPECT_EQ(read(cacheDir() + c.saveAs), served(c.file));
  }
  EXPECT_EQ(cacheEntries(), (std::vector<std::string>{"7.jpg", "r-001.json"})) << "no temporary file left";
}

TEST_F(HttpManagerTest, AWindowClosedBeforeTheDownloadEndsHearsNothing) {
  auto top = stack().pushWnd<WaitingWnd>("closing");
  ASSERT_TRUE(HttpManager::getNetworkImage(peer().fileUrl("head.jpg"), "8.jpg"));
  stack().popWnd(*top);
  top.reset();
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(heard(), (std::vector<std::string>{"w img 8.jpg"}));
}

TEST_F(HttpManagerTest, ALaterDownloadOfTheSameNameReplacesTheFileAndIsAnnouncedToo) {
  ASSERT_TRUE(HttpManager::getNetworkImage(peer().fileUrl("head.jpg"), "9.jpg"));
  ASSERT_TRUE(runUntilIdle());
  ASSERT_TRUE(HttpManager::getNetworkImage(peer().fileUrl("other.jpg"), "9.jpg"));
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(heard(), (std::vector<std::string>{"w img 9.jpg", "w img 9.jpg"}));
  EXPECT_EQ(read(cacheDir() + "9.jpg"), served("other.jpg"));
}

TEST_F(HttpManagerTest, EachRefusedNameRequestsAndWritesNothing) {
  const std::vector<std::string> refused{
      "",        ".",        "..",           "...",         "/etc/passwd", "../escape.jpg",
      "a/b.jpg", "sub/",     "..\\up.jpg",   "a\\b.jpg",    "C:head.jpg",  "c:",
      "a\nb.jpg", std::string("a\0b", 3), "tab\there.jpg", "del\x7f.jpg"};
  const std::vector<std::string> before = entriesBelowScratch();
  for (const std::string& name : refused) {
    SCOPED_TRACE(::testing::PrintToString(name));
    EXPECT_FALSE(HttpManager::getNetworkImage(peer().fileUrl("head.jpg"), name));
    EXPECT_FALSE(HttpManager::getNetworkJson(peer().fileUrl("record.json"), name));
  }
  EXPECT_EQ(HttpManager::pendingCount(), 0u);
  frames(20);
  EXPECT_TRUE(peer().requests().empty());
  EXPECT_TRUE(heard().empty());
  EXPECT_EQ(entriesBelowScratch(), before);
}

TEST_F(HttpManagerTest, OnlyHttpAndHttpsAddressesAreFetched) {
  for (const std::string url : {"ftp://127.0.0.1/head.jpg", "file:///etc/passwd", "", "head.jpg",
                                "javascript:alert(1)", "httpx://127.0.0.1/"}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(HttpManager::getNetworkImage(url, "1.jpg"));
  }
  // A redirect to another kind of address is refused by the client as well.
  EXPECT_TRUE(HttpManager::getNetworkImage(peer().base() + "/redirect?to=file:///etc/passwd", "2.jpg"));
  EXPECT_TRUE(HttpManager::getNetworkImage("HTTP" + peer().base().substr(4) + "/files/head.jpg", "3.jpg"));
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(heard(), (std::vector<std::string>{"w img 3.jpg"}));
  EXPECT_EQ(cacheEntries(), (std::vector<std::string>{"3.jpg"}));
}

TEST_F(HttpManagerTest, AnAnswerOtherThan200SavesNothingAndLeavesAnOldFileAlone) {
  fs::create_directories(cacheDir());
  std::ofstream(cacheDir() + "5.jpg") << "old picture";
  for (const char* path : {"/status/404", "/status/500", "/status/302", "/files/missing.jpg"}) {
    SCOPED_TRACE(path);
    // One at a time: the peer's listen queue is short.
    ASSERT_TRUE(HttpManager::getNetworkImage(peer().base() + path, "5.jpg"));
    ASSERT_TRUE(runUntilIdle());
    ASSERT_TRUE(HttpManager::getNetworkJson(peer().base() + path, "6.json"));
    ASSERT_TRUE(runUntilIdle());
  }
  EXPECT_EQ(peer().requests().size(), 8u);
  EXPECT_TRUE(heard().empty());
  EXPECT_EQ(read(cacheDir() + "5.jpg"), "old picture");
  EXPECT_EQ(cacheEntries(), (std::vector<std::string>{"5.jpg"}));
}

TEST_F(HttpManagerTest, AnImageOverTheSizeLimitIsDroppedWithoutATrace) {
  const std::size_t tooBig = HttpManager::kMaxImageBytes + 1;
  ASSERT_TRUE(HttpManager::getNetworkImage(
      peer().base() + "/large?nolength=1&bytes=" + std::to_string(tooBig), "big.jpg"));
  ASSERT_TRUE(runUntilIdle());
  EXPECT_TRUE(heard().empty());
  EXPECT_TRUE(cacheEntries().empty());
}

TEST_F(HttpManagerTest, ADownloadWithoutACacheFolderIsRefused) {
  G().CACHEDIR.clear();
  EXPECT_FALSE(HttpManager::getNetworkImage(peer().fileUrl("head.jpg"), "1.jpg"));
  EXPECT_EQ(HttpManager::pendingCount(), 0u);
}

TEST_F(HttpManagerTest, ADownloadStoppedBeforeItEndsAnnouncesNothing) {
  ASSERT_TRUE(HttpManager::getNetworkImage(peer().base() + "/slow?seconds=5", "1.jpg"));
  frames(2);
  EXPECT_EQ(HttpManager::pendingCount(), 1u);
  HttpManager::releaseInstance();
  frames(10);
  EXPECT_TRUE(heard().empty());
  EXPECT_TRUE(cacheEntries().empty());
}

TEST(HttpManagerEncodingTest, QueryValuesArePercentEncodedByteByByte) {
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

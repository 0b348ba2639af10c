// The HTTP client against the project's HTTP peer (tests/peer/http_server.py) on
// 127.0.0.1, and against plain sockets that refuse or only count.
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "../support/LoopbackSockets.h"
#include "../support/PeerLog.h"
#include "../support/PeerProcess.h"
#include "../support/Polling.h"
#include "../support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testsupport::pollTimes;
using testsupport::pollUntil;

// Drives HttpClient through whole requests and checks the result, the files left on disk and the
// requests the server logged. Each test gets a fresh temporary folder, with "www" for the server
// to serve and "cache" for the client to save into. A test that needs the server calls startServer
// first, which sets the base address that fetch puts before a path. Requests start in get() but
// complete in poll(), where their callbacks run, so fetch polls until the result arrives. Tests of
// cancelling, callbacks and refused addresses use get() and poll() directly to see the steps
// between.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& text) {
  // Replaces any earlier content. The stream is a temporary, so the file is flushed and closed by
  // the end of this statement and can be served or compared at once.
  std::ofstream(path, std::ios::binary) << text;
}

// Sorted because directory iteration has no defined order. Tests compare the whole list, so a
// leftover temporary file shows up as an extra name. A missing folder throws.
std::vector<std::string> filesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(m_dir.path() / "www");
    fs::create_directories(m_dir.path() / "cache");
    // The length is given because the data contains a zero byte, where construction from a plain
    // literal would stop. A body cut short at a zero would then differ from m_head.
    m_head = std::string("\xff\xd8\xff\xe0 head image bytes \x00\x01\x02", 26);
    writeFile(m_dir.path() / "www" / "head.jpg", m_head);
    writeFile(m_dir.path() / "www" / "record.json", R"({"seats":[1,2,3,4]})");
  }

  // Starts the HTTP peer; with `tls`, as HTTPS with its own certificate.
  void startServer(bool tls = false) {
    // The log path must match the one requestsLogged reads.
    std::vector<std::string> args{"--root", (m_dir.path() / "www").string(), "--log",
                                  m_dir.file("http.log"), "--max-seconds", "30"};
    if (tls) {
      args.push_back("--tls-dir");
      // The trusted half of the HTTPS test takes cert.pem from this folder.
      args.push_back(m_dir.file("tls"));
    }
    m_server = std::make_unique<testsupport::PeerProcess>("http_server.py", args);
    // On failure this leaves only startServer, not the calling test, and m_base stays as it was.
    ASSERT_TRUE(m_server->started()) << m_server->error();
    m_base = std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_server->port());
  }

  // Builds the path only; nothing is created.
  [[nodiscard]] fs::path cache(const std::string& name) const { return m_dir.path() / "cache" / name; }

  // Runs one request to its end and returns its result.
  HttpResult fetch(HttpRequest request, int maxPolls = testsupport::kDefaultMaxPolls) {
    std::optional<HttpResult> result;
    // The handle has to live until the request ends, since destroying it cancels the request. It
    // is declared after result and so goes first, which means no callback can write to a result
    // that is gone.
    auto handle = m_http.get(std::move(request), [&](const HttpResult& r) { result = r; });
    pollUntil([&] { m_http.poll(); }, [&] { return result.has_value(); }, maxPolls);
    EXPECT_TRUE(result.has_value()) << "the request did not complete";
    // If the polls run out, the caller gets a failed result with status 0 instead of an empty
    // optional.
    return result.value_or(HttpResult{true, "no completion", 0, {}, false});
  }

  HttpResult fetch(const std::string& path, const fs::path& saveTo = {}) {
    HttpRequest request;
    // Text with "://" anywhere in it is used as it stands; other text gets m_base in front, so
    // "/status/200" becomes a full address on the server.
    request.url = path.find("://") == std::string::npos ? m_base + path : path;
    request.saveTo = saveTo;
    return fetch(std::move(request));
  }

  [[nodiscard]] std::vector<json> requestsLogged() const {
    return testsupport::PeerLog(m_dir.file("http.log")).records();
  }

  // Declared first so that it is destroyed last, after the client that saves into it and the
  // server process that serves and logs from it.
  testsupport::TempDir m_dir;
  std::unique_ptr<testsupport::PeerProcess> m_server;
  // Empty until startServer has run.
  std::string m_base;
  std::string m_head;
  HttpClient m_http;
};

TEST_F(HttpClientTest, SavesTheBodyOfA200AsTheNamedFile) {
  startServer();
  // An older file under the same name shows that saving replaces it instead of failing or
  // appending.
  writeFile(cache("head.jpg"), "an older picture");

  const HttpResult result = fetch("/files/head.jpg", cache("head.jpg"));

  EXPECT_FALSE(result.failed) << result.error;
  EXPECT_EQ(result.status, 200);
  EXPECT_TRUE(result.saved);
  // The body is handed over even when it is also saved.
  EXPECT_EQ(result.body, m_head);
  EXPECT_EQ(readFile(cache("head.jpg")), m_head);
  // The temporary file was renamed into place; nothing else is left in the folder.
  EXPECT_EQ(filesIn(m_dir.path() / "cache"), std::vector<std::string>{"head.jpg"});
}

TEST_F(HttpClientTest, BodyIsGivenWithoutSavingWhenNoFileIsNamed) {
  startServer();
  const HttpResult result = fetch("/files/record.json");
  EXPECT_FALSE(result.failed);
  EXPECT_EQ(result.status, 200);
  EXPECT_FALSE(result.saved);
  EXPECT_EQ(json::parse(result.body)["seats"].size(), 4u);
  EXPECT_TRUE(filesIn(m_dir.path() / "cache").empty());
}

TEST_F(HttpClientTest, StatusOtherThan200IsReportedAndSavesNothing) {
  startServer();
  writeFile(cache("kept.jpg"), "the picture we had");
  // 201 and 204 are here because they are successes too, yet only a 200 may replace the file.
  for (int status : {201, 204, 404, 500, 503}) {
    SCOPED_TRACE(status);
    const HttpResult result = fetch("/status/" + std::to_string(status), cache("kept.jpg"));
    // An answer with another status is not a failure: failed is for requests that got no usable
    // answer or could not be saved, and the caller must look at status as well.
    EXPECT_FALSE(result.failed) << result.error;
    EXPECT_EQ(result.status, status);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(readFile(cache("kept.jpg")), "the picture we had");
    EXPECT_EQ(filesIn(m_dir.path() / "cache"), std::vector<std::string>{"kept.jpg"});
  }
}

TEST_F(HttpClientTest, A200ThatCannotBeSavedIsAFailure) {
  startServer();
  const HttpResult result = fetch("/files/head.jpg", m_dir.path() / "no-such-folder" / "head.jpg");
  EXPECT_TRUE(result.failed);
  // The status the server sent is kept beside the failure, so 200 alone does not prove that the
  // file was written.
  EXPECT_EQ(result.status, 200);
  EXPECT_FALSE(result.saved);
  // The client does not create missing folders.
  EXPECT_FALSE(fs::exists(m_dir.path() / "no-such-folder"));
}

TEST_F(HttpClientTest, ClosedPortIsATransportFailure) {
  testsupport::RefusingPort refusing;
  ASSERT_TRUE(refusing.ok());
  const HttpResult result =
      fetch("http://127.0.0.1:" + std::to_string(refusing.port()) + "/head.jpg", cache("head.jpg"));
  EXPECT_TRUE(result.failed);
  // Zero means that no HTTP answer came.
  EXPECT_EQ(result.status, 0);
  EXPECT_FALSE(result.error.empty());
  EXPECT_FALSE(fs::exists(cache("head.jpg")));
}

TEST_F(HttpClientTest, BodyOverTheLimitIsRefusedAndLeavesNoFile) {
  startServer();
  struct Case {
    const char* name;
    std::size_t bytes;
    bool declaresLength;
    bool accepted;
  };
  // The limit itself is allowed: 100,000 bytes pass and 100,001 are refused.
  constexpr std::size_t kLimit = 100'000;
  const Case cases[] = {
      {"at the limit", kLimit, true, true},
      {"over, with a length", kLimit + 1, true, false},
      {"over, without a length", kLimit + 1, false, false},
      {"far over, without a length", 5 * kLimit, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpRequest request;
    // Without a declared length the client can find out that the body is too large only by
    // counting what arrives, so both ways need a case.
    request.url = m_base + "/large?bytes=" + std::to_string(c.bytes) + (c.declaresLength ? "" : "&nolength=1");
    request.saveTo = cache("large.bin");
    request.maxBodyBytes = kLimit;
    const HttpResult result = fetch(request);

    EXPECT_EQ(result.failed, !c.accepted) << result.error;
    EXPECT_EQ(result.saved, c.accepted);
    EXPECT_EQ(fs::exists(cache("large.bin")), c.accepted);
    if (!c.accepted) {
      EXPECT_NE(result.error.find("larger than"), std::string::npos) << result.error;
      // Nothing of a refused body is passed on, not even the part within the limit.
      EXPECT_TRUE(result.body.empty());
      EXPECT_TRUE(filesIn(m_dir.path() / "cache").empty());
    }
    std::error_code ignored;
    // Removes the file the accepted case saved, or the next case would find it and fail its exists
    // check. The error code form keeps a failed removal from throwing.
    fs::remove(cache("large.bin"), ignored);
  }
}

TEST_F(HttpClientTest, DefaultLimitsAreTheDocumentedOnes) {
  const HttpRequest request;
  // 8 MiB, or 8,388,608 bytes.
  EXPECT_EQ(request.maxBodyBytes, 8u * 1024 * 1024);
  EXPECT_EQ(request.maxRedirects, 5);
  EXPECT_EQ(request.connectTimeout, secondsToTicks(10));
  EXPECT_EQ(request.totalTimeout, secondsToTicks(30));
}

TEST_F(HttpClientTest, AddressOfAnotherSchemeIsRefusedWithoutARequest) {
  // Stands where most of the addresses point, so that a connection attempt would be counted.
  testsupport::CountingListener listener;
  ASSERT_TRUE(listener.ok());
  writeFile(m_dir.path() / "secret.txt", "local file content");
  const std::string port = std::to_string(listener.port());
  const std::string urls[] = {
      "ftp://127.0.0.1:" + port + "/head.jpg",
      "FTP://127.0.0.1:" + port + "/head.jpg",
      "gopher://127.0.0.1:" + port + "/",
      "dict://127.0.0.1:" + port + "/word",
      "telnet://127.0.0.1:" + port,
      "file://" + (m_dir.path() / "secret.txt").string(),
      "127.0.0.1:" + port + "/no-scheme",
      "",
  };
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    bool called = false;
    HttpResult result;
    HttpRequest request;
    request.url = url;
    request.saveTo = cache("out.bin");
    // Called directly instead of through fetch, to look between get() and the first poll().
    auto handle = m_http.get(request, [&](const HttpResult& r) {
      called = true;
      result = r;
    });
    EXPECT_FALSE(called) << "a callback must never run inside get()";
    // One poll must be enough, as a refused address has no network traffic to wait for.
    m_http.poll();
    EXPECT_TRUE(called);
    EXPECT_TRUE(result.failed);
    EXPECT_FALSE(result.error.empty());
    EXPECT_TRUE(result.body.empty());
    EXPECT_FALSE(fs::exists(cache("out.bin")));
  }
  // Leaves room for a late connection before the count is read.
  pollTimes([] {}, 20);
  EXPECT_EQ(listener.accepted(), 0);
}

TEST_F(HttpClientTest, RedirectToAnotherSchemeIsRefused) {
  startServer();
  testsupport::CountingListener listener;
  ASSERT_TRUE(listener.ok());
  writeFile(m_dir.path() / "secret.txt", "local file content");
  const std::string targets[] = {
      "ftp://127.0.0.1:" + std::to_string(listener.port()) + "/head.jpg",
      "file://" + (m_dir.path() / "secret.txt").string(),
  };
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    const HttpResult result = fetch("/redirect?to=" + target, cache("out.bin"));
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.body.find("local file content"), std::string::npos);
    EXPECT_FALSE(fs::exists(cache("out.bin")));
  }
  EXPECT_EQ(listener.accepted(), 0);
}

TEST_F(HttpClientTest, RedirectsAreFollowedUpToTheLimit) {
  startServer();
  HttpRequest request;
  // Uses the default maxRedirects of 5: a chain of 5 arrives, and the chain of 6 below fails.
  request.url = m_base + "/redirect-chain?n=5";
  const HttpResult within = fetch(request);
  EXPECT_FALSE(within.failed) << within.error;
  EXPECT_EQ(within.status, 200);
  EXPECT_EQ(within.body, "end of chain");

  request.url = m_base + "/redirect-chain?n=6";
  const HttpResult over = fetch(request);
  EXPECT_TRUE(over.failed);

  request.url = m_base + "/redirect?to=" + m_base + "/files/record.json";
  request.saveTo = cache("record.json");
  // The file holds the body of the final answer, not that of the redirect.
  const HttpResult moved = fetch(request);
  EXPECT_TRUE(moved.saved) << moved.error;
  EXPECT_EQ(readFile(cache("record.json")), R"({"seats":[1,2,3,4]})");
}

TEST_F(HttpClientTest, TotalTimeOutEndsASlowRequest) {
  startServer();
  HttpRequest request;
  request.url = m_base + "/slow?seconds=5";
  // The server would take 5 seconds, so only the 0.2 second limit can end this request early.
  request.totalTimeout = secondsToTicks(0.2);
  const HttpResult result = fetch(request);
  EXPECT_TRUE(result.failed);
  EXPECT_EQ(result.status, 0);
  // Leaves out the first letter so that both "Timeout" and "timeout" match.
  EXPECT_NE(result.error.find("imeout"), std::string::npos) << result.error;
}

TEST_F(HttpClientTest, CancelDropsTheCallback) {
  startServer();
  int calls = 0;
  auto cancelled = m_http.get(m_base + "/slow?seconds=0.2", [&](const HttpResult&) { ++calls; });
  // Held in an optional so that the handle can be destroyed on its own; that must cancel just as
  // cancel() does.
  std::optional<HttpRequestHandle> dropped =
      m_http.get(m_base + "/slow?seconds=0.2", [&](const HttpResult&) { ++calls; });
  std::optional<HttpResult> other;
  auto kept = m_http.get(m_base + "/slow?seconds=0.3", [&](const HttpResult& r) { other = r; });
  EXPECT_EQ(m_http.pendingCount(), 3u);

  // Gets the requests under way first, so that running transfers are cancelled and not merely
  // queued ones.
  pollTimes([&] { m_http.poll(); }, 5);
  EXPECT_TRUE(cancelled.pending());
  cancelled.cancel();
  dropped.reset();  // the owner has gone
  EXPECT_FALSE(cancelled.pending());
  EXPECT_EQ(m_http.pendingCount(), 1u);

  // The kept request takes 0.3 seconds against 0.2 for the cancelled two, so by the time it
  // completes their answers would have come. The 20 polls after it catch stragglers.
  pollUntil([&] { m_http.poll(); }, [&] { return other.has_value(); });
  ASSERT_TRUE(other.has_value());
  EXPECT_EQ(other->status, 200);
  pollTimes([&] { m_http.poll(); }, 20);
  EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, CallbacksMayCancelOthersAndDestroyTheClient) {
  startServer();
  auto client = std::make_unique<HttpClient>();
  std::vector<std::string> seen;
  // Declared before the first request because that callback captures it by reference; it is
  // assigned once the second request exists.
  HttpRequestHandle second;
  auto first = client->get(m_base + "/status/200", [&](const HttpResult&) {
    seen.push_back("first");
    second.cancel();
    auto third = client->get(m_base + "/status/201", [&](const HttpResult&) { seen.push_back("third"); });
    // The handle ends with this callback and would cancel the new request; detaching lets the
    // request run on without it.
    third.detach();
  });
  // Slow, so that it is still in flight when the first one completes and cancels it.
  second = client->get(m_base + "/slow?seconds=0.5", [&](const HttpResult&) { seen.push_back("second"); });
  pollUntil([&] { client->poll(); }, [&] { return seen.size() >= 2; });
  // "second" is missing because it was cancelled while in flight.
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "third"}));

  // A callback that destroys its client: the poll it runs in must not touch it afterwards.
  bool destroyed = false;
  auto last = client->get(m_base + "/status/200", [&](const HttpResult&) {
    client.reset();
    destroyed = true;
  });
  auto never = client->get(m_base + "/slow?seconds=0.3", [&](const HttpResult&) { seen.push_back("never"); });
  pollUntil([&] {
    // The pointer is null once the callback has run, so a further round must not poll through it.
    if (client) client->poll();
  }, [&] { return destroyed; });
  EXPECT_TRUE(destroyed);
  // Handles outlive the client here and must report nothing pending instead of reaching into it.
  EXPECT_FALSE(last.pending());
  EXPECT_FALSE(never.pending());
  never.cancel();  // the client is gone: nothing to do, nothing to crash
  // Still "first" and "third": requests open when a client is destroyed get no callback.
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(HttpClientTest, EnvironmentProxyIsNotUsedForLoopback) {
  startServer();
  // Nothing accepts connections on this port, so a request sent through the proxy would fail and
  // show up in the checks.
  testsupport::RefusingPort proxy;
  ASSERT_TRUE(proxy.ok());
  const std::string proxyUrl = "http://127.0.0.1:" + std::to_string(proxy.port());
  ::setenv("http_proxy", proxyUrl.c_str(), 1);
  ::setenv("HTTPS_PROXY", proxyUrl.c_str(), 1);
  ::setenv("ALL_PROXY", proxyUrl.c_str(), 1);
  const HttpResult viaAddress = fetch(m_base + "/status/200");
  // The host name is tried as well as the address, since a proxy bypass may match one and not the
  // other.
  const HttpResult viaName = fetch("http://localhost:" + std::to_string(m_server->port()) + "/status/200");
  ::unsetenv("http_proxy");
  ::unsetenv("HTTPS_PROXY");
  ::unsetenv("ALL_PROXY");
  // Checked after the variables are cleared, so that they are gone for later tests in this process
  // whatever the outcome.
  EXPECT_EQ(viaAddress.status, 200) << viaAddress.error;
  EXPECT_EQ(viaName.status, 200) << viaName.error;
}

TEST_F(HttpClientTest, HttpsVerifiesTheServerCertificate) {
  // A shell exit status other than 0 means the tool was not found.
  if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl tool";
  startServer(/*tls=*/true);
  HttpRequest request;
  request.url = m_base + "/files/record.json";
  request.saveTo = cache("record.json");

  // A certificate no trusted authority signed is refused...
  const HttpResult untrusted = fetch(request);
  EXPECT_TRUE(untrusted.failed);
  // The message must name the certificate, so that a failure of another kind does not pass for a
  // refusal.
  EXPECT_NE(untrusted.error.find("certificate"), std::string::npos) << untrusted.error;
  EXPECT_FALSE(fs::exists(cache("record.json")));

  // ...and accepted once its authority is trusted.
  request.caFile = m_dir.file("tls/cert.pem");
  const HttpResult trusted = fetch(request);
  EXPECT_FALSE(trusted.failed) << trusted.error;
  EXPECT_TRUE(trusted.saved);
  EXPECT_EQ(readFile(cache("record.json")), R"({"seats":[1,2,3,4]})");
}

TEST_F(HttpClientTest, WeChatStandInAnswersAndLogsTheQueryInOrder) {
  startServer();
  const struct {
    std::string path;
    const char* key;
    // A json value, because the answers differ in type: "OPENID" is a string and 40029 a number.
    json expected;
  } cases[] = {
      {"/sns/oauth2/access_token?appid=wxa&secret=s&code=good&grant_type=authorization_code",
       "openid", "OPENID"},
      {"/sns/oauth2/access_token?appid=wxa&secret=s&code=invalid&grant_type=authorization_code",
       "errcode", 40029},
      {"/sns/oauth2/refresh_token?appid=wxa&grant_type=refresh_token&refresh_token=expired",
       "errcode", 40030},
      {"/sns/userinfo?access_token=ACCESS_TOKEN&openid=OPENID", "nickname", "测试玩家"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const HttpResult result = fetch(c.path);
    // Error answers also come with status 200; the errcode in the body tells them apart.
    ASSERT_EQ(result.status, 200) << result.error;
    EXPECT_EQ(json::parse(result.body)[c.key], c.expected);
  }
  const auto logged = requestsLogged();
  // One record for each case, in the order fetched. The log is in this test's own folder, so no
  // other test adds to it.
  ASSERT_EQ(logged.size(), 4u);
  EXPECT_EQ(logged[0]["path"], "/sns/oauth2/access_token");
  EXPECT_EQ(logged[0]["query"], "appid=wxa&secret=s&code=good&grant_type=authorization_code");
  // Logged as a list of pairs because the order of parameters matters here, and a JSON object
  // would sort its keys.
  EXPECT_EQ(logged[3]["params"], json::parse(R"([["access_token","ACCESS_TOKEN"],["openid","OPENID"]])"));
}

}  // namespace
}  // namespace engine

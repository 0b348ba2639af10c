#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace detail {
namespace {

// Redirect targets and request addresses alike: nothing but the web.
constexpr const char* kAllowedProtocols = "http,https";
// Loopback is never reached through a proxy, whatever the environment says.
constexpr const char* kNoProxy = "127.0.0.1,localhost,::1";
constexpr const char* kUserAgent = "mjclient";

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

long toMilliseconds(Ticks ticks) {
  return static_cast<long>(std::max<Ticks>(ticks, 1000) / 1000);
}

// The scheme of an absolute address, lower case; empty when it cannot be parsed.
std::string schemeOf(const std::string& url) {
  CURLU* parsed = curl_url();
  if (!parsed) return {};
  std::string scheme;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
    char* part = nullptr;
    if (curl_url_get(parsed, CURLUPART_SCHEME, &part, 0) == CURLUE_OK && part) {
      scheme = part;
      curl_free(part);
    }
  }
  curl_url_cleanup(parsed);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme;
}

}  // namespace

struct Transfer {
  std::uint64_t id = 0;
  HttpRequest request;
  HttpClient::Callback callback;
  CURL* easy = nullptr;
  std::string body;
  bool tooLarge = false;
  bool done = false;
  CURLcode code = CURLE_OK;
  std::string refusal;  // set when the request was refused before it started
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

struct HttpClientState {
  CURLM* multi = nullptr;
  std::uint64_t nextId = 1;
  std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers;
  // Refused requests, reported on the next poll in the order they were made.
  std::vector<std::uint64_t> refused;
  bool closed = false;

  HttpClientState() {
    initCurlOnce();
    multi = curl_multi_init();
  }

  ~HttpClientState() {
    stopAll();
    if (multi) curl_multi_cleanup(multi);
  }

  void release(Transfer& t) {
    if (t.easy) {
      curl_multi_remove_handle(multi, t.easy);
      curl_easy_cleanup(t.easy);
      t.easy = nullptr;
    }
  }

  void cancel(std::uint64_t id) {
    auto it = transfers.find(id);
    if (it == transfers.end()) return;
    release(*it->second);
    transfers.erase(it);
  }

  void stopAll() {
    for (auto& [id, t] : transfers) release(*t);
    transfers.clear();
    refused.clear();
  }
};

namespace {

std::size_t onBodyBytes(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  if (t->body.size() + n > t->request.maxBodyBytes) {
    t->tooLarge = true;
    return 0;  // anything but n aborts the transfer
  }
  t->body.append(data, n);
  return n;
}

bool configure(Transfer& t) {
  CURL* e = curl_easy_init();
  if (!e) return false;
  t.easy = e;
  const HttpRequest& r = t.request;
  bool ok = true;
  auto set = [&ok](CURLcode code) { ok = ok && code == CURLE_OK; };
  set(curl_easy_setopt(e, CURLOPT_URL, r.url.c_str()));
  set(curl_easy_setopt(e, CURLOPT_HTTPGET, 1L));
  set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kAllowedProtocols));
  set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols));
  set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L));
  set(curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(r.maxRedirects)));
  set(curl_easy_setopt(e, CURLOPT_NOPROXY, kNoProxy));
  set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
  set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
  if (!r.caFile.empty()) set(curl_easy_setopt(e, CURLOPT_CAINFO, r.caFile.c_str()));
  set(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, toMilliseconds(r.connectTimeout)));
  set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, toMilliseconds(r.totalTimeout)));
  // A declared length over the limit is refused before any byte of the body is read;
  // the write callback catches bodies that declare none.
  set(curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBodyBytes)));
  // Signals are process-wide; time-outs must not be delivered through them.
  set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
  set(curl_easy_setopt(e, CURLOPT_USERAGENT, kUserAgent));
  set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBodyBytes));
  set(curl_easy_setopt(e, CURLOPT_WRITEDATA, &t));
  set(curl_easy_setopt(e, CURLOPT_PRIVATE, &t));
  set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer));
  return ok;
}

// Writes the body next to its target and renames it into place, so a reader never sees a
// half-written file and a failure leaves nothing behind.
bool saveBody(const std::filesystem::path& target, const std::string& body, std::uint64_t id,
              std::string& error) {
  const std::filesystem::path temp =
      target.parent_path() /
      ("." + target.filename().string() + ".part-" + std::to_string(::getpid()) + "-" +
       std::to_string(id));
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (out) out.write(body.data(), static_cast<std::streamsize>(body.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      error = "cannot write " + temp.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    error = "cannot rename into " + target.string() + ": " + ec.message();
    return false;
  }
  return true;
}

HttpResult finish(Transfer& t) {
  HttpResult result;
  if (!t.refusal.empty()) {
    result.failed = true;
    result.error = t.refusal;
    return result;
  }
  if (t.code != CURLE_OK) {
    result.failed = true;
    if (t.tooLarge || t.code == CURLE_FILESIZE_EXCEEDED) {
      result.error = "body larger than " + std::to_string(t.request.maxBodyBytes) + " bytes";
    } else {
      result.error = curl_easy_strerror(t.code);
      if (t.errorBuffer[0] != '\0') result.error += std::string(": ") + t.errorBuffer;
    }
    return result;
  }
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &result.status);
  result.body = std::move(t.body);
  if (result.status == 200 && t.request.acceptBody && !t.request.acceptBody(result.body)) {
    result.failed = true;
    result.error = "the body was refused";
    result.body.clear();
    return result;
  }
  if (result.status == 200 && !t.request.saveTo.empty()) {
    result.saved = saveBody(t.request.saveTo, result.body, t.id, result.error);
    result.failed = !result.saved;
  }
  return result;
}

}  // namespace
}  // namespace detail

// --- HttpRequestHandle ---

HttpRequestHandle::HttpRequestHandle(std::weak_ptr<detail::HttpClientState> state, std::uint64_t id)
    : m_state(std::move(state)), m_id(id) {}

HttpRequestHandle::~HttpRequestHandle() { cancel(); }

HttpRequestHandle::HttpRequestHandle(HttpRequestHandle&& other) noexcept
    : m_state(std::move(other.m_state)), m_id(std::exchange(other.m_id, 0)) {}

HttpRequestHandle& HttpRequestHandle::operator=(HttpRequestHandle&& other) noexcept {
  if (this != &other) {
    cancel();
    m_state = std::move(other.m_state);
    m_id = std::exchange(other.m_id, 0);
  }
  return *this;
}

void HttpRequestHandle::cancel() {
  if (m_id == 0) return;
  if (auto state = m_state.lock()) state->cancel(m_id);
  detach();
}

void HttpRequestHandle::detach() {
  m_state.reset();
  m_id = 0;
}

bool HttpRequestHandle::pending() const {
  if (m_id == 0) return false;
  auto state = m_state.lock();
  return state && state->transfers.count(m_id) != 0;
}

// --- HttpClient ---

HttpClient::HttpClient() : m_state(std::make_shared<detail::HttpClientState>()) {}

HttpClient::~HttpClient() {
  m_state->closed = true;
  m_state->stopAll();
}

HttpRequestHandle HttpClient::get(std::string url, Callback onDone) {
  HttpRequest request;
  request.url = std::move(url);
  return get(std::move(request), std::move(onDone));
}

HttpRequestHandle HttpClient::get(HttpRequest request, Callback onDone) {
  auto& s = *m_state;
  auto t = std::make_unique<detail::Transfer>();
  t->id = s.nextId++;
  t->request = std::move(request);
  t->callback = std::move(onDone);

  // Checked here rather than left to curl, so that no other kind of address is even
  // looked up, let alone opened.
  const std::string scheme = detail::schemeOf(t->request.url);
  if (scheme.empty()) {
    t->refusal = "not a valid address: " + t->request.url;
  } else if (scheme != "http" && scheme != "https") {
    t->refusal = "refused scheme \"" + scheme + "\"; only http and https are allowed";
  } else if (!detail::configure(*t)) {
    t->refusal = "cannot set up the request";
  } else if (curl_multi_add_handle(s.multi, t->easy) != CURLM_OK) {
    t->refusal = "cannot start the request";
  }
  if (!t->refusal.empty()) {
    if (t->easy) {
      curl_easy_cleanup(t->easy);
      t->easy = nullptr;
    }
    s.refused.push_back(t->id);
  }
  const std::uint64_t id = t->id;
  s.transfers.emplace(id, std::move(t));
  return HttpRequestHandle(m_state, id);
}

void HttpClient::poll() {
  // Held for the whole poll, so a callback that destroys the client leaves the state
  // (emptied by the destructor) valid until this loop has seen that it is closed.
  const std::shared_ptr<detail::HttpClientState> state = m_state;
  auto& s = *state;

  std::vector<std::uint64_t> finished;
  finished.swap(s.refused);
  if (!s.transfers.empty()) {
    int running = 0;
    curl_multi_perform(s.multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      detail::Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
      if (!t) continue;
      t->done = true;
      t->code = msg->data.result;
      finished.push_back(t->id);
    }
  }

  for (std::uint64_t id : finished) {
    if (s.closed) return;
    auto it = s.transfers.find(id);
    if (it == s.transfers.end()) continue;  // cancelled by an earlier callback
    std::unique_ptr<detail::Transfer> t = std::move(it->second);
    s.transfers.erase(it);
    HttpResult result = detail::finish(*t);
    s.release(*t);
    Callback callback = std::move(t->callback);
    t.reset();
    if (callback) callback(result);
  }
}

std::size_t HttpClient::pendingCount() const { return m_state->transfers.size(); }

void HttpClient::cancelAll() { m_state->stopAll(); }

std::string HttpClient::escapeQueryValue(std::string_view value) {
  if (value.empty()) return {};
  // No handle is needed for escaping (libcurl ignores it); the length is an int.
  std::string out;
  char* escaped = curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size()));
  if (escaped) {
    out = escaped;
    curl_free(escaped);
  }
  return out;
}

}  // namespace engine

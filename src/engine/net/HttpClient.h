#pragma once
// HTTP GET requests driven by the frame loop, over libcurl's multi interface.
//
// `get()` starts a request and returns at once; `poll()`, called once per frame, moves
// every transfer forward without waiting and runs the completion callback of each one
// that has ended, on the frame thread. A callback never runs from inside `get()`: even a
// request refused before it starts reports on the next poll.
//
// Only http and https are spoken, also across redirects; certificates are verified; a
// request is bounded by its connect and total time-outs, its body size limit and its
// redirect limit. Environment proxy settings never apply to the loopback addresses.
//
// Lifetimes: `get()` returns a handle. Dropping or cancelling the handle stops the
// transfer and drops its callback, so an owner that keeps the handle as a member is never
// called after it has gone. `detach()` lets a request whose callback holds nothing that
// may die run to its end without a handle. Destroying the client stops every transfer
// without calling back. A callback may start new requests, cancel others, or destroy the
// client.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ticks.h"

namespace engine {

namespace detail {
struct HttpClientState;
}

struct HttpRequest {
  static constexpr Ticks kDefaultConnectTimeout = 10 * kTicksPerSecond;
  static constexpr Ticks kDefaultTotalTimeout = 30 * kTicksPerSecond;
  static constexpr std::size_t kDefaultMaxBodyBytes = 8 * 1024 * 1024;
  static constexpr int kDefaultMaxRedirects = 5;

  std::string url;
  // When set, a response with status 200 is saved as this file: written to a temporary
  // file in the same folder, then renamed over it. Nothing is written otherwise.
  std::filesystem::path saveTo;
  // Real (wall-clock) time, not the frame clock: the network does not run on it.
  Ticks connectTimeout = kDefaultConnectTimeout;
  Ticks totalTimeout = kDefaultTotalTimeout;
  // A longer body aborts the transfer, which then fails.
  std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
  int maxRedirects = kDefaultMaxRedirects;
  // A PEM file of authorities trusted in place of the system's (tests use their own).
  std::string caFile;
  // When set, run on the body of a 200 response before it is saved or handed back: false
  // saves nothing and fails the request (a body that is not what was asked for).
  std::function<bool(const std::string& body)> acceptBody;
};

struct HttpResult {
  // No complete response: a refused address, a transport error, a time-out, a body over
  // the limit, too many redirects, a 200 whose body `acceptBody` refused, or a 200 whose file
  // could not be written.
  bool failed = false;
  std::string error;  // why it failed, for the log
  long status = 0;    // status of the final response; 0 when there was none
  std::string body;   // empty when failed
  bool saved = false;  // the body was written to `saveTo`
};

class HttpRequestHandle {
 public:
  HttpRequestHandle() = default;
  ~HttpRequestHandle();
  HttpRequestHandle(HttpRequestHandle&& other) noexcept;
  HttpRequestHandle& operator=(HttpRequestHandle&& other) noexcept;
  HttpRequestHandle(const HttpRequestHandle&) = delete;
  HttpRequestHandle& operator=(const HttpRequestHandle&) = delete;

  // Stops the transfer; its callback will not run. Nothing happens when it has already
  // completed or the client has gone.
  void cancel();
  // Gives the request up to run to its end; this handle no longer refers to it.
  void detach();
  // The request has neither completed nor been cancelled.
  [[nodiscard]] bool pending() const;

 private:
  friend class HttpClient;
  HttpRequestHandle(std::weak_ptr<detail::HttpClientState> state, std::uint64_t id);

  std::weak_ptr<detail::HttpClientState> m_state;
  std::uint64_t m_id = 0;
};

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResult&)>;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  [[nodiscard]] HttpRequestHandle get(HttpRequest request, Callback onDone);
  [[nodiscard]] HttpRequestHandle get(std::string url, Callback onDone);

  void poll();

  // Requests started and not yet completed or cancelled.
  [[nodiscard]] std::size_t pendingCount() const;
  void cancelAll();

  // A value as it goes into a query: libcurl's own escaping (every byte but A-Z a-z 0-9 - . _ ~
  // as %XX).
  static std::string escapeQueryValue(std::string_view value);

 private:
  std::shared_ptr<detail::HttpClientState> m_state;
};

}  // namespace engine

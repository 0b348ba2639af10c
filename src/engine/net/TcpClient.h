#pragma once
// A TCP client driven by the frame loop: nothing it does blocks a frame.
//
// The client is created with a host and a port and connects on `connect()`. All work
// happens in `poll()`, which the frame loop calls once per frame: it runs the socket's
// ready completions without waiting, flushes queued writes and then delivers the events
// of this frame, in the order they happened:
//
//   connected       the connection is up; `send()` now writes.
//   data            a chunk of received bytes, as it arrived (no framing here).
//   closed          the connection object was closed. Raised just before `peerClosed`
//                   when the peer ends the connection (or it breaks), and just before
//                   `connectFailed` when an attempt fails.
//   peerClosed      the peer closed the connection, or it broke on a read or a write.
//   connectFailed   no connection was made: refused, the name did not resolve, or no
//                   answer within `kConnectTimeoutPolls` polls (frames) of `connect()`.
//
// `close()` is the close by the owner: it drops the connection and every queued write
// at once, and no event of that connection is delivered afterwards, not even a completion
// that was already on its way. `connect()` may be called again on the same object after
// a close or a failure (or while connected, which closes first, silently). There is no
// reconnection of its own: the owner decides when to try again.
//
// The write queue is bounded: at most kMaxQueuedWrites sends and kMaxQueuedWriteBytes bytes
// wait for the socket. A send that would pass either (a peer that stops reading) fails, the
// connection is dropped as broken (`closed`, then `peerClosed`), and `lostToWriteBound()`
// tells the owner why. What was queued below the bound was written in order until then.
//
// Callbacks run only from `poll()`, never from `connect()`, `send()` or `close()`. A
// callback may call any method of the client, and may destroy it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class TcpClient {
 public:
  // About 2.5 s at the 0.025 s frame interval.
  static constexpr int kConnectTimeoutPolls = 100;
  static constexpr std::size_t kMaxQueuedWrites = 4096;
  static constexpr std::size_t kMaxQueuedWriteBytes = 8 * 1024 * 1024;

  enum class State { Idle, Connecting, Connected };

  using EventCallback = std::function<void()>;
  using DataCallback = std::function<void(std::span<const std::uint8_t>)>;

  TcpClient(std::string host, std::uint16_t port);
  ~TcpClient();
  TcpClient(const TcpClient&) = delete;
  TcpClient& operator=(const TcpClient&) = delete;

  void setOnConnected(EventCallback callback);
  void setOnData(DataCallback callback);
  void setOnClosed(EventCallback callback);
  void setOnPeerClosed(EventCallback callback);
  void setOnConnectFailed(EventCallback callback);

  // Starts an attempt without blocking. A numeric address is used as it is; a name is
  // resolved in the background.
  void connect();

  // Writes what the socket takes at once and queues the rest, which later polls flush in
  // order. Returns false, and sends nothing, when the client is not connected, and when the
  // rest would pass the write queue's bound (the connection is then dropped as broken).
  bool send(std::span<const std::uint8_t> bytes);
  bool send(std::string_view bytes);

  void close();

  void poll();

  [[nodiscard]] State state() const;
  [[nodiscard]] bool isConnected() const { return state() == State::Connected; }
  [[nodiscard]] const std::string& host() const { return m_host; }
  [[nodiscard]] std::uint16_t port() const { return m_port; }
  // Bytes accepted by `send()` that the socket has not taken yet.
  [[nodiscard]] std::size_t queuedBytes() const;
  // Sends waiting, whole or in part, in the write queue.
  [[nodiscard]] std::size_t queuedWrites() const;
  // The last connection was dropped because a send would have passed the write queue's bound.
  [[nodiscard]] bool lostToWriteBound() const;
  // Why the last attempt failed or the last connection ended, for the log.
  [[nodiscard]] const std::string& lastError() const;

 private:
  struct Impl;

  std::string m_host;
  std::uint16_t m_port;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace engine

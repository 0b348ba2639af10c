#include "engine/net/TcpClient.h"

#include <array>
#include <asio.hpp>
#include <deque>
#include <utility>
#include <vector>

namespace engine {
namespace {

using asio::ip::tcp;

constexpr std::size_t kReadChunkBytes = 64 * 1024;
// Reads that complete at once are chained inside one asio poll; past this much in one
// frame the next read waits for the next frame, so a flooding peer cannot hold a frame.
constexpr std::size_t kReadBudgetPerPoll = 1024 * 1024;

enum class EventKind { Connected, Data, Closed, PeerClosed, ConnectFailed };

struct Event {
  EventKind kind;
  std::uint64_t generation;
  std::vector<std::uint8_t> bytes;
};

// One attempt and, when it succeeds, the connection it made. Completions hold it alive, so
// the buffer they write into outlives a close; a completion whose connection is no longer
// the client's current one is stale and does nothing.
struct Connection {
  Connection(asio::io_context& io, std::uint64_t gen) : socket(io), resolver(io), generation(gen) {}

  tcp::socket socket;
  tcp::resolver resolver;
  std::uint64_t generation;
  bool reading = false;
  bool readDeferred = false;
  std::array<std::uint8_t, kReadChunkBytes> readBuffer{};
};

bool wouldBlock(const asio::error_code& ec) {
  return ec == asio::error::would_block || ec == asio::error::try_again;
}

}  // namespace

struct TcpClient::Impl {
  // First member, so it is destroyed last: pending completions (and the connections they
  // hold) go with it without being run.
  asio::io_context io;

  std::shared_ptr<Connection> conn;
  // Counts `connect()` and `close()` calls; an event is delivered only while it is current.
  std::uint64_t generation = 0;
  State state = State::Idle;
  int pollsWhileConnecting = 0;
  std::size_t readThisPoll = 0;

  std::deque<std::vector<std::uint8_t>> outQueue;
  std::size_t outOffset = 0;  // bytes of outQueue.front() already written
  std::size_t queuedBytes = 0;
  bool lostToWriteBound = false;

  std::vector<Event> events;
  std::string lastError;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

  EventCallback onConnected;
  DataCallback onData;
  EventCallback onClosed;
  EventCallback onPeerClosed;
  EventCallback onConnectFailed;

  ~Impl() { dropConnection(); }

  void push(EventKind kind, std::vector<std::uint8_t> bytes = {}) {
    events.push_back(Event{kind, generation, std::move(bytes)});
  }

  void dropConnection() {
    if (conn) {
      asio::error_code ignored;
      conn->resolver.cancel();
      conn->socket.close(ignored);
      conn.reset();
    }
    outQueue.clear();
    outOffset = 0;
    queuedBytes = 0;
    state = State::Idle;
  }

  void failConnect(std::string reason) {
    lastError = std::move(reason);
    dropConnection();
    push(EventKind::Closed);
    push(EventKind::ConnectFailed);
  }

  void lose(std::string reason) {
    lastError = std::move(reason);
    dropConnection();
    push(EventKind::Closed);
    push(EventKind::PeerClosed);
  }

  void onConnectDone(const std::shared_ptr<Connection>& c, const asio::error_code& ec) {
    if (c != conn) return;
    if (ec) {
      failConnect("connect failed: " + ec.message());
      return;
    }
    asio::error_code optionError;
    // Messages are small and interactive; waiting to coalesce them only adds latency.
    c->socket.set_option(tcp::no_delay(true), optionError);
    c->socket.non_blocking(true, optionError);
    if (optionError) {
      failConnect("socket setup failed: " + optionError.message());
      return;
    }
    state = State::Connected;
    push(EventKind::Connected);
    startRead(c);
  }

  void startRead(const std::shared_ptr<Connection>& c) {
    c->reading = true;
    c->readDeferred = false;
    c->socket.async_read_some(asio::buffer(c->readBuffer),
                              [this, c](const asio::error_code& ec, std::size_t n) {
                                c->reading = false;
                                if (c != conn) return;
                                if (n > 0) {
                                  push(EventKind::Data, std::vector<std::uint8_t>(
                                                            c->readBuffer.begin(),
                                                            c->readBuffer.begin() +
                                                                static_cast<std::ptrdiff_t>(n)));
                                  readThisPoll += n;
                                }
                                if (ec) {
                                  lose(ec == asio::error::eof ? "closed by the peer"
                                                              : "read failed: " + ec.message());
                                  return;
                                }
                                if (readThisPoll < kReadBudgetPerPoll) {
                                  startRead(c);
                                } else {
                                  c->readDeferred = true;
                                }
                              });
  }

  // Writes queued bytes until the socket would block. Returns false when the connection
  // broke (and is gone).
  bool flush() {
    while (!outQueue.empty() && conn) {
      const auto& front = outQueue.front();
      asio::error_code ec;
      const std::size_t n =
          conn->socket.write_some(asio::buffer(front.data() + outOffset, front.size() - outOffset), ec);
      if (ec) {
        if (wouldBlock(ec)) return true;
        lose("write failed: " + ec.message());
        return false;
      }
      outOffset += n;
      queuedBytes -= n;
      if (outOffset == front.size()) {
        outQueue.pop_front();
        outOffset = 0;
      }
    }
    return true;
  }
};

TcpClient::TcpClient(std::string host, std::uint16_t port)
    : m_host(std::move(host)), m_port(port), m_impl(std::make_unique<Impl>()) {}

TcpClient::~TcpClient() { *m_impl->alive = false; }

void TcpClient::setOnConnected(EventCallback callback) { m_impl->onConnected = std::move(callback); }
void TcpClient::setOnData(DataCallback callback) { m_impl->onData = std::move(callback); }
void TcpClient::setOnClosed(EventCallback callback) { m_impl->onClosed = std::move(callback); }
void TcpClient::setOnPeerClosed(EventCallback callback) { m_impl->onPeerClosed = std::move(callback); }
void TcpClient::setOnConnectFailed(EventCallback callback) {
  m_impl->onConnectFailed = std::move(callback);
}

void TcpClient::connect() {
  Impl& d = *m_impl;
  d.dropConnection();
  d.events.clear();
  ++d.generation;
  auto c = std::make_shared<Connection>(d.io, d.generation);
  d.conn = c;
  d.state = State::Connecting;
  d.pollsWhileConnecting = 0;
  d.lastError.clear();
  d.lostToWriteBound = false;

  asio::error_code ec;
  const asio::ip::address address = asio::ip::make_address(m_host, ec);
  if (!ec) {
    c->socket.async_connect(tcp::endpoint(address, m_port),
                            [&d, c](const asio::error_code& e) { d.onConnectDone(c, e); });
    return;
  }
  // A name: asio resolves it on its own background thread and hands the answer back to a
  // later poll, so a slow name server never holds a frame.
  c->resolver.async_resolve(
      m_host, std::to_string(m_port), tcp::resolver::numeric_service,
      [&d, c](const asio::error_code& e, const tcp::resolver::results_type& results) {
        if (c != d.conn) return;
        if (e) {
          d.failConnect("cannot resolve host: " + e.message());
          return;
        }
        asio::async_connect(c->socket, results,
                            [&d, c](const asio::error_code& e2, const tcp::endpoint&) {
                              d.onConnectDone(c, e2);
                            });
      });
}

bool TcpClient::send(std::span<const std::uint8_t> bytes) {
  Impl& d = *m_impl;
  if (d.state != State::Connected || !d.conn) return false;
  if (bytes.empty()) return true;
  if (d.outQueue.empty()) {
    asio::error_code ec;
    std::size_t n = d.conn->socket.write_some(asio::buffer(bytes.data(), bytes.size()), ec);
    if (ec) {
      if (!wouldBlock(ec)) {
        d.lose("write failed: " + ec.message());
        return false;
      }
      n = 0;
    }
    if (n == bytes.size()) return true;
    bytes = bytes.subspan(n);
  }
  if (d.outQueue.size() + 1 > kMaxQueuedWrites || d.queuedBytes + bytes.size() > kMaxQueuedWriteBytes) {
    d.lose("the write queue is over its bound: the peer takes no data");
    d.lostToWriteBound = true;
    return false;
  }
  d.outQueue.emplace_back(bytes.begin(), bytes.end());
  d.queuedBytes += bytes.size();
  return true;
}

bool TcpClient::send(std::string_view bytes) {
  return send(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                            bytes.size()));
}

void TcpClient::close() {
  Impl& d = *m_impl;
  d.dropConnection();
  d.events.clear();
  ++d.generation;
}

void TcpClient::poll() {
  Impl& d = *m_impl;
  d.readThisPoll = 0;
  if (d.conn && d.state == State::Connected && d.conn->readDeferred && !d.conn->reading) {
    d.startRead(d.conn);
  }
  d.io.restart();
  d.io.poll();
  if (d.state == State::Connected) d.flush();
  if (d.state == State::Connecting && ++d.pollsWhileConnecting >= kConnectTimeoutPolls) {
    d.failConnect("no connection within " + std::to_string(kConnectTimeoutPolls) + " frames");
  }

  // Deliver last, from a copy: a callback may close, reconnect or destroy the client, so
  // the client is looked at again only while it is alive, and an event is dropped once a
  // close or a new attempt has made its connection stale.
  std::vector<Event> events;
  events.swap(d.events);
  const std::shared_ptr<bool> alive = d.alive;
  for (Event& event : events) {
    if (!*alive) return;
    if (event.generation != d.generation) continue;
    switch (event.kind) {
      case EventKind::Connected:
        if (auto cb = d.onConnected) cb();
        break;
      case EventKind::Data:
        if (auto cb = d.onData) cb(std::span<const std::uint8_t>(event.bytes));
        break;
      case EventKind::Closed:
        if (auto cb = d.onClosed) cb();
        break;
      case EventKind::PeerClosed:
        if (auto cb = d.onPeerClosed) cb();
        break;
      case EventKind::ConnectFailed:
        if (auto cb = d.onConnectFailed) cb();
        break;
    }
  }
}

TcpClient::State TcpClient::state() const { return m_impl->state; }
std::size_t TcpClient::queuedBytes() const { return m_impl->queuedBytes; }
std::size_t TcpClient::queuedWrites() const { return m_impl->outQueue.size(); }
bool TcpClient::lostToWriteBound() const { return m_impl->lostToWriteBound; }
const std::string& TcpClient::lastError() const { return m_impl->lastError; }

}  // namespace engine

#pragma once
// Plain sockets on 127.0.0.1 that give the network tests the awkward peers they need:
// a port that refuses, a listener whose connections never complete, and a listener that
// only counts who knocked.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

namespace testsupport {

inline int openBoundLoopbackSocket(std::uint16_t& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(fd);
    return -1;
  }
  port = ntohs(addr.sin_port);
  return fd;
}

// A port that is bound but never listened on: every connection to it is refused, and no
// other program can take the port while this object lives.
class RefusingPort {
 public:
  RefusingPort() { m_fd = openBoundLoopbackSocket(m_port); }
  ~RefusingPort() {
    if (m_fd >= 0) ::close(m_fd);
  }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  [[nodiscard]] bool ok() const { return m_fd >= 0; }
  [[nodiscard]] std::uint16_t port() const { return m_port; }

 private:
  int m_fd = -1;
  std::uint16_t m_port = 0;
};

// A listener whose connect attempts never complete. It listens with a backlog of 0 and
// never accepts; its accept queue is then filled by connections of its own, until one of
// them stays pending. From then on the kernel drops every new SYN for this port, so a
// client's attempt neither succeeds nor is refused: it waits, as for a silent host, while
// staying on loopback.
class StalledListener {
 public:
  StalledListener() {
    m_fd = openBoundLoopbackSocket(m_port);
    if (m_fd < 0 || ::listen(m_fd, 0) != 0) return;
    for (int i = 0; i < 64; ++i) {
      const int c = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
      if (c < 0) return;
      m_fillers.push_back(c);
      sockaddr_in addr{};
      addr.sin_family = AF_INET;
      addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      addr.sin_port = htons(m_port);
      ::connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
      pollfd p{c, POLLOUT, 0};
      if (::poll(&p, 1, 100) == 0) {
        m_stalled = true;  // this one waits: the queue is full
        return;
      }
    }
  }
  ~StalledListener() {
    for (int c : m_fillers) ::close(c);
    if (m_fd >= 0) ::close(m_fd);
  }
  StalledListener(const StalledListener&) = delete;
  StalledListener& operator=(const StalledListener&) = delete;
  [[nodiscard]] bool ok() const { return m_stalled; }
  [[nodiscard]] std::uint16_t port() const { return m_port; }

 private:
  int m_fd = -1;
  std::uint16_t m_port = 0;
  bool m_stalled = false;
  std::vector<int> m_fillers;
};

// A listener that accepts and closes whatever arrives, counting the connections; a test
// uses it to show that nothing was even attempted.
class CountingListener {
 public:
  CountingListener() {
    m_fd = openBoundLoopbackSocket(m_port);
    if (m_fd >= 0 && ::listen(m_fd, 16) == 0) {
      ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
      m_ok = true;
    }
  }
  ~CountingListener() {
    if (m_fd >= 0) ::close(m_fd);
  }
  CountingListener(const CountingListener&) = delete;
  CountingListener& operator=(const CountingListener&) = delete;
  [[nodiscard]] bool ok() const { return m_ok; }
  [[nodiscard]] std::uint16_t port() const { return m_port; }

  // Connections that arrived since the last call, added to the total.
  int accepted() {
    for (;;) {
      const int c = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) break;
      ::close(c);
      ++m_count;
    }
    return m_count;
  }

 private:
  int m_fd = -1;
  std::uint16_t m_port = 0;
  bool m_ok = false;
  int m_count = 0;
};

}  // namespace testsupport

namespace testsupport {

// A listener whose test takes the accepted connection itself and reads it at its own
// pace, so that a client's writes can be made to back up.
class RawListener {
 public:
  RawListener() {
    m_fd = openBoundLoopbackSocket(m_port);
    if (m_fd >= 0 && ::listen(m_fd, 4) == 0) m_ok = true;
  }
  ~RawListener() {
    if (m_conn >= 0) ::close(m_conn);
    if (m_fd >= 0) ::close(m_fd);
  }
  RawListener(const RawListener&) = delete;
  RawListener& operator=(const RawListener&) = delete;
  [[nodiscard]] bool ok() const { return m_ok; }
  [[nodiscard]] std::uint16_t port() const { return m_port; }

  // Takes the pending connection, if one has arrived.
  bool accept() {
    if (m_conn < 0) m_conn = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    return m_conn >= 0;
  }
  // Writes all of `bytes`, waiting for room when the socket is full.
  bool write(const std::vector<std::uint8_t>& bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
      const ssize_t n = ::send(m_conn, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
      if (n > 0) {
        at += static_cast<std::size_t>(n);
        continue;
      }
      pollfd p{m_conn, POLLOUT, 0};
      if (n < 0 && ::poll(&p, 1, 1000) <= 0) return false;
    }
    return true;
  }
  // Appends what can be read now; returns false once the peer has closed.
  bool readAvailable(std::vector<std::uint8_t>& into) {
    std::uint8_t buf[65536];
    for (;;) {
      const ssize_t n = ::recv(m_conn, buf, sizeof buf, 0);
      if (n > 0) {
        into.insert(into.end(), buf, buf + n);
        continue;
      }
      return n < 0;  // 0: closed; -1: nothing more for now
    }
  }

 private:
  int m_fd = -1;
  int m_conn = -1;
  std::uint16_t m_port = 0;
  bool m_ok = false;
};

}  // namespace testsupport

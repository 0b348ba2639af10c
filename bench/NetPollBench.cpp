// What the network clients cost the frame loop: poll() runs once per frame whether or
// not anything happens, and a small message's round trip on loopback.
#include <benchmark/benchmark.h>
#include <sys/socket.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../tests/support/LoopbackSockets.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TcpClient.h"

namespace {

// A listener and a client joined over loopback serve the two TCP benchmarks, while the HTTP one
// polls a client that was given no request. Everything runs on the benchmark's own thread, so the
// client advances only when the code calls poll(). A benchmark must check ok before its loop.
struct ConnectedPair {
  testsupport::RawListener listener;
  // The listener must stay declared first, because its port is read to construct the client.
  engine::TcpClient client{"127.0.0.1", listener.port()};
  bool ok = false;

  ConnectedPair() {
    client.connect();
    // The bound on rounds ends a failed connection attempt instead of spinning forever.
    for (int i = 0; i < 100000 && !(client.isConnected() && listener.accept()); ++i) client.poll();
    ok = client.isConnected() && listener.accept();
  }
};

void BM_TcpClientIdlePoll(benchmark::State& state) {
  ConnectedPair pair;
  if (!pair.ok) {
    state.SkipWithError("no connection");
    return;
  }
  for (auto _ : state) pair.client.poll();
}
BENCHMARK(BM_TcpClientIdlePoll);

void BM_TcpClientRoundTrip(benchmark::State& state) {
  ConnectedPair pair;
  if (!pair.ok) {
    state.SkipWithError("no connection");
    return;
  }
  const std::string message(static_cast<std::size_t>(state.range(0)), 'm');
  std::size_t received = 0;
  pair.client.setOnData([&](std::span<const std::uint8_t> bytes) { received += bytes.size(); });
  std::vector<std::uint8_t> echo;
  for (auto _ : state) {
    // Both tallies restart each round, or the wait loops would end at once on the previous round's
    // bytes.
    received = 0;
    pair.client.send(message);
    echo.clear();
    while (echo.size() < message.size()) pair.listener.readAvailable(echo);
    pair.listener.write(echo);
    while (received < message.size()) pair.client.poll();
  }
  // Each byte travels out and back, hence the doubling: a 64-byte message counts as 128 bytes per
  // iteration.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0) * 2);
}
BENCHMARK(BM_TcpClientRoundTrip)->Arg(64)->Arg(4096)->Arg(64 * 1024);

void BM_HttpClientIdlePoll(benchmark::State& state) {
  engine::HttpClient http;
  for (auto _ : state) http.poll();
}
BENCHMARK(BM_HttpClientIdlePoll);

}  // namespace

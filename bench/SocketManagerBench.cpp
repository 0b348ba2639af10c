// What the socket manager costs the frame: an idle frame with the connection up (the TCP
// client polled, the dispatcher run on an empty queue), which must not allocate, and a
// received burst of small messages dispatched one per frame end to end over loopback.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../tests/support/LoopbackSockets.h"
#include "../tests/support/WireFrames.h"
#include "app/common/config.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/network/SocketProcesser.h"
#include "engine/scene/Director.h"

#include "AllocationCount.h"

namespace {

using app::SocketManager;

class CountingProcesser : public app::SocketProcesser {
 public:
  CountingProcesser() {
    for (int cmd = 101; cmd <= 110; ++cmd) {
      bindCmd(cmd, [this](int, const nlohmann::json&) { ++handled; });
    }
  }
  long handled = 0;
};

// A connected socket manager with a processor, against a listener the benchmark writes to.
struct Connected {
  testsupport::RawListener listener;
  std::shared_ptr<CountingProcesser> processer = std::make_shared<CountingProcesser>();
  bool ok = false;

  Connected() {
    SocketManager::releaseInstance();
    engine::Director::reset();
    app::G().SERVER_IP = "127.0.0.1";
    app::G().SERVIER_PORT = std::to_string(listener.port());
    SocketManager& sm = SocketManager::getInstance();
    sm.addSocketProcesser(processer);
    sm.openSocket();
    for (int i = 0; i < 100000 && !(sm.isConnected() && listener.accept()); ++i) {
      engine::Director::getInstance().mainLoop(0);
    }
    ok = sm.isConnected() && listener.accept();
  }
  ~Connected() {
    SocketManager::releaseInstance();
    engine::Director::reset();
  }
};

// Zero-length frames: the whole frame path runs, and the clock stands still, so no heartbeat
// falls due in the middle of the measurement.
void BM_SocketManagerIdleFrame(benchmark::State& state) {
  Connected c;
  if (!c.ok) {
    state.SkipWithError("no connection");
    return;
  }
  engine::Director& director = engine::Director::getInstance();
  for (int i = 0; i < 100; ++i) director.mainLoop(0);
  const std::size_t before = bench::g_allocations.load();
  for (auto _ : state) director.mainLoop(0);
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(bench::g_allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SocketManagerIdleFrame);

// A burst of N small messages written in one go, received, cut, queued and dispatched one
// per frame until the processor has taken them all.
void BM_SocketManagerBurst(benchmark::State& state) {
  Connected c;
  if (!c.ok) {
    state.SkipWithError("no connection");
    return;
  }
  const int n = static_cast<int>(state.range(0));
  std::string burst;
  for (int i = 0; i < n; ++i) {
    burst += testsupport::encodeFrame(1, 101 + i % 10, R"({"usI":10086,"co":"一条消息","n":)" +
                                                           std::to_string(i) + "}");
  }
  const std::vector<std::uint8_t> bytes(burst.begin(), burst.end());
  engine::Director& director = engine::Director::getInstance();
  long frames = 0;
  for (auto _ : state) {
    const long target = c.processer->handled + n;
    if (!c.listener.write(bytes)) {
      state.SkipWithError("write failed");
      return;
    }
    while (c.processer->handled < target) {
      director.mainLoop(0);
      ++frames;
    }
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["frames/msg"] =
      benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations() * n));
}
BENCHMARK(BM_SocketManagerBurst)->Arg(10)->Arg(200);

}  // namespace

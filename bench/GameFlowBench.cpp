// A recorded-shape eight-hand game fed unpaced through the reassembly, the dispatcher, the game
// processor, the state store and the mediator onto a xuzhou table root, against a bare parse of
// the same bodies (the floor of any work on them).
#include <benchmark/benchmark.h>

#include "GameStream.h"

namespace {

void BM_EightHandGameThroughTheTable(benchmark::State& state) {
  const std::vector<mjbench::GameMessage> game = mjbench::eightHandGame();
  const std::string bytes = mjbench::framed(game);
  mjbench::Table table;
  if (!table.ready()) {
    state.SkipWithError("the table could not be entered");
    return;
  }
  for (auto _ : state) table.feed(bytes);
  state.counters["messages"] = static_cast<double>(game.size());
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_EightHandGameThroughTheTable)->Unit(benchmark::kMillisecond);

// The same without a table root: the reassembly, dispatcher, processor, store and mediator.
void BM_EightHandGameThroughTheCore(benchmark::State& state) {
  const std::string bytes = mjbench::framed(mjbench::eightHandGame());
  mjbench::Table table(10007, false);
  if (!table.ready()) {
    state.SkipWithError("the table could not be entered");
    return;
  }
  for (auto _ : state) table.feed(bytes);
}
BENCHMARK(BM_EightHandGameThroughTheCore)->Unit(benchmark::kMillisecond);

void BM_EightHandGameBareParse(benchmark::State& state) {
  const std::vector<mjbench::GameMessage> game = mjbench::eightHandGame();
  for (auto _ : state) {
    for (const mjbench::GameMessage& m : game) {
      nlohmann::json body = nlohmann::json::parse(m.body);
      benchmark::DoNotOptimize(body);
    }
  }
}
BENCHMARK(BM_EightHandGameBareParse)->Unit(benchmark::kMillisecond);

}  // namespace

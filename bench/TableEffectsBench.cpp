// One headless frame of the table at a hand start: the 144 pictures of the wall, the two dice
// faces, the clock with its pulsing light and running countdown, and the wild tile at its
// corner, with the renderer's walk over the visible tree. The target is under 1 ms per frame.
#include "app/games/rizirave/mediator/game/Clock.h"
#include "app/games/rizirave/mediator/game/MJTricks.h"
#include "app/games/rizirave/mediator/game/MJTurnLaizigou.h"
#include "engine/Engine.h"

#include <benchmark/benchmark.h>

#include "TableBenchScene.h"

namespace {

using namespace engine;
using namespace app::rizirave;

void BM_TableEffectsFrame(benchmark::State& state) {
  HeadlessRenderer renderer;
  ScenePtr scene = bench::startTableScene(renderer);
  Director& director = Director::getInstance();

  auto wall = MJTricks::create();
  wall->initTriacks();
  scene->addChild(wall, 0);
  wall->diceAnimation(3, 4);
  auto clock = Clock::create(false, {});
  scene->addChild(clock, 1);
  auto reveal = MJTurnLaizigou::create(11, RevealLabel::laizi);
  if (reveal) scene->addChild(reveal, 10);
  director.advance(1.0);  // the faces are up, the reveal in its corner
  clock->setThePoint(2, Clock::e_type_play);

  std::size_t visited = 0;
  for (auto _ : state) {
    director.mainLoop(director.getAnimationIntervalTicks());
    visitVisible(*scene, Transform::identity(), [&](const Node&, const Transform& t, const DrawState&) {
      visited += t.a > 0 ? 1 : 0;
    });
    // Keep the clock counting, as a table does between turns.
    if (!clock->isCounting()) clock->setThePoint(2, Clock::e_type_play);
  }
  benchmark::DoNotOptimize(visited);
  state.counters["nodes"] = static_cast<double>(visited) / static_cast<double>(state.iterations());
  bench::endTableScene();
}
BENCHMARK(BM_TableEffectsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

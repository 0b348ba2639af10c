// One headless frame of a full table in the middle of a hand: the table root with its
// background (backdrop, pattern, rule and hand labels, status bar, clock counting down), the
// four head badges with banker icon and pao marks, four flower displays, eighteen discards a seat
// under the bobbing pointer, two ting marks and the wild tile at its corner, with the renderer's
// walk over the visible tree, for the xuzhou table and the changzhou one (game id 10008).
// Targets: under 1 ms a frame, and no allocation in an idle frame.
//
// Run from the source tree (as `make bench` does) so the pictures load from res/.
#include "app/common/NativeCall.h"
#include "app/common/NativeHost.h"
#include "app/games/doziriruzid/mediator/RecordPacer.h"
#include "app/games/doziriruzid/mediator/game/GameLayer.h"
#include "app/games/doziriruzid/proxy/MjProxy.h"
#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/mediator/game/BgLayer.h"
#include "app/games/rizirave/mediator/game/Clock.h"
#include "app/games/rizirave/mediator/game/GameLayer.h"
#include "app/games/rizirave/mediator/game/MJTricks.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "engine/Engine.h"
#include "engine/files/FileUtils.h"
#include "engine/util/Json.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include "AllocationCount.h"
#include "TableBenchScene.h"

namespace {

using namespace engine;
using namespace app::rizirave;

void BM_TableFrame(benchmark::State& state) {
  FileUtils::getInstance().setSearchPaths({"res/"});
  HeadlessRenderer renderer;
  ScenePtr scene = bench::startTableScene(renderer);
  Director& director = Director::getInstance();
  const bool changzhou = state.range(0) == Define::gameId_changzhou;
  if (changzhou) MjProxy::setFactory([] { return std::make_shared<app::doziriruzid::MjProxy>(); });
  MjProxy& store = bench::startTableStore();
  store.setGameId(static_cast<int>(state.range(0)));
  for (int seat = 1; seat <= 4; ++seat) {
    store.getPlayer(seat)->setFortune("12000");
    store.getPlayer(seat)->setPaoNum(seat % 3);
  }
  GameStartData record;
  record.bankPlay = 1;
  record.firstplay = 2;
  record.rRemainCount = 83;
  record.dice = {3, 4};
  store._gameStartData = record;

  // The changzhou root asks the pacer of its mediator's side; this one has no table to show to.
  const auto side = std::make_shared<MjMediator>();
  app::doziriruzid::RecordPacer pacer(*side);
  std::shared_ptr<GameLayer> root =
      changzhou ? app::doziriruzid::GameLayer::create(MjProxy::getInstance(), pacer, false, false)
                : GameLayer::create(MjProxy::getInstance(), false, false);
  scene->addChild(root);
  root->on_gameStart();
  director.advance(1.0);  // the dice have stopped
  root->on_startAniEnd();  // as the mediator passes the dice's end on: the deal takes the wall
  director.advance(0.5);
  root->showLaiziMj();
  const int tiles[] = {11, 23, 35, 41, 47, 19, 28, 33, 45, 12, 26, 39, 14, 22, 31, 44, 46, 17};
  for (int seat = 1; seat <= 4; ++seat) {
    for (int tile : tiles) root->getBgLayer()->putDownMj(seat, 640, 360, tile);
    root->refreshFlower(seat, {51, 52, 53});
  }
  root->getBgLayer()->showTingMark(2);
  root->getBgLayer()->showTingMark(3);
  director.advance(2.5);  // landed, faded in, the reveal at its corner
  root->getBgLayer()->_clock->setThePoint(2, Clock::e_type_play);
  director.stepFrames(2);

  // Frames in which the clock's countdown steps (once a second) are counted apart: the clock
  // re-arms its one-second timer and redraws its digits there.
  Clock& clock = *root->getBgLayer()->_clock;
  std::size_t visited = 0, idleFrames = 0, idleAllocations = 0, tickFrames = 0, tickAllocations = 0;
  for (auto _ : state) {
    const std::size_t allocations = bench::g_allocations.load();
    const int shown = clock._timeNum;
    director.mainLoop(director.getAnimationIntervalTicks());
    visitVisible(*scene, Transform::identity(), [&](const Node&, const Transform& t, const DrawState&) {
      visited += t.a != 0 ? 1 : 0;
    });
    const std::size_t made = bench::g_allocations.load() - allocations;
    if (clock._timeNum == shown) {
      ++idleFrames;
      idleAllocations += made;
    } else {
      ++tickFrames;
      tickAllocations += made;
    }
    // Keep the clock counting, as a table does between turns (outside the count).
    if (!clock.isCounting()) {
      state.PauseTiming();
      clock.setThePoint(2, Clock::e_type_play);
      state.ResumeTiming();
    }
  }
  benchmark::DoNotOptimize(visited);
  state.counters["allocs/idle frame"] =
      static_cast<double>(idleAllocations) / static_cast<double>(std::max<std::size_t>(idleFrames, 1));
  state.counters["allocs/clock step"] =
      static_cast<double>(tickAllocations) / static_cast<double>(std::max<std::size_t>(tickFrames, 1));
  state.counters["nodes"] = static_cast<double>(visited) / static_cast<double>(state.iterations());
  root->removeFromParent();
  root.reset();
  bench::endTableStore();
  MjProxy::setFactory({});
  bench::endTableScene();
}
BENCHMARK(BM_TableFrame)->Arg(Define::gameId_vuvidi)->Arg(Define::gameId_changzhou)->Unit(benchmark::kMicrosecond);

}  // namespace

// One headless frame of the full table once the hand is dealt: the table root with its
// background, badges and flower displays, the own seat's hand, and the three opponent seats with
// 13 backs and two melds each, one of them showing its enlarged discard, with the renderer's walk
// over the visible tree. Targets: under 1 ms a frame, and no allocation in an idle frame.
//
// Frames in which a timed step runs (the turn clock's second, the enlarged discard's hand-off or
// removal, and the discard shown again outside the timing once it has gone) are counted apart.
//
// Run from the source tree (as `make bench` does) so the pictures load from res/.
#include "app/games/rizirave/mediator/game/BgLayer.h"
#include "app/games/rizirave/mediator/game/Clock.h"
#include "app/games/rizirave/mediator/game/GameLayer.h"
#include "app/games/rizirave/mediator/game/PlayLayer.h"
#include "app/games/rizirave/mediator/game/model/PlayerOpponent.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "engine/Engine.h"
#include "engine/files/FileUtils.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include "AllocationCount.h"
#include "TableBenchScene.h"

namespace {

using namespace engine;
using namespace app::rizirave;

void BM_OpponentSeatsFrame(benchmark::State& state) {
  FileUtils::getInstance().setSearchPaths({"res/"});
  HeadlessRenderer renderer;
  ScenePtr scene = bench::startTableScene(renderer);
  Director& director = Director::getInstance();
  MjProxy& store = bench::startTableStore();
  GameStartData record;
  record.bankPlay = 1;
  record.firstplay = 1;
  record.rRemainCount = 83;
  record.dice = {3, 4};
  record.t_closeCards = {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25};
  store._gameStartData = record;

  auto root = GameLayer::create(MjProxy::getInstance(), false, false);
  scene->addChild(root);
  root->on_gameStart();
  director.advance(1.0);   // the dice have stopped
  root->on_startAniEnd();  // the play layer makes the seats and deals
  director.advance(6.0);   // every deal has landed

  PlayLayer& play = *root->getPlayLayer();
  PlayerOpponent* seats[] = {nullptr, nullptr, dynamic_cast<PlayerOpponent*>(play.getOtherSeat(2)),
                             dynamic_cast<PlayerOpponent*>(play.getOtherSeat(3)),
                             dynamic_cast<PlayerOpponent*>(play.getOtherSeat(4))};
  for (int s = 2; s <= 4; ++s) {
    if (seats[s] == nullptr) {
      state.SkipWithError("no opponent seat");
      return;
    }
    Player& p = *store.getPlayer(s);
    const int giver = s == 4 ? 3 : s - 1;
    p.setActionTimes(1);
    ActionData peng{s, Define::action_peng, 33, {33, 33, 33}, 1, giver, 0};
    seats[s]->drawActionMajiang(peng, Define::action_peng, peng.cbCards);
    p.setActionTimes(2);
    p.setGangTimes(1);
    ActionData gang{s, Define::action_mingGang, 41, {41, 41, 41, 41}, 1, giver, 0};
    seats[s]->drawActionMajiang(gang, Define::action_mingGang, gang.cbCards);
  }
  PlayerOpponent& discarder = *seats[2];
  Ticks handOffAt = 0;
  auto discard = [&] {
    handOffAt = director.getTotalTicks() + secondsToTicks(PlayerOpponent::kPutDownDelay);
    discarder.getTheNewMj(1);
    discarder.playMj(27);
    // Shown again and again: no put-down, so the discard area does not fill up.
    discarder.m_playMj = 0;
  };
  discard();
  director.stepFrames(2);

  Clock* clock = root->getBgLayer()->_clock.get();
  if (clock != nullptr) clock->setThePoint(2, Clock::e_type_play);
  std::size_t visited = 0, idleFrames = 0, idleAllocations = 0, stepFrames = 0;
  for (auto _ : state) {
    const std::size_t allocations = bench::g_allocations.load();
    const int shown = clock != nullptr ? clock->_timeNum : 0;
    const Node* enlarged = discarder.m_showMjBg.get();
    const std::size_t children = discarder.getChildrenCount();
    const Ticks before = director.getTotalTicks();
    director.mainLoop(director.getAnimationIntervalTicks());
    visitVisible(*scene, Transform::identity(), [&](const Node&, const Transform& t, const DrawState&) {
      visited += t.a != 0 ? 1 : 0;
    });
    const std::size_t made = bench::g_allocations.load() - allocations;
    const bool stepped = (clock != nullptr && clock->_timeNum != shown) || discarder.m_showMjBg.get() != enlarged ||
                         discarder.getChildrenCount() != children ||
                         (before < handOffAt && director.getTotalTicks() >= handOffAt);
    if (stepped) {
      ++stepFrames;
    } else {
      ++idleFrames;
      idleAllocations += made;
    }
    // Keep the table as it was: the clock counting and the enlarged discard on show.
    if ((clock != nullptr && !clock->isCounting()) || !discarder.m_showMjBg) {
      state.PauseTiming();
      if (clock != nullptr && !clock->isCounting()) clock->setThePoint(2, Clock::e_type_play);
      if (!discarder.m_showMjBg) discard();
      state.ResumeTiming();
    }
  }
  benchmark::DoNotOptimize(visited);
  state.counters["allocs/idle frame"] =
      static_cast<double>(idleAllocations) / static_cast<double>(std::max<std::size_t>(idleFrames, 1));
  state.counters["step frames"] = static_cast<double>(stepFrames);
  state.counters["nodes"] = static_cast<double>(visited) / static_cast<double>(state.iterations());
  root->removeFromParent();
  root.reset();
  bench::endTableStore();
  bench::endTableScene();
}
BENCHMARK(BM_OpponentSeatsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// One idle headless frame of the table's seat widgets: four head badges (banker icon, pao marks,
// one offline mark), four full flower displays of eight, two chat bubbles (a text and a face)
// and a voice indicator, with the renderer's walk over the visible tree. Targets: no allocation
// in an idle frame, and well inside the table's 1 ms a frame.
//
// Run from the source tree (as `make bench` does) so the pictures load from res/.
#include "app/games/rizirave/mediator/game/model/PlayerChat.h"
#include "app/games/rizirave/mediator/game/model/PlayerFlowNode.h"
#include "app/games/rizirave/mediator/game/model/PlayerNode.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "engine/Engine.h"
#include "engine/files/FileUtils.h"
#include "engine/util/Json.h"

#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "TableBenchScene.h"

namespace {

using namespace engine;
using namespace app::rizirave;

// The bubbles of one round of chat; they last 2 s, so the benchmark makes them again.
void chatRound(PlayerChat& chat) {
  chat.showChat(Json{{"usI", 2}, {"co", "快点出牌吧，我等到花儿都谢了"}}, 2);
  chat.showDefaultChat(Json{{"usI", 4}, {"ty", 1}, {"emI", 5}}, 4);
}

void BM_SeatWidgetsIdleFrame(benchmark::State& state) {
  FileUtils::getInstance().setSearchPaths({"res/"});
  HeadlessRenderer renderer;
  ScenePtr scene = bench::startTableScene(renderer);
  Director& director = Director::getInstance();
  MjProxy& store = MjProxy::create();
  for (int seat = 1; seat <= 4; ++seat) {
    auto player = std::make_shared<Player>();
    player->setUserId(seat);
    player->setNickName("玩家" + std::to_string(seat));
    player->setFortune("12000");
    store._players[seat] = player;
  }
  const Vec2 badges[] = {{80, 235}, {1190, 460}, {1007, 630}, {80, 460}};
  const Vec2 flowers[] = {{120, 190}, {1130, 350}, {1007, 590}, {130, 460}};
  for (int seat = 1; seat <= 4; ++seat) {
    auto badge = PlayerNode::create(store, seat);
    badge->setPosition(badges[seat - 1]);
    scene->addChild(badge, 2);
    if (seat == 1) badge->showZhuangIcon(seat);
    badge->xiapaozi(seat % 3);
    if (seat == 3) badge->showHeadSubstitute(true);
    auto display = PlayerFlowNode::create(seat);
    display->setPosition(flowers[seat - 1]);
    scene->addChild(display, 1);
    display->showFlow({51, 52, 53, 54, 55, 56, 57, 58});
  }
  auto chat = PlayerChat::create(store);
  scene->addChild(chat, 10);
  chat->showSpeaking(3);
  director.advance(1.5);  // the flowers have faded in
  chatRound(*chat);
  director.stepFrames(2);  // the bubbles' text is rendered once

  std::size_t visited = 0;
  std::size_t excluded = 0;
  int frame = 0;
  const std::size_t before = bench::g_allocations.load();
  for (auto _ : state) {
    director.mainLoop(director.getAnimationIntervalTicks());
    visitVisible(*scene, Transform::identity(), [&](const Node&, const Transform& t, const DrawState&) {
      visited += t.a != 0 ? 1 : 0;
    });
    if (++frame == 60) {  // 1.5 s: a new round of chat before the bubbles go, outside the count
      state.PauseTiming();
      const std::size_t start = bench::g_allocations.load();
      for (const auto& child : std::vector<NodePtr>(chat->getChildren())) {
        if (child->getName().starts_with("chat_bubble_")) child->removeFromParent();
      }
      chatRound(*chat);
      director.stepFrames(1);
      excluded += bench::g_allocations.load() - start;
      frame = 0;
      state.ResumeTiming();
    }
  }
  benchmark::DoNotOptimize(visited);
  state.counters["allocs/frame"] = static_cast<double>(bench::g_allocations.load() - before - excluded) /
                                   static_cast<double>(state.iterations());
  state.counters["nodes"] = static_cast<double>(visited) / static_cast<double>(state.iterations());
  MjProxy::releaseInstance();
  bench::endTableScene();
}
BENCHMARK(BM_SeatWidgetsIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

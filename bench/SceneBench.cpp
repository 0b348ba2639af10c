// One frame of a busy scene: 2 000 nodes, 500 of them running actions (moves, fades and
// sequences), headless (no renderer installed). The target is under 0.5 ms per frame on one core.
#include "engine/Engine.h"

#include <benchmark/benchmark.h>


#include "AllocationCount.h"

namespace {

using namespace engine;

// 20 panels of 99 children each under the scene: 2 000 nodes. 500 children spread evenly over
// the tree run one looping action each.
ScenePtr buildScene(int& actionCount) {
  Director::reset();
  auto scene = Scene::create();
  Director::getInstance().runWithScene(scene);
  actionCount = 0;
  int index = 0;
  for (int p = 0; p < 20; ++p) {
    auto panel = Node::create();
    panel->setPosition(static_cast<float>(p * 30), 0.0f);
    scene->addChild(panel, p % 3);
    for (int c = 0; c < 99; ++c, ++index) {
      auto n = Node::create();
      n->setContentSize(Size{40, 40});
      n->setPosition(static_cast<float>(c % 10) * 50.0f, static_cast<float>(c / 10) * 50.0f);
      panel->addChild(n, c % 5 - 2);
      if ((index * 500) / 1980 == ((index + 1) * 500) / 1980) continue;
      ++actionCount;
      switch (actionCount % 3) {
        case 0:
          n->runAction(RepeatForever::create(
              Sequence::create(MoveBy::create(0.5, Vec2{30, 0}), MoveBy::create(0.5, Vec2{-30, 0}))));
          break;
        case 1:
          n->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.3, 40), FadeTo::create(0.3, 255))));
          break;
        default:
          n->runAction(RepeatForever::create(Sequence::create(
              EaseSineOut::create(ScaleTo::create(0.2, 1.2f)), DelayTime::create(0.1),
              Spawn::create(RotateBy::create(0.2, 30), ScaleTo::create(0.2, 1.0f)), CallFunc::create([] {}))));
          break;
      }
    }
  }
  return scene;
}

void BM_SceneFrame(benchmark::State& state) {
  int actions = 0;
  ScenePtr scene = buildScene(actions);
  Director& director = Director::getInstance();
  director.stepFrames(10);  // past the first allocations
  const std::size_t before = bench::g_allocations.load();
  for (auto _ : state) {
    director.mainLoop(director.getAnimationIntervalTicks());
  }
  state.counters["allocs/frame"] =
      static_cast<double>(bench::g_allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["actions"] = actions;
  state.counters["nodes"] = 2000;
  Director::reset();
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

// The renderer's walk over the same tree (world transforms and cascaded draw state), without
// drawing anything.
void BM_VisitTree(benchmark::State& state) {
  int actions = 0;
  ScenePtr scene = buildScene(actions);
  Director::getInstance().stepFrames(10);
  std::size_t visited = 0;
  for (auto _ : state) {
    Director::getInstance().mainLoop(Director::getInstance().getAnimationIntervalTicks());
    visitVisible(*scene, Transform::identity(), [&](const Node&, const Transform& t, const DrawState&) {
      visited += t.a > 0 ? 1 : 0;
    });
  }
  benchmark::DoNotOptimize(visited);
  Director::reset();
}
BENCHMARK(BM_VisitTree)->Unit(benchmark::kMicrosecond);

}  // namespace

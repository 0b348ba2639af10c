// The shell services that run often or in bursts: the sound lookup behind every button and
// table voice, the pooled list's work per scroll event and at creation, the coin rain's burst
// of 100 coins, and the native bridge's answer path.
#include "app/common/NativeCall.h"
#include "app/common/NativeHost.h"
#include "app/hall/common/ClientScrollview.h"
#include "app/hall/common/CommonAnimManager.h"
#include "app/hall/common/SoundManager.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "engine/util/Json.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using engine::Json;

void quietEngineLog() {
  engine::setLogSink([](std::string_view) {});
}

// A table of a few hundred voices, as a game's sound module fills it.
void loadVoiceTable() {
  app::_gameAudioEffectPath = "rizirave";
  app::_gameAudioEffectCfg.clear();
  for (int sex = 0; sex < 2; ++sex) {
    for (int tile = 11; tile <= 47; ++tile) {
      for (const char* kind : {"dapai", "peng", "gang", "chi", "hu"}) {
        const std::string key = std::string(sex ? "woman_" : "man_") + kind + "_" + std::to_string(tile);
        app::_gameAudioEffectCfg[key] = std::string(sex ? "woman/" : "man/") + kind + "/" + std::to_string(tile);
      }
    }
  }
  app::_gameCommonAudioEffectPath = "common/mj";
  app::_gameCommonAudioEffectCfg = app::SoundTable{{"dapai", "dapai"}, {"peng", "peng"}};
}

void BM_SoundResolveTableVoice(benchmark::State& state) {
  loadVoiceTable();
  for (auto _ : state) benchmark::DoNotOptimize(app::SoundManager::resolvePath("woman_gang_33"));
}
BENCHMARK(BM_SoundResolveTableVoice);

void BM_SoundPlayEffect(benchmark::State& state) {
  quietEngineLog();
  engine::AudioEngine::setInstance(std::make_unique<engine::HeadlessAudioEngine>());
  loadVoiceTable();
  int i = 0;
  for (auto _ : state) {
    app::SoundManager::playEffect("man_dapai_21");
    if (++i % 1024 == 0) static_cast<engine::HeadlessAudioEngine&>(engine::AudioEngine::getInstance()).clearCalls();
  }
  engine::AudioEngine::destroyInstance();
}
BENCHMARK(BM_SoundPlayEffect);

struct ListFixture {
  engine::ScenePtr scene = engine::Scene::create();
  engine::ui::ScrollViewPtr view = engine::ui::ScrollView::create();
  engine::ui::LayoutPtr item = engine::ui::Layout::create();
  Json records = Json::array();

  explicit ListFixture(int count) {
    engine::Director::reset();
    engine::Director::getInstance().runWithScene(scene);
    view->setContentSize({680, 900});
    scene->addChild(view);
    item->setContentSize({680, 120});
    for (int i = 0; i < count; ++i) records.push_back({{"roI", i}, {"niN", "player"}});
  }
};

// Creating the list of past rooms (one column of 120-point rows, spacing 20).
void BM_PooledListCreate(benchmark::State& state) {
  ListFixture f(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto list = app::new_cScrollView(f.view.get(), f.item.get(), f.records,
                                     [](const Json&, engine::ui::Widget*, int) {}, 0, 20);
    benchmark::DoNotOptimize(list.get());
  }
  state.counters["pool"] = app::new_cScrollView(f.view.get(), f.item.get(), f.records, {}, 0, 20)->getPoolSize();
}
BENCHMARK(BM_PooledListCreate)->Arg(100)->Arg(10000);

// One scroll event of a drag: the container moves by a few points, the visible clones move and
// the clones of a row that enters are filled.
void BM_PooledListScrollEvent(benchmark::State& state) {
  ListFixture f(static_cast<int>(state.range(0)));
  int fills = 0;
  auto list = app::new_cScrollView(f.view.get(), f.item.get(), f.records,
                                   [&fills](const Json&, engine::ui::Widget*, int) { ++fills; }, 0, 20);
  const float len = list->getLen();
  float y = f.view->getInnerContainerPosition().y;
  float step = 7;
  for (auto _ : state) {
    y += step;
    f.view->setInnerContainerPosition({0, y});
    y = f.view->getInnerContainerPosition().y;
    if (list->getPos() <= 0 || list->getPos() >= len) step = -step;
  }
  state.counters["fills/event"] =
      benchmark::Counter(static_cast<double>(fills), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PooledListScrollEvent)->Arg(100)->Arg(10000);

// The coin rain's burst: 100 coins created with their actions, then every frame of the fall.
void BM_CoinRainStart(benchmark::State& state) {
  quietEngineLog();
  engine::AudioEngine::setInstance(std::make_unique<engine::HeadlessAudioEngine>());
  engine::Director::reset();
  engine::Director::getInstance().runWithScene(engine::Scene::create());
  for (auto _ : state) app::CommonAnimManager::getInstance().showMoneyWinAnim(100);
  app::CommonAnimManager::releaseInstance();
  engine::AudioEngine::destroyInstance();
}
BENCHMARK(BM_CoinRainStart)->Unit(benchmark::kMicrosecond);

void BM_CoinRainFrame(benchmark::State& state) {
  quietEngineLog();
  engine::AudioEngine::setInstance(std::make_unique<engine::HeadlessAudioEngine>());
  engine::Director::reset();
  engine::Director::getInstance().runWithScene(engine::Scene::create());
  int frames = 0;
  for (auto _ : state) {
    if (frames++ % 40 == 0) app::CommonAnimManager::getInstance().showMoneyWinAnim(100);
    engine::Director::getInstance().stepFrames(1);
  }
  app::CommonAnimManager::releaseInstance();
  engine::AudioEngine::destroyInstance();
}
BENCHMARK(BM_CoinRainFrame)->Unit(benchmark::kMicrosecond);

class SilentHost : public app::NativeHost {
 public:
  void send(const Json&, bool) override {}
  const char* platformName() const override { return "bench"; }
};

// A command with a callback, the host's answer as text and the 0.1 s delay run out.
void BM_NativeRoundTrip(benchmark::State& state) {
  engine::Director::reset();
  app::NativeCall::releaseInstance();
  app::NativeCall::getInstance().setHost(std::make_unique<SilentHost>());
  int answers = 0;
  for (auto _ : state) {
    app::NativeCall::getInstance().callNative({{"cmd", 1005}}, [&answers](const Json&) { ++answers; });
    app::NativeCallReply(R"({"cmd":1005,"baPro":80})");
    engine::Director::getInstance().stepFrames(4);
  }
  benchmark::DoNotOptimize(answers);
  app::NativeCall::releaseInstance();
}
BENCHMARK(BM_NativeRoundTrip);

}  // namespace

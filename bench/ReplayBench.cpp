// The eight hands of one recorded room replayed through the replay player, the game core and
// the table, headless, without the replay's pacing: the player's own timer runs on a clock of
// the benchmark's, moved on at once to each packet's moment, while the table's clock moves only
// as far as the table's own timed steps need (the deal after each game start, one frame after
// every other packet). One iteration is the whole room: reading and parsing each record file,
// the entry to the table, every packet, the exit. Target: under 100 ms.
//
// Counters: packets dispatched and table frames run per room. A second benchmark parses the
// largest record file of the room alone.
//
// Run from the source tree (as `make bench` does) so the pictures and the record files load.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/NativeCall.h"
#include "app/common/NativeHost.h"
#include "app/common/config.h"
#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/mediator/game/GameLayer.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/data/PlaybackInfo.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/videotape/VideotapeFile.h"
#include "app/hall/videotape/VideotapeManager.h"
#include "app/scenes/MainScene.h"
#include "engine/Engine.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/render/HeadlessRenderer.h"

namespace {

using namespace engine;

constexpr const char* kRecords = "tests/peer/records/";
constexpr int kHands = 8;

class SilentHost : public app::NativeHost {
 public:
  void send(const Json&, bool) override {}
  const char* platformName() const override { return "bench"; }
};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> roomFiles() {
  std::vector<std::string> texts;
  for (int n = 1; n <= kHands; ++n) texts.push_back(readFile(std::string(kRecords) + "room8_" + std::to_string(n) + ".json"));
  return texts;
}

struct Shell {
  HeadlessRenderer renderer;
  ScenePtr scene;
  std::string cache;

  Shell() {
    Director::reset();
    Director& director = Director::getInstance();
    director.setFrameSize(720, 1280);
    director.setDesignResolutionSize(720, 1280, ResolutionPolicy::FIXED_WIDTH);
    director.setRenderer(&renderer);
    FileUtils::getInstance().setSearchPaths({"res/"});
    AudioEngine::setInstance(std::make_unique<HeadlessAudioEngine>());
    app::NativeCall::getInstance().setHost(std::make_unique<SilentHost>());
    cache = (std::filesystem::temp_directory_path() / ("replay-bench-" + std::to_string(::getpid()))).string() + "/";
    std::filesystem::create_directories(cache + app::VideotapeManager::kFolder);
    app::G().CACHEDIR = cache;
    app::kUserInfo().setUserId(10086);
    app::MainScene::wireShell();
    scene = Scene::create();
    director.runWithScene(scene);
    app::UIManager::getInstance().setCurScene(scene.get());
    director.stepFrames(1);
  }
  ~Shell() {
    app::VideotapeManager::releaseInstance();
    Director::getInstance().setRenderer(nullptr);
    Director::reset();
    std::filesystem::remove_all(cache);
  }
};

// Plays one record file to its end; the packets dispatched and the table frames run.
std::pair<std::size_t, int> playHand(const std::string& text, Scheduler& playerClock, Ticks& playerNow) {
  Director& director = Director::getInstance();
  app::VideotapeManager& player = app::VideotapeManager::getInstance();
  std::ofstream(app::G().CACHEDIR + app::VideotapeManager::kFolder + "r.json", std::ios::binary) << text;
  int frames = 0;
  if (!player.reSponseInfo("r.json")) return {0, 0};
  director.stepFrames(2);  // the scene's first enter builds the table
  frames += 2;
  const auto step = app::VideotapeManager::kTick;
  while (!player.isPlayingEndState() && player.isPlayingVideo()) {
    const std::size_t before = player.getCount();
    // The player's clock jumps to the next dispatch; its waits cost nothing.
    for (int i = 0; i < 64 && player.getCount() == before && !player.isPlayingEndState(); ++i) {
      playerNow += step;
      playerClock.runTimers(playerNow, step);
    }
    const auto& packets = app::kPlaybackInfo().getPlaybackData();
    const bool start = player.getCount() == 1 && !packets.empty() && packets.front().subcode == 31001;
    if (start) {
      // The dice and the deal: the table's frames until the deal has ended (at most 10 s).
      auto* root = app::rizirave::MjMediator::current() ? app::rizirave::MjMediator::current()->getGameLayer() : nullptr;
      for (int i = 0; i < 400 && root && root->callCount("on_distrubuteEnd") == 0; ++i, ++frames) director.stepFrames(1);
    } else {
      director.stepFrames(1);
      ++frames;
    }
  }
  const std::size_t sent = player.getCount();
  if (auto* mediator = app::rizirave::MjMediator::current()) mediator->exitGame();
  director.stepFrames(1);
  return {sent, frames + 1};
}

void BM_ReplayEightHandRoom(benchmark::State& state) {
  const std::vector<std::string> files = roomFiles();
  if (std::any_of(files.begin(), files.end(), [](const std::string& t) { return t.empty(); })) {
    state.SkipWithError("record files not found: run from the source tree");
    return;
  }
  Shell shell;
  Scheduler playerClock;
  Ticks playerNow = 0;
  app::VideotapeManager::Links links;
  links.scheduler = &playerClock;
  std::size_t packets = 0;
  int frames = 0;
  for (auto _ : state) {
    packets = 0;
    frames = 0;
    for (const std::string& text : files) {
      app::VideotapeManager::getInstance().setLinks(links);
      const auto [sent, ran] = playHand(text, playerClock, playerNow);
      packets += sent;
      frames += ran;
    }
    if (packets == 0) {
      state.SkipWithError("no replay ran");
      break;
    }
  }
  state.counters["packets"] = static_cast<double>(packets);
  state.counters["frames"] = frames;
}
BENCHMARK(BM_ReplayEightHandRoom)->Unit(benchmark::kMillisecond);

void BM_ParseLargestRecordFile(benchmark::State& state) {
  const std::vector<std::string> files = roomFiles();
  const auto largest = std::max_element(files.begin(), files.end(),
                                        [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
  if (largest == files.end() || largest->empty()) {
    state.SkipWithError("record files not found: run from the source tree");
    return;
  }
  for (auto _ : state) {
    app::VideotapeRead read = app::VideotapeFile::parse(*largest, 10086);
    benchmark::DoNotOptimize(read);
    if (!read.file) state.SkipWithError(read.error.c_str());
  }
  state.counters["bytes"] = static_cast<double>(largest->size());
}
BENCHMARK(BM_ParseLargestRecordFile)->Unit(benchmark::kMicrosecond);

}  // namespace

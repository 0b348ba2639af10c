#include "app/hall/common/SoundManager.h"

#include "app/hall/common/Log.h"
#include "engine/core/Ticks.h"
#include "engine/scene/Director.h"

#include <map>
#include <string>

namespace app::SoundManager {
namespace {

struct PauseState {
  bool paused = false;
  engine::TimerHandle timer = engine::kNoTimer;
  std::optional<double> lastSeconds;
};

PauseState& pause() {
  static PauseState state;
  return state;
}

// Hall effects: key to file stem under hall/audio/mp3/effect/.
const std::map<std::string, std::string, std::less<>>& hallEffects() {
  static const std::map<std::string, std::string, std::less<>> table = {
      {"btn", "btn_click"},        {"dialog_pop", "dialog_pop"},
      {"gift_get", "gift_get"},    {"gold_rain", "gold_rain"},
      {"magic_face_1", "magic_face_1"}, {"magic_face_2", "magic_face_2"},
      {"magic_face_3", "magic_face_3"}, {"magic_face_40", "magic_face_40"},
      {"magic_face_41", "magic_face_41"}, {"magic_face_5", "magic_face_5"},
  };
  return table;
}

}  // namespace

std::optional<engine::AudioHandle> playEffect(std::string_view key, std::string_view scope, bool loop) {
  if (pause().paused) return std::nullopt;
  auto it = hallEffects().find(key);
  if (it == hallEffects().end()) {
    Log::i("SoundManager", "playEffect", std::string(key), "no file");
    return std::nullopt;
  }
  const std::string file = "hall/audio/mp3/effect/" + it->second + ".mp3";
  Log::i("SoundManager", "playEffect", std::string(key), std::string(scope), file);
  const engine::AudioHandle handle = engine::AudioEngine::getInstance().playEffect(file, loop);
  if (loop) return handle;
  return std::nullopt;
}

void pauseMoment(double seconds) {
  auto& scheduler = engine::Director::getInstance().getScheduler();
  PauseState& state = pause();
  if (state.timer != engine::kNoTimer) scheduler.cancel(state.timer);
  state.paused = true;
  state.lastSeconds = seconds;
  state.timer = scheduler.scheduleOnce(
      [] {
        pause().paused = false;
        pause().timer = engine::kNoTimer;
      },
      engine::secondsToTicks(seconds));
}

bool isPaused() { return pause().paused; }

std::optional<double> lastPauseSeconds() { return pause().lastSeconds; }

void reset() {
  PauseState& state = pause();
  if (state.timer != engine::kNoTimer) engine::Director::getInstance().getScheduler().cancel(state.timer);
  state = PauseState{};
}

}  // namespace app::SoundManager

#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/HeadlessAudioEngine.h"

namespace engine {
namespace {

std::unique_ptr<AudioEngine>& slot() {
  static std::unique_ptr<AudioEngine> engine;
  return engine;
}

}  // namespace

AudioEngine& AudioEngine::getInstance() {
  auto& engine = slot();
  if (!engine) engine = std::make_unique<HeadlessAudioEngine>();
  return *engine;
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) { slot() = std::move(engine); }

void AudioEngine::destroyInstance() { slot().reset(); }

float AudioEngine::clampVolume(float volume) {
  if (std::isnan(volume)) return 0.0f;
  return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine

/*
 * Holds the installed audio backend in one static slot and gives backends shared helpers for
 * volume and missing files.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::unique_ptr<AudioEngine>& slot() {
  static std::unique_ptr<AudioEngine> engine;
  return engine;
}

}  // namespace

AudioEngine& AudioEngine::getInstance() {
  auto& engine = slot();
  // An empty slot is filled on demand, also after destroyInstance, so callers always get an
  // engine.
  if (!engine) engine = std::make_unique<HeadlessAudioEngine>();
  return *engine;
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) { slot() = std::move(engine); }

void AudioEngine::destroyInstance() { slot().reset(); }

float AudioEngine::clampVolume(float volume) {
  // NaN compares false with both bounds, so std::clamp would let it through.
  if (std::isnan(volume)) return 0.0f;
  return std::clamp(volume, 0.0f, 1.0f);
}

void AudioEngine::reportMissingFile(std::string_view path) const {
  if (m_reportedMissing.find(path) != m_reportedMissing.end()) return;
  m_reportedMissing.emplace(path);
  logLine(fmt::format("audio: sound file not found: {}", path));
}

}  // namespace engine

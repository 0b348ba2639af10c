/*
 * Stands in for a sound device by keeping the state a player would have and recording each call.
 * Play calls still look the file up, so a missing one fails as it would with real sound. Handles
 * count upwards, and an effect stays active until it is stopped or trimmed by record.
 */
#include "engine/audio/HeadlessAudioEngine.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {

const char* audioOpName(AudioOp op) {
  switch (op) {
    case AudioOp::PlayEffect: return "playEffect";
    case AudioOp::StopEffect: return "stopEffect";
    case AudioOp::StopAllEffects: return "stopAllEffects";
    case AudioOp::PauseAllEffects: return "pauseAllEffects";
    case AudioOp::ResumeAllEffects: return "resumeAllEffects";
    case AudioOp::SetEffectsVolume: return "setEffectsVolume";
    case AudioOp::PlayMusic: return "playBackgroundMusic";
    case AudioOp::StopMusic: return "stopBackgroundMusic";
    case AudioOp::PauseMusic: return "pauseBackgroundMusic";
    case AudioOp::ResumeMusic: return "resumeBackgroundMusic";
    case AudioOp::SetMusicVolume: return "setBackgroundMusicVolume";
  }
  // Reached only by a value that has no case above.
  return "unknown";
}

bool HeadlessAudioEngine::exists(std::string_view path) const {
  FileUtils& files = m_files ? *m_files : FileUtils::getInstance();
  const std::string full = files.fullPathForFilename(path);
  if (full.empty() || !files.isFileExist(full)) {
    reportMissingFile(path);
    return false;
  }
  return true;
}

void HeadlessAudioEngine::record(AudioCall call) {
  // With m_keep at 0 nothing is trimmed, and the record grows with every call.
  if (m_keep > 0) {
    // Handles rise, so the smallest is the effect started longest ago; without a clock no
    // effect ends by itself.
    while (m_activeEffects.size() > m_keep) m_activeEffects.erase(m_activeEffects.begin());
    // Dropping down to half makes the costly erase at the front rare: with m_keep at 100, the
    // 101st call removes the oldest 50 and leaves 51 after the push.
    if (m_calls.size() >= m_keep) m_calls.erase(m_calls.begin(), m_calls.begin() + static_cast<std::ptrdiff_t>(m_calls.size() - m_keep / 2));
  }
  m_calls.push_back(std::move(call));
}

AudioHandle HeadlessAudioEngine::playEffect(std::string_view path, bool loop) {
  AudioCall call{AudioOp::PlayEffect, std::string(path), loop};
  if (exists(path)) {
    call.handle = m_nextHandle++;
    m_activeEffects.insert(call.handle);
  } else {
    // The failed attempt is recorded too, and it uses up no handle.
    call.ok = false;
  }
  record(call);
  return call.handle;
}

void HeadlessAudioEngine::stopEffect(AudioHandle handle) {
  AudioCall call{AudioOp::StopEffect};
  call.handle = handle;
  // False for a handle that was not active, such as one stopped before.
  call.ok = m_activeEffects.erase(handle) > 0;
  record(call);
}

void HeadlessAudioEngine::stopAllEffects() {
  m_activeEffects.clear();
  record({AudioOp::StopAllEffects});
}

void HeadlessAudioEngine::pauseAllEffects() {
  m_effectsPaused = true;
  record({AudioOp::PauseAllEffects});
}

void HeadlessAudioEngine::resumeAllEffects() {
  m_effectsPaused = false;
  record({AudioOp::ResumeAllEffects});
}

void HeadlessAudioEngine::setEffectsVolume(float volume) {
  m_effectsVolume = clampVolume(volume);
  AudioCall call{AudioOp::SetEffectsVolume};
  // The record holds the volume in effect after clamping: a request for 1.5 is stored as 1.
  call.volume = m_effectsVolume;
  record(call);
}

bool HeadlessAudioEngine::playBackgroundMusic(std::string_view path, bool loop) {
  AudioCall call{AudioOp::PlayMusic, std::string(path), loop};
  call.ok = exists(path);
  if (call.ok) {
    m_musicPath = std::string(path);
    m_musicLoaded = true;
  } else {
    // A failed request also ends the track that was playing.
    m_musicPath.clear();
    m_musicLoaded = false;
  }
  m_musicPaused = false;
  record(call);
  return call.ok;
}

void HeadlessAudioEngine::stopBackgroundMusic(bool releaseData) {
  // Recorded before the path is cleared, so the entry names the track being stopped. The flag that
  // holds loop for a play call holds releaseData here.
  record({AudioOp::StopMusic, m_musicPath, releaseData});
  m_musicPath.clear();
  m_musicLoaded = false;
  m_musicPaused = false;
}

void HeadlessAudioEngine::pauseBackgroundMusic() {
  // Without a track the paused state stays unset, and the call is recorded as not ok.
  if (m_musicLoaded) m_musicPaused = true;
  AudioCall call{AudioOp::PauseMusic, m_musicPath};
  call.ok = m_musicLoaded;
  record(call);
}

void HeadlessAudioEngine::resumeBackgroundMusic() {
  AudioCall call{AudioOp::ResumeMusic, m_musicPath};
  call.ok = m_musicLoaded;
  m_musicPaused = false;
  record(call);
}

void HeadlessAudioEngine::setBackgroundMusicVolume(float volume) {
  m_musicVolume = clampVolume(volume);
  AudioCall call{AudioOp::SetMusicVolume};
  call.volume = m_musicVolume;
  record(call);
}

}  // namespace engine

#include "engine/audio/HeadlessAudioEngine.h"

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

AudioHandle HeadlessAudioEngine::playEffect(std::string_view path, bool loop) {
  AudioCall call{AudioOp::PlayEffect, std::string(path), loop};
  if (exists(path)) {
    call.handle = m_nextHandle++;
    m_activeEffects.insert(call.handle);
  } else {
    call.ok = false;
  }
  m_calls.push_back(call);
  return call.handle;
}

void HeadlessAudioEngine::stopEffect(AudioHandle handle) {
  AudioCall call{AudioOp::StopEffect};
  call.handle = handle;
  call.ok = m_activeEffects.erase(handle) > 0;
  m_calls.push_back(call);
}

void HeadlessAudioEngine::stopAllEffects() {
  m_activeEffects.clear();
  m_calls.push_back({AudioOp::StopAllEffects});
}

void HeadlessAudioEngine::pauseAllEffects() {
  m_effectsPaused = true;
  m_calls.push_back({AudioOp::PauseAllEffects});
}

void HeadlessAudioEngine::resumeAllEffects() {
  m_effectsPaused = false;
  m_calls.push_back({AudioOp::ResumeAllEffects});
}

void HeadlessAudioEngine::setEffectsVolume(float volume) {
  m_effectsVolume = clampVolume(volume);
  AudioCall call{AudioOp::SetEffectsVolume};
  call.volume = m_effectsVolume;
  m_calls.push_back(call);
}

bool HeadlessAudioEngine::playBackgroundMusic(std::string_view path, bool loop) {
  AudioCall call{AudioOp::PlayMusic, std::string(path), loop};
  call.ok = exists(path);
  if (call.ok) {
    m_musicPath = std::string(path);
    m_musicLoaded = true;
  } else {
    m_musicPath.clear();
    m_musicLoaded = false;
  }
  m_musicPaused = false;
  m_calls.push_back(call);
  return call.ok;
}

void HeadlessAudioEngine::stopBackgroundMusic(bool releaseData) {
  m_calls.push_back({AudioOp::StopMusic, m_musicPath, releaseData});
  m_musicPath.clear();
  m_musicLoaded = false;
  m_musicPaused = false;
}

void HeadlessAudioEngine::pauseBackgroundMusic() {
  if (m_musicLoaded) m_musicPaused = true;
  AudioCall call{AudioOp::PauseMusic, m_musicPath};
  call.ok = m_musicLoaded;
  m_calls.push_back(call);
}

void HeadlessAudioEngine::resumeBackgroundMusic() {
  AudioCall call{AudioOp::ResumeMusic, m_musicPath};
  call.ok = m_musicLoaded;
  m_musicPaused = false;
  m_calls.push_back(call);
}

void HeadlessAudioEngine::setBackgroundMusicVolume(float volume) {
  m_musicVolume = clampVolume(volume);
  AudioCall call{AudioOp::SetMusicVolume};
  call.volume = m_musicVolume;
  m_calls.push_back(call);
}

}  // namespace engine

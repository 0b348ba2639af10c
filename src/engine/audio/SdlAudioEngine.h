#pragma once
// The desktop audio backend over SDL2_mixer. The sound device is opened on the first play
// call, not at start-up, so a program that never plays a sound never touches it. If it cannot
// be opened, one line is logged and every call from then on behaves as the headless backend.
#include <memory>

#include "engine/audio/AudioEngine.h"

namespace engine {

class FileUtils;
class HeadlessAudioEngine;

class SdlAudioEngine : public AudioEngine {
 public:
  explicit SdlAudioEngine(FileUtils* files = nullptr);
  ~SdlAudioEngine() override;

  AudioHandle playEffect(std::string_view path, bool loop = false) override;
  void stopEffect(AudioHandle handle) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void setEffectsVolume(float volume) override;
  float getEffectsVolume() const override;

  bool playBackgroundMusic(std::string_view path, bool loop = true) override;
  void stopBackgroundMusic(bool releaseData = false) override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override;
  bool isPlayingMusicFile(std::string_view path) const override;
  void setBackgroundMusicVolume(float volume) override;
  float getBackgroundMusicVolume() const override;

  // True once the device is open; false before the first play and after a fallback.
  bool hasDevice() const;
  // The headless stand-in after a failed open, else null (tests).
  const HeadlessAudioEngine* fallback() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace engine

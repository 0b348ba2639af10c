#pragma once
// The audio backend without a device: it keeps the same state a real one would (handles,
// pause, volumes, the current music) and records every call in order, so tests can check
// what the game asked to hear.
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

class FileUtils;

enum class AudioOp {
  PlayEffect,
  StopEffect,
  StopAllEffects,
  PauseAllEffects,
  ResumeAllEffects,
  SetEffectsVolume,
  PlayMusic,
  StopMusic,
  PauseMusic,
  ResumeMusic,
  SetMusicVolume,
};

const char* audioOpName(AudioOp op);

struct AudioCall {
  AudioOp op = AudioOp::PlayEffect;
  std::string path{};  // as the caller gave it (play calls)
  bool flag = false;  // loop for the play calls, releaseData for StopMusic
  AudioHandle handle = kInvalidAudioHandle;  // the handle given out or named
  float volume = 0.0f;                       // the volume after clamping (volume calls)
  bool ok = true;  // false when the call did nothing: missing file, unknown handle

  bool operator==(const AudioCall&) const = default;
};

class HeadlessAudioEngine : public AudioEngine {
 public:
  // Paths resolve through files, or through the process-wide FileUtils when null. `keep` bounds
  // the record for a long run without a device: at most that many calls, and that many started
  // effects, are kept, the oldest going first; 0 keeps everything, for tests to read.
  explicit HeadlessAudioEngine(FileUtils* files = nullptr, std::size_t keep = 0) : m_files(files), m_keep(keep) {}

  AudioHandle playEffect(std::string_view path, bool loop = false) override;
  void stopEffect(AudioHandle handle) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void setEffectsVolume(float volume) override;
  float getEffectsVolume() const override { return m_effectsVolume; }

  bool playBackgroundMusic(std::string_view path, bool loop = true) override;
  void stopBackgroundMusic(bool releaseData = false) override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override { return m_musicLoaded && !m_musicPaused; }
  bool isPlayingMusicFile(std::string_view path) const override {
    return isBackgroundMusicPlaying() && m_musicPath == path;
  }
  void setBackgroundMusicVolume(float volume) override;
  float getBackgroundMusicVolume() const override { return m_musicVolume; }

  // Inspection for tests.
  const std::vector<AudioCall>& calls() const { return m_calls; }
  void clearCalls() { m_calls.clear(); }
  // Effects started and not stopped (an effect without a clock never ends by itself).
  const std::set<AudioHandle>& activeEffects() const { return m_activeEffects; }
  bool effectsPaused() const { return m_effectsPaused; }
  // The path of the music last started, "" when none is loaded.
  const std::string& currentMusicPath() const { return m_musicPath; }

 private:
  bool exists(std::string_view path) const;
  void record(AudioCall call);

  FileUtils* m_files;
  std::size_t m_keep;
  std::vector<AudioCall> m_calls;
  std::set<AudioHandle> m_activeEffects;
  AudioHandle m_nextHandle = 1;
  bool m_effectsPaused = false;
  float m_effectsVolume = 1.0f;
  float m_musicVolume = 1.0f;
  std::string m_musicPath;
  bool m_musicLoaded = false;
  bool m_musicPaused = false;
};

}  // namespace engine

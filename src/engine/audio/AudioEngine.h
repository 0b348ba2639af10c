#pragma once
// Audio service: sound effects with handles and one background music track, each group with
// its own volume from 0 to 1. Paths go through the FileUtils search list; a file that cannot
// be found logs one line and plays nothing (an effect gives kInvalidAudioHandle, the music call
// false, and any music that was playing stops, since the caller asked for a change of music).
//
// Two backends: HeadlessAudioEngine, which plays nothing and records every call (tests and
// --headless), and SdlAudioEngine, which opens the sound device on the first play and falls
// back to the headless behaviour with one log line when there is none.
//
// isBackgroundMusicPlaying() is true while music sounds: not after a stop, not while paused,
// and not after a track that does not loop has ended.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

using AudioHandle = int;
inline constexpr AudioHandle kInvalidAudioHandle = 0;

class AudioEngine {
 public:
  // The installed backend; a headless one until setInstance installs another.
  static AudioEngine& getInstance();
  static void setInstance(std::unique_ptr<AudioEngine> engine);
  // Drops the backend (tests, and the end of the program).
  static void destroyInstance();

  virtual ~AudioEngine() = default;

  virtual AudioHandle playEffect(std::string_view path, bool loop = false) = 0;
  virtual void stopEffect(AudioHandle handle) = 0;
  virtual void stopAllEffects() = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  // Clamped to [0, 1]; a NaN is taken as 0.
  virtual void setEffectsVolume(float volume) = 0;
  virtual float getEffectsVolume() const = 0;

  virtual bool playBackgroundMusic(std::string_view path, bool loop = true) = 0;
  // releaseData also frees the decoded track, so the next play loads it again.
  virtual void stopBackgroundMusic(bool releaseData = false) = 0;
  virtual void pauseBackgroundMusic() = 0;
  virtual void resumeBackgroundMusic() = 0;
  virtual bool isBackgroundMusicPlaying() const = 0;
  // True while the track started from `path` (as the caller named it) sounds, so a caller can
  // leave a running track alone instead of starting it over.
  virtual bool isPlayingMusicFile(std::string_view path) const = 0;
  virtual void setBackgroundMusicVolume(float volume) = 0;
  virtual float getBackgroundMusicVolume() const = 0;

 protected:
  static float clampVolume(float volume);
  // A sound file that is not there is a missing resource: said once per path by each engine,
  // not once per play (a button's click would repeat it on every tap).
  void reportMissingFile(std::string_view path) const;

 private:
  mutable std::set<std::string, std::less<>> m_reportedMissing;
};

}  // namespace engine

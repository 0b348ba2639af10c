/*
 * Plays sound effects and one music track through SDL_mixer, or hands the calls to the headless
 * backend when no device opens. Only the two play calls go through ensureOpen, which decides once
 * between device and fallback. The other methods look at fallback first and then at open, so
 * before the first play they keep a volume or do nothing. Effects are cached by full path and
 * followed by handle and channel, while music holds a single loaded track.
 */
#include "engine/audio/SdlAudioEngine.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {
namespace {

// Sizes both the mixer's channel pool and handleOnChannel, which is indexed by channel number, so
// the two must stay equal. With 32 effects sounding, one more gets no channel and an invalid
// handle.
constexpr int kChannels = 32;
// Without a device the headless fallback keeps this much of its record: a long session must not grow.
constexpr std::size_t kFallbackKeep = 256;

// Adding half before the cast rounds to the nearest mixer step: 0.7 of 128 is 89.6 and becomes 90.
// This holds for volumes from 0 to 1, so callers clamp first.
int mixerVolume(float volume) { return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f); }

// A variable that is set but empty counts as not set.
bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Why there is plainly no sound device to open, or "" when SDL should try. Without a sound card
// and without a sound server, SDL's ALSA backend would print a page of its own errors before
// failing; a driver named in SDL_AUDIODRIVER is always tried.
std::string missingSoundDevice() {
  // PULSE_SERVER may name a server on another machine, so the local checks below would prove
  // nothing.
  if (isSet("SDL_AUDIODRIVER") || isSet("PULSE_SERVER")) return "";
  // With an error_code the exists calls do not throw on a failed lookup; a path that cannot be
  // examined counts as absent.
  std::error_code ec;
  if (std::filesystem::exists("/dev/snd", ec)) return "";
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
    const std::filesystem::path dir(runtime);
    if (std::filesystem::exists(dir / "pulse" / "native", ec) || std::filesystem::exists(dir / "pipewire-0", ec)) return "";
  }
  return "no sound card and no sound server here";
}

}  // namespace

// Holds the SDL state. Before the first play neither open nor fallback is set; after ensureOpen
// exactly one of them is, and mixer calls are made only when open is true.
struct SdlAudioEngine::Impl {
  const SdlAudioEngine* owner;
  FileUtils* files;
  // Set before the attempt, so a failed open is final and the device is not tried again on each
  // play.
  bool triedOpen = false;
  bool open = false;
  std::unique_ptr<HeadlessAudioEngine> fallback;

  // Volumes set before the first play wait here until ensureOpen applies them. Once the fallback
  // exists its own values count and these are no longer read.
  float effectsVolume = 1.0f;
  float musicVolume = 1.0f;
  // Entries stay until the destructor, so a repeated effect is loaded once and memory grows with
  // the number of distinct files.
  std::unordered_map<std::string, Mix_Chunk*> chunks;  // by full path
  // Handles outlive the channel they played on: a channel is reused once its sound ends, so
  // a handle stops its sound only while the channel still belongs to it.
  std::unordered_map<AudioHandle, int> channelOf;
  // The reverse of channelOf: a handle listed here for a channel maps back to that channel. An
  // entry stays after its sound ends by itself, until the channel is reused or stopped.
  std::vector<AudioHandle> handleOnChannel = std::vector<AudioHandle>(kChannels, kInvalidAudioHandle);
  AudioHandle nextHandle = 1;
  Mix_Music* music = nullptr;
  std::string musicPath;  // full path of the loaded track

  Impl(const SdlAudioEngine* o, FileUtils* f) : owner(o), files(f) {}

  // Playback is halted and the sounds are freed while the mixer is still open; then the layers
  // close in the reverse of the order ensureOpen opened them. A failed open has already undone its
  // own steps, so nothing is left to do then.
  ~Impl() {
    if (!open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : chunks) Mix_FreeChunk(chunk);
    if (music) Mix_FreeMusic(music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  FileUtils& fileUtils() const { return files ? *files : FileUtils::getInstance(); }

  // True when the device is usable; on the first failure installs the headless stand-in.
  bool ensureOpen() {
    if (triedOpen) return open;
    triedOpen = true;
    std::string why = missingSoundDevice();
    if (why.empty()) {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
      } else {
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        // A buffer of 1024 frames at 44100 Hz lasts about 23 ms, which is roughly the delay before
        // a new sound is heard.
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
          // The text is copied before the shutdown calls below, which could replace SDL's current
          // error.
          why = Mix_GetError();
          Mix_Quit();
          SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
          open = true;
        }
      }
    }
    if (!open) {
      logLine(fmt::format("audio: no sound device ({}); the headless audio backend takes over", why));
      fallback = std::make_unique<HeadlessAudioEngine>(files, kFallbackKeep);
      // The fallback takes over the volumes set so far. Those two calls are then cleared from its
      // record, which starts with what the game asks for next.
      fallback->setEffectsVolume(effectsVolume);
      fallback->setBackgroundMusicVolume(musicVolume);
      fallback->clearCalls();
      return false;
    }
    // Must come before Mix_Volume, since channel -1 there reaches only the channels allocated at
    // that moment.
    Mix_AllocateChannels(kChannels);
    Mix_Volume(-1, mixerVolume(effectsVolume));
    Mix_VolumeMusic(mixerVolume(musicVolume));
    return true;
  }

  // The full path of an existing file, or "" after logging.
  std::string resolve(std::string_view path) const {
    FileUtils& f = fileUtils();
    std::string full = f.fullPathForFilename(path);
    if (full.empty() || !f.isFileExist(full)) {
      owner->reportMissingFile(path);
      return {};
    }
    return full;
  }

  AudioHandle playEffect(std::string_view path, bool loop) {
    const std::string full = resolve(path);
    if (full.empty()) return kInvalidAudioHandle;
    // The reference points into the map, and a new path inserts a null entry. That is why a failed
    // load erases it again before returning.
    Mix_Chunk*& chunk = chunks[full];
    if (!chunk) chunk = Mix_LoadWAV(full.c_str());
    if (!chunk) {
      chunks.erase(full);
      logLine(fmt::format("audio: cannot decode {}: {}", path, Mix_GetError()));
      return kInvalidAudioHandle;
    }
    // Channel -1 takes a free one. The last argument counts extra repeats: 0 plays once, -1 loops
    // forever.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
      logLine(fmt::format("audio: no free channel for {}", path));
      return kInvalidAudioHandle;
    }
    const AudioHandle handle = nextHandle++;
    // The mixer gave out this channel because its earlier sound had ended. If handle 5 ended on
    // channel 3 and handle 9 now gets it, 5 is forgotten, so stopEffect(5) cannot silence 9 and
    // channelOf never holds more than kChannels entries.
    if (const AudioHandle old = handleOnChannel[static_cast<std::size_t>(channel)]; old != kInvalidAudioHandle) {
      channelOf.erase(old);
    }
    handleOnChannel[static_cast<std::size_t>(channel)] = handle;
    channelOf[handle] = channel;
    return handle;
  }

  void stopEffect(AudioHandle handle) {
    const auto it = channelOf.find(handle);
    if (it == channelOf.end()) return;
    const int channel = it->second;
    channelOf.erase(it);
    if (handleOnChannel[static_cast<std::size_t>(channel)] == handle) {
      Mix_HaltChannel(channel);
      handleOnChannel[static_cast<std::size_t>(channel)] = kInvalidAudioHandle;
    }
  }

  void stopAllEffects() {
    Mix_HaltChannel(-1);
    channelOf.clear();
    std::fill(handleOnChannel.begin(), handleOnChannel.end(), kInvalidAudioHandle);
  }

  // Starting the track that is already loaded restarts it without reading the file again. A
  // missing file still stops the current music, but keeps it loaded.
  bool playMusic(std::string_view path, bool loop) {
    const std::string full = resolve(path);
    if (full.empty()) {
      stopMusic(false);
      return false;
    }
    if (!music || musicPath != full) {
      Mix_HaltMusic();
      if (music) Mix_FreeMusic(music);
      music = Mix_LoadMUS(full.c_str());
      // After a failed load both music and musicPath are empty, so the next call for that file
      // tries the load again.
      musicPath = music ? full : std::string{};
      if (!music) {
        logLine(fmt::format("audio: cannot decode {}: {}", path, Mix_GetError()));
        return false;
      }
    }
    // Unlike the effect call, the count here is the number of plays, so 1 means once.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
      logLine(fmt::format("audio: cannot play {}: {}", path, Mix_GetError()));
      return false;
    }
    return true;
  }

  // Without releaseData the track and its path remain for a quick restart, so a filled musicPath
  // does not mean that music is playing.
  void stopMusic(bool releaseData) {
    Mix_HaltMusic();
    if (releaseData && music) {
      Mix_FreeMusic(music);
      music = nullptr;
      musicPath.clear();
    }
  }
};

SdlAudioEngine::SdlAudioEngine(FileUtils* files) : m_impl(std::make_unique<Impl>(this, files)) {}

// Defined here because unique_ptr needs the complete Impl to destroy it.
SdlAudioEngine::~SdlAudioEngine() = default;

bool SdlAudioEngine::hasDevice() const { return m_impl->open; }

const HeadlessAudioEngine* SdlAudioEngine::fallback() const { return m_impl->fallback.get(); }

AudioHandle SdlAudioEngine::playEffect(std::string_view path, bool loop) {
  // When ensureOpen returns false it has installed the fallback, so the pointer is not null.
  if (!m_impl->ensureOpen()) return m_impl->fallback->playEffect(path, loop);
  return m_impl->playEffect(path, loop);
}

void SdlAudioEngine::stopEffect(AudioHandle handle) {
  if (m_impl->fallback) return m_impl->fallback->stopEffect(handle);
  if (m_impl->open) m_impl->stopEffect(handle);
}

void SdlAudioEngine::stopAllEffects() {
  if (m_impl->fallback) return m_impl->fallback->stopAllEffects();
  if (m_impl->open) m_impl->stopAllEffects();
}

void SdlAudioEngine::pauseAllEffects() {
  if (m_impl->fallback) return m_impl->fallback->pauseAllEffects();
  if (m_impl->open) Mix_Pause(-1);
}

void SdlAudioEngine::resumeAllEffects() {
  if (m_impl->fallback) return m_impl->fallback->resumeAllEffects();
  if (m_impl->open) Mix_Resume(-1);
}

// The clamped value is stored even without a device; ensureOpen passes it to the mixer later.
void SdlAudioEngine::setEffectsVolume(float volume) {
  if (m_impl->fallback) return m_impl->fallback->setEffectsVolume(volume);
  m_impl->effectsVolume = clampVolume(volume);
  if (m_impl->open) Mix_Volume(-1, mixerVolume(m_impl->effectsVolume));
}

float SdlAudioEngine::getEffectsVolume() const {
  return m_impl->fallback ? m_impl->fallback->getEffectsVolume() : m_impl->effectsVolume;
}

bool SdlAudioEngine::playBackgroundMusic(std::string_view path, bool loop) {
  if (!m_impl->ensureOpen()) return m_impl->fallback->playBackgroundMusic(path, loop);
  return m_impl->playMusic(path, loop);
}

void SdlAudioEngine::stopBackgroundMusic(bool releaseData) {
  if (m_impl->fallback) return m_impl->fallback->stopBackgroundMusic(releaseData);
  if (m_impl->open) m_impl->stopMusic(releaseData);
}

void SdlAudioEngine::pauseBackgroundMusic() {
  if (m_impl->fallback) return m_impl->fallback->pauseBackgroundMusic();
  if (m_impl->open) Mix_PauseMusic();
}

void SdlAudioEngine::resumeBackgroundMusic() {
  if (m_impl->fallback) return m_impl->fallback->resumeBackgroundMusic();
  if (m_impl->open) Mix_ResumeMusic();
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const {
  if (m_impl->fallback) return m_impl->fallback->isBackgroundMusicPlaying();
  // SDL_mixer still reports paused music as playing, so the pause is asked for separately.
  return m_impl->open && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

bool SdlAudioEngine::isPlayingMusicFile(std::string_view path) const {
  if (m_impl->fallback) return m_impl->fallback->isPlayingMusicFile(path);
  if (!isBackgroundMusicPlaying() || m_impl->musicPath.empty()) return false;
  // The path is resolved as in playMusic, so a short name matches the full path that was loaded.
  return m_impl->fileUtils().fullPathForFilename(path) == m_impl->musicPath;
}

void SdlAudioEngine::setBackgroundMusicVolume(float volume) {
  if (m_impl->fallback) return m_impl->fallback->setBackgroundMusicVolume(volume);
  m_impl->musicVolume = clampVolume(volume);
  if (m_impl->open) Mix_VolumeMusic(mixerVolume(m_impl->musicVolume));
}

float SdlAudioEngine::getBackgroundMusicVolume() const {
  return m_impl->fallback ? m_impl->fallback->getBackgroundMusicVolume() : m_impl->musicVolume;
}

}  // namespace engine

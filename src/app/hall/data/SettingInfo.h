#pragma once
// The player's audio and play settings, kept in the engine's key-value store.
//
// Every value lives in the store under its key and is written through at once; a fresh
// install reads the defaults. Settings held per game put the game's audio folder name g
// ("ddz" in the hall until a table has loaded its sounds, "rizirave" during a game of this
// build, "doziriruzid" for the older variant) directly in front of their suffix:
//
//   getter / setter                    key                  default
//   getMusicStatus                     "music_status"        true
//   getSoundStatus                     "sound_status"        true
//   getGameMusicStatus (g)             g+"music_status"      true   (no g: "music_status")
//   getGameSoundStatus (g)             g+"sound_status"      true   (cached)
//   getGameDialectStatus               "dialect_status"      true   (true: dialect voices)
//   getGameVoiceStatus                 "voice_status"        false  (true: voices not auto-played)
//   getGameSoundValue                  "sound_value"         50     (0 to 100)
//   getGameMusicValue                  "music_value"         50     (0 to 100)
//   getGameSingleStatus (g)            g+"single_status"     false  (true: one-tap discard)
//   getGameDubStatus (g)               g+"Dub_status"        true   (spoken chat phrases)
//   getGameVeskDubStatus (g)           g itself              false for a user of sex 1,
//                                                            true otherwise (cached)
//
// A getter or setter called without g uses the running game's audio folder (from the folder
// source, see `setGameFolderSource`), except the game music pair, whose key without g is the
// plain "music_status".
//
// Two settings are cached by g: the per-game effect setting and the second dub choice. A
// cached true is answered at once; anything else is read from the store again and cached.
// The setters write the cache and the store.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class KeyValueStore;
}

namespace app {

class SettingInfo {
 public:
  using Folder = std::optional<std::string_view>;
  // Answers the running game's audio folder (`_gameAudioEffectPath` of the sound manager).
  using FolderSource = std::function<std::string()>;

  // The folder the hall starts with, before any table has loaded its sounds.
  static constexpr std::string_view kHallFolder = "ddz";

  static SettingInfo& getInstance();
  static void releaseInstance();
  // Releases the record and creates it anew; `kSettingInfo()` then answers the new one.
  static void cleanup();

  // The shell's wiring installs the sound manager's folder here; an empty function restores
  // "ddz". The source outlives `cleanup` (it belongs to the sound manager, not to this record).
  static void setGameFolderSource(FolderSource source);
  static std::string runningGameFolder();

  bool getMusicStatus();
  void setMusicStatus(bool on);
  bool getSoundStatus();
  void setSoundStatus(bool on);

  bool getGameMusicStatus(Folder g = std::nullopt);
  void setGameMusicStatus(Folder g, bool on);
  bool getGameSoundStatus(Folder g = std::nullopt);
  void setGameSoundStatus(Folder g, bool on);

  bool getGameDialectStatus();
  void setGameDialectStatus(bool on);
  bool getGameVoiceStatus();
  void setGameVoiceStatus(bool on);

  // Volumes, stored as given; the callers keep them between 0 and 100.
  double getGameSoundValue();
  void setGameSoundValue(double value);
  double getGameMusicValue();
  void setGameMusicValue(double value);

  bool getGameSingleStatus(Folder g = std::nullopt);
  void setGameSingleStatus(Folder g, bool on);
  bool getGameDubStatus(Folder g = std::nullopt);
  void setGameDubStatus(Folder g, bool on);
  bool getGameVeskDubStatus(Folder g = std::nullopt);
  void setGameVeskDubStatus(Folder g, bool on);

 private:
  static engine::KeyValueStore& store();
  static std::string folderOf(Folder g);

  std::map<std::string, bool, std::less<>> m_gameSoundStatus;
  std::map<std::string, bool, std::less<>> m_gameVeskSoundStatus;
};

// Global alias of the record.
SettingInfo& kSettingInfo();

}  // namespace app

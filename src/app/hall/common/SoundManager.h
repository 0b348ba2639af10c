#pragma once
// Sound keys to sound files, played through the audio engine unless the player's settings or a
// short pause forbid it.
//
// A key is looked up in four tables, in this order, and the first table that holds it decides
// (also when its setting then forbids the sound: a hall key is never looked up further):
//   1. hall effects     -> "hall/audio/mp3/effect/<stem>.mp3"; unless the caller's scope is
//                          "hall", the running game's effect setting must be on
//   2. chat phrases     -> "hall/audio/mp3/effect/<stem>.mp3"; the running game's dub setting
//                          must be on
//   3. _gameAudioEffectCfg        -> "games/<_gameAudioEffectPath>/audio/mp3/effect/<stem>.mp3"
//   4. _gameCommonAudioEffectCfg  -> "games/<_gameCommonAudioEffectPath>/audio/mp3/effect/<stem>.mp3"
// Tables 3 and 4 belong to the running game's sound modules, which test the table's own
// settings before they call. Before any lookup, the global sound setting must be on and no
// pause may be running. A stem may hold folders; ".mp3" is always added.
//
// "The running game" is `_gameAudioEffectPath`: "ddz" until a table has loaded its sounds, and
// that game's folder ever after (it is not reset in the hall, so unscoped hall effects follow
// the last game's effect setting).
//
// Background music is not played here: its callers use the audio engine directly.
#include "engine/audio/AudioEngine.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// Sound key to file stem.
using SoundTable = std::map<std::string, std::string, std::less<>>;

// The running game's voice and effect table, replaced whole by the game's sound module.
extern SoundTable _gameAudioEffectCfg;
// The running game's audio folder under "games/"; also the prefix of the per-game settings.
extern std::string _gameAudioEffectPath;
// The table's common effects and their folder ("common/mj"); absent until a table sets them.
extern std::optional<SoundTable> _gameCommonAudioEffectCfg;
extern std::string _gameCommonAudioEffectPath;

namespace SoundManager {

// What `_gameAudioEffectPath` starts as.
inline constexpr std::string_view kStartFolder = "ddz";
// The scope of a hall-only sound.
inline constexpr std::string_view kHallScope = "hall";

// The two fixed tables.
const SoundTable& hallEffectTable();
const SoundTable& chatPhraseTable();

// Plays the effect of `key`. With loop, plays it looping and returns the audio engine's
// handle; otherwise returns nothing (also when nothing played).
std::optional<engine::AudioHandle> playEffect(std::string_view key, std::string_view scope = {},
                                              bool loop = false);
// Starts `key` looping (no scope) and keeps its handle; does nothing while the global sound
// setting is off. The kept entry is empty when nothing played.
void playEffectLoop(std::string_view key);
// Stops the looping effect kept under `key` and forgets it; a key without a handle is ignored.
void stopEffect(std::string_view key);
// Blocks every effect for `seconds` from now. The latest call decides when the pause ends.
void pauseMoment(double seconds = 1.0);
bool isPaused();
// The length of the latest pause asked for (tests and the log).
std::optional<double> lastPauseSeconds();

// The file `key` resolves to, ignoring settings and pauses; nothing when no table holds it.
std::optional<std::string> resolvePath(std::string_view key);

// The player's sound settings, as the settings store keeps them; installed by the shell's
// wiring. A setting without an answer counts as on.
struct Settings {
  // The global sound switch.
  std::function<bool()> soundOn;
  // A game's effect and dub switches, by the game's folder.
  std::function<bool(std::string_view folder)> gameSoundOn;
  std::function<bool(std::string_view folder)> gameDubOn;
};
void installSettings(Settings settings);

// Back to the state of a fresh start: no pause, no loop handles, the game tables emptied and
// the folder "ddz" (tests).
void reset();

}  // namespace SoundManager
}  // namespace app

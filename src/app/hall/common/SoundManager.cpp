/*
 * Turns a sound key into an mp3 path and hands it to the audio engine once the pause, the settings
 * and the table checks let it through. Playing and path queries share one resolver, which walks
 * two fixed tables and then two that live in global variables. Looping sounds keep their engine
 * handle by key, so that a later stop can find it. The pause and handle accessors enrol a reset
 * when used, and so does the resolver.
 */
#include "app/hall/common/SoundManager.h"

#include "app/common/Singletons.h"
#include "app/common/Log.h"
#include "app/hall/common/MomentPause.h"

namespace app {

SoundTable _gameAudioEffectCfg;
std::string _gameAudioEffectPath{SoundManager::kStartFolder};
std::optional<SoundTable> _gameCommonAudioEffectCfg;
std::string _gameCommonAudioEffectPath;

namespace SoundManager {
namespace {

constexpr const char* kTag = "SoundManager";
constexpr std::string_view kHallFolder = "hall/audio/mp3/effect/";

SoundTable sameNames(std::initializer_list<const char*> keys) {
  SoundTable table;
  for (const char* key : keys) table.emplace(key, key);
  return table;
}

// The state below returns to a fresh start's on the client's reset (tests).
void enrolReset() {
  // Set before enrolling and cleared only after reset() has run: reset() goes through pauseFlag()
  // and handles(), which call back here and must return early. The next use after a reset then
  // enrols again.
  static bool enrolled = false;
  if (enrolled) return;
  enrolled = true;
  Singletons::enrol(&enrolled, [] {
    reset();  // touches the state, which must not enrol it again
    enrolled = false;
  });
}

Settings& settings() {
  static ProcessValue<Settings> installed;
  return installed.get();
}

// Calling an empty std::function throws, so each of the three switches is tested first, and a
// missing one answers true.
bool soundOn() { return !settings().soundOn || settings().soundOn(); }
bool gameSoundOn(std::string_view folder) { return !settings().gameSoundOn || settings().gameSoundOn(folder); }
bool gameDubOn(std::string_view folder) { return !settings().gameDubOn || settings().gameDubOn(folder); }

// Does not enrol by itself; its one writer, pauseMoment, goes on to pauseFlag(), which does.
std::optional<double>& lastPause() {
  static std::optional<double> seconds;
  return seconds;
}

MomentPause& pauseFlag() {
  enrolReset();
  static MomentPause pause;
  return pause;
}

// An entry with an empty value records a loop that was asked for but gave no usable handle. The
// transparent comparator lets find() take a string_view without building a string.
std::map<std::string, std::optional<engine::AudioHandle>, std::less<>>& handles() {
  enrolReset();
  static std::map<std::string, std::optional<engine::AudioHandle>, std::less<>> kept;
  return kept;
}

std::optional<std::string> lookup(const SoundTable& table, std::string_view key) {
  auto it = table.find(key);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

std::string gameFile(std::string_view folder, std::string_view stem) {
  std::string path = "games/";
  path.append(folder).append("/audio/mp3/effect/").append(stem).append(".mp3");
  return path;
}

std::string hallFile(std::string_view stem) {
  std::string path(kHallFolder);
  path.append(stem).append(".mp3");
  return path;
}

// Where the key leads, once the hall tables' own settings are allowed for; `allowed` is false
// when the table that holds the key forbids the sound.
struct Resolved {
  std::optional<std::string> file;
  bool allowed = true;
};

// At the start, "btn" without a scope asks the effect switch of "ddz" and yields
// "hall/audio/mp3/effect/btn_click.mp3"; with scope "hall" that switch is not asked. Chat phrases
// ignore the scope. With checkSettings false neither switch is read, so `allowed` stays true.
Resolved resolve(std::string_view key, std::string_view scope, bool checkSettings) {
  enrolReset();
  if (auto stem = lookup(hallEffectTable(), key)) {
    if (checkSettings && scope != kHallScope && !gameSoundOn(_gameAudioEffectPath)) {
      return {std::nullopt, false};
    }
    return {hallFile(*stem)};
  }
  if (auto stem = lookup(chatPhraseTable(), key)) {
    if (checkSettings && !gameDubOn(_gameAudioEffectPath)) return {std::nullopt, false};
    return {hallFile(*stem)};
  }
  if (auto stem = lookup(_gameAudioEffectCfg, key)) return {gameFile(_gameAudioEffectPath, *stem)};
  if (_gameCommonAudioEffectCfg) {
    if (auto stem = lookup(*_gameCommonAudioEffectCfg, key)) {
      return {gameFile(_gameCommonAudioEffectPath, *stem)};
    }
  }
  // An unknown key has no file but stays allowed, so playEffect still logs it as "(no file)"; a
  // forbidden key returns before the log.
  return {};
}

}  // namespace

const SoundTable& hallEffectTable() {
  static const SoundTable table = [] {
    SoundTable t = sameNames({"dialog_pop", "gift_get", "gold_rain", "magic_face_1", "magic_face_2",
                              "magic_face_3", "magic_face_40", "magic_face_41", "magic_face_5"});
    t.emplace("btn", "btn_click");
    return t;
  }();
  return table;
}

const SoundTable& chatPhraseTable() {
  static const SoundTable table =
      sameNames({"chat_txt10", "chat_txt11", "chat_txt20", "chat_txt21", "chat_txt30", "chat_txt31",
                 "chat_txt40", "chat_txt41", "chat_txt50", "chat_txt51"});
  return table;
}

std::optional<engine::AudioHandle> playEffect(std::string_view key, std::string_view scope, bool loop) {
  if (pauseFlag().isPaused()) return std::nullopt;
  if (!soundOn()) return std::nullopt;
  const Resolved resolved = resolve(key, scope, true);
  if (!resolved.allowed) return std::nullopt;
  Log::i(kTag, "playEffect", key, resolved.file.value_or("(no file)"));
  if (!resolved.file) return std::nullopt;
  const engine::AudioHandle handle = engine::AudioEngine::getInstance().playEffect(*resolved.file, loop);
  // A one-shot's handle is dropped here, so stopEffect can end only what playEffectLoop started.
  if (!loop) return std::nullopt;
  return handle;
}

void playEffectLoop(std::string_view key) {
  // Tested here as well as in playEffect, so that no entry is written while sound is off. During a
  // pause playEffect returns nothing and an empty entry is kept.
  if (!soundOn()) return;
  auto handle = playEffect(key, {}, true);
  // An invalid handle becomes an empty entry, which stopEffect erases without calling the engine.
  if (handle && *handle == engine::kInvalidAudioHandle) handle.reset();
  handles()[std::string(key)] = handle;
}

void stopEffect(std::string_view key) {
  Log::i(kTag, "stopEffect", key);
  auto it = handles().find(key);
  if (it == handles().end()) return;
  if (it->second) engine::AudioEngine::getInstance().stopEffect(*it->second);
  handles().erase(it);
}

void pauseMoment(double seconds) {
  lastPause() = seconds;
  pauseFlag().pause(seconds);
}

bool isPaused() { return pauseFlag().isPaused(); }

std::optional<double> lastPauseSeconds() { return lastPause(); }

// The scope matters only when settings are checked, so an empty one does here.
std::optional<std::string> resolvePath(std::string_view key) { return resolve(key, {}, false).file; }

void installSettings(Settings installed) { settings() = std::move(installed); }

void reset() {
  pauseFlag().reset();
  lastPause().reset();
  handles().clear();
  _gameAudioEffectCfg.clear();
  _gameAudioEffectPath = std::string(kStartFolder);
  _gameCommonAudioEffectCfg.reset();
  _gameCommonAudioEffectPath.clear();
}

}  // namespace SoundManager
}  // namespace app

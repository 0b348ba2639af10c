/*
 * Turns each setting into a key of the key-value store and reads or writes it there, so the stored
 * value outlives this object. Per-game settings first settle the folder, from the argument or from
 * the installed source, and then build the key from it. Two of them also pass through maps in the
 * record, which start empty again after `cleanup`.
 */
#include "app/hall/data/SettingInfo.h"

#include "app/common/Singletons.h"

#include <memory>

#include "app/hall/data/UserInfo.h"
#include "engine/storage/KeyValueStore.h"

namespace app {
namespace {

// These strings are the persisted keys, capital letter in `Dub_status` included; changing one
// makes values already saved under it unreachable. The music and sound names serve both as whole
// keys and as suffixes behind a folder.
constexpr std::string_view kMusicStatus = "music_status";
constexpr std::string_view kSoundStatus = "sound_status";
constexpr std::string_view kDialectStatus = "dialect_status";
constexpr std::string_view kVoiceStatus = "voice_status";
constexpr std::string_view kSoundValue = "sound_value";
constexpr std::string_view kMusicValue = "music_value";
constexpr std::string_view kSingleStatus = "single_status";
constexpr std::string_view kDubStatus = "Dub_status";
constexpr double kDefaultVolume = 50.0;

Singleton<SettingInfo>& instance() {
  static Singleton<SettingInfo> record;
  return record;
}

// Held apart from the `SettingInfo` singleton, which is why recreating the record leaves the
// installed source in place.
SettingInfo::FolderSource& folderSource() {
  static ProcessValue<SettingInfo::FolderSource> source;
  return source.get();
}

// No separator is added: "ddz" and "sound_status" give "ddzsound_status".
std::string join(std::string_view folder, std::string_view suffix) {
  std::string key(folder);
  key += suffix;
  return key;
}

}  // namespace

SettingInfo& SettingInfo::getInstance() {
  return instance().get();
}

void SettingInfo::releaseInstance() { instance().release(); }

// References obtained before this call must not be used after it. The stored settings are not
// erased, so the new record reads the same values back from the store.
void SettingInfo::cleanup() {
  releaseInstance();
  getInstance();
}

SettingInfo& kSettingInfo() { return SettingInfo::getInstance(); }

void SettingInfo::setGameFolderSource(FolderSource source) { folderSource() = std::move(source); }

std::string SettingInfo::runningGameFolder() {
  // The source is asked on each call, so the answer can change when another game loads its sounds.
  if (folderSource()) return folderSource()();
  return std::string(kHallFolder);
}

engine::KeyValueStore& SettingInfo::store() { return engine::KeyValueStore::getInstance(); }

// Only an absent folder falls back. An empty text counts as given, and the key is then the bare
// suffix.
std::string SettingInfo::folderOf(Folder g) { return g ? std::string(*g) : runningGameFolder(); }

bool SettingInfo::getMusicStatus() { return store().getBoolForKey(kMusicStatus, true); }
void SettingInfo::setMusicStatus(bool on) { store().setBoolForKey(kMusicStatus, on); }

bool SettingInfo::getSoundStatus() { return store().getBoolForKey(kSoundStatus, true); }
void SettingInfo::setSoundStatus(bool on) { store().setBoolForKey(kSoundStatus, on); }

// Without a folder the key is the hall's own music key; this pair alone does not fall back
// to the running game's folder.
bool SettingInfo::getGameMusicStatus(Folder g) {
  return store().getBoolForKey(join(g.value_or(""), kMusicStatus), true);
}
void SettingInfo::setGameMusicStatus(Folder g, bool on) {
  store().setBoolForKey(join(g.value_or(""), kMusicStatus), on);
}

// Without a folder this is a different switch from `getSoundStatus`: in the hall it reads
// "ddzsound_status", not "sound_status". The music pair differs, as both of its forms then share
// one key.
bool SettingInfo::getGameSoundStatus(Folder g) {
  const std::string folder = folderOf(g);
  // A cached true skips the store, so a value written there by other means goes unnoticed until
  // the setter or `cleanup` runs. A cached false never answers by itself.
  if (auto it = m_gameSoundStatus.find(folder); it != m_gameSoundStatus.end() && it->second) {
    return true;
  }
  const bool on = store().getBoolForKey(join(folder, kSoundStatus), true);
  m_gameSoundStatus[folder] = on;
  return on;
}
void SettingInfo::setGameSoundStatus(Folder g, bool on) {
  // The folder is resolved once so that the cache and the store are changed for the same game,
  // even if the source would answer differently a moment later.
  const std::string folder = folderOf(g);
  m_gameSoundStatus[folder] = on;
  store().setBoolForKey(join(folder, kSoundStatus), on);
}

bool SettingInfo::getGameDialectStatus() { return store().getBoolForKey(kDialectStatus, true); }
void SettingInfo::setGameDialectStatus(bool on) { store().setBoolForKey(kDialectStatus, on); }

bool SettingInfo::getGameVoiceStatus() { return store().getBoolForKey(kVoiceStatus, false); }
void SettingInfo::setGameVoiceStatus(bool on) { store().setBoolForKey(kVoiceStatus, on); }

double SettingInfo::getGameSoundValue() {
  return store().getDoubleForKey(kSoundValue, kDefaultVolume);
}
void SettingInfo::setGameSoundValue(double value) { store().setDoubleForKey(kSoundValue, value); }

double SettingInfo::getGameMusicValue() {
  return store().getDoubleForKey(kMusicValue, kDefaultVolume);
}
void SettingInfo::setGameMusicValue(double value) { store().setDoubleForKey(kMusicValue, value); }

// Not cached, unlike the effect setting, so each call sees what the store holds now.
bool SettingInfo::getGameSingleStatus(Folder g) {
  return store().getBoolForKey(join(folderOf(g), kSingleStatus), false);
}
void SettingInfo::setGameSingleStatus(Folder g, bool on) {
  store().setBoolForKey(join(folderOf(g), kSingleStatus), on);
}

bool SettingInfo::getGameDubStatus(Folder g) {
  return store().getBoolForKey(join(folderOf(g), kDubStatus), true);
}
void SettingInfo::setGameDubStatus(Folder g, bool on) {
  store().setBoolForKey(join(folderOf(g), kDubStatus), on);
}

// The default follows the user signed in at the moment of the call, so it is worked out
// afresh each time rather than once.
bool SettingInfo::getGameVeskDubStatus(Folder g) {
  // This default counts only when no true is cached and the store has nothing under the folder.
  // With sex 1 it is false; with sex 2 it is true.
  const bool fallback = kUserInfo().getUserSex() != 1;
  const std::string folder = folderOf(g);
  if (auto it = m_gameVeskSoundStatus.find(folder);
      it != m_gameVeskSoundStatus.end() && it->second) {
    return true;
  }
  // The key is the folder with no suffix, such as "ddz", so it cannot clash with "ddzDub_status".
  // The value cached next may be just the default, which is not written to the store.
  const bool on = store().getBoolForKey(folder, fallback);
  m_gameVeskSoundStatus[folder] = on;
  return on;
}
void SettingInfo::setGameVeskDubStatus(Folder g, bool on) {
  const std::string folder = folderOf(g);
  m_gameVeskSoundStatus[folder] = on;
  store().setBoolForKey(folder, on);
}

}  // namespace app

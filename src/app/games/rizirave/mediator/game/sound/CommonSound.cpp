/*
 * Fills the sound manager's common table and folder, and gates music and single effects each on
 * its own setting, read at every call.
 */
#include "app/games/rizirave/mediator/game/sound/CommonSound.h"

#include "app/hall/data/SettingInfo.h"
#include "engine/audio/AudioEngine.h"

namespace app::rizirave {

const SoundTable& CommonSound::table() {
  static const SoundTable rows = [] {
    SoundTable t;
    // Each of these 14 keys is also its own file stem; only "tuipai" below borrows another key's
    // file.
    for (const char* key : {"anniu", "buhua", "daojishi", "dapai", "dasezi", "duihuakuang", "fangpao", "fapai",
                            "gang", "hupai", "koupai", "lianglaizi", "liuju", "peng"}) {
      t.emplace(key, key);
    }
    t.emplace("tuipai", "koupai");
    return t;
  }();
  return rows;
}

void CommonSound::loadEffectName() {
  _gameCommonAudioEffectPath = std::string(kFolder);
  _gameCommonAudioEffectCfg = table();
}

void CommonSound::music() {
  if (!kSettingInfo().getMusicStatus()) return;
  engine::AudioEngine& audio = engine::AudioEngine::getInstance();
  // Must come before the play call, which would restart the track.
  if (audio.isPlayingMusicFile(kMusicFile)) return;
  audio.playBackgroundMusic(kMusicFile, true);
}

void CommonSound::playSound(std::string_view key) {
  if (!kSettingInfo().getSoundStatus()) return;
  SoundManager::playEffect(key);
}

}  // namespace app::rizirave

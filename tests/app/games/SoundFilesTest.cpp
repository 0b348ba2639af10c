// The sound files under res/: every key of every sound table has its file, and the files
// decode.
#include "app/games/doziriruzid/mediator/game/sound/DoziriruzidVoices.h"
#include "app/games/rizirave/mediator/game/sound/CommonSound.h"
#include "app/games/rizirave/mediator/game/sound/RiziraveVoices.h"
#include "app/hall/common/SoundManager.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/files/FileUtils.h"
#include "../../support/LogCapture.h"
#include "GameRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace app::rizirave {
namespace {

// Built from the source directory given at compile time, so the check does not depend on the
// directory the tests are run from.
const std::filesystem::path kRes = std::filesystem::path(MJ_SOURCE_DIR) / "res";

// Folder rizirave and stem woman/wan/p_3 give games/rizirave/audio/mp3/effect/woman/wan/p_3.mp3,
// relative to res.
std::string gameFile(std::string_view folder, std::string_view stem) {
  return "games/" + std::string(folder) + "/audio/mp3/effect/" + std::string(stem) + ".mp3";
}

// The keys of a table whose files are not under res/ (hall tables without a folder).
void collectMissing(const SoundTable& table, std::string_view folder, std::vector<std::string>& missing) {
  for (const auto& [key, stem] : table) {
    // An empty folder selects the hall's effect directory; a game table must therefore pass a
    // folder name.
    const std::string file = folder.empty() ? "hall/audio/mp3/effect/" + stem + ".mp3" : gameFile(folder, stem);
    if (!std::filesystem::exists(kRes / file)) missing.push_back(key + " -> " + file);
  }
}

TEST(SoundFiles, EveryKeyOfEveryTableHasItsFile) {
  // Missing files are gathered over all the tables before the one check at the end, so a failure
  // reports the full count.
  std::vector<std::string> missing;
  const VoiceScheme& xuzhou = RiziraveVoices::instance();
  for (const char* prefix : {"", "p_"}) {
    // Both prefixes are walked because the language changes the stems: a Mandarin clip may be
    // missing while its dialect twin exists.
    for (int gameId : {10007, 10006}) collectMissing(xuzhou.rows(prefix, ::test::tableRulesOf(gameId)), xuzhou.folder(::test::tableRulesOf(gameId)), missing);
  }
  const VoiceScheme& changzhou = doziriruzid::DoziriruzidVoices::instance();
  collectMissing(changzhou.rows({}, ::test::tableRulesOf(10008)), changzhou.folder(::test::tableRulesOf(10008)), missing);
  collectMissing(CommonSound::table(), CommonSound::kFolder, missing);
  collectMissing(SoundManager::hallEffectTable(), {}, missing);
  collectMissing(SoundManager::chatPhraseTable(), {}, missing);
  if (!std::filesystem::exists(kRes / CommonSound::kMusicFile)) missing.emplace_back(CommonSound::kMusicFile);
  // The message is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();
}

TEST(SoundFiles, TheSoundDeviceDecodesAVoiceAnEffectAndTheMusic) {
  // Declared before the audio engine, which keeps a pointer to it; locals are destroyed in reverse
  // order, so the engine goes first.
  engine::FileUtils files;
  files.setDefaultResourceRootPath(std::string(MJ_SOURCE_DIR) + "/");
  files.setSearchPaths({"res/"});
  engine::SdlAudioEngine audio(&files);
  testsupport::LogCapture log;
  EXPECT_NE(audio.playEffect(gameFile("rizirave", "woman/wan/p_3")), engine::kInvalidAudioHandle);
  EXPECT_NE(audio.playEffect(gameFile("doziriruzid", "fangyan/man/duanyu/gang")), engine::kInvalidAudioHandle);
  EXPECT_NE(audio.playEffect(gameFile(CommonSound::kFolder, "dasezi")), engine::kInvalidAudioHandle);
  EXPECT_TRUE(audio.playBackgroundMusic(CommonSound::kMusicFile, true));
  // The checks above must hold even without a device. Only the log checks below are skipped then,
  // since without a device they would say nothing about decoding.
  if (!audio.hasDevice()) GTEST_SKIP() << "no sound device, not even the dummy one: " << log.all();
  EXPECT_FALSE(log.contains("cannot decode")) << log.all();
  EXPECT_FALSE(log.contains("not found")) << log.all();
  audio.stopAllEffects();
  audio.stopBackgroundMusic(true);
}

}  // namespace
}  // namespace app::rizirave

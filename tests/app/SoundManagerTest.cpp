/*
 * Drives the static calls of `SoundManager` with a headless audio engine in place, and judges them
 * by the engine calls it recorded and the log lines written. The fixture installs that engine and
 * a log sink; tests then fill the game and common sound tables, change settings, or step the
 * virtual clock. The cases cover which table answers a key, which settings silence it, how pauses
 * overlap and how a looping effect is stopped. The tables and the running folder are process-wide
 * variables, so `SetUp` and `TearDown` release the singletons around each test.
 */
#include "app/hall/common/SoundManager.h"

#include "app/common/config.h"
#include "app/common/Log.h"
#include "app/hall/data/SettingInfo.h"
#include "app/scenes/MainScene.h"
#include "app/common/Singletons.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/scene/Director.h"
#include "ScratchStore.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace app {
namespace {

class SoundManagerTest : public ::testing::Test {
 protected:
  // Order matters: the wiring is done after the release, so it is made on fresh singletons and not
  // dropped by it.
  void SetUp() override {
    engine::Director::reset();
    Singletons::releaseAll();
    // The settings reach the sound manager through the shell's wiring.
    MainScene::wireShell();
    auto audio = std::make_unique<engine::HeadlessAudioEngine>();
    // Taken before the move, which leaves `audio` empty. The engine belongs to `AudioEngine` from
    // then on; this pointer is only borrowed and dangles once `TearDown` destroys the instance.
    m_audio = audio.get();
    engine::AudioEngine::setInstance(std::move(audio));
    // The line is a view, so it is copied into a string that can outlive the call.
    Log::setSink([this](std::string_view line) { logLines.emplace_back(line); });
  }
  // The singletons go first, while the audio engine and the log sink still exist for anything
  // their destructors do. The sink is cleared last because it captures this fixture, which is
  // about to be destroyed.
  void TearDown() override {
    Singletons::releaseAll();
    engine::AudioEngine::destroyInstance();
    engine::Director::reset();
    Log::setSink({});
  }

  // The table of a running xuzhou game and the common table effects, as their modules set them.
  static void loadGameTables() {
    // "man_gang" and "both" stand in both tables with different stems, so the path played tells
    // which table answered: "g_both" from the game, "c_both" from the common one.
    _gameAudioEffectPath = "rizirave";
    _gameAudioEffectCfg = {{"man_gang", "man/gang"}, {"btn", "game_btn"}, {"both", "g_both"}};
    _gameCommonAudioEffectPath = "common/mj";
    _gameCommonAudioEffectCfg =
        SoundTable{{"both", "c_both"}, {"peng", "peng"}, {"tuipai", "koupai"}, {"man_gang", "c_gang"}};
  }

  // Paths of the effects started since the last call.
  std::vector<std::string> played() {
    // Reading drains the record: all calls are cleared, those of other kinds too, so a second call
    // with nothing played between returns an empty list.
    std::vector<std::string> paths;
    for (const auto& call : m_audio->calls()) {
      if (call.op == engine::AudioOp::PlayEffect) paths.push_back(call.path);
    }
    m_audio->clearCalls();
    return paths;
  }
  std::vector<std::string> one(const char* path) { return {path}; }

  // One frame is 0.025 s of virtual time, so 40 frames make one second.
  void frames(int n) { engine::Director::getInstance().stepFrames(n); }

  test::ScratchStore m_scratch;
  engine::HeadlessAudioEngine* m_audio = nullptr;
  std::vector<std::string> logLines;
};

// --- which table decides ------------------------------------------------------------------

struct LookupCase {
  // Becomes the suffix of the test's name, so it must be unique in the suite and hold only
  // letters, digits or underscores.
  const char* name;
  const char* key;
  const char* scope;
  // Empty when no table holds the key and nothing may be played.
  std::optional<std::string> path;
};

class SoundLookupTest : public SoundManagerTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(SoundLookupTest, FirstTableHoldingTheKeyDecides) {
  loadGameTables();
  const auto& c = GetParam();
  SoundManager::playEffect(c.key, c.scope);
  const auto paths = played();
  if (c.path) {
    EXPECT_EQ(paths, std::vector<std::string>{*c.path});
  } else {
    EXPECT_TRUE(paths.empty());
  }
  // Asked with the key alone, yet it must match what was played with the scope: the scope has no
  // say in the path.
  EXPECT_EQ(SoundManager::resolvePath(c.key), c.path);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundLookupTest,
    ::testing::Values(
        // The hall table comes first, even when the game's table has the key too.
        LookupCase{"HallButtonOverGame", "btn", "hall", "hall/audio/mp3/effect/btn_click.mp3"},
        LookupCase{"HallSameName", "dialog_pop", "", "hall/audio/mp3/effect/dialog_pop.mp3"},
        LookupCase{"MagicFaceBySex", "magic_face_41", "", "hall/audio/mp3/effect/magic_face_41.mp3"},
        LookupCase{"ChatPhrase", "chat_txt31", "", "hall/audio/mp3/effect/chat_txt31.mp3"},
        // The game's table before the common one; stems may hold folders.
        LookupCase{"GameOverCommon", "man_gang", "", "games/rizirave/audio/mp3/effect/man/gang.mp3"},
        LookupCase{"GameOnlyOfBoth", "both", "", "games/rizirave/audio/mp3/effect/g_both.mp3"},
        LookupCase{"Common", "peng", "", "games/common/mj/audio/mp3/effect/peng.mp3"},
        LookupCase{"CommonOtherStem", "tuipai", "", "games/common/mj/audio/mp3/effect/koupai.mp3"},
        LookupCase{"NoTable", "no_such_key", "", std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

// The folder variable is left alone here, so the expected path shows its starting value, "ddz".
// "peng" is known only to the common table, which is not loaded, and so adds no path.
TEST_F(SoundManagerTest, WithoutCommonTableOnlyTheHallAndGameTablesAnswer) {
  _gameAudioEffectCfg = {{"fapai", "fapai"}};
  SoundManager::playEffect("peng");
  SoundManager::playEffect("fapai");
  EXPECT_EQ(played(), one("games/ddz/audio/mp3/effect/fapai.mp3"));
}

TEST_F(SoundManagerTest, UnknownKeyLogsItHasNoFile) {
  G().DEBUG = 1;
  SoundManager::playEffect("no_such_key");
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_NE(logLines[0].find("no_such_key (no file)"), std::string::npos) << logLines[0];
}

// --- gating by the settings ------------------------------------------------------------------

struct GateCase {
  // The global setting silences everything. The game's effect setting silences hall-table keys
  // other than chat phrases, unless the scope is "hall". The dub setting silences chat phrases
  // under either scope. Keys found in the game or common table heed the global setting alone.
  const char* name;
  bool sound;      // the global sound setting
  bool gameSound;  // the running game's effect setting
  bool gameDub;    // the running game's dub setting
  const char* key;
  const char* scope;
  bool plays;
};

class SoundGateTest : public SoundManagerTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(SoundGateTest, PlaysOnlyWhenItsSettingsAllow) {
  loadGameTables();
  const auto& c = GetParam();
  // The per-game settings are stored under "rizirave" because `loadGameTables` makes that the
  // running folder; under another name they would not affect the result.
  kSettingInfo().setSoundStatus(c.sound);
  kSettingInfo().setGameSoundStatus("rizirave", c.gameSound);
  kSettingInfo().setGameDubStatus("rizirave", c.gameDub);
  G().DEBUG = 1;
  SoundManager::playEffect(c.key, c.scope);
  EXPECT_EQ(played().size(), c.plays ? 1u : 0u);
  // A sound its settings forbid writes no log line.
  EXPECT_EQ(logLines.empty(), !c.plays);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundGateTest,
    ::testing::Values(
        GateCase{"AllOn", true, true, true, "btn", "", true},
        GateCase{"SoundOffHall", false, true, true, "btn", "hall", false},
        GateCase{"SoundOffGame", false, true, true, "man_gang", "", false},
        GateCase{"SoundOffCommon", false, true, true, "peng", "", false},
        GateCase{"GameSoundOffHallScope", true, false, true, "btn", "hall", true},
        // Forbidden by the hall table's setting: the game's own "btn" is not tried instead.
        GateCase{"GameSoundOffUnscoped", true, false, true, "btn", "", false},
        GateCase{"GameSoundOffOtherScope", true, false, true, "gift_get", "game", false},
        GateCase{"GameSoundOffChat", true, false, true, "chat_txt10", "", true},
        GateCase{"GameSoundOffGameTable", true, false, false, "man_gang", "", true},
        GateCase{"GameSoundOffCommonTable", true, false, false, "peng", "", true},
        GateCase{"DubOffChat", true, true, false, "chat_txt10", "", false},
        GateCase{"DubOffChatHallScope", true, true, false, "chat_txt10", "hall", false},
        GateCase{"DubOffHall", true, true, false, "btn", "", true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SoundManagerTest, HallEffectsFollowTheLastGamesFolderSetting) {
  kSettingInfo().setGameSoundStatus("ddz", true);
  kSettingInfo().setGameSoundStatus("rizirave", false);
  SoundManager::playEffect("btn");
  EXPECT_EQ(played().size(), 1u) << "before any table the hall's own folder decides";
  // The same key now follows the "rizirave" setting, which is off, instead of "ddz", which is on.
  // Only the "hall" scope gets past it.
  _gameAudioEffectPath = "rizirave";  // a table has loaded its sounds; back in the hall now
  SoundManager::playEffect("btn");
  EXPECT_TRUE(played().empty());
  SoundManager::playEffect("btn", "hall");
  EXPECT_EQ(played().size(), 1u);
}

// The folder is set after `SetUp` did the wiring, so the store must read it when asked; a value
// copied at wiring time would fail here.
TEST_F(SoundManagerTest, SettingsStoreAsksTheRunningFolderOnceWired) {
  _gameAudioEffectPath = "rizirave";
  EXPECT_EQ(SettingInfo::runningGameFolder(), "rizirave");
}

// --- pause -------------------------------------------------------------------------------------

TEST_F(SoundManagerTest, PauseBlocksEveryEffectUntilItEnds) {
  loadGameTables();
  G().DEBUG = 1;
  SoundManager::pauseMoment();  // 1 s
  frames(39);                   // 0.975 s
  EXPECT_TRUE(SoundManager::isPaused());
  SoundManager::playEffect("btn", "hall");
  SoundManager::playEffect("peng");
  SoundManager::playEffectLoop("man_gang");
  EXPECT_TRUE(played().empty());
  EXPECT_TRUE(logLines.empty()) << "a call during a pause writes no log line";
  // The 40th frame brings the clock to 1.0 s, the end of the default pause.
  frames(1);
  EXPECT_FALSE(SoundManager::isPaused());
  SoundManager::playEffect("btn", "hall");
  EXPECT_EQ(played().size(), 1u);
}

TEST_F(SoundManagerTest, LatestPauseDecidesEvenWhenShorter) {
  SoundManager::pauseMoment(1.0);
  frames(8);  // 0.2 s into the long pause
  // This pause ends at 0.21 s, so the next frame, at 0.225 s, is already past it. The 40 frames
  // after that run beyond 1.0 s, to show that the replaced pause's end changes nothing.
  SoundManager::pauseMoment(0.01);
  frames(1);
  EXPECT_FALSE(SoundManager::isPaused()) << "ended 0.01 s after the later call";
  frames(40);
  EXPECT_FALSE(SoundManager::isPaused());

  SoundManager::pauseMoment(0.01);
  SoundManager::pauseMoment(0.5);
  // 19 frames are 0.475 s, well past the end of the first 0.01 s pause, which must not cut the
  // second short. The 20th reaches 0.5 s.
  frames(19);
  EXPECT_TRUE(SoundManager::isPaused()) << "the longer later pause holds";
  frames(1);
  EXPECT_FALSE(SoundManager::isPaused());
}

// --- looping effects ---------------------------------------------------------------------------

TEST_F(SoundManagerTest, LoopKeepsItsHandleAndStopForgetsIt) {
  loadGameTables();
  // The audio engine hands out a handle only for a file it finds.
  auto& files = engine::FileUtils::getInstance();
  const std::string root = files.getWritablePath();
  ASSERT_TRUE(files.createDirectory(root + "games/rizirave/audio/mp3/effect/man"));
  // The content does not matter, only that the file exists under the path the "man_gang" key
  // resolves to.
  ASSERT_TRUE(files.writeStringToFile("mp3", root + "games/rizirave/audio/mp3/effect/man/gang.mp3"));
  files.addSearchPath(root, true);
  SoundManager::playEffectLoop("man_gang");
  ASSERT_EQ(m_audio->calls().size(), 1u);
  // A copy, since the clear below would leave a reference into the list dangling.
  const engine::AudioCall start = m_audio->calls()[0];
  EXPECT_TRUE(start.flag) << "looping";
  EXPECT_EQ(start.path, "games/rizirave/audio/mp3/effect/man/gang.mp3");
  m_audio->clearCalls();

  SoundManager::stopEffect("man_gang");
  SoundManager::stopEffect("man_gang");  // forgotten: nothing more to stop
  SoundManager::stopEffect("never_started");
  const auto& calls = m_audio->calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].op, engine::AudioOp::StopEffect);
  EXPECT_EQ(calls[0].handle, start.handle);
}

TEST_F(SoundManagerTest, LoopPlaysNothingWhileSoundIsOffAndUnloopedReturnsNoHandle) {
  loadGameTables();
  kSettingInfo().setSoundStatus(false);
  SoundManager::playEffectLoop("man_gang");
  // The refused loop left no handle behind, so this stop must not reach the engine either.
  SoundManager::stopEffect("man_gang");
  EXPECT_TRUE(m_audio->calls().empty());

  kSettingInfo().setSoundStatus(true);
  EXPECT_EQ(SoundManager::playEffect("peng"), std::nullopt);
  // Checks only that a looping call returns a result at all, not that the handle in it is a valid
  // one.
  EXPECT_TRUE(SoundManager::playEffect("peng", "", true).has_value());
}

}  // namespace
}  // namespace app

/*
 * Checks the path from a spoken event to a sound file: a voice scheme turns the voice, sex, rank
 * and a draw from 1 to 10 into a key, and the loaded table turns the key into a path for the audio
 * engine. Two schemes are covered, one whose table is loaded for a single language and an older
 * one that puts the language into the key. A load silences all effects for one second, so tests
 * that listen must wait first, while tests of keys and rows need not. The table, the settings and
 * the random generator are global, hence the resets and the fixed seeds.
 */
#include "app/games/rizirave/mediator/game/sound/Sound.h"

#include "app/common/config.h"
#include "app/games/doziriruzid/mediator/game/sound/DoziriruzidVoices.h"
#include "app/games/rizirave/mediator/game/sound/CommonSound.h"
#include "app/games/rizirave/mediator/game/sound/RiziraveVoices.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/hall/common/SoundManager.h"
#include "app/hall/data/SettingInfo.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/util/Random.h"
#include "TableSceneTest.h"
#include "engine/files/FileUtils.h"
#include "GameRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app::rizirave {
namespace {

using doziriruzid::DoziriruzidVoices;

class SoundTest : public test::TableSceneTest {
 protected:
  void SetUp() override {
    TableSceneTest::SetUp();
    // The loaded table is global, so it is put back before a test starts as well as after it ends;
    // one test relies on seeing the state from before any load.
    Sound::reset();
    engine::Random::getInstance().seed(7);
  }
  void TearDown() override {
    Sound::reset();
    TableSceneTest::TearDown();
  }

  // Loads and lets the one-second hold of the load run out.
  void load(std::string_view prefix, int gameId) {
    // The wait matches the hold exactly; without it the first effects of a test would be
    // swallowed. The final drain makes the next played() return only what the test itself causes.
    Sound::loadEffectTable(prefix, ::test::tableRulesOf(gameId));
    wait(1.0);
    played();
  }
  std::vector<std::string> played() { return effects(); }
};

// Example: rizirave and man/duanyu/gang give games/rizirave/audio/mp3/effect/man/duanyu/gang.mp3.
std::string effectFile(std::string_view folder, std::string_view stem) {
  return "games/" + std::string(folder) + "/audio/mp3/effect/" + std::string(stem) + ".mp3";
}

// --- rows --------------------------------------------------------------------------------------

struct RowCase {
  // Becomes the name of the generated test, so it must be unique within its suite and made of
  // letters, digits or underscores.
  const char* name;
  // The prefix p_ loads the Mandarin clips and an empty one the dialect. It goes before the last
  // part of the stem, so wan/3 becomes wan/p_3; the key stays the same.
  const char* prefix;
  int gameId;
  const char* key;
  std::optional<std::string> file;  // nothing: no row
};

class SoundRowTest : public SoundTest, public ::testing::WithParamInterface<RowCase> {};

// No wait is needed: the hold stops playing, not looking up. An unknown key resolves to an empty
// optional, which compares equal to a case without a file.
TEST_P(SoundRowTest, KeyResolvesToItsFile) {
  const RowCase& c = GetParam();
  Sound::loadEffectTable(c.prefix, ::test::tableRulesOf(c.gameId));
  EXPECT_EQ(SoundManager::resolvePath(c.key), c.file);
}

// The cases favour rows where the path cannot be read off the key: the third chi lies in the
// folder ci, the wins lie one folder deeper than their keys suggest, and phrases and the card
// click take no language prefix. Game id 10009 gets the base rows without the xz ones, so the same
// peng key that resolves under 10007 has no row there.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundRowTest,
    ::testing::Values(
        RowCase{"ManThreeCharactersMandarin", "p_", 10007, "man_wan_3", "games/rizirave/audio/mp3/effect/man/wan/p_3.mp3"},
        RowCase{"ManThreeCharactersDialect", "", 10007, "man_wan_3", "games/rizirave/audio/mp3/effect/man/wan/3.mp3"},
        RowCase{"WomanThirdChiInFolderCi", "p_", 10007, "woman_duanyu_chi_3",
                "games/rizirave/audio/mp3/effect/woman/duanyu/ci/p_3.mp3"},
        RowCase{"PhraseHasNoPrefixMandarin", "p_", 10007, "woman_liaotianyongyu_5",
                "games/rizirave/audio/mp3/effect/woman/liaotianyongyu/5.mp3"},
        RowCase{"PhraseHasNoPrefixDialect", "", 10007, "woman_liaotianyongyu_5",
                "games/rizirave/audio/mp3/effect/woman/liaotianyongyu/5.mp3"},
        RowCase{"CardClickHasNoPrefix", "p_", 10007, "cardClick", "games/rizirave/audio/mp3/effect/card_click.mp3"},
        RowCase{"GangClip", "p_", 10007, "man_duanyu_gang", "games/rizirave/audio/mp3/effect/man/duanyu/p_gang.mp3"},
        RowCase{"XuzhouPeng", "p_", 10007, "xz_man_duanyu_peng_30",
                "games/rizirave/audio/mp3/effect/man/duanyu/peng/p_peng_30.mp3"},
        RowCase{"XuzhouWinAfterDuanyu", "", 10007, "xz_woman_duanyu_hu_dianpao_30",
                "games/rizirave/audio/mp3/effect/woman/duanyu/hu/hu_dianpao_30.mp3"},
        RowCase{"XuzhouPaoBet", "p_", 10007, "xz_woman_duanyu_zui_2",
                "games/rizirave/audio/mp3/effect/woman/duanyu/p_zui_2.mp3"},
        RowCase{"WomanHonourExtra", "", 10007, "woman_feng_facainaqu", "games/rizirave/audio/mp3/effect/woman/feng/facainaqu.mp3"},
        RowCase{"OtherIdHasNoXuzhouRows", "p_", 10009, "xz_man_duanyu_peng_30", std::nullopt},
        RowCase{"OtherIdSharesTheChangzhouFolder", "p_", 10009, "man_wan_3",
                "games/doziriruzid/audio/mp3/effect/man/wan/p_3.mp3"},
        // The hongzhong id reads as xuzhou: its rows and its folder.
        RowCase{"HongzhongHasTheXuzhouRows", "p_", 10006, "xz_man_duanyu_peng_30",
                "games/rizirave/audio/mp3/effect/man/duanyu/peng/p_peng_30.mp3"},
        RowCase{"HongzhongSharesTheXuzhouFolder", "p_", 10006, "man_wan_3",
                "games/rizirave/audio/mp3/effect/man/wan/p_3.mp3"},
        RowCase{"ChangzhouIdBaseRows", "", 10008, "man_bing_9", "games/doziriruzid/audio/mp3/effect/man/bing/9.mp3"},
        RowCase{"NoSuchClip", "", 10007, "man_wan_4_1", std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SoundTest, LoadReplacesTheTableWholeAndSetsTheFolder) {
  EXPECT_EQ(_gameAudioEffectPath, "ddz") << "before any load";
  Sound::loadEffectTable("p_", ::test::tableRulesOf(10007));
  // The base rows plus the rows for xuzhou, 167 together.
  EXPECT_EQ(_gameAudioEffectCfg.size(), 121u + 46u);
  EXPECT_EQ(_gameAudioEffectPath, "rizirave");
  Sound::loadEffectTable("", ::test::tableRulesOf(10009));
  // Back to 121: if a load merged into the old table instead of replacing it, this would still be
  // 167.
  EXPECT_EQ(_gameAudioEffectCfg.size(), 121u);
  EXPECT_EQ(_gameAudioEffectPath, "doziriruzid");
  Sound::loadEffectTable("", ::test::tableRulesOf(10006));
  EXPECT_EQ(_gameAudioEffectCfg.size(), 121u + 46u) << "the hongzhong id reads as xuzhou";
  EXPECT_EQ(_gameAudioEffectPath, "rizirave");
  Sound::loadEffectTable("", ::test::tableRulesOf(10008));
  EXPECT_EQ(_gameAudioEffectPath, "doziriruzid");
  // This overload names the scheme itself instead of choosing it by game id. Its stems spell the
  // language as a folder, so fangyan_man_duanyu_buhua_1 maps to fangyan/man/duanyu/buhua/1.
  Sound::loadEffectTable(DoziriruzidVoices::instance(), MjProxy::current());
  EXPECT_EQ(_gameAudioEffectPath, "doziriruzid");
  EXPECT_EQ(_gameAudioEffectCfg.at("fangyan_man_duanyu_buhua_1"), "fangyan/man/duanyu/buhua/1");
  EXPECT_EQ(_gameAudioEffectCfg.at("fangyan_man_feng_baiban"), "fangyan/man/feng/baiban");
  EXPECT_EQ(_gameAudioEffectCfg.at("xz_woman_duanyu_zui_1"), "xz/woman/duanyu/zui/1");
  EXPECT_EQ(_gameAudioEffectCfg.at("cardClick"), "card_click");
}

TEST_F(SoundTest, TheRunningGamesIdChoosesTheRows) {
  ::test::setGame(MjProxy::create(), 10007);
  Sound::loadEffectTable("p_", MjProxy::current());
  EXPECT_EQ(_gameAudioEffectPath, "rizirave");
  EXPECT_EQ(Sound::loadedGameId(), 10007);
  // With the proxy released, current() no longer reports 10007, and the load takes the same folder
  // as for an id that is not xuzhou.
  MjProxy::releaseInstance();
  Sound::loadEffectTable("p_", MjProxy::current());
  EXPECT_EQ(_gameAudioEffectPath, "doziriruzid") << "outside a table the id is 0";
}

TEST_F(SoundTest, TheBackgroundLayersLoadFollowsTheDialectSetting) {
  ::test::setGame(MjProxy::getInstance(), 10007);
  Sound::loadEffectTableBySetting(MjProxy::current());  // the dialect is on by default
  EXPECT_EQ(SoundManager::resolvePath("man_wan_3"), "games/rizirave/audio/mp3/effect/man/wan/3.mp3");
  // The language is baked into the loaded stems, so the setting is changed first and the table
  // then loaded again.
  kSettingInfo().setGameDialectStatus(false);
  Sound::loadEffectTableBySetting(MjProxy::current());
  EXPECT_EQ(SoundManager::resolvePath("man_wan_3"), "games/rizirave/audio/mp3/effect/man/wan/p_3.mp3");
}

TEST_F(SoundTest, EveryLoadHoldsEveryEffectForOneSecond) {
  Sound::loadEffectTable("", ::test::tableRulesOf(10007));
  CommonSound::loadEffectName();
  // Just short of the second: 0.975 here and 0.025 below add up to the full hold. Voices, table
  // sounds and hall effects are all tried, since the hold covers every one of them.
  wait(0.975);
  Sound::effect_gang(0);
  CommonSound::playSound("dapai");
  SoundManager::playEffect("btn", "hall");
  EXPECT_TRUE(played().empty());
  wait(0.025);
  Sound::effect_gang(0);
  // Exactly one clip: the effects asked for during the hold were dropped, not queued for later.
  EXPECT_EQ(played(), std::vector<std::string>{effectFile("rizirave", "man/duanyu/gang")});
}

// --- picks -------------------------------------------------------------------------------------

// The keys a pick plays as r runs from 1 to 10, written as buckets: r up to `upTo` plays `key`.
struct Bucket {
  // Inclusive, and the first bucket that reaches r wins. Buckets must therefore be listed in
  // rising order and the last must reach 10.
  int upTo;
  const char* key;  // "" plays nothing
};

// One pick with the inputs a scheme may look at. A voice ignores the fields it has no use for, so
// most cases leave them at 0 or false; the action matters for wins, the early flag for flowers.
struct PickCase {
  const char* name;
  Voice voice;
  const char* sex;
  int rank;
  int action;
  bool early;
  int gameId;
  std::vector<Bucket> buckets;
};

// Writes the buckets out as ten keys: {3, a}, {10, b} gives a three times and then b seven times.
// An empty key stays in the list as an entry, so silence is compared like any other result.
// Buckets that stop short of 10 would yield fewer keys and fail the comparison.
std::vector<std::string> expand(const std::vector<Bucket>& buckets) {
  std::vector<std::string> keys;
  for (int r = 1; r <= 10; ++r) {
    for (const Bucket& b : buckets) {
      if (r <= b.upTo) {
        keys.emplace_back(b.key);
        break;
      }
    }
  }
  return keys;
}

// Asks the scheme for its key directly and supplies r itself, so the whole range of draws is
// covered without the random generator, the loaded table or any audio.
std::vector<std::string> picksOver(const VoiceScheme& scheme, const PickCase& c) {
  std::vector<std::string> keys;
  for (int r = 1; r <= 10; ++r) {
    // The game id reaches the scheme only as the xzVoices flag of its rules, which is why 10006
    // and 10007 pick alike.
    VoicePick pick{c.sex, c.rank, c.action, c.early, r, ::test::tableRulesOf(c.gameId).xzVoices};
    keys.push_back(scheme.key(c.voice, pick));
  }
  return keys;
}

class RiziravePickTest : public ::testing::TestWithParam<PickCase> {};

TEST_P(RiziravePickTest, DrawChoosesTheClip) {
  const PickCase& c = GetParam();
  EXPECT_EQ(picksOver(RiziraveVoices::instance(), c), expand(c.buckets));
}

constexpr int kXz = 10007;

// Bucket ends are cumulative: the one of bamboos plays its first clip for r = 1, its second for r
// = 2 and its third for 3 to 10, a share of 10, 10 and 80 percent. The number ending a key is only
// a name and need not equal the share: the one of dots has _15 and _85 but plays them for two and
// eight draws in ten. Ranks outside the tiles fall back to the first one, so characters 0 and dots
// 10 give 1, and honour 8 gives the east wind.
INSTANTIATE_TEST_SUITE_P(
    Cases, RiziravePickTest,
    ::testing::Values(
        PickCase{"Chi", Voice::Chi, "man", 0, 0, false, kXz, {{5, "xz_man_duanyu_chi1_50"}, {10, "xz_man_duanyu_chi2_50"}}},
        PickCase{"Peng", Voice::Peng, "woman", 0, 0, false, kXz, {{3, "xz_woman_duanyu_peng_30"}, {10, "xz_woman_duanyu_peng_70"}}},
        PickCase{"Gang", Voice::Gang, "man", 0, 0, false, kXz, {{10, "man_duanyu_gang"}}},
        PickCase{"Ting", Voice::Ting, "woman", 0, 0, false, kXz, {{10, "xz_woman_duanyu_ting"}}},
        PickCase{"SelfDrawnWin", Voice::Hu, "woman", 0, 8, false, kXz, {{3, "xz_woman_duanyu_zimo_30"}, {10, "xz_woman_duanyu_zimo_70"}}},
        PickCase{"WinOnADiscard", Voice::Hu, "man", 0, 7, false, kXz, {{3, "xz_man_duanyu_dianpao_30"}, {10, "xz_man_duanyu_dianpao_70"}}},
        PickCase{"WinOtherAction", Voice::Hu, "man", 0, 6, false, kXz, {{10, ""}}},
        PickCase{"ManFlowerEarly", Voice::Buhua, "man", 0, 0, true, kXz, {{10, "man_duanyu_buhua_2"}}},
        PickCase{"ManFlowerLate", Voice::Buhua, "man", 0, 0, false, kXz, {{3, "man_duanyu_buhua_1"}, {10, "man_duanyu_buhua_2"}}},
        PickCase{"WomanFlowerIgnoresTheFlag", Voice::Buhua, "woman", 0, 0, true, kXz,
                 {{4, "woman_duanyu_buhua_1"}, {6, "woman_duanyu_buhua_2"}, {10, "woman_duanyu_buhua_3"}}},
        PickCase{"OneOfBamboos", Voice::Tiao, "man", 1, 0, false, kXz,
                 {{1, "xz_man_tiao_1_10_1"}, {2, "xz_man_tiao_1_10_2"}, {10, "xz_man_tiao_1_80"}}},
        PickCase{"OneOfDots", Voice::Tong, "woman", 1, 0, false, kXz, {{2, "xz_woman_bing_1_15"}, {10, "xz_woman_bing_1_85"}}},
        PickCase{"RedDragon", Voice::Feng, "woman", 5, 0, false, kXz,
                 {{4, "xz_woman_feng_hongzhong_40"}, {10, "xz_woman_feng_hongzhong_60"}}},
        PickCase{"HonourEightIsEast", Voice::Feng, "woman", 8, 0, false, kXz, {{10, "woman_feng_dongfeng"}}},
        PickCase{"WhiteDragon", Voice::Feng, "man", 7, 0, false, kXz, {{10, "man_feng_baiban"}}},
        PickCase{"CharactersZeroIsOne", Voice::Wan, "man", 0, 0, false, kXz, {{10, "man_wan_1"}}},
        PickCase{"WomanFourOfCharacters", Voice::Wan, "woman", 4, 0, false, kXz, {{10, "woman_wan_4"}}},
        PickCase{"WomanFiveOfBamboos", Voice::Tiao, "woman", 5, 0, false, kXz, {{10, "woman_tiao_5"}}},
        PickCase{"WomanGreenDragon", Voice::Feng, "woman", 6, 0, false, kXz, {{10, "woman_feng_facai"}}},
        PickCase{"DotsTen", Voice::Tong, "man", 10, 0, false, kXz, {{10, "man_bing_1"}}},
        // The hongzhong id picks as xuzhou.
        PickCase{"HongzhongChi", Voice::Chi, "man", 0, 0, false, 10006, {{5, "xz_man_duanyu_chi1_50"}, {10, "xz_man_duanyu_chi2_50"}}},
        PickCase{"HongzhongRedDragon", Voice::Feng, "woman", 5, 0, false, 10006,
                 {{4, "xz_woman_feng_hongzhong_40"}, {10, "xz_woman_feng_hongzhong_60"}}},
        // Under another game id every case that depends on it plays nothing.
        PickCase{"OtherIdChi", Voice::Chi, "man", 0, 0, false, 10009, {{10, ""}}},
        PickCase{"OtherIdWin", Voice::Hu, "woman", 0, 8, false, 10009, {{10, ""}}},
        PickCase{"OtherIdOneOfDots", Voice::Tong, "man", 1, 0, false, 10009, {{10, ""}}},
        PickCase{"OtherIdWomanFour", Voice::Wan, "woman", 4, 0, false, 10009, {{10, ""}}},
        PickCase{"OtherIdTwoOfDots", Voice::Tong, "man", 2, 0, false, 10009, {{10, "man_bing_2"}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SoundTest, PhrasesAndPaoBets) {
  load("p_", 10007);
  // Argument order differs between these calls: the phrase takes the sex first and the number
  // second, while the bet and the win take the sex last. Sex 0 is the man and 1 the woman.
  Sound::effect_yongyu(1, 5);
  Sound::effectXiaZui(2, 0);
  Sound::effectXiaZui(3, 0);  // no such bet
  Sound::effect_hu(8, 2);     // no such sex
  // Adds no sound: the two clips expected below come from the phrase and the valid bet.
  Sound::effect(1);
  EXPECT_EQ(played(), (std::vector<std::string>{effectFile("rizirave", "woman/liaotianyongyu/5"),
                                                effectFile("rizirave", "man/duanyu/p_zui_2")}));
}

// Every pick, once, through `Sound`.
void speakEveryVoice() {
  // The arguments are chosen so that each of the ten calls plays a clip under game id 10007; the
  // win uses action 8, because other actions may be silent.
  Sound::effect_chi(0);
  Sound::effect_peng(1);
  Sound::effect_gang(0);
  Sound::effect_ting(1);
  Sound::effect_buhua(0);
  Sound::effect_hu(8, 1);
  Sound::effect_wan(0, 4);
  Sound::effect_tiao(1, 1);
  Sound::effect_tong(0, 1);
  Sound::effect_feng(1, 5);
}

TEST_F(SoundTest, OneSeedGivesTheSamePicks) {
  load("p_", 10007);
  engine::Random::getInstance().seed(2024);
  for (int i = 0; i < 5; ++i) speakEveryVoice();
  const auto first = played();
  // Five rounds of ten picks. The count guards the comparison below, which two empty lists would
  // also pass.
  ASSERT_EQ(first.size(), 50u);
  engine::Random::getInstance().seed(2024);
  for (int i = 0; i < 5; ++i) speakEveryVoice();
  EXPECT_EQ(played(), first);
}

TEST_F(SoundTest, WeightedPicksDrawOnceEachAndGangDoesNot) {
  load("p_", 10007);
  // A second generator with the same seed serves as the yardstick. It makes the one draw that the
  // calls below should make, and if both then yield the same next number, exactly as many draws
  // were consumed. Gang, ting and the phrase must leave the generator alone; only the tile draws.
  engine::Random expected(99);
  engine::Random::getInstance().seed(99);
  Sound::effect_gang(0);
  Sound::effect_ting(0);
  Sound::effect_yongyu(0, 1);
  Sound::effect_wan(0, 3);  // weighted although its clip does not depend on r
  expected.nextInt(1, 10);
  EXPECT_EQ(engine::Random::getInstance().nextU64(), expected.nextU64());
}

TEST_F(SoundTest, WithTheSoundOffNoPickTouchesTheGenerator) {
  load("p_", 10007);
  kSettingInfo().setSoundStatus(false);
  engine::Random::getInstance().seed(5);
  speakEveryVoice();
  Sound::effect_wan(2, 3);  // nor does an unknown sex with the sound on
  EXPECT_TRUE(played().empty());
  kSettingInfo().setSoundStatus(true);
  // The sound is on again, so these two are silent because of the sex: 2 and -1 are neither man
  // nor woman, and they must be turned away before a number is drawn.
  Sound::effect_wan(2, 3);
  Sound::effect_peng(-1);
  EXPECT_TRUE(played().empty());
  // Equal to the first number of a fresh generator with seed 5, so nothing was drawn since
  // seeding.
  EXPECT_EQ(engine::Random::getInstance().nextU64(), engine::Random(5).nextU64());
}

TEST_F(SoundTest, APickPlaysItsClipOnceNotLooped) {
  load("", 10007);
  Sound::effect_feng(0, 7);
  // The load has already drained the record, so the single call is the pick itself.
  ASSERT_EQ(m_audio->calls().size(), 1u);
  EXPECT_EQ(m_audio->calls()[0].path, effectFile("rizirave", "man/feng/baiban"));
  EXPECT_FALSE(m_audio->calls()[0].flag);
}

// --- the older changzhou scheme -----------------------------------------------------------------

class DoziriruzidPickTest : public ::testing::TestWithParam<std::tuple<bool, PickCase>> {};

TEST_P(DoziriruzidPickTest, LanguageAndDrawChooseTheClip) {
  // This suite does not use the table fixture, so it brings its own settings store. The settings
  // object is released once the store is in place, so that a new one starts from it, and again at
  // the end, before the store is destroyed.
  app::test::ScratchStore scratch;
  SettingInfo::releaseInstance();
  const auto& [dialect, c] = GetParam();
  kSettingInfo().setGameDialectStatus(dialect);
  EXPECT_EQ(picksOver(DoziriruzidVoices::instance(), c), expand(c.buckets));
  SettingInfo::releaseInstance();
}

// Fills in what the older cases share: game id 10008 and action 0. Wins still get a key with that
// action, since this scheme does not choose them by it. Rank and the early flag come last because
// few cases need them.
PickCase older(const char* name, Voice voice, const char* sex, std::vector<Bucket> buckets, int rank = 0,
               bool early = false) {
  return {name, voice, sex, rank, 0, early, 10008, std::move(buckets)};
}

// Combined with the single value true, so each case runs with the dialect on. The man's win, for
// example, splits ten draws into one, eight and one, and the woman's peng into two, seven and one.
// The ting key keeps its xz part behind the language.
INSTANTIATE_TEST_SUITE_P(
    Dialect, DoziriruzidPickTest,
    ::testing::Combine(
        ::testing::Values(true),
        ::testing::Values(
            older("ManChi", Voice::Chi, "man", {{8, "fangyan_man_duanyu_chi_1"}, {10, "fangyan_man_duanyu_chi_2"}}),
            older("WomanChi", Voice::Chi, "woman",
                  {{2, "fangyan_woman_duanyu_chi_1"}, {4, "fangyan_woman_duanyu_chi_2"}, {10, "fangyan_woman_duanyu_chi_3"}}),
            older("ManFlowerEarly", Voice::Buhua, "man", {{10, "fangyan_man_duanyu_buhua_2"}}, 0, true),
            older("ManWin", Voice::Hu, "man",
                  {{1, "fangyan_man_duanyu_hu_1"}, {9, "fangyan_man_duanyu_hu_2"}, {10, "fangyan_man_duanyu_hu_3"}}),
            older("WomanPeng", Voice::Peng, "woman",
                  {{2, "fangyan_woman_duanyu_peng_1"}, {9, "fangyan_woman_duanyu_peng_2"}, {10, "fangyan_woman_duanyu_peng_3"}}),
            older("WomanFourOfCharacters", Voice::Wan, "woman", {{8, "fangyan_woman_wan_4"}, {10, "fangyan_woman_wan_4_1"}}, 4),
            older("WomanOneOfBamboos", Voice::Tiao, "woman", {{5, "fangyan_woman_tiao_1"}, {10, "fangyan_woman_tiao_1_1"}}, 1),
            older("WomanGreenDragon", Voice::Feng, "woman", {{8, "fangyan_woman_feng_facai"}, {10, "fangyan_woman_feng_facainaqu"}}, 6),
            older("ManRedDragon", Voice::Feng, "man", {{10, "fangyan_man_feng_hongzhong"}}, 5),
            older("Ting", Voice::Ting, "man", {{10, "fangyan_xz_man_duanyu_ting"}}),
            older("DotsOutOfRange", Voice::Tong, "woman", {{10, "fangyan_woman_bing_1"}}, 0))),
    [](const auto& p) { return std::string(std::get<1>(p.param).name); });

// The same scheme with the dialect off. Mandarin has fewer variants: the woman's chi and her four
// of characters have one clip each where the dialect spreads the draws, and the man's flower
// ignores the early flag.
INSTANTIATE_TEST_SUITE_P(
    Mandarin, DoziriruzidPickTest,
    ::testing::Combine(
        ::testing::Values(false),
        ::testing::Values(
            older("WomanChi", Voice::Chi, "woman", {{10, "putong_woman_duanyu_chi_1"}}),
            older("WomanFourOfCharacters", Voice::Wan, "woman", {{10, "putong_woman_wan_4"}}, 4),
            older("ManWin", Voice::Hu, "man", {{2, "putong_man_duanyu_hu_1"}, {10, "putong_man_duanyu_hu_2"}}),
            older("WomanWin", Voice::Hu, "woman", {{2, "putong_woman_duanyu_hu_1"}, {10, "putong_woman_duanyu_hu_2"}}),
            older("ManFlowerIgnoresTheFlag", Voice::Buhua, "man", {{10, "putong_man_duanyu_buhua_1"}}, 0, true),
            older("WomanRedDragon", Voice::Feng, "woman", {{10, "putong_woman_feng_hongzhong"}}, 5),
            older("HonourNineIsEast", Voice::Feng, "man", {{10, "putong_man_feng_dongfeng"}}, 9))),
    [](const auto& p) { return std::string(std::get<1>(p.param).name); });

TEST_F(SoundTest, OlderPhrasesHaveAFixedLanguage) {
  const VoiceScheme& s = DoziriruzidVoices::instance();
  // Run with both settings to show that the language follows from the phrase number, not from the
  // setting. Phrase 5 is the fifth dialect clip, 7 and 11 are the second and sixth Mandarin ones,
  // five less than their number, and 12 falls back to the first dialect clip.
  for (bool dialect : {true, false}) {
    kSettingInfo().setGameDialectStatus(dialect);
    EXPECT_EQ(s.phraseKey("man", 7), "putong_man_liaotianyongyu_2");
    EXPECT_EQ(s.phraseKey("woman", 5), "fangyan_woman_liaotianyongyu_5");
    EXPECT_EQ(s.phraseKey("woman", 11), "putong_woman_liaotianyongyu_6");
    EXPECT_EQ(s.phraseKey("man", 12), "fangyan_man_liaotianyongyu_1");
  }
  EXPECT_EQ(s.xiaZuiKey("man", 1), "xz_man_duanyu_zui_1");
  // No such bet, so the key is empty.
  EXPECT_EQ(s.xiaZuiKey("man", 3), "");
}

// Goes through every combination, 2 languages by 2 sexes by 10 voices by 11 ranks by 10 draws by 2
// flags, 8800 keys in all, and looks each one up. One load is enough because the table holds both
// languages.
TEST_F(SoundTest, OlderSchemeEveryKeyAPickPlaysHasARow) {
  Sound::loadEffectTable(DoziriruzidVoices::instance(), MjProxy::current());
  const VoiceScheme& s = DoziriruzidVoices::instance();
  std::vector<std::string> missing;
  for (bool dialect : {true, false}) {
    kSettingInfo().setGameDialectStatus(dialect);
    for (std::string_view sex : {"man", "woman"}) {
      for (Voice v : {Voice::Chi, Voice::Peng, Voice::Gang, Voice::Ting, Voice::Buhua, Voice::Hu, Voice::Wan,
                      Voice::Tiao, Voice::Tong, Voice::Feng}) {
        // Ranks 0 and 10 lie outside the suits on purpose: they must fall back to a key that has a
        // row.
        for (int rank = 0; rank <= 10; ++rank) {
          for (int r = 1; r <= 10; ++r) {
            for (bool early : {false, true}) {
              const std::string key = s.key(v, {sex, rank, 8, early, r, ::test::tableRulesOf(10008).xzVoices});
              if (!_gameAudioEffectCfg.contains(key)) missing.push_back(key);
            }
          }
        }
      }
      // Phrase numbers 0 and 12 are out of range in the same way and must also end at an existing
      // row.
      for (int n = 0; n <= 12; ++n) {
        if (!_gameAudioEffectCfg.contains(s.phraseKey(sex, n))) missing.push_back(s.phraseKey(sex, n));
      }
      // Only the two real bets are tried; any other would give an empty key and be counted as
      // missing.
      for (int bet = 1; bet <= 2; ++bet) {
        if (!_gameAudioEffectCfg.contains(s.xiaZuiKey(sex, bet))) missing.push_back(s.xiaZuiKey(sex, bet));
      }
    }
  }
  EXPECT_TRUE(missing.empty()) << missing.front();
}

TEST_F(SoundTest, ADialectChangeReachesTheNextPickWithoutAReloadOrHold) {
  Sound::loadEffectTable(DoziriruzidVoices::instance(), MjProxy::current());
  wait(1.0);
  kSettingInfo().setGameDialectStatus(true);
  Sound::effect_gang(1);
  // Only the setting changes between the two calls. The key is built anew for each pick and the
  // rows of the other language are already loaded, so the second clip sounds at once; a reload
  // here would start a new hold and silence it.
  kSettingInfo().setGameDialectStatus(false);
  Sound::effect_gang(1);
  EXPECT_EQ(played(), (std::vector<std::string>{effectFile("doziriruzid", "fangyan/woman/duanyu/gang"),
                                                effectFile("doziriruzid", "putong/woman/duanyu/gang")}));
}

TEST_F(SoundTest, OlderSchemeDrawsForEveryWeightedPickIncludingGang) {
  Sound::loadEffectTable(DoziriruzidVoices::instance(), MjProxy::current());
  wait(1.0);
  engine::Random::getInstance().seed(3);
  engine::Random expected(3);
  // Unlike the other scheme, this one draws for a gang even though it has a single clip. The
  // phrase and the bet still draw nothing, so the yardstick generator advances by one.
  Sound::effect_gang(0);
  Sound::effect_yongyu(0, 3);
  Sound::effectXiaZui(1, 0);
  expected.nextInt(1, 10);
  EXPECT_EQ(engine::Random::getInstance().nextU64(), expected.nextU64());
  // All three calls must be heard, so the draw count above is not explained by silent picks.
  EXPECT_EQ(played().size(), 3u);
}

// --- common table sounds ------------------------------------------------------------------------

TEST_F(SoundTest, CommonKeysPlayTheirFiles) {
  // The game table and the common table are loaded separately, and each load starts the hold, so
  // one wait after both is enough.
  Sound::loadEffectTable("", ::test::tableRulesOf(10007));
  CommonSound::loadEffectName();
  wait(1.0);
  CommonSound::playSound("tuipai");
  CommonSound::playSound("koupai");
  CommonSound::playSound("daojishi");
  CommonSound::playSound("no_such_key");
  const std::string koupai = "games/common/mj/audio/mp3/effect/koupai.mp3";
  // Two different keys share the file koupai, and the unknown key in between adds nothing and does
  // not fail.
  EXPECT_EQ(played(), (std::vector<std::string>{koupai, koupai, "games/common/mj/audio/mp3/effect/daojishi.mp3"}));
  kSettingInfo().setSoundStatus(false);
  CommonSound::playSound("anniu");
  // Turning the sound off suppresses the effect for good: after it is turned on again only the new
  // call is heard.
  EXPECT_TRUE(played().empty());
  kSettingInfo().setSoundStatus(true);
  CommonSound::playSound("anniu");
  EXPECT_EQ(played(), std::vector<std::string>{"games/common/mj/audio/mp3/effect/anniu.mp3"});
  EXPECT_EQ(CommonSound::table().size(), 15u);
}

TEST_F(SoundTest, MusicStartsOnceAndTheSettingOffLeavesItRunning) {
  testsupport::TempDir dir("mj-music");
  // The headless engine plays only files it finds; give it the music file.
  const auto file = dir.path() / "games/common/mj/mjsound/bgMusic.mp3";
  std::filesystem::create_directories(file.parent_path());
  // The content does not matter, since the file only has to be found, not decoded.
  std::ofstream(file) << "x";
  engine::FileUtils::getInstance().addSearchPath(dir.path().string() + "/", true);

  CommonSound::music();
  CommonSound::music();  // the next hand: the same file already plays
  // With the setting off, the call must neither restart the music nor stop it: the loop below
  // accepts no stop, and the file still counts as playing at the end.
  kSettingInfo().setMusicStatus(false);
  CommonSound::music();
  int starts = 0;
  for (const auto& call : m_audio->calls()) {
    if (call.op == engine::AudioOp::PlayMusic) {
      ++starts;
      EXPECT_EQ(call.path, CommonSound::kMusicFile);
      EXPECT_TRUE(call.flag) << "looping";
    }
    EXPECT_NE(call.op, engine::AudioOp::StopMusic);
  }
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(m_audio->isPlayingMusicFile(CommonSound::kMusicFile));
}

TEST_F(SoundTest, MusicOffStartsNothing) {
  kSettingInfo().setMusicStatus(false);
  CommonSound::music();
  // The record is empty altogether, so with the setting off there is not even a pause or a stop.
  EXPECT_TRUE(m_audio->calls().empty());
}

}  // namespace
}  // namespace app::rizirave

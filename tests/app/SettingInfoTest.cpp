/*
 * Checks the settings record against a real key-value store in a scratch folder, then the city
 * names and two legal texts. The settings tests write through the record and read the raw key from
 * the store, or change the store and read through the record, so key names, defaults and caching
 * are each pinned down. Records are released before and after every fixture test, and some tests
 * also release them midway to force a read from the store. The region and text tests use no
 * fixture.
 */
#include "app/hall/data/SettingInfo.h"
#include "app/hall/data/UserData_userInfo.h"
#include "app/hall/data/UserHuoBiShengMing.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/data/UserYinSiXieYi.h"
#include "app/hall/data/regionConfig.h"
#include "app/common/Singletons.h"
#include "ScratchStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <string>

namespace app {
namespace {

class SettingInfoTest : public ::testing::Test {
 protected:
  // Records are singletons and would carry cached values and the user from one test into the next,
  // so they are released on both sides of the test body.
  void SetUp() override { resetRecords(); }
  void TearDown() override { resetRecords(); }
  static void resetRecords() { Singletons::releaseAll(); }
  // The row's keyID "7" has to match the user id set just before it, or the sex would belong to
  // some other user.
  void setUserSex(int sex) {
    kUserInfo().setUserId(7);
    kUserData_userInfo().syncData(20, nlohmann::json::array({{{"keyID", "7"}, {"sex", sex}}}));
  }

  // Built before SetUp and destroyed after TearDown, so the records are released while the scratch
  // folder still exists.
  test::ScratchStore m_scratch;
};

// A fresh install: every setting's key, type and default.
struct BoolCase {
  const char* key;
  // The value expected from `get` while the store has no such key.
  bool fallback;
  std::function<bool()> get;
  std::function<void(bool)> set;
};

std::vector<BoolCase> boolCases() {
  // The lambdas keep a reference to this one instance, so the list must be used up before the
  // record is released.
  SettingInfo& s = kSettingInfo();
  const std::string_view g = "rizirave";
  return {
      {"music_status", true, [&s] { return s.getMusicStatus(); },
       [&s](bool on) { s.setMusicStatus(on); }},
      {"sound_status", true, [&s] { return s.getSoundStatus(); },
       [&s](bool on) { s.setSoundStatus(on); }},
      {"dialect_status", true, [&s] { return s.getGameDialectStatus(); },
       [&s](bool on) { s.setGameDialectStatus(on); }},
      {"voice_status", false, [&s] { return s.getGameVoiceStatus(); },
       [&s](bool on) { s.setGameVoiceStatus(on); }},
      {"rizirave" "music_status", true, [&s, g] { return s.getGameMusicStatus(g); },
       [&s, g](bool on) { s.setGameMusicStatus(g, on); }},
      {"rizirave" "sound_status", true, [&s, g] { return s.getGameSoundStatus(g); },
       [&s, g](bool on) { s.setGameSoundStatus(g, on); }},
      {"rizirave" "single_status", false, [&s, g] { return s.getGameSingleStatus(g); },
       [&s, g](bool on) { s.setGameSingleStatus(g, on); }},
      {"rizirave" "Dub_status", true, [&s, g] { return s.getGameDubStatus(g); },
       [&s, g](bool on) { s.setGameDubStatus(g, on); }},
      {"rizirave", true, [&s, g] { return s.getGameVeskDubStatus(g); },
       [&s, g](bool on) { s.setGameVeskDubStatus(g, on); }},
  };
}

TEST_F(SettingInfoTest, FreshInstallDefaultsAndExactKeys) {
  for (const BoolCase& c : boolCases()) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(c.get(), c.fallback);
    // Checked after the read above: asking for a setting must not write its default into the
    // store.
    EXPECT_FALSE(m_scratch.store().hasKey(c.key));
    c.set(!c.fallback);
    ASSERT_TRUE(m_scratch.store().hasKey(c.key));
    // The fallback passed here is the opposite of the expected value, so a key that was never
    // written fails too. For voice_status the default is false, true is set, and only a stored
    // true passes.
    EXPECT_EQ(m_scratch.store().getBoolForKey(c.key, c.fallback), !c.fallback);
    EXPECT_EQ(c.get(), !c.fallback);
  }
  EXPECT_DOUBLE_EQ(kSettingInfo().getGameSoundValue(), 50.0);
  EXPECT_DOUBLE_EQ(kSettingInfo().getGameMusicValue(), 50.0);
}

TEST_F(SettingInfoTest, VolumesStoredAsGiven) {
  kSettingInfo().setGameSoundValue(37.5);
  kSettingInfo().setGameMusicValue(0);
  EXPECT_DOUBLE_EQ(m_scratch.store().getDoubleForKey("sound_value"), 37.5);
  // A stored 0 must differ from a missing key: the getter below has to answer 0.0, not the default
  // 50.
  EXPECT_TRUE(m_scratch.store().hasKey("music_value"));
  EXPECT_DOUBLE_EQ(kSettingInfo().getGameSoundValue(), 37.5);
  EXPECT_DOUBLE_EQ(kSettingInfo().getGameMusicValue(), 0.0);
}

TEST_F(SettingInfoTest, SettingsOutliveTheRecordAndTheStore) {
  kSettingInfo().setSoundStatus(false);
  kSettingInfo().setGameSoundStatus("rizirave", false);
  kSettingInfo().setGameMusicValue(80);
  // Both the record and the open stores are dropped, so the three values below can come only from
  // the saved files.
  SettingInfo::cleanup();
  test::ScratchStore::closeStores();
  EXPECT_FALSE(kSettingInfo().getSoundStatus());
  EXPECT_FALSE(kSettingInfo().getGameSoundStatus("rizirave"));
  EXPECT_DOUBLE_EQ(kSettingInfo().getGameMusicValue(), 80.0);
}

TEST_F(SettingInfoTest, PerGameKeysUseTheRunningFolder) {
  // In the hall, before any table has loaded its sounds, the folder is "ddz".
  kSettingInfo().setGameSingleStatus(std::nullopt, true);
  EXPECT_TRUE(m_scratch.store().getBoolForKey("ddzsingle_status"));

  std::string folder = "rizirave";
  // The source captures `folder` by reference, so assigning the variable later switches the game
  // without setting a new source.
  SettingInfo::setGameFolderSource([&folder] { return folder; });
  kSettingInfo().setGameSingleStatus(std::nullopt, true);
  kSettingInfo().setGameDubStatus(std::nullopt, false);
  kSettingInfo().setGameSoundStatus(std::nullopt, false);
  kSettingInfo().setGameVeskDubStatus(std::nullopt, false);
  EXPECT_TRUE(m_scratch.store().getBoolForKey("rizirave" "single_status"));
  // A fallback of true makes a missing key fail; only a stored false passes.
  EXPECT_FALSE(m_scratch.store().getBoolForKey("rizirave" "Dub_status", true));
  EXPECT_FALSE(m_scratch.store().getBoolForKey("rizirave" "sound_status", true));
  EXPECT_FALSE(m_scratch.store().getBoolForKey("rizirave", true));

  // Nothing was stored for this folder, so the defaults return: false, true, true, each the
  // reverse of what the other game holds.
  folder = "doziriruzid";
  EXPECT_FALSE(kSettingInfo().getGameSingleStatus());
  EXPECT_TRUE(kSettingInfo().getGameDubStatus());
  EXPECT_TRUE(kSettingInfo().getGameSoundStatus());
  folder = "rizirave";
  EXPECT_TRUE(kSettingInfo().getGameSingleStatus());
  EXPECT_FALSE(kSettingInfo().getGameDubStatus());
}

// Unlike the sound, single and dub settings, music without a given folder ignores the folder
// source and shares "music_status" with the general setting.
TEST_F(SettingInfoTest, GameMusicWithoutFolderIsThePlainKey) {
  SettingInfo::setGameFolderSource([] { return std::string("rizirave"); });
  kSettingInfo().setGameMusicStatus(std::nullopt, false);
  EXPECT_FALSE(kSettingInfo().getMusicStatus());
  EXPECT_FALSE(m_scratch.store().hasKey("rizirave" "music_status"));
  EXPECT_TRUE(kSettingInfo().getGameMusicStatus("rizirave"));
}

// Switching one game's effects off must write neither the general key nor another game's key.
TEST_F(SettingInfoTest, GameEffectsOffLeavesOtherKeysAlone) {
  kSettingInfo().setGameSoundStatus("rizirave", false);
  EXPECT_FALSE(kSettingInfo().getGameSoundStatus("rizirave"));
  EXPECT_TRUE(kSettingInfo().getSoundStatus());
  EXPECT_FALSE(m_scratch.store().hasKey("sound_status"));
  EXPECT_FALSE(m_scratch.store().hasKey("doziriruzid" "sound_status"));
  EXPECT_TRUE(kSettingInfo().getGameSoundStatus("doziriruzid"));
}

TEST_F(SettingInfoTest, CachedTrueIsAnsweredWithoutTheStore) {
  // These first reads put the default true in the cache, which is why the false values written to
  // the store below go unseen.
  EXPECT_TRUE(kSettingInfo().getGameSoundStatus("rizirave"));
  EXPECT_TRUE(kSettingInfo().getGameVeskDubStatus("rizirave"));
  // Changed behind the record's back: a cached true still wins ...
  m_scratch.store().setBoolForKey("rizirave" "sound_status", false);
  m_scratch.store().setBoolForKey("rizirave", false);
  EXPECT_TRUE(kSettingInfo().getGameSoundStatus("rizirave"));
  EXPECT_TRUE(kSettingInfo().getGameVeskDubStatus("rizirave"));
  // ... while a cached false is read again.
  kSettingInfo().setGameSoundStatus("rizirave", false);
  m_scratch.store().setBoolForKey("rizirave" "sound_status", true);
  EXPECT_TRUE(kSettingInfo().getGameSoundStatus("rizirave"));
  // Uncached settings always read the store.
  kSettingInfo().setGameDubStatus("rizirave", true);
  m_scratch.store().setBoolForKey("rizirave" "Dub_status", false);
  EXPECT_FALSE(kSettingInfo().getGameDubStatus("rizirave"));
}

TEST_F(SettingInfoTest, SecondDubDefaultFollowsTheUsersSex) {
  struct Row {
    int sex;
    bool expected;
  };
  // Only sex 1 gives a default of false; 0 and 2 both give true.
  for (Row row : {Row{1, false}, Row{0, true}, Row{2, true}}) {
    SCOPED_TRACE(row.sex);
    // Without this release, an answer cached for the previous row could hide the new user's
    // default.
    resetRecords();
    setUserSex(row.sex);
    EXPECT_EQ(kSettingInfo().getGameVeskDubStatus("rizirave"), row.expected);
    // The default is worked out on each fresh read and not saved, so it can still follow a change
    // of user.
    EXPECT_FALSE(m_scratch.store().hasKey("rizirave"));
  }
  // Once stored, the stored value wins over the default.
  resetRecords();
  setUserSex(1);
  kSettingInfo().setGameVeskDubStatus("rizirave", true);
  // Dropping the record empties its cache. Sex 1 alone would give false, so the true read next
  // must come from the store.
  SettingInfo::releaseInstance();
  EXPECT_TRUE(kSettingInfo().getGameVeskDubStatus("rizirave"));
  resetRecords();
  setUserSex(0);
  // The reverse case: the default for sex 0 is true, so the stored false has to win.
  kSettingInfo().setGameVeskDubStatus("rizirave", false);
  SettingInfo::releaseInstance();
  EXPECT_FALSE(kSettingInfo().getGameVeskDubStatus("rizirave"));
  EXPECT_FALSE(m_scratch.store().getBoolForKey("rizirave", true));
}

TEST(RegionConfigTest, CityNames) {
  EXPECT_EQ(REGION, 34);
  EXPECT_EQ(kRegionConfig::getCityName(3403), "徐州");
  EXPECT_EQ(kRegionConfig::getCityName(3401), "南京");
  EXPECT_EQ(kRegionConfig::getCityName(3413), "宿迁");
  // 3414 and 0 have no city of their own and get the province's name instead of an empty text.
  EXPECT_EQ(kRegionConfig::getCityName(3414), "江苏");
  EXPECT_EQ(kRegionConfig::getCityName(0), "江苏");
}

TEST(LegalTextTest, NeutralTextsInTheirShape) {
  const std::string_view statement = UserHuoBiShengMing::text();
  EXPECT_EQ(statement.find('\n'), std::string_view::npos);
  const std::string policy(UserYinSiXieYi::text());
  // The exact count of line breaks is pinned, so adding or removing a line of the policy means
  // changing this number as well.
  EXPECT_EQ(std::count(policy.begin(), policy.end(), '\n'), 26);
  EXPECT_NE(policy.find("\n   "), std::string::npos);
  EXPECT_NE(policy.find("（七）\t"), std::string::npos);
}

}  // namespace
}  // namespace app

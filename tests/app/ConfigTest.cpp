#include "app/common/config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace app {
namespace {

// Every test starts from this build's values and leaves them behind as it found them.
class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { G() = Config{}; }
  void TearDown() override { G() = Config{}; }
};

TEST_F(ConfigTest, EverySettingIsReachableByItsName) {
  const auto names = Config::names();
  for (const char* name :
       {"DEBUG", "DEBUG_FPS", "DEBUG_MEM", "LOAD_DEPRECATED_API", "LOAD_SHORTCODES_API",
        "CONFIG_SCREEN_ORIENTATION", "CONFIG_SCREEN_WIDTH", "CONFIG_SCREEN_HEIGHT",
        "CONFIG_SCREEN_AUTOSCALE", "SERVER_IP", "SERVIER_PORT", "SERVER_IP_DEV", "SERVER_IP_TEST",
        "IMEI", "MAC", "MODEL", "OS", "SPID", "VERSION", "NETMODE", "WX_OPENID", "WX_NAME",
        "WX_SEX", "WX_PR", "WX_CITY", "WX_CO", "WX_HEAD", "IS_ANDROID_STORE", "IS_IOS",
        "CONFIG_GAEMID", "WX_APP_ID", "WX_API_BASE", "VERIFY_PLACEHOLDER", "SERVICE_QQ", "WRITEABLEPATH",
        "CACHEDIR", "hall_version"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    EXPECT_TRUE(G().valueText(name).has_value()) << name;
  }
}

TEST_F(ConfigTest, ValueTextShowsEachKind) {
  EXPECT_EQ(G().valueText("CONFIG_GAEMID"), "10007");
  EXPECT_EQ(G().valueText("IS_ANDROID_STORE"), "true");
  EXPECT_EQ(G().valueText("WX_NAME"), "0号");
  EXPECT_FALSE(G().valueText("NO_SUCH_SETTING").has_value());
}

struct OverrideCase {
  const char* name;
  const char* value;
  bool accepted;
  const char* shownAfter;  // valueText after the call
};

void PrintTo(const OverrideCase& c, std::ostream* os) { *os << c.name << "=" << c.value; }

class ConfigOverrideTest : public ConfigTest, public ::testing::WithParamInterface<OverrideCase> {};

TEST_P(ConfigOverrideTest, ChecksTheValueAgainstTheSettingsType) {
  const OverrideCase& c = GetParam();
  std::string error;
  EXPECT_EQ(G().applyOverride(c.name, c.value, &error), c.accepted);
  EXPECT_EQ(error.empty(), c.accepted) << error;
  EXPECT_EQ(G().valueText(c.name), c.shownAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigOverrideTest,
    ::testing::Values(OverrideCase{"CONFIG_GAEMID", "10008", true, "10008"},
                      OverrideCase{"DEBUG", "-1", true, "-1"},
                      OverrideCase{"DEBUG", "2x", false, "0"},
                      OverrideCase{"DEBUG", "", false, "0"},
                      OverrideCase{"DEBUG", "99999999999", false, "0"},
                      OverrideCase{"DEBUG", " 1", false, "0"},
                      OverrideCase{"IS_IOS", "true", true, "true"},
                      OverrideCase{"IS_IOS", "1", true, "true"},
                      OverrideCase{"IS_ANDROID_STORE", "false", true, "false"},
                      OverrideCase{"IS_ANDROID_STORE", "0", true, "false"},
                      OverrideCase{"IS_IOS", "yes", false, "false"},
                      // The port stays a text: anything is taken as given.
                      OverrideCase{"SERVIER_PORT", "10001", true, "10001"},
                      OverrideCase{"WX_HEAD", "", true, ""},
                      OverrideCase{"WX_NAME", "玩家=1", true, "玩家=1"}));

TEST_F(ConfigTest, UnknownNameIsRefusedWithItsName) {
  std::string error;
  EXPECT_FALSE(G().applyOverride("SERVER_PORT", "9999", &error));
  EXPECT_NE(error.find("SERVER_PORT"), std::string::npos) << error;
  EXPECT_EQ(G().SERVIER_PORT, "9998");
  // Names are matched exactly, case included.
  EXPECT_FALSE(G().applyOverride("debug", "1"));
}

TEST_F(ConfigTest, BadValueErrorNamesSettingAndValue) {
  std::string error;
  EXPECT_FALSE(G().applyOverride("CONFIG_SCREEN_WIDTH", "wide", &error));
  EXPECT_NE(error.find("CONFIG_SCREEN_WIDTH"), std::string::npos) << error;
  EXPECT_NE(error.find("wide"), std::string::npos) << error;
  EXPECT_EQ(G().CONFIG_SCREEN_WIDTH, 720);
}

TEST_F(ConfigTest, AssignmentFormOfTheDesktopOption) {
  EXPECT_TRUE(G().applyAssignment("CONFIG_GAEMID=10006"));
  EXPECT_EQ(G().CONFIG_GAEMID, 10006);
  EXPECT_TRUE(G().applyAssignment("WX_API_BASE=http://127.0.0.1:8080/a=b"));
  EXPECT_EQ(G().WX_API_BASE, "http://127.0.0.1:8080/a=b");

  std::string error;
  EXPECT_FALSE(G().applyAssignment("CONFIG_GAEMID", &error));
  EXPECT_NE(error.find("NAME=VALUE"), std::string::npos) << error;
  EXPECT_FALSE(G().applyAssignment("=1", &error));
}

}  // namespace
}  // namespace app

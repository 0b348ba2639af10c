#include "app/common/Log.h"

#include "app/common/config.h"
#include "../support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace app {
namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    G() = Config{};
    Log::setSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  void TearDown() override {
    Log::setSink({});
    G() = Config{};
  }
  std::vector<std::string> lines;
};

TEST_F(LogTest, DebugLineIsSilentAtThisBuildsLevel) {
  ASSERT_EQ(G().DEBUG, 0);
  Log::i("HallLogin", "login", 1);
  EXPECT_TRUE(lines.empty());
  G().DEBUG = -1;
  Log::i("HallLogin", "login");
  EXPECT_TRUE(lines.empty());
}

TEST_F(LogTest, DebugLineCarriesDateInfoAndTag) {
  G().DEBUG = 1;
  Log::i("MainScene:onKeyboard code", 6, "back", 0.5, true);
  ASSERT_EQ(lines.size(), 1u);
  // The date in the C library's full form, a blank, "INFO--", the tag, ": ", then each
  // value followed by one blank.
  static const std::regex form(
      R"(^[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4} )"
      R"(INFO--MainScene:onKeyboard code: 6 back 0\.5 true $)");
  EXPECT_TRUE(std::regex_match(lines[0], form)) << lines[0];
}

TEST_F(LogTest, AbsentValuesAreSkippedAndAbsentTagIsEmpty) {
  G().DEBUG = 2;
  const char* none = nullptr;
  Log::i("", std::optional<int>{}, 7, none, nullptr, std::optional<std::string>{"x"});
  ASSERT_EQ(lines.size(), 1u);
  const std::string& line = lines[0];
  const std::string tail = " INFO--: 7 x ";
  ASSERT_GE(line.size(), tail.size());
  EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << line;
}

TEST_F(LogTest, PrintIsWrittenWhateverTheLevel) {
  Log::print("<TimerProxy | addTimer - timerTag is existed.");
  G().DEBUG = 3;
  Log::print("plain");
  EXPECT_EQ(lines, (std::vector<std::string>{"<TimerProxy | addTimer - timerTag is existed.", "plain"}));
}

TEST_F(LogTest, TableRendering) {
  auto table = nlohmann::json::parse(R"({"a": 1, "b": {"c": "x"}, "d": [true, 2]})");
  EXPECT_EQ(Log::loadTable(table),
            "\n{\n"
            "    [\"a\"] = 1;\n"
            "    [\"b\"] = \n"
            "    {\n"
            "        [\"c\"] = x;\n"
            "    };\n"
            "    [\"d\"] = \n"
            "    {\n"
            "        [1] = true;\n"
            "        [2] = 2;\n"
            "    };\n"
            "};\n");
  // Other values come back as their plain text.
  EXPECT_EQ(Log::loadTable(nlohmann::json("text")), "text");
  EXPECT_EQ(Log::loadTable(nlohmann::json(12)), "12");
  EXPECT_EQ(Log::loadTable(nlohmann::json::object()), "\n{\n};\n");
}

TEST_F(LogTest, DebugLineRendersJsonTables) {
  G().DEBUG = 1;
  Log::i("tag", nlohmann::json::parse(R"({"usI": 5})"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("INFO--tag: \n{\n    [\"usI\"] = 5;\n};\n "), std::string::npos) << lines[0];
}

TEST_F(LogTest, DeepNestingStops) {
  nlohmann::json deep = 1;
  for (int level = 0; level < 200; ++level) deep = nlohmann::json::array({deep});
  const std::string text = Log::loadTable(deep);
  EXPECT_NE(text.find("{...};"), std::string::npos);
  EXPECT_LT(text.size(), 200'000u);
}

TEST_F(LogTest, WithoutItsOwnSinkTheLogUsesTheEnginesLogLine) {
  Log::setSink({});
  testsupport::LogCapture engineLog;
  Log::print("<TimerProxy | addTimer - times error with 0");
  EXPECT_EQ(engineLog.lines(), std::vector<std::string>{"<TimerProxy | addTimer - times error with 0"});
}

TEST_F(LogTest, MaskHidesCredentials) {
  EXPECT_EQ(Log::mask("wx-secret-token"), "***");
  EXPECT_EQ(Log::mask(""), "");
}

}  // namespace
}  // namespace app

// Each build meets its own room options, as `make run` shows them: the desktop program under the
// changzhou (10008) and hongzhong (10006) builds against the scripted server's table mode, whose
// room configuration follows the login's game. The create window offers that build's rule names
// (and the changzhou base scores), its request sends the first of them, and once the room starts
// the table's rule line reads as what was sent.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "EndToEndTest.h"

namespace {

using Json = nlohmann::json;
using testsupport::dumpNodes;
using testsupport::find;

struct BuildCase {
  int gameId;
  std::vector<std::string> ruleBoxes;  // the rule option boxes' labels
  std::vector<std::string> baseBoxes;  // the base score boxes' labels
  Json request;                        // the create request's rule fields
  std::string ruleLine;
};

class BuildRoomOptionsEndToEndTest : public testsupport::EndToEndTest,
                                     public ::testing::WithParamInterface<BuildCase> {
 protected:
  void SetUp() override { m_clientArgs = {"--set", "CONFIG_GAEMID=" + std::to_string(GetParam().gameId)}; }

  // The shown box labels of one panel of the create window, in row order.
  static std::vector<std::string> boxLabels(const std::vector<Json>& nodes, const std::string& panel) {
    std::vector<std::string> labels;
    for (int row = 1; row <= 4; ++row) {
      const std::string path = "/" + panel + "/selectPanel_" + std::to_string(row) + "/Label_10";
      for (const Json& node : nodes) {
        const std::string at = node.value("path", "");
        if (node.value("visible", false) && at.size() >= path.size() &&
            at.compare(at.size() - path.size(), path.size(), path) == 0) {
          labels.push_back(node.value("text", ""));
        }
      }
    }
    return labels;
  }
};

TEST_P(BuildRoomOptionsEndToEndTest, TheCreateWindowOffersTheBuildsOptionsAndTheTableReadsThem) {
  const BuildCase& c = GetParam();
  start(tableScenario(Json{{"notice", nullptr}}));
  if (HasFatalFailure()) return;
  signIn();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(m_client->command("tap btn_new").ok());
  ASSERT_TRUE(m_client->command("fast 0.5").ok());
  const std::vector<Json> window = dumpNodes(*m_client);
  EXPECT_EQ(boxLabels(window, "wanfanPanel"), c.ruleBoxes);
  EXPECT_EQ(boxLabels(window, "boomPanel"), c.baseBoxes);

  ASSERT_TRUE(m_client->command("tap btn_sure").ok());
  const std::vector<Json> created = framesAwaited(22004);
  ASSERT_EQ(created.size(), 1u);
  for (const auto& [key, value] : c.request.items()) EXPECT_EQ(created[0]["body"][key], value) << key;

  const std::vector<Json> table = dumpUntil([](const auto& n) { return find(n, "rule_label").has_value(); }, 200);
  const auto rule = find(table, "rule_label");
  ASSERT_TRUE(rule.has_value()) << "no table";
  EXPECT_EQ(rule->value("text", ""), c.ruleLine);
}

std::string caseName(const ::testing::TestParamInfo<BuildCase>& param) {
  return "Game" + std::to_string(param.param.gameId);
}

INSTANTIATE_TEST_SUITE_P(
    Builds, BuildRoomOptionsEndToEndTest,
    ::testing::Values(BuildCase{10008,
                                {"三花起胡", "一番起胡", "可吃"},
                                {"1底", "2底", "5底"},
                                Json{{"wa", "sanhuaqihu"}, {"ji", "1"}, {"gaI", 10008}},
                                "  三花起胡  胡牌加1底"},
                      BuildCase{10006,
                                {"庄加2底", "无红中加1底", "抢杠包三家"},
                                {},
                                Json{{"wa", "zhuangjia2di"}, {"gaI", 10006}},
                                "  庄加2底"}),
    caseName);

}  // namespace

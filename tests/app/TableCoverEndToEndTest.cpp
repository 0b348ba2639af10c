// What a player must read at the table stays in sight: the hand label with its 「剩余 N 张」
// counter, the rule label, the seats' discards, the top of the own hand and the clock's dial are
// covered by none of the marks, buttons and clips the table lays over them, at the pao stage,
// while two seats have declared ting and their ting clips play, with a claim offered and when the
// claim's clip plays. The boxes are the driver's dump of the running client against the scripted
// server on 127.0.0.1.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "EndToEndTest.h"

namespace {

using Json = nlohmann::json;
using testsupport::find;

struct Box {
  std::string name;
  double x0, y0, x1, y1;
};

// The boxes of the visible nodes that draw something (a picture or words) and whose path holds one
// of `parts` ("/ting_mark_" takes every ting mark and what it holds). A label's box is its line,
// whose glyphs fill about the middle three quarters of its height, so a label counts by that band.
std::vector<Box> boxesOf(const std::vector<Json>& nodes, const std::vector<std::string>& parts) {
  std::vector<Box> boxes;
  for (const Json& node : nodes) {
    const std::string path = node.value("path", "");
    if (!node.value("visible", false) || !node.contains("w")) continue;
    if (node.value("image", "").empty() && node.value("text", "").empty()) continue;
    bool wanted = false;
    for (const std::string& part : parts) wanted = wanted || path.find(part) != std::string::npos;
    if (!wanted) continue;
    double y = node.value("y", 0.0), h = node.value("h", 0.0);
    const double x = node.value("x", 0.0), w = node.value("w", 0.0);
    if (w <= 0 || h <= 0) continue;
    if (!node.value("text", "").empty()) {
      y += h / 8;
      h *= 0.75;
    }
    boxes.push_back({path, x, y, x + w, y + h});
  }
  return boxes;
}

// Every pair of a cover and a content box that overlap by more than half a pixel each way.
std::vector<std::string> overlaps(const std::vector<Box>& covers, const std::vector<Box>& contents) {
  std::vector<std::string> found;
  for (const Box& a : covers) {
    for (const Box& b : contents) {
      const double w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0), h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
      if (w > 0.5 && h > 0.5) found.push_back(a.name + " covers " + b.name);
    }
  }
  return found;
}

std::size_t countOf(const std::vector<Box>& boxes, const std::string& part) {
  std::size_t n = 0;
  for (const Box& box : boxes) n += box.name.find(part) != std::string::npos ? 1 : 0;
  return n;
}

const std::vector<std::string> kLabels = {"/hand_label", "/rule_label"};

class TableCoverEndToEndTest : public testsupport::EndToEndTest {};

TEST_F(TableCoverEndToEndTest, NoMarkButtonOrClipCoversTheLabelsTheDiscardsOrTheOwnHand) {
  // The player deals first and holds a lone pair of 25s; the right and the opposite bots declare
  // ting with their first discards; the left bot lets its 25 go, which offers the player a peng.
  const std::vector<int> mine = {25, 25, 11, 14, 17, 31, 34, 37, 41, 42, 43, 44, 46, 19};
  const std::vector<int> right = {12, 13, 15, 16, 18, 21, 22, 23, 26, 27, 28, 32, 33};
  const std::vector<int> opposite = {12, 13, 15, 16, 18, 21, 22, 23, 26, 27, 28, 35, 36};
  const std::vector<int> left = {25, 29, 29, 38, 38, 39, 39, 45, 45, 47, 47, 24, 24};
  std::vector<int> wall = mine;
  for (const auto* hand : {&right, &opposite, &left}) wall.insert(wall.end(), hand->begin(), hand->end());
  ASSERT_NO_FATAL_FAILURE(startTable(Json{{"pao", true},
                                          {"wall", wall},
                                          {"bots", Json::array()},
                                          {"ting", Json::array({2, 3})},
                                          {"discards", {{"4", Json::array({25})}}},
                                          {"bot_delay", 0.4},
                                          {"deal_delay", 1.0},
                                          {"turn_timeout", 60},
                                          {"claim_timeout", 60}}));

  // The pao stage: the bet buttons below the rule label, the clock between the two labels.
  auto nodes = dumpUntil([](const auto& n) { return find(n, "btn_1zui").has_value(); }, 300);
  ASSERT_TRUE(find(nodes, "btn_1zui").has_value()) << "no pao stage";
  auto covers = boxesOf(nodes, {"/btn_buxia", "/btn_1zui", "/btn_2zui", "/clock_bg"});
  ASSERT_GE(countOf(covers, "/btn_"), 3u);
  EXPECT_EQ(overlaps(covers, boxesOf(nodes, kLabels)), std::vector<std::string>{});
  EXPECT_EQ(countOf(boxesOf(nodes, kLabels), "/rule_label"), 1u) << "the rule label is shown at the pao stage";
  if (const char* folder = std::getenv("MJ_WINDOW_SHOTS")) {
    ASSERT_TRUE(m_client->command(std::string("shot ") + folder + "/table-pao.png").ok());
  }
  ASSERT_TRUE(m_client->command("tap btn_1zui").ok());

  // The player's first discard; the two bots' ting clips play as they declare.
  nodes = dumpUntil([](const auto& n) { return find(n, "status_panel").has_value(); }, 300);
  ASSERT_TRUE(find(nodes, "status_panel").has_value()) << "no table";
  // The dice, then the own seat's deal.
  ASSERT_TRUE(m_client->command("fast 6.5").ok());
  ASSERT_TRUE(m_client->command("tap hand_46").ok());
  ASSERT_TRUE(m_client->command("fast 0.2").ok());
  ASSERT_TRUE(m_client->command("tap hand_46").ok());
  nodes = dumpUntil([](const auto& n) { return find(n, "AnimationTING").has_value(); }, 200);
  auto clips = boxesOf(nodes, {"/clip_word"});
  ASSERT_FALSE(clips.empty()) << "no ting clip";
  EXPECT_EQ(overlaps(clips, boxesOf(nodes, kLabels)), std::vector<std::string>{});

  // The claim: both ting marks stand, the right seat has discarded, the bar offers peng and pass.
  nodes = dumpUntil([](const auto& n) { return find(n, "action_2").has_value(); }, 300);
  ASSERT_TRUE(find(nodes, "action_2").has_value()) << "no peng offered";
  covers = boxesOf(nodes, {"/ting_mark_", "/action_list/", "/clock_bg"});
  EXPECT_EQ(countOf(covers, "/ting_mark_"), 2u);
  EXPECT_GE(countOf(covers, "/action_2"), 1u);
  const auto contents = boxesOf(nodes, {"/hand_label", "/rule_label", "/out_mj_", "/player_my_ui/hand_"});
  EXPECT_GE(countOf(contents, "/out_mj_2"), 1u) << "the right seat has a discard to keep in sight";
  EXPECT_EQ(countOf(contents, "/hand_label"), 1u);
  EXPECT_GE(countOf(contents, "/player_my_ui/hand_"), 13u);
  EXPECT_EQ(overlaps(covers, contents), std::vector<std::string>{});
  // The ting marks keep off the clock as well.
  EXPECT_EQ(overlaps(boxesOf(nodes, {"/ting_mark_"}), boxesOf(nodes, {"/clock_bg"})), std::vector<std::string>{});
  if (const char* folder = std::getenv("MJ_WINDOW_SHOTS")) {
    ASSERT_TRUE(m_client->command(std::string("shot ") + folder + "/table-claim-ting.png").ok());
  }

  // The peng's clip at the own seat.
  ASSERT_TRUE(m_client->command("tap action_2").ok());
  nodes = dumpUntil([](const auto& n) { return find(n, "AnimationPENG").has_value(); }, 100);
  clips = boxesOf(nodes, {"/clip_word"});
  ASSERT_FALSE(clips.empty()) << "no peng clip";
  EXPECT_EQ(overlaps(clips, boxesOf(nodes, kLabels)), std::vector<std::string>{});
  if (const char* folder = std::getenv("MJ_WINDOW_SHOTS")) {
    ASSERT_TRUE(m_client->command(std::string("shot ") + folder + "/table-peng-clip.png").ok());
  }
}

}  // namespace

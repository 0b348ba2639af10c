// The seats' badges, flowers and chat as a player meets them: the desktop program, driven
// through its test driver, plays at the scripted server's table mode on 127.0.0.1, whose bots'
// head addresses point at the scripted HTTP server: one at a real picture, one at a page that
// is no picture, one at an address of another scheme. A bot's flower is laid out after the
// deal, another bot goes offline and a third says a line.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "EndToEndTest.h"
#include "LoginTestSupport.h"

namespace {

using Json = nlohmann::json;
using testsupport::dumpNodes;
using testsupport::find;

constexpr const char* kDefaultHead = "hall/Common/default_head_2.png";
constexpr const char* kLine = "快点出牌吧";

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The first visible node of that name inside the node at path `within`.
std::optional<Json> inside(const std::vector<Json>& nodes, const std::string& within, const std::string& name) {
  for (const Json& node : nodes) {
    if (node.value("name", "") == name && node.value("visible", false) &&
        node.value("path", "").rfind(within + "/", 0) == 0) {
      return node;
    }
  }
  return std::nullopt;
}

// The visible nodes whose path ends with that tail.
std::vector<Json> endingWith(const std::vector<Json>& nodes, const std::string& tail) {
  std::vector<Json> found;
  for (const Json& node : nodes) {
    const std::string path = node.value("path", "");
    if (node.value("visible", false) && path.size() >= tail.size() &&
        path.compare(path.size() - tail.size(), tail.size(), tail) == 0) {
      found.push_back(node);
    }
  }
  return found;
}

// The badge of a seat by its nickname: the path of its "head_<n>" node.
std::string badgeOf(const std::vector<Json>& nodes, const std::string& nick) {
  for (const Json& node : nodes) {
    if (node.value("name", "") != "head_nick" || node.value("text", "") != nick) continue;
    const std::string path = node.value("path", "");
    return path.substr(0, path.rfind('/'));
  }
  return {};
}

std::string headImage(const std::vector<Json>& nodes, const std::string& badge) {
  const auto head = inside(nodes, badge, "head_picture");
  return head ? head->value("image", "") : "(no head picture)";
}

class SeatWidgetsEndToEndTest : public testsupport::EndToEndTest {
 protected:
  app::test::HttpPeer m_http;
};

TEST_F(SeatWidgetsEndToEndTest, BadgesShowHeadsTheDealerTheOfflineMarkAndALineBesideABotsFlower) {
  ASSERT_TRUE(m_http.started());
  const std::string picture = fileBytes(std::string(MJ_SOURCE_DIR) + "/res/hall/Common/default_head_5.png");
  ASSERT_FALSE(picture.empty());
  m_http.addFile("head.png", picture);

  // The player (server seat 1) deals and holds the turn; the next seat's first tile is a flower.
  std::vector<int> wall = {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25,
                           51, 31, 32, 33, 34, 35, 36, 37, 38, 39, 41, 42, 43};
  const Json players = Json::array({
      {{"usI", 20001}, {"niN", "东风"}, {"icID", m_http.fileUrl("head.png")}, {"mo", 1200}, {"st", 0}},
      {{"usI", 20002}, {"niN", "南风"}, {"icID", m_http.base() + "/status/200?body=<html>"}, {"st", 0}},
      {{"usI", 20003}, {"niN", "西风"}, {"icID", "ftp://127.0.0.1/x"}, {"st", 0}},
  });
  ASSERT_NO_FATAL_FAILURE(startTable(Json{{"pao", false},
                                          {"flowers", true},
                                          {"wall", wall},
                                          {"players", players},
                                          {"turn_timeout", 60.0},
                                          {"bots", Json::array()},
                                          {"bot_delay", 0.3},
                                          {"deal_delay", 1.0},
                                          {"table_script", Json::array({
                                                               {{"do", "away"}, {"seat", 4}, {"after", 2.0}},
                                                               {{"do", "say"}, {"seat", 3}, {"text", kLine}, {"after", 3.0}},
                                                           })}}));

  // The line in a bubble beside its sender, the opposite seat: the bubble reaches left from
  // its point (W - 315, H - 70 - the label's 40). The program's clock runs in real time
  // between commands and a bubble lives 2 s, so the screen is watched from the start.
  auto nodes = dumpUntil([](const auto& n) { return find(n, "chat_text").has_value(); }, 200);
  const auto line = find(nodes, "chat_text");
  ASSERT_TRUE(line.has_value()) << "the line never showed";
  EXPECT_EQ(line->value("text", ""), kLine);
  EXPECT_EQ(line->value("path", ""), "MjGameScene/GameLayer/player_chat/chat_bubble_3/chat_text_box/chat_text");
  const auto bubble = find(nodes, "chat_bubble_3");
  ASSERT_TRUE(bubble.has_value());
  EXPECT_FLOAT_EQ(bubble->value("x", 0.0) + bubble->value("w", 0.0), 1280 - 315);
  EXPECT_FLOAT_EQ(bubble->value("y", 0.0), 720 - 70 - 40);
  EXPECT_FLOAT_EQ(bubble->value("w", 0.0), 132);
  EXPECT_FLOAT_EQ(bubble->value("h", 0.0), 85);
  const std::string talk = (m_dir.path() / "seat-chat.png").string();
  ASSERT_TRUE(m_client->command("shot " + talk).ok());
  if (const char* folder = std::getenv("MJ_WINDOW_SHOTS")) {
    ASSERT_TRUE(m_client->command(std::string("shot ") + folder + "/table-seat-chat.png").ok());
  }
  ASSERT_TRUE(m_client->command("fast 2.1").ok());
  nodes = dumpNodes(*m_client);
  EXPECT_FALSE(find(nodes, "chat_bubble_3").has_value()) << "the bubble outlived its 2 s";
  EXPECT_FALSE(find(nodes, "chat_text").has_value());

  // The badges with their heads, the dealer icon, the flower laid out and the offline mark.
  nodes = dumpUntil(
      [](const auto& n) {
        return find(n, "flower_51").has_value() && find(n, "head_offline").has_value() &&
               find(n, "head_zhuang").has_value();
      },
      200);
  const std::string east = badgeOf(nodes, "东风");
  const std::string south = badgeOf(nodes, "南风");
  const std::string west = badgeOf(nodes, "西风");
  ASSERT_FALSE(east.empty()) << "no badge of 东风";
  ASSERT_FALSE(south.empty()) << "no badge of 南风";
  EXPECT_TRUE(south.ends_with("/head_3")) << "the line's sender is not the opposite seat: " << south;
  ASSERT_FALSE(west.empty()) << "no badge of 西风";

  // The picture bot's head comes from its saved file by its full path; it may arrive a frame
  // after the badge.
  nodes = dumpUntil([&](const auto& n) { return headImage(n, east).ends_with("/20001.jpg"); }, 50);
  const std::string saved = headImage(nodes, east);
  EXPECT_TRUE(saved.ends_with("/cache/20001.jpg")) << saved;
  EXPECT_TRUE(std::filesystem::path(saved).is_absolute()) << saved;
  EXPECT_TRUE(fileBytes(saved) == picture) << "the saved file is not the served picture";
  EXPECT_EQ(fileBytes(saved + ".url"), m_http.fileUrl("head.png"));
  EXPECT_EQ(m_http.requests("/files/head.png").size(), 1u);
  // A page that is no picture is fetched and not kept; an address of another scheme is not
  // fetched at all: both keep the default head.
  EXPECT_EQ(headImage(nodes, south), kDefaultHead);
  EXPECT_EQ(headImage(nodes, west), kDefaultHead);
  EXPECT_EQ(m_http.requests("/status/200").size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(m_dir.path() / "cache" / "20002.jpg"));
  EXPECT_EQ(m_http.requests().size(), 2u) << "nothing else was asked of the HTTP server";

  // The dealer icon is on the player's badge alone; the offline mark on the bot that left.
  const auto dealers = endingWith(nodes, "/head_zhuang");
  ASSERT_EQ(dealers.size(), 1u);
  EXPECT_EQ(dealers[0].value("path", "").rfind(badgeOf(nodes, "房主") + "/", 0), 0u) << dealers[0].value("path", "");
  const auto offline = endingWith(nodes, "/head_offline");
  ASSERT_EQ(offline.size(), 1u);
  EXPECT_EQ(offline[0].value("path", "").rfind(west + "/", 0), 0u) << offline[0].value("path", "");
  EXPECT_EQ(inside(nodes, east, "head_fortune").value_or(Json::object()).value("text", ""), "1200");

  // The flower beside the seat that laid it out.
  const auto flower = find(nodes, "flower_51");
  ASSERT_TRUE(flower.has_value());
  EXPECT_NE(flower->value("path", "").find("flower_display_2"), std::string::npos) << flower->value("path", "");

  const std::string shot = (m_dir.path() / "seat-widgets.png").string();
  ASSERT_TRUE(m_client->command("shot " + shot).ok());
  EXPECT_TRUE(std::filesystem::file_size(shot) > 0);
  if (const char* folder = std::getenv("MJ_WINDOW_SHOTS")) {
    ASSERT_TRUE(m_client->command(std::string("shot ") + folder + "/table-seat-widgets.png").ok());
  }

  EXPECT_EQ(m_http.requests("/files/head.png").size(), 1u) << "the picture was asked again";

  EXPECT_TRUE(m_client->command("quit").ok());
  EXPECT_EQ(m_client->stop(), 0);
}

}  // namespace

// Past games as a player meets them in the desktop program, driven through its test driver,
// against the scripted game server and the scripted record server on 127.0.0.1: the record
// button lists the rooms, a room's button its rounds, a round's button replays it through the
// table to the end dialog, and the list closes.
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
using testsupport::framesOf;
using testsupport::hasPath;
using testsupport::textsOf;

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(MJ_PEER_DIR) + "/records/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

Json people(std::initializer_list<std::pair<const char*, int>> rows) {
  Json list = Json::array();
  for (const auto& [name, score] : rows) list.push_back({{"niN", name}, {"ca", score}});
  return list;
}

bool shows(const std::vector<Json>& nodes, const std::string& text) {
  for (const Json& node : nodes) {
    if (node.value("visible", false) && node.value("text", "") == text) return true;
  }
  return false;
}

Json twoRooms() {
  return Json::array({
      {{"ti", "20:15"}, {"da", "2026-12-28"}, {"roID", 123456},
       {"usL", people({{"房主", 12}, {"东风", -4}, {"南风", -6}, {"西风", -2}})}},
      {{"ti", "09:02"}, {"da", "2026-12-27"}, {"roID", 654321},
       {"usL", people({{"房主", -3}, {"甲", 1}, {"乙", 2}, {"丙", 0}})}},
  });
}

// The build's game id on the program's command line: the table that replays (xuzhou 10007,
// hongzhong 10006) or the one that has no replay mode (changzhou 10008).
class ReplayEndToEndTest : public testsupport::GameIdEndToEndTest {
 protected:
  // Signs in to a hall that lists `rooms` and serves `rounds`, and opens the room list.
  void toTheRoomList(const Json& rooms, const Json& rounds) {
    start(Json{{"kind", "hall"},
               {"notice", nullptr},
               {"records", rooms},
               {"rounds", rounds},
               {"server_info", {{"reURL", m_records.base() + "/files/"}}}});
    ASSERT_FALSE(dumpUntil([](const auto& n) { return find(n, "btn_login").has_value(); }).empty());
    ASSERT_TRUE(m_client->command("tap btn_login").ok());
    ASSERT_TRUE(find(dumpUntil([](const auto& n) { return find(n, "btn_record").has_value(); }), "btn_record"));
    // A first run shows the newcomer's tip over the hall once the login's records are in.
    if (find(dumpUntil([](const auto& n) { return find(n, "txt_content").has_value(); }, 30), "txt_content")) {
      ASSERT_TRUE(m_client->command("fast 0.5").ok());  // it has opened
      const auto closed = m_client->command("tap btn_close");
      ASSERT_TRUE(closed.ok()) << closed.last;
      ASSERT_TRUE(m_client->command("fast 0.3").ok());
    }
    const auto opened = m_client->command("tap btn_record");
    ASSERT_TRUE(opened.ok()) << opened.last;
  }

  app::test::HttpPeer m_records;
};

TEST_P(ReplayEndToEndTest, TheRecordButtonListsRoomsARoomItsRoundsAndARoundReplaysToTheEnd) {
  ASSERT_TRUE(m_records.started());
  m_records.addFile("plain.json", fixture("plain.json"));
  const Json rooms = twoRooms();
  const Json rounds = Json::array({{{"gaST", "20:16"}, {"gaSD", "2026-12-28"}, {"plBF", "plain.json"},
                                    {"usL", people({{"房主", 0}, {"东风", 0}, {"南风", 0}, {"西风", 0}})}}});
  toTheRoomList(rooms, {{"123456", rounds}, {"654321", rounds}});
  if (HasFatalFailure()) return;

  // The rooms: one request without a body, every row's time, date, room and players.
  auto nodes = dumpUntil([](const auto& n) { return textsOf(n, "room_num").size() == 2; });
  const std::vector<Json> asks = framesOf(*m_peer, 50300);
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0]["code"], 5);
  EXPECT_EQ(asks[0]["length"], 0) << "no body";
  EXPECT_EQ(textsOf(nodes, "room_num"), (std::vector<std::string>{"123456", "654321"}));
  EXPECT_EQ(textsOf(nodes, "time_text"), (std::vector<std::string>{"20:15", "09:02"}));
  EXPECT_EQ(textsOf(nodes, "date_text"), (std::vector<std::string>{"2026-12-28", "2026-12-27"}));
  for (const char* text : {"房主", "东风", "南风", "西风", "甲", "乙", "丙", "12", "-4", "-6", "-2", "-3", "1", "2", "0"}) {
    EXPECT_TRUE(shows(nodes, text)) << text;
  }

  // A room's rounds.
  // The first row's button, as a script names it among the rows' equal names.
  const auto firstRoom = m_client->command("tap record_list_btn#1");
  ASSERT_TRUE(firstRoom.ok()) << firstRoom.last;
  nodes = dumpUntil([](const auto& n) { return find(n, "record_btn").has_value(); });
  const std::vector<Json> roundAsks = framesOf(*m_peer, 50302);
  ASSERT_EQ(roundAsks.size(), 1u);
  EXPECT_EQ(roundAsks[0]["body"], (Json{{"roI", 123456}}));
  EXPECT_EQ(textsOf(nodes, "match_num"), (std::vector<std::string>{"第1局"}));

  // The round replays at the table, with its controls, to the end dialog.
  ASSERT_TRUE(m_client->command("tap record_btn#1").ok());
  nodes = dumpUntil([](const auto& n) { return find(n, "VideoControlLayer").has_value(); });
  ASSERT_TRUE(hasPath(nodes, "MjGameScene/GameLayer/VideoControlLayer")) << "no replay table";
  EXPECT_TRUE(find(nodes, "btn_back").has_value());
  EXPECT_EQ(m_records.requests("/files/plain.json").size(), 1u);
  bool ended = false;
  for (int i = 0; i < 80 && !ended; ++i) {
    // Virtual time in steps, real time between them for the heartbeat's answers.
    ASSERT_TRUE(m_client->command("fast 2").ok());
    ASSERT_TRUE(m_client->command("wait 0.02").ok());
    nodes = dumpNodes(*m_client);
    ended = shows(nodes, "播放结束，是否退出");
  }
  ASSERT_TRUE(ended) << "no end dialog";
  EXPECT_TRUE(shows(nodes, "第 1 局") || !textsOf(nodes, "hand_label").empty());
  EXPECT_FALSE(find(nodes, "FriendOverView").has_value()) << "no hand result in a replay";
  for (const int command : {31002, 31004, 30005, 20011, 20014}) {
    EXPECT_TRUE(framesOf(*m_peer, command).empty()) << command << " sent during the replay";
  }

  // Yes: the hall; the list does not reopen. Then the list again, and its close button.
  // The dialog pops in; on a loaded machine its first frames may still hold the touch.
  testsupport::DesktopClient::Answer yes;
  for (int i = 0; i < 5 && !yes.ok(); ++i) {
    ASSERT_TRUE(m_client->command("fast 0.5").ok());
    yes = m_client->command("tap btn_yes");
  }
  ASSERT_TRUE(yes.ok()) << yes.last;
  nodes = dumpUntil([](const auto& n) { return find(n, "btn_record").has_value(); });
  ASSERT_TRUE(find(nodes, "btn_record").has_value());
  ASSERT_TRUE(m_client->command("fast 0.5").ok());
  EXPECT_TRUE(textsOf(dumpNodes(*m_client), "room_num").empty());
  ASSERT_TRUE(m_client->command("tap btn_record").ok());
  ASSERT_EQ(textsOf(dumpUntil([](const auto& n) { return textsOf(n, "room_num").size() == 2; }), "room_num").size(),
            2u);
  ASSERT_TRUE(m_client->command("tap close_btn").ok());
  ASSERT_TRUE(m_client->command("fast 0.5").ok());
  EXPECT_TRUE(textsOf(dumpNodes(*m_client), "room_num").empty());
}

INSTANTIATE_TEST_SUITE_P(Builds, ReplayEndToEndTest, ::testing::Values(10007, 10006), testsupport::gameIdCaseName);

// The changzhou table has no replay mode: its build keeps the rooms' buttons shut.
class ChangzhouRecordEndToEndTest : public ReplayEndToEndTest {};

TEST_P(ChangzhouRecordEndToEndTest, ARoomsButtonAsksForNoRoundsAndOpensNothing) {
  ASSERT_TRUE(m_records.started());
  const Json rounds = Json::array({{{"gaST", "20:16"}, {"gaSD", "2026-12-28"}, {"plBF", "plain.json"},
                                    {"usL", people({{"房主", 0}, {"东风", 0}, {"南风", 0}, {"西风", 0}})}}});
  toTheRoomList(twoRooms(), {{"123456", rounds}, {"654321", rounds}});
  if (HasFatalFailure()) return;
  auto nodes = dumpUntil([](const auto& n) { return textsOf(n, "room_num").size() == 2; });
  ASSERT_EQ(textsOf(nodes, "room_num").size(), 2u) << "the rooms are listed as in every build";
  ASSERT_TRUE(m_client->command("tap record_list_btn").ok());
  ASSERT_TRUE(m_client->command("fast 1").ok());
  ASSERT_TRUE(m_client->command("wait 0.3").ok());
  nodes = dumpNodes(*m_client);
  EXPECT_TRUE(framesOf(*m_peer, 50302).empty()) << "no rounds asked for";
  EXPECT_FALSE(find(nodes, "record_btn").has_value()) << "no round list";
  EXPECT_EQ(textsOf(nodes, "room_num").size(), 2u) << "the room list stays";
}

INSTANTIATE_TEST_SUITE_P(Builds, ChangzhouRecordEndToEndTest, ::testing::Values(10008), testsupport::gameIdCaseName);

// The scenario `make run` plays (scripts/run-client), as it stands: the record list shows the
// rooms of the record index, each with its players' summed scores, and a round of one replays.
// The build of the program's own settings (no game id on its command line).
class MakeRunReplayEndToEndTest : public testsupport::EndToEndTest {
 protected:
  app::test::HttpPeer m_records;
};

TEST_F(MakeRunReplayEndToEndTest, MakeRunsScenarioListsTheRecordedRoomsAndARoundReplaysToItsEnd) {
  ASSERT_TRUE(m_records.started());
  std::ifstream file(std::string(MJ_PEER_DIR) + "/scenarios/run_client.json");
  Json scenario = Json::parse(file, nullptr, false);
  ASSERT_TRUE(scenario.is_object());
  std::ifstream indexFile(std::string(MJ_PEER_DIR) + "/records/rooms.json");
  const Json index = Json::parse(indexFile, nullptr, false);
  ASSERT_TRUE(index.contains("rooms"));
  for (const Json& room : index["rooms"]) {
    for (const Json& round : room["rounds"]) m_records.addFile(round["file"], fixture(round["file"]));
  }
  scenario["server_info"] = {{"reURL", m_records.base() + "/files/"}};
  start(scenario);

  ASSERT_FALSE(dumpUntil([](const auto& n) { return find(n, "btn_login").has_value(); }).empty());
  ASSERT_TRUE(m_client->command("tap btn_login").ok());
  ASSERT_TRUE(find(dumpUntil([](const auto& n) { return find(n, "btn_record").has_value(); }), "btn_record"));
  ASSERT_TRUE(m_client->command("fast 0.5").ok());
  // The notice and the newcomer's tip may stand over the hall; each closes.
  for (int i = 0; i < 3 && find(dumpNodes(*m_client), "btn_close"); ++i) {
    ASSERT_TRUE(m_client->command("tap btn_close").ok());
    ASSERT_TRUE(m_client->command("fast 0.5").ok());
  }

  ASSERT_TRUE(m_client->command("tap btn_record").ok());
  auto nodes = dumpUntil([](const auto& n) { return textsOf(n, "room_num").size() == 4; });
  EXPECT_EQ(textsOf(nodes, "room_num"), (std::vector<std::string>{"123456", "234567", "345678", "456789"}));
  EXPECT_FALSE(find(nodes, "empty_text").has_value());
  // Room 123456: its third hand was 东风's self-drawn win (6 from the others' 2 each).
  EXPECT_EQ(textsOf(nodes, "player_score_2").front(), "6");
  EXPECT_EQ(textsOf(nodes, "player_score_1").front(), "-2");

  ASSERT_TRUE(m_client->command("tap record_list_btn").ok());
  nodes = dumpUntil([](const auto& n) { return find(n, "record_btn").has_value(); });
  ASSERT_FALSE(textsOf(nodes, "match_num").empty());
  ASSERT_TRUE(m_client->command("tap record_btn").ok());
  nodes = dumpUntil([](const auto& n) { return find(n, "VideoControlLayer").has_value(); });
  ASSERT_TRUE(hasPath(nodes, "MjGameScene/GameLayer/VideoControlLayer")) << "no replay table";
  bool ended = false;
  for (int i = 0; i < 80 && !ended; ++i) {
    ASSERT_TRUE(m_client->command("fast 2").ok());
    ASSERT_TRUE(m_client->command("wait 0.02").ok());
    ended = shows(dumpNodes(*m_client), "播放结束，是否退出");
  }
  EXPECT_TRUE(ended) << "no end dialog";
}

}  // namespace

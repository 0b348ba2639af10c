// The desktop program as a newcomer uses it: started against the scripted game server on
// 127.0.0.1, driven through its test driver (a tap on the login button), watched through the
// server's log and the driver's dump of the screen.
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../support/DesktopClient.h"
#include "../support/DriverDump.h"
#include "../support/GameServerPeer.h"
#include "../support/TempDir.h"

namespace {

using Json = nlohmann::json;
using testsupport::DesktopClient;
using testsupport::dumpNodes;
using testsupport::find;
using testsupport::framesOf;
using testsupport::hasPath;
using testsupport::textsOf;

// Whether a visible node of the chat list shows exactly that line.
bool showsChatLine(const std::vector<Json>& nodes, const std::string& line) {
  for (const Json& node : nodes) {
    const std::string path = node.value("path", "");
    if (path.find("/sayListView/") != std::string::npos && node.value("visible", false) &&
        node.value("text", "") == line) {
      return true;
    }
  }
  return false;
}

// The text of the toast on screen, "" when none shows.
std::string toastText(const std::vector<Json>& nodes) {
  for (const Json& node : nodes) {
    const std::string path = node.value("path", "");
    if (node.value("visible", false) && path.size() >= 10 && path.ends_with("/toast/txt")) {
      return node.value("text", "");
    }
  }
  return "";
}

class LobbyEndToEndTest : public ::testing::Test {
 protected:
  void start(const Json& scenario) {
    m_peer = std::make_unique<testsupport::GameServerPeer>(scenario);
    ASSERT_TRUE(m_peer->started()) << m_peer->error();
    m_client = std::make_unique<DesktopClient>(
        MJ_CLIENT_PATH, std::vector<std::string>{"--headless", "--writable", m_dir.path(), "--server",
                                                 "127.0.0.1:" + std::to_string(m_peer->port()), "--drive", "-"});
    ASSERT_TRUE(m_client->started()) << m_client->error();
  }

  // Dumps the screen every 0.1 s of the client's time until `done` holds for a dump.
  std::vector<Json> dumpUntil(const std::function<bool(const std::vector<Json>&)>& done, int tries = 100) {
    return testsupport::dumpUntil(*m_client, done, tries);
  }

  testsupport::TempDir m_dir;
  std::unique_ptr<testsupport::GameServerPeer> m_peer;
  std::unique_ptr<DesktopClient> m_client;
};

TEST_F(LobbyEndToEndTest, TapLoginLandsInTheMainHall) {
  start(Json{{"kind", "hall"}, {"user", {{"niN", "端到端玩家"}, {"diamonds", 6}}}, {"notice", "今日公告"}});

  // The login window is on screen, waiting for a tap.
  auto nodes = dumpUntil([](const auto& n) { return find(n, "btn_login").has_value(); });
  const auto login = find(nodes, "btn_login");
  ASSERT_TRUE(login.has_value()) << "no login window";
  EXPECT_EQ((*login)["text"], "微信登录");
  EXPECT_EQ((*login)["image"], "hall/loginUI/btn_login.png");

  ASSERT_TRUE(m_client->command("tap btn_login").ok());
  nodes = dumpUntil([](const auto& n) {
    const auto name = find(n, "nickName");
    return name && (*name)["text"] == "端到端玩家" && find(n, "lab_notice") &&
           (*find(n, "lab_notice"))["text"] != "";
  });

  // One well-formed login request, with the build's test identity.
  const auto frames = m_peer->log().records("frame");
  std::vector<Json> logins;
  for (const Json& f : frames) {
    if (f.value("command", 0) == 10020) logins.push_back(f);
  }
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0]["code"], 1);
  const Json& body = logins[0]["body"];
  ASSERT_TRUE(body.is_object());
  for (const char* key : {"os", "sp", "ve", "neF", "ac", "niN", "se", "wxP", "wxC", "wxC0", "he", "gaI", "apI"}) {
    EXPECT_TRUE(body.contains(key)) << key;
  }
  EXPECT_EQ(body["gaI"], 10007);
  EXPECT_TRUE(body["ac"].is_string() && !body["ac"].get<std::string>().empty());

  // The main hall with the player's data, the notice line and its buttons.
  const auto name = find(nodes, "nickName");
  ASSERT_TRUE(name.has_value()) << "no main hall";
  EXPECT_EQ((*name)["text"], "端到端玩家");
  EXPECT_EQ((*find(nodes, "lb_id"))["text"], "ID:10086");
  EXPECT_EQ((*find(nodes, "money"))["text"], "6");
  EXPECT_EQ((*find(nodes, "lab_notice"))["text"], "今日公告");
  for (const char* button : {"btn_new", "btn_join", "btn_record", "btn_help", "btn_share", "btn_setting",
                             "btn_money", "btn_ad"}) {
    EXPECT_TRUE(find(nodes, button).has_value()) << button;
  }
  EXPECT_FALSE(find(nodes, "btn_login").has_value());
  // A first run on this device: the newcomer tips stand over the hall.
  EXPECT_TRUE(find(nodes, "txt_content").has_value());

  EXPECT_TRUE(m_client->command("quit").ok());
  EXPECT_EQ(m_client->stop(), 0);
}

// From the main hall through the create window into the waiting room, which fills with the
// server's three scripted players; a chat line each way; then the server starts the game and the
// waiting room hands over to the game manager, which carries no game of this build's type.
TEST_F(LobbyEndToEndTest, CreatedRoomFillsChatsAndStarts) {
  const std::vector<std::string> players{"东风", "南风", "西风"};
  const std::string greeting = "大家好，等人齐了就开始";
  const std::string mine = "马上就来";
  // Short gaps keep the real time low; the script holds before the start until the player has
  // spoken twice, so the full room is on screen for as long as the test looks at it.
  const Json script = Json::array({
      {{"do", "join"}, {"after", 0.2}},
      {{"do", "join"}, {"after", 0.2}},
      {{"do", "say"}, {"seat", 3}, {"text", greeting}, {"after", 0.1}},
      {{"do", "join"}, {"after", 0.2}},
      {{"do", "await_chat"}},
      {{"do", "await_chat"}},
      {{"do", "start"}, {"after", 0.1}},
  });
  start(Json{{"kind", "friend_room"}, {"user", {{"niN", "房主"}, {"diamonds", 6}}}, {"room_script", script}});

  ASSERT_FALSE(dumpUntil([](const auto& n) { return find(n, "btn_login").has_value(); }).empty());
  ASSERT_TRUE(m_client->command("tap btn_login").ok());
  auto nodes = dumpUntil([](const auto& n) {
    const auto name = find(n, "nickName");
    return name && (*name)["text"] == "房主";
  });
  ASSERT_TRUE(find(nodes, "nickName").has_value()) << "no main hall";
  ASSERT_TRUE(m_client->command("fast 0.3").ok());  // the tips' opening
  if (find(dumpNodes(*m_client), "txt_content")) {
    ASSERT_TRUE(m_client->command("tap btn_close").ok());
    ASSERT_TRUE(m_client->command("fast 0.3").ok());
  }

  // The create window, with the configuration's first round count and rule ticked.
  ASSERT_TRUE(m_client->command("tap btn_new").ok());
  ASSERT_TRUE(m_client->command("fast 0.5").ok());
  nodes = dumpNodes(*m_client);
  ASSERT_TRUE(find(nodes, "juShunPanel").has_value()) << "no create window";
  EXPECT_EQ((*find(nodes, "nameLabel"))["text"], "房主的牌局");
  ASSERT_TRUE(m_client->command("tap btn_sure").ok());

  // The waiting room: the owner in seat 1, then the three players as they come.
  nodes = dumpUntil([&](const auto& n) { return textsOf(n, "playerName").size() == 4; });
  EXPECT_EQ(textsOf(nodes, "playerName"), (std::vector<std::string>{"房主", "东风", "南风", "西风"}));
  ASSERT_TRUE(find(nodes, "roomNumberLabel").has_value()) << "no waiting room";
  EXPECT_EQ((*find(nodes, "roomNumberLabel"))["text"], "123456");
  EXPECT_EQ((*find(nodes, "exitRoomLabel"))["text"], "解散房间");
  for (const std::string& name : players) {
    EXPECT_TRUE(showsChatLine(nodes, "系统:玩家(" + name + ")坐下")) << name;
  }
  EXPECT_TRUE(showsChatLine(nodes, "南风: " + greeting));

  // One create request with the window's choices.
  const auto creates = framesOf(*m_peer, 22004);
  ASSERT_EQ(creates.size(), 1u);
  EXPECT_EQ(creates[0]["code"], 2);
  EXPECT_EQ(creates[0]["body"], (Json{{"roS", "8"}, {"RoFS", "1"}, {"wa", "xiazui"}, {"gaI", 10007}}));

  // The player's own line goes out and comes back from the room as from seat 1.
  ASSERT_TRUE(m_client->command("type sayTextField " + mine).ok());
  ASSERT_TRUE(m_client->command("tap sendMsgBtn").ok());
  nodes = dumpUntil([&](const auto& n) { return showsChatLine(n, "房主: " + mine); });
  EXPECT_TRUE(showsChatLine(nodes, "房主: " + mine));
  EXPECT_TRUE(find(nodes, "roomNumberLabel").has_value()) << "the room is still waiting";

  // A second line lets the server start the game.
  ASSERT_TRUE(m_client->command("type sayTextField 开始吧").ok());
  ASSERT_TRUE(m_client->command("tap sendMsgBtn").ok());
  nodes = dumpUntil([](const auto& n) { return hasPath(n, "MjGameScene/GameLayer"); });
  const auto says = framesOf(*m_peer, 23000);
  ASSERT_EQ(says.size(), 2u);
  EXPECT_EQ(says[0]["code"], 2);
  EXPECT_EQ(says[0]["body"], (Json{{"usI", 10086}, {"niN", "房主"}, {"roI", 123456}, {"ty", 0}, {"co", mine}}));
  EXPECT_EQ(says[1]["body"]["co"], "开始吧");

  // The start enters the game: the table's scene with its table root, and nothing of the hall.
  EXPECT_TRUE(hasPath(nodes, "MjGameScene/GameLayer"));
  EXPECT_FALSE(find(nodes, "roomNumberLabel").has_value());
  EXPECT_FALSE(find(nodes, "nickName").has_value());
  EXPECT_EQ(toastText(nodes), "");

  EXPECT_TRUE(m_client->command("quit").ok());
  EXPECT_EQ(m_client->stop(), 0);
}

// Through the keypad into a room that a scripted player owns: the owner's options show once,
// a second player comes and steps away, and the owner's dismissal sends the player back to the
// main hall after its dialog.
TEST_F(LobbyEndToEndTest, JoinedRoomShowsTheOwnersOptionsAndEndsWithTheDismissal) {
  const Json script = Json::array({
      {{"do", "join"}, {"after", 0.2}},
      {{"do", "away"}, {"seat", 3}, {"after", 0.1}},
      {{"do", "await_chat"}},
      {{"do", "dismiss"}, {"after", 0.1}},
  });
  start(Json{{"kind", "friend_room"}, {"user", {{"niN", "来客"}}}, {"room_script", script}});

  ASSERT_FALSE(dumpUntil([](const auto& n) { return find(n, "btn_login").has_value(); }).empty());
  ASSERT_TRUE(m_client->command("tap btn_login").ok());
  auto nodes = dumpUntil([](const auto& n) {
    const auto name = find(n, "nickName");
    return name && (*name)["text"] == "来客";
  });
  ASSERT_TRUE(find(nodes, "nickName").has_value()) << "no main hall";
  ASSERT_TRUE(m_client->command("fast 0.3").ok());  // the tips' opening
  if (find(dumpNodes(*m_client), "txt_content")) {
    ASSERT_TRUE(m_client->command("tap btn_close").ok());
    ASSERT_TRUE(m_client->command("fast 0.3").ok());
  }
  ASSERT_TRUE(m_client->command("tap btn_join").ok());
  ASSERT_TRUE(m_client->command("fast 0.5").ok());
  for (const char* digit : {"6", "5", "4", "3", "2", "1"}) {
    ASSERT_TRUE(m_client->command(std::string("tap btn_code") + digit).ok()) << digit;
  }

  // The room with its owner in seat 1 and the player in seat 2, under the owner's options.
  nodes = dumpUntil([](const auto& n) { return find(n, "sushouLabel").has_value(); });
  ASSERT_TRUE(find(nodes, "roomNumberLabel").has_value()) << "no waiting room";
  EXPECT_EQ((*find(nodes, "roomNumberLabel"))["text"], "654321");
  EXPECT_EQ((*find(nodes, "exitRoomLabel"))["text"], "退出房间");
  EXPECT_EQ((*find(nodes, "nameLabel"))["text"], "东风的牌局");
  EXPECT_EQ((*find(nodes, "sushouLabel"))["text"], "8局");
  const auto enters = framesOf(*m_peer, 22005);
  ASSERT_EQ(enters.size(), 1u);
  EXPECT_EQ(enters[0]["body"], (Json{{"pa", 654321}}));

  // The options close; the next player sits down and steps away.
  ASSERT_TRUE(m_client->command("tap content/btn_sure").ok());
  nodes = dumpUntil([](const auto& n) { return find(n, "leaveImg").has_value(); });
  EXPECT_FALSE(find(nodes, "sushouLabel").has_value());
  EXPECT_EQ(textsOf(nodes, "playerName"), (std::vector<std::string>{"东风", "来客", "南风"}));
  EXPECT_EQ(textsOf(nodes, "leaveImg").size(), 1u);
  EXPECT_TRUE(showsChatLine(nodes, "系统:玩家(南风)坐下"));

  // A line from the player lets the owner dismiss the room: the dialog, then the main hall.
  ASSERT_TRUE(m_client->command("type sayTextField 人呢").ok());
  ASSERT_TRUE(m_client->command("tap sendMsgBtn").ok());
  nodes = dumpUntil([](const auto& n) {
    const auto text = find(n, "txt_content");
    return text && (*text)["text"] == "房间已解散";
  });
  ASSERT_TRUE(find(nodes, "txt_content").has_value()) << "no dismissal dialog";
  ASSERT_TRUE(m_client->command("fast 0.5").ok());  // the dialog's opening
  const auto closed = m_client->command("tap btn_close");
  ASSERT_TRUE(closed.ok()) << closed.last;
  ASSERT_TRUE(m_client->command("fast 0.5").ok());
  nodes = dumpNodes(*m_client);
  EXPECT_FALSE(find(nodes, "roomNumberLabel").has_value());
  EXPECT_FALSE(find(nodes, "txt_content").has_value());
  EXPECT_TRUE(find(nodes, "btn_join").has_value());

  EXPECT_TRUE(m_client->command("quit").ok());
  EXPECT_EQ(m_client->stop(), 0);
}


// The record button: the list of past rooms as the server gives it, the rounds of the last
// room (the driver taps the front-most of the rows' buttons), and the close buttons.
TEST_F(LobbyEndToEndTest, RecordButtonListsPastRoomsAndTheRoundsOfOne) {
  auto seat = [](const char* name, int score) { return Json{{"niN", name}, {"ca", score}}; };
  const Json rooms = Json::array({
      Json{{"ti", "20:15"}, {"da", "2024-05-01"}, {"roID", 123456},
           {"usL", Json::array({seat("东风", 12), seat("南风", -4), seat("西风", 0), seat("北风", -8)})}},
      Json{{"ti", "09:02"}, {"da", "2024-04-30"}, {"roID", 654321},
           {"usL", Json::array({seat("甲", 3), seat("乙", -1), seat("丙", -2), seat("丁", 0)})}},
  });
  Json rounds = Json::array();
  for (int n = 1; n <= 3; ++n) {
    rounds.push_back(Json{{"gaST", "09:0" + std::to_string(n)}, {"gaSD", "2024-04-30"},
                          {"plBF", "r_" + std::to_string(n) + ".json"},
                          {"usL", Json::array({seat("甲", n), seat("乙", -n), seat("丙", 0), seat("丁", 0)})}});
  }
  start(Json{{"kind", "hall"}, {"records", rooms}, {"rounds", {{"654321", rounds}}}});
  ASSERT_FALSE(dumpUntil([](const auto& n) { return find(n, "btn_login").has_value(); }).empty());
  ASSERT_TRUE(m_client->command("tap btn_login").ok());
  ASSERT_TRUE(find(dumpUntil([](const auto& n) { return find(n, "nickName").has_value(); }), "nickName"));
  ASSERT_TRUE(m_client->command("fast 0.3").ok());
  if (find(dumpNodes(*m_client), "txt_content")) {
    ASSERT_TRUE(m_client->command("tap btn_close").ok());
    ASSERT_TRUE(m_client->command("fast 0.3").ok());
  }

  ASSERT_TRUE(m_client->command("tap btn_record").ok());
  auto nodes = dumpUntil([](const auto& n) { return textsOf(n, "room_num").size() == 2; });
  const auto asks = framesOf(*m_peer, 50300);
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0]["code"], 5);
  EXPECT_EQ(asks[0]["length"], 0);
  EXPECT_EQ(textsOf(nodes, "room_num"), (std::vector<std::string>{"123456", "654321"}));
  EXPECT_EQ(textsOf(nodes, "time_text"), (std::vector<std::string>{"20:15", "09:02"}));
  EXPECT_EQ(textsOf(nodes, "date_text"), (std::vector<std::string>{"2024-05-01", "2024-04-30"}));
  EXPECT_EQ(textsOf(nodes, "player_name_1"), (std::vector<std::string>{"东风", "甲"}));
  EXPECT_EQ(textsOf(nodes, "player_name_4"), (std::vector<std::string>{"北风", "丁"}));
  EXPECT_EQ(textsOf(nodes, "player_score_2"), (std::vector<std::string>{"-4", "-1"}));
  EXPECT_EQ(textsOf(nodes, "player_score_4"), (std::vector<std::string>{"-8", "0"}));

  ASSERT_TRUE(m_client->command("tap record_list_btn").ok());
  nodes = dumpUntil([](const auto& n) { return textsOf(n, "match_num").size() == 3; });
  EXPECT_EQ(textsOf(nodes, "match_num"), (std::vector<std::string>{"第1局", "第2局", "第3局"}));
  // The room list stays below: its two rows are drawn first.
  EXPECT_EQ(textsOf(nodes, "player_score_1"), (std::vector<std::string>{"12", "3", "1", "2", "3"}));
  const auto roundAsks = framesOf(*m_peer, 50302);
  ASSERT_EQ(roundAsks.size(), 1u);
  EXPECT_EQ(roundAsks[0]["body"], (Json{{"roI", 654321}}));

  // The round list's close button, then the room list's.
  ASSERT_TRUE(m_client->command("tap close_btn").ok());
  ASSERT_TRUE(m_client->command("fast 0.1").ok());
  nodes = dumpNodes(*m_client);
  EXPECT_TRUE(textsOf(nodes, "match_num").empty());
  EXPECT_EQ(textsOf(nodes, "room_num").size(), 2u);
  ASSERT_TRUE(m_client->command("tap close_btn").ok());
  ASSERT_TRUE(m_client->command("fast 0.1").ok());
  nodes = dumpNodes(*m_client);
  EXPECT_TRUE(textsOf(nodes, "room_num").empty());
  EXPECT_TRUE(find(nodes, "btn_record").has_value());

  EXPECT_TRUE(m_client->command("quit").ok());
  EXPECT_EQ(m_client->stop(), 0);
}


// The width and height of a PNG file, from its header; zeros when it is none.
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24] = {};
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return {0, 0};
  const auto word = [&](int at) {
    return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
           (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]};
  };
  return {word(16), word(20)};
}

// A player seated in a running game: the login resumes it at the table; the back key stays
// there; the server's leave answer brings the main hall back in portrait, whose processor then
// hears the server's notices again.
TEST_F(LobbyEndToEndTest, TheTableIsEnteredAndLeftOnTheServersWord) {
  start(Json{{"kind", "friend_room"}, {"user", {{"niN", "房主"}}},
             {"seated", {{"gaT", 5}, {"roomNumber", 123456}, {"plI", 900001}}}});
  ASSERT_FALSE(dumpUntil([](const auto& n) { return find(n, "btn_login").has_value(); }).empty());
  ASSERT_TRUE(m_client->command("tap btn_login").ok());
  auto nodes = dumpUntil([](const auto& n) { return hasPath(n, "MjGameScene/GameLayer"); });
  ASSERT_TRUE(hasPath(nodes, "MjGameScene/GameLayer")) << "no table";
  EXPECT_FALSE(find(nodes, "nickName").has_value()) << "the hall's windows are closed";

  const std::string table = (m_dir.path() / "table.png").string();
  ASSERT_TRUE(m_client->command("shot " + table).ok());
  EXPECT_EQ(pngSize(table), (std::pair<std::uint32_t, std::uint32_t>{1280, 720}));

  ASSERT_TRUE(m_client->command("key back").ok());
  ASSERT_TRUE(m_client->command("fast 0.5").ok());
  nodes = dumpNodes(*m_client);
  EXPECT_TRUE(hasPath(nodes, "MjGameScene/GameLayer")) << "the back key leaves nobody";
  EXPECT_FALSE(find(nodes, "txt_content").has_value()) << "no question over the table";

  ASSERT_TRUE(m_peer->command(R"(push {"code": 2, "command": 20014, "body": {}})"));
  nodes = dumpUntil([](const auto& n) { return find(n, "nickName").has_value(); });
  ASSERT_TRUE(find(nodes, "nickName").has_value()) << "no main hall";
  EXPECT_FALSE(hasPath(nodes, "MjGameScene"));
  const std::string hall = (m_dir.path() / "hall.png").string();
  ASSERT_TRUE(m_client->command("shot " + hall).ok());
  EXPECT_EQ(pngSize(hall), (std::pair<std::uint32_t, std::uint32_t>{720, 1280}));

  ASSERT_TRUE(m_peer->command(R"(push {"code": 6, "command": 60009, "body": {"ti": 3, "co": "大厅公告"}})"));
  nodes = dumpUntil([](const auto& n) { return toastText(n) == "大厅公告"; });
  EXPECT_EQ(toastText(nodes), "大厅公告");

  EXPECT_TRUE(m_client->command("quit").ok());
  EXPECT_EQ(m_client->stop(), 0);
}

}  // namespace

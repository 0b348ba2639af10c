// The lists of past games: the rooms and the rounds of one room, their requests to the game
// server, their rows, the record download of a round and the replay it starts.
#include "RecordServerSupport.h"

#include <fmt/format.h>

#include "NetTestSupport.h"
#include "app/games/GameModules.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "app/hall/network/SocketProcesser.h"
#include "app/hall/socket/HallSocketProcesser.h"
#include "app/hall/wnds/record/MatchRecordDialog.h"
#include "app/hall/wnds/record/RecordDialog.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/Text.h"

namespace app::test {
namespace {

Json player(const char* name, Json score) { return Json{{"niN", name}, {"ca", std::move(score)}}; }

// Two rooms: four players with numbers, three with texts.
Json rooms() {
  return Json::array({
      Json{{"ti", "20:15"}, {"da", "2024-05-01"}, {"roID", 123456},
           {"usL", Json::array({player("东风", 12), player("南风", -4), player("西风", 0), player("北风", -8)})}},
      Json{{"ti", "09:02"}, {"da", "2024-04-30"}, {"roID", "654321"},
           {"usL", Json::array({player("甲", "+3"), player("乙", 1.5), player("丙", -4.5)})}},
  });
}

Json round(int n, const std::string& file) {
  return Json{{"gaST", fmt::format("20:{:02}", n)}, {"gaSD", "2024-05-01"}, {"plBF", file},
              {"usL", Json::array({player("东风", n), player("南风", -n), player("西风", 0), player("北风", 0)})}};
}

Json rounds(int count, const std::string& prefix = "r_") {
  Json list = Json::array();
  for (int n = 1; n <= count; ++n) list.push_back(round(n, fmt::format("{}{}.json", prefix, n)));
  return list;
}

// A short round of the signed-in player.
std::string aRound() {
  Json start = {{"plID", kPlayId}, {"clC", Json::array({11, 12, 13})}};
  return recordText({to(10086, 31001, start), to(20002, 31001, start), to(10086, 31011), to(10086, 31003),
                     to(20002, 31011), to(10086, 31004), to(10086, 31006)});
}

// Takes the game messages the replay feeds, as the table's processor would.
class TableStandIn : public SocketProcesser {
 public:
  TableStandIn() {
    for (int cmd : {31001, 31003, 31004, 31006, 31011}) {
      bindCmd(cmd, [this](int c, const nlohmann::json&) { commands.push_back(c); });
    }
  }
  std::vector<int> commands;
};

class RecordWindowsTest : public RecordServerTest {
 protected:
  std::shared_ptr<MatchRecordDialog> openRounds(const Json& list) {
    auto wnd = stack().pushWnd<MatchRecordDialog>(Json(123456));
    deliver(CODE_TYPE_USER, 50303, Json{{"li", list}});
    return wnd;
  }
  // Runs until the record downloads have ended.
  bool downloadsEnd() {
    return runUntil([] { return HttpManager::pendingCount() == 0; });
  }
  std::vector<std::string> requestedFiles() const {
    std::vector<std::string> out;
    for (const Json& r : m_http.requests()) out.push_back(r.value("path", ""));
    return out;
  }

};

TEST(RecordLayouts, HoldTheWidgetsOfTheirRows) {
  engine::FileUtils::getInstance().setDefaultResourceRootPath(std::string(MJ_SOURCE_DIR) + "/");
  engine::FileUtils::getInstance().setSearchPaths({"res/"});
  using engine::ui::WidgetKind;
  std::vector<engine::ui::ExpectedWidget> players;
  for (int n = 1; n <= 4; ++n) {
    players.push_back({fmt::format("scrollViewItem/player_name_{}", n), WidgetKind::Text});
    players.push_back({fmt::format("scrollViewItem/player_score_{}", n), WidgetKind::Text});
  }
  const std::vector<std::pair<const char*, std::vector<engine::ui::ExpectedWidget>>> table = {
      {"hall/record_dialog",
       {{"scrollViewItem/time_text", WidgetKind::Text}, {"scrollViewItem/date_text", WidgetKind::Text},
        {"scrollViewItem/room_num", WidgetKind::Text}, {"scrollViewItem/record_list_btn", WidgetKind::Button}}},
      {"hall/record_match_dialog",
       {{"scrollViewItem/time_text", WidgetKind::Text}, {"scrollViewItem/date_text", WidgetKind::Text},
        {"scrollViewItem/match_num", WidgetKind::Text}, {"scrollViewItem/record_btn", WidgetKind::Button}}},
  };
  for (auto [layout, expected] : table) {
    expected.insert(expected.end(), players.begin(), players.end());
    EXPECT_EQ(engine::ui::missingWidgets(layout, expected), std::vector<std::string>{}) << layout;
  }
  engine::FileUtils::destroyInstance();
}

// The road a player takes: the record button, the rooms, a room's rounds, back to the hall.
TEST_F(RecordWindowsTest, RoomsThenTheRoundsOfOneFromTheServer) {
  loginWithRecords(Json{{"records", rooms()}, {"rounds", {{"123456", rounds(3)}}}});
  auto hall = stack().getWnd<HallMain>();
  tap(*widget<engine::ui::Button>(*hall, "btn_record"));
  auto list = stack().getWnd<RecordDialog>();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(runUntil([&] { return rowShowing(*list, 2) != nullptr; }));

  const auto asks = peerFrames(50300);
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0]["code"], CODE_TYPE_USER);
  EXPECT_EQ(asks[0]["length"], 0) << "no body";
  engine::ui::Widget* first = rowShowing(*list, 1);
  EXPECT_EQ(rowText(first, "time_text"), "20:15");
  EXPECT_EQ(rowText(first, "date_text"), "2024-05-01");
  EXPECT_EQ(rowText(first, "room_num"), "123456");
  EXPECT_EQ(players(first), (std::vector<std::string>{"东风 12", "南风 -4", "西风 0", "北风 -8"}));
  engine::ui::Widget* second = rowShowing(*list, 2);
  EXPECT_EQ(rowText(second, "room_num"), "654321");
  EXPECT_EQ(players(second), (std::vector<std::string>{"甲 +3", "乙 1.5", "丙 -4.5", " "}));
  EXPECT_EQ(rowShowing(*list, 3), nullptr);

  tapRowButton(*list, 1, "record_list_btn");
  auto detail = std::dynamic_pointer_cast<MatchRecordDialog>(stack().getTopWnd());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->getRoomId(), 123456);
  ASSERT_TRUE(runUntil([&] { return rowShowing(*detail, 3) != nullptr; }));
  const auto roundAsks = peerFrames(50302);
  ASSERT_EQ(roundAsks.size(), 1u);
  EXPECT_EQ(roundAsks[0]["code"], CODE_TYPE_USER);
  EXPECT_EQ(roundAsks[0]["body"], (Json{{"roI", 123456}}));
  for (int n = 1; n <= 3; ++n) {
    engine::ui::Widget* row = rowShowing(*detail, n);
    EXPECT_EQ(rowText(row, "match_num"), fmt::format("第{}局", n));
    EXPECT_EQ(rowText(row, "time_text"), fmt::format("20:{:02}", n));
    EXPECT_EQ(rowText(row, "player_score_2"), std::to_string(-n));
  }

  // The second room has no rounds on the server.
  tap(*widget<engine::ui::Button>(*detail, "close_btn"));
  EXPECT_EQ(topClass(), "RecordDialog");
  tapRowButton(*list, 2, "record_list_btn");
  detail = std::dynamic_pointer_cast<MatchRecordDialog>(stack().getTopWnd());
  ASSERT_TRUE(runUntil([this] { return peerFrames(50302).size() == 2; }));
  EXPECT_EQ(peerFrames(50302)[1]["body"], (Json{{"roI", "654321"}}));
  settle();
  EXPECT_EQ(rowShowing(*detail, 1), nullptr);

  // The back key, as the main scene hands it to the window stack.
  stack().disPatchKeyBackEvent();
  EXPECT_EQ(topClass(), "RecordDialog");
  stack().disPatchKeyBackEvent();
  EXPECT_EQ(topClass(), "HallMain");
  // Each list took its processor out of the chain when it closed.
  EXPECT_EQ(SocketManager::getInstance().processerCount(), 1u);
}

// The round list leads only to a replay. A build whose table plays none back (the changzhou
// rules, as the client registers its variants) keeps every room's button shut; a row that
// names no room opens nothing in any build; the replay start refuses such a build too.
TEST_F(RecordWindowsTest, ARoomsButtonOpensNothingWithoutAReplayingTableOrWithoutARoom) {
  loginWithRecords(Json{{"records", rooms()}});
  stack().popAllWnd();
  GameModules::registerAll();
  struct Case {
    int gameId;
    Json roomId;  // null: the row has no `roID`
    bool opens;
  };
  const Case cases[] = {
      {10008, 123456, false}, {10008, "654321", false}, {10007, Json(), false},
      {10007, "", false},     {10006, Json(), false},   {10006, 123456, true},
      {10007, "654321", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.gameId) + " " + c.roomId.dump());
    G().CONFIG_GAEMID = c.gameId;
    FriendRoomInfo::releaseInstance();  // the game type follows the build's game id
    Json row = rooms()[0];
    if (c.roomId.is_null()) {
      row.erase("roID");
    } else {
      row["roID"] = c.roomId;
    }
    const std::size_t asked = peerFrames(50302).size();
    auto list = stack().pushWnd<RecordDialog>();
    // The server's own two rooms first, then the row of the case in their place.
    ASSERT_TRUE(runUntil([&] { return rowShowing(*list, 2) != nullptr; }));
    deliver(CODE_TYPE_USER, 50301, Json{{"li", Json::array({row})}});
    ASSERT_EQ(rowShowing(*list, 2), nullptr);
    tapRowButton(*list, 1, "record_list_btn");
    if (c.opens) runUntil([&] { return peerFrames(50302).size() > asked; });
    settle();
    EXPECT_EQ(topClass(), c.opens ? "MatchRecordDialog" : "RecordDialog");
    EXPECT_EQ(peerFrames(50302).size(), asked + (c.opens ? 1 : 0));
    stack().popAllWnd();
  }

  G().CONFIG_GAEMID = 10008;
  FriendRoomInfo::releaseInstance();
  writeRecord("r_1.json", aRound());
  LogCapture log(1);
  EXPECT_FALSE(VideotapeManager::getInstance().reSponseInfo("r_1.json", Json(123456)));
  EXPECT_TRUE(m_entries.empty()) << "no game entered";
  EXPECT_TRUE(log.contains("no replay mode")) << "the refusal is logged";
}

TEST_F(RecordWindowsTest, ARepliesRowsAreBuiltAgainAndAListWithoutRowsIsEmpty) {
  auto list = stack().pushWnd<RecordDialog>();
  // The empty list says it is empty, and only while it is.
  auto emptyTextShown = [&list] {
    auto* text = dynamic_cast<engine::ui::Text*>(list->getRoot()->findByName("empty_text"));
    return text && text->isVisible() && text->getString() == RecordListWnd::kEmptyText;
  };
  deliver(CODE_TYPE_USER, 50301, Json{{"li", rooms()}});
  ASSERT_NE(rowShowing(*list, 2), nullptr);
  EXPECT_FALSE(emptyTextShown());
  // A second reply builds the list again: the row that had four players shows three now.
  Json fewer = rooms();
  std::swap(fewer[0], fewer[1]);
  deliver(CODE_TYPE_USER, 50301, Json{{"li", fewer}});
  EXPECT_EQ(players(rowShowing(*list, 1)), (std::vector<std::string>{"甲 +3", "乙 1.5", "丙 -4.5", " "}));
  for (const Json& reply : {Json::object(), Json{{"li", Json::array()}}, Json{{"li", "rows"}}}) {
    SCOPED_TRACE(reply.dump());
    deliver(CODE_TYPE_USER, 50301, reply);
    EXPECT_EQ(rowShowing(*list, 1), nullptr);
    EXPECT_TRUE(emptyTextShown());
  }
  // Rows that are no records show empty texts.
  deliver(CODE_TYPE_USER, 50301, Json{{"li", Json::array({7, "x", Json{{"usL", 3}}})}});
  ASSERT_NE(rowShowing(*list, 3), nullptr);
  EXPECT_FALSE(emptyTextShown());
  EXPECT_EQ(rowText(rowShowing(*list, 1), "room_num"), "");
  EXPECT_EQ(players(rowShowing(*list, 3)), (std::vector<std::string>{" ", " ", " ", " "}));
}

// While the round list stands above the room list its processor takes every hall command: a
// rooms reply reaches a window without a handler for it and is dropped.
TEST_F(RecordWindowsTest, ARoomsReplyToTheRoundListIsDropped) {
  auto list = stack().pushWnd<RecordDialog>();
  deliver(CODE_TYPE_USER, 50301, Json{{"li", Json::array({rooms()[0]})}});
  auto detail = stack().pushWnd<MatchRecordDialog>(Json(123456));
  deliver(CODE_TYPE_USER, 50301, Json{{"li", rooms()}});
  EXPECT_EQ(rowShowing(*list, 2), nullptr);
  EXPECT_EQ(rowShowing(*detail, 1), nullptr);
}

TEST_F(RecordWindowsTest, OnlyARecordNameIsFetchedAndTheRoundNumberIsSetAnyway) {
  useRecordAddress(m_http.base() + "/files/");
  const std::vector<std::string> refused = {"../x", "a/b", "..", "...", "", "a b", "a?b", "a\\b", "%2e%2e",
                                            std::string(129, 'a')};
  Json list = Json::array({round(1, "r_12.json")});
  for (const std::string& name : refused) list.push_back(round(static_cast<int>(list.size()) + 1, name));
  list.push_back(Json{{"gaST", "x"}, {"plBF", 12}});
  auto detail = openRounds(list);
  m_log.clear();
  for (std::size_t i = 1; i <= list.size(); ++i) {
    SCOPED_TRACE(list[i - 1].dump());
    const std::string name = list[i - 1]["plBF"].is_string() ? list[i - 1]["plBF"].get<std::string>() : "";
    detail->getList()->sclItem(static_cast<int>(i), 0);
    frames(1);
    tapRowButton(*detail, static_cast<int>(i), "record_btn");
    EXPECT_EQ(kPlaybackInfo().getCurrentGamesNum(), static_cast<int>(i));
    EXPECT_EQ(detail->getPendingName(), "r_12.json");
  }
  ASSERT_TRUE(downloadsEnd());
  EXPECT_EQ(requestedFiles(), (std::vector<std::string>{"/files/r_12.json"}));
  EXPECT_NE(m_log.all().find(MatchRecordDialog::kNoRecordText), std::string::npos);
  // A name of 128 characters is one.
  EXPECT_TRUE(detail->getNetRecordFromJson(std::string(128, 'a')));
}

TEST_F(RecordWindowsTest, WithoutARecordAddressNothingIsFetched) {
  for (const std::optional<std::string>& address :
       {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("ftp://x/")}) {
    SCOPED_TRACE(address.value_or("(none)"));
    useRecordAddress(address);
    auto detail = openRounds(rounds(1));
    m_log.clear();
    tapRowButton(*detail, 1, "record_btn");
    EXPECT_EQ(kPlaybackInfo().getCurrentGamesNum(), 1);
    EXPECT_EQ(detail->getPendingName(), "");
    EXPECT_NE(m_log.all().find(MatchRecordDialog::kNoAddressText), std::string::npos);
    stack().popWnd(*detail);
  }
  EXPECT_EQ(HttpManager::pendingCount(), 0u);
  settle(10);
  EXPECT_TRUE(m_http.requests().empty());
}

TEST_F(RecordWindowsTest, ADownloadStartsTheReplayOfItsRound) {
  useRecordAddress(m_http.base() + "/files/");
  m_http.addFile("r_2.json", aRound());
  auto detail = openRounds(rounds(3));
  tapRowButton(*detail, 2, "record_btn");
  ASSERT_TRUE(downloadsEnd());
  EXPECT_EQ(requestedFiles(), (std::vector<std::string>{"/files/r_2.json"}));
  ASSERT_EQ(m_entries.size(), 1u);
  EXPECT_EQ(m_entries[0]["roI"], 123456);
  EXPECT_TRUE(player().isPlayingVideo());
  EXPECT_EQ(kPlaybackInfo().getCurrentGamesNum(), 2);
  EXPECT_TRUE(recordFolderIsEmpty());
  EXPECT_EQ(detail->getPendingName(), "");
}

// A failed or oversized download, another window's file, a second tap and a download that
// comes back after its window closed: at most one replay, and no record left behind.
TEST_F(RecordWindowsTest, NoReplayButFromTheOneAwaitedDownload) {
  useRecordAddress(m_http.base() + "/files/");
  m_http.addFile("r_1.json", aRound());
  m_http.addFile("r_2.json", std::string(5 * 1024 * 1024, ' '));
  auto detail = openRounds(rounds(3));

  tapRowButton(*detail, 3, "record_btn");  // not served: 404
  tapRowButton(*detail, 2, "record_btn");  // 5 MiB
  ASSERT_TRUE(downloadsEnd());
  stack().onResponseNetJson("r_1.json");  // a broadcast nobody here asked for
  EXPECT_TRUE(m_entries.empty());
  EXPECT_FALSE(player().isPlayingVideo());

  tapRowButton(*detail, 1, "record_btn");
  tapRowButton(*detail, 1, "record_btn");
  ASSERT_TRUE(downloadsEnd());
  EXPECT_EQ(requestedFiles().size(), 4u);
  EXPECT_EQ(m_entries.size(), 1u);
  EXPECT_TRUE(player().isPlayingVideo());
  EXPECT_TRUE(recordFolderIsEmpty());

  player().deactivate();
  tapRowButton(*detail, 1, "record_btn");
  stack().popWnd(*detail);
  ASSERT_TRUE(downloadsEnd());
  EXPECT_EQ(requestedFiles().size(), 5u);
  EXPECT_EQ(m_entries.size(), 1u);
  EXPECT_TRUE(recordFolderIsEmpty()) << "a late record is not left in the cache";
}

TEST_F(RecordWindowsTest, APooledRowActsForTheRowItShows) {
  useRecordAddress(m_http.base() + "/files/");
  auto detail = openRounds(rounds(12, "round-"));
  ASSERT_LT(detail->getList()->getPoolSize(), 12);
  detail->getList()->sclItem(7, 0);
  frames(1);
  tapRowButton(*detail, 7, "record_btn");
  EXPECT_EQ(kPlaybackInfo().getCurrentGamesNum(), 7);
  EXPECT_EQ(detail->getPendingName(), "round-7.json");
  ASSERT_TRUE(downloadsEnd());
  EXPECT_EQ(requestedFiles(), (std::vector<std::string>{"/files/round-7.json"}));
}

// The whole road in one process, against both peers, with the Director's clock and the real
// dispatch: a stand-in table takes what the replay feeds, and the game server hears nothing of
// the replay but heartbeats.
TEST_F(RecordWindowsTest, ARoundFromTheListPlaysToItsEnd) {
  VideotapeManager::releaseInstance();  // the player's own links: socket manager, game manager, Director
  loginWithRecords(Json{{"records", rooms()}, {"rounds", {{"123456", rounds(3)}}}});
  m_http.addFile("r_1.json", aRound());
  auto table = std::make_shared<TableStandIn>();
  GameModule game;
  game.loadGameConfig = [] { return true; };
  game.enterGame = [this, table](const Json& entry) {
    m_entries.push_back(entry);
    kGameManager().setEntryComplete(false);
    stack().popAllWnd();
    SocketManager::getInstance().addSocketProcesser(table);
    kGameManager().setEntryComplete(true);
  };
  GameModuleRegistry::getInstance().registerGame("rizirave", std::move(game));

  auto detail = stack().pushWnd<MatchRecordDialog>(Json(123456));
  ASSERT_TRUE(runUntil([&] { return rowShowing(*detail, 3) != nullptr; }));
  const std::size_t framesBefore = peerFrames().size();
  tapRowButton(*detail, 1, "record_btn");
  ASSERT_TRUE(runUntil([this] { return !m_entries.empty(); }));
  EXPECT_TRUE(stack().getWnds().empty());
  EXPECT_EQ(kPlaybackInfo().getCurrentGamesNum(), 1);

  step(1.0 + 9 + 0.8 + 1.6 + 1.6 + 0.1);
  EXPECT_EQ(table->commands, (std::vector<int>{31001, 31011, 31003, 31004}));
  EXPECT_TRUE(VideotapeManager::getInstance().isPlayingEndState());
  step(3.5);
  EXPECT_TRUE(endDialogShows());
  EXPECT_EQ(countOf("CommonDialog"), 1u);
  for (std::size_t i = framesBefore; i < peerFrames().size(); ++i) {
    EXPECT_EQ(peerFrames()[i]["command"], CODE_HEARTBEAT) << peerFrames()[i].dump();
  }
  SocketManager::getInstance().removeSocketProcesser(table.get());
}

}  // namespace
}  // namespace app::test

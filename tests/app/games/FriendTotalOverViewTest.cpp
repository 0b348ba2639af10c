// The final standings: row order from the owner, the scores, the big-winner and owner marks,
// the heads, and what the two buttons do.
#include "InRoomFixture.h"
#include "app/games/common/wnd/mj/FriendTotalOverView.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace app::test {
namespace {

// Checks the final standings window by pushing it with a hand-written result body and reading back
// what its widgets show. The helpers build the body, rows turns the list items into plain Row
// values, and the cases compare those. Some cases also call sortPlayerInfo directly, to see order
// and flags before the window draws them. The room's owner has to be known before the window is
// pushed, since row order and owner mark depend on it.
class FriendTotalOverViewTest : public InRoomWindowTest {
 protected:

  // Totals are counted from a base of 1000, so 1012 is shown as "+12", 981 as "-19" and 1000 as
  // "0".
  static Json record(std::int64_t id, const std::string& nick, std::int64_t to, int hu = 0) {
    return Json{{"usI", id}, {"niN", nick}, {"to", to}, {"hu", hu}};
  }
  // The body of the test cases: the owner (20002) is the third record.
  static Json ranking() {
    return Json{{"plL", Json::array({record(10086, "阿明", 1012, 3), record(20001, "小红", 995, 1),
                                      record(20002, "老王", 1012, 2), record(20003, "张三丰收大吉", 981)})}};
  }


 public:
  // Public, because the free function PrintTo names it; the defaulted comparison lets a whole
  // table be checked with one EXPECT_EQ.
  struct Row {
    std::string nick, id, hu, total;
    bool host, dyj;
    std::string head;
    bool operator==(const Row&) const = default;
  };

 protected:
  static std::vector<Row> rows(const FriendTotalOverView& wnd) {
    std::vector<Row> out;
    auto* list = engine::ui::findWidget<engine::ui::ListView>(wnd.getRoot().get(), "lv_player");
    for (const auto& item : list->getItems()) {
      auto text = [&](const char* name) { return engine::ui::findWidget<engine::ui::Text>(item.get(), name)->getString(); };
      auto image = [&](const char* name) { return engine::ui::findWidget<engine::ui::ImageView>(item.get(), name); };
      out.push_back({text("lab_nick"), text("lab_id"), text("lab_hu_num"), text("lab_total"), image("img_host")->isVisible(),
                     image("img_dyj")->isVisible(), image("img_head")->getShownImage()});
    }
    return out;
  }
  engine::ui::Button* button(const FriendTotalOverView& wnd, const char* name) {
    return engine::ui::findWidget<engine::ui::Button>(wnd.getRoot().get(), name);
  }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the fixture's namespace;
// without it a failed comparison would print raw bytes.
void PrintTo(const FriendTotalOverViewTest::Row& r, std::ostream* os) {
  *os << "{" << r.nick << " " << r.id << " hu " << r.hu << " " << r.total << (r.host ? " host" : "")
      << (r.dyj ? " dyj" : "") << " " << r.head << "}";
}

TEST_F(FriendTotalOverViewTest, RowsStartWithTheOwnerAndMarkEveryHighestGain) {
  auto wnd = stack().pushWnd<FriendTotalOverView>(ranking());
  const std::string head = "hall/Common/default_head_2.png";
  // The body's order is rotated, not sorted by total: the owner at index 2 comes first, then index
  // 3, 0 and 1. The six-character nickname is cut to four, and both totals of 1012 get the mark.
  EXPECT_EQ(rows(*wnd), (std::vector<Row>{{"老王", "20002", "2", "+12", true, true, head},
                                         {"张三丰收", "20003", "0", "-19", false, false, head},
                                         {"阿明", "10086", "3", "+12", false, true, head},
                                         {"小红", "20001", "1", "-5", false, false, head}}));
  EXPECT_EQ(engine::ui::findWidget<engine::ui::Text>(wnd->getRoot().get(), "lab_room_num")->getString(), "房间号:123456");
}

TEST_F(FriendTotalOverViewTest, NoOneAboveEvenIsNoBigWinnerAndEvenReadsZero) {
  const Json body{{"plL", Json::array({record(20002, "老王", 1000), record(10086, "阿明", 1000),
                                        record(20001, "小红", 990), record(20003, "张三", 1000)})}};
  auto sorted = FriendTotalOverView::sortPlayerInfo(body);
  ASSERT_EQ(sorted.size(), 4u);
  EXPECT_TRUE(sorted[0].isMaxCO);  // the highest total, but no gain
  auto wnd = stack().pushWnd<FriendTotalOverView>(body);
  // The flag alone is not enough for the picture: three totals of 1000 share the maximum, but none
  // is above the base, so no row is marked.
  for (const Row& row : rows(*wnd)) EXPECT_FALSE(row.dyj) << row.nick;
  EXPECT_EQ(rows(*wnd)[0].total, "0");
}

TEST_F(FriendTotalOverViewTest, WithoutTheOwnerTheBodysOrderStandsAndTheFirstRowHasTheMark) {
  // No record has this owner id, so there is no index to rotate to and the mark falls back to row
  // 0.
  kFriendRoomInfo().setRoomInfo(Json{{"pa", kFixtureRoom}, {"owI", 99999}, {"pl", Json::array()}});
  auto wnd = stack().pushWnd<FriendTotalOverView>(ranking());
  auto r = rows(*wnd);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].nick, "阿明");
  EXPECT_EQ(r[1].nick, "小红");
  EXPECT_TRUE(r[0].host);
  EXPECT_FALSE(r[1].host || r[2].host || r[3].host);
}

TEST_F(FriendTotalOverViewTest, AtMostFourRecordsAreReadAndStrayEntriesSkipped) {
  Json body = ranking();
  // The stray string goes in front to show that it does not use up one of the four places: four
  // real records still come back and the fifth is dropped.
  body["plL"].insert(body["plL"].begin(), Json("not a record"));
  body["plL"].push_back(record(30000, "第五人", 1100));
  auto sorted = FriendTotalOverView::sortPlayerInfo(body);
  ASSERT_EQ(sorted.size(), 4u);
  for (const auto& e : sorted) EXPECT_NE(e.usI, 30000);
  EXPECT_TRUE(FriendTotalOverView::sortPlayerInfo(Json::object()).empty());
  EXPECT_TRUE(FriendTotalOverView::sortPlayerInfo(Json{{"plL", "x"}}).empty());
}

TEST_F(FriendTotalOverViewTest, AShortAvatarOrAPlayerGoneFromTheTableShowsTheDefaultHead) {
  // Covers three ways of having no usable avatar: too short a value, none given, and a player
  // (20003) without a seat.
  seatFixtureTable({{10086, "阿明", "3"}, {20001, "小红"}, {20002, "老王", "12"}});
  auto wnd = stack().pushWnd<FriendTotalOverView>(ranking());
  for (const Row& row : rows(*wnd)) EXPECT_EQ(row.head, "hall/Common/default_head_2.png") << row.nick;
}

TEST_F(FriendTotalOverViewTest, ShareKeepsTheWindowBackLeavesAndBothClearTheRoomEnd) {
  auto wnd = stack().pushWnd<FriendTotalOverView>(ranking());
  stack().disPatchKeyBackEvent();
  EXPECT_TRUE(stack().getWnd<FriendTotalOverView>()) << "only the back button leads on";
  kFriendRoomInfo().setGameEnd(true);
  tap(*button(*wnd, "btn_share"));
  step(0.2);
  EXPECT_FALSE(kFriendRoomInfo().isGameEnd());
  EXPECT_TRUE(stack().getWnd<FriendTotalOverView>());
  EXPECT_EQ(hostCommands(NativeCall::CMD_WECHAT_SHARE_SCREEN).size(), 1u);
  EXPECT_TRUE(m_host.calls.empty());

  // Set again because the share tap has just cleared it; otherwise the check after the back tap
  // would prove nothing.
  kFriendRoomInfo().setGameEnd(true);
  tap(*button(*wnd, "btn_back"));
  EXPECT_FALSE(kFriendRoomInfo().isGameEnd());
  EXPECT_EQ(m_host.calls, std::vector<std::string>{"exitGame"});
}

}  // namespace
}  // namespace app::test

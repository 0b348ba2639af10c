// The two create windows: the round rows, the radio groups, the client-side checks and the
// request sent to the scripted server.
#include "FriendRoomWindowFixture.h"
#include "app/hall/friendRoom/FriendRoomCreate.h"
#include "app/hall/friendRoom/FriendRoomCreate_VuVidi.h"
#include "app/hall/friendRoom/FriendRoomScene.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"

namespace app::test {
namespace {

using namespace HallSocketCmd;
using engine::ui::CheckBox;

// Window nodes are looked up by name path from the root. Rows count from 1 and the number stands
// twice in a path: row 2 of a panel is selectPanel_2 and its box is selectCheckBox_2.
class FriendRoomCreateTest : public FriendRoomWindowTest {
 protected:
  static engine::Node* find(UIWndBase& wnd, const std::string& path) { return wnd.getRoot()->findByName(path); }
  // Gives null when the path is missing or the node is no CheckBox. tapBox() checks for that,
  // while tests that call isSelected() directly need a row that exists.
  static CheckBox* box(UIWndBase& wnd, const std::string& panel, int i) {
    return dynamic_cast<CheckBox*>(
        find(wnd, panel + "/selectPanel_" + std::to_string(i) + "/selectCheckBox_" + std::to_string(i)));
  }
  // The "?" turns a missing row into a failed text comparison instead of a crash.
  static std::string label(UIWndBase& wnd, const std::string& panel, int i) {
    auto* t = dynamic_cast<engine::ui::Text*>(find(wnd, panel + "/selectPanel_" + std::to_string(i) + "/Label_10"));
    return t ? t->getString() : "?";
  }
  // The row node has to exist even when it is not shown: an unused row is hidden, not removed.
  static bool rowShown(UIWndBase& wnd, const std::string& panel, int i) {
    return find(wnd, panel + "/selectPanel_" + std::to_string(i))->isVisible();
  }
  // A tap as the player makes it: the box toggles itself and tells its listener.
  void tapBox(CheckBox* b) {
    // A failed assertion returns from this helper only; the calling test goes on to its next line.
    ASSERT_TRUE(b);
    tap(*b);
  }
};

// Rounds and fees are paired by position: the second items of "4|8|16" and "1|2|3" make the label
// "8(2钻)". Row 4 has no item and stays hidden. The first row is ticked at opening, so the request
// data is complete without a tap.
TEST_F(FriendRoomCreateTest, OneRowPerRoundCountWithItsFee) {
  setConfig({{"roundSum", "4|8|16"}, {"RoomFeeSum", "1|2|3"}});
  auto wnd = stack().pushWnd<FriendRoomCreate_VuVidi>();
  EXPECT_EQ(label(*wnd, "juShunPanel", 1), "4(1钻)");
  EXPECT_EQ(label(*wnd, "juShunPanel", 2), "8(2钻)");
  EXPECT_EQ(label(*wnd, "juShunPanel", 3), "16(3钻)");
  EXPECT_FALSE(rowShown(*wnd, "juShunPanel", 4));
  EXPECT_TRUE(box(*wnd, "juShunPanel", 1)->isSelected());
  EXPECT_EQ(wnd->getSetData().value("roS", ""), "4");
  EXPECT_EQ(wnd->getSetData().value("RoFS", ""), "1");
  auto* name = dynamic_cast<engine::ui::Text*>(find(*wnd, "nameLabel"));
  EXPECT_EQ(name->getString(), "阿明的牌局");
}

TEST_F(FriendRoomCreateTest, RoundsAndRulesAreRadioGroups) {
  setConfig();
  auto wnd = stack().pushWnd<FriendRoomCreate_VuVidi>();
  EXPECT_EQ(label(*wnd, "wanfanPanel", 1), "下嘴");
  EXPECT_EQ(label(*wnd, "wanfanPanel", 2), "不下嘴");
  tapBox(box(*wnd, "juShunPanel", 2));
  EXPECT_FALSE(box(*wnd, "juShunPanel", 1)->isSelected());
  EXPECT_TRUE(box(*wnd, "juShunPanel", 2)->isSelected());
  // A tap on the ticked box keeps it ticked.
  tapBox(box(*wnd, "juShunPanel", 2));
  EXPECT_TRUE(box(*wnd, "juShunPanel", 2)->isSelected());
  tapBox(box(*wnd, "wanfanPanel", 2));
  EXPECT_FALSE(box(*wnd, "wanfanPanel", 1)->isSelected());
  // The request is compared whole, so a stray key fails too. `wa` carries the title of the rule,
  // not its label, and the round count and fee are text while `gaI` is a number.
  const Json request = wnd->getSetData();
  EXPECT_EQ(request, (Json{{"roS", "16"}, {"RoFS", "2"}, {"wa", "buxiazui"}, {"gaI", 10007}}));
}

// A null fee goes into the configuration as a JSON null, apart from the empty text "". The toast
// is read for refused rows only, so sent rows leave it null.
struct FeeCase {
  const char* name;
  double diamonds;
  const char* fee;
  const char* roomFee;  // isNeedRoomFee
  bool sent;
  const char* toast;
};

class FeeCheckTest : public FriendRoomCreateTest, public ::testing::WithParamInterface<FeeCase> {};

TEST_P(FeeCheckTest, DecidesWhetherTheRequestGoesOut) {
  const FeeCase& c = GetParam();
  setUser("阿明", c.diamonds);
  setConfig({{"roundSum", "8"}, {"RoomFeeSum", c.fee ? Json(c.fee) : Json()}, {"isNeedRoomFee", c.roomFee}});
  connectPeer();
  auto wnd = stack().pushWnd<FriendRoomCreate_VuVidi>();
  wnd->onCreate();
  if (c.sent) {
    ASSERT_TRUE(waitReceived(CODE_FRIEND_ROOM_CREATE, 1));
    Json expected = {{"roS", "8"}, {"wa", "xiazui"}, {"gaI", 10007}};
    // The null test must come before the dereference. A fee that is not a number still travels as
    // it stands when the room is free: "two" with "N" sends RoFS "two".
    if (c.fee && *c.fee) expected["RoFS"] = c.fee;  // a free room without a fee sends none
    EXPECT_EQ(received(CODE_FRIEND_ROOM_CREATE)[0], expected);
    EXPECT_TRUE(LoadingView::getInstance().getVisible());
    EXPECT_EQ(LoadingView::getInstance().getText(), FriendRoomCreateBase::kCreatingText);
  } else {
    // There is no message to wait for here. Checked at once, a request still on its way would go
    // unnoticed, so settle() comes first.
    settle();
    EXPECT_TRUE(received(CODE_FRIEND_ROOM_CREATE).empty());
    EXPECT_EQ(toast(), c.toast);
  }
}

// The first two rows fix the boundary: 1 diamond against a fee of 2 is refused, 2 against 2
// passes. "two" is refused under "Y" even with 9 diamonds, yet passes under "N". The last argument
// builds the test names, so each name must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Fees, FeeCheckTest,
    ::testing::Values(FeeCase{"FewerDiamonds", 1, "2", "Y", false, FriendRoomCreateBase::kNotEnoughText},
                      FeeCase{"EqualFeePasses", 2, "2", "Y", true, nullptr},
                      FeeCase{"FreeRoomsSkipTheCheck", 0, "2", "N", true, nullptr},
                      FeeCase{"FeeNotANumber", 9, "two", "Y", false, FriendRoomCreateBase::kBadFeeText},
                      // A priced room whose configuration names no fee is checked by the server.
                      FeeCase{"PricedRoomWithAnEmptyFee", 0, "", "Y", true, nullptr},
                      FeeCase{"PricedRoomWithoutRoFS", 0, nullptr, "Y", true, nullptr},
                      FeeCase{"FreeRoomWithoutRoFS", 0, nullptr, "N", true, nullptr},
                      FeeCase{"FreeRoomWithAnEmptyFee", 0, "", "N", true, nullptr},
                      FeeCase{"FreeRoomWhateverTheFeeSays", 0, "two", "N", true, nullptr}),
    [](const ::testing::TestParamInfo<FeeCase>& p) { return std::string(p.param.name); });

// With both lists null no row is shown and nothing can be ticked, so onCreate() stops before
// sending.
TEST_F(FriendRoomCreateTest, NoRoundCountIsRefusedWithAToast) {
  setConfig({{"roundSum", nullptr}, {"RoomFeeSum", nullptr}});
  connectPeer();
  auto wnd = stack().pushWnd<FriendRoomCreate_VuVidi>();
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(rowShown(*wnd, "juShunPanel", i));
  wnd->onCreate();
  settle();
  EXPECT_TRUE(received(CODE_FRIEND_ROOM_CREATE).empty());
  EXPECT_EQ(toast(), FriendRoomCreateBase::kNoRoundText);
}

// Each refusal must leave the window usable, since the next onCreate() has to show the spinner
// again. A successful reply alone changes nothing visible: the spinner stays until the room
// information arrives, which closes this window and opens the waiting room.
TEST_F(FriendRoomCreateTest, RefusalsHideTheSpinnerAndSuccessOpensTheRoom) {
  setConfig();
  connectPeer();
  auto wnd = stack().pushWnd<FriendRoomCreate_VuVidi>();
  for (auto [re, text] : {std::pair<int, const char*>{-1, "您的钻石不足,请充值!"}, {-2, "无可用房间!"}}) {
    wnd->onCreate();
    EXPECT_TRUE(LoadingView::getInstance().getVisible());
    deliver(CODE_FRIEND_ROOM_CREATE, Json{{"re", re}});
    EXPECT_EQ(toast(), text);
    EXPECT_FALSE(LoadingView::getInstance().getVisible());
  }
  wnd->onCreate();
  deliver(CODE_FRIEND_ROOM_CREATE, Json{{"re", 1}, {"roS", "8"}, {"wa", "xiazui"}, {"niN", "阿明"}});
  EXPECT_TRUE(LoadingView::getInstance().getVisible());
  deliver(CODE_RECV_FRIEND_ROOM_INFO, room(kMe, Json::array({player(kMe, "阿明", 1)})));
  EXPECT_FALSE(stack().getWnd<FriendRoomCreate_VuVidi>());
  auto scene = stack().getWnd<FriendRoomScene>();
  ASSERT_TRUE(scene);
  // The creator's room opens either without data or without a true isFirstEnter; both count as no
  // first entry.
  EXPECT_TRUE(scene->getData().is_null() || !engine::jsonBool(scene->getData(), "isFirstEnter", false));
}

// The changzhou rule boxes: 1 and 2 exclude each other, 3 stands alone; `wa` follows the flags.
struct FlagCase {
  const char* name;
  // Tapped in this order, starting from the opening state in which box 1 is already ticked.
  std::vector<int> taps;
  const char* wa;
};

class RuleFlagTest : public FriendRoomCreateTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(RuleFlagTest, WaFollowsTheBoxes) {
  // The id is set before the old model is released, so the next model is made under 10008.
  G().CONFIG_GAEMID = 10008;
  FriendRoomInfo::releaseInstance();
  setConfig({{"wanfa", "sanhuaqihu|yifanqihu|kechi"}, {"gameId", 10008}});
  auto wnd = stack().pushWnd<FriendRoomCreate>();
  for (int t : GetParam().taps) tapBox(box(*wnd, "wanfanPanel", t));
  // The fallback "?" differs from "", so a missing `wa` cannot pass for the case with no box
  // ticked.
  EXPECT_EQ(wnd->getSetData().value("wa", "?"), GetParam().wa);
  const auto& flags = wnd->getFlags();
  // Boxes count from 1 and flags from 0, so box 3 is compared with flags[2].
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(box(*wnd, "wanfanPanel", i)->isSelected(), flags[static_cast<std::size_t>(i - 1)] == 1) << i;
}

// Taps {2, 1, 3} run as follows: 2 unticks 1, then 1 unticks 2, then 3 joins, which gives
// "sanhuaqihu|kechi". A single tap on 1 unticks it and leaves `wa` empty, so these boxes can all
// be off, unlike a radio group.
INSTANTIATE_TEST_SUITE_P(
    Flags, RuleFlagTest,
    ::testing::Values(FlagCase{"AtOpening", {}, "sanhuaqihu"}, FlagCase{"SecondUnticksFirst", {2}, "yifanqihu"},
                      FlagCase{"ThirdAlone", {1, 3}, "kechi"}, FlagCase{"FirstAndThird", {3}, "sanhuaqihu|kechi"},
                      FlagCase{"None", {1}, ""}, FlagCase{"FirstBackOverSecond", {2, 1, 3}, "sanhuaqihu|kechi"},
                      FlagCase{"SecondAndThird", {2, 3}, "yifanqihu|kechi"}),
    [](const ::testing::TestParamInfo<FlagCase>& p) { return std::string(p.param.name); });

// Compared whole, so `ji` has to follow the tapped second box while the round, its fee and the
// rule keep their opening choice.
TEST_F(FriendRoomCreateTest, ChangzhouSendsTheBaseScore) {
  G().CONFIG_GAEMID = 10008;
  FriendRoomInfo::releaseInstance();
  setConfig({{"wanfa", "sanhuaqihu|yifanqihu|kechi"}, {"gameId", 10008}});
  auto wnd = stack().pushWnd<FriendRoomCreate>();
  EXPECT_EQ(label(*wnd, "boomPanel", 3), "5底");
  tapBox(box(*wnd, "boomPanel", 2));
  EXPECT_EQ(wnd->getSetData(),
            (Json{{"roS", "8"}, {"RoFS", "1"}, {"wa", "sanhuaqihu"}, {"ji", "2"}, {"gaI", 10008}}));
}

}  // namespace
}  // namespace app::test

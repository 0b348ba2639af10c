// The dismiss vote window: the marks, the countdown, the outcome of four agreements or one
// refusal, and the vote a tap sends.
#include "InRoomFixture.h"
#include "app/games/common/wnd/mj/DismissDeskView.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace app::test {
namespace {

class DismissDeskViewTest : public InRoomWindowTest {
 protected:

  // The returned pointer lets a test go on questioning the window after it has left the stack.
  std::shared_ptr<DismissDeskView> open() { return stack().pushWnd<DismissDeskView>(); }
  // Builds the broadcast of one vote. In re, 1 agrees and 2 refuses, while 0 and -1 count as no
  // vote. The starter's name feeds the title and is independent of the voter. Without seconds the
  // CoD key is left out altogether, which is not the same as sending a bad value.
  static Json vote(std::int64_t userId, int re, std::optional<double> seconds = 30, const std::string& starter = "小红") {
    Json body{{"usI", userId}, {"niN", starter}, {"re", re}};
    if (seconds) body["CoD"] = *seconds;
    return body;
  }
  template <class T>
  static T* get(const DismissDeskView& wnd, const std::string& name) {
    return engine::ui::findWidget<T>(wnd.getRoot().get(), name);
  }
  static std::string text(const DismissDeskView& wnd, const std::string& name) {
    // The result is used unchecked, so the name must exist in the window's layout.
    return get<engine::ui::Text>(wnd, name)->getString();
  }
  static bool buttonsShown(const DismissDeskView& wnd) {
    // This is false as soon as one button is hidden. Tests that need both gone in the same moment
    // check them one by one.
    return get<engine::ui::Button>(wnd, "btn_agree")->isVisible() && get<engine::ui::Button>(wnd, "btn_disagree")->isVisible();
  }
  std::optional<std::string> dialogText() const {
    auto d = dialog();
    // No dialog gives an empty optional, so comparing with an expected text fails the test instead
    // of dereferencing null.
    return d ? d->getInfo().content : std::nullopt;
  }
};

TEST_F(DismissDeskViewTest, SeatsShowTheTablesPlayersWithShortNamesAndNoMarks) {
  auto wnd = open();
  EXPECT_EQ(wnd->getZOrder(), 100);
  EXPECT_EQ(text(*wnd, "pan_head1/lab_nick"), "阿明");
  // The label keeps the first four characters of 张三丰收大吉. The full name is still used where
  // agreements are listed.
  EXPECT_EQ(text(*wnd, "pan_head4/lab_nick"), "张三丰收");
  for (int seat = 1; seat <= 4; ++seat) {
    const std::string panel = "pan_head" + std::to_string(seat);
    EXPECT_FALSE(get<engine::ui::Text>(*wnd, panel + "/lab_tip")->isVisible()) << seat;
    EXPECT_EQ(get<engine::ui::ImageView>(*wnd, panel + "/img_head")->getShownImage(), "hall/Common/default_head_2.png");
  }
  // User 20002 sits in seat 3, so marks are found by user id, not by the order in which votes
  // arrive.
  EXPECT_EQ(wnd->getTip(20002), get<engine::ui::Text>(*wnd, "pan_head3/lab_tip"));
}

TEST_F(DismissDeskViewTest, TheOwnVoteHidesTheButtonsAndANonVoteKeepsThem) {
  auto wnd = open();
  wnd->updateUI(vote(20001, 1));
  EXPECT_EQ(text(*wnd, "lab_title"), "玩家小红发起解散牌桌");
  EXPECT_EQ(wnd->getTip(20001)->getString(), "同意");
  EXPECT_TRUE(wnd->getTip(20001)->isVisible());
  wnd->updateUI(vote(kMe, 0));
  EXPECT_TRUE(buttonsShown(*wnd));
  wnd->updateUI(vote(kMe, -1));
  EXPECT_TRUE(buttonsShown(*wnd));
  wnd->updateUI(vote(kMe, 1));
  EXPECT_FALSE(get<engine::ui::Button>(*wnd, "btn_agree")->isVisible());
  EXPECT_FALSE(get<engine::ui::Button>(*wnd, "btn_disagree")->isVisible());
  EXPECT_EQ(wnd->getTip(kMe)->getString(), "同意");
  // Names are kept in the order the agreements came in; the own 0 and -1 before left no entry.
  EXPECT_EQ(wnd->getAgreedNames(), (std::vector<std::string>{"小红", "阿明"}));
}

TEST_F(DismissDeskViewTest, FourDistinctAgreementsDissolveTheRoomAndTheDialogOpensTheStandings) {
  auto wnd = open();
  // Three different voters are not enough; the window stays until the fourth agreement, which
  // closes it and opens the dialog within the same update.
  for (std::int64_t id : {20001, 10086, 20002}) wnd->updateUI(vote(id, 1));
  EXPECT_FALSE(dialog());
  wnd->updateUI(vote(20003, 1));
  EXPECT_FALSE(stack().getWnd<DismissDeskView>());
  EXPECT_EQ(dialogText(), "全部玩家同意解散房间,房间已解散");
  EXPECT_EQ(m_host.calls, std::vector<std::string>{"onDismissDeskClosed"});
  EXPECT_FALSE(wnd->isCounting());

  // Only its button closes it, and that asks for the standings, now or when they arrive.
  stack().disPatchKeyBackEvent();
  ASSERT_TRUE(dialog());
  step(0.3);
  dialog()->onClickButton(engine::ui::findWidget<engine::ui::Button>(dialog()->getRoot().get(), "btn_close"),
                          engine::ui::Widget::TouchEventType::ENDED);
  frames(1);
  EXPECT_FALSE(dialog());
  // The order matters here: the request to show the standings is noted before the callback runs.
  // The first entry dates from the closing of the vote window.
  EXPECT_EQ(m_host.calls,
            (std::vector<std::string>{"onDismissDeskClosed", "setShowGameOverUI 1", "gameOverUICallBack"}));
}

TEST_F(DismissDeskViewTest, OnePlayersRepeatedAgreementCountsOnce) {
  auto wnd = open();
  // Counting broadcasts would reach four here and dissolve the room. Agreements are counted by
  // voter, so one name remains.
  for (int i = 0; i < 4; ++i) wnd->updateUI(vote(20001, 1));
  stack().disPatchKeyBackEvent();  // the back key does not close the vote either
  EXPECT_FALSE(dialog());
  EXPECT_TRUE(stack().getWnd<DismissDeskView>());
  EXPECT_EQ(wnd->getAgreedNames(), std::vector<std::string>{"小红"});
}

TEST_F(DismissDeskViewTest, ARefusalEndsTheVoteAndTellsEveryoneButTheRefuserByTheRoomsName) {
  // The room knows the refuser by another name than the table does.
  Json players = Json::array();
  for (const auto& p : fixturePlayers()) {
    // Only user 20002 gets a different name, which makes the dialog text tell the room's list from
    // the table's.
    players.push_back({{"usI", p.id}, {"niN", p.id == 20002 ? "王老板" : p.nick}, {"we", 1}});
  }
  kFriendRoomInfo().setRoomInfo(Json{{"pa", kFixtureRoom}, {"owI", kFixtureOwner}, {"pl", players}});

  auto wnd = open();
  wnd->updateUI(vote(20001, 1));
  wnd->updateUI(vote(20002, 2));
  // The refusal closes the window inside updateUI, and from then on no label is found for an id
  // that had one while it was open.
  EXPECT_EQ(wnd->getTip(20002), nullptr);
  EXPECT_FALSE(stack().getWnd<DismissDeskView>());
  EXPECT_EQ(dialogText(), "玩家王老板不同意解散房间");
  EXPECT_EQ(m_host.calls, std::vector<std::string>{"onDismissDeskClosed"});
  // Clears the dialog of the first half, so that the later check for no dialog speaks of the
  // second vote alone.
  stack().popAllWnd();

  // The refuser sees no dialog.
  auto mine = open();
  mine->updateUI(vote(20001, 1));
  mine->updateUI(vote(kMe, 2));
  EXPECT_FALSE(stack().getWnd<DismissDeskView>());
  EXPECT_FALSE(dialog());
}

TEST_F(DismissDeskViewTest, AVoterMissingFromTheRoomIsNamedByTheTableElseByTheId) {
  // With an empty room list, 20003 is still known to the table, while 55555 is known to neither
  // and shows as its number. Having no seat, it has no mark to set, yet its votes count: the
  // refusal ends the vote.
  kFriendRoomInfo().setRoomInfo(Json{{"pa", kFixtureRoom}, {"owI", kFixtureOwner}, {"pl", Json::array()}});
  auto wnd = open();
  wnd->updateUI(vote(20003, 1));
  wnd->updateUI(vote(55555, 1));
  EXPECT_EQ(wnd->getAgreedNames(), (std::vector<std::string>{"张三丰收大吉", "55555"}));
  EXPECT_EQ(wnd->getTip(55555), nullptr);
  wnd->updateUI(vote(55555, 2));
  EXPECT_EQ(dialogText(), "玩家55555不同意解散房间");
}

TEST_F(DismissDeskViewTest, TheCountdownRunsOnTheEngineClockFromTheFirstBroadcastOnly) {
  auto wnd = open();
  wnd->updateUI(vote(20001, 1, 30));
  EXPECT_EQ(text(*wnd, "lab_time"), "30");
  step(0.5);
  EXPECT_EQ(text(*wnd, "lab_time"), "30");
  step(0.5);
  EXPECT_EQ(text(*wnd, "lab_time"), "29");
  // A later broadcast with another time changes nothing.
  wnd->updateUI(vote(20002, 1, 100));
  // getTime gives the length the countdown began with, not what is left: the label already reads
  // 29.
  EXPECT_EQ(wnd->getTime(), 30);
  step(29);
  EXPECT_EQ(text(*wnd, "lab_time"), "0");
  EXPECT_TRUE(buttonsShown(*wnd));
  // Zero is reached at 30 s but stands for one more second before the buttons go. The two steps of
  // 0.8 and 0.2 check both sides of that limit at 31 s.
  step(0.8);
  EXPECT_TRUE(buttonsShown(*wnd));
  step(0.2);
  EXPECT_EQ(text(*wnd, "lab_time"), "0");
  EXPECT_FALSE(buttonsShown(*wnd));
  EXPECT_FALSE(wnd->isCounting());
  // Timed out, the window waits for the outcome.
  EXPECT_TRUE(stack().getWnd<DismissDeskView>());
  // Users 20001 and 20002 agreed before the time ran out, and those votes still count: these two
  // make four.
  wnd->updateUI(vote(20003, 1));
  wnd->updateUI(vote(kMe, 1));
  EXPECT_EQ(dialogText(), "全部玩家同意解散房间,房间已解散");
}

TEST_F(DismissDeskViewTest, ABadTimeStartsNoCountdown) {
  // The values are, in order, a missing time, a word, a negative number, a list and a number with
  // trailing text. Each gets a fresh window, so none can profit from a countdown begun by another.
  for (Json bad : {Json(), Json("abc"), Json(-5), Json::array({30}), Json("30x")}) {
    auto wnd = open();
    Json body = vote(20001, 1, std::nullopt);
    if (!bad.is_null()) body["CoD"] = bad;
    wnd->updateUI(body);
    EXPECT_FALSE(wnd->isCounting()) << bad.dump();
    EXPECT_EQ(text(*wnd, "lab_time"), "") << bad.dump();
    stack().popWnd<DismissDeskView>();
  }
  auto wnd = open();
  wnd->updateUI(vote(20001, 1, std::nullopt));
  // A first broadcast without a usable time does not use up the start. The next one begins the
  // countdown, and digits sent as text are accepted.
  Json asText = vote(20002, 1, std::nullopt);
  asText["CoD"] = "12";
  wnd->updateUI(asText);
  EXPECT_EQ(text(*wnd, "lab_time"), "12");
}

TEST_F(DismissDeskViewTest, ANewWindowAfterAnEndedVoteStartsAfresh) {
  auto first = open();
  first->updateUI(vote(20001, 1, 30));
  step(10);
  first->updateUI(vote(20002, 2));
  // The refusal left its dialog on the stack, so this clears it before the second window opens.
  // Neither the earlier name nor the ten elapsed seconds carry over.
  stack().popAllWnd();
  auto second = open();
  second->updateUI(vote(20003, 1, 20));
  EXPECT_EQ(text(*second, "lab_time"), "20");
  EXPECT_EQ(second->getAgreedNames(), std::vector<std::string>{"张三丰收大吉"});
  step(1);
  EXPECT_EQ(text(*second, "lab_time"), "19");
}

TEST_F(DismissDeskViewTest, ClosingStopsTheCountdownAndTellsTheController) {
  auto wnd = open();
  wnd->updateUI(vote(20001, 1));
  EXPECT_TRUE(wnd->isCounting());
  // Shared ownership keeps the label readable once the window is closed. If the countdown were
  // still running, two seconds would turn its 30 into 28.
  auto label = std::dynamic_pointer_cast<engine::ui::Text>(get<engine::ui::Text>(*wnd, "lab_time")->shared_from_this());
  stack().popWnd<DismissDeskView>();
  EXPECT_FALSE(wnd->isCounting());
  EXPECT_EQ(m_host.calls, std::vector<std::string>{"onDismissDeskClosed"});
  step(2);
  EXPECT_EQ(label->getString(), "30");
  // A broadcast that reaches the closed window changes nothing.
  wnd->updateUI(vote(kMe, 2));
  EXPECT_FALSE(dialog());
}

// A vote the server dropped can be cast again: every tap before the broadcast of the own vote
// sends it; that broadcast hides the buttons.
TEST_F(DismissDeskViewTest, EachTapSendsTheVoteUntilItsBroadcastHidesTheButtons) {
  connectPeer();
  // Received messages add up over both rounds, so the expected number is 2 after the agreement and
  // 4 after the refusal. Only the last two are compared with the current vote.
  std::size_t total = 0;
  for (int re : {1, 2}) {
    auto wnd = open();
    wnd->updateUI(vote(20001, 1));
    const char* name = re == 1 ? "btn_agree" : "btn_disagree";
    tap(*get<engine::ui::Button>(*wnd, name));
    tap(*get<engine::ui::Button>(*wnd, name));
    total += 2;
    EXPECT_TRUE(get<engine::ui::Button>(*wnd, "btn_agree")->isEnabled());
    EXPECT_TRUE(get<engine::ui::Button>(*wnd, "btn_disagree")->isEnabled());
    ASSERT_TRUE(waitReceived(HallSocketCmd::CODE_FRIEND_ROOM_LEAVE, total));
    // Reaching the expected count is not enough: this pause gives a surplus message time to
    // arrive, and the exact size check then catches it.
    settle();
    const auto sent = received(HallSocketCmd::CODE_FRIEND_ROOM_LEAVE);
    ASSERT_EQ(sent.size(), total);
    for (std::size_t i = total - 2; i < total; ++i) {
      EXPECT_EQ(sent[i], (Json{{"usI", kMe}, {"re", re}, {"niN", "阿明"}, {"isF", 1}}));
    }
    // Only the agreement is answered here, because the broadcast of a refusal would close the
    // window instead of leaving hidden buttons to look at.
    if (re == 1) {
      wnd->updateUI(vote(kMe, 1));
      EXPECT_FALSE(get<engine::ui::Button>(*wnd, "btn_agree")->isVisible());
      EXPECT_FALSE(get<engine::ui::Button>(*wnd, "btn_disagree")->isVisible());
    }
    stack().popWnd<DismissDeskView>();
  }
}

}  // namespace
}  // namespace app::test

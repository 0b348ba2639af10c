// The bean-room hand result's buttons at a table entered on the virtual clock, with what they
// send read back from the scripted server: continue and change table, leaving (through the
// server, or the friend room's confirmation), and the room-limit offers that play on or leave.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameSocketFixture.h"
#include "app/games/rizirave/custom/MJLoadingView.h"
#include "app/games/rizirave/mediator/MjGameScene.h"
#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/mediator/game/GameLayer.h"
#include "app/games/rizirave/mediator/game/dialog/GameOverDialog.h"
#include "app/games/rizirave/mediator/game/sound/CommonSound.h"
#include "app/games/rizirave/proxy/MjGameSocketProcesser.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/games/common/wnd/RoomChargeView.h"
#include "app/hall/common/CommonDialog.h"
#include "app/hall/common/GameManager.h"
#include "app/hall/common/LoadingView.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/data/ChargeListInfo.h"
#include "app/hall/data/UserData_userPointInfo.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "app/games/common/wnd/OpenRoomGame.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/LayoutLoader.h"

namespace app::test {
namespace {

using rizirave::GameOverDialog;
using rizirave::MjMediator;
using rizirave::MjProxy;
using engine::ui::Widget;

// The local player's id throughout: setBeans files the bean count under it, the leave-confirmation
// rows use it as the room's owner, and the friend room's quit request must carry it.
constexpr std::int64_t kMe = 10086;

class GameOverFlowTest : public GameSocketFixture {
 protected:
  // The headless engine is installed before the table is entered, so every effect the table or the
  // dialog plays lands in its call list.
  void SetUp() override {
    GameSocketFixture::SetUp();
    auto audio = std::make_unique<engine::HeadlessAudioEngine>();
    // Taken before the move, because ownership then passes to the AudioEngine singleton. The raw
    // pointer is only good until TearDown destroys that instance.
    m_audio = audio.get();
    engine::AudioEngine::setInstance(std::move(audio));
    startPeer(Json::object());
    connect();
  }
  // Leaves the table if the test ended with it still open, then clears the factory so that the
  // mediator chosen in open() does not carry over into a later test. The audio engine goes last,
  // so whatever the exit and the base teardown run still finds an instance.
  void TearDown() override {
    if (MjMediator* mediator = MjMediator::current()) mediator->exitGame();
    MjMediator::setFactory({});
    GameSocketFixture::TearDown();
    engine::AudioEngine::destroyInstance();
  }

  // Enters the xuzhou table of room 123456, a bean room by the mediator's own road, or a friend
  // room through the game manager, starts a hand and opens the result dialog on the table.
  std::shared_ptr<GameOverDialog> open(bool friendRoom = false) {
    const Json record{{"re", 1}, {"gaI", 10007}, {"roI", 3}};
    if (friendRoom) {
      kGameManager().enterFriendRoomGame(record);
    } else {
      // The factory has to be in place before getInstance, which is where the mediator gets made.
      MjMediator::setFactory([] { return std::make_shared<RootlessMediator>(); });
      MjMediator::getInstance().onGameEntry(record);
    }
    frames(2);
    EXPECT_NE(MjMediator::current(), nullptr);
    // Replaces the room 3 of the entry record. The requests take their room from the store, which
    // is why the tests expect roI 123456 in them.
    MjProxy::getInstance().setRoomId(123456);
    // The hand starts by handing the packet straight to the processer, so no round trip to the
    // scripted server is needed here.
    MjMediator::current()->getSocketProcesser()->onReceivePacket(31001, fixtureGameStart());
    rizirave::CommonSound::loadEffectName();
    // A full table's voice load holds the effects for a second.
    if (friendRoom) frames(44);
    // Forgets the sounds of entering and dealing, so played() answers only for what happens from
    // the dialog on.
    m_audio->clearCalls();
    auto dialog = GameOverDialog::create(MjProxy::getInstance());
    // As the table adds it: at z-order 0, so windows pushed later (the charge prompt) stand above.
    director().getRunningScene()->addChild(dialog);
    frames(1);
    return dialog;
  }
  // Sends a touch through the dispatcher at the node's centre in world coordinates rather than
  // calling a handler, so the button's own touch handling is tested too. Began and ended share
  // touch id 1 and each gets a frame to take effect.
  static void tap(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    const engine::Vec2 p = node.convertToWorldSpace(engine::Vec2{size.width / 2, size.height / 2});
    auto& dispatcher = director().getEventDispatcher();
    dispatcher.dispatchTouchBegan(1, p);
    frames(1);
    dispatcher.dispatchTouchEnded(1, p);
    frames(1);
  }
  // Gives the store room 5 with its lower and upper bean limits. It must follow open(), which sets
  // the room id to 123456 and would overwrite the 5.
  static void setRoom(double least, double most) {
    const Json room{{"id", 5}, {"na", "初级场"}, {"thM", least}, {"thM0", most}};
    MjProxy::getInstance().setRoomInfo(&room);
    MjProxy::getInstance().setRoomId(5);
  }
  static void setBeans(double beans) {
    kUserData_userPointInfo().syncData(20, Json::array({{{"keyID", std::to_string(kMe)}, {"takenCash", beans}}}));
  }
  std::vector<Json> sent(int command) const { return sentFrames(command); }
  // Pumps until at least n frames of the command have arrived. The count runs over the whole test,
  // not from this call, so a second round must ask for 2 or it is satisfied by the first round's
  // frame.
  bool waitSent(int command, std::size_t n) {
    return pump([&] { return sent(command).size() >= n; });
  }
  // The slash before the stem and the extension after it make the whole file name match: "anniu"
  // is not found in a path ending in "/xanniu.mp3".
  bool played(const std::string& stem) const {
    for (const auto& call : m_audio->calls()) {
      if (call.op == engine::AudioOp::PlayEffect && call.path.find("/" + stem + ".mp3") != std::string::npos) return true;
    }
    return false;
  }
  // Null means either that no window is open or that the top one is of another type. The pointer
  // is borrowed from the manager's list and must not be kept once that window is popped.
  static CommonDialog* topDialog() {
    const auto& wnds = UIManager::getInstance().getWnds();
    return wnds.empty() ? nullptr : dynamic_cast<CommonDialog*>(wnds.back().wnd.get());
  }
  // Presses a button of the common dialog on top once its opening has ended.
  static void press(const char* button) {
    frames(12);
    CommonDialog* dialog = topDialog();
    // A failed ASSERT returns from this helper only; the calling test runs on and has to check the
    // outcome of the press itself.
    ASSERT_NE(dialog, nullptr);
    auto* widget = engine::ui::findWidget<Widget>(dialog->getRoot().get(), button);
    ASSERT_NE(widget, nullptr) << button;
    tap(*widget);
  }

  engine::HeadlessAudioEngine* m_audio = nullptr;
};

// Both rounds share one connection. The two requests differ only in ty, 1 for continue and 2 for
// change table, so the frame picked must be that of the current round: index i, once i + 1 have
// arrived.
TEST_F(GameOverFlowTest, ContinueAndChangeTableCloseTheDialogAndAskTheServer) {
  struct Case {
    const char* button;
    int ty;
  };
  const Case cases[] = {{"Btn_continue", 1}, {"Btn_change", 2}};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(cases[i].button);
    auto dialog = open();
    tap(*dialog->getWidget(cases[i].button));
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_TRUE(played("anniu"));
    ASSERT_TRUE(waitSent(20011, i + 1));
    const Json frame = sent(20011)[i];
    EXPECT_EQ(frame["code"], 2);
    EXPECT_EQ(frame["body"], (Json{{"gaI", 10007}, {"roI", 123456}, {"ty", cases[i].ty}}));
    // The next round's open() enters a table anew, so this one has to be left first.
    MjMediator::current()->exitGame();
  }
}

TEST_F(GameOverFlowTest, LeavingOutsideAFriendRoomGoesThroughTheServer) {
  auto dialog = open();
  tap(*dialog->getWidget("Btn_exit"));
  EXPECT_TRUE(played("anniu"));
  EXPECT_TRUE(rizirave::MJLoadingView::getInstance().getVisible());
  EXPECT_EQ(rizirave::MJLoadingView::getInstance().getText(), "正在退出游戏，请稍后...");
  EXPECT_EQ(dialog->getParent(), director().getRunningScene()) << "it stays under the spinner";
  ASSERT_TRUE(waitSent(20014, 1));
  EXPECT_EQ(sent(20014)[0]["body"], Json::object());
  // No confirmation window here, unlike in a friend room.
  EXPECT_TRUE(topDialog() == nullptr);
}

TEST_F(GameOverFlowTest, LeavingAFriendRoomAsksFirstAndThenQuitsTheRoom) {
  auto dialog = open(true);
  ASSERT_NE(MjMediator::current()->getScene()->getFriendOpenRoom(), nullptr);
  // Two of eight hands played, with another user as owner, gives the guest's wording with 8 - 2 =
  // 6 hands to go.
  kFriendRoomInfo().setRoomInfo(Json{{"pa", 123456}, {"owI", 20002}, {"noRS", 2}, {"pl", Json::array()}});
  kFriendRoomInfo().setSelectRoomInfo(Json{{"roS", 8}, {"wa", ""}, {"re", 1}});
  tap(*dialog->getWidget("Btn_exit"));
  EXPECT_TRUE(played("anniu"));
  CommonDialog* confirm = topDialog();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->getInfo().type, 2);
  EXPECT_EQ(confirm->getInfo().content, "本房间已经游戏2局,再游戏6局将获得房间奖励,退出游戏将退出好友房间,确定要退出吗？");
  press("btn_yes");
  ASSERT_TRUE(waitSent(22007, 1));
  EXPECT_EQ(sent(22007)[0]["body"], (Json{{"usI", kMe}}));
  // Gives a late frame time to arrive. Without it the check below could pass merely because a
  // 20014 was still on its way.
  settle();
  EXPECT_TRUE(sent(20014).empty());
}

// Calls quitGame directly, without the dialog, to cover each wording: owner or guest, before and
// after the eight hands of roS are played.
TEST_F(GameOverFlowTest, TheLeaveConfirmationNamesTheHandsPlayedAndLeftForOwnerAndGuest) {
  open(true);
  OpenRoomGame* room = MjMediator::current()->getScene()->getFriendOpenRoom();
  ASSERT_NE(room, nullptr);
  struct Case {
    std::int64_t owner;
    int played;
    const char* text;
  };
  // The hands left are roS minus noRS: 8 - 3 = 5, 8 - 8 = 0. From 8 on the text speaks of closing
  // by itself instead of a reward. Texts are compared exactly, down to the question mark, which is
  // full-width only in the second row.
  const Case cases[] = {
      {kMe, 3, "本房间已经游戏3局,再游戏5局将获得房间奖励,此操作将关闭好友房间,确定要关闭吗?"},
      {20002, 3, "本房间已经游戏3局,再游戏5局将获得房间奖励,退出游戏将退出好友房间,确定要退出吗？"},
      {kMe, 8, "本房间已经游戏8局,再游戏0局将自动关闭,退出游戏将关闭好友房间,确定要退出吗?"},
      {20002, 9, "本房间已经游戏9局,再游戏-1局将自动关闭,退出游戏将退出好友房间,确定要退出吗?"},
  };
  kFriendRoomInfo().setSelectRoomInfo(Json{{"roS", 8}, {"wa", ""}, {"re", 1}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    kFriendRoomInfo().setRoomInfo(Json{{"pa", 123456}, {"owI", c.owner}, {"noRS", c.played}, {"pl", Json::array()}});
    room->quitGame();
    CommonDialog* confirm = topDialog();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getInfo().content, c.text);
    // Removed so that the next round's topDialog() finds the window quitGame opens then, not this
    // one.
    UIManager::getInstance().popWnd(*confirm);
  }
}

TEST_F(GameOverFlowTest, TheFriendRoomContinueAsksForTheNextHandOnlyInAFriendRoom) {
  auto dialog = open();
  dialog->friendRoomRequestContinueGame();
  EXPECT_EQ(dialog->getParent(), director().getRunningScene()) << "no friend room: nothing happens";
  MjMediator::current()->exitGame();

  dialog = open(true);
  // Kept for comparison only and never dereferenced, since continuing puts a new layer in its
  // place.
  rizirave::GameLayer* before = MjMediator::current()->getGameLayer();
  dialog->friendRoomRequestContinueGame();
  EXPECT_EQ(dialog->getParent(), nullptr);
  EXPECT_NE(MjMediator::current()->getGameLayer(), before);
  EXPECT_TRUE(LoadingView::getInstance().getVisible());
  EXPECT_EQ(LoadingView::getInstance().getText(), "您的好友还没选择继续,请耐心等待!");
  ASSERT_TRUE(waitSent(22016, 1));
  EXPECT_EQ(sent(22016)[0]["body"], Json::object());
}

// With 5001 beans against a limit of 5000, continue makes no request yet but offers a room that
// fits. The dialog stays on the scene until the offer is answered.
TEST_F(GameOverFlowTest, TooManyBeansOfferTheFittingRoomWhichPlaysOnThereOrLeaves) {
  for (const char* answer : {"btn_yes", "btn_cancal"}) {
    SCOPED_TRACE(answer);
    auto dialog = open();
    setRoom(1000, 5000);
    setBeans(5001);
    // The one listed room takes 5000 beans and up, and its -1 upper value does not keep 5001 out,
    // so it is the room named in the offer.
    kGameManager().setRoomListInfo(10007, Json::array({{{"id", 9}, {"na", "高级场"}, {"thM", 5000}, {"thM0", -1}}}));
    tap(*dialog->getWidget("Btn_continue"));
    CommonDialog* offer = topDialog();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getInfo().type, 2);
    EXPECT_EQ(offer->getInfo().content, "您的金豆已超过本房间最高要求，将进入高级场游戏");
    EXPECT_EQ(offer->getInfo().yesTitle, "去");
    EXPECT_EQ(offer->getInfo().cancelTitle, "不去");
    EXPECT_EQ(dialog->getParent(), director().getRunningScene());
    press(answer);
    if (std::string(answer) == "btn_yes") {
      EXPECT_EQ(MjProxy::getInstance().getRoomId(), 9);
      EXPECT_EQ(engine::jsonInt64(MjProxy::getInstance().getRoomInfo(), "id"), 9);
      EXPECT_EQ(dialog->getParent(), nullptr);
      ASSERT_TRUE(waitSent(20011, 1));
      // The request names the new room 9 and has ty 0, neither the 1 of continue nor the 2 of
      // change table.
      EXPECT_EQ(sent(20011)[0]["body"], (Json{{"gaI", 10007}, {"roI", 9}, {"ty", 0}}));
      MjMediator::current()->exitGame();
    } else {
      // Declining leaves through the server. This is the last round, so TearDown exits the table.
      ASSERT_TRUE(waitSent(20014, 1));
      EXPECT_EQ(sent(20011).size(), 1u) << "only the first round's";
    }
  }
}

// 999 beans are one short of the 1000 needed. With no charge list set there is nothing to offer,
// so the button sends the leave request instead of a 20011, and the dialog stays up.
TEST_F(GameOverFlowTest, TooFewBeansWithoutAChargeItemLeave) {
  auto dialog = open();
  setRoom(1000, 5000);
  setBeans(999);
  tap(*dialog->getWidget("Btn_change"));
  ASSERT_TRUE(waitSent(20014, 1));
  EXPECT_TRUE(sent(20011).empty());
  EXPECT_EQ(dialog->getParent(), director().getRunningScene());
}

// Same shortage, but a charge item now exists, so the prompt opens first and leaving waits for its
// close button.
TEST_F(GameOverFlowTest, TooFewBeansWithAChargeItemOpenThePromptWhoseDeclineLeaves) {
  auto dialog = open();
  setRoom(1000, 5000);
  setBeans(999);
  kChargeListInfo().setChargeList(Json::array({{{"Id", 32}, {"pa0", 6}, {"trI", "10001:2000"}}}));
  tap(*dialog->getWidget("Btn_continue"));
  const auto& wnds = UIManager::getInstance().getWnds();
  ASSERT_FALSE(wnds.empty());
  auto* prompt = dynamic_cast<RoomChargeView*>(wnds.back().wnd.get());
  ASSERT_NE(prompt, nullptr);
  // chargeId is the Id of the item listed above, and notChargeExit goes with the 20014 expected
  // once the prompt is closed.
  EXPECT_EQ(prompt->getData(), (Json{{"chargeId", 32}, {"notChargeExit", true}, {"landScape", true}}));
  EXPECT_EQ(kChargeListInfo().getChargePath(), 3);
  EXPECT_EQ(kChargeListInfo().getRoomId(), 5);
  auto* close = engine::ui::findWidget<Widget>(prompt->getRoot().get(), "btn_close");
  ASSERT_NE(close, nullptr);
  // Tapped directly because press() only works on a CommonDialog.
  tap(*close);
  ASSERT_TRUE(waitSent(20014, 1));
  EXPECT_TRUE(sent(20011).empty());
}

}  // namespace
}  // namespace app::test

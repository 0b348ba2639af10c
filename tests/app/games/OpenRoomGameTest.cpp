// The friend room's controller at the table: the standings at once or after the hand result,
// one window per dismiss vote, the next hand's reset, the room notices before and after the
// room's end, and which voice messages reach the table.
#include "../FriendRoomWindowFixture.h"
#include "InRoomFixture.h"
#include "app/games/common/wnd/mj/DismissDeskView.h"
#include "app/games/common/wnd/mj/FriendTotalOverView.h"
#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/mediator/MjRoomTable.h"
#include "app/games/common/wnd/OpenRoomGame.h"
#include "app/hall/socket/HallSocketCmd.h"

namespace app::test {
namespace {

using namespace HallSocketCmd;

// Counts the voice messages that get through to the table in place of handling them.
class SpeakingMediator : public rizirave::MjMediator {
 public:
  int spoken = 0;
  void on_speaking(const Json&) override { ++spoken; }
};

// Drives a room through its command handler, with a counting mediator and a seated table behind
// it.
class OpenRoomGameTest : public FriendRoomWindowTest {
 protected:
  void SetUp() override {
    FriendRoomWindowTest::SetUp();
    // The factory must be in place before getInstance() makes the mediator; the static_cast below
    // relies on the instance being a SpeakingMediator. The singleton owns it, so m_mediator is
    // valid only until releaseInstance().
    rizirave::MjMediator::setFactory([] { return std::make_shared<SpeakingMediator>(); });
    m_mediator = static_cast<SpeakingMediator*>(&rizirave::MjMediator::getInstance());
    seatFixtureTable();
    // The room reaches the table the way the game scene hands it over.
    OpenRoomGame::Setup setup;
    setup.table = std::make_shared<rizirave::MjRoomTable>();
    m_room = std::make_unique<OpenRoomGame>(setup);
  }
  void TearDown() override {
    // The room goes first, while the mediator and the store still exist, and the base fixture
    // last. The factory is emptied so later tests do not get the counting mediator.
    m_room->dtor();
    m_room.reset();
    rizirave::MjMediator::releaseInstance();
    rizirave::MjMediator::setFactory({});
    rizirave::MjProxy::releaseInstance();
    FriendRoomWindowTest::TearDown();
  }
  void feed(int cmd, const Json& body) { m_room->handleSocketCmd(cmd, body); }
  // Two open copies of one window count as 2, which is how the tests notice a window opened twice.
  std::size_t windows(const char* name) const {
    std::size_t n = 0;
    for (const auto& e : stack().getWnds()) n += e.key == name ? 1 : 0;
    return n;
  }
  // Only the first player's name varies, to tell one message from the next. The totals cancel out:
  // 3 - 1 - 1 - 1 = 0.
  static Json standings(const char* first) {
    return Json{{"plL", Json::array({{{"usI", 10086}, {"niN", first}, {"hu", 1}, {"to", 3}},
                                     {{"usI", 20001}, {"niN", "小红"}, {"to", -1}},
                                     {{"usI", 20002}, {"niN", "老王"}, {"to", -1}},
                                     {{"usI", 20003}, {"niN", "张三丰收大吉"}, {"to", -1}}})}};
  }

  SpeakingMediator* m_mediator = nullptr;
  std::unique_ptr<OpenRoomGame> m_room;
};

TEST_F(OpenRoomGameTest, TheStandingsWaitForTheHandResultUnlessADismissalWasAgreed) {
  // Two messages arrive before the hand result is done, and neither opens a window. The first
  // callback then opens one, and the repeated callback adds none.
  feed(CODE_RECV_FRIEND_ROOM_REWARD, standings("first"));
  feed(CODE_RECV_FRIEND_ROOM_REWARD, standings("second"));
  EXPECT_TRUE(kFriendRoomInfo().isGameEnd());
  EXPECT_EQ(windows(FriendTotalOverView::kClassName), 0u);
  ASSERT_EQ(InRoomWindowHost::current(), m_room.get());
  InRoomWindowHost::current()->gameOverUICallBack();
  EXPECT_EQ(windows(FriendTotalOverView::kClassName), 1u);
  InRoomWindowHost::current()->gameOverUICallBack();
  EXPECT_EQ(windows(FriendTotalOverView::kClassName), 1u);
  stack().popAllWnd();

  // After an agreed dismissal the standings open as they come; the next hand resets that.
  m_room->setShowGameOverUI(true);
  feed(CODE_RECV_FRIEND_ROOM_REWARD, standings("at once"));
  EXPECT_EQ(windows(FriendTotalOverView::kClassName), 1u);
  stack().popAllWnd();
  // The start of a hand clears the flag set above, so the standings that follow are held back
  // again.
  feed(CODE_RECV_FRIEND_ROOM_START, Json{{"re", 1}});
  EXPECT_FALSE(m_room->isShowGameOverUI());
  feed(CODE_RECV_FRIEND_ROOM_REWARD, standings("waits"));
  EXPECT_EQ(windows(FriendTotalOverView::kClassName), 0u);
  EXPECT_TRUE(m_room->hasPendingStandings());
}

TEST_F(OpenRoomGameTest, OneVoteIsOneWindowAndTheNextVoteOpensANewOne) {
  // Three users' messages belong to one vote and must share one window.
  for (std::int64_t id : {20001, 10086, 20002}) feed(CODE_FRIEND_ROOM_LEAVE, Json{{"usI", id}, {"re", 1}, {"CoD", 30}});
  EXPECT_EQ(windows(DismissDeskView::kClassName), 1u);
  // Ends the vote for the room. The stack is emptied as well, so the single window counted below
  // can only be a new one.
  m_room->onDismissDeskClosed();
  stack().popAllWnd();
  feed(CODE_FRIEND_ROOM_LEAVE, Json{{"usI", 20001}, {"re", 1}, {"CoD", 30}});
  EXPECT_EQ(windows(DismissDeskView::kClassName), 1u);
}

TEST_F(OpenRoomGameTest, RoomNoticesActAtOnceButNotOverTheStandings) {
  feed(CODE_RECV_FRIEND_ROOM_END, Json{{"ti", "房间已结束"}});
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialog()->getInfo().content, "房间已结束");
  // Cleared after each notice, so the next check cannot find the old dialog.
  stack().popAllWnd();
  feed(CODE_FRIEND_ROOM_INFO_QUIT, Json{{"re", 1}, {"usI", 20001}, {"niN", "小红"}});
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialog()->getInfo().content, "小红退出当前房间,请重新邀请其他人继续游戏！");
  stack().popAllWnd();
  feed(CODE_FRIEND_ROOM_INFO_QUIT, Json{{"re", 0}, {"usI", 20001}, {"niN", "小红"}});
  EXPECT_EQ(dialog(), nullptr);

  // From here the room counts as ended. The same notices that raised dialogs above now stay
  // silent, even when the owner is the one leaving.
  feed(CODE_RECV_FRIEND_ROOM_REWARD, standings("end"));
  feed(CODE_RECV_FRIEND_ROOM_END, Json{{"ti", "房间已结束"}});
  feed(CODE_FRIEND_ROOM_INFO_QUIT, Json{{"re", 1}, {"usI", kFixtureOwner}, {"niN", "老王"}});
  EXPECT_EQ(dialog(), nullptr);
}

TEST_F(OpenRoomGameTest, OnlyAPlayableVoiceOfASeatedPlayerReachesTheTable) {
  struct Case {
    Json body;
    int reaches;
  };
  // 18 + 1100 = 1118 characters. It begins like the accepted https address, so its length is what
  // gets it refused.
  const std::string longAddress = "https://v.example/" + std::string(1100, 'a');
  // The first two rows pass. Each later row changes one thing in the first: the type, the user,
  // the scheme, the length or a missing address.
  const Case cases[] = {
      {{{"ty", 1}, {"usI", 20001}, {"co", "https://v.example/1.amr"}}, 1},
      {{{"ty", 1}, {"usI", 20001}, {"co", "http://v.example/1.amr"}}, 1},
      {{{"ty", 0}, {"usI", 20001}, {"co", "https://v.example/1.amr"}}, 0},
      {{{"ty", 1}, {"usI", 99999}, {"co", "https://v.example/1.amr"}}, 0},
      {{{"ty", 1}, {"usI", 20001}, {"co", "file:///etc/passwd"}}, 0},
      {{{"ty", 1}, {"usI", 20001}, {"co", longAddress}}, 0},
      {{{"ty", 1}, {"usI", 20001}}, 0},
  };
  for (const Case& c : cases) {
    // One mediator serves all the cases, so the count starts again for each.
    m_mediator->spoken = 0;
    feed(CODE_FRIEND_ROOM_SAYMSG, c.body);
    EXPECT_EQ(m_mediator->spoken, c.reaches) << c.body.dump().substr(0, 80);
  }
}

}  // namespace
}  // namespace app::test

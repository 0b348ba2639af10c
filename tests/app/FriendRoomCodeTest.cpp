// The room-number keypad against the scripted server: what is sent, and the answers.
#include "FriendRoomWindowFixture.h"
#include "app/hall/friendRoom/FriendRoomCode.h"
#include "app/hall/friendRoom/FriendRoomScene.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "engine/ui/Text.h"

namespace app::test {
namespace {

using namespace HallSocketCmd;

// Each test presses digits through the keypad's own handler, then checks both ends: the frames the
// server received, and the entry, label or windows left on the client. Tests of an answer hand it
// in with deliver(), so its fields are chosen by the test.
class FriendRoomCodeTest : public FriendRoomWindowTest {
 protected:
  std::shared_ptr<FriendRoomCode> open() { return stack().pushWnd<FriendRoomCode>(); }
  // Subtracting '0' turns a character into its digit value, so '7' is passed as 7. Nothing checks
  // the text, which must hold only 0 to 9.
  static void type(FriendRoomCode& keypad, const std::string& digits) {
    for (char c : digits) keypad.onDigit(c - '0');
  }
  // Gives "?" when the label is missing or is not a Text, so a lost label cannot pass for the
  // empty entry that the clearing test expects.
  static std::string shown(FriendRoomCode& keypad) {
    auto* label = dynamic_cast<engine::ui::Text*>(keypad.getRoot()->findByName("numLabel"));
    return label ? label->getString() : "?";
  }
};

TEST_F(FriendRoomCodeTest, SixDigitsSendTheEnterRequestAndASeventhDoesNothing) {
  connectPeer();
  auto keypad = open();
  type(*keypad, "01234");
  settle();
  EXPECT_TRUE(received(CODE_FRIEND_ROOM_ENTER).empty());
  type(*keypad, "5");
  ASSERT_TRUE(waitReceived(CODE_FRIEND_ROOM_ENTER, 1));
  // The number goes as a number: a leading zero is lost on the wire, not in the store.
  EXPECT_EQ(received(CODE_FRIEND_ROOM_ENTER)[0], (Json{{"pa", 12345}}));
  EXPECT_TRUE(LoadingView::getInstance().getVisible());
  EXPECT_EQ(LoadingView::getInstance().getText(), FriendRoomCode::kFindingText);

  // The full entry ignores the extra digit: it stays "012345", and the count of requests stays at
  // 1.
  type(*keypad, "7");
  settle();
  EXPECT_EQ(keypad->getEntry(), "012345");
  EXPECT_EQ(shown(*keypad), "012345");
  EXPECT_EQ(received(CODE_FRIEND_ROOM_ENTER).size(), 1u);
}

TEST_F(FriendRoomCodeTest, ClearAndRetypeSendsAgain) {
  connectPeer();
  auto keypad = open();
  type(*keypad, "123456");
  ASSERT_TRUE(waitReceived(CODE_FRIEND_ROOM_ENTER, 1));
  // Back leaves "12345", so the 9 makes six digits again and sends 123459. Reaching six digits
  // triggers the request each time, not once per keypad.
  keypad->onBackDigit();
  EXPECT_EQ(shown(*keypad), "12345");
  type(*keypad, "9");
  ASSERT_TRUE(waitReceived(CODE_FRIEND_ROOM_ENTER, 2));
  EXPECT_EQ(received(CODE_FRIEND_ROOM_ENTER)[1], (Json{{"pa", 123459}}));
  keypad->onClear();
  EXPECT_EQ(shown(*keypad), "");
  type(*keypad, "654321");
  ASSERT_TRUE(waitReceived(CODE_FRIEND_ROOM_ENTER, 3));
  EXPECT_EQ(received(CODE_FRIEND_ROOM_ENTER)[2], (Json{{"pa", 654321}}));
}

TEST_F(FriendRoomCodeTest, StoredNumberIsOfferedAndSentAgain) {
  kFriendRoomInfo().saveNumber("098765");
  connectPeer();
  auto keypad = open();
  ASSERT_TRUE(keypad->getLastRoomNumber());
  EXPECT_EQ(*keypad->getLastRoomNumber(), "098765");
  keypad->onStoredNumber();
  ASSERT_TRUE(waitReceived(CODE_FRIEND_ROOM_ENTER, 1));
  EXPECT_EQ(received(CODE_FRIEND_ROOM_ENTER)[0], (Json{{"pa", 98765}}));
  // The stored number is sent without passing through the typed entry. The success below must
  // therefore keep "098765" in the store and not overwrite it with the empty entry.
  EXPECT_EQ(keypad->getEntry(), "");
  deliver(CODE_FRIEND_ROOM_ENTER, Json{{"re", 1}, {"roS", "8"}, {"wa", "xiazui"}});
  EXPECT_EQ(kFriendRoomInfo().getSavedNumber(), "098765");
}

TEST_F(FriendRoomCodeTest, ShortStoredNumberIsNotOffered) {
  // Five digits are one short of a room number, so no number is offered and its panel stays
  // hidden.
  kFriendRoomInfo().saveNumber("12345");
  auto keypad = open();
  EXPECT_FALSE(keypad->getLastRoomNumber());
  EXPECT_FALSE(keypad->getRoot()->findByName("pan_record")->isVisible());
}

TEST_F(FriendRoomCodeTest, RoomFullKeepsTheDigitsAndSaysSo) {
  connectPeer();
  auto keypad = open();
  type(*keypad, "123456");
  deliver(CODE_FRIEND_ROOM_ENTER, Json{{"re", -1}});
  EXPECT_EQ(toast(), "人数已满");
  EXPECT_FALSE(LoadingView::getInstance().getVisible());
  EXPECT_EQ(keypad->getEntry(), "123456");
  EXPECT_TRUE(stack().getWnd<FriendRoomCode>());
  // The refusal still replaces the room's options.
  ASSERT_TRUE(kFriendRoomInfo().getSelectRoomInfo());
  EXPECT_EQ(kFriendRoomInfo().getSelectRoomInfo()->re(), -1);
}

TEST_F(FriendRoomCodeTest, NoSuchRoomClosesTheKeypadWithADialog) {
  connectPeer();
  auto keypad = open();
  type(*keypad, "123456");
  // Unlike -1, which leaves the keypad open for another try, -2 closes it, and the message comes
  // in a dialog instead of a toast.
  deliver(CODE_FRIEND_ROOM_ENTER, Json{{"re", -2}});
  EXPECT_FALSE(stack().getWnd<FriendRoomCode>());
  ASSERT_TRUE(dialog());
  EXPECT_EQ(dialog()->getInfo().content, "房间不存在");
  EXPECT_FALSE(LoadingView::getInstance().getVisible());
}

TEST_F(FriendRoomCodeTest, SuccessStoresTheNumberAndTheRoomOpensTheWaitingRoom) {
  connectPeer();
  auto keypad = open();
  type(*keypad, "024680");
  deliver(CODE_FRIEND_ROOM_ENTER, Json{{"re", 1}, {"roS", "8"}, {"wa", "xiazui"}, {"niN", "房主"}});
  EXPECT_EQ(kFriendRoomInfo().getSavedNumber(), "024680");
  // Success alone does not open the room: the loading view stays up until the room's own message
  // arrives, which closes the keypad and opens the scene.
  EXPECT_TRUE(LoadingView::getInstance().getVisible());
  deliver(CODE_RECV_FRIEND_ROOM_INFO, room(1, Json::array({player(1, "房主", 1), player(kMe, "阿明", 2)}), 24680));
  EXPECT_FALSE(stack().getWnd<FriendRoomCode>());
  auto scene = stack().getWnd<FriendRoomScene>();
  ASSERT_TRUE(scene);
  EXPECT_TRUE(engine::jsonBool(scene->getData(), "isFirstEnter", false));
  EXPECT_FALSE(LoadingView::getInstance().getVisible());
}

}  // namespace
}  // namespace app::test

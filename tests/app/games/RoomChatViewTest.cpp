// The table's chat window: what each pick hands to the delegate, the empty text, the closing.
#include "InRoomWindowAudioFixture.h"
#include "app/games/common/wnd/RoomChatView.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace app::test {
namespace {

// The game layer's side: every chat it is asked to send.
class ChatTarget : public SocketProcesserDelegate, public RoomChatTarget {
 public:
  // The window's calls are kept in order: typed text in `texts`, a tapped phrase or face in
  // `picks` as (kind, number). In the tests below kind 1 is a face and kind 2 a phrase.
  void sendUserChat(const std::string& text) override { texts.push_back(text); }
  void sendDefaultChat(int kind, int number) override { picks.emplace_back(kind, number); }
  std::vector<std::string> texts;
  std::vector<std::pair<int, int>> picks;
};

// Gives "短语1" to "短语11". The suffix is the row's 1-based number, so a test can tell which phrase a
// row really shows.
std::vector<std::string> elevenPhrases() {
  std::vector<std::string> phrases;
  for (int n = 1; n <= 11; ++n) phrases.push_back("短语" + std::to_string(n));
  return phrases;
}

class RoomChatViewTest : public InRoomWindowAudioTest {
 protected:

  // The delegate can only be set once the window is pushed. The window gets a bare pointer to
  // `m_target`, a member of the fixture, so several windows opened in one test report to the same
  // lists.
  std::shared_ptr<RoomChatView> open() {
    auto wnd = stack().pushWnd<RoomChatView>(elevenPhrases());
    wnd->setDelegate(&m_target);
    frames(1);
    return wnd;
  }
  bool isOpen() const { return stack().getWnd<RoomChatView>() != nullptr; }
  // Writes straight into the edit box, with no touch or keyboard. The ASSERT needs a void function
  // and leaves only this helper, so the calling test goes on after a failure here.
  static void type(RoomChatView& wnd, const std::string& text) {
    auto* box = engine::ui::findWidget<engine::ui::EditBox>(wnd.getRoot().get(), "tf_chat");
    ASSERT_NE(box, nullptr);
    box->setText(text);
  }

  ChatTarget m_target;
};

TEST_F(RoomChatViewTest, ListsElevenPhrasesInBandsAndTwentyFourFacesInSixRowsOfFour) {
  auto wnd = open();
  ASSERT_EQ(wnd->getPhraseList()->getItems().size(), 11u);
  for (int n = 1; n <= 11; ++n) {
    auto* bg = dynamic_cast<engine::ui::ImageView*>(wnd->getPhraseRow(n));
    ASSERT_NE(bg, nullptr) << n;
    EXPECT_EQ(bg->getTag(), n);
    EXPECT_TRUE(bg->isTouchEnabled());
    // Odd rows carry the blank picture and even rows another: row 1 gives 1 % 2 == 1 and must be
    // blank, row 2 gives 0 and must not.
    const bool blank = bg->getShownImage() == RoomChatView::kOddRowBackground;
    EXPECT_EQ(blank, n % 2 == 1) << "phrase " << n;
    auto* label = engine::ui::findWidget<engine::ui::Text>(bg->getParent(), "lb_txt");
    EXPECT_EQ(label->getString(), "短语" + std::to_string(n));
  }
  ASSERT_EQ(wnd->getFaceList()->getItems().size(), 6u);
  for (int n = 1; n <= 24; ++n) {
    auto* face = dynamic_cast<engine::ui::Button*>(wnd->getFaceButton(n));
    ASSERT_NE(face, nullptr) << n;
    EXPECT_EQ(face->getTag(), n);
    EXPECT_EQ(face->getShownImage(), "hall/gameCommon/face/face_" + std::to_string(n) + ".png");
    // Face numbers start at 1, columns and rows at 0. Face 6 gives (6 - 1) % 4 = 1, so x = 123,
    // and (6 - 1) / 4 = 1, the second row.
    EXPECT_EQ(face->getParent()->getPosition().x, static_cast<float>((n - 1) % 4) * 123) << n;
    EXPECT_EQ(face->getParent()->getParent(), wnd->getFaceList()->getItem((n - 1) / 4)) << n;
  }
  // Four cells of 123 make the row 492 wide.
  EXPECT_EQ(wnd->getFaceList()->getItem(0)->getContentSize().width, 492);
  EXPECT_EQ(wnd->getFaceList()->getItem(0)->getContentSize().height, 123);
}

// The longest phrase of the table does not fit its strip at the layout's size: it shrinks to fit,
// whole, with the layout's left margin on the right too; a short one keeps the layout's size.
TEST_F(RoomChatViewTest, APhraseTooLongForItsStripShrinksToFitWhole) {
  const std::string longest = "我们交个朋友吧，能告诉我你的联系方式吗";
  // The long phrase stands between two short ones, so a shrink that leaked to its neighbours would
  // show. No delegate is set, as nothing is picked here.
  auto wnd = stack().pushWnd<RoomChatView>(std::vector<std::string>{"短语1", longest, "你的牌打得也太好了"});
  frames(1);
  std::vector<float> sizes;
  for (int n = 1; n <= 3; ++n) {
    auto* bg = wnd->getPhraseRow(n);
    ASSERT_NE(bg, nullptr);
    auto* label = engine::ui::findWidget<engine::ui::Text>(bg->getParent(), "lb_txt");
    ASSERT_NE(label, nullptr);
    const engine::Rect strip = bg->getBoundingBox();
    // The gap from the strip's left edge to the text, measured and not assumed. The text's right
    // edge must stay at least as far from the strip's right edge, with half a pixel allowed for
    // rounding.
    const float margin = label->getPosition().x - strip.getMinX();
    EXPECT_LE(label->getPosition().x + label->getAutoRenderSize().width, strip.getMaxX() - margin + 0.5f) << n;
    sizes.push_back(label->getFontSize());
  }
  // `sizes` counts from 0 while rows count from 1: `sizes[1]` is the long phrase, the other two
  // are the short ones.
  EXPECT_EQ(sizes[0], 26);
  EXPECT_EQ(sizes[2], 26);
  EXPECT_LT(sizes[1], 26);
  EXPECT_GE(sizes[1], 18) << "no smaller than it needs";
  // Read again after the size checks: the text must be unchanged, so a cut or an ellipsis would
  // not pass as fitting.
  auto* label = engine::ui::findWidget<engine::ui::Text>(wnd->getPhraseRow(2)->getParent(), "lb_txt");
  EXPECT_EQ(label->getString(), longest);
}

TEST_F(RoomChatViewTest, AnEmptyTextIsNotSentAndTheWindowStays) {
  auto wnd = open();
  // The handler is called directly with the event that ends a touch, the one the window acts on.
  // Even a refused send makes the click sound once.
  wnd->onClickButton(engine::ui::findWidget<engine::ui::Button>(wnd->getRoot().get(), "btn_send"),
                     engine::ui::Widget::TouchEventType::ENDED);
  EXPECT_EQ(toast(), "请输入聊天内容");
  EXPECT_TRUE(m_target.texts.empty());
  EXPECT_TRUE(isOpen());
  EXPECT_EQ(clicks(), 1);
}

TEST_F(RoomChatViewTest, BlanksAreATextAndGoAsTyped) {
  auto wnd = open();
  // Two spaces are not an empty text: they must arrive unchanged, so trimming before the empty
  // check or before the send would fail here.
  type(*wnd, "  ");
  tap(*engine::ui::findWidget<engine::ui::Button>(wnd->getRoot().get(), "btn_send"));
  EXPECT_EQ(m_target.texts, std::vector<std::string>{"  "});
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(clicks(), 1);
}

TEST_F(RoomChatViewTest, PhrasesAndFacesGoByKindAndNumber) {
  struct Pick {
    bool face;
    int number;
  };
  // Both ends of each range, to catch numbering that is off by one. The window closes on each
  // pick, so every pass opens a new one.
  for (Pick pick : {Pick{false, 11}, Pick{false, 1}, Pick{true, 24}, Pick{true, 1}}) {
    // `m_target` outlives the windows; without this the comparison below would also see the picks
    // of earlier passes.
    m_target.picks.clear();
    auto wnd = open();
    engine::ui::Widget* widget = pick.face ? wnd->getFaceButton(pick.number) : wnd->getPhraseRow(pick.number);
    ASSERT_NE(widget, nullptr);
    // Down and up on the widget itself, as a finger's touch ends on it.
    if (pick.face) {
      // Two events, one result: the checks below want a single pick and a single click sound, so
      // acting on BEGAN as well would fail.
      wnd->onClickChatFace(widget, engine::ui::Widget::TouchEventType::BEGAN);
      wnd->onClickChatFace(widget, engine::ui::Widget::TouchEventType::ENDED);
    } else {
      wnd->onClickChatText(widget, engine::ui::Widget::TouchEventType::BEGAN);
      wnd->onClickChatText(widget, engine::ui::Widget::TouchEventType::ENDED);
    }
    // A face is sent as kind 1 and a phrase as kind 2: face 24 arrives as {1, 24}, phrase 11 as
    // {2, 11}.
    EXPECT_EQ(m_target.picks, (std::vector<std::pair<int, int>>{{pick.face ? 1 : 2, pick.number}}));
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(clicks(), 1);
    frames(1);
  }
}

TEST_F(RoomChatViewTest, ATapOnTheFirstPhraseAndTheFirstFaceReachesThem) {
  auto wnd = open();
  // A real touch at the row's place on the screen, unlike the direct handler calls above. It fails
  // if another widget covers the row or takes the touch first.
  tap(*wnd->getPhraseRow(1));
  EXPECT_EQ(m_target.picks, (std::vector<std::pair<int, int>>{{2, 1}}));
  wnd = open();
  tap(*wnd->getFaceButton(1));
  // The list was not cleared, so the phrase's pick still stands before the face's.
  EXPECT_EQ(m_target.picks, (std::vector<std::pair<int, int>>{{2, 1}, {1, 1}}));
}

TEST_F(RoomChatViewTest, TheBackdropClosesAndEveryCloseSendsTheEditBoxAway) {
  auto wnd = open();
  // A corner of the screen, outside the panel.
  tapAt(engine::Vec2{20, 20});
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(clicks(), 1);
  EXPECT_TRUE(m_target.texts.empty() && m_target.picks.empty());
  // The count is asserted first because the next line indexes the list. The command must carry its
  // number and no other field.
  ASSERT_EQ(hostCommands(NativeCall::CMD_CLOSEEDITBOX).size(), 1u);
  EXPECT_EQ(hostCommands(NativeCall::CMD_CLOSEEDITBOX)[0], (Json{{"cmd", 1021}}));

  // Closed by the table (the back key there, a touch on it): the same.
  open();
  // Closed from outside, with no touch on the window. The recorded commands are not used up by
  // reading them, so the count goes from 1 to 2.
  stack().popWnd<RoomChatView>();
  EXPECT_EQ(hostCommands(NativeCall::CMD_CLOSEEDITBOX).size(), 2u);
}

TEST_F(RoomChatViewTest, ADelegateWithoutChatHearsNothingAndTheWindowCloses) {
  // A delegate that is no `RoomChatTarget` and so has no chat operation to call.
  SocketProcesserDelegate plain;
  auto wnd = stack().pushWnd<RoomChatView>(elevenPhrases());
  wnd->setDelegate(&plain);
  // The text must not be empty: an empty one keeps the window open and the send would never get as
  // far as the delegate.
  type(*wnd, "你好");
  tap(*engine::ui::findWidget<engine::ui::Button>(wnd->getRoot().get(), "btn_send"));
  EXPECT_FALSE(isOpen());
}

TEST_F(RoomChatViewTest, OnIosTheLayoutsFieldTakesTheText) {
  // Set before the window is built, so that `tf_chat` is a `TextField` here and not the `EditBox`
  // that `type` looks for. `type` therefore cannot be used in this test.
  setDevicePlatform(DevicePlatform::IOS);
  auto wnd = open();
  auto* field = engine::ui::findWidget<engine::ui::TextField>(wnd->getRoot().get(), "tf_chat");
  ASSERT_NE(field, nullptr);
  field->setString("好牌");
  EXPECT_EQ(wnd->getTypedText(), "好牌");
  wnd->onClickButton(engine::ui::findWidget<engine::ui::Button>(wnd->getRoot().get(), "btn_send"),
                     engine::ui::Widget::TouchEventType::ENDED);
  EXPECT_EQ(m_target.texts, std::vector<std::string>{"好牌"});
}

}  // namespace
}  // namespace app::test

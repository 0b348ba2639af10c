// The message dialog, the tips dialog, the loading view and the toast, on the virtual clock and
// through real taps and back keys.
#include "ShellTestSupport.h"

#include "app/hall/common/CommonDialog.h"
#include "app/hall/common/CommonTipsDialog.h"
#include "app/hall/common/GameConst.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/LayoutLoader.h"

namespace app::test {
namespace {

// A window with no behaviour beyond its layout, used as the neighbour below the overlays under
// test.
class PlainWnd : public UIWndBase {
 public:
  static constexpr const char* kClassName = "PlainWnd";
  const char* getClassName() const override { return kClassName; }
  PlainWnd() : UIWndBase("hall/hallMain") {}
};

class OverlaysTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    m_scene = runScene();
    // Pushed before any dialog, so it must be the top window again once a dialog has closed.
    m_below = stack().pushWnd<PlainWnd>();
  }

  // Returns a raw pointer into the window's widget tree. Callers dereference it at once, so the
  // name has to exist in the layout.
  engine::ui::Button* button(const std::shared_ptr<UIWndBase>& wnd, const std::string& name) {
    return engine::ui::findWidget<engine::ui::Button>(wnd->getRoot().get(), name);
  }
  std::string text(const std::shared_ptr<UIWndBase>& wnd, const std::string& name) {
    auto* label = engine::ui::findWidget<engine::ui::Text>(wnd->getRoot().get(), name);
    return label ? label->getString() : "<none>";
  }
  // Opens a dialog and lets its pop-in finish.
  std::shared_ptr<CommonDialog> openDialog(CommonDialogData data) {
    auto dialog = stack().pushWnd<CommonDialog>(std::move(data));
    // Longer than the 0.2 s pop-in, during which touches are captured and a tap would not reach
    // the dialog.
    step(0.25);
    return dialog;
  }

  engine::ScenePtr m_scene;
  std::shared_ptr<PlainWnd> m_below;
};

// --- Message dialog --------------------------------------------------------------------------

struct ButtonsCase {
  const char* name;
  // An absent type differs from any number: the record is then passed on with its type unset.
  std::optional<int> type;
  bool close, yes, cancel;  // which buttons show
};

class DialogButtons : public OverlaysTest, public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(DialogButtons, TypePicksTheButtons) {
  const ButtonsCase& c = GetParam();
  CommonDialogData data;
  data.type = c.type;
  auto dialog = openDialog(std::move(data));
  EXPECT_EQ(button(dialog, "btn_close")->isVisible(), c.close);
  EXPECT_EQ(button(dialog, "btn_yes")->isVisible(), c.yes);
  EXPECT_EQ(button(dialog, "btn_cancal")->isVisible(), c.cancel);
  // No content was given, so the default text has to appear whatever the type.
  EXPECT_EQ(text(dialog, "txt_content"), "提示内容");
}

// An absent type and type 1 show just the close button. The 7 stands for values without a meaning
// of their own, which get the same yes and cancel pair as 2.
INSTANTIATE_TEST_SUITE_P(Table, DialogButtons,
                         ::testing::Values(ButtonsCase{"Absent", std::nullopt, true, false, false},
                                           ButtonsCase{"One", 1, true, false, false},
                                           ButtonsCase{"Two", 2, false, true, true},
                                           ButtonsCase{"AnyOther", 7, false, true, true}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(OverlaysTest, DialogPopsInWithTouchesCapturedForItsFirstFifthOfASecond) {
  CommonDialogData data;
  data.content = "房间已解散";
  auto dialog = stack().pushWnd<CommonDialog>(std::move(data));
  EXPECT_EQ(dialog->getRoot()->getLocalZOrder(), WND_ZORDER_COMMONDDIALOG);
  EXPECT_EQ(text(dialog, "txt_content"), "房间已解散");
  EXPECT_TRUE(TouchCaptureView::getInstance().isVisible());
  // The capture layer and the root's touch flag work as a pair: while the panel grows, the layer
  // is up and the root takes no touches. After the pop-in both must have flipped.
  EXPECT_FALSE(dialog->getRoot()->isTouchEnabled());
  step(0.1);
  auto* panel = engine::ui::findWidget<engine::ui::Widget>(dialog->getRoot().get(), "content");
  // Halfway through the 0.2 s; the tolerance leaves room for the frame on which the step ends.
  EXPECT_NEAR(panel->getScaleX(), 0.9f, 0.03f);
  // Brings the total to 0.25 s, just past the end of the pop-in.
  step(0.15);
  EXPECT_FLOAT_EQ(panel->getScaleX(), 1.0f);
  EXPECT_TRUE(dialog->getRoot()->isTouchEnabled());
  EXPECT_FALSE(TouchCaptureView::getInstance().isVisible());
}

// Which button is tapped, and which action must then have run (after the dialog closed).
struct TapCase {
  const char* name;
  int type;
  const char* button;
  const char* ranAction;  // nullptr: none
};

class DialogTaps : public OverlaysTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(DialogTaps, ButtonClosesTheDialogThenRunsItsAction) {
  const TapCase& c = GetParam();
  std::vector<std::string> ran;
  // Set inside the action, because after the tap the dialog is gone in either order and a later
  // check could not tell which came first.
  bool dialogGoneWhenRun = false;
  // Builds an action that notes its name and whether the dialog had already left the stack. The
  // locals are captured by reference, which holds because the tap runs the action before the test
  // returns; the name is copied, since the parameter ends with this call.
  auto record = [&](const char* which) {
    return [&ran, &dialogGoneWhenRun, which] {
      dialogGoneWhenRun = UIManager::getInstance().getWnd<CommonDialog>() == nullptr;
      ran.emplace_back(which);
    };
  };
  CommonDialogData data;
  data.type = c.type;
  data.closeCallback = record("close");
  data.yesCallback = record("yes");
  // One row leaves the cancel action empty, to show that the button still closes the dialog. The
  // name is wrapped in a string because comparing two char pointers would compare addresses.
  if (std::string(c.name) != "CancelWithoutAction") data.cancalCallback = record("cancel");
  auto dialog = openDialog(std::move(data));
  tap(*button(dialog, c.button));
  EXPECT_EQ(stack().getWnd<CommonDialog>(), nullptr);
  EXPECT_EQ(stack().getTopWnd(), m_below);
  if (c.ranAction) {
    // Comparing the whole vector also proves that the action ran once and that neither of the
    // others ran.
    EXPECT_EQ(ran, std::vector<std::string>{c.ranAction});
    EXPECT_TRUE(dialogGoneWhenRun);
  } else {
    EXPECT_TRUE(ran.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Table, DialogTaps,
                         ::testing::Values(TapCase{"Close", 1, "btn_close", "close"},
                                           TapCase{"Yes", 2, "btn_yes", "yes"},
                                           TapCase{"Cancel", 2, "btn_cancal", "cancel"},
                                           TapCase{"CancelWithoutAction", 2, "btn_cancal", nullptr}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// Nothing steps the clock between the push and the tap, so the pop-in is still capturing touches.
// The record has no type, which means the close button is the one showing.
TEST_F(OverlaysTest, TapDuringThePopInDoesNotReachTheDialog) {
  int closes = 0;
  CommonDialogData data;
  data.closeCallback = [&closes] { ++closes; };
  auto dialog = stack().pushWnd<CommonDialog>(std::move(data));
  tap(*button(dialog, "btn_close"));
  EXPECT_EQ(closes, 0);
  EXPECT_NE(stack().getWnd<CommonDialog>(), nullptr);
}

// All three actions raise the same counter, so zero rules out each of them, including the cancel
// action one might expect from a back key.
TEST_F(OverlaysTest, BackKeyClosesTheDialogWithoutAnyAction) {
  int actions = 0;
  CommonDialogData data;
  data.type = 2;
  data.closeCallback = [&actions] { ++actions; };
  data.yesCallback = [&actions] { ++actions; };
  data.cancalCallback = [&actions] { ++actions; };
  openDialog(std::move(data));
  stack().disPatchKeyBackEvent();
  EXPECT_EQ(stack().getWnd<CommonDialog>(), nullptr);
  EXPECT_EQ(actions, 0);
}

TEST_F(OverlaysTest, DialogThatMayNotBeLeftByBackKeyStaysOpenButItsButtonsWork) {
  int closes = 0;
  CommonDialogData data;
  // Blocks the back key alone; the tap below still closes the dialog and runs its action once.
  data.canKeyBack = false;
  data.closeCallback = [&closes] { ++closes; };
  auto dialog = openDialog(std::move(data));
  stack().disPatchKeyBackEvent();
  EXPECT_NE(stack().getWnd<CommonDialog>(), nullptr);
  tap(*button(dialog, "btn_close"));
  EXPECT_EQ(stack().getWnd<CommonDialog>(), nullptr);
  EXPECT_EQ(closes, 1);
}

TEST_F(OverlaysTest, ActionThatOpensAnotherDialogPutsItOnTopOfTheWindowBelow) {
  CommonDialogData data;
  // The action runs after its own dialog has left the stack, so the new one lands directly on the
  // plain window: two windows in all, not three. It captures nothing, so it does not depend on the
  // closing dialog.
  data.closeCallback = [] {
    CommonDialogData next;
    next.content = "第二个";
    UIManager::getInstance().pushWnd<CommonDialog>(std::move(next));
  };
  auto first = openDialog(std::move(data));
  tap(*button(first, "btn_close"));
  ASSERT_EQ(stack().getWnds().size(), 2u);
  EXPECT_EQ(stack().getSecondTopWnd(), m_below);
  // The first dialog object is still held by the test, but the stack must hand out the new one.
  auto second = stack().getWnd<CommonDialog>();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(text(second, "txt_content"), "第二个");
}

TEST_F(OverlaysTest, DialogRecordKeepsItsContentType) {
  CommonDialogData data;
  data.contentType = COMNONDIALOG_TYPE_KICKED;
  auto dialog = stack().pushWnd<CommonDialog>(std::move(data));
  EXPECT_EQ(dialog->getContentType(), COMNONDIALOG_TYPE_KICKED);
  // A second dialog pushed without a record must not take over the type of the one below it.
  EXPECT_EQ(stack().pushWnd<CommonDialog>()->getContentType(), std::nullopt);
}

// --- Tips dialog -----------------------------------------------------------------------------

TEST_F(OverlaysTest, TipsDialogShowsItsTitleAndOneWrappedTextItem) {
  CommonTipsDialogData data;
  // One unbroken run of characters, so wrapping cannot rely on spaces. At 10 points a character it
  // needs 4000 points, which is seven lines at the width of 600.
  data.content = std::string(400, 'x');
  auto tips = stack().pushWnd<CommonTipsDialog>(std::move(data));
  EXPECT_EQ(text(tips, "title"), "提示");
  auto* list = tips->getContentList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->getItems().size(), 1u);
  // The cast gives null for any other widget type, and the assertion below stops the test before
  // the pointer is used.
  auto* item = dynamic_cast<engine::ui::Text*>(list->getItem(0));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->getFontSize(), 26);
  EXPECT_TRUE(item->isShadowEnabled());
  EXPECT_EQ(item->getContentSize().width, 600);
  // The height follows the wrapped text: far more than one line.
  EXPECT_GT(item->getContentSize().height, 100);
  tap(*button(tips, "btn_close"));
  EXPECT_EQ(stack().getWnd<CommonTipsDialog>(), nullptr);
}

TEST_F(OverlaysTest, TipsDialogDefaultsAndTheUserAgreementForm) {
  auto plain = stack().pushWnd<CommonTipsDialog>();
  auto* item = dynamic_cast<engine::ui::Text*>(plain->getContentList()->getItem(0));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->getString(), "提示内容");

  CommonTipsDialogData data;
  data.title = "用户协议";
  data.isUserAgreement = true;
  // Opened on top of the plain tips dialog. In this form the title and the close button remain,
  // while the text list is hidden and never filled.
  auto agreement = stack().pushWnd<CommonTipsDialog>(std::move(data));
  EXPECT_EQ(text(agreement, "title"), "用户协议");
  EXPECT_FALSE(agreement->getContentList()->isVisible());
  EXPECT_TRUE(agreement->getContentList()->getItems().empty());
  EXPECT_TRUE(button(agreement, "btn_close")->isVisible());
}

// --- Loading view ----------------------------------------------------------------------------

// A sequence of shows, and when the view must have hidden itself.
struct LoadingCase {
  const char* name;
  std::optional<double> first;         // seconds of the first show (absent: the default)
  std::optional<double> secondAfter;   // when the second show comes, if there is one
  std::optional<double> second;        // its seconds
  // Counted from the first show, even when a second one follows.
  double visibleUntil;                 // still visible just before this time
};

class LoadingLimits : public OverlaysTest, public ::testing::WithParamInterface<LoadingCase> {};

// Checks both sides of the limit: visible 0.05 s before it and hidden 0.05 s after it. For a first
// show of 3 s and a default one at 2 s, the end is 2 + 10 = 12, so the step is 12 - 2 - 0.05 =
// 9.95 s. A surviving timer of the first show would hide the view at 3 s and fail the first check.
TEST_P(LoadingLimits, HidesItselfWhenTheLatestShowSays) {
  const LoadingCase& c = GetParam();
  LoadingView& view = LoadingView::getInstance();
  view.show(std::nullopt, c.first);
  double now = 0;
  if (c.secondAfter) {
    step(*c.secondAfter);
    now = *c.secondAfter;
    view.show(std::nullopt, c.second);
  }
  step(c.visibleUntil - now - 0.05);
  EXPECT_TRUE(view.getVisible());
  step(0.1);
  EXPECT_FALSE(view.getVisible());
}

// The restart works in both directions: a limit of 1 s given at 2 s ends the view at 3 s, although
// the first show had asked for 10.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadingLimits,
    ::testing::Values(LoadingCase{"DefaultTenSeconds", std::nullopt, std::nullopt, std::nullopt, 10},
                      LoadingCase{"GivenLimit", 3, std::nullopt, std::nullopt, 3},
                      LoadingCase{"LaterDefaultRestartsTheClock", 3, 2, std::nullopt, 12},
                      LoadingCase{"LaterShorterLimitRestartsTheClock", 10, 2, 1, 3},
                      LoadingCase{"LongWait", 120, std::nullopt, std::nullopt, 120}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(OverlaysTest, LoadingViewWithoutLimitStaysUntilHidden) {
  LoadingView& view = LoadingView::getInstance();
  // Zero means no limit, not an immediate end; 30 s is three times the default.
  view.show("正在连接", 0);
  step(30);
  EXPECT_TRUE(view.getVisible());
  EXPECT_EQ(view.getText(), "正在连接");
  view.hide();
  EXPECT_FALSE(view.getVisible());
  // A show without text goes back to the default message instead of keeping the last one.
  view.show();
  EXPECT_EQ(view.getText(), "正在加载中，请稍后...");
}

TEST_F(OverlaysTest, LoadingViewIsPlacedAndSizedToTheScreenAndSpins) {
  LoadingView& view = LoadingView::getInstance();
  EXPECT_FALSE(view.getVisible());  // hidden when made
  view.show();
  EXPECT_EQ(view.getWidget()->getContentSize().width, display().width);
  const auto& panel = view.getLoadingPanel();
  // The x position is the panel's left edge: a panel 300 wide on a display of 720 is centred at
  // 210.
  EXPECT_FLOAT_EQ(panel->getPositionX(), (display().width - panel->getContentSize().width) / 2);
  EXPECT_FLOAT_EQ(panel->getPositionY(), display().height * 0.5f);
  auto* spinner = engine::ui::findWidget<engine::ui::Widget>(panel.get(), "img_load");
  step(0.5);
  // A quarter turn in half a second, so a full turn takes two at this pace. The tolerance absorbs
  // the frame step.
  EXPECT_NEAR(spinner->getRotation(), 90.0f, 2.0f);
}

TEST_F(OverlaysTest, TapHidesTheLoadingViewOnlyWhenShownDismissable) {
  LoadingView& view = LoadingView::getInstance();
  view.show("稍等");
  tapAt(engine::Vec2{360, 300});
  EXPECT_TRUE(view.getVisible());
  // The third argument makes the view dismissable. It belongs to this show: the same tap did
  // nothing after the earlier one.
  view.show("稍等", 10, true);
  tapAt(engine::Vec2{360, 300});
  EXPECT_FALSE(view.getVisible());
}

TEST_F(OverlaysTest, LoadingViewSwallowsTouchesMeantForTheWindowsBelow) {
  // Waits out the pop-in first, so that the lost tap is due to the loading view and not to the
  // dialog's own touch capture.
  auto dialog = openDialog(CommonDialogData{});
  LoadingView::getInstance().show();
  tap(*button(dialog, "btn_close"));
  EXPECT_NE(stack().getWnd<CommonDialog>(), nullptr);
}

TEST_F(OverlaysTest, ReleasedLoadingViewIsMadeAnewInTheSceneRunningThen) {
  LoadingView::getInstance().show();
  auto game = engine::Scene::create();
  director().pushScene(game);
  // Releasing has to take the widget out of the old scene too, although another scene is running
  // by now. The next getInstance then builds a new view in the running one.
  LoadingView::releaseInstance();
  EXPECT_EQ(m_scene->getChildren().size(), 2u);  // the window and the capture layer
  LoadingView::getInstance().show();
  EXPECT_EQ(LoadingView::getInstance().getWidget()->getParent(), game.get());
}

// --- Toast -----------------------------------------------------------------------------------

TEST_F(OverlaysTest, ToastRisesForASecondAndAHalfThenVanishes) {
  Toast& toast = Toast::getInstance();
  toast.show();
  EXPECT_EQ(toast.getShownText(), "提示");
  // The panel is the last child of the toast's widget. It is read only while the toast is up, and
  // the end is checked through the shown text.
  const engine::Node* panel = toast.getWidget()->getChildren().back().get();
  EXPECT_FLOAT_EQ(panel->getPositionY(), display().height * 0.4f);
  step(0.75);
  // Half the time and half the way: on a display 1000 high the panel starts at 400 and is now near
  // 500.
  EXPECT_NEAR(panel->getPositionY(), display().height * 0.5f, 1.0f);
  // Reaches 1.45 s, just before the end; the next 0.1 s passes 1.5 s.
  step(0.7);
  EXPECT_EQ(toast.getShownText(), "提示");
  step(0.1);
  EXPECT_EQ(toast.getShownText(), std::nullopt);
}

// The second toast starts at 0.5 s and so ends at 2.0 s. The clock is stopped once between the two
// ends and once after the later one.
TEST_F(OverlaysTest, NewToastReplacesTheOldOneAndRisesItsFullTime) {
  Toast& toast = Toast::getInstance();
  toast.show("第一条");
  step(0.5);
  toast.show("第二条");
  EXPECT_EQ(toast.getShownText(), "第二条");
  // The old panel is removed, not left to rise beneath the new one.
  EXPECT_EQ(toast.getWidget()->getChildrenCount(), 1u);
  // The first one's end (at 1.5 s) does not touch the second.
  step(1.2);
  // At 1.7 s the first toast's time is over, so an end action left behind would have cleared the
  // new text.
  EXPECT_EQ(toast.getShownText(), "第二条");
  // Reaches 2.05 s, just past the second toast's own end.
  step(0.35);
  EXPECT_EQ(toast.getShownText(), std::nullopt);
  EXPECT_FALSE(toast.getWidget()->isTouchEnabled());
}

}  // namespace
}  // namespace app::test

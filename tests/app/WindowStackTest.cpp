// The window stack and the window base: push, pop, replace, pop to a class, pop all, the
// lifecycle calls and their order, transitions on the virtual clock, the back key, downloads
// broadcast to the windows, command handlers and widget lookups.
#include "ShellTestSupport.h"

#include <ostream>

#include "app/hall/common/CommonDialog.h"
#include "app/hall/common/GameConst.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/util/Json.h"

#include <algorithm>

namespace app::test {
namespace {

// Every lifecycle call of the probe windows, as "<label>.<call>", in order.
std::vector<std::string>& journal() {
  // A function-local static is built on first use and lives for the whole test program, so lines
  // from one test would show up in the next if SetUp did not clear it.
  static std::vector<std::string> lines;
  return lines;
}

// A window that writes down its own lifecycle calls. The label tells apart several windows of one
// class, which the class name cannot do.
class ProbeWnd : public UIWndBase {
 public:
  // The static name and the one returned by getClassName must stay equal: the tests look one
  // window up both by type and by the string "ProbeWnd".
  static constexpr const char* kClassName = "ProbeWnd";
  const char* getClassName() const override { return kClassName; }

  // The default layout is one that loads, so tests can use getRoot() without a check. Pass another
  // path to try a layout that fails.
  explicit ProbeWnd(std::string label, std::string layout = "hall/hallMain")
      : UIWndBase(std::move(layout)), m_label(std::move(label)) {
    journal().push_back(m_label + ".ctor");
  }
  void onInit() override { journal().push_back(m_label + ".onInit"); }
  void onShow() override {
    // The suffix appears when the root is null or not in a running scene. A test that expects
    // plain "a.onShow" therefore also checks that the window was on screen before the call.
    journal().push_back(m_label + ".onShow" + (getRoot() && getRoot()->isRunning() ? "" : "(off screen)"));
  }
  void onResume() override { journal().push_back(m_label + ".onResume"); }
  void onClose() override { journal().push_back(m_label + ".onClose"); }

  using UIWndBase::addNetImg;
  using UIWndBase::bindSocketCmd;
  const std::string& label() const { return m_label; }

 private:
  std::string m_label;
};

// Differs from ProbeWnd only in its class name, for lookups that must tell two classes apart.
// Deriving from ProbeWnd keeps the cast in labels() valid; matching goes by name, so an OtherWnd
// is not found as a "ProbeWnd".
class OtherWnd : public ProbeWnd {
 public:
  static constexpr const char* kClassName = "OtherWnd";
  const char* getClassName() const override { return kClassName; }
  using ProbeWnd::ProbeWnd;
};

class WindowStackTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Must come before any push, because many tests compare the whole journal and not just the
    // part after a mark.
    journal().clear();
    m_scene = runScene();
  }

  // The labels of the windows on the stack, bottom to top.
  std::vector<std::string> labels() const {
    std::vector<std::string> out;
    for (const auto& e : UIManager::getInstance().getWnds()) {
      // The cast is unchecked, so labels() may be called only while each window on the stack is a
      // ProbeWnd or derives from it. Tests that push a CommonDialog ask getWnd instead.
      out.push_back(static_cast<const ProbeWnd&>(*e.wnd).label());
    }
    return out;
  }

  // Takes a journal size noted earlier and returns a copy of the lines added since. A mark equal
  // to the present size gives an empty list; one taken before the journal was cleared could lie
  // past its end.
  std::vector<std::string> journalSince(std::size_t from) const {
    return {journal().begin() + static_cast<std::ptrdiff_t>(from), journal().end()};
  }

  // Kept so that a test can inspect the scene's children directly.
  engine::ScenePtr m_scene;
};

using Lines = std::vector<std::string>;

TEST_F(WindowStackTest, PushShowsOnTopAndCallsInitBeforeShow) {
  auto a = stack().pushWnd<ProbeWnd>("a");
  auto b = stack().pushWnd<ProbeWnd>("b");
  EXPECT_EQ(labels(), (Lines{"a", "b"}));
  // The full journal is compared, so a stray call on a while b is pushed would fail here too.
  EXPECT_EQ(journal(), (Lines{"a.ctor", "a.onInit", "a.onShow", "b.ctor", "b.onInit", "b.onShow"}));
  // The window below gets no call and stays on screen.
  EXPECT_TRUE(a->getRoot()->isVisible());
  EXPECT_TRUE(b->getRoot()->isVisible());
  EXPECT_TRUE(b->getRoot()->isTouchEnabled());
  EXPECT_EQ(stack().getTopWnd(), b);
  EXPECT_EQ(stack().getSecondTopWnd(), a);
  // A push without transition leaves no capture behind, and this holds at once, with no step of
  // the clock.
  EXPECT_FALSE(TouchCaptureView::getInstance().isVisible());
}

TEST_F(WindowStackTest, PopClosesTheTopAndResumesTheOneBelow) {
  auto a = stack().pushWnd<ProbeWnd>("a");
  auto b = stack().pushWnd<ProbeWnd>("b");
  // Taken after the pushes, so that constructor, onInit and onShow lines stay out of the
  // comparison.
  const auto mark = journal().size();
  stack().popWnd();
  EXPECT_EQ(labels(), (Lines{"a"}));
  EXPECT_EQ(journalSince(mark), (Lines{"b.onClose", "a.onResume"}));
  // The test's own handle keeps the window object alive after the pop, so it can still be asked;
  // its widget tree is gone.
  EXPECT_EQ(b->getRoot(), nullptr);
  EXPECT_FALSE(b->isOpen());
}

// The cases in which a pop finds nothing to close, or closes a window that is not on top.
struct PopCase {
  // Becomes part of the test's name, so it must be unique in the table and made of letters and
  // digits.
  const char* name;
  std::vector<const char*> classes;  // bottom to top: "P" ProbeWnd, "O" OtherWnd
  const char* popClass;              // nullptr: popWnd() without a class
  // Labels left on the stack, bottom to top, each made of the class letter and the push index.
  Lines stackAfter;
  // Journal lines that the pop alone adds, in order.
  Lines calls;
};
// Test names and failure lines show the case by its name.
void PrintTo(const PopCase& c, std::ostream* os) { *os << c.name; }

class PopCases : public WindowStackTest, public ::testing::WithParamInterface<PopCase> {};

TEST_P(PopCases, ClosesWhatTheClassNamesAndResumesTheTop) {
  const PopCase& c = GetParam();
  for (std::size_t i = 0; i < c.classes.size(); ++i) {
    // The index makes labels unique: {"P", "O", "P"} pushes P0, O1 and P2, the names used in the
    // expected lists.
    const std::string label = std::string(c.classes[i]) + std::to_string(i);
    if (std::string(c.classes[i]) == "P") stack().pushWnd<ProbeWnd>(label);
    else stack().pushWnd<OtherWnd>(label);
  }
  const auto mark = journal().size();
  if (c.popClass) stack().popWnd(std::string_view(c.popClass));
  else stack().popWnd();
  EXPECT_EQ(labels(), c.stackAfter);
  EXPECT_EQ(journalSince(mark), c.calls);
}

// A pop by class searches from the top and then resumes whatever is on top, even a window that was
// there all along. With P0, O1, P2, O3 and "ProbeWnd" it passes over O3, closes P2, keeps P0 and
// resumes O3. With nothing left on the stack nobody is resumed, as in LastWindow.
INSTANTIATE_TEST_SUITE_P(
    Table, PopCases,
    ::testing::Values(
        PopCase{"EmptyStack", {}, nullptr, {}, {}},
        PopCase{"EmptyStackWithClass", {}, "ProbeWnd", {}, {}},
        PopCase{"AbsentClassStillResumesTheTop", {"P", "P"}, "OtherWnd", {"P0", "P1"}, {"P1.onResume"}},
        PopCase{"ClassBelowTheTop", {"P", "O", "P"}, "OtherWnd", {"P0", "P2"}, {"O1.onClose", "P2.onResume"}},
        PopCase{"TwoOfOneClassClosesTheUpper", {"P", "O", "P", "O"}, "ProbeWnd", {"P0", "O1", "O3"},
                {"P2.onClose", "O3.onResume"}},
        PopCase{"LastWindow", {"P"}, nullptr, {}, {"P0.onClose"}}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(WindowStackTest, GetWndFindsTheLowerOfTwoWindowsOfOneClass) {
  auto lower = stack().pushWnd<ProbeWnd>("lower");
  stack().pushWnd<OtherWnd>("other");
  auto upper = stack().pushWnd<ProbeWnd>("upper");
  // getWnd searches from the bottom while a pop by class searches from the top, so with two
  // windows of one class the two calls reach different ones.
  EXPECT_EQ(stack().getWnd<ProbeWnd>(), lower);
  EXPECT_EQ(stack().getWnd("ProbeWnd"), lower);
  EXPECT_EQ(stack().getWnd("CommonDialog"), nullptr);
  // A window stands for its class: popping with the lower one closes the upper one.
  stack().popWnd(*lower);
  // The handle passed in was lower, yet lower is still here: do not count on popWnd(wnd) closing
  // exactly that object when its class is on the stack twice.
  EXPECT_EQ(labels(), (Lines{"lower", "other"}));
  EXPECT_FALSE(upper->isOpen());
}

TEST_F(WindowStackTest, ReplaceShowsTheNewWindowBeforeTheOldOnesClose) {
  stack().pushWnd<ProbeWnd>("a");
  stack().pushWnd<OtherWnd>("b");
  const auto mark = journal().size();
  auto c = stack().replaceWnd<ProbeWnd>("c");
  EXPECT_EQ(labels(), (Lines{"c"}));
  // c is built and on screen first; the others close from the one just below down to the
  // bottom, without transition; then c.onShow; nobody resumes.
  EXPECT_EQ(journalSince(mark), (Lines{"c.ctor", "c.onInit", "b.onClose", "a.onClose", "c.onShow"}));
  EXPECT_TRUE(c->getRoot()->isVisible());
}

TEST_F(WindowStackTest, ReplaceOnAnEmptyStackOnlyShows) {
  stack().replaceWnd<ProbeWnd>("only");
  // With no old windows there is nothing between onInit and onShow, and the calls match those of a
  // plain push.
  EXPECT_EQ(journal(), (Lines{"only.ctor", "only.onInit", "only.onShow"}));
}

TEST_F(WindowStackTest, PopToClassPopsUntilOneOfItIsOnTop) {
  stack().pushWnd<OtherWnd>("a");
  stack().pushWnd<ProbeWnd>("b");
  stack().pushWnd<OtherWnd>("c");
  stack().pushWnd<OtherWnd>("d");
  auto mark = journal().size();
  stack().popToWnd<ProbeWnd>();
  EXPECT_EQ(labels(), (Lines{"a", "b"}));
  // The windows go one at a time, each newly uncovered one being resumed before its class is
  // tested. So c is resumed and then closed because it is an OtherWnd, and the popping stops at b;
  // a, below it, gets no call.
  EXPECT_EQ(journalSince(mark), (Lines{"d.onClose", "c.onResume", "c.onClose", "b.onResume"}));

  // The top's own class: nothing closes, nothing is called.
  mark = journal().size();
  stack().popToWnd<ProbeWnd>();
  EXPECT_TRUE(journalSince(mark).empty());
}

TEST_F(WindowStackTest, PopToAnAbsentClassDoesNothing) {
  stack().pushWnd<ProbeWnd>("a");
  const auto mark = journal().size();
  // The stack stays whole when the class is missing, instead of being emptied in search of it.
  // Unlike popWnd with an absent class, this does not resume the top either.
  stack().popToWnd("CommonDialog");
  EXPECT_EQ(labels(), (Lines{"a"}));
  EXPECT_TRUE(journalSince(mark).empty());
}

TEST_F(WindowStackTest, PopAllClosesFromTheTopResumingEachOnceBeforeItCloses) {
  stack().popAllWnd();  // an empty stack: nothing
  EXPECT_TRUE(journal().empty());
  stack().pushWnd<ProbeWnd>("a");
  stack().pushWnd<ProbeWnd>("b");
  stack().pushWnd<ProbeWnd>("c");
  const auto mark = journal().size();
  stack().popAllWnd();
  EXPECT_TRUE(stack().getWnds().empty());
  // Three windows give three closes and two resumes: c was already on top, and after a closes
  // nobody is left. An onResume handler must therefore cope with being closed right after it.
  EXPECT_EQ(journalSince(mark),
            (Lines{"c.onClose", "b.onResume", "b.onClose", "a.onResume", "a.onClose"}));
}

TEST_F(WindowStackTest, SlideInFromTheRightKeepsTouchesCapturedUntilItEnds) {
  auto a = stack().pushWnd<ProbeWnd>("a");
  auto b = stack().pushWndwithAnim<ProbeWnd>(TRAN_RIGHT_TO_LEFT, "b");
  EXPECT_EQ(b->getAnimType(), TRAN_RIGHT_TO_LEFT);
  EXPECT_TRUE(TouchCaptureView::getInstance().isVisible());
  EXPECT_FALSE(b->getRoot()->isTouchEnabled());
  // A point inside the slide: the window below refuses touches as well as the incoming one.
  step(0.1);
  EXPECT_TRUE(TouchCaptureView::getInstance().isVisible());
  EXPECT_FALSE(a->getRoot()->isTouchEnabled());
  // Brings the total to 0.3 s, by which time the slide is over and both windows take touches
  // again.
  step(0.2);
  EXPECT_FALSE(TouchCaptureView::getInstance().isVisible());
  EXPECT_TRUE(b->getRoot()->isTouchEnabled());
  EXPECT_TRUE(a->getRoot()->isTouchEnabled());
  EXPECT_FLOAT_EQ(b->getRoot()->getPositionX(), 0.0f);
  // The window below is pushed off to the left until the new one leaves.
  EXPECT_FLOAT_EQ(a->getRoot()->getPositionX(), -display().width);
}

TEST_F(WindowStackTest, SlidingPopCallsOnCloseAfterTheSlideWithTouchesCaptured) {
  auto a = stack().pushWnd<ProbeWnd>("a");
  auto b = stack().pushWndwithAnim<ProbeWnd>(TRAN_RIGHT_TO_LEFT, "b");
  // Lets the slide-in finish first, so that the pop starts from windows at rest.
  step(0.3);
  const auto mark = journal().size();
  stack().popWnd();
  // The stack shows a on top (resumed) while b still slides out.
  EXPECT_EQ(journalSince(mark), (Lines{"a.onResume"}));
  EXPECT_TRUE(TouchCaptureView::getInstance().isVisible());
  // Still inside the slide-out. The root has to outlive the pop, since it is what moves on screen;
  // onClose waits with it.
  step(0.15);
  EXPECT_EQ(journalSince(mark), (Lines{"a.onResume"}));
  EXPECT_NE(b->getRoot(), nullptr);
  // 0.15 + 0.075 = 0.225 s after the pop, the slide is done and the closing work has run.
  step(0.075);
  EXPECT_EQ(journalSince(mark), (Lines{"a.onResume", "b.onClose"}));
  EXPECT_EQ(b->getRoot(), nullptr);
  EXPECT_FALSE(TouchCaptureView::getInstance().isVisible());
  EXPECT_TRUE(a->getRoot()->isTouchEnabled());
  // a had been pushed to minus the screen width by the slide-in; the slide-out brings it back to
  // the origin.
  EXPECT_FLOAT_EQ(a->getRoot()->getPositionX(), 0.0f);
}

TEST_F(WindowStackTest, BottomToTopSlidesUpAndDownOverTheWindowBelow) {
  auto a = stack().pushWnd<ProbeWnd>("a");
  auto b = stack().pushWndwithAnim<ProbeWnd>(PUSH_BOTTOM_TO_TOP, "b");
  step(0.3);
  EXPECT_FLOAT_EQ(b->getRoot()->getPositionY(), 0.0f);
  EXPECT_FLOAT_EQ(a->getRoot()->getPositionY(), 0.0f);  // the window below does not move
  EXPECT_TRUE(a->getRoot()->isTouchEnabled());
  const auto mark = journal().size();
  stack().popWnd();
  // a is already the top of the stack here, but it refuses touches until b has finished sliding
  // down.
  EXPECT_FALSE(a->getRoot()->isTouchEnabled());
  step(0.25);
  // With a transition the resume comes before the close, the reverse of a pop without one. Code in
  // onResume cannot assume that the window above has already run its onClose.
  EXPECT_EQ(journalSince(mark), (Lines{"a.onResume", "b.onClose"}));
  EXPECT_TRUE(a->getRoot()->isTouchEnabled());
}

TEST_F(WindowStackTest, BackKeyIsIgnoredWhileAWindowSlides) {
  stack().pushWnd<ProbeWnd>("a");
  stack().pushWndwithAnim<ProbeWnd>(TRAN_RIGHT_TO_LEFT, "b");
  // Two frames put the test inside the slide and not at its very start.
  frames(2);
  stack().disPatchKeyBackEvent();
  EXPECT_EQ(labels(), (Lines{"a", "b"}));
  step(0.3);
  // This pop leaves the stack at once although b goes on sliding, which is why labels() shows the
  // change without a step.
  stack().disPatchKeyBackEvent();
  EXPECT_EQ(labels(), (Lines{"a"}));
  // And again while b slides out: a is on top but still refuses touches.
  stack().disPatchKeyBackEvent();
  // Had the second key press been taken, a would have been popped too and the stack would be
  // empty.
  EXPECT_EQ(labels(), (Lines{"a"}));
}

TEST_F(WindowStackTest, BackKeyIsIgnoredWhileTheLoadingViewShows) {
  stack().pushWnd<ProbeWnd>("a");
  stack().pushWnd<ProbeWnd>("b");
  LoadingView::getInstance().show();
  stack().disPatchKeyBackEvent();
  EXPECT_EQ(labels(), (Lines{"a", "b"}));
  // The earlier key press was dropped, not queued: hiding the view pops nothing, and it takes a
  // new press to close b.
  LoadingView::getInstance().hide();
  stack().disPatchKeyBackEvent();
  EXPECT_EQ(labels(), (Lines{"a"}));
}

TEST_F(WindowStackTest, BackKeyIsIgnoredWhileTheDialogPopsIn) {
  stack().pushWnd<ProbeWnd>("a");
  stack().pushWnd<CommonDialog>();
  frames(2);
  stack().disPatchKeyBackEvent();
  // Asked through getWnd because labels() casts to ProbeWnd, which a CommonDialog is not.
  EXPECT_NE(stack().getWnd<CommonDialog>(), nullptr);
  // Together with the two frames before it, long enough for the pop-in to end and the key to count
  // again.
  step(0.25);
  stack().disPatchKeyBackEvent();
  EXPECT_EQ(stack().getWnd<CommonDialog>(), nullptr);
}

TEST_F(WindowStackTest, LayersSitAtTheirZOrdersInTheScene) {
  auto wnd = stack().pushWnd<ProbeWnd>("a");
  auto dialog = stack().pushWnd<CommonDialog>();
  Toast::getInstance().show("t");
  LoadingView::getInstance().show();
  EXPECT_EQ(wnd->getRoot()->getLocalZOrder(), 0);
  EXPECT_EQ(dialog->getRoot()->getLocalZOrder(), WND_ZORDER_COMMONDDIALOG);
  EXPECT_EQ(Toast::getInstance().getWidget()->getLocalZOrder(), WND_ZORDER_TOAST);
  EXPECT_EQ(LoadingView::getInstance().getWidget()->getLocalZOrder(), WND_ZORDER_LOADINGVIEW);
  EXPECT_EQ(TouchCaptureView::getInstance().getWidget()->getLocalZOrder(), WND_ZORDER_TOUCHCAPTURE);
  // Pins the constants to literal numbers. The checks above compare each layer with its own
  // constant and would still pass if the constants changed order.
  EXPECT_EQ((std::vector<int>{1000, 1001, 1002, 1010}),
            (std::vector<int>{WND_ZORDER_COMMONDDIALOG, WND_ZORDER_TOAST, WND_ZORDER_LOADINGVIEW,
                              WND_ZORDER_TOUCHCAPTURE}));
  // All are children of the scene running when they were made, drawn in that order.
  const auto& children = m_scene->getChildren();
  // The roots of a and of the dialog, the toast, the loading view and the capture view. ASSERT
  // stops the test before the indexing below if the count is off.
  ASSERT_EQ(children.size(), 5u);
  EXPECT_EQ(children.back(), TouchCaptureView::getInstance().getWidget());
  EXPECT_EQ(children[children.size() - 2], LoadingView::getInstance().getWidget());
}

TEST_F(WindowStackTest, DownloadedImageReachesTheWaitingImagesOfEveryWindow) {
  auto a = stack().pushWnd<ProbeWnd>("a");
  auto b = stack().pushWnd<ProbeWnd>("b");
  auto headA = engine::ui::ImageView::create();
  auto headB = engine::ui::ImageView::create();
  a->addNetImg("head_1.png", headA);
  b->addNetImg("head_2.png", headB);
  // The name goes to both windows, but only images registered under that name change, so headB
  // stays empty.
  stack().onResponseNetImg("head_1.png");
  EXPECT_EQ(headA->getShownImage(), "head_1.png");
  EXPECT_EQ(headB->getShownImage(), "");
  // An absent name does nothing; a closed window has forgotten its images.
  stack().onResponseNetImg("");
  stack().popWnd();
  // headB is still held by the test, so an image set by mistake would be seen. The open window a
  // does not react either, as it waits for another name.
  stack().onResponseNetImg("head_2.png");
  EXPECT_EQ(headB->getShownImage(), "");
}

TEST_F(WindowStackTest, CommandWithoutHandlerIsLoggedAndDropped) {
  G().DEBUG = 1;
  testsupport::LogCapture log;
  // Sends the app's log lines to the engine's log, where the capture reads them. The sink is reset
  // before the checks so that it does not carry over into later tests.
  Log::setSink([](std::string_view line) { engine::logLine(line); });
  auto a = stack().pushWnd<ProbeWnd>("a");
  int seen = 0;
  a->bindSocketCmd(10021, [&seen](const engine::Json& body) { seen = engine::jsonInt(body, "su"); });
  a->handleSocketCmd(10021, engine::Json{{"su", 3}});
  // No handler is bound for 77: the call returns normally and leaves seen at 3.
  a->handleSocketCmd(77, engine::Json::object());
  Log::setSink({});
  EXPECT_EQ(seen, 3);
  EXPECT_TRUE(log.contains("INFO--UIWndBase: Not such socket cmd=77in current wnd")) << log.all();
}

TEST_F(WindowStackTest, LayoutThatCannotBeLoadedLeavesTheWindowWithoutRoot) {
  Log::setSink([](std::string_view line) { engine::logLine(line); });
  // The second argument is the probe's layout path. The push still succeeds and returns a window,
  // so callers must check getRoot() and not just the pointer.
  auto broken = stack().pushWnd<ProbeWnd>("broken", "hall/no_such_layout");
  Log::setSink({});
  EXPECT_EQ(broken->getRoot(), nullptr);
  EXPECT_TRUE(m_log.contains("加载hall/no_such_layout文件失败")) << m_log.all();
  // Closing it is harmless.
  stack().popWnd();
  // The pop had no root to take off the screen, and still removed the window from the stack.
  EXPECT_TRUE(stack().getWnds().empty());
}

TEST_F(WindowStackTest, TextFieldIsReplacedByAnEditBoxOfItsProperties) {
  auto a = stack().pushWnd<ProbeWnd>("a");
  auto field = engine::ui::TextField::create("请输入房间号", "", 28);
  field->setName("tf_room");
  field->setContentSize(engine::Size{400, 60});
  field->setPosition(120, 300);
  field->setAnchorPoint(engine::Vec2{0, 0.5f});
  field->setPasswordEnabled(true);
  field->setMaxLengthEnabled(true);
  field->setMaxLength(6);
  // The z-order of 3 is given here and must pass to the edit box, or the box could end up behind
  // its neighbours.
  a->getRoot()->addChild(field, 3);

  // The lookup itself makes the exchange. A null parent searches from the window's root. Pointers
  // to the text field taken earlier do not refer to the widget that is now in the tree.
  engine::Node* found = a->getWidget(nullptr, "tf_room");
  auto* box = dynamic_cast<engine::ui::EditBox*>(found);
  // The checks below dereference the box, so a failed cast must end the test here.
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getName(), "tf_room");
  EXPECT_EQ(box->getContentSize().width, 400);
  EXPECT_EQ(box->getContentSize().height, 60);
  EXPECT_EQ(box->getPosition().x, 120);
  EXPECT_EQ(box->getPlaceHolder(), "请输入房间号");
  EXPECT_TRUE(box->isPasswordMode());
  EXPECT_EQ(box->getMaxLength(), 6);
  EXPECT_EQ(box->getLocalZOrder(), 3);
  // The field is gone: a second lookup finds the box itself.
  EXPECT_EQ(a->getWidget(nullptr, "tf_room"), found);
}

TEST_F(WindowStackTest, LabelOptionsGiveAShadowOrTheBoldFont) {
  auto a = stack().pushWnd<ProbeWnd>("a");
  // The options act on the label during the lookup; txt_title comes from the default layout of the
  // probe.
  auto* title = dynamic_cast<engine::ui::Text*>(a->getWidget(nullptr, "txt_title", WidgetOptions{.shadow = true}));
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->isShadowEnabled());
  auto* bold = dynamic_cast<engine::ui::Text*>(a->getWidget(nullptr, "txt_title", WidgetOptions{.bold = true}));
  EXPECT_EQ(bold->getFontName(), "hall/font/bold.ttf");
  // A missing name gives null without stopping the test, so callers have to check the result.
  EXPECT_EQ(a->getWidget(nullptr, "nothing_of_that_name"), nullptr);
}

TEST_F(WindowStackTest, LateCallbacksNeverReachAClosedWindow) {
  // A command the desktop does not answer by itself, so the answers here are the only ones.
  auto a = stack().pushWnd<ProbeWnd>("a");
  int calls = 0;
  // whileOpen ties the callback to the window: the wrapped function may be called later, but
  // passes the call on only while a is open. The counter is captured by reference and outlives
  // both windows.
  auto callback = a->whileOpen(std::function<void(const engine::Json&)>([&calls](const engine::Json&) { ++calls; }));
  NativeCall::getInstance().callNative({{"cmd", 1004}}, callback);
  NativeCall::getInstance().callReply(engine::Json{{"cmd", 1004}, {"path", "/data/"}});
  // The answer came while a was open, but its delivery is delayed, so the window closes in
  // between.
  stack().popWnd();
  // Twice the delay of 0.1 s, so a callback that was going to run would have done so.
  step(0.2);
  EXPECT_EQ(calls, 0);
  // The same for a window still open: it runs 0.1 s after the answer.
  auto b = stack().pushWnd<ProbeWnd>("b");
  NativeCall::getInstance().callNative({{"cmd", 1004}},
                                       b->whileOpen(std::function<void(const engine::Json&)>(
                                           [&calls](const engine::Json&) { ++calls; })));
  // The same answer as JSON text; the reply above was a Json object. Both forms are accepted.
  NativeCall::getInstance().callReply(std::string(R"({"cmd":1004,"path":"/data/"})"));
  step(0.075);
  EXPECT_EQ(calls, 0);
  // 0.075 + 0.05 = 0.125 s, just past the delay of 0.1 s. A count of exactly 1 also shows that the
  // callback of the closed window did not come late.
  step(0.05);
  EXPECT_EQ(calls, 1);
}

TEST_F(WindowStackTest, OrientationSwapsTheFrameAndTheDesignOnce) {
  // 0 means that no orientation has been set yet; after a switch it is 1 for landscape and 2 for
  // portrait.
  EXPECT_EQ(stack().getScreenOrient(), 0);
  // A landscape start: the first switch to portrait swaps the frame.
  director().setFrameSize(1280, 720);
  stack().changeToPortrait();
  EXPECT_EQ(stack().getScreenOrient(), 2);
  EXPECT_EQ(director().getFrameSize().width, 720);
  EXPECT_EQ(director().getFrameSize().height, 1280);
  stack().changeToPortrait();  // already portrait: no swap
  EXPECT_EQ(director().getFrameSize().width, 720);

  stack().changeToLandscape();
  EXPECT_EQ(stack().getScreenOrient(), 1);
  EXPECT_EQ(director().getFrameSize().width, 1280);
  EXPECT_EQ(director().getFrameSize().height, 720);
  // The switch also rewrites the design size and the scaling policy, and the Director's display
  // size follows them.
  EXPECT_EQ(G().CONFIG_SCREEN_WIDTH, 1280);
  EXPECT_EQ(G().CONFIG_SCREEN_HEIGHT, 720);
  EXPECT_EQ(G().CONFIG_SCREEN_AUTOSCALE, "FIXED_WIDTH");
  EXPECT_EQ(display().width, 1280);
  EXPECT_EQ(display().height, 720);
  // Desktops send no native command.
  EXPECT_TRUE(NativeCall::getInstance().getSentCommands().empty());
}

TEST_F(WindowStackTest, ScalingRuleKeepsTheFixedSideAndFollowsTheAspect) {
  // A 1080 x 2340 phone in portrait: the height stays 1280, the width follows.
  director().setFrameSize(2340, 1080);
  // The frame was given as 2340 x 1080, so this switch swaps its sides before the scale is worked
  // out.
  stack().changeToPortrait();
  EXPECT_EQ(director().getFrameSize().width, 1080);
  EXPECT_EQ(G().CONFIG_SCREEN_HEIGHT, 1280);
  // The quotient is about 590.77, so the result is rounded to the nearest whole number, not cut
  // off to 590.
  EXPECT_EQ(G().CONFIG_SCREEN_WIDTH, 591);  // 1080 / (2340 / 1280)
  stack().changeToLandscape();
  // The fixed side of 1280 moves from the height to the width, and the 591 moves with it.
  EXPECT_EQ(G().CONFIG_SCREEN_WIDTH, 1280);
  EXPECT_EQ(G().CONFIG_SCREEN_HEIGHT, 591);
}

TEST_F(WindowStackTest, PhonesAskTheHostToTurnTheScreen) {
  setDevicePlatform(DevicePlatform::Android);
  stack().changeToLandscape();
  // Repeats the current orientation, so it must send nothing: three calls, two commands.
  stack().changeToLandscape();
  stack().changeToPortrait();
  const auto& sent = NativeCall::getInstance().getSentCommands();
  ASSERT_EQ(sent.size(), 2u);
  // Compared as decoded JSON, so the order of the keys in the sent text does not matter. The
  // orient values are the same codes that getScreenOrient returns.
  EXPECT_EQ(engine::decodeJson(sent[0]), (engine::Json{{"cmd", 1002}, {"orient", 1}}));
  EXPECT_EQ(engine::decodeJson(sent[1]), (engine::Json{{"cmd", 1002}, {"orient", 2}}));
}

}  // namespace
}  // namespace app::test

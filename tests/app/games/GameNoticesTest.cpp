// The game scene's message box, spinner and toast.
#include "../ShellTestSupport.h"
#include "app/games/rizirave/RIZIRAVEConfig.h"
#include "app/games/common/mj/MJCommonDialog.h"
#include "app/games/rizirave/custom/MJLoadingView.h"
#include "app/games/rizirave/custom/MJToast.h"
#include "app/hall/common/GameConst.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"

namespace app::test {
namespace {

using rizirave::MJLoadingView;
using rizirave::MJToast;

// Runs the message box, spinner and toast on a real scene that is made current before each test,
// since the box and the spinner's layer are expected to hang directly under it. onScene() compares
// the parent pointer, so "shown" here means "child of that scene". The spinner and toast are
// singletons and outlive a test unless TearDown releases them, which it does before the scene
// goes.
class GameNoticesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    m_scene = runScene();
    stack().setCurScene(m_scene.get());
    frames(1);
  }
  void TearDown() override {
    MJLoadingView::releaseInstance();
    MJToast::releaseInstance();
    m_scene.reset();
    ShellTest::TearDown();
  }
  bool onScene(const engine::Node& node) const { return node.getParent() == m_scene.get(); }

  engine::ScenePtr m_scene;
};

TEST_F(GameNoticesTest, ABoxWithoutSettingsShowsTheDefaultsAndItsButtonsDoNothing) {
  auto box = MJCommonDialog::show(MJCommonDialog::Desc{});
  ASSERT_TRUE(onScene(*box));
  EXPECT_EQ(box->getTipText(), "提示");
  ASSERT_NE(box->getConfirmButton(), nullptr);
  ASSERT_NE(box->getCancelButton(), nullptr);
  EXPECT_EQ(box->getConfirmButton()->getTitleText(), "确 定");
  EXPECT_EQ(box->getCancelButton()->getTitleText(), "取 消");
  EXPECT_EQ(MJCommonDialog::create()->getTipText(), "提示");
  // Both taps land on a box whose description holds no callbacks, so removal depends on an action
  // being set and not on the tap alone.
  tap(*box->getConfirmButton());
  tap(*box->getCancelButton());
  EXPECT_TRUE(onScene(*box)) << "a button without an action leaves the box";
}

TEST_F(GameNoticesTest, OneButtonIsCentredAndAnyOtherCountShowsNone) {
  auto one = MJCommonDialog::create({.tipStr = "金豆不够，速配失败！", .btnNum = 1, .confirmStr = "确定"});
  ASSERT_NE(one->getConfirmButton(), nullptr);
  EXPECT_EQ(one->getCancelButton(), nullptr);
  EXPECT_EQ(one->getConfirmButton()->getTitleText(), "确定");
  EXPECT_FLOAT_EQ(one->getConfirmButton()->getPositionX(), one->getConfirmButton()->getParent()->getContentSize().width / 2);
  // Only 1 and 2 are button counts the box knows. Zero, a count above two and a negative one all
  // give a box without buttons, not a clamped count.
  for (int count : {0, 3, -1}) {
    auto none = MJCommonDialog::create({.btnNum = count});
    EXPECT_EQ(none->getConfirmButton(), nullptr) << count;
    EXPECT_EQ(none->getCancelButton(), nullptr) << count;
  }
  auto two = MJCommonDialog::create({.btnNum = 2});
  EXPECT_LT(two->getConfirmButton()->getPositionX(), two->getCancelButton()->getPositionX());
}

TEST_F(GameNoticesTest, AButtonWithAnActionRunsItThenRemovesTheBox) {
  std::vector<std::string> ran;
  auto box = MJCommonDialog::show({.tipStr = "确定退出吗？",
                                   .confirmCallBack = [&] { ran.push_back("confirm"); },
                                   .cancelCallBack = [&] { ran.push_back("cancel"); }});
  tap(*box->getCancelButton());
  EXPECT_EQ(ran, std::vector<std::string>{"cancel"});
  EXPECT_FALSE(onScene(*box));

  // The flag is written from inside the callback, so it records whether the box was still on the
  // scene while its action ran.
  bool onSceneWhenRun = false;
  std::shared_ptr<MJCommonDialog> second;
  // The lambda captures `second` by reference and reads it only at the tap, after the assignment
  // is done. That is why the variable is declared on a line of its own.
  second = MJCommonDialog::show({.btnNum = 1, .confirmCallBack = [&] { onSceneWhenRun = onScene(*second); }});
  tap(*second->getConfirmButton());
  EXPECT_TRUE(onSceneWhenRun);
  EXPECT_FALSE(onScene(*second));
}

TEST_F(GameNoticesTest, ATouchOutsideTheButtonsIsSwallowedAndTheBoxStays) {
  // Counts the touches that get past the box to a listener behind it; the count must stay 0.
  int behind = 0;
  auto under = engine::EventListenerTouchOneByOne::create();
  under->onTouchBegan = [&](const engine::Touch&, engine::Event&) {
    ++behind;
    return true;
  };
  director().getEventDispatcher().addEventListenerWithFixedPriority(under, 1);
  auto box = MJCommonDialog::show({.btnNum = 1, .confirmCallBack = [] {}});
  tapAt(engine::Vec2{5, 5});
  EXPECT_TRUE(onScene(*box));
  EXPECT_EQ(behind, 0);
  // The listener's lambda refers to the local `behind`, so it has to leave the dispatcher before
  // this test returns.
  director().getEventDispatcher().removeEventListener(under);
}

TEST_F(GameNoticesTest, TheLongMessageStaysOneLine) {
  const std::string text(120, 'x');
  auto box = MJCommonDialog::create({.tipStr = text});
  auto* label = dynamic_cast<engine::Label*>(box->findChildByName("lab_tip"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), text);
  // A width of 0 means no wrapping width is set, so 120 characters stay on one line.
  EXPECT_EQ(label->getDimensions().width, 0);
}

TEST_F(GameNoticesTest, SpinnerAndToastLieAtTwoLevelsOfTheirOwnApartFromTheHalls) {
  MJLoadingView::getInstance().show("正在重连...");
  MJToast::getInstance().show("重连成功");
  EXPECT_EQ(MJLoadingView::getInstance().getWidget()->getLocalZOrder(), 1000);
  EXPECT_EQ(MJToast::getInstance().getWidget()->getLocalZOrder(), 1000);
  EXPECT_TRUE(onScene(*MJLoadingView::getInstance().getWidget()));
  // These two checks must come before the getInstance() calls below, which create the hall's own
  // objects.
  EXPECT_FALSE(LoadingView::hasInstance());
  EXPECT_FALSE(Toast::hasInstance());
  LoadingView::getInstance().show();
  EXPECT_EQ(LoadingView::getInstance().getWidget()->getLocalZOrder(), WND_ZORDER_LOADINGVIEW);
  MJLoadingView::getInstance().hide();
  EXPECT_TRUE(LoadingView::getInstance().getVisible());
  EXPECT_EQ(MJToast::getInstance().getShownText(), "重连成功");
  EXPECT_FALSE(Toast::getInstance().getShownText());
}

TEST_F(GameNoticesTest, TheSpinnerKeepsTheLatestShowsTimeAndTap) {
  MJLoadingView& spinner = MJLoadingView::getInstance();
  spinner.show(std::nullopt, 10.0);
  EXPECT_EQ(spinner.getText(), "正在加载中，请稍后...");
  step(5);
  spinner.show("网络异常，正在重连...", 0.0);
  // 5 + 6 = 11 seconds since the first show, past its 10. The second show gave 0.0, which sets no
  // time-out, so the spinner is still up.
  step(6);
  EXPECT_TRUE(spinner.getVisible()) << "the first time-out no longer fires";
  spinner.show("您当前的网络不稳定，请检查您的网络", 10.0, true);
  // The third argument is left out here, and that switches the tap off again instead of keeping
  // the earlier true.
  spinner.show("正在重连...", 10.0);
  EXPECT_FALSE(spinner.isTouchable());
  step(10);
  EXPECT_FALSE(spinner.getVisible());
}

TEST_F(GameNoticesTest, ASecondToastReplacesTheFirstAtOnce) {
  MJToast& toast = MJToast::getInstance();
  toast.show();
  EXPECT_EQ(toast.getShownText(), "提示");
  step(1);
  toast.show("还有4张牌流局");
  EXPECT_EQ(toast.getShownText(), "还有4张牌流局");
  // Two seconds after the first show and one after the second. The last step brings the second to
  // 1.6 seconds, so a toast lasts more than 1 and at most 1.6 seconds.
  step(1);
  EXPECT_EQ(toast.getShownText(), "还有4张牌流局") << "the first toast's end does not touch the second";
  step(0.6);
  EXPECT_FALSE(toast.getShownText());
}

TEST_F(GameNoticesTest, EachGameEntryMakesNewOnes) {
  MJLoadingView* first = &MJLoadingView::getInstance();
  auto firstLayer = first->getWidget();
  MJToast::getInstance();
  rizirave::RIZIRAVEConfig::load();
  // Asked before any further getInstance(), which would make a new object and hide the release
  // done by load().
  EXPECT_FALSE(MJLoadingView::hasInstance());
  EXPECT_FALSE(MJToast::hasInstance());
  EXPECT_EQ(firstLayer->getParent(), nullptr) << "the old spinner's layer left its scene";
  MJLoadingView::getInstance().show();
  EXPECT_NE(MJLoadingView::getInstance().getWidget(), firstLayer);
}

}  // namespace
}  // namespace app::test

// Widgets as a player touches them: touch events and clicks, check boxes, sliders, text input
// limits and password mode, scroll views, page views and cloning.
#include "UiTestScene.h"

#include "engine/render/ResourcePath.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include <filesystem>
#include <stdexcept>

namespace {

using namespace engine;
using namespace engine::ui;
using TouchType = Widget::TouchEventType;

const std::string kData = MJ_SOURCE_DIR "/tests/engine/data";

class WidgetTest : public uitest::UiSceneTest {
 protected:
  void SetUp() override {
    UiSceneTest::SetUp();
    setResourceResolver([](const std::string& name) {
      const std::string full = kData + "/" + name;
      return std::filesystem::is_regular_file(full) ? full : std::string();
    });
  }
  void TearDown() override {
    setResourceResolver({});
    UiSceneTest::TearDown();
  }

  // A 200 x 80 button centred at (360, 640).
  ButtonPtr addButton() {
    auto b = Button::create("ui/btn_normal.png", "ui/btn_pressed.png", "ui/btn_disabled.png");
    b->setName("btn");
    b->setPosition(360, 640);
    m_scene->addChild(b);
    return b;
  }
};

std::string typeName(TouchType t) {
  switch (t) {
    case TouchType::BEGAN:
      return "began";
    case TouchType::MOVED:
      return "moved";
    case TouchType::ENDED:
      return "ended";
    case TouchType::CANCELED:
      return "canceled";
  }
  return "?";
}

TEST_F(WidgetTest, ButtonTakesItsFaceSizeAndShowsPressedAndDisabledFaces) {
  auto b = addButton();
  EXPECT_EQ(b->getContentSize(), Size(200, 80));
  EXPECT_EQ(b->getShownImage(), "ui/btn_normal.png");
  down({360, 640});
  EXPECT_TRUE(b->isHighlighted());
  EXPECT_EQ(b->getShownImage(), "ui/btn_pressed.png");
  up({360, 640});
  EXPECT_EQ(b->getShownImage(), "ui/btn_normal.png");
  b->setEnabled(false);
  EXPECT_EQ(b->getShownImage(), "ui/btn_disabled.png");
}

// Where the finger goes down and comes up decides what the listeners hear.
TEST_F(WidgetTest, ButtonEventsFollowTheFinger) {
  struct Case {
    const char* what;
    Vec2 downAt;
    Vec2 upAt;
    std::vector<std::string> events;
    int clicks;
  };
  const Case cases[] = {
      {"tap inside", {360, 640}, {360, 640}, {"began", "moved", "ended"}, 1},
      {"edge counts as inside", {260, 600}, {460, 680}, {"began", "moved", "ended"}, 1},
      {"lifted outside", {360, 640}, {360, 800}, {"began", "moved", "canceled"}, 0},
      {"began outside", {100, 100}, {360, 640}, {}, 0},
  };
  for (const auto& c : cases) {
    auto b = addButton();
    std::vector<std::string> events;
    int clicks = 0;
    b->addTouchEventListener([&](Widget*, TouchType t) { events.push_back(typeName(t)); });
    b->addClickEventListener([&](Widget*) { ++clicks; });
    down(c.downAt);
    move(c.upAt);
    up(c.upAt);
    EXPECT_EQ(events, c.events) << c.what;
    EXPECT_EQ(clicks, c.clicks) << c.what;
    b->removeFromParent();
  }
}

TEST_F(WidgetTest, SwallowingWidgetHidesTheTouchFromWidgetsBehind) {
  auto back = addButton();
  auto front = addButton();
  int backClicks = 0, frontClicks = 0;
  back->addClickEventListener([&](Widget*) { ++backClicks; });
  front->addClickEventListener([&](Widget*) { ++frontClicks; });
  tap({360, 640});
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 0);

  front->setSwallowTouches(false);
  tap({360, 640});
  EXPECT_EQ(frontClicks, 2);
  EXPECT_EQ(backClicks, 1);

  // A disabled or invisible widget takes no touch at all.
  front->setSwallowTouches(true);
  front->setEnabled(false);
  tap({360, 640});
  EXPECT_EQ(frontClicks, 2);
  EXPECT_EQ(backClicks, 2);
  front->setEnabled(true);
  front->setVisible(false);
  tap({360, 640});
  EXPECT_EQ(frontClicks, 2);
  EXPECT_EQ(backClicks, 3);
}

TEST_F(WidgetTest, ClippingPanelKeepsTouchesOutsideItFromItsChildren) {
  auto panel = Layout::create();
  panel->setContentSize({100, 100});
  panel->setPosition(310, 590);  // covers 310..410 x 590..690
  panel->setClippingEnabled(true);
  m_scene->addChild(panel);
  auto b = Button::create("ui/btn_normal.png");
  b->setPosition(50, 50);  // 200 wide: sticks out of the panel on both sides
  panel->addChild(b);
  int clicks = 0;
  b->addClickEventListener([&](Widget*) { ++clicks; });
  tap({300, 640});  // on the button, outside the panel
  EXPECT_EQ(clicks, 0);
  tap({360, 640});
  EXPECT_EQ(clicks, 1);
  panel->setClippingEnabled(false);
  tap({300, 640});
  EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTest, WidgetAddedAgainAfterCleanupStillTakesTouches) {
  auto b = addButton();
  int clicks = 0;
  b->addClickEventListener([&](Widget*) { ++clicks; });
  b->removeFromParent(true);
  m_scene->addChild(b);
  tap({360, 640});
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, ThrowingListenerIsLoggedAndTheButtonKeepsWorking) {
  auto b = addButton();
  int clicks = 0;
  b->addClickEventListener([&](Widget*) {
    ++clicks;
    throw std::runtime_error("boom");
  });
  tap({360, 640});
  tap({360, 640});
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(logged("boom"));
}

TEST_F(WidgetTest, NineSliceButtonKeepsItsSizeAndStartsFromItsFace) {
  auto b = Button::create();
  b->setScale9Enabled(true);
  b->loadTextureNormal("ui/btn_normal.png");
  EXPECT_EQ(b->getContentSize(), Size(200, 80)) << "no size given yet: the face's";
  b->setContentSize({400, 60});
  b->loadTextureNormal("ui/btn_pressed.png");
  EXPECT_EQ(b->getContentSize(), Size(400, 60));
}

TEST_F(WidgetTest, ButtonTitleAndZoomOnPress) {
  auto b = addButton();
  b->setTitleText("确定");
  b->setTitleFontSize(30);
  b->setTitleColor(Color3B::YELLOW);
  EXPECT_EQ(b->getShownText(), "确定");
  EXPECT_GT(b->getTitleRenderer()->getContentSize().width, 0);
  b->setPressedActionEnabled(true);
  down({360, 640});
  EXPECT_FLOAT_EQ(b->getTitleRenderer()->getScaleX(), 1.1f);
  up({360, 640});
  EXPECT_FLOAT_EQ(b->getTitleRenderer()->getScaleX(), 1.0f);
  EXPECT_EQ(b->getContentSize(), Size(200, 80)) << "zooming never changes the hit area";
}

TEST_F(WidgetTest, CheckBoxFiresOncePerTapAndNeverForSetSelected) {
  auto box = CheckBox::create("ui/cb_bg.png", "ui/cb_cross.png");
  box->setPosition(100, 100);
  m_scene->addChild(box);
  std::vector<std::string> events;
  box->addTouchEventListener([&](Widget*, TouchType t) {
    if (t == TouchType::ENDED) events.push_back(box->isSelected() ? "ended(on)" : "ended(off)");
  });
  box->addEventListener([&](CheckBox*, CheckBox::EventType t) {
    events.push_back(t == CheckBox::EventType::SELECTED ? "selected" : "unselected");
  });
  box->setSelected(true);
  box->setSelected(false);
  EXPECT_TRUE(events.empty());

  tap({100, 100});
  EXPECT_TRUE(box->isSelected());
  EXPECT_EQ(box->getShownImage(), "ui/cb_cross.png");
  tap({100, 100});
  EXPECT_FALSE(box->isSelected());
  // The touch listener hears the release before the box changes.
  EXPECT_EQ(events, (std::vector<std::string>{"ended(off)", "selected", "ended(on)", "unselected"}));

  // A touch lifted outside changes nothing.
  down({100, 100});
  up({300, 300});
  EXPECT_FALSE(box->isSelected());
  EXPECT_EQ(events.size(), 4u);
}

TEST_F(WidgetTest, SliderFiresOncePerChangeOfItsPercent) {
  auto slider = Slider::create("ui/bar.png", "ui/ball.png");
  slider->loadProgressBarTexture("ui/bar_full.png");
  slider->setPosition(360, 300);  // the bar spans x 210..510
  m_scene->addChild(slider);
  std::vector<int> changes;
  slider->addEventListener([&](Slider* s, Slider::EventType t) {
    if (t == Slider::EventType::ON_PERCENTAGE_CHANGED) changes.push_back(s->getPercent());
  });
  slider->setPercent(30);
  EXPECT_TRUE(changes.empty());

  down({360, 300});  // the middle: 50
  move({360.5f, 300});  // still 50
  move({363, 300});  // 51
  move({363, 310});  // still 51, off the line
  move({600, 300});  // past the end: 100
  move({700, 300});  // still 100
  up({700, 300});
  EXPECT_EQ(changes, (std::vector<int>{50, 51, 100}));
  EXPECT_EQ(slider->getPercent(), 100);
}

TEST_F(WidgetTest, LoadingBarClampsAndFillsFromItsSide) {
  auto bar = LoadingBar::create("ui/bar_full.png", 150);
  EXPECT_FLOAT_EQ(bar->getPercent(), 100);
  bar->setPercent(-3);
  EXPECT_FLOAT_EQ(bar->getPercent(), 0);
  bar->setPercent(40);
  bar->setDirection(LoadingBar::Direction::RIGHT);
  EXPECT_EQ(bar->getContentSize(), Size(300, 20));
}

// Limits count characters, so six Chinese characters fit a limit of six.
TEST_F(WidgetTest, EditBoxMaxLengthCountsCharacters) {
  struct Case {
    int maxLength;
    const char* typed;
    const char* kept;
  };
  const Case cases[] = {
      {6, "123456789", "123456"},
      {6, "一二三四五六七八", "一二三四五六"},
      {3, "a中b文", "a中b"},
      {4, "😀😀😀😀😀", "😀😀😀😀"},
      {0, "没有限制的文字", "没有限制的文字"},
      {2, "\xE4\xB8", "\xE4\xB8"},  // a cut character counts as two lone bytes
  };
  for (const auto& c : cases) {
    auto box = EditBox::create(Size(300, 60), "ui/panel.png");
    box->setMaxLength(c.maxLength);
    box->enterText(c.typed);
    EXPECT_EQ(box->getText(), c.kept) << c.typed;
    box->setText(c.typed);
    EXPECT_EQ(box->getText(), c.kept) << "setText obeys the limit too: " << c.typed;
  }
}

TEST_F(WidgetTest, EditBoxPasswordModeShowsMasks) {
  auto box = EditBox::create(Size(300, 60), "ui/panel.png");
  box->setPlaceHolder("密码");
  EXPECT_EQ(box->getShownText(), "");
  box->setInputFlag(EditBox::InputFlag::PASSWORD);
  EXPECT_TRUE(box->isPasswordMode());
  box->enterText("密码12");
  EXPECT_EQ(box->getText(), "密码12");
  EXPECT_EQ(box->getShownText(), "****");
  box->setInputFlag(EditBox::InputFlag::SENSITIVE);
  EXPECT_EQ(box->getShownText(), "密码12");
}

TEST_F(WidgetTest, EditBoxEventsForInputButNotForSetText) {
  auto box = EditBox::create(Size(300, 60), "ui/panel.png");
  box->setPosition(360, 640);
  m_scene->addChild(box);
  std::vector<std::string> events;
  box->registerEventHandler([&](EditBox::EventType t, EditBox* sender) {
    const char* names[] = {"began", "changed", "ended", "return"};
    events.push_back(std::string(names[static_cast<int>(t)]) + ":" + sender->getText());
  });
  box->setText("x");
  EXPECT_TRUE(events.empty());
  box->enterText("你好");
  EXPECT_EQ(events, (std::vector<std::string>{"began:x", "changed:你好", "ended:你好", "return:你好"}));
  events.clear();
  box->enterText("你好");
  EXPECT_EQ(events, (std::vector<std::string>{"began:你好", "ended:你好", "return:你好"}))
      << "no change, no changed event";
  events.clear();
  tap({360, 640});
  EXPECT_TRUE(box->isEditing());
  box->insertText("!");
  box->deleteBackward();
  box->endEditing();
  EXPECT_EQ(events, (std::vector<std::string>{"began:你好", "changed:你好!", "changed:你好", "ended:你好"}));
}

TEST_F(WidgetTest, EditBoxNumericModeKeepsDigitsOnly) {
  auto box = EditBox::create(Size(300, 60), "");
  box->setInputMode(EditBox::InputMode::NUMERIC);
  box->enterText("12a3 4");
  EXPECT_EQ(box->getText(), "1234");
}

TEST_F(WidgetTest, TextFieldInputEventsLimitAndAttachment) {
  auto a = TextField::create("名字", "", 24);
  auto b = TextField::create("", "", 24);
  a->setContentSize({300, 50});
  m_scene->addChild(a);
  m_scene->addChild(b);
  std::vector<std::string> events;
  a->addEventListener([&](TextField*, TextField::EventType t) {
    const char* names[] = {"attach", "detach", "insert", "delete"};
    events.push_back(names[static_cast<int>(t)]);
  });
  a->setMaxLengthEnabled(true);
  a->setMaxLength(4);
  a->setPasswordEnabled(true);
  a->enterText("一二三四五");
  EXPECT_EQ(a->getString(), "一二三四");
  EXPECT_EQ(a->getStringLength(), 4u);
  EXPECT_EQ(a->getShownText(), "****");
  a->enterText("一二");
  EXPECT_EQ(events, (std::vector<std::string>{"attach", "insert", "detach", "attach", "delete", "detach"}));
  events.clear();
  a->attachWithIME();
  b->attachWithIME();  // only one field holds the input
  EXPECT_FALSE(a->isAttached());
  EXPECT_EQ(TextField::getAttached(), b.get());
  EXPECT_EQ(events, (std::vector<std::string>{"attach", "detach"}));
}

TEST_F(WidgetTest, TextSizesToItsStringUnlessGivenAnArea) {
  auto t = Text::create("短", "", 24);
  const float one = t->getContentSize().width;
  t->setString("长一点的文字");
  EXPECT_GT(t->getContentSize().width, one * 4);
  EXPECT_EQ(t->getStringLength(), 6u);
  t->setTextAreaSize({100, 200});
  EXPECT_EQ(t->getContentSize(), Size(100, 200));
}

TEST_F(WidgetTest, ImageViewFromFileAndFromFrame) {
  ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("ui/ui.plist"));
  auto file = ImageView::create("ui/panel.png");
  EXPECT_EQ(file->getContentSize(), Size(100, 100));
  EXPECT_EQ(file->getShownImage(), "ui/panel.png");
  auto frame = ImageView::create("star.png", Widget::TextureResType::PLIST);
  EXPECT_EQ(frame->getContentSize(), Size(32, 32));
  EXPECT_EQ(frame->getShownImage(), "#star.png");
  frame->loadTexture("head_frame.png", Widget::TextureResType::PLIST);
  EXPECT_EQ(frame->getContentSize(), Size(64, 64));
  frame->ignoreContentAdaptWithSize(false);
  frame->setContentSize({10, 10});
  frame->loadTexture("star.png", Widget::TextureResType::PLIST);
  EXPECT_EQ(frame->getContentSize(), Size(10, 10)) << "a size of its own stays";
  SpriteFrameCache::getInstance().removeSpriteFrames();
}

// --- Scroll views -----------------------------------------------------------------------------

class ScrollViewTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    m_view = ScrollView::create();
    m_view->setContentSize({400, 300});
    m_view->setPosition(100, 100);
    m_view->setInnerContainerSize({400, 1300});  // 1000 to scroll
    m_scene->addChild(m_view);
    m_view->addEventListener([this](ScrollView*, ScrollView::EventType t) { m_events.push_back(t); });
  }
  int count(ScrollView::EventType t) const {
    return static_cast<int>(std::count(m_events.begin(), m_events.end(), t));
  }
  ScrollViewPtr m_view;
  std::vector<ScrollView::EventType> m_events;
};

TEST_F(ScrollViewTest, StartsAtTheTopAndJumpsToPercents) {
  EXPECT_FLOAT_EQ(m_view->getInnerContainerPosition().y, -1000);
  struct Case {
    float percent;
    float y;
  };
  for (const Case c : {Case{0, -1000}, Case{25, -750}, Case{100, 0}, Case{150, 0}, Case{-5, -1000}}) {
    m_view->jumpToPercentVertical(c.percent);
    EXPECT_FLOAT_EQ(m_view->getInnerContainerPosition().y, c.y) << c.percent;
  }
  m_view->jumpToPercentVertical(40);
  EXPECT_NEAR(m_view->getScrolledPercentVertical(), 40, 1e-3);
}

TEST_F(ScrollViewTest, JumpsFireScrollingAndTheEdgeReached) {
  m_view->jumpToPercentVertical(50);
  EXPECT_EQ(count(ScrollView::EventType::SCROLLING), 1);
  EXPECT_EQ(count(ScrollView::EventType::SCROLL_TO_BOTTOM), 0);
  m_view->jumpToBottom();
  EXPECT_EQ(count(ScrollView::EventType::SCROLL_TO_BOTTOM), 1);
  m_view->jumpToBottom();  // no move, no event
  EXPECT_EQ(count(ScrollView::EventType::SCROLLING), 2);
  m_view->jumpToTop();
  EXPECT_EQ(count(ScrollView::EventType::SCROLL_TO_TOP), 1);
}

TEST_F(ScrollViewTest, AnimatedScrollMovesFrameByFrameAndEnds) {
  m_view->scrollToPercentVertical(100, 0.5, false);
  EXPECT_TRUE(m_view->isAutoScrolling());
  EXPECT_FLOAT_EQ(m_view->getInnerContainerPosition().y, -1000) << "nothing moves before a frame";
  Director::getInstance().advance(0.25);
  EXPECT_NEAR(m_view->getInnerContainerPosition().y, -500, 1);
  EXPECT_GT(count(ScrollView::EventType::SCROLLING), 3);
  Director::getInstance().advance(0.3);
  EXPECT_FALSE(m_view->isAutoScrolling());
  EXPECT_FLOAT_EQ(m_view->getInnerContainerPosition().y, 0);
  EXPECT_EQ(count(ScrollView::EventType::AUTOSCROLL_ENDED), 1);
  EXPECT_EQ(count(ScrollView::EventType::SCROLL_TO_BOTTOM), 1);
}

TEST_F(ScrollViewTest, InnerContainerNeverSmallerThanTheView) {
  m_view->setInnerContainerSize({10, 10});
  EXPECT_EQ(m_view->getInnerContainerSize(), Size(400, 300));
  m_view->scrollToPercentVertical(100, 1.0, true);
  EXPECT_FALSE(m_view->isAutoScrolling()) << "nothing to scroll";
}

TEST_F(ScrollViewTest, DragMovesTheContentAndCancelsTheButtonUnderTheFinger) {
  auto b = Button::create("ui/btn_normal.png");
  b->setPosition(200, 1150);  // in content space; on screen at (300, 250)
  m_view->addChild(b);
  EXPECT_EQ(b->getParent(), m_view->getInnerContainer());
  int clicks = 0;
  std::vector<std::string> events;
  b->addClickEventListener([&](Widget*) { ++clicks; });
  b->addTouchEventListener([&](Widget*, TouchType t) { events.push_back(typeName(t)); });
  const Vec2 onButton = b->getWorldPosition();

  drag(onButton, onButton + Vec2{0, 150});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(events.back(), "canceled");
  EXPECT_FLOAT_EQ(m_view->getInnerContainerPosition().y, -850) << "the content follows the finger";
}

TEST_F(ScrollViewTest, SmallMovesStillClick) {
  auto b = Button::create("ui/btn_normal.png");
  b->setPosition(200, 1150);
  m_view->addChild(b);
  int clicks = 0;
  b->addClickEventListener([&](Widget*) { ++clicks; });
  const Vec2 at = b->getWorldPosition();
  drag(at, at + Vec2{0, 5});
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(m_view->getInnerContainerPosition().y, -1000);
}

TEST_F(ScrollViewTest, DragStopsAtTheEdgeWithoutBounceAndSpringsBackWithIt) {
  drag({300, 250}, {300, 100});  // pull the top down: already at the top
  EXPECT_FLOAT_EQ(m_view->getInnerContainerPosition().y, -1000);
  m_view->setBounceEnabled(true);
  down({300, 250});
  move({300, 240});
  move({300, 100});
  EXPECT_LT(m_view->getInnerContainerPosition().y, -1000) << "past the edge while held";
  up({300, 100});
  EXPECT_EQ(count(ScrollView::EventType::BOUNCE_TOP), 1);
  Director::getInstance().advance(0.3);
  EXPECT_FLOAT_EQ(m_view->getInnerContainerPosition().y, -1000);
}

TEST_F(ScrollViewTest, ChildrenCallsWorkOnTheContent) {
  auto a = Widget::create();
  a->setName("a");
  m_view->addChild(a);
  EXPECT_EQ(m_view->getChildrenCount(), 1u);
  EXPECT_EQ(m_view->getChildByName("a"), a.get());
  m_view->removeAllChildren();
  EXPECT_EQ(m_view->getChildrenCount(), 0u);
  EXPECT_NE(m_view->getInnerContainer()->getParent(), nullptr) << "the container stays";
}

// --- Page views -------------------------------------------------------------------------------

TEST_F(WidgetTest, PageViewTurnsOnSwipesAndScrollToPage) {
  auto pages = PageView::create();
  pages->setContentSize({400, 200});
  m_scene->addChild(pages);
  for (int i = 0; i < 3; ++i) pages->addPage(Layout::create());
  EXPECT_EQ(pages->getPage(2)->getPositionX(), 800);
  std::vector<std::ptrdiff_t> turns;
  pages->addEventListener([&](PageView* p, PageView::EventType) { turns.push_back(p->getCurrentPageIndex()); });

  pages->setCurrentPageIndex(1);
  EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -400);
  EXPECT_TRUE(turns.empty()) << "a jump is not a turn";

  pages->scrollToPage(2);
  Director::getInstance().advance(0.4);
  EXPECT_EQ(turns, (std::vector<std::ptrdiff_t>{2}));
  EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -800);

  drag({300, 100}, {100, 100});  // a swipe left on the last page stays there
  Director::getInstance().advance(0.4);
  EXPECT_EQ(turns.size(), 1u);
  drag({100, 100}, {300, 100});  // a swipe right turns back
  Director::getInstance().advance(0.4);
  EXPECT_EQ(turns, (std::vector<std::ptrdiff_t>{2, 1}));
  drag({200, 100}, {240, 100});  // too short: settles back
  Director::getInstance().advance(0.4);
  EXPECT_EQ(pages->getCurrentPageIndex(), 1);
  EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -400);
}

// --- Cloning ----------------------------------------------------------------------------------

TEST_F(WidgetTest, CloneKeepsPropertiesAndChildrenButNotListeners) {
  auto panel = Layout::create();
  panel->setName("template");
  panel->setContentSize({300, 100});
  panel->setBackGroundColor(Color3B::RED);
  panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
  auto b = Button::create("ui/btn_normal.png", "ui/btn_pressed.png");
  b->setName("btn_go");
  b->setTitleText("出发");
  b->setTag(7);
  b->setPosition(150, 50);
  panel->addChild(b, 3);
  auto label = Text::create("名字", "", 20);
  label->setName("lb_name");
  panel->addChild(label);
  int clicks = 0;
  b->addClickEventListener([&](Widget*) { ++clicks; });

  auto copy = std::static_pointer_cast<Layout>(panel->clone());
  EXPECT_EQ(copy->getName(), "template");
  EXPECT_EQ(copy->getBackGroundColor(), Color3B::RED);
  auto* copiedButton = dynamic_cast<Button*>(copy->findByName("btn_go"));
  ASSERT_NE(copiedButton, nullptr);
  EXPECT_NE(copiedButton, b.get());
  EXPECT_EQ(copiedButton->getTitleText(), "出发");
  EXPECT_EQ(copiedButton->getTag(), 7);
  EXPECT_EQ(copiedButton->getLocalZOrder(), 3);
  EXPECT_EQ(copiedButton->getPressedTextureName(), "ui/btn_pressed.png");
  EXPECT_EQ(copiedButton->getContentSize(), b->getContentSize());
  auto* copiedLabel = dynamic_cast<Text*>(copy->findByName("lb_name"));
  ASSERT_NE(copiedLabel, nullptr);
  EXPECT_EQ(copiedLabel->getString(), "名字");
  // Exactly the source's children: the faces were rebuilt, not copied as extra children.
  EXPECT_EQ(copy->getChildrenCount(), panel->getChildrenCount());
  EXPECT_EQ(copiedButton->getChildrenCount(), b->getChildrenCount());

  copy->setPosition(0, 0);
  m_scene->addChild(copy);
  tap(copiedButton->getWorldPosition());
  EXPECT_EQ(clicks, 0) << "listeners are not copied";
  EXPECT_TRUE(copiedButton->isTouchEnabled()) << "but the touch state is";
  EXPECT_EQ(copiedButton->getTouchBeganCount(), 1u);
}

TEST_F(WidgetTest, CloneOfAScrollViewClonesItsContent) {
  auto view = ScrollView::create();
  view->setContentSize({100, 100});
  view->setInnerContainerSize({100, 500});
  auto item = Text::create("a", "", 20);
  item->setName("item");
  view->addChild(item);
  auto copy = std::static_pointer_cast<ScrollView>(view->clone());
  EXPECT_EQ(copy->getInnerContainerSize(), Size(100, 500));
  ASSERT_EQ(copy->getChildrenCount(), 1u);
  EXPECT_EQ(copy->getChildren()[0]->getName(), "item");
  EXPECT_NE(copy->getChildren()[0].get(), item.get());
}

TEST_F(WidgetTest, FindByNameSkipsRenderersAndTakesPaths) {
  auto root = Layout::create();
  for (const char* panelName : {"p1", "p2"}) {
    auto panel = Layout::create();
    panel->setName(panelName);
    auto box = CheckBox::create("ui/cb_bg.png", "ui/cb_cross.png");
    box->setName("cb");
    box->setTag(panelName[1] - '0');
    panel->addChild(box);
    root->addChild(panel);
  }
  EXPECT_EQ(root->findByName("cb")->getTag(), 1);
  EXPECT_EQ(root->findByName("p2/cb")->getTag(), 2);
  EXPECT_EQ(root->findByName("p3/cb"), nullptr);
  EXPECT_EQ(root->findByName(""), nullptr);
}

}  // namespace

/*
 * Sends touches to a menu and checks which ones it claims, when its items activate and which image
 * they show. The fixture sets the shared image factory first, since the items get their images
 * from it, then puts one item in a menu with a full-window listener behind it. The tests send a
 * touch through the dispatcher, step a frame and read two counters: one for item callbacks, one
 * for touches that got past the menu.
 */
#include "EngineTestSupport.h"

namespace engine {
namespace {

using testing::EngineTest;

// Images are plain 80x40 nodes named after their image, as a sprite factory would make them.
class MenuTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    MenuItemImage::setImageFactory([](const std::string& name) {
      auto n = Node::create();
      n->setContentSize(Size{80, 40});
      n->setName("image:" + name);
      return n;
    });
    // Behind the menu: a full-screen listener that records what passes through.
    auto backdrop = addNode("backdrop", nullptr, -1);
    backdrop->setContentSize(director().getWinSize());
    auto l = EventListenerTouchOneByOne::create();
    // Returning true claims the touch. The count goes up just for a touch that nothing in front
    // has swallowed.
    l->onTouchBegan = [this](const Touch&, Event&) {
      ++behind;
      return true;
    };
    // Priority follows the scene graph, so the backdrop at order -1 is asked after the menu drawn
    // over it.
    dispatcher().addEventListenerWithSceneGraphPriority(l, backdrop.get());

    item = MenuItemImage::create("#btn_n.png", "#btn_p.png", "#btn_d.png", [this](MenuItem&) { ++activations; });
    menu = Menu::create(item);
    // With the menu at the origin, the item's position is also its place in the window.
    menu->setPosition(Vec2::ZERO);
    item->setPosition(200, 100);  // covers 160..240 x 80..120
    scene().addChild(menu);
  }
  void TearDown() override {
    MenuItemImage::setImageFactory({});
    EngineTest::TearDown();
  }

  EventDispatcher& dispatcher() { return director().getEventDispatcher(); }
  // The comma runs the dispatch first and then one frame, so the effects can be checked right
  // after the call. The three helpers use touch id 1, which ties a press to its moves and its
  // release.
  void down(Vec2 p) { dispatcher().dispatchTouchBegan(1, p), director().stepFrames(1); }
  void move(Vec2 p) { dispatcher().dispatchTouchMoved(1, p), director().stepFrames(1); }
  void up(Vec2 p) { dispatcher().dispatchTouchEnded(1, p), director().stepFrames(1); }

  std::shared_ptr<MenuItemImage> item;
  std::shared_ptr<Menu> menu;
  int behind = 0;
  int activations = 0;
};

TEST_F(MenuTest, TapOnAnItemIsClaimedSwallowedAndActivatesOnRelease) {
  EXPECT_EQ(item->getContentSize(), (Size{80, 40}));
  // 160 is 200 - 40 and 80 is 100 - 20, the lower left corner of the item.
  down(Vec2{160, 80});  // the corner counts
  EXPECT_EQ(item->getShownImageName(), "#btn_p.png");
  EXPECT_TRUE(item->getSelectedImage()->isVisible());
  EXPECT_FALSE(item->getNormalImage()->isVisible());
  EXPECT_EQ(activations, 0);
  up(Vec2{170, 90});
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(behind, 0);
  EXPECT_EQ(item->getShownImageName(), "#btn_n.png");
}

TEST_F(MenuTest, TapBesideTheItemsGoesThrough) {
  down(Vec2{300, 300});
  up(Vec2{300, 300});
  EXPECT_EQ(behind, 1);
  EXPECT_EQ(activations, 0);
}

TEST_F(MenuTest, ReleaseOutsideTheItemDoesNothingAndMovingBackInRestoresThePress) {
  down(Vec2{200, 100});
  move(Vec2{400, 400});
  // Sliding off drops the pressed look, but the menu keeps the touch, which is why moving back in
  // below can select the item again.
  EXPECT_EQ(item->getShownImageName(), "#btn_n.png");
  up(Vec2{400, 400});
  EXPECT_EQ(activations, 0);

  down(Vec2{200, 100});
  move(Vec2{400, 400});
  move(Vec2{210, 110});
  EXPECT_TRUE(item->isSelected());
  up(Vec2{210, 110});
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(behind, 0);
}

TEST_F(MenuTest, DisabledOrHiddenItemsAreNotClaimed) {
  // Three taps follow with one obstacle at a time: a disabled item, a hidden item and a hidden
  // menu. The earlier obstacle is lifted before the next tap, and the three touches reach the
  // backdrop.
  item->setEnabled(false);
  EXPECT_EQ(item->getShownImageName(), "#btn_d.png");
  EXPECT_TRUE(item->getDisabledImage()->isVisible());
  down(Vec2{200, 100});
  up(Vec2{200, 100});
  item->setEnabled(true);
  item->setVisible(false);
  down(Vec2{200, 100});
  up(Vec2{200, 100});
  item->setVisible(true);
  menu->setVisible(false);
  down(Vec2{200, 100});
  up(Vec2{200, 100});
  EXPECT_EQ(activations, 0);
  EXPECT_EQ(behind, 3);
}

TEST_F(MenuTest, CancelledTouchUnselectsWithoutActivating) {
  down(Vec2{200, 100});
  dispatcher().dispatchTouchCancelled(1, Vec2{200, 100});
  director().stepFrames(1);
  EXPECT_FALSE(item->isSelected());
  EXPECT_EQ(activations, 0);
}

TEST_F(MenuTest, MenuLeavingTheTreeMidTouchIsNotStuck) {
  down(Vec2{200, 100});
  // The fixture's pointer keeps the menu alive while it is out of the tree. The release then
  // arrives with no menu in the scene, and the item must still lose its selection.
  menu->removeFromParent(false);
  up(Vec2{200, 100});
  EXPECT_FALSE(item->isSelected());
  scene().addChild(menu);
  down(Vec2{200, 100});
  up(Vec2{200, 100});
  // One activation in total: the tap after the return counts, the interrupted one doesn't.
  EXPECT_EQ(activations, 1);
}

TEST_F(MenuTest, ToggleCyclesItsSubItemsAndTellsTheNewIndex) {
  std::vector<std::size_t> seen;
  auto on = MenuItemImage::create("on.png", "on_p.png");
  auto off = MenuItemImage::create("off.png", "off_p.png");
  // The index moves on before the callback runs, so the first tap reports 1 and not 0.
  auto toggle = MenuItemToggle::createWithCallback(
      [&](MenuItem& m) { seen.push_back(static_cast<MenuItemToggle&>(m).getSelectedIndex()); }, {on, off});
  toggle->setPosition(400, 100);
  menu->addChild(toggle);
  EXPECT_TRUE(on->isVisible());
  EXPECT_FALSE(off->isVisible());
  for (int i = 0; i < 3; ++i) {
    down(Vec2{400, 100});
    // While pressed, the sub-item of the current index is shown: "on" for taps 0 and 2, "off" for
    // tap 1.
    EXPECT_EQ(static_cast<MenuItemImage*>(toggle->getSelectedItem())->getShownImageName(), i % 2 ? "off_p.png" : "on_p.png");
    up(Vec2{400, 100});
  }
  EXPECT_EQ(seen, (std::vector<std::size_t>{1, 0, 1}));
  EXPECT_TRUE(off->isVisible());
}

TEST_F(MenuTest, AClonedMenuWorksOnItsOwn) {
  auto copy = std::static_pointer_cast<Menu>(menu->clone());
  // The original is taken out first, so the activation counted below can come from the copy alone.
  menu->removeFromParent();
  scene().addChild(copy);
  down(Vec2{200, 100});
  up(Vec2{200, 100});
  EXPECT_EQ(activations, 1);  // the callback was copied with the item
}

}  // namespace
}  // namespace engine

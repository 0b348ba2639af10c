// The list view: item order, relayout after every change, and what a bad index does.
#include "UiTestScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace {

using namespace engine;
using namespace engine::ui;

// The sizes set here feed the numbers in the tests: a 300x200 view, a margin of 10 and items of
// 100x50 unless a height is given.
class ListViewTest : public uitest::UiSceneTest {
 protected:
  void SetUp() override {
    UiSceneTest::SetUp();
    m_list = ListView::create();
    m_list->setContentSize({300, 200});
    m_list->setItemsMargin(10);
    // In the scene the list and its items are running and can be tapped, which some tests depend
    // on.
    m_scene->addChild(m_list);
  }

  // A 100-wide item of the given height, anchored at its middle as widgets are.
  static WidgetPtr item(const std::string& name, float height = 50) {
    auto w = Widget::create();
    w->setName(name);
    w->setContentSize({100, height});
    return w;
  }

  // Reads the list's own order, which may differ from the order in which the items were added.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& i : m_list->getItems()) out.push_back(i->getName());
    return out;
  }

  // Top edges of the items in content space, in list order.
  std::vector<float> tops() const {
    std::vector<float> out;
    // The position is that of the anchor, so the part of the item above it is added: a 50 high
    // item at y 265 with anchor 0.5 has its top at 265 + 25 = 290.
    for (const auto& i : m_list->getItems())
      out.push_back(i->getPositionY() + i->getContentSize().height * (1 - i->getAnchorPoint().y));
    return out;
  }

  ListViewPtr m_list;
};

TEST_F(ListViewTest, InsertAndRemoveKeepOrderAndRelayout) {
  m_list->pushBackCustomItem(item("b"));
  m_list->pushBackCustomItem(item("d"));
  // From b, d this gives a, b, d, and the insert at 2 then gives a, b, c, d.
  m_list->insertCustomItem(item("a"), 0);
  m_list->insertCustomItem(item("c"), 2);
  m_list->insertCustomItem(item("e"), 99);  // past the end appends
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  // 5 items of 50 with 4 margins of 10: 290 of content, stacked from its top.
  EXPECT_EQ(m_list->getInnerContainerSize(), Size(300, 290));
  // Each top lies 60 below the one before: 50 of item and 10 of margin.
  EXPECT_EQ(tops(), (std::vector<float>{290, 230, 170, 110, 50}));

  // Indexes shift after a removal: without "b" the list is a, c, d, e, so index 2 is "d".
  m_list->removeItem(1);
  m_list->removeItem(2);  // "d", now third
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "c", "e"}));
  // Three items need 170, less than the view: the content is the view's height.
  EXPECT_EQ(m_list->getInnerContainerSize(), Size(300, 200));
  // A short list still hangs from the top: the last item ends at 80 - 50 = 30, and the spare 30 is
  // left at the bottom.
  EXPECT_EQ(tops(), (std::vector<float>{200, 140, 80}));
  EXPECT_EQ(m_list->getItem(1)->getName(), "c");
  EXPECT_EQ(m_list->getIndex(m_list->getItem(2)), 2);
}

TEST_F(ListViewTest, BadIndexesAreLoggedNotFatal) {
  m_list->pushBackCustomItem(item("a"));
  m_list->removeItem(5);
  m_list->removeItem(-1);
  EXPECT_EQ(m_list->getItems().size(), 1u);
  EXPECT_TRUE(logged("no item 5 to remove"));
  // With one item, index 1 is the first one out of range.
  EXPECT_EQ(m_list->getItem(1), nullptr);
  EXPECT_EQ(m_list->getItem(-1), nullptr);
  auto stranger = item("x");
  EXPECT_EQ(m_list->getIndex(stranger.get()), -1);
  // A negative index inserts at the front, whereas removing with a bad index changes nothing.
  m_list->insertCustomItem(item("front"), -4);
  EXPECT_EQ(names(), (std::vector<std::string>{"front", "a"}));
}

TEST_F(ListViewTest, RemovedItemsLeaveTheTree) {
  // The test keeps its own pointer, so the item outlives its removal and can still be examined.
  auto a = item("a");
  m_list->pushBackCustomItem(a);
  EXPECT_TRUE(a->isRunning());
  m_list->removeAllItems();
  EXPECT_FALSE(a->isRunning());
  EXPECT_EQ(a->getParent(), nullptr);
  EXPECT_TRUE(m_list->getItems().empty());
  // The list of items and the children of the inner container are two records that have to agree.
  EXPECT_EQ(m_list->getInnerContainer()->getChildrenCount(), 0u);
}

TEST_F(ListViewTest, GravityPlacesItemsAcross) {
  struct Case {
    ListView::Gravity gravity;
    float left;
  };
  // A 100 wide item leaves 200 of the 300 free: left puts its edge at 0, centre at 100 and right
  // at 200.
  for (const Case c : {Case{ListView::Gravity::LEFT, 0}, Case{ListView::Gravity::CENTER_HORIZONTAL, 100},
                       Case{ListView::Gravity::RIGHT, 200}}) {
    // Emptied first, so that getItem(0) is the item pushed under this case's gravity.
    m_list->removeAllItems();
    m_list->setGravity(c.gravity);
    m_list->pushBackCustomItem(item("a"));
    const auto* a = m_list->getItem(0);
    EXPECT_FLOAT_EQ(a->getPositionX() - a->getContentSize().width * a->getAnchorPoint().x, c.left);
  }
}

TEST_F(ListViewTest, HorizontalListRunsFromTheLeft) {
  m_list->setDirection(ScrollView::Direction::HORIZONTAL);
  m_list->setGravity(ListView::Gravity::TOP);
  for (const char* n : {"a", "b", "c"}) m_list->pushBackCustomItem(item(n));
  std::vector<float> lefts;
  // 50 is half the item's width, which turns the middle into the left edge. The edges are 100 + 10
  // = 110 apart.
  for (const auto& i : m_list->getItems()) lefts.push_back(i->getPositionX() - 50);
  EXPECT_EQ(lefts, (std::vector<float>{0, 110, 220}));
  // 3 items of 100 and 2 margins of 10 need 320, wider than the view; the height stays that of the
  // view.
  EXPECT_EQ(m_list->getInnerContainerSize(), Size(320, 200));
  EXPECT_FLOAT_EQ(m_list->getItem(0)->getPositionY(), 175) << "top gravity: top edge at 200";
}

TEST_F(ListViewTest, RefreshViewFollowsResizedItems) {
  m_list->pushBackCustomItem(item("a"));
  m_list->pushBackCustomItem(item("b"));
  m_list->getItem(0)->setContentSize({100, 150});
  // The content becomes 150 + 10 + 50 = 210, and the second item's top is 210 - 150 - 10 = 50.
  m_list->refreshView();
  EXPECT_EQ(m_list->getInnerContainerSize(), Size(300, 210));
  EXPECT_EQ(tops(), (std::vector<float>{210, 50}));
}

// The chat list puts each new line at the front and wants the view to stay on the newest.
TEST_F(ListViewTest, ScrolledToTopStaysThereAsItemsArrive) {
  // Inserting at 0 reverses the order, so "line9" ends up first. Ten items need 10 * 50 + 9 * 10 =
  // 590, well over the 200 of the view, so there is something to scroll.
  for (int i = 0; i < 10; ++i) m_list->insertCustomItem(item("line" + std::to_string(i)), 0);
  EXPECT_FLOAT_EQ(m_list->getScrolledPercentVertical(), 0);
  EXPECT_EQ(m_list->getItem(0)->getName(), "line9");
  m_list->jumpToBottom();
  EXPECT_FLOAT_EQ(m_list->getScrolledPercentVertical(), 100);
  m_list->jumpToTop();
  EXPECT_FLOAT_EQ(m_list->getScrolledPercentVertical(), 0);
}

TEST_F(ListViewTest, CloneKeepsItemsInListOrder) {
  m_list->pushBackCustomItem(item("b"));
  // "a" is added second but listed first. A copy that followed the order of adding would come out
  // as b, a.
  m_list->insertCustomItem(item("a"), 0);
  auto copy = std::static_pointer_cast<ListView>(m_list->clone());
  ASSERT_EQ(copy->getItems().size(), 2u);
  EXPECT_EQ(copy->getItem(0)->getName(), "a");
  EXPECT_EQ(copy->getItem(1)->getName(), "b");
  EXPECT_FLOAT_EQ(copy->getItemsMargin(), 10);
  EXPECT_EQ(copy->getItem(0)->getParent(), copy->getInnerContainer());
  EXPECT_NE(copy->getItem(0), m_list->getItem(0));
}

TEST_F(ListViewTest, TappingAnItemSelectsIt) {
  for (const char* n : {"a", "b", "c"}) {
    auto b = Button::create();
    b->setName(n);
    // Turned off before the size is set, so that the button keeps the given 300x50 instead of
    // fitting its content.
    b->ignoreContentAdaptWithSize(false);
    b->setContentSize({300, 50});
    m_list->pushBackCustomItem(b);
  }
  std::vector<std::string> picked;
  m_list->addEventListener([&](ListView* l, ListView::EventType t) {
    // Other event types are passed over, so a tap counts once, at its end.
    if (t == ListView::EventType::ON_SELECTED_ITEM_END) picked.push_back(l->getItem(l->getCurSelectedIndex())->getName());
  });
  tap(m_list->getItem(1)->getWorldPosition());
  EXPECT_EQ(picked, (std::vector<std::string>{"b"}));
  // A drag over an item scrolls (or tries to) and picks nothing.
  drag(m_list->getItem(0)->getWorldPosition(), m_list->getItem(0)->getWorldPosition() + Vec2{0, 60});
  // Still the one pick from the tap before.
  EXPECT_EQ(picked.size(), 1u);
}

}  // namespace

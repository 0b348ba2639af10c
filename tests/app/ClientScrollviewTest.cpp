#include "app/hall/common/ClientScrollview.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "../support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <vector>

namespace app {
namespace {

using nlohmann::json;
using engine::ui::ScrollView;

class ClientScrollviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::reset();
    m_scene = engine::Scene::create();
    engine::Director::getInstance().runWithScene(m_scene);
  }
  void TearDown() override {
    m_list.reset();
    engine::Director::reset();
  }

  // A 400 x 300 view and a 100 x 50 item template centred on its anchor.
  void makeView(ScrollView::Direction direction = ScrollView::Direction::VERTICAL) {
    m_view = ScrollView::create();
    m_view->setContentSize({400, 300});
    m_view->setDirection(direction);
    m_scene->addChild(m_view);
    m_item = engine::ui::Layout::create();
    m_item->setName("item");
    m_item->setContentSize({100, 50});
    m_item->setAnchorPoint({0.5f, 0.5f});
    m_view->addChild(m_item);  // the template sits in the layout's scroll view, as designers put it
  }
  static json records(int n) {
    json list = json::array();
    for (int i = 1; i <= n; ++i) list.push_back({{"id", i}});
    return list;
  }
  void build(int n, float spaceX = 0, float spaceY = 0,
             ScrollView::Direction direction = ScrollView::Direction::VERTICAL) {
    makeView(direction);
    m_list = new_cScrollView(m_view.get(), m_item.get(), records(n),
                             [this](const json& record, engine::ui::Widget* widget, int index) {
                               EXPECT_EQ(record.value("id", 0), index);
                               filled.push_back(index);
                               widgets.push_back(widget);
                             },
                             spaceX, spaceY);
    ASSERT_NE(m_list, nullptr);
  }
  std::vector<int> takeFilled() { return std::exchange(filled, {}); }
  static std::vector<int> range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
  }
  // The record on screen's clone sits at its record's place (plus half the horizontal spacing).
  void expectAtItsPlace(int index, float spaceX = 0) {
    const int entry = (index - 1) % m_list->getPoolSize() + 1;
    ASSERT_EQ(m_list->getPoolIndex(entry), index);
    engine::ui::Widget* widget = m_list->getPoolWidget(entry);
    EXPECT_TRUE(widget->isVisible());
    const engine::Vec2 place = m_list->getItemPosition(index);
    EXPECT_FLOAT_EQ(widget->getPositionX(), place.x + spaceX / 2);
    EXPECT_FLOAT_EQ(widget->getPositionY(), place.y);
  }

  testsupport::LogCapture m_engineLog;
  engine::ScenePtr m_scene;
  engine::ui::ScrollViewPtr m_view;
  engine::ui::LayoutPtr m_item;
  std::shared_ptr<ClientScrollview> m_list;
  std::vector<int> filled;
  std::vector<engine::ui::Widget*> widgets;
};

struct PoolCase {
  const char* name;
  ScrollView::Direction direction;
  float spaceX, spaceY;
  int pool;
};

class PoolSizeTest : public ClientScrollviewTest, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(PoolSizeTest, OnlyThePoolsClonesExistWhateverTheRecords) {
  const auto& c = GetParam();
  build(1000, c.spaceX, c.spaceY, c.direction);
  EXPECT_EQ(m_list->getPoolSize(), c.pool);
  EXPECT_EQ(m_view->getChildrenCount(), static_cast<std::size_t>(c.pool)) << "the template is gone from the view";
  EXPECT_FALSE(m_item->isVisible());
  for (int entry = 1; entry <= c.pool; ++entry) EXPECT_TRUE(m_list->getPoolWidget(entry)->isTouchEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PoolSizeTest,
    ::testing::Values(
        // 4 columns by 6 rows fit; two more rows along the list.
        PoolCase{"Vertical", ScrollView::Direction::VERTICAL, 0, 0, 4 * 8},
        // Cells of 120 x 60: 3 columns by 5 rows fit.
        PoolCase{"VerticalSpaced", ScrollView::Direction::VERTICAL, 20, 10, 3 * 7},
        PoolCase{"Horizontal", ScrollView::Direction::HORIZONTAL, 0, 0, 6 * 6},
        PoolCase{"HorizontalSpaced", ScrollView::Direction::HORIZONTAL, 20, 10, 5 * 5}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ClientScrollviewTest, FirstScreenFillsTheRowsInViewRowByRowFromTheTopLeft) {
  build(100);
  // Rows 0 to 6: the seventh starts right at the bottom edge.
  EXPECT_EQ(takeFilled(), range(1, 28));
  EXPECT_EQ(m_list->getSegmentCount(), 25);
  EXPECT_FLOAT_EQ(m_list->getLen(), 25 * 50 - 300);
  EXPECT_FLOAT_EQ(m_list->getPos(), 0);
  // Record 1 at the top left, record 2 beside it, record 5 one row down.
  EXPECT_EQ(m_list->getItemPosition(1), (engine::Vec2{50, 1250 - 25}));
  EXPECT_EQ(m_list->getItemPosition(2), (engine::Vec2{150, 1250 - 25}));
  EXPECT_EQ(m_list->getItemPosition(5), (engine::Vec2{50, 1250 - 75}));
  for (int i = 1; i <= 28; ++i) expectAtItsPlace(i);
  EXPECT_FALSE(m_list->getPoolWidget(29)->isVisible()) << "the margin clones wait hidden";
}

// In a window the scroll view alone holds its row template, and the list empties the view.
TEST_F(ClientScrollviewTest, ATemplateHeldOnlyByTheScrollViewStillMakesTheRows) {
  makeView();
  engine::ui::Widget* item = m_item.get();
  auto label = engine::ui::Layout::create();
  label->setName("label");
  m_item->addChild(label);
  m_item.reset();
  m_list = new_cScrollView(m_view.get(), item, records(3), [this](const json&, engine::ui::Widget* widget, int index) {
    filled.push_back(index);
    EXPECT_NE(widget->getChildByName("label"), nullptr);
  });
  EXPECT_EQ(filled, (std::vector<int>{1, 2, 3}));
}

TEST_F(ClientScrollviewTest, ScrollingOneRowFillsOnlyTheRowThatEnters) {
  build(100);
  takeFilled();
  // A drag moves the container; the scroll events reach the list.
  m_view->setInnerContainerPosition(m_view->getInnerContainerPosition() + engine::Vec2{0, 50});
  EXPECT_FLOAT_EQ(m_list->getPos(), 50);
  EXPECT_EQ(takeFilled(), range(29, 32));
  for (int i = 29; i <= 32; ++i) expectAtItsPlace(i);
  // Record 1's clone keeps showing it (it has only left the view) until row 8 comes into view.
  EXPECT_EQ(m_list->getPoolIndex(1), 1);
  m_view->setInnerContainerPosition(m_view->getInnerContainerPosition() + engine::Vec2{0, 50});
  EXPECT_EQ(takeFilled(), range(33, 36));
  EXPECT_EQ(m_list->getPoolIndex(1), 33);
  expectAtItsPlace(33);
}

TEST_F(ClientScrollviewTest, FarJumpRefillsEveryVisibleClone) {
  build(100);
  takeFilled();
  // A fling far down: 475 points, rows 9 to 15 in view.
  m_view->setInnerContainerPosition(m_view->getInnerContainerPosition() + engine::Vec2{0, 475});
  EXPECT_FLOAT_EQ(m_list->getPos(), 475);
  EXPECT_EQ(takeFilled(), range(37, 64));
  for (int i = 37; i <= 64; ++i) expectAtItsPlace(i);
}

TEST_F(ClientScrollviewTest, RefreshFillsEveryVisibleRecordAgain) {
  build(100);
  takeFilled();
  m_list->getDatas()[0]["id"] = 1;  // the user changed a record's contents
  m_list->refresh();
  EXPECT_EQ(takeFilled(), range(1, 28));
  m_list->refresh();
  EXPECT_EQ(takeFilled().size(), 28u);
}

TEST_F(ClientScrollviewTest, ScrollToTheLastRowStopsAtTheEnd) {
  build(100);
  m_list->sclItem(100, 0);
  EXPECT_FLOAT_EQ(m_list->getPos(), m_list->getLen());
  for (int i = 97; i <= 100; ++i) expectAtItsPlace(i);
  m_list->sclSegment(1, 0);
  EXPECT_FLOAT_EQ(m_list->getPos(), 50);
  m_list->sclItem(9, 0);  // row 2
  EXPECT_FLOAT_EQ(m_list->getPos(), 100);
  m_list->sclSegment(-3, 0);
  EXPECT_FLOAT_EQ(m_list->getPos(), 0);
}

TEST_F(ClientScrollviewTest, SmoothScrollArrivesEvenlyAndRefreshesAtTheEnd) {
  build(100);
  takeFilled();
  m_list->sclPercent(100, 1.0);
  engine::Director::getInstance().advance(0.5);
  EXPECT_NEAR(m_list->getPos(), 475, 1.0) << "no easing: half the way at half the time";
  engine::Director::getInstance().advance(0.475);
  takeFilled();
  engine::Director::getInstance().stepFrames(2);
  EXPECT_FLOAT_EQ(m_list->getPos(), 950);
  // The refresh after the scroll fills every record in view (rows 19 to 24), not only the
  // row that entered last.
  std::vector<int> got = takeFilled();
  std::set<int> seen(got.begin(), got.end());
  for (int i = 77; i <= 100; ++i) EXPECT_TRUE(seen.count(i)) << i;
}

TEST_F(ClientScrollviewTest, SlowScrollsRunAtTheSetSpeedAndStopWhereTheyAre) {
  build(100);
  m_list->setSclSpeed(400);
  m_list->sclBeginAdd();  // 950 points at 400 per second
  engine::Director::getInstance().advance(1.0);
  EXPECT_NEAR(m_list->getPos(), 400, 1.0);
  m_list->sclStop();
  const float stoppedAt = m_list->getPos();
  engine::Director::getInstance().advance(1.0);
  EXPECT_NEAR(m_list->getPos(), stoppedAt, 1.0);
  m_list->sclBeginSub();
  engine::Director::getInstance().advance(1.5);
  EXPECT_FLOAT_EQ(m_list->getPos(), 0);
}

TEST_F(ClientScrollviewTest, EmptyListHasAHiddenPoolAndDoesNotScroll) {
  build(0);
  EXPECT_TRUE(takeFilled().empty());
  EXPECT_EQ(m_list->getPoolSize(), 32);
  for (int entry = 1; entry <= 32; ++entry) EXPECT_FALSE(m_list->getPoolWidget(entry)->isVisible());
  EXPECT_EQ(m_view->getInnerContainerSize(), (engine::Size{400, 300}));
  EXPECT_FLOAT_EQ(m_list->getLen(), 0);
  const engine::Vec2 at = m_view->getInnerContainerPosition();
  m_list->sclPercent(100, 0);
  m_list->sclItem(1, 0.5);
  m_list->sclBeginAdd();
  m_list->sclStop();
  engine::Director::getInstance().advance(1.0);
  EXPECT_EQ(m_view->getInnerContainerPosition(), at);
  EXPECT_TRUE(takeFilled().empty());
}

TEST_F(ClientScrollviewTest, FewerRecordsThanFitAreEachFilledOnce) {
  build(5);
  EXPECT_EQ(takeFilled(), range(1, 5));
  EXPECT_EQ(m_view->getInnerContainerSize(), (engine::Size{400, 300}));
  EXPECT_FLOAT_EQ(m_list->getLen(), 0);
  // Record 1 sits at the top of the view-sized content.
  EXPECT_EQ(m_list->getItemPosition(1), (engine::Vec2{50, 300 - 25}));
  EXPECT_EQ(m_list->getItemPosition(5), (engine::Vec2{50, 300 - 75}));
}

TEST_F(ClientScrollviewTest, HorizontalListFillsColumnByColumn) {
  build(20, 20, 0, ScrollView::Direction::HORIZONTAL);
  // Rows of 50 in 300: 6 a column; columns of 120 in 400: columns 0 to 3 are in view.
  EXPECT_EQ(m_list->getSegmentCount(), 4);
  EXPECT_EQ(takeFilled(), range(1, 20));
  EXPECT_EQ(m_list->getItemPosition(1), (engine::Vec2{60, 300 - 25}));
  EXPECT_EQ(m_list->getItemPosition(2), (engine::Vec2{60, 300 - 75}));
  EXPECT_EQ(m_list->getItemPosition(7), (engine::Vec2{180, 300 - 25}));
  for (int i = 1; i <= 20; ++i) expectAtItsPlace(i, 20);
  EXPECT_FLOAT_EQ(m_list->getLen(), 480 - 400);
  m_list->sclPercent(100, 0);
  EXPECT_FLOAT_EQ(m_list->getPos(), 80);
}

TEST_F(ClientScrollviewTest, NewListOnTheSameViewRemovesTheOldClones) {
  build(100);
  auto first = m_list;
  m_list = new_cScrollView(m_view.get(), m_item.get(), records(3), {}, 0, 0);
  EXPECT_EQ(m_view->getChildrenCount(), 32u);
  EXPECT_FLOAT_EQ(m_list->getLen(), 0);
  first.reset();
  m_view->setInnerContainerPosition({0, 0});  // events now reach only the new list
}

}  // namespace
}  // namespace app

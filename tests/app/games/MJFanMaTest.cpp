// The bonus-tile show on the virtual clock (frames of 0.01 s, so every step of the show lands on
// a frame): the row, the slide, the turns, the faces, the shines and the dimming.
#include "../ShellTestSupport.h"

#include <cmath>

#include "app/games/common/wnd/mj/MJFanMa.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

namespace app::test {
namespace {

class MJFanMaTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    runScene();
    director().setAnimationInterval(0.01);
    m_wnd = stack().pushWnd<MJFanMa>(engine::Json{{"ignored", true}});
  }
  void TearDown() override {
    m_wnd.reset();
    stack().popAllWnd();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    ShellTest::TearDown();
  }
  // Runs the clock to `seconds` after the opening, in whole frames.
  void at(double seconds) {
    const int frame = static_cast<int>(std::lround(seconds / 0.01));
    frames(frame - m_frame);
    m_frame = frame;
  }
  const MJFanMa::Card& card(int n) const { return m_wnd->getUiTable().at(static_cast<std::size_t>(n) - 1); }
  static int shines(const MJFanMa::Card& c) {
    int n = 0;
    for (const auto& child : c.cloneUI->getChildren()) {
      if (child != c.card && child != c.mj && child->getDisplayFrameName().starts_with("fanmalight")) ++n;
    }
    return n;
  }

  std::shared_ptr<MJFanMa> m_wnd;
  int m_frame = 0;
};

TEST_F(MJFanMaTest, CardOneTakesTheRightmostSlotAndEveryCardStartsMirroredLeft) {
  ASSERT_TRUE(m_wnd->getMissingWidgets().empty());
  ASSERT_EQ(m_wnd->getUiTable().size(), 4u);
  const std::vector<float>& slots = m_wnd->getPosTable();
  const float width = card(1).cloneUI->getContentSize().width;
  const float area = card(1).cloneUI->getParent()->getContentSize().width;
  for (int n = 1; n <= 3; ++n) EXPECT_FLOAT_EQ(slots[n - 1] - slots[n], width + 50) << n;
  // The row is centred on the area.
  EXPECT_FLOAT_EQ((slots[3] + slots[0] + width) / 2, area / 2);
  for (int n = 1; n <= 4; ++n) {
    EXPECT_FLOAT_EQ(card(n).cloneUI->getPositionX(), -slots[n - 1] - width) << n;
    EXPECT_LT(card(n).cloneUI->getPositionX() + width, 0) << n;
    EXPECT_FLOAT_EQ(card(n).cloneUI->getPositionY(), 30) << n;
    EXPECT_EQ(card(n).card->getDisplayFrameName(), "startFrame.png") << n;
    EXPECT_EQ(card(n).card->getAnchorPoint(), (engine::Vec2{0, 0})) << n;
    EXPECT_EQ(card(n).isMa, n == 1 || n == 3) << n;
  }
  EXPECT_EQ(m_wnd->getMaNum(), 2);
}

TEST_F(MJFanMaTest, CardFourIsInItsSlotAtFourTenthsAndTurnsAtPointFiftyNine) {
  at(0.39);
  EXPECT_LT(card(4).cloneUI->getPositionX(), m_wnd->getPosTable()[3]);
  at(0.40);
  EXPECT_FLOAT_EQ(card(4).cloneUI->getPositionX(), m_wnd->getPosTable()[3]);
  EXPECT_FLOAT_EQ(card(4).cloneUI->getPositionY(), 30);
  at(0.58);
  EXPECT_EQ(card(4).card->getDisplayFrameName(), "startFrame.png");
  at(0.59);
  EXPECT_EQ(card(4).card->getDisplayFrameName(), "fanma1.png");
}

TEST_F(MJFanMaTest, EachTurnEndsWithTheOneOfCharactersOnTheCard) {
  // Card n's turn ends at 0.1 n + 0.39 s: its face goes on then, not before.
  for (int n = 1; n <= 4; ++n) {
    const double end = 0.1 * n + 0.39;
    at(end - 0.01);
    EXPECT_EQ(card(n).mj, nullptr) << n;
    at(end);
    ASSERT_NE(card(n).mj, nullptr) << n;
    EXPECT_EQ(card(n).mj->getDisplayFrameName(), "1w.png") << n;
    EXPECT_EQ(card(n).card->getDisplayFrameName(), "fanma5.png") << n;
    const engine::Size size = card(n).card->getContentSize();
    EXPECT_EQ(card(n).mj->getPosition(), (engine::Vec2{size.width / 2, size.height / 2 + 15})) << n;
    EXPECT_EQ(shines(card(n)), card(n).isMa ? 1 : 0) << n;
  }
}

TEST_F(MJFanMaTest, TheCardsThatAreNoHitsDimWhenTheLastShineEnds) {
  at(1.28);
  EXPECT_EQ(m_wnd->getLightNum(), 1);
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(card(n).cloneUI->getOpacity(), 255) << n;
    EXPECT_EQ(card(n).card->getOpacity(), 255) << n;
    EXPECT_EQ(card(n).mj->getOpacity(), 255) << n;
  }
  EXPECT_EQ(shines(card(3)), 1);
  at(1.29);
  EXPECT_EQ(m_wnd->getLightNum(), 2);
  for (int n = 1; n <= 4; ++n) {
    const int expected = n == 2 || n == 4 ? 50 : 255;
    EXPECT_EQ(card(n).cloneUI->getOpacity(), expected) << n;
    EXPECT_EQ(card(n).card->getOpacity(), expected) << n;
    EXPECT_EQ(card(n).mj->getOpacity(), expected) << n;
    EXPECT_EQ(shines(card(n)), 0) << n;
  }
  // A dimmed card shows at 50, its panel passing nothing on.
  EXPECT_EQ(card(2).card->getDisplayedOpacity(), 50);
  EXPECT_EQ(card(1).card->getDisplayedOpacity(), 255);
  // The show ends there; the window stays.
  at(3);
  EXPECT_EQ(stack().getWnd<MJFanMa>(), m_wnd);
}

TEST_F(MJFanMaTest, ClosingMidShowStopsIt) {
  at(0.5);
  stack().popAllWnd();
  at(2);
  EXPECT_EQ(m_wnd->getLightNum(), 0);
}

}  // namespace
}  // namespace app::test

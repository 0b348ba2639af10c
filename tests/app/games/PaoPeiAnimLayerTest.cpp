/*
 * Builds the layer that shows a PaoPeiHand and checks when it appears, how long it stays and where
 * its tiles come to rest. The fixture adds the layer to the base scene, and the tests then read
 * the node tree back, finding meld tiles by their name and row tiles through the layer's own
 * accessors. Time moves through wait(), and the waits within a test add up, so pairs such as 0.475
 * and 0.025 stand just before and exactly at an expected moment. The melds are checked by a table
 * of cases whose positions are relative to the slot.
 */
#include "app/games/rizirave/mediator/game/dialog/PaoPeiAnimLayer.h"

#include "app/games/common/mj/LaiziMark.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/model/Mj.h"
#include "app/games/rizirave/mediator/game/model/TableAtlases.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "TableSceneTest.h"
#include "GameRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app::rizirave {
namespace {

class PaoPeiAnimLayerTest : public test::TableSceneTest {
 protected:
  std::shared_ptr<PaoPeiAnimLayer> show(const PaoPeiHand& hand) {
    auto layer = PaoPeiAnimLayer::create(hand);
    m_scene->addChild(layer);
    return layer;
  }

  // A meld tile as the table lays it: its left edge, its centre's height, and whether it lies.
  struct Laid {
    int value;
    bool sideways;
    float left;
    float y;
    bool operator==(const Laid&) const = default;
  };
  static std::vector<Laid> meldTiles(const engine::Node& layer) {
    // The look's background string has one leading character that the sprite's image name lacks,
    // so it is dropped here. Without that no tile would count as sideways.
    const std::string sidewaysBg = std::string(Mj::lookOf(Mj::e_type_action_tang, Mj::e_side_self).background).substr(1);
    // Filled in child order and compared in that order, so the cases also fix which tile comes
    // first among the layer's children.
    std::vector<Laid> laid;
    for (const auto& child : layer.getChildren()) {
      auto* tile = dynamic_cast<Mj*>(child.get());
      // The backs of a concealed gang carry the same node name but are not Mj nodes. The cast
      // leaves them out, which is why that gang yields a single entry here.
      if (!tile || tile->getName() != "paopei_meld") continue;
      const bool sideways = tile->_spMjBg->getImageName() == sidewaysBg;
      // Positions are centres, and a lying tile is wider than an upright one. Taking off half of
      // the matching width gives left edges that can be compared along the meld.
      const float width = sideways ? Define::g_action_tang_pai_width : Define::g_action_pai_width;
      laid.push_back({tile->getValue(), sideways, tile->getPositionX() - width / 2, tile->getPositionY()});
    }
    return laid;
  }
  static std::vector<int> rowValues(const PaoPeiAnimLayer& layer) {
    std::vector<int> values;
    for (const auto& tile : layer.rowTiles()) values.push_back(tile->getValue());
    return values;
  }
  static bool marked(const engine::Node& tile) { return tile.getChildByName(kLaiziMarkName) != nullptr; }
};

// Three things must hold together: the winner is seat 1, "跑配" is among the names, and the rules
// are those of gameId_vuvidi. The refused cases differ from the accepted one in a single argument,
// so a failure points at one condition.
TEST(PaoPeiAnimLayerShows, OnlyTheOwnPaoPeiWinOfTheXuzhouGame) {
  const std::vector<std::string> paoPei{"自摸", "跑配"};
  EXPECT_TRUE(PaoPeiAnimLayer::shows(1, paoPei, ::test::tableRulesOf(Define::gameId_vuvidi)));
  EXPECT_FALSE(PaoPeiAnimLayer::shows(1, {"自摸"}, ::test::tableRulesOf(Define::gameId_vuvidi)));
  EXPECT_FALSE(PaoPeiAnimLayer::shows(1, {}, ::test::tableRulesOf(Define::gameId_vuvidi)));
  EXPECT_FALSE(PaoPeiAnimLayer::shows(2, paoPei, ::test::tableRulesOf(Define::gameId_vuvidi))) << "another seat won";
  EXPECT_FALSE(PaoPeiAnimLayer::shows(0, paoPei, ::test::tableRulesOf(Define::gameId_vuvidi))) << "a drawn hand has no winner";
  EXPECT_FALSE(PaoPeiAnimLayer::shows(1, paoPei, ::test::tableRulesOf(Define::gameId_changzhou)));
}

TEST_F(PaoPeiAnimLayerTest, WithTheShowTheResultWaitsThreeSeconds) {
  auto host = engine::Node::create();
  m_scene->addChild(host);
  int opened = 0;
  PaoPeiHand hand;
  hand.closeCards = {11, 12, 13};
  PaoPeiAnimLayer::afterHandResult(*host, hand, [&] { ++opened; });
  // Counted from the call, the layer is absent at 0.975 s, present at 1.0 s, still there at 2.975
  // s and gone at 3.0 s, when the callback runs.
  wait(0.975);
  EXPECT_EQ(m_scene->getChildByName("paopei_show"), nullptr);
  wait(0.025);
  EXPECT_NE(m_scene->getChildByName("paopei_show"), nullptr);
  wait(1.975);
  EXPECT_NE(m_scene->getChildByName("paopei_show"), nullptr);
  EXPECT_EQ(opened, 0);
  wait(0.025);
  EXPECT_EQ(m_scene->getChildByName("paopei_show"), nullptr);
  EXPECT_EQ(opened, 1);
  // The long wait shows that the callback is not run a second time.
  wait(5.0);
  EXPECT_EQ(opened, 1);
}

TEST_F(PaoPeiAnimLayerTest, WithoutTheShowTheResultOpensAfterOneSecond) {
  auto host = engine::Node::create();
  m_scene->addChild(host);
  int opened = 0;
  // An empty optional takes the short path: the callback runs at 1.0 s, the moment at which the
  // other path puts its layer up.
  PaoPeiAnimLayer::afterHandResult(*host, std::nullopt, [&] { ++opened; });
  wait(0.975);
  EXPECT_EQ(opened, 0);
  wait(0.025);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(m_scene->getChildByName("paopei_show"), nullptr);
}

TEST_F(PaoPeiAnimLayerTest, TheLayerSwallowsTouchesOverTheWholeScreen) {
  // A hand without tiles still gets the root widget, so blocking touches does not depend on what
  // is shown.
  auto layer = show({});
  auto* root = dynamic_cast<engine::ui::Widget*>(layer->getChildByName("root"));
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->isTouchEnabled());
  EXPECT_TRUE(root->isSwallowTouches());
  EXPECT_EQ(root->getContentSize(), (engine::Size{1280, 720}));
}

struct MeldCase {
  const char* name;
  PaoPeiHand::Meld meld;
  std::vector<std::tuple<int, bool, float, float>> tiles;  // value, sideways, left edge, y
};

class PaoPeiMeldTest : public PaoPeiAnimLayerTest, public ::testing::WithParamInterface<MeldCase> {};

TEST_P(PaoPeiMeldTest, GiverDecidesTheSidewaysTileAndTheEdges) {
  const MeldCase& c = GetParam();
  PaoPeiHand hand;
  // A first empty slot (an action that draws nothing) moves the meld to slot 1.
  hand.melds = {PaoPeiHand::Meld{23, {51}, 2}, c.meld};
  auto layer = show(hand);
  std::vector<Laid> expected;
  // The cases give edges from the start of their slot. Slot 0 starts at 190 and slot 1 at 390, so
  // an edge of 97 becomes 487.
  for (const auto& [value, sideways, left, y] : c.tiles) expected.push_back({value, sideways, 390 + left, y});
  EXPECT_EQ(meldTiles(*layer), expected);
}

constexpr bool U = false;  // upright
constexpr bool S = true;   // sideways

// A meld is its action, its tiles and its giver. Givers 2 and 1 lay the third tile sideways, 3 the
// middle one and 4 the first. An upright tile takes 48 and a lying one 59, and a lying tile after
// uprights sits 1 further right: 48 + 1 = 49, 96 + 1 = 97. The extra gang tile shares the claimed
// tile's left edge, as in 48 + 49 = 97 or 59 - 59 = 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaoPeiMeldTest,
    ::testing::Values(
        MeldCase{"ChiFromTheRight", {1, {12, 13, 14}, 2}, {{12, U, 0, 200}, {13, U, 48, 200}, {14, S, 97, 194}}},
        MeldCase{"ChiFromTheOwnSeatCountsAsTheRight", {1, {12, 13, 14}, 1}, {{12, U, 0, 200}, {13, U, 48, 200}, {14, S, 97, 194}}},
        MeldCase{"PengFromOpposite", {2, {25, 25, 25}, 3}, {{25, U, 0, 200}, {25, S, 49, 194}, {25, U, 107, 200}}},
        MeldCase{"PengFromTheLeft", {2, {41, 41, 41}, 4}, {{41, S, 0, 194}, {41, U, 59, 200}, {41, U, 107, 200}}},
        MeldCase{"PengWithoutAGiver", {2, {41, 41, 41}, 0}, {}},
        MeldCase{"UnknownAction", {9, {41, 41, 41}, 2}, {}},
        MeldCase{"NotATile", {2, {99, 99, 99}, 2}, {}},
        // The fourth tile of a gang: behind the row, on top of the claimed tile.
        MeldCase{"ExposedGangFromTheRight", {3, {33, 33, 33, 33}, 2},
                 {{33, S, 48 + 49, 200 + 33}, {33, U, 0, 200}, {33, U, 48, 200}, {33, S, 97, 194}}},
        MeldCase{"AddedGangFromOpposite", {4, {33, 33, 33, 33}, 3},
                 {{33, S, 49, 194 + 41}, {33, U, 0, 200}, {33, S, 49, 194}, {33, U, 107, 200}}},
        MeldCase{"ExposedGangFromTheLeft", {3, {33, 33, 33, 33}, 4},
                 {{33, S, 59 - 59, 200 + 33}, {33, S, 0, 194}, {33, U, 59, 200}, {33, U, 107, 200}}},
        MeldCase{"ExposedGangWithoutAGiverHasNoFourthTile", {3, {33, 33, 33, 33}, 0}, {}},
        // A concealed gang: three backs and the face over the middle one, whatever the giver.
        MeldCase{"ConcealedGang", {5, {17, 17, 17, 17}, 0}, {{17, U, 48, 220}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PaoPeiAnimLayerTest, ConcealedGangLaysThreeBacksUnderItsFace) {
  PaoPeiHand hand;
  // Giver 3 would turn the middle tile of a peng; here it must change nothing.
  hand.melds = {PaoPeiHand::Meld{5, {17, 17, 17, 17}, 3}};
  auto layer = show(hand);
  std::vector<float> backs;
  int faceZ = -1;
  int backZ = -1;
  for (const auto& child : layer->getChildren()) {
    if (child->getName() != "paopei_meld") continue;
    if (dynamic_cast<Mj*>(child.get())) {
      faceZ = child->getLocalZOrder();
    } else {
      backs.push_back(child->getPositionX() - Define::g_action_pai_width / 2);
      backZ = child->getLocalZOrder();
      EXPECT_EQ(child->getPositionY(), 200);
    }
  }
  // This meld is in slot 0, so the backs start at 190 and step by the upright width of 48.
  EXPECT_EQ(backs, (std::vector<float>{190, 238, 286}));
  EXPECT_GT(faceZ, backZ) << "the face is drawn in front of the backs";
}

TEST_F(PaoPeiAnimLayerTest, SelfDrawnRowLacksTheWinningTileWildFirstThenItLands) {
  PaoPeiHand hand;
  // With winType 1 the winning tile is among these six, so one of the two 21s leaves the row. The
  // wild 35s then lead, and the rest follow in ascending order.
  hand.closeCards = {21, 35, 14, 35, 21, 22};
  hand.winType = 1;
  hand.huMj = 21;
  hand.laizi = 35;
  auto layer = show(hand);
  EXPECT_EQ(rowValues(*layer), (std::vector<int>{35, 35, 14, 21, 22})) << "one 21 shown apart, wild tiles first";
  EXPECT_TRUE(marked(*layer->rowTiles()[0]));
  EXPECT_TRUE(marked(*layer->rowTiles()[1]));
  EXPECT_FALSE(marked(*layer->rowTiles()[2]));

  const int n = 5;
  // The row tiles are children of this background, so their positions and rowEnd() are in its
  // coordinates, not the layer's.
  const auto* bg = layer->rowTiles()[0]->getParent();
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->getName(), "img_bg");
  // The whole row starts shifted left by one distance: half the background plus half the row, here
  // 5 * 85 / 2 = 212.5. Subtracting the same run from each end keeps the tiles evenly spaced while
  // they move.
  const float run = bg->getContentSize().width / 2 + n * 85.0f / 2;
  for (int i = 0; i < n; ++i) {
    const engine::Vec2 end = layer->rowEnd(i, n);
    // Tile 0 ends 212.5 left of the centre and tile 4 ends at 4 * 85 - 212.5 = 127.5 right of it.
    EXPECT_FLOAT_EQ(end.x, bg->getContentSize().width / 2 + i * 85.0f - n * 85.0f / 2);
    EXPECT_FLOAT_EQ(end.y, bg->getContentSize().height / 2 - 25);
    EXPECT_FLOAT_EQ(layer->rowTiles()[static_cast<std::size_t>(i)]->getPositionX(), end.x - run);
  }
  EXPECT_EQ(layer->winningTile(), nullptr);
  wait(0.475);
  EXPECT_EQ(layer->winningTile(), nullptr);
  // At 0.5 s the row has reached its ends, and the winning tile is created at that same moment,
  // not earlier.
  wait(0.025);
  for (int i = 0; i < n; ++i) EXPECT_EQ(layer->rowTiles()[static_cast<std::size_t>(i)]->getPosition(), layer->rowEnd(i, n));
  ASSERT_NE(layer->winningTile(), nullptr);
  EXPECT_EQ(layer->winningTile()->getValue(), 21);
  EXPECT_FALSE(marked(*layer->winningTile()));
  // It lands 100 to the right of the last row tile and shrinks from three times its size to normal
  // within 0.3 s.
  EXPECT_EQ(layer->winningTile()->getPosition(), (layer->rowEnd(n - 1, n) + engine::Vec2{100, 0}));
  EXPECT_FLOAT_EQ(layer->winningTile()->getScale(), 3.0f);
  wait(0.3);
  EXPECT_FLOAT_EQ(layer->winningTile()->getScale(), 1.0f);
}

TEST_F(PaoPeiAnimLayerTest, WinOnADiscardKeepsTheWholeRowAndAWildWinningTileIsMarked) {
  PaoPeiHand hand;
  // With winType 2 the winning tile came from outside the hand, so both 11s stay in the row
  // although huMj is 11 too. As 11 is also the wild tile, the one shown apart carries the mark.
  hand.closeCards = {11, 11, 46};
  hand.winType = 2;
  hand.huMj = 11;
  hand.laizi = 11;
  auto layer = show(hand);
  EXPECT_EQ(rowValues(*layer), (std::vector<int>{11, 11, 46}));
  wait(0.5);
  ASSERT_NE(layer->winningTile(), nullptr);
  EXPECT_TRUE(marked(*layer->winningTile()));
}

TEST_F(PaoPeiAnimLayerTest, EmptyRowOrNoWinningTileShowsNoWinningTile) {
  PaoPeiHand onlyTheWinner;
  // Taking the self-drawn 21 out leaves an empty row, and then no winning tile is shown even
  // though huMj is set.
  onlyTheWinner.closeCards = {21};
  onlyTheWinner.winType = 1;
  onlyTheWinner.huMj = 21;
  auto empty = show(onlyTheWinner);
  PaoPeiHand noWinner;
  noWinner.closeCards = {21, 22, 23, 0, 99};  // non-tiles are skipped
  auto rowOnly = show(noWinner);
  // One wait serves both layers and runs well past the 0.5 s at which a winning tile would appear.
  wait(1.0);
  EXPECT_TRUE(empty->rowTiles().empty());
  EXPECT_EQ(empty->winningTile(), nullptr);
  EXPECT_EQ(rowValues(*rowOnly), (std::vector<int>{21, 22, 23}));
  EXPECT_EQ(rowOnly->winningTile(), nullptr);
}

}  // namespace
}  // namespace app::rizirave

/*
 * Checks the reveal of the wild tile at the start of a hand: which face and label the rules
 * choose, and how the tile moves. The reveal call either returns a node already on the layer, with
 * its sound played, or returns null and leaves the layer and the sound log untouched. The tile
 * shrinks, flies to its corner and is then joined by a label that fades in, so the cases must run
 * the clock before they read the label.
 */
#include "app/games/rizirave/mediator/game/MJTurnLaizigou.h"

#include "app/games/doziriruzid/mediator/game/DoziriruzidReveal.h"

#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/model/TableAtlases.h"
#include "app/games/rizirave/mediator/game/sound/CommonSound.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/hall/common/SoundManager.h"
#include "app/hall/data/SettingInfo.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "TableSceneTest.h"
#include "GameRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app::rizirave {
namespace {

class MJTurnLaizigouTest : public test::TableSceneTest {
 protected:
  void SetUp() override {
    TableSceneTest::SetUp();
    m_layer = m_scene;
  }
  // An empty string stands for a tile without a face sprite; the node must already have its tile.
  static std::string faceOf(const MJTurnLaizigou& node) {
    auto* face = dynamic_cast<engine::Sprite*>(node.tile()->getChildByName("laizi_face"));
    return face ? face->getImageName() : "";
  }

  engine::ScenePtr m_layer;
};

struct RevealCase {
  const char* name;
  int laizi;
  int gameId;
  const char* face;   // "" when nothing is revealed
  const char* label;  // as the game id chooses it
};

class LaiziRevealTest : public MJTurnLaizigouTest, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(LaiziRevealTest, ShowsTheTileTheRulesChoose) {
  // The same game id goes into the store and into the rules handed to the reveal, so the two
  // agree.
  const RevealCase& c = GetParam();
  ::test::setGame(MjProxy::getInstance(), c.gameId);
  auto node = MJTurnLaizigou::reveal(*m_layer, c.laizi, ::test::tableRulesOf(c.gameId));
  if (std::string(c.face).empty()) {
    EXPECT_EQ(node, nullptr);
    EXPECT_EQ(m_layer->getChildrenCount(), 0u);
    EXPECT_TRUE(effects().empty()) << "no sound either";
    return;
  }
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->getParent(), m_layer.get());
  EXPECT_EQ(node->getLocalZOrder(), MJTurnLaizigou::kZOrder);
  EXPECT_EQ(faceOf(*node), c.face);
  EXPECT_EQ(effects(), std::vector<std::string>{"games/common/mj/audio/mp3/effect/lianglaizi.mp3"});
  // The label appears only after the 0.5 s shrink and the 0.5 s move.
  wait(1.0);
  ASSERT_NE(node->label(), nullptr);
  EXPECT_EQ(node->label()->getImageName(), c.label);
}

// Under 10007 the face is the tile before the wild one, wrapping inside its group: 35 shows 4b, 11
// wraps to 9w, 41 wraps among the winds to north and 45 among the dragons to white. Under 10006
// the wild tile shows itself. Values outside the suits and honours reveal nothing. The case names
// become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaiziRevealTest,
    ::testing::Values(
        RevealCase{"OneOfCharactersShowsNine", 11, 10007, "9w.png", "games/common/mj/games/fanpai.png"},
        RevealCase{"FiveOfDotsShowsFour", 35, 10007, "4b.png", "games/common/mj/games/fanpai.png"},
        RevealCase{"EastShowsNorth", 41, 10007, "f_bei.png", "games/common/mj/games/fanpai.png"},
        RevealCase{"RedShowsWhite", 45, 10007, "f_bai.png", "games/common/mj/games/fanpai.png"},
        RevealCase{"GreenShowsRed", 46, 10007, "f_zhong.png", "games/common/mj/games/fanpai.png"},
        RevealCase{"NoWildTile", 1, 10007, "", ""},
        RevealCase{"NoIndicatorAboveTheHonours", 48, 10007, "", ""},
        RevealCase{"Zero", 0, 10007, "", ""},
        RevealCase{"OtherIdShowsTheWildTileItself", 23, 10006, "3t.png", "games/common/mj/games/laizifjaowijef.png"},
        RevealCase{"OtherIdFlowerHasNoPicture", 51, 10006, "", ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MJTurnLaizigouTest, ShrinksFliesToTheCornerAndTheLabelFadesIn) {
  auto node = MJTurnLaizigou::reveal(*m_layer, 11, ::test::tableRulesOf(Define::gameId_vuvidi));
  ASSERT_NE(node, nullptr);
  engine::Sprite* tile = node->tile();
  EXPECT_EQ(tile->getName(), "laizi_show");
  EXPECT_EQ(tile->getImageName(), "self_poker.png");
  EXPECT_FLOAT_EQ(tile->getScale(), 4.0f);
  EXPECT_EQ(tile->getPosition(), (engine::Vec2{640, 360}));
  auto* face = tile->getChildByName("laizi_face");
  const engine::Size body = tile->getContentSize();
  EXPECT_FLOAT_EQ(face->getScale(), 0.8f);
  EXPECT_EQ(face->getPosition(), (engine::Vec2{body.width / 2, body.height / 2 - 5}));

  // Halfway through the shrink the scale need only lie between its ends, so the check does not
  // depend on the easing curve.
  wait(0.25);
  EXPECT_LT(tile->getScale(), 4.0f);
  EXPECT_GT(tile->getScale(), 0.5f);
  wait(0.25);
  EXPECT_FLOAT_EQ(tile->getScale(), 0.5f);
  EXPECT_EQ(tile->getPosition(), (engine::Vec2{640, 360})) << "the move follows the shrink";
  wait(0.5);
  EXPECT_EQ(tile->getPosition(), (engine::Vec2{240, 720 - 51}));
  ASSERT_NE(node->label(), nullptr);
  EXPECT_EQ(node->label()->getName(), "laizi_label");
  // The offset uses the tile's unscaled width, although the tile itself is shown at half size by
  // now.
  EXPECT_EQ(node->label()->getPosition(), (engine::Vec2{240 + body.width / 2 - 7, 720 - 51}));
  // The fade takes 1 s and has just begun. Half a second later the opacity should be near 127,
  // hence the bounds 100 and 160, and after the full second it is 255.
  EXPECT_LT(node->label()->getOpacity(), 30);
  wait(0.5);
  EXPECT_GT(node->label()->getOpacity(), 100);
  EXPECT_LT(node->label()->getOpacity(), 160);
  wait(0.5);
  EXPECT_EQ(node->label()->getOpacity(), 255);
  wait(10.0);
  EXPECT_EQ(node->getParent(), m_layer.get()) << "it stays for the rest of the hand";
  EXPECT_EQ(tile->getPosition(), (engine::Vec2{240, 720 - 51}));
}

TEST_F(MJTurnLaizigouTest, ChangzhouRulesRevealTheIndicatorWhateverTheId) {
  const LaiziRevealRules& changzhou = doziriruzid::laiziRevealRules();
  ::test::setGame(MjProxy::getInstance(), Define::gameId_changzhou);
  // The fourth argument replaces the default reveal rules. With them 21 wraps to 9t, the tile
  // before it in its suit.
  auto node = MJTurnLaizigou::reveal(*m_layer, 21, ::test::tableRulesOf(Define::gameId_changzhou), changzhou);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(faceOf(*node), "9t.png");
  wait(1.0);
  EXPECT_EQ(node->label()->getImageName(), "games/common/mj/games/fanzi.png");
  // The label follows the table's own revealLabel, so the same reveal rules give another picture
  // when they are handed another game's value.
  EXPECT_EQ(changzhou.label(::test::tableRulesOf(Define::gameId_vuvidi).revealLabel), "games/common/mj/games/pezi.png");
}

}  // namespace
}  // namespace app::rizirave

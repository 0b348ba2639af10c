/*
 * Builds PlayerNode badges in a running engine scene and checks the pictures, texts and positions
 * of their child nodes after each call. The fixture sets up the director, the G() config and the
 * MjProxy singleton anew for every test. A badge takes its seat's data from that proxy, so the
 * tests change a player's record first and build the badge afterwards. Expected positions are
 * worked out from the sizes of the loaded pictures, so the resources under MJ_SOURCE_DIR must be
 * found before any geometry check means something.
 */
#include "app/games/rizirave/mediator/game/model/PlayerNode.h"

#include "app/common/config.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Menu.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <string>

namespace app::rizirave {
namespace {

class PlayerNodeTest : public ::testing::Test {
 protected:
  // Search paths are set before any picture is asked for, and sizes before the scene runs. Frame
  // and design size are both 1280 x 720, so the scale is 1 and a touch at (640, 360) is also scene
  // point (640, 360).
  void SetUp() override {
    engine::Director::reset();
    auto& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(std::string(MJ_SOURCE_DIR) + "/");
    files.setSearchPaths({"res/"});
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize(1280, 720);
    director.setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_WIDTH);
    m_scene = engine::Scene::create();
    director.runWithScene(m_scene);
    G() = Config{};
    MjProxy& store = MjProxy::create();
    // Seats count from 1. Seat 3, for example, gets user id 203 and the name 玩家3; the record and
    // the id list are filled together so that both describe the same user.
    for (int seat = 1; seat <= 4; ++seat) {
      auto player = std::make_shared<Player>();
      player->setUserId(200 + seat);
      player->setNickName("玩家" + std::to_string(seat));
      player->setFortune("1500");
      store._players[seat] = player;
      store._userIds[seat] = 200 + seat;
    }
  }
  // The proxy and G() outlive a single test, so both are put back here; otherwise a nickname or an
  // erased seat would reach the next test.
  void TearDown() override {
    MjProxy::releaseInstance();
    G() = Config{};
    engine::Director::reset();
  }

  // Every call adds one more node, and earlier badges stay in the scene until removed. No position
  // is set, so the badge stands at the scene's origin, which the world-space check relies on.
  // Order 2 puts it above the menu that the tap test adds at 0.
  std::shared_ptr<PlayerNode> badge(int seat) {
    auto node = PlayerNode::create(MjProxy::getInstance(), seat);
    m_scene->addChild(node, 2);
    return node;
  }
  // Gives the proxy's own record, not a copy, so a change made through it is what the next
  // badge(seat) is built from.
  static Player& player(int seat) { return *MjProxy::getInstance()._players.at(seat); }

  engine::ScenePtr m_scene;
};

TEST_F(PlayerNodeTest, TheBadgeIsItsBackgroundWithHeadFrameFortuneAndName) {
  auto node = badge(1);
  ASSERT_NE(node->_bgSprite, nullptr);
  const engine::Size bg = node->_bgSprite->getContentSize();
  // Stops the test here if the picture gave no size: with a width of 0 the size and centre
  // comparisons below would prove nothing.
  ASSERT_GT(bg.width, 0);
  EXPECT_EQ(node->getContentSize(), bg);
  EXPECT_EQ(node->getName(), "head_1");
  // The background is centred on the badge's position.
  EXPECT_EQ(node->_bgSprite->convertToWorldSpace({0, 0}), (engine::Vec2{-bg.width / 2, -bg.height / 2}));
  // The cast leaves a null pointer null, so the assertion below still catches a missing child.
  auto* picture = static_cast<engine::Sprite*>(node->_bgSprite->getChildByName("head_bg_picture"));
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->hasPicture());
  EXPECT_EQ(picture->getImageName(), PlayerNode::kBackground);

  // Head stretched to (bw - 6) x (bh - 6), centred at (bw/2 + 2, bh/2 + 2).
  const engine::Rect head = node->_headSprite->getBoundingBox();
  // The bounding box includes the scale while the content size does not, so only the box shows the
  // stretching.
  EXPECT_FLOAT_EQ(head.size.width, bg.width - 6);
  EXPECT_FLOAT_EQ(head.size.height, bg.height - 6);
  EXPECT_EQ(node->_headSprite->getPosition(), (engine::Vec2{bg.width / 2 + 2, bg.height / 2 + 2}));
  EXPECT_EQ(node->_headSprite->getImageName(), PlayerNode::kFriendRoomHead) << "an icon text of one byte";

  EXPECT_EQ(node->_headBox->getImageName(), PlayerNode::kHeadBox);
  EXPECT_EQ(node->_headBox->getBoundingBox().origin, (engine::Vec2{0, 0}));
  EXPECT_GT(node->_headBox->getLocalZOrder(), node->_headSprite->getLocalZOrder());

  EXPECT_EQ(node->_jifenLabel->getString(), "1500");
  const float lh = node->_jifenLabel->getContentSize().height;
  EXPECT_GT(lh, 0) << "the fortune font has its figures";
  // Measured from the background's lower left corner: a label 30 high stands at y 10.
  EXPECT_EQ(node->_jifenLabel->getPosition(), (engine::Vec2{bg.width / 2, lh / 2 - 5}));

  EXPECT_EQ(node->_nickLabel->getString(), "玩家1");
  EXPECT_FLOAT_EQ(node->_nickLabel->getFontSize(), 24);
  EXPECT_EQ(node->_nickLabel->getTextColor(), (engine::Color4B{255, 255, 255, 255}));
  // Measured from the badge's own origin, which is the background's centre, unlike the head and
  // the fortune. With a background 100 high the name's top is at y -50, and x 0 is the middle.
  EXPECT_FLOAT_EQ(node->_nickLabel->getBoundingBox().getMaxY(), -bg.height / 2) << "its top on the background's bottom";
  EXPECT_FLOAT_EQ(node->_nickLabel->getPositionX(), 0);
}

TEST_F(PlayerNodeTest, NicknamesKeepFourUnits) {
  // The cut goes by characters, not bytes: 一二三四 is already twelve bytes in UTF-8. Eight small
  // letters or eight digits fit where only four capitals or four Chinese characters do, and the
  // mixed AbCdEfG also stops after four.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"一二三四五六", "一二三四"}, {"abcdefghijk", "abcdefgh"}, {"ABCDEFG", "ABCD"},
      {"AbCdEfG", "AbCd"},        {"12345678", "12345678"},   {"Abc", "Abc"},
  };
  for (const auto& [nick, shown] : cases) {
    player(4).setNickName(nick);
    auto node = badge(4);
    EXPECT_EQ(node->_nickLabel->getString(), shown) << nick;
    node->removeFromParent();
  }
  // Only the record goes; the seat's user id stays in _userIds. Building the badge must cope with
  // that and leave the name empty.
  MjProxy::getInstance()._players.erase(2);
  EXPECT_EQ(badge(2)->_nickLabel->getString(), "") << "a seat without a record";
}

TEST_F(PlayerNodeTest, IconTextsChooseTheHead) {
  player(3).setIconId("123");
  EXPECT_EQ(badge(3)->_headSprite->getImageName(), PlayerNode::kFriendRoomHead);
  // No frame is stepped between building the badge and the check, so this sees the head chosen at
  // once.
  player(3).setIconId("http://127.0.0.1/head.png");
  EXPECT_EQ(badge(3)->_headSprite->getImageName(), PlayerNode::kDefaultHead) << "until the picture arrives";
  player(3).setIconId("ftp://127.0.0.1/x");
  EXPECT_EQ(badge(3)->_headSprite->getImageName(), PlayerNode::kDefaultHead);
}

TEST_F(PlayerNodeTest, SetHeadPictureStretchesAndKeepsTheOldOneForAMissingFile) {
  auto node = badge(2);
  const engine::Size bg = node->_bgSprite->getContentSize();
  EXPECT_TRUE(node->setHeadPicture(PlayerNode::kDefaultHead));
  EXPECT_EQ(node->_headSprite->getImageName(), PlayerNode::kDefaultHead);
  // The new picture has its own size, so the scale has to be worked out again: on a background 106
  // wide the head stays 100 wide whatever the file measures.
  EXPECT_FLOAT_EQ(node->_headSprite->getBoundingBox().size.width, bg.width - 6);
  EXPECT_FALSE(node->setHeadPicture("/no/such/head.jpg"));
  EXPECT_EQ(node->_headSprite->getImageName(), PlayerNode::kDefaultHead);
}

TEST_F(PlayerNodeTest, DealerIconStandsAtTheSeatsCorner) {
  for (int seat = 1; seat <= 4; ++seat) {
    SCOPED_TRACE(seat);
    auto node = badge(seat);
    node->showZhuangIcon(seat);
    node->showZhuangIcon(seat);
    engine::Sprite* icon = node->zhuangIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getImageName(), PlayerNode::kZhuangIcon);
    EXPECT_TRUE(icon->hasPicture());
    int count = 0;
    // Counted by name among the background's children, since zhuangIcon() alone could not show a
    // leftover icon from the first call.
    for (const auto& child : node->_bgSprite->getChildren()) count += child->getName() == "head_zhuang";
    EXPECT_EQ(count, 1) << "a second call replaces the first icon";
    const engine::Size bg = node->_bgSprite->getContentSize();
    const engine::Size i = icon->getContentSize();
    // With a background of 100 x 120 and an icon of 40 x 30, seat 2 gets (76, 135), above the
    // right corner; seat 3 gets (-24, 105), outside the left edge; seats 1 and 4 get (24, 135),
    // above the left corner.
    const engine::Vec2 expected = seat == 2   ? engine::Vec2{bg.width - i.width / 2 - 4, bg.height + i.height / 2}
                                  : seat == 3 ? engine::Vec2{-i.width / 2 - 4, bg.height - i.height / 2}
                                              : engine::Vec2{i.width / 2 + 4, bg.height + i.height / 2};
    EXPECT_EQ(icon->getPosition(), expected);
  }
  auto node = badge(1);
  // 0 is no seat, so no icon is made and the getter stays null.
  node->showZhuangIcon(0);
  EXPECT_EQ(node->zhuangIcon(), nullptr);
}

TEST_F(PlayerNodeTest, PaoMarksStackOutsideTheBadge) {
  for (int seat : {1, 2}) {
    SCOPED_TRACE(seat);
    auto node = badge(seat);
    // On a fresh badge 0, 3 and -1 all draw nothing; 1 and 2 are the counts that make marks.
    node->xiapaozi(0);
    node->xiapaozi(3);
    node->xiapaozi(-1);
    EXPECT_TRUE(node->paoMarks().empty());
    node->xiapaozi(2);
    ASSERT_EQ(node->paoMarks().size(), 2u);
    const engine::Size bg = node->_bgSprite->getContentSize();
    const engine::Size i = node->paoMarks()[0]->getContentSize();
    EXPECT_TRUE(node->paoMarks()[0]->hasPicture());
    // Seat 2 has its marks left of the background, seat 1 right of it. With a background 100 wide
    // and marks of 30 x 30, x is -15 or 115, and the two marks stand at y 20 and 50, edge to edge.
    const float x = seat == 2 ? -i.width / 2 : bg.width + i.width / 2;
    EXPECT_EQ(node->paoMarks()[0]->getPosition(), (engine::Vec2{x, 20}));
    EXPECT_EQ(node->paoMarks()[1]->getPosition(), (engine::Vec2{x, 20 + i.height}));
    node->xiapaozi(1);
    int count = 0;
    for (const auto& child : node->_bgSprite->getChildren()) count += child->getName() == "head_pao";
    EXPECT_EQ(count, 1) << "2 then 1 shows one";
    // 3 and 0 differ once marks are up: 3 leaves the one mark standing, 0 takes it away.
    node->xiapaozi(3);
    EXPECT_EQ(node->paoMarks().size(), 1u) << "a count that is no bet changes nothing";
    node->xiapaozi(0);
    EXPECT_TRUE(node->paoMarks().empty());
  }
}

TEST_F(PlayerNodeTest, OfflineMarkIsMadeOnceAndOnlyShownOrHidden) {
  auto node = badge(3);
  EXPECT_EQ(node->m_substituteSprite, nullptr);
  node->showHeadSubstitute(false);
  ASSERT_NE(node->m_substituteSprite, nullptr);
  EXPECT_FALSE(node->m_substituteSprite->isVisible()) << "made hidden";
  // The badge keeps its sprite alive, so an equal address later means the same object and not a
  // new one.
  const auto* first = node->m_substituteSprite.get();
  node->showHeadSubstitute(true);
  EXPECT_EQ(node->m_substituteSprite.get(), first);
  EXPECT_TRUE(node->m_substituteSprite->isVisible());
  EXPECT_TRUE(node->m_substituteSprite->hasPicture());
  const engine::Size bg = node->_bgSprite->getContentSize();
  EXPECT_EQ(node->m_substituteSprite->getPosition(), (engine::Vec2{bg.width / 2, bg.height / 2 + 10}));
  EXPECT_GT(node->m_substituteSprite->getLocalZOrder(), node->_headBox->getLocalZOrder());
}

TEST_F(PlayerNodeTest, SetMoneyWritesMoneyText) {
  auto node = badge(1);
  node->setMoney(12340000);
  // 12340000 / 10000 gives 1234万, and 123456789 / 100000000 gives 1.23, shown as 1.2亿. -2500 is
  // under ten thousand in size and is written out with its sign.
  EXPECT_EQ(node->_jifenLabel->getString(), "1234万");
  node->setMoney(-2500);
  EXPECT_EQ(node->_jifenLabel->getString(), "-2500");
  node->setMoney(123456789);
  EXPECT_EQ(node->_jifenLabel->getString(), "1.2亿");
  const float lh = node->_jifenLabel->getContentSize().height;
  EXPECT_FLOAT_EQ(node->_jifenLabel->getPositionY(), lh / 2 - 5);
}

TEST_F(PlayerNodeTest, ATapOnTheBadgeIsTakenAndDoesNothing) {
  // A 400 x 400 button lies under the badge as a witness. The first tap must not reach it; the
  // second, at the same point with the badge gone, must. Without the second half a button that was
  // simply missed would look like a tap that was taken.
  auto behind = engine::MenuItem::create();
  behind->setContentSize({400, 400});
  auto menu = engine::Menu::create(behind);
  m_scene->addChild(menu, 0);
  auto node = badge(1);
  node->setPosition(640, 360);
  bool tappedBehind = false;
  behind->setCallback([&](engine::MenuItem&) { tappedBehind = true; });
  engine::Director& director = engine::Director::getInstance();
  director.stepFrames(1);
  director.getEventDispatcher().dispatchTouchBegan(1, {640, 360});
  director.stepFrames(1);
  director.getEventDispatcher().dispatchTouchEnded(1, {640, 360});
  director.stepFrames(1);
  EXPECT_FALSE(tappedBehind);

  node->removeFromParent();  // the same tap without the badge reaches what lies behind
  director.getEventDispatcher().dispatchTouchBegan(1, {640, 360});
  director.stepFrames(1);
  director.getEventDispatcher().dispatchTouchEnded(1, {640, 360});
  director.stepFrames(1);
  EXPECT_TRUE(tappedBehind);
}

}  // namespace
}  // namespace app::rizirave

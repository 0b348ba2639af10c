// The bean-room result dialog headless on the virtual clock: the seat panels, the winning-hand
// strip, the detail overlay, the bean check's offers that need no server, and the detail
// panels' lines under both rules.
#include "app/games/common/mj/LaiziMark.h"
#include "app/games/rizirave/mediator/game/dialog/GameOverDialog.h"

#include <nlohmann/json.hpp>

#include "app/games/common/mj/MJArmatureCSB.h"
#include "app/games/rizirave/custom/MJToast.h"
#include "app/games/rizirave/event/MjEvent.h"
#include "app/games/rizirave/mediator/game/dialog/GameDetailPanel.h"
#include "app/games/rizirave/mediator/game/dialog/GameOverOtherPanel.h"
#include "app/games/rizirave/mediator/game/dialog/ResultHead.h"
#include "app/games/rizirave/mediator/game/dialog/XZGameDetailPanel.h"
#include "app/games/rizirave/mediator/game/model/Mj.h"
#include "app/hall/common/ClientScrollview.h"
#include "app/hall/common/GameManager.h"
#include "app/hall/common/UIManager.h"
#include "app/games/common/wnd/RoomChargeView.h"
#include "app/hall/data/ChargeListInfo.h"
#include "app/hall/data/UserData_userPointInfo.h"
#include "app/hall/data/UserInfo.h"
#include "app/scenes/MainScene.h"
#include "engine/anim/Armature.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "TableSceneTest.h"
#include "GameRules.h"

#include <string>
#include <vector>

namespace app::rizirave {
namespace {

using engine::ui::Widget;
using Json = nlohmann::json;

// User ids by seat, shifted by one: seats run from 1 to 4, so seat 2 is kUsers[1]. Seat 1 is the
// logged-in user, whose panel is the dialog's own panel.
constexpr std::int64_t kUsers[4] = {10086, 20001, 20002, 20003};

// Fills the store with four seated players and an end-of-hand record in which nobody has won or
// lost, then lets each test change that record before open() builds a dialog from it. Store, user
// info, window manager and file utilities are singletons, so what a test puts there lasts beyond
// the dialog. The helpers write the store, open the dialog, read back its tile strip or send
// touches through the real dispatcher.
class GameOverDialogTest : public test::TableSceneTest {
 protected:
  void SetUp() override {
    TableSceneTest::SetUp();
    UIManager::getInstance().setCurScene(m_scene.get());
    // The head rule looks files up through the search paths.
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The file utilities are shared by the whole process, so the old root and search paths are
    // kept here and put back in TearDown.
    m_root = files.getDefaultResourceRootPath();
    m_paths = files.getSearchPaths();
    files.setDefaultResourceRootPath(std::string(MJ_SOURCE_DIR) + "/");
    files.setSearchPaths({"res/"});
    kUserInfo().setUserId(kUsers[0]);
    MjProxy& store = MjProxy::getInstance();
    for (int seat = 1; seat <= 4; ++seat) {
      auto player = store.newPlayer();
      player->setUserId(kUsers[seat - 1]);
      player->setIconId(std::to_string(seat));
      store._players[seat] = player;
      store._userIds[seat] = kUsers[seat - 1];
    }
    MjGameOverData over;
    const char* nicks[4] = {"阿明", "小红", "老王", "张三"};
    for (int seat = 1; seat <= 4; ++seat) {
      // Each row carries its user id because the winner and the dealer are given as user ids, not
      // as seats. A "toG" of 0 leaves every seat even until a test reads in another row.
      over.scoreItems[seat].readRow(Json{{"usID", kUsers[seat - 1]}, {"niN", nicks[seat - 1]}, {"toG", 0}});
    }
    store._gameOverData = over;
  }
  void TearDown() override {
    // Windows are popped while the scene is still current. The manager was given a plain pointer
    // to that scene, so it is cleared before the base class tears down.
    UIManager::getInstance().popAllWnd();
    UIManager::getInstance().setCurScene(nullptr);
    MJToast::releaseInstance();
    engine::FileUtils::getInstance().setDefaultResourceRootPath(m_root);
    engine::FileUtils::getInstance().setSearchPaths(m_paths);
    TableSceneTest::TearDown();
  }

  std::string m_root;
  std::vector<std::string> m_paths;

  // Valid only after SetUp has stored a record, as it dereferences without a check.
  static MjGameOverData& over() { return *MjProxy::getInstance()._gameOverData; }
  // A win of `seat` with its hand at the end.
  static void win(int seat, int winType, int huMj, std::vector<int> hand) {
    // Sets up exactly one winner. A test for several winners calls this first and then overwrites
    // huCount or winnerId. In these tests winType 1 is a self-drawn win, whose hand must already
    // hold huMj; 2 is a win on a discard, whose hand comes without it; 3 is a drawn hand.
    over().winnerId = kUsers[seat - 1];
    over().huCount = 1;
    over().winType = winType;
    over().scoreItems[seat].closeCards = std::move(hand);
    MjProxy::getInstance().setHuMj(huMj);
  }
  std::shared_ptr<GameOverDialog> open() {
    auto dialog = GameOverDialog::create(MjProxy::getInstance());
    // The scene keeps the dialog until it is removed, so a test that opens several in a loop calls
    // removeFromParent() at the end of each pass.
    m_scene->addChild(dialog, 100);
    return dialog;
  }
  // The strip's tiles, in order.
  static std::vector<Mj*> tiles(const GameOverDialog& dialog) {
    std::vector<Mj*> out;
    // The strip's node also holds children that are no tiles, such as flower sprites; the cast
    // leaves those out.
    for (const auto& child : dialog.getPoker()->getChildren()) {
      if (auto* tile = dynamic_cast<Mj*>(child.get())) out.push_back(tile);
    }
    return out;
  }
  static std::vector<int> values(const GameOverDialog& dialog) {
    std::vector<int> out;
    for (Mj* tile : tiles(dialog)) out.push_back(tile->getValue());
    return out;
  }
  static void tap(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    const engine::Vec2 p = node.convertToWorldSpace(engine::Vec2{size.width / 2, size.height / 2});
    auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
    // Press and release are each followed by one frame, so whatever the touch sets off has a frame
    // to take effect before the test looks. The point is the node's centre in world coordinates,
    // so a node covered by another there does not get the tap.
    dispatcher.dispatchTouchBegan(1, p);
    engine::Director::getInstance().stepFrames(1);
    dispatcher.dispatchTouchEnded(1, p);
    engine::Director::getInstance().stepFrames(1);
  }
  static void setBeans(double beans) {
    // One record for the logged-in user, seat 1; the bean check compares its "takenCash" with the
    // room's limits.
    kUserData_userPointInfo().syncData(20, Json::array({{{"keyID", std::to_string(kUsers[0])}, {"takenCash", beans}}}));
  }
  static void setRoom(double least, double most) {
    // "thM" is the least and "thM0" the most beans the room admits; -1 as the most means no upper
    // limit.
    const Json room{{"id", 5}, {"na", "初级场"}, {"thM", least}, {"thM0", most}};
    MjProxy::getInstance().setRoomInfo(&room);
    MjProxy::getInstance().setRoomId(5);
  }
  static std::string text(const Widget& root, const std::string& name) {
    auto* label = engine::ui::findWidget<engine::ui::Text>(const_cast<Widget*>(&root), name);
    return label ? label->getString() : "<none>";
  }
};

TEST_F(GameOverDialogTest, ADrawnHandShowsFourSeatsAndNoTiles) {
  over().winType = 3;
  auto dialog = open();
  ASSERT_NE(dialog->getOwnPanel(), nullptr);
  EXPECT_EQ(dialog->getOwnPanel()->getParent(), dialog->getWidget("Pan_bottom"));
  // Seats go round the table: 2 on the right, 3 at the top, 4 on the left, hence the index seat -
  // 2.
  const char* pans[] = {"Pan_right", "Pan_top", "Pan_left"};
  for (int seat = 2; seat <= 4; ++seat) {
    ASSERT_NE(dialog->getOtherPanel(seat), nullptr) << seat;
    EXPECT_EQ(dialog->getOtherPanel(seat)->getParent(), dialog->getWidget(pans[seat - 2]));
    EXPECT_EQ(dialog->getOtherPanel(seat)->getSite(), seat);
    EXPECT_EQ(dialog->getDetailPanel(seat)->getSite(), seat);
  }
  // The own list stands in the own panel, without its close button; the overlay's have one.
  auto* ownClose = engine::ui::findWidget<Widget>(dialog->getOwnPanel(), "btn_close");
  auto* otherClose = engine::ui::findWidget<Widget>(dialog->getDetailPanel(3), "btn_close");
  ASSERT_NE(ownClose, nullptr);
  ASSERT_NE(otherClose, nullptr);
  EXPECT_FALSE(ownClose->isVisible());
  EXPECT_TRUE(otherClose->isVisible());
  // Neither the winner's tiles nor the mark for several winners appears on a drawn hand, and the
  // detail overlay starts hidden.
  EXPECT_FALSE(dialog->getWidget("btn_friendRoomContinue")->isVisible());
  EXPECT_TRUE(tiles(*dialog).empty());
  EXPECT_FALSE(dialog->getWidget("img_ypdx")->isVisible());
  EXPECT_FALSE(dialog->getDetailOverlay()->isVisible());
}

TEST_F(GameOverDialogTest, SeveralWinnersShowTheMarkOnlyWhenTheWinnerHasASeat) {
  struct Case {
    std::int64_t winnerId;
    bool mark;
  };
  // 999 is the id of no seated player. With two winners the strip stays empty in both cases; only
  // the mark depends on finding the winner's seat.
  for (const Case& c : {Case{kUsers[1], true}, Case{999, false}}) {
    SCOPED_TRACE(c.winnerId);
    win(2, 2, 15, {11, 12, 13});
    over().winnerId = c.winnerId;
    over().huCount = 2;
    auto dialog = open();
    EXPECT_EQ(dialog->getWidget("img_ypdx")->isVisible(), c.mark);
    EXPECT_TRUE(tiles(*dialog).empty());
    dialog->removeFromParent();
  }
}

TEST_F(GameOverDialogTest, TheWinningTileComesLastOnceWithItsMark) {
  struct Case {
    const char* name;
    int winType;
    std::vector<int> hand;
    std::vector<int> shown;
  };
  const Case cases[] = {
      // Self-drawn: the hand carried the tile; it is taken out once and put last.
      {"self-drawn", 1, {12, 11, 13, 11, 14}, {12, 13, 11, 14, 11}},
      // On a discard: the whole hand, then the tile.
      {"on a discard", 2, {12, 13, 14}, {12, 13, 14, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    win(2, c.winType, 11, c.hand);
    auto dialog = open();
    EXPECT_EQ(values(*dialog), c.shown);
    std::vector<Mj*> row = tiles(*dialog);
    ASSERT_FALSE(row.empty());
    // All but the last tile must lack the mark. In the self-drawn case an equal 11 is still in the
    // row, so marking by value would fail here.
    for (std::size_t i = 0; i + 1 < row.size(); ++i) EXPECT_EQ(row[i]->getChildByName("icon_hu"), nullptr) << i;
    EXPECT_NE(row.back()->getChildByName("icon_hu"), nullptr);
    EXPECT_EQ(over().scoreItems[2].closeCards, c.hand) << "the store's record stays whole";
    dialog->removeFromParent();
  }
}

TEST_F(GameOverDialogTest, SlotsGapAndMarkPositionFollowTheRowLength) {
  struct Case {
    // Expected slot width and gap for a row of melds, hand and winning tile. Up to 16 tiles take
    // 70 each and 17 take 60; the gap of 10 appears only when there are melds. handSize leaves out
    // the winning tile, so 15 makes a row of 16.
    const char* name;
    std::vector<std::vector<int>> melds;
    std::size_t handSize;
    float slot;
    float gap;
  };
  const Case cases[] = {
      {"no melds, 16 tiles", {}, 15, 70, 0},
      {"no melds, 17 tiles", {}, 16, 60, 0},
      {"a meld, 7 tiles", {{21, 22, 23}}, 3, 70, 10},
      {"two melds, 17 tiles", {{21, 22, 23}, {35, 35, 35}}, 10, 60, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t meldTiles = 0;
    for (const auto& meld : c.melds) {
      // Melds belong to the player in the store and not to the end-of-hand record, so they outlast
      // the dialog of this pass.
      MjProxy::getInstance().getPlayer(3)->addMeld(meld, 2, 1);
      meldTiles += meld.size();
    }
    std::vector<int> hand;
    // Values run through 31 to 39 and start over, so the winning 47 is never in the hand.
    for (std::size_t i = 0; i < c.handSize; ++i) hand.push_back(31 + static_cast<int>(i % 9));
    win(3, 2, 47, hand);
    auto dialog = open();
    std::vector<Mj*> row = tiles(*dialog);
    ASSERT_EQ(row.size(), meldTiles + c.handSize + 1);
    const float y = dialog->getPoker()->getContentSize().height / 2;
    for (std::size_t i = 0; i < row.size(); ++i) {
      // The gap shifts every tile after the melds, the winning tile included. With one meld the
      // fourth tile stands at 70 * 3 + 10 = 220; with two, the seventh stands at 60 * 6 + 10 =
      // 370.
      const float gap = meldTiles != 0 && i >= meldTiles ? c.gap : 0;
      EXPECT_FLOAT_EQ(row[i]->getPositionX(), c.slot * static_cast<float>(i) + gap) << i;
      EXPECT_FLOAT_EQ(row[i]->getPositionY(), y) << i;
      // A tile is 85 wide at full size and is scaled to fill its slot.
      EXPECT_FLOAT_EQ(row[i]->getScaleX(), c.slot / 85) << i;
    }
    engine::Node* mark = row.back()->getChildByName("icon_hu");
    ASSERT_NE(mark, nullptr);
    // The mark's offset changes with the slot: 35 + 8 = 43 in a slot of 70, 30 + 10 = 40 in a slot
    // of 60.
    EXPECT_FLOAT_EQ(mark->getPositionX(), c.slot / 2 + (c.slot == 60 ? 10 : 8));
    EXPECT_FLOAT_EQ(mark->getPositionY(), row.back()->getContentSize().height / 2 - 12);
    EXPECT_EQ(mark->getAnchorPoint(), (engine::Vec2{1, 1}));
    dialog->removeFromParent();
    // Clears this pass's melds; otherwise the next case would start with them and its tile count
    // would be too high.
    MjProxy::getInstance().getPlayer(3)->resetForRound();
  }
}

TEST_F(GameOverDialogTest, WildTilesFollowTheMeldsAndEveryOneIsMarked) {
  // Tile 25 is wild for this hand. The meld keeps its order with the wild tile in the middle, the
  // two 25s of the hand move to the front of the hand, 11 and 12 follow, and the winning 25 still
  // comes last.
  MjProxy::getInstance().setLaizi(25);
  MjProxy::getInstance().getPlayer(4)->addMeld({24, 25, 26}, 1, 3);
  // 99 is no tile: it is left out and leaves no gap.
  win(4, 2, 25, {11, 25, 12, 99, 25});
  auto dialog = open();
  EXPECT_EQ(values(*dialog), (std::vector<int>{24, 25, 26, 25, 25, 11, 12, 25}));
  std::vector<Mj*> row = tiles(*dialog);
  for (std::size_t i = 0; i < row.size(); ++i) {
    // Marked exactly when the value is 25, wherever the tile lies: in the meld, in the hand or as
    // the winning tile.
    EXPECT_EQ(row[i]->getChildByName(kLaiziMarkName) != nullptr, row[i]->getValue() == 25) << i;
  }
  // The winning tile is the wild tile: both marks.
  EXPECT_NE(row.back()->getChildByName("icon_hu"), nullptr);
  // Index 3 is the first tile after the meld, so the gap goes in front of the moved wild tiles,
  // not behind them.
  EXPECT_FLOAT_EQ(row[3]->getPositionX(), 70 * 3 + 10);
}

TEST_F(GameOverDialogTest, ChangzhouFlowersGoSortedASpriteWidthApart) {
  ::test::setGame(MjProxy::getInstance(), 10008);
  win(2, 2, 15, {11, 12, 13});
  auto dialog = open();
  const std::size_t before = dialog->getPoker()->getChildrenCount();
  // Given out of order on purpose: sorted they are 51, 53, 55 and 59, and 59 is skipped without
  // taking up room.
  dialog->showWinnerFlowers({55, 51, 59, 53});
  std::vector<engine::Sprite*> flowers;
  for (const auto& child : dialog->getPoker()->getChildren()) {
    // rfind with position 0 matches only at the start of the name, so this picks the children
    // whose name begins with "flower_".
    if (child->getName().rfind("flower_", 0) == 0) flowers.push_back(static_cast<engine::Sprite*>(child.get()));
  }
  ASSERT_EQ(flowers.size(), 3u) << "59 has no picture";
  EXPECT_EQ(dialog->getPoker()->getChildrenCount(), before + 3);
  const char* frames[] = {"chun.png", "qiu.png", "mei.png"};
  // The first flower stands at 10, and each next one is moved on by the width of the one before,
  // not by a fixed step.
  float x = 10;
  for (std::size_t k = 0; k < flowers.size(); ++k) {
    EXPECT_EQ(flowers[k]->getImageName(), frames[k]) << k;
    EXPECT_FLOAT_EQ(flowers[k]->getPositionX(), x) << k;
    EXPECT_FLOAT_EQ(flowers[k]->getPositionY(), -20) << k;
    x += flowers[k]->getContentSize().width;
  }
  // With a width of 0 all three would stand at 10 and the loop above would still pass, so the
  // width is checked on its own.
  EXPECT_GT(flowers[0]->getContentSize().width, 0);
  // The lookup gives the name with a leading "#", while the sprite reports its image without it. A
  // number without a picture gives an empty string.
  EXPECT_EQ(GameOverDialog::getFlowerPng(58), "#zhu.png");
  EXPECT_EQ(GameOverDialog::getFlowerPng(50), "");
}

TEST_F(GameOverDialogTest, TheSeatPanelsShowBeansMarksAndHeads) {
  over().scoreItems[2].readRow(Json{{"usID", kUsers[1]}, {"niN", "小红"}, {"toG", 5}, {"ba", 0}});
  over().scoreItems[3].readRow(Json{{"usID", kUsers[2]}, {"niN", "老王"}, {"toG", -5}, {"ba", 1}});
  MjGameStartData start;
  // The dealer is stored as a user id; kUsers[3] sits at seat 4, the only panel expected to show
  // img_zhuang.
  start.bankPlay = kUsers[3];
  MjProxy::getInstance()._gameStartData = start;
  MjProxy::getInstance().getPlayer(2)->setIconId("0");
  auto dialog = open();
  struct Row {
    int seat;
    const char* beans;
    bool broke;
    bool dealer;
  };
  // A gain gets a plus sign, a loss keeps its minus and 0 has no sign. Img_pochan follows the
  // row's "ba" flag and not the sign of the beans. Seat 4 still has its row from SetUp.
  for (const Row& r : {Row{2, "+5", false, false}, Row{3, "-5", true, false}, Row{4, "0", false, true}}) {
    SCOPED_TRACE(r.seat);
    GameOverOtherPanel* panel = dialog->getOtherPanel(r.seat);
    EXPECT_EQ(text(*panel, "Lab_bean"), r.beans);
    EXPECT_EQ(engine::ui::findWidget<Widget>(panel, "Img_pochan")->isVisible(), r.broke);
    EXPECT_EQ(engine::ui::findWidget<Widget>(panel, "img_zhuang")->isVisible(), r.dealer);
  }
  EXPECT_EQ(text(*dialog->getOtherPanel(2), "Lab_nick"), "小红");
  // "0" reads as the first built-in head; a name with a folder loads nothing.
  auto* head2 = engine::ui::findWidget<engine::ui::ImageView>(dialog->getOtherPanel(2), "Img_head");
  EXPECT_EQ(head2->getShownImage(), "hall/Common/default_head_1.png");
  EXPECT_EQ(head2->getShownImage(), resultHeadPicture("0"));
}

TEST(ResultHead, OnlyBareNamesAndDigitsNameAPicture) {
  // This test has no fixture, so it sets the root and search path itself and destroys the shared
  // instance at the end, which keeps these paths from later tests.
  engine::FileUtils::getInstance().setDefaultResourceRootPath(std::string(MJ_SOURCE_DIR) + "/");
  engine::FileUtils::getInstance().setSearchPaths({"res/"});
  EXPECT_EQ(resultHeadPicture("0"), "hall/Common/default_head_1.png");
  EXPECT_EQ(resultHeadPicture("7"), "hall/Common/default_head_7.png");
  EXPECT_EQ(resultHeadPicture("99"), "") << "no such built-in head";
  // One letter is enough to make it a file name instead of a head number, and no file of that name
  // is found.
  EXPECT_EQ(resultHeadPicture("1a"), "");
  EXPECT_EQ(resultHeadPicture(""), "");
  EXPECT_EQ(resultHeadPicture("hall/Common/default_head_2.png"), "") << "a folder is no bare name";
  // Also refused for its folder part, so a name cannot lead out of the search path.
  EXPECT_EQ(resultHeadPicture("../res/hall/Common/default_head_2.png"), "");
  EXPECT_EQ(resultHeadPicture("missing_head.jpg"), "");
  EXPECT_NE(resultHeadPicture("README.md"), "") << "a bare name found on the search path";
  engine::FileUtils::destroyInstance();
}

TEST_F(GameOverDialogTest, TheDetailOverlayShowsOneSeatAtATime) {
  auto dialog = open();
  engine::ui::Widget* overlay = dialog->getDetailOverlay();
  // Showing and hiding is done on the node that holds the panel, so the tests ask the panel's
  // parent and not the panel.
  auto containerOf = [&](int seat) { return dialog->getDetailPanel(seat)->getParent(); };
  tap(*dialog->getOtherPanel(2)->getDetailButton());
  EXPECT_TRUE(containerOf(2)->isVisible());
  // The overlay covers the buttons; the next seat's request comes while it shows.
  dialog->getOtherPanel(3)->onClickDetailButton(dialog->getOtherPanel(3)->getDetailButton(), Widget::TouchEventType::ENDED);
  EXPECT_TRUE(overlay->isVisible());
  EXPECT_FALSE(containerOf(2)->isVisible());
  EXPECT_TRUE(containerOf(3)->isVisible());
  EXPECT_FALSE(containerOf(4)->isVisible());

  // A touch on the overlay itself hides it; reopened for another seat it shows only that one.
  const engine::Vec2 corner = overlay->convertToWorldSpace(engine::Vec2{20, 20});
  auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
  dispatcher.dispatchTouchBegan(1, corner);
  engine::Director::getInstance().stepFrames(1);
  dispatcher.dispatchTouchEnded(1, corner);
  engine::Director::getInstance().stepFrames(1);
  EXPECT_FALSE(overlay->isVisible());
  tap(*dialog->getOtherPanel(4)->getDetailButton());
  EXPECT_TRUE(overlay->isVisible());
  EXPECT_FALSE(containerOf(3)->isVisible());
  EXPECT_TRUE(containerOf(4)->isVisible());

  // The panel's close button closes the overlay and every panel in it.
  tap(*engine::ui::findWidget<Widget>(dialog->getDetailPanel(4), "btn_close"));
  // Both the overlay and the seat's container must be hidden. A container left visible would show
  // up again when the overlay opens for another seat.
  EXPECT_FALSE(overlay->isVisible());
  EXPECT_FALSE(containerOf(4)->isVisible());
}

TEST_F(GameOverDialogTest, ListenersStayThroughAFailedCheckAndGoWithTheScene) {
  // 100 beans against a least of 1000 make the check behind the continue button fail.
  setBeans(100);
  setRoom(1000, 5000);
  auto dialog = open();
  EXPECT_EQ(dialog->listenerCount(), 2u);
  // Too few beans, no charge item, no table to leave: the dialog stays and still answers.
  tap(*dialog->getWidget("Btn_continue"));
  EXPECT_EQ(dialog->getParent(), m_scene.get());
  EXPECT_EQ(dialog->listenerCount(), 2u);
  tap(*dialog->getOtherPanel(2)->getDetailButton());
  EXPECT_TRUE(dialog->getDetailOverlay()->isVisible());

  dialog->removeFromParent();
  // The test still holds the dialog here, so the count drops because the dialog left the scene,
  // not because it was destroyed.
  EXPECT_EQ(dialog->listenerCount(), 0u);
  EXPECT_EQ(kVAViroru().listenerCount(enMjEventUi::GAME_OVER_PANEL_DETAIL_BTN), 0u);
  EXPECT_EQ(kVAViroru().listenerCount(enMjEventUi::GAME_CLOSE_DETAIL_PANEL_BTN), 0u);
}

TEST_F(GameOverDialogTest, BeansWithinTheLimitsPass) {
  MainScene::wireShell();
  auto dialog = open();
  struct Case {
    double least, most, beans;
  };
  // Both limits are inclusive: 1000 passes a least of 1000 and 5000 passes a most of 5000. With -1
  // as the most even 1e9 passes, and a least of 0 admits an empty purse.
  for (const Case& c : {Case{1000, 5000, 1000}, Case{1000, 5000, 5000}, Case{1000, -1, 1e9}, Case{0, -1, 0}}) {
    SCOPED_TRACE(c.beans);
    // Room and beans change while one dialog stays open, so the check has to read them at each
    // call and not when the dialog is built.
    setRoom(c.least, c.most);
    setBeans(c.beans);
    EXPECT_TRUE(dialog->checkRoomLimit());
  }
  EXPECT_TRUE(UIManager::getInstance().getWnds().empty());
}

TEST_F(GameOverDialogTest, TooManyBeansWithoutAFittingRoomSayOnlySo) {
  MainScene::wireShell();
  setRoom(1000, 5000);
  // One bean above the most, the smallest amount that fails the upper limit.
  setBeans(5001);
  auto dialog = open();
  EXPECT_FALSE(dialog->checkRoomLimit());
  EXPECT_EQ(MJToast::getInstance().getShownText(), GameOverDialog::kTooManyBeansToast);
  EXPECT_TRUE(UIManager::getInstance().getWnds().empty());
  EXPECT_EQ(dialog->getParent(), m_scene.get());
}

TEST_F(GameOverDialogTest, TooFewBeansWithAChargeItemOpenTheChargePromptOverTheDialog) {
  MainScene::wireShell();
  // The prompt is expected to carry item 32, whose number after the colon, 2000, is not below the
  // room's least of 1000; the 500 of item 31 is. The list is a singleton and is emptied again at
  // the end, as other tests count on there being no charge item.
  kChargeListInfo().setChargeList(Json::array({{{"Id", 31}, {"trI", "10001:500"}}, {{"Id", 32}, {"trI", "10001:2000"}}}));
  setRoom(1000, 5000);
  // One bean short of the least, the smallest shortfall.
  setBeans(999);
  auto dialog = open();
  EXPECT_FALSE(dialog->checkRoomLimit());
  // Asserted because the next line takes back() of the list, which must not be empty.
  ASSERT_EQ(UIManager::getInstance().getWnds().size(), 1u);
  auto* prompt = dynamic_cast<RoomChargeView*>(UIManager::getInstance().getWnds().back().wnd.get());
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->getData(), (Json{{"chargeId", 32}, {"notChargeExit", true}, {"landScape", true}}));
  EXPECT_EQ(kChargeListInfo().getChargePath(), ChargeListInfo::RECHARGE_PATH_BREAK);
  EXPECT_EQ(kChargeListInfo().getGameId(), 10007);
  EXPECT_EQ(kChargeListInfo().getRoomId(), 5);
  // Both sides are compared as RoomChargeTarget pointers: the cast finds that base in the
  // delegate, and dialog.get() converts to it by itself.
  EXPECT_EQ(dynamic_cast<RoomChargeTarget*>(prompt->getDelegate()), dialog.get());
  EXPECT_EQ(dialog->getParent(), m_scene.get());
  // The dialog going first leaves the prompt no delegate to call.
  dialog->removeFromParent();
  // Removal from the scene leaves the test's own reference, so the dialog is destroyed only here.
  // The prompt stays open and must then report no delegate instead of a stale one.
  dialog.reset();
  EXPECT_EQ(prompt->getDelegate(), nullptr);
  kChargeListInfo().setChargeList(Json::array());
}

TEST_F(GameOverDialogTest, TheArmatureIsNamedFromItsFileAndEndsAfterASecond) {
  auto dialog = open();
  dialog->setArmature();
  MJArmatureCSB* node = dialog->getArmatureNode();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->getArmatureName(), "dianpao");
  ASSERT_NE(node->getArmature(), nullptr);
  EXPECT_EQ(node->getArmature()->getParent(), dialog.get());
  EXPECT_FLOAT_EQ(node->getArmature()->getPositionX(), 640);
  EXPECT_FLOAT_EQ(node->getArmature()->getPositionY(), 360);
  // 0.95 seconds is just before the end and 0.95 + 0.1 = 1.05 just after it. The wrapper node can
  // still be asked afterwards; only its armature is gone.
  wait(0.95);
  EXPECT_NE(node->getArmature(), nullptr);
  wait(0.1);
  EXPECT_EQ(node->getArmature(), nullptr);
}

// --- the detail panels' lines ------------------------------------------------------------------

ScoreItem rowOf(Json body) {
  ScoreItem item;
  item.readRow(body);
  return item;
}

TEST(GameDetailPanelLines, TheGeneralRule) {
  struct Case {
    const char* name;
    Json winner;
    Json shown;
    int gameId;
    std::vector<std::string> lines;
  };
  // Names in "PoN" pair with values in "PoS" by position. Below 100 a value counts as 番, from 100
  // on as a multiple of the base stake, and a value may come as a string. A value that is 0, empty
  // or absent leaves the bare name. Under 10008 the self-drawn item is dropped and the four-wilds
  // item renamed. "adPN" and "adPS" add extra lines.
  const Case cases[] = {
      {"fan and base units", {{"PoN", {"A", "B"}}, {"PoS", {2, 150}}}, {}, 10006, {"A 2番", "B 150倍底注"}},
      {"100 is a base unit", {{"PoN", {"A"}}, {"PoS", {"100"}}}, {}, 10006, {"A 100倍底注"}},
      {"0 and empty give the name", {{"PoN", {"A", "B", "C"}}, {"PoS", {0, ""}}}, {}, 10006, {"A", "B", "C"}},
      {"changzhou drops self-drawn", {{"PoN", {"自摸", "A"}}, {"PoS", {1, 2}}}, {}, 10008, {"A 2番"}},
      {"elsewhere it stays", {{"PoN", {"普通自摸", "A"}}, {"PoS", {1, 2}}}, {}, 10006, {"自摸 1番", "A 2番"}},
      {"four wilds renamed", {{"PoN", {"四癞子"}}, {"PoS", {4}}}, {}, 10008, {"四原子 4番"}},
      {"flowers and extras", {{"PoN", {"花"}}, {"PoS", {3}}}, {{"adPN", {"C"}}, {"adPS", {2}}}, 10008, {"3花", "C 2倍"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScoreItem winner = rowOf(c.winner);
    // A case written with {} holds a null Json; it becomes an empty object, so readRow gets a row
    // with no fields.
    const ScoreItem shown = rowOf(c.shown.is_null() ? Json::object() : c.shown);
    // The scoring items come from the winner and the extras from the seat being shown. The last
    // value is the seat's bet count, which this rule does not print.
    EXPECT_EQ(GameDetailPanel::generalLines({&winner, &shown, ::test::tableRulesOf(c.gameId).detailDropsSelfDrawn, -1}), c.lines);
  }
  const ScoreItem shown = rowOf({{"adPN", {"C"}}, {"adPS", {2}}});
  // The shown seat has an extra and a bet of 2 here, yet without a winner neither gives a line.
  EXPECT_TRUE(GameDetailPanel::generalLines({nullptr, &shown, ::test::tableRulesOf(10006).detailDropsSelfDrawn, 2}).empty()) << "no winner, no lines";
}

TEST(GameDetailPanelLines, TheXuzhouRule) {
  const ScoreItem winner = rowOf({{"PoN", {"自摸", "A", "花"}}, {"PoS", {2, 8, 3}}, {"adPN", {"C"}}, {"adPS", {2}}});
  // The seat's own result decides what it sees: with any beans won or lost the winner's items are
  // listed, with 0 only the bet line can appear.
  const ScoreItem paid = rowOf({{"toG", -24}});
  const ScoreItem even = rowOf({{"toG", 0}});
  using Lines = std::vector<std::string>;
  // The bet line comes first, with a trailing space because this seat's result is not 0.
  // Self-drawn counts in base stakes even at 2, while the other items count in 番. The winner's
  // extra "C" is not listed.
  EXPECT_EQ(GameDetailPanel::xuzhouLines({&winner, &paid, ::test::tableRulesOf(10007).detailDropsSelfDrawn, 2}), (Lines{"下2嘴 ", "自摸 2倍底注", "A 8番", "花 3番"}));
  EXPECT_EQ(GameDetailPanel::xuzhouLines({&winner, &paid, ::test::tableRulesOf(10007).detailDropsSelfDrawn, 0}), (Lines{"自摸 2倍底注", "A 8番", "花 3番"}));
  EXPECT_EQ(GameDetailPanel::xuzhouLines({&winner, &even, ::test::tableRulesOf(10007).detailDropsSelfDrawn, 1}), (Lines{"下1嘴"}));
  // With no bet and no items the result is one empty line, not an empty list. -1, an unset bet,
  // gives the same as 0.
  EXPECT_EQ(GameDetailPanel::xuzhouLines({&winner, &even, ::test::tableRulesOf(10007).detailDropsSelfDrawn, 0}), (Lines{""}));
  EXPECT_EQ(GameDetailPanel::xuzhouLines({&winner, &even, ::test::tableRulesOf(10007).detailDropsSelfDrawn, -1}), (Lines{""}));
  // A drawn hand: only the bets show.
  EXPECT_EQ(GameDetailPanel::xuzhouLines({nullptr, &even, ::test::tableRulesOf(10007).detailDropsSelfDrawn, 2}), (Lines{"下2嘴"}));
  // The trailing space goes with the seat's non-zero result even when there is no winner and
  // nothing follows it.
  EXPECT_EQ(GameDetailPanel::xuzhouLines({nullptr, &paid, ::test::tableRulesOf(10007).detailDropsSelfDrawn, 2}), (Lines{"下2嘴 "}));
  const ScoreItem shortValues = rowOf({{"PoN", {"点炮", "B"}}, {"PoS", {4}}});
  // The win on a discard also counts in base stakes. "B" has no value at its position and stands
  // as a bare name.
  EXPECT_EQ(GameDetailPanel::xuzhouLines({&shortValues, &paid, ::test::tableRulesOf(10007).detailDropsSelfDrawn, -1}), (Lines{"点炮 4倍底注", "B"}));
}

TEST_F(GameOverDialogTest, EveryPanelListsTheWinnersItemsAndALongLineIsWidened) {
  win(2, 2, 15, {11, 12, 13});
  // Written straight into the record, so the names and values skip readRow and its field names.
  over().scoreItems[2].policyName = {"清一色", "一二三四五六七八九十"};
  over().scoreItems[2].policyScore = {8, 0};
  over().scoreItems[3].readRow(Json{{"usID", kUsers[2]}, {"toG", -8}});
  MjProxy::getInstance().getPlayer(3)->setPaoNum(1);
  auto dialog = open();
  // The xuzhou table: every panel the same scoring lines, the pao line the seat's own.
  EXPECT_NE(dynamic_cast<XZGameDetailPanel*>(dialog->getOwnPanel()), nullptr);
  // Seat 1 is even and has no bet, which gives the single empty line.
  EXPECT_EQ(dialog->getOwnPanel()->getLines(), (std::vector<std::string>{""}));
  // Here a value of 0 is printed as "0番"; the general panel further down shows the same item by
  // name alone.
  EXPECT_EQ(dialog->getDetailPanel(3)->getLines(), (std::vector<std::string>{"下1嘴 ", "清一色 8番", "一二三四五六七八九十 0番"}));
  ClientScrollview* list = dialog->getDetailPanel(3)->getListView();
  ASSERT_NE(list, nullptr);
  bool found = false;
  // Pool entries are numbered from 1, so the last index equals the pool size.
  for (int entry = 1; entry <= list->getPoolSize(); ++entry) {
    auto* label = dynamic_cast<engine::ui::Text*>(list->getPoolWidget(entry));
    if (!label || label->getString() != "一二三四五六七八九十 0番") continue;
    found = true;
    // The row's text is longer than usual, so its label is expected to be at least 600 wide.
    EXPECT_GE(label->getContentSize().width, 600);
  }
  // Without this the test would pass when no label matched and the width was never looked at.
  EXPECT_TRUE(found);

  // Another game takes the general panel.
  dialog->removeFromParent();
  ::test::setGame(MjProxy::getInstance(), 10006);
  dialog = open();
  EXPECT_EQ(dynamic_cast<XZGameDetailPanel*>(dialog->getOwnPanel()), nullptr);
  // Seat 1 is still even, but the general rule lists the winner's items whatever the shown seat's
  // result is.
  EXPECT_EQ(dialog->getOwnPanel()->getLines(), (std::vector<std::string>{"清一色 8番", "一二三四五六七八九十"}));
}

}  // namespace
}  // namespace app::rizirave

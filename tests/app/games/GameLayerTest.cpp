// The table root: the hand's start on a fresh layer, with and without the pao stage, the road of
// a snapshot, the opening actions, the wild-tile reveal and the continue-ready overlay.
#include "app/games/rizirave/mediator/game/Clock.h"
#include "app/games/rizirave/mediator/game/MJTricks.h"
#include "app/games/rizirave/mediator/game/model/ActionList.h"
#include "app/games/rizirave/mediator/game/model/PlayerFlowNode.h"
#include "app/games/rizirave/mediator/game/model/PlayerNode.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/wnds/set/HallSetDialog.h"
#include "engine/input/Menu.h"
#include "engine/render/ScreenCapture.h"
#include "TableLayerFixture.h"

#include <cstdlib>

namespace app::rizirave::test {
namespace {

using engine::Vec2;

// Runs the table root by hand and checks what it lays out. The cases fill the store and the start
// record, build a root with table(), call its handlers as events would, and look at the background
// layer, badges, wall and play layer. The flags given to table() pick the road: a fresh hand rolls
// dice and deals over time, a snapshot is restored at once by resume(), and a hand with a pao
// stage waits for four bets before the wall. Building the root already reads the store, so the
// data has to be set before table() is called.
class GameLayerTest : public TableLayerTest {
 protected:
  // Writes a picture of the screen when MJ_WINDOW_SHOTS names a folder.
  void shot(const std::string& name) {
    // Off unless the variable is set, so normal runs write no files; when it is set, a picture
    // that can't be written fails the case.
    if (const char* folder = std::getenv("MJ_WINDOW_SHOTS")) {
      auto& director = engine::Director::getInstance();
      EXPECT_TRUE(engine::renderNodeToFile(*m_scene, director.getWinSize(), std::string(folder) + "/" + name + ".png"));
    }
  }
  engine::MenuItem* betButton(const char* name) {
    return dynamic_cast<engine::MenuItem*>(bg().m_xiaPaoLayer ? bg().m_xiaPaoLayer->findChildByName(name) : nullptr);
  }
};

// --- pictures ----------------------------------------------------------------------------------

TEST_F(GameLayerTest, EveryPictureOfTheTableLoads) {
  const std::string games = "games/common/mj/games/", common = "games/common/mj/common/";
  std::vector<std::string> pictures = {BgLayer::kBackdrop,   BgLayer::kPattern,     BgLayer::kPointer,
                                       BgLayer::kTingMark,   BgLayer::kMenuButton,  BgLayer::kReadyMark,
                                       BgLayer::kMatchPanel, BgLayer::kStatusPanel, common + "btn_buxia.png",
                                       common + "btn_xiapao.png", common + "text_buxia.png", common + "text_1zui.png",
                                       common + "text_2zui.png", common + "bat_bg.png", common + "bat_pro.png",
                                       common + "wifi.png", common + "xinhao_bg.png"};
  for (int i = 1; i <= 4; ++i) {
    pictures.push_back(common + "wifi_" + std::to_string(i) + ".png");
    pictures.push_back(common + "xinhao_" + std::to_string(i) + ".png");
  }
  for (const std::string& path : pictures) {
    auto sprite = engine::Sprite::create(path);
    EXPECT_TRUE(sprite->hasPicture()) << path;
  }
  // The backdrop must fill the 1280 x 720 area that the fixed coordinates in the cases below are
  // based on.
  EXPECT_EQ(engine::Sprite::create(BgLayer::kBackdrop)->getContentSize(), engine::Size(1280, 720));
}

// --- a fresh hand without a pao stage -----------------------------------------------------------

TEST_F(GameLayerTest, AFreshHandLaysTheTableRollsTheDiceAndDealsAtTheirEnd) {
  GameLayer& root = table();
  // Badges, flower displays, wall, clock and the remaining-tiles text are built inside this call,
  // which is why they are checked before the first wait. The dice and the deal take time.
  root.on_gameStart();

  // The badges at their table spots above the play layer, the banker's with the icon.
  const Vec2 spots[] = {{80, 235}, {1190, 460}, {1007, 630}, {80, 460}};
  for (int seat = 1; seat <= 4; ++seat) {
    SCOPED_TRACE(seat);
    PlayerNode* badge = bg().headNode(seat);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getParent(), &root);
    EXPECT_EQ(badge->getPosition(), spots[seat - 1]);
    EXPECT_EQ(badge->getLocalZOrder(), 2);
    EXPECT_EQ(badge->zhuangIcon() != nullptr, seat == 1);
  }
  const Vec2 flowers[] = {{120, 190}, {1130, 350}, {1007, 590}, {130, 460}};
  for (int seat = 1; seat <= 4; ++seat) {
    ASSERT_NE(root.getFlowLayer(seat), nullptr);
    EXPECT_EQ(root.getFlowLayer(seat)->getPosition(), flowers[seat - 1]) << seat;
  }
  ASSERT_NE(root.getMJTricks(), nullptr);
  EXPECT_EQ(root.getMJTricks()->sideCards(1).size(), 36u);
  ASSERT_NE(bg()._clock, nullptr);
  EXPECT_EQ(bg()._shengyu->getString(), "剩余 83 张    第 1/8 局");
  EXPECT_EQ(bg().matchLoadingLayer, nullptr);
  EXPECT_TRUE(player(1).getCanPlay()) << "the own seat plays first";

  // The dice roll 0.82 s, then the deal starts.
  wait(0.8);
  // Checked at 0.80 s and again at 0.85 s, one on each side of the 0.82 s roll, so a changed roll
  // time fails in either direction.
  EXPECT_EQ(root.callCount("on_startAniEnd"), 0u);
  shot("table-dice");
  wait(0.05);
  EXPECT_EQ(root.callCount("on_startAniEnd"), 1u);
  EXPECT_EQ(root.callCount("on_distrubuteEnd"), 0u) << "the seats are being dealt";
  waitDealt();
  EXPECT_EQ(root.callCount("on_distrubuteEnd"), 1u);
  EXPECT_TRUE(player(3).getFapaiFished());
  EXPECT_TRUE(root.getPlayLayer()->isPlayerTouchEnabled());
}

// --- the opening actions -----------------------------------------------------------------------

TEST_F(GameLayerTest, TheOpeningBarOpensOnlyForTheOwnFirstPlayOfAFreshHand) {
  struct Case {
    const char* name;
    std::vector<int> actions;
    std::int64_t first;
    bool resume;
    bool bar;
    bool touch;
  };
  // The bar needs offered actions and the own seat as first player. Touch goes off when the bar's
  // offer has neither 5 nor 6: {2, 5} leaves it on, {2} turns it off.
  const Case cases[] = {
      {"own ting keeps touch", {6}, kOwn, false, true, true},
      {"own kong keeps touch", {2, 5}, kOwn, false, true, true},
      {"own peng only: touch off", {2}, kOwn, false, true, false},
      {"nothing offered", {}, kOwn, false, false, true},
      {"another seat first", {6}, kUsers[2], false, false, true},
      {"a snapshot: the resume offers it", {6}, kOwn, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startRecord().actions = c.actions;
    startRecord().firstplay = c.first;
    // Set to the opposite of what the hand should leave behind: a fresh hand must turn it to true
    // and a resumed one to false, so the check at the end can't pass by itself.
    startRecord().isGameStart = c.resume;
    GameLayer& root = table(c.resume);
    root.on_gameStart();
    if (c.resume) {
      // There is no deal to wait for on this road, so 0.9 s is enough to reach the end.
      wait(0.9);
    } else {
      waitDealt();
    }
    ASSERT_EQ(root.callCount("on_distrubuteEnd"), 1u);
    auto* bar = dynamic_cast<ActionList*>(root.getPlayLayer()->getActionNode());
    EXPECT_EQ(bar != nullptr, c.bar);
    if (bar) {
      EXPECT_EQ(bar->getActions(), c.actions);
      EXPECT_EQ(bar->getLocalZOrder(), Define::e_zorder_player_layer_action);
      EXPECT_EQ(bar->getParam().isGameStart, !c.resume);
    }
    EXPECT_EQ(root.getPlayLayer()->isPlayerTouchEnabled(), c.touch);
    EXPECT_EQ(startRecord().isGameStart, !c.resume);
  }
}

// --- the wild-tile reveal ------------------------------------------------------------------------

TEST_F(GameLayerTest, TheRevealShowsTheIndicatorOfTheWildTile) {
  // Each pair is a wild tile and its indicator, the tile before it in its own ring: 11 wraps back
  // to 19, 31 to 39, 41 to 44 and 45 to 47, while 47 simply gives 46. 1 and 48 lie outside those
  // rings, and 0 stands for no reveal at all.
  const std::pair<int, int> cases[] = {{1, 0}, {48, 0}, {11, 19}, {31, 39}, {41, 44}, {45, 47}, {47, 46}};
  for (const auto& [laizi, shown] : cases) {
    SCOPED_TRACE(laizi);
    store().setLaizi(laizi);
    GameLayer& root = table();
    root.showLaiziMj();
    MJTurnLaizigou* reveal = nullptr;
    std::size_t reveals = 0;
    for (const auto& child : root.getChildren()) {
      if (auto* node = dynamic_cast<MJTurnLaizigou*>(child.get())) {
        ++reveals;
        reveal = node;
      }
    }
    EXPECT_EQ(reveals, shown ? 1u : 0u);
    if (reveal && shown) {
      EXPECT_EQ(reveal->getLocalZOrder(), GameLayer::kRevealZ);
      ASSERT_NE(reveal->tile(), nullptr);
      auto* face = dynamic_cast<engine::Sprite*>(reveal->tile()->getChildByName("laizi_face"));
      ASSERT_NE(face, nullptr);
      EXPECT_EQ(face->getImageName(), *MJTurnLaizigou::facePicture(shown));
    }
  }
}

// --- the pao stage -------------------------------------------------------------------------------

TEST_F(GameLayerTest, APaoHandBetsFirstAndBuildsTheTableAfterTheLastEcho) {
  // Has to be set before on_gameStart, which chooses by it between the bets and the wall.
  store().setNeedXiaPao(true);
  GameLayer& root = table();
  root.on_gameStart();
  EXPECT_EQ(bg().matchLoadingLayer, nullptr);
  ASSERT_NE(bg().m_xiaPaoLayer, nullptr);
  EXPECT_EQ(root.getMJTricks(), nullptr) << "no wall before every seat has bet";
  EXPECT_EQ(root.getFlowLayer(1), nullptr);
  ASSERT_NE(bg()._clock, nullptr);
  EXPECT_TRUE(bg()._clock->isCounting());
  EXPECT_NE(shown(*bg().m_xiaPaoLayer, "btn_set"), nullptr);

  const std::pair<const char*, Vec2> buttons[] = {
      {"btn_buxia", {410, 230}}, {"btn_1zui", {640, 230}}, {"btn_2zui", {870, 230}}};
  for (const auto& [name, at] : buttons) {
    engine::MenuItem* item = betButton(name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(item->convertToWorldSpaceAR({0, 0}), at) << name;
  }
  // During the bets the badges stand at the middle of each screen edge and at z 0; they move to
  // their table spots and z 2 when the table is laid.
  const Vec2 centre[] = {{640, 100}, {1210, 360}, {640, 640}, {70, 360}};
  for (int seat = 1; seat <= 4; ++seat) {
    ASSERT_NE(bg().headNode(seat), nullptr);
    EXPECT_EQ(bg().headNode(seat)->getPosition(), centre[seat - 1]) << seat;
    EXPECT_EQ(bg().headNode(seat)->getLocalZOrder(), 0);
  }
  EXPECT_NE(bg().headNode(1)->zhuangIcon(), nullptr);
  shot("table-pao");

  // A tap hides all three and sends the bet; the badge waits for the echo.
  // The settings button opens the game's settings window.
  dynamic_cast<engine::MenuItem*>(bg().m_xiaPaoLayer->findChildByName("btn_set"))->activate();
  EXPECT_NE(UIManager::getInstance().getWnd(HallSetDialog::kClassName), nullptr);
  UIManager::getInstance().popAllWnd();

  betButton("btn_1zui")->activate();
  EXPECT_EQ(shown(*bg().m_xiaPaoLayer, "btn_buxia"), nullptr);
  EXPECT_EQ(shown(*bg().m_xiaPaoLayer, "btn_2zui"), nullptr);
  // One message in all, so opening the settings sent nothing and the tap sent the bet once.
  ASSERT_EQ(m_sent.size(), 1u);
  EXPECT_EQ(m_sent[0], (std::vector<std::int64_t>{31004, 29, 1, 1}));
  EXPECT_TRUE(bg().headNode(1)->paoMarks().empty());

  // From here each echo stands for a server answer. The marks equal the bet: 1 gives one, 2 gives
  // two and 0 none, yet the 0 still counts as a bet made, since the fourth echo completes the
  // stage.
  echoBet(1, 1);
  EXPECT_EQ(bg().headNode(1)->paoMarks().size(), 1u);
  echoBet(2, 0);
  EXPECT_TRUE(bg().headNode(2)->paoMarks().empty()) << "a bet of 0 shows nothing";
  echoBet(3, 2);
  EXPECT_EQ(bg().headNode(3)->paoMarks().size(), 2u);
  ASSERT_NE(bg().m_xiaPaoLayer, nullptr);
  // Lets the clock run down a little; without this the restarted value couldn't be greater than
  // the one noted next.
  wait(3);
  const int before = bg()._clock->_timeNum;

  echoBet(4, 1);
  // The fourth seat's bet ends the stage: the bet layer goes, the wall is built, the clock
  // restarts, and the badges move but keep their 1, 0, 2 and 1 marks.
  EXPECT_EQ(bg().m_xiaPaoLayer, nullptr);
  ASSERT_NE(root.getMJTricks(), nullptr);
  EXPECT_GT(bg()._clock->_timeNum, before) << "the clock starts again";
  const Vec2 spots[] = {{80, 235}, {1190, 460}, {1007, 630}, {80, 460}};
  const std::size_t marks[] = {1, 0, 2, 1};
  for (int seat = 1; seat <= 4; ++seat) {
    SCOPED_TRACE(seat);
    EXPECT_EQ(bg().headNode(seat)->getPosition(), spots[seat - 1]);
    EXPECT_EQ(bg().headNode(seat)->getLocalZOrder(), 2);
    EXPECT_EQ(bg().headNode(seat)->paoMarks().size(), marks[seat - 1]);
  }
  EXPECT_NE(root.getFlowLayer(1), nullptr) << "flower displays after the last bet";
  // The same pointer after the repeated echo means the wall wasn't rebuilt, and the single dice
  // end below means no second roll was started.
  MJTricks* wall = root.getMJTricks();
  echoBet(4, 1);  // the server repeats an echo: the table is not laid again
  EXPECT_EQ(root.getMJTricks(), wall);
  waitDealt();
  EXPECT_EQ(root.callCount("on_startAniEnd"), 1u);
  EXPECT_EQ(root.callCount("on_distrubuteEnd"), 1u);
}

TEST_F(GameLayerTest, ABetEchoOutsideTheBetsOrSeatsChangesNothing) {
  store().setNeedXiaPao(true);
  GameLayer& root = table();
  root.on_gameStart();
  // Bets run from 0 to 2; one value below, one just above and one far above must be dropped.
  for (int bet : {-1, 3, 7}) {
    echoBet(2, bet);
    EXPECT_TRUE(bg().headNode(2)->paoMarks().empty()) << bet;
  }
  ActionData stranger;
  stranger.userid = 55555;
  stranger.actionCard = 1;
  store()._actionData = stranger;
  // echoBet takes a seat, so for a user without one the action is put into the store and shown by
  // hand.
  root.showXiaPaoNum(stranger);
  for (int seat = 1; seat <= 4; ++seat) EXPECT_TRUE(bg().headNode(seat)->paoMarks().empty());
  EXPECT_NE(shown(*bg().m_xiaPaoLayer, "btn_1zui"), nullptr);
  // The own echo hides the bet buttons as a tap does.
  echoBet(1, 0);
  EXPECT_EQ(shown(*bg().m_xiaPaoLayer, "btn_1zui"), nullptr);
}

TEST_F(GameLayerTest, ASnapshotInThePaoStageKnowsTheOwnBetAndOffersNoButtons) {
  store().setNeedXiaPao(true);
  store().setXiaPaoFinished(false);
  player(1).setPaoNum(2);
  player(3).setPaoNum(1);
  GameLayer& root = table(true);
  root.resume();
  ASSERT_NE(bg().m_xiaPaoLayer, nullptr);
  EXPECT_EQ(betButton("btn_1zui"), nullptr);
  EXPECT_EQ(bg().headNode(1)->paoMarks().size(), 2u);
  EXPECT_EQ(bg().headNode(3)->paoMarks().size(), 1u);
  EXPECT_TRUE(bg().headNode(2)->paoMarks().empty());
  // Once all have bet, the hand is dealt afresh without an opening bar.
  startRecord().actions = {6};
  // These two echoes complete the four, because the bets of 2 and 1 in the snapshot count too. The
  // offered action 6 would open a bar on a plain fresh hand, but this layer was built for a
  // snapshot.
  echoBet(2, 0);
  echoBet(4, 0);
  ASSERT_NE(root.getMJTricks(), nullptr);
  waitDealt();
  EXPECT_EQ(root.callCount("on_distrubuteEnd"), 1u);
  EXPECT_EQ(root.getPlayLayer()->getActionNode(), nullptr);
}

// --- a snapshot ----------------------------------------------------------------------------------

TEST_F(GameLayerTest, ASnapshotRestoresAtOnceWithFlowersTingAndOfflineMarks) {
  store().setXiaPaoFinished(true);
  // Given out of order on purpose: the display must list 51 before 53.
  player(2).m_flowerCardsTwo = {53, 51};
  player(1).m_flowerCardsTwo = {52};
  player(2).setTingStatus(1);
  player(4).setTingStatus(1);
  player(1).setUserStatus(3);
  player(2).setUserStatus(2);
  player(3).setUserStatus(3);
  // 0 and 99 are no tiles, so of these five only 11, 29 and 35 may reach the table.
  player(4).m_disCards = {11, 0, 29, 99, 35};
  store().setLaizi(21);

  GameLayer& root = table(true);
  EXPECT_NE(bg().findChildByName("ting_mark_2"), nullptr) << "ting marks with the layer";
  EXPECT_NE(bg().findChildByName("ting_mark_4"), nullptr);
  EXPECT_EQ(bg().findChildByName("ting_mark_1"), nullptr);
  root.resume();
  EXPECT_EQ(root.callCount("on_distrubuteEnd"), 1u) << "restored inside the resume";
  EXPECT_EQ(root.getMJTricks(), nullptr) << "no wall and no dice";
  EXPECT_EQ(root.getFlowLayer(2)->getFlowerIndex(), (std::vector<int>{51, 53}));
  EXPECT_EQ(root.getFlowLayer(1)->getFlowerIndex(), (std::vector<int>{52}));
  EXPECT_TRUE(root.getFlowLayer(3)->getFlowerIndex().empty());
  // Index 3 is seat 4: this array counts from 0, while headNode and getFlowLayer count from 1.
  EXPECT_EQ(bg()._m_arrOutMj[3].size(), 3u) << "tiles outside the set are skipped";
  EXPECT_EQ(bg().pointSprite, nullptr);
  bool revealed = false;
  for (const auto& child : root.getChildren()) revealed = revealed || dynamic_cast<MJTurnLaizigou*>(child.get());
  EXPECT_TRUE(revealed);
  // Offline marks for status 3 only, never on the own badge.
  EXPECT_EQ(bg().headNode(1)->m_substituteSprite, nullptr);
  EXPECT_FALSE(bg().headNode(2)->m_substituteSprite && bg().headNode(2)->m_substituteSprite->isVisible());
  ASSERT_NE(bg().headNode(3)->m_substituteSprite, nullptr);
  EXPECT_TRUE(bg().headNode(3)->m_substituteSprite->isVisible());
  EXPECT_EQ(root.getPlayLayer()->getActionNode(), nullptr);
}

TEST_F(GameLayerTest, ASnapshotKeepsTrusteeshipOnlyForTheOwnStatusOne) {
  for (int status : {0, 1, 2, 3}) {
    SCOPED_TRACE(status);
    player(1).setUserStatus(status);
    // Set to true in every round, so a false afterwards comes from the resume. Statuses 0, 2 and 3
    // clear it, 1 keeps it.
    store().setSubstitute(true);
    table(true).resume();
    EXPECT_EQ(store().getSubstitute(), status == 1);
  }
}

TEST_F(GameLayerTest, WithoutAHandRecordTheTableWaitsAndRollsNothing) {
  // Without the start record there is nothing to lay out, so the root asks once for a resume
  // instead. The wait of 1 s is longer than the 0.82 s roll and would show dice that started
  // anyway.
  store()._gameStartData.reset();
  GameLayer& root = table();
  root.on_gameStart();
  wait(1);
  EXPECT_EQ(root.callCount("on_startAniEnd"), 0u);
  EXPECT_EQ(root.callCount("requestResumeGame"), 1u);
  EXPECT_NE(bg()._clock, nullptr);
}

// --- the continue-ready overlay ------------------------------------------------------------------

TEST_F(GameLayerTest, TheOverlayBeforeTheHandFollowsTheLayersFlags) {
  struct Case {
    bool resume;
    bool isContinue;
    bool matchLoading;
  };
  // The match overlay shows for a new and for a resumed table; the continue flag swaps it for the
  // ready overlay.
  for (const Case& c : {Case{false, false, true}, Case{true, false, true}, Case{false, true, false}}) {
    SCOPED_TRACE(::testing::Message() << c.resume << c.isContinue);
    table(c.resume, c.isContinue);
    EXPECT_EQ(bg().matchLoadingLayer != nullptr, c.matchLoading);
    EXPECT_EQ(bg().m_continueReadyLayer != nullptr, c.isContinue);
  }
}

TEST_F(GameLayerTest, ReadyMarksShowAsPlayersContinueAndTheStartRemovesThem) {
  GameLayer& root = table(false, true);
  ASSERT_NE(bg().m_continueReadyLayer, nullptr);
  // Refers to the layer itself, so it must not be used once on_removeContinueReady has removed it.
  const engine::Node& overlay = *bg().m_continueReadyLayer;
  EXPECT_NE(shown(overlay, "ready_1"), nullptr) << "the own mark at once";
  EXPECT_EQ(shown(overlay, "ready_3"), nullptr);
  EXPECT_NE(shown(overlay, "btn_set"), nullptr);
  const engine::Size badge = bg().m_continueReadyLayer->findChildByName("head_1")->getContentSize();
  // The marks sit beside their badge on the side facing the table: below seat 3's, left of seat
  // 2's. The sprites count from 0. A badge 100 high would put seat 3's mark at y 640 - 50 - 50 =
  // 540.
  EXPECT_EQ(bg().m_continueReadySprites[2]->getPosition(), Vec2(640, 640 - 50 - badge.height / 2));
  EXPECT_EQ(bg().m_continueReadySprites[1]->getPosition(), Vec2(1210 - badge.width / 2 - 80, 360));

  // 55555 has no seat and must be passed over without stopping seat 3's mark.
  root.on_continueReady({kUsers[2], 55555});
  EXPECT_NE(shown(overlay, "ready_3"), nullptr);
  shot("table-continue");
  EXPECT_EQ(shown(overlay, "ready_2"), nullptr);
  root.on_continueReady({kUsers[2]});
  EXPECT_NE(shown(overlay, "ready_3"), nullptr);

  root.on_removeContinueReady();
  EXPECT_EQ(bg().m_continueReadyLayer, nullptr);
  // A late ready message has no layer to draw on any more; it must be ignored and the hand must
  // still start.
  root.on_continueReady({kUsers[1]});
  root.on_gameStart();
  EXPECT_NE(bg().headNode(1), nullptr);
}

}  // namespace
}  // namespace app::rizirave::test

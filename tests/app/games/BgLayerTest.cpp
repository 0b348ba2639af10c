// The table's background layer: discard areas and pointer, the hand label and the wall
// counter, the last-tiles toast, the status bar, and the changzhou table's differences.
#include "app/games/doziriruzid/mediator/game/BgLayer.h"
#include "app/games/doziriruzid/mediator/game/GameLayer.h"
#include "app/games/rizirave/custom/MJToast.h"
#include "app/games/rizirave/mediator/game/model/ActionList.h"
#include "app/games/rizirave/mediator/game/model/PlayerFlowNode.h"
#include "app/hall/data/PlaybackInfo.h"
#include "engine/input/Menu.h"
#include "engine/render/ScreenCapture.h"
#include "TableLayerFixture.h"
#include "GameRules.h"

#include <cmath>
#include <cstdlib>

namespace app::rizirave::test {
namespace {

using engine::Json;
using engine::Vec2;

// Slack for float positions: row heights such as 167.8 and 559.2 have no exact float form, and the
// settled place is the result of a move.
constexpr float kEps = 0.01f;

// Drives the background layer directly through bg(), without playing a hand. The toast is a shared
// instance, so it is dropped before and after each test; otherwise toast() could read a text
// raised by an earlier one.
class BgLayerTest : public TableLayerTest {
 protected:
  void SetUp() override {
    TableLayerTest::SetUp();
    MJToast::releaseInstance();
  }
  void TearDown() override {
    MJToast::releaseInstance();
    TableLayerTest::TearDown();
  }
  // Lands `count` discards of the seat and lets them settle.
  void land(int seat, int count, int tile = 11) {
    // The discards are started back to back with no wait between them, so a tile's slot has to
    // come from its number in the seat's list, not from which tiles have already landed. The one
    // second afterwards covers the flight and the pointer's bob.
    for (int i = 0; i < count; ++i) bg().putDownMj(seat, 640, 360, tile);
    wait(1.0);
  }
  // The seat counts from 1 and k from 0. The result refers into the seat's list, so it must not be
  // kept across a call that adds or removes a discard.
  const engine::NodePtr& discard(int seat, std::size_t k) { return bg()._m_arrOutMj[seat - 1][k]; }
  // Asks hasInstance first, so a test in which no toast was raised gets nullopt without going
  // through getInstance.
  std::optional<std::string> toast() {
    return MJToast::hasInstance() ? MJToast::getInstance().getShownText() : std::nullopt;
  }
  // A host answer, as the bridge hands it on 0.1 s later.
  void answer(const Json& reply) {
    NativeCall::getInstance().callReply(NativeMessage(reply));
    wait(0.1);
  }
  // Counts over the whole of m_native, which this helper never clears, so the expected numbers add
  // up through a test. A command without "cmd" reads as 0.
  std::size_t queries(int cmd) const {
    std::size_t n = 0;
    for (const Json& command : m_native) n += command.value("cmd", 0) == cmd ? 1 : 0;
    return n;
  }
  void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
  }
};

// --- discard areas -------------------------------------------------------------------------------

TEST_F(BgLayerTest, DiscardsSettleInRowsAndColumnsUnderThePointer) {
  table();
  land(1, 21);
  // The own row holds ten tiles 38 px apart. Index 10 opens the second row at x 475 again, 39.2 px
  // lower, and index 20 is still in that row: 475 + 10 * 38 = 855.
  expectNear(discard(1, 0)->getPosition(), {475, 207});
  expectNear(discard(1, 10)->getPosition(), {475, 167.8f});
  expectNear(discard(1, 20)->getPosition(), {855, 167.8f});
  EXPECT_EQ(discard(1, 20)->getLocalZOrder(), 0);
  EXPECT_EQ(discard(1, 20)->getOpacity(), 255);

  land(2, 10);
  // The right seat fills columns of nine upwards in steps of 32, so index 8 stands at 248 + 256 =
  // 504. Index 9 starts a new column 48 px further right, and its order of -9 draws it behind
  // tiles of a higher order.
  expectNear(discard(2, 8)->getPosition(), {875, 248 + 8 * 32});
  expectNear(discard(2, 9)->getPosition(), {923, 248});
  EXPECT_EQ(discard(2, 9)->getLocalZOrder(), -9);

  land(4, 10);
  expectNear(discard(4, 9)->getPosition(), {372, 477});
  EXPECT_EQ(discard(4, 9)->getLocalZOrder(), 0);

  land(3, 10);
  EXPECT_EQ(discard(3, 9)->getLocalZOrder(), 0);
  // A settled pointer stands on the top edge of the newest tile: the tile's centre plus half its
  // height. The opposite seat's row runs from right to left, so its tenth tile lies at 817 - 342 =
  // 475.
  const float half = discard(3, 9)->getContentSize().height / 2;
  expectNear(bg().pointSprite->getPosition(), {817 - 9 * 38, 520 + half});
  land(3, 2);
  // Here the second row lies above the first on the screen, and its falling orders put it behind
  // the first row, whose tiles keep 0.
  EXPECT_EQ(discard(3, 10)->getLocalZOrder(), -1);
  EXPECT_EQ(discard(3, 11)->getLocalZOrder(), -2);
  expectNear(discard(3, 11)->getPosition(), {817 - 38, 559.2f});
  // The second row's pointer stands 5 px lower than its tile's top.
  expectNear(bg().pointSprite->getPosition(), {817 - 38, 559.2f + half - 5});
  // The pointer takes the order of the tile it marks, here index 11 with -2. One pointer serves
  // the whole table and moves on with the newest discard, which the count of one below checks.
  EXPECT_EQ(bg().pointSprite->getLocalZOrder(), -2);
  EXPECT_EQ(countNamed(*bg()._outPokerLayer, "out_poker_point"), 1u);
  bg().on_gameStart();
  bg().showTingMark(2);
  // A picture is written only when MJ_WINDOW_SHOTS names a folder. The start of the hand and the
  // ting mark above are there to fill that picture; no position is checked after them.
  if (const char* folder = std::getenv("MJ_WINDOW_SHOTS")) {
    EXPECT_TRUE(engine::renderNodeToFile(*m_scene, engine::Director::getInstance().getWinSize(),
                                         std::string(folder) + "/table-discards.png"));
  }
}

TEST_F(BgLayerTest, ALandingTileStartsHalfSeenAtItsStartAndThePointerBobs) {
  table();
  bg().putDownMj(2, 1100, 300, 45);
  const engine::NodePtr& tile = discard(2, 0);
  // Read before any time passes: the tile begins where the caller put it, at opacity 200, and only
  // then moves to its slot.
  EXPECT_EQ(tile->getPosition(), Vec2(1100, 300));
  EXPECT_EQ(tile->getOpacity(), 200);
  wait(0.5);
  const float half = tile->getContentSize().height / 2;
  expectNear(tile->getPosition(), {875, 248});
  // Half a second after the discard the pointer is at the top of its bob, 5 px over its resting
  // place; after another half second it is back on the tile's edge.
  expectNear(bg().pointSprite->getPosition(), {875, 248 + half + 5});
  wait(0.5);
  expectNear(bg().pointSprite->getPosition(), {875, 248 + half});
}

TEST_F(BgLayerTest, BadDiscardsAndClaimsChangeNothing) {
  table();
  // Seats run from 1 to 4, so 0 and 5 lie just outside either end. They have to be refused before
  // the seat is used as an index into the lists.
  bg().putDownMj(0, 640, 360, 11);
  bg().putDownMj(5, 640, 360, 11);
  for (int tile : {0, 10, 20, 48, 50, 59, 99}) bg().putDownMj(1, 640, 360, tile);
  // An event that carries two values where putDownMj takes four. The handler has to drop it
  // instead of reading past the end of the list.
  bg().on_putDownMj(MjCustomEvent(MJ_EVENT::GAME_putDownMj, {std::int64_t{1}, 10.0}));
  EXPECT_TRUE(bg()._m_arrOutMj[0].empty());
  EXPECT_EQ(bg().pointSprite, nullptr);

  land(1, 2);
  bg().actionRemoveOutMj(3);  // nothing to take: the pointer stays
  EXPECT_NE(bg().pointSprite, nullptr);
  // Seat 0 is refused as well. The call for seat 1 then takes its newest tile, and the pointer
  // goes with it, since the tile it marked is gone.
  bg().actionRemoveOutMj(0);
  bg().actionRemoveOutMj(1);
  EXPECT_EQ(bg()._m_arrOutMj[0].size(), 1u);
  EXPECT_EQ(bg().pointSprite, nullptr);
  // Counts the nodes on the view as well as the list, because a claim that shortened only the list
  // would leave a tile lying on the table.
  EXPECT_EQ(countNamed(*bg()._outPokerLayer, "out_mj_1"), 1u);
  // The next discard takes the freed slot.
  land(1, 1);
  expectNear(discard(1, 1)->getPosition(), {475 + 38, 207});
}

TEST_F(BgLayerTest, ASnapshotLaysTwentyFiveOwnDiscardsInTwoRowsWithoutPointer) {
  player(1).m_disCards = std::vector<int>(25, 23);
  table(true).resume();
  ASSERT_EQ(bg()._m_arrOutMj[0].size(), 25u);
  int first = 0, second = 0;
  for (const auto& tile : bg()._m_arrOutMj[0]) {
    // Sorts the tiles into rows by height alone: anything not at 207 counts as second row, and the
    // check of index 24 below fixes where that row lies.
    EXPECT_EQ(tile->getOpacity(), 255);
    (std::fabs(tile->getPositionY() - 207) < kEps ? first : second) += 1;
  }
  EXPECT_EQ(first, 10);
  // The second row does not wrap after ten. It takes the remaining 15 tiles, so index 24 stands at
  // 475 + 14 * 38 = 1007. Tiles laid from a snapshot do not fly in, and no pointer is made for
  // them.
  EXPECT_EQ(second, 15);
  expectNear(discard(1, 24)->getPosition(), {475 + 14 * 38, 167.8f});
  EXPECT_EQ(bg().pointSprite, nullptr);
}

TEST_F(BgLayerTest, TingMarksStandBesideTheCentreTowardsTheirSeats) {
  table();
  for (int seat : {0, 1, 2, 3, 4, 5}) bg().showTingMark(seat);
  auto* own = bg().getChildByName("ting_mark_1");
  ASSERT_NE(own, nullptr);
  const engine::Size size = own->getContentSize();
  // The distance from the centre (640, 360) is half the mark's own size plus a gap of 70, so a
  // mark of another size keeps the gap. Seat 1 is below, 2 right, 3 above and 4 left.
  EXPECT_EQ(own->getPosition(), Vec2(640, 360 - size.height / 2 - 70));
  EXPECT_EQ(bg().getChildByName("ting_mark_2")->getPosition(), Vec2(640 + size.width / 2 + 70, 360));
  EXPECT_EQ(bg().getChildByName("ting_mark_3")->getPosition(), Vec2(640, 360 + size.height / 2 + 70));
  EXPECT_EQ(bg().getChildByName("ting_mark_4")->getPosition(), Vec2(640 - size.width / 2 - 70, 360));
  // Both counts are unsigned, so a sum of 0 means that neither seat outside 1 to 4 got a mark.
  EXPECT_EQ(countNamed(bg(), "ting_mark_0") + countNamed(bg(), "ting_mark_5"), 0u);
}

// --- labels and the wall counter ---------------------------------------------------------------

TEST_F(BgLayerTest, TheHandLabelCountsHandsAndTilesLeft) {
  // Three of eight hands are played, so the label names the fourth. The rule codes are split at
  // the bar and shown by name. The count of tiles joins the label only once the hand has started.
  room(8, 3, "kechi|xiazui");
  table();
  EXPECT_EQ(bg()._shengyu->getString(), "第 4/8 局");
  ASSERT_NE(bg().ruleLabel(), nullptr);
  EXPECT_EQ(bg().ruleLabel()->getString(), "  可吃    下嘴");
  bg().on_gameStart();
  EXPECT_EQ(bg()._shengyu->getString(), "剩余 83 张    第 4/8 局");
  EXPECT_EQ(bg()._remainCount, 83);
  bg().refreshRemainPaiCount();
  EXPECT_EQ(bg()._shengyu->getString(), "剩余 82 张    第 4/8 局");
  bg().refreshRemainBareCount();
  bg().setRemainPaiCount();
  EXPECT_EQ(bg()._remainCount, 82) << "the other counters draw no label here";

  // With the room's data gone, the rebuilt table falls back to zeros: no hand played gives hand 1,
  // of 0 in all, and the rule label stays empty.
  FriendRoomInfo::releaseInstance();
  table();
  EXPECT_EQ(bg()._shengyu->getString(), "第 1/0 局");
  EXPECT_EQ(bg().ruleLabel()->getString(), "");
}

// Switches on the replay form of the label through its one hook; everything else is the plain
// layer.
class ReplayBgLayer : public BgLayer {
 public:
  using BgLayer::BgLayer;
  bool replayLabels() const override { return true; }
};

TEST_F(BgLayerTest, AReplayNamesOnlyTheReplayedHand) {
  // The playback data is shared, so the hand number is put back to 0 at the end. The checks
  // between are EXPECT and not ASSERT, so a failing one does not skip that reset.
  kPlaybackInfo().setCurrentGamesNum(2);
  auto layer = std::make_shared<ReplayBgLayer>(store(), false, false);
  layer->init();
  EXPECT_EQ(layer->_shengyu->getString(), "第 2 局");
  EXPECT_EQ(layer->remainText(83), "剩余 83 张    第 2 局");
  kPlaybackInfo().setCurrentGamesNum(0);
}

TEST_F(BgLayerTest, TheLastTilesToastFollowsTheParityOfTheKongs) {
  // warnsAt is the number of tiles left when the toast is first seen: 16 with an even number of
  // kongs, 17 with an odd one.
  struct Case {
    const char* name;
    int kongs;
    int from;
    std::optional<int> warnsAt;
  };
  const Case cases[] = {
      {"no kong", 0, 20, 16}, {"one kong", 1, 20, 17}, {"two kongs", 2, 20, 16}, {"three kongs", 3, 20, 17}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MJToast::releaseInstance();
    startRecord().rRemainCount = c.from;
    for (int seat = 1; seat <= 4; ++seat) player(seat).setGangTimes(seat == 2 ? c.kongs : 0);
    table();
    bg().on_gameStart();
    std::optional<int> warned;
    // The loop begins one below the starting count because each refresh takes a tile off first:
    // from 20 the first call leaves 19. With one kong the third call leaves 17 and raises the
    // toast.
    for (int count = c.from - 1; count >= 10; --count) {
      bg().refreshRemainPaiCount();
      if (toast() && !warned) warned = count;
    }
    EXPECT_EQ(warned, c.warnsAt);
    EXPECT_EQ(toast(), std::optional<std::string>("还有4张牌流局"));
  }
}

TEST_F(BgLayerTest, AKongThatFlipsTheParityAfterSeventeenLeavesTheHandWithoutWarning) {
  // The warning needs an exact count. At 17 with no kong it still waits for 16; the kong then
  // moves the mark to 17, which has already gone by, so the counts from 16 down to 11 raise
  // nothing.
  startRecord().rRemainCount = 18;
  table();
  bg().on_gameStart();
  bg().refreshRemainPaiCount();  // 17 with no kong
  player(3).setGangTimes(1);
  for (int i = 0; i < 6; ++i) bg().refreshRemainPaiCount();
  EXPECT_EQ(bg()._remainCount, 11);
  EXPECT_EQ(toast(), std::nullopt);
}

TEST_F(BgLayerTest, ADiscardLandsFromItsSeatsSide) {
  GameLayer& root = table();
  root.on_gameStart();
  waitDealt();
  PlayCardData discardRecord;
  discardRecord.playedbyID = kUsers[1];
  discardRecord.nextplayerID = kUsers[2];
  discardRecord.playCard = 27;
  // The record is placed in the store as well as handed to the root, as the handler may read
  // either. kUsers[1] is seat 2, whose discards are in list 1.
  store()._playCardData = discardRecord;
  root.on_playCard(discardRecord);
  wait(0.5);
  ASSERT_EQ(bg()._m_arrOutMj[1].size(), 1u);
  EXPECT_EQ(root.callCount("on_putDownMj"), 1u);
}

// --- the status bar ----------------------------------------------------------------------------

TEST_F(BgLayerTest, TheStatusBarShowsTheRoomAndAsksTheHostForBatteryAndSignal) {
  // The clock is set on the class and not on one layer. Swapping it while the bar is running shows
  // on the label within a second, and an empty time gives a blank rather than the last one shown.
  BgLayer::setWallClock([] {
    std::tm t{};
    t.tm_hour = 9;
    t.tm_min = 5;
    return std::optional<std::tm>(t);
  });
  table();
  bg().on_gameStart();
  ASSERT_NE(bg().timeLabel(), nullptr);
  EXPECT_EQ(bg().timeLabel()->getString(), "09:05");
  auto* number = dynamic_cast<engine::Label*>(bg().getChildByName("room_number"));
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->getString(), "123456");
  EXPECT_EQ(number->getPosition(), Vec2(70, 625));
  EXPECT_EQ(bg().getChildByName("status_panel")->getContentSize(), engine::Size(200, 44));
  EXPECT_EQ(bg().getChildByName("status_panel")->getPosition(), Vec2(110, 690));
  // What the bar shows before the host has answered: a battery at 80 and the mobile icon in place
  // of the Wi-Fi one.
  EXPECT_EQ(bg().pro_bat->getPercentage(), 80);
  EXPECT_FALSE(bg()._signal->isVisible());
  EXPECT_TRUE(bg()._xinhao_bg->isVisible());
  EXPECT_EQ(queries(NativeCall::CMD_GETBATTERY), 1u);
  EXPECT_EQ(queries(NativeCall::CMD_WECHAT_SIGNAL), 1u);

  BgLayer::setWallClock([] {
    std::tm t{};
    t.tm_hour = 23;
    t.tm_min = 59;
    return std::optional<std::tm>(t);
  });
  wait(1.0);
  EXPECT_EQ(bg().timeLabel()->getString(), "23:59");
  BgLayer::setWallClock([] { return std::optional<std::tm>(); });
  wait(1.0);
  EXPECT_EQ(bg().timeLabel()->getString(), " ");
}

TEST_F(BgLayerTest, TheBatteryFollowsItsAnswerAfterASecondAndAsksAgainAMinuteLater) {
  table();
  bg().on_gameStart();
  answer(Json{{"cmd", NativeCall::CMD_GETBATTERY}, {"baPro", 35}});
  // answer() has already used 0.1 s, so this ends 1.0 s after the call with the old level still
  // shown; the next 0.15 s brings the new one. The second query then falls between 59.95 and 60.15
  // s after the call.
  wait(0.9);
  EXPECT_EQ(bg().pro_bat->getPercentage(), 80);
  wait(0.15);
  EXPECT_EQ(bg().pro_bat->getPercentage(), 35);
  wait(58.8);
  EXPECT_EQ(queries(NativeCall::CMD_GETBATTERY), 1u);
  wait(0.2);
  EXPECT_EQ(queries(NativeCall::CMD_GETBATTERY), 2u);
  // Out of range is clamped; a level that is no number is ignored, the chain goes on.
  answer(Json{{"cmd", NativeCall::CMD_GETBATTERY}, {"baPro", 140}});
  wait(1.05);
  EXPECT_EQ(bg().pro_bat->getPercentage(), 100);
  wait(59);
  EXPECT_EQ(queries(NativeCall::CMD_GETBATTERY), 3u);
  answer(Json{{"cmd", NativeCall::CMD_GETBATTERY}, {"baPro", "full"}});
  wait(1.05);
  EXPECT_EQ(bg().pro_bat->getPercentage(), 100);
  wait(59);
  EXPECT_EQ(queries(NativeCall::CMD_GETBATTERY), 4u);
  // Without an answer the chain ends.
  wait(120);
  EXPECT_EQ(queries(NativeCall::CMD_GETBATTERY), 4u);
}

TEST_F(BgLayerTest, TheSignalShowsWifiBarsByLevelAndTheMobileIconOtherwise) {
  // bars is how many Wi-Fi bars are lit. Whole numbers 1 to 4 light that many; 0, 5, 2.5 and the
  // text "3" light none. The type must match "Wi-Fi" by case too, so "wi-fi" counts as mobile,
  // where bars is not read.
  struct Case {
    Json type;
    Json rssi;
    bool wifi;
    int bars;
  };
  const std::vector<Case> cases = {{"Wi-Fi", 3, true, 3}, {"Wi-Fi", 4, true, 4}, {"Wi-Fi", 1, true, 1},
                        {"Wi-Fi", 0, true, 0}, {"Wi-Fi", 5, true, 0}, {"Wi-Fi", 2.5, true, 0},
                        {"Wi-Fi", "3", true, 0}, {"4G", 1, false, -1}, {"wi-fi", 4, false, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type.dump() + " " + c.rssi.dump());
    table();
    bg().on_gameStart();
    answer(Json{{"cmd", NativeCall::CMD_WECHAT_SIGNAL}, {"type", c.type}, {"rssi", c.rssi}});
    wait(1.05);
    EXPECT_EQ(bg()._signal->isVisible(), c.wifi);
    EXPECT_EQ(bg()._xinhao_bg->isVisible(), !c.wifi);
    if (c.wifi) {
      for (int i = 0; i < 4; ++i) EXPECT_EQ(bg()._isSignal[i]->isVisible(), i < c.bars) << i;
    }
    for (const auto& bar : bg()._xinhao) EXPECT_TRUE(bar->isVisible());
  }
  // After Wi-Fi at 2, a mobile answer hides the icon and leaves its bars as they were.
  table();
  bg().on_gameStart();
  answer(Json{{"cmd", NativeCall::CMD_WECHAT_SIGNAL}, {"type", "Wi-Fi"}, {"rssi", 2}});
  wait(60);
  // One query for each table in the loop, none of which lives long enough to ask twice, then one
  // from this last table and its repeat a minute later.
  EXPECT_EQ(queries(NativeCall::CMD_WECHAT_SIGNAL), cases.size() + 2);
  answer(Json{{"cmd", NativeCall::CMD_WECHAT_SIGNAL}, {"type", "4G"}, {"rssi", 4}});
  wait(1.05);
  EXPECT_FALSE(bg()._signal->isVisible());
  EXPECT_TRUE(bg()._isSignal[1]->isVisible());
  EXPECT_FALSE(bg()._isSignal[2]->isVisible());
}

TEST_F(BgLayerTest, AnAnswerAfterTheTableWentReachesNothing) {
  table();
  bg().on_gameStart();
  // A weak hold, so the test itself does not keep the layer alive. The parent, the fixture and the
  // mediator must each let go before it can expire, and a pending callback that owned the layer
  // would show up here.
  std::weak_ptr<engine::Node> layer = m_layer->getBgLayer()->shared_from_this();
  m_layer->removeFromParent();
  m_layer.reset();
  m_mediator->adopt(nullptr);
  EXPECT_TRUE(layer.expired());
  answer(Json{{"cmd", NativeCall::CMD_GETBATTERY}, {"baPro", 35}});
  answer(Json{{"cmd", NativeCall::CMD_WECHAT_SIGNAL}, {"type", "Wi-Fi"}, {"rssi", 2}});
  // Longer than the minute between two queries, so a timer that outlived the table would have
  // asked again and raised the count to 2.
  wait(61);
  EXPECT_EQ(queries(NativeCall::CMD_GETBATTERY), 1u);
}

// --- the changzhou table -------------------------------------------------------------------------

class ChangzhouTableTest : public BgLayerTest {
 protected:
  // Builds the changzhou root with the shared fixture, so bg() and the other helpers then reach
  // that table's layer.
  doziriruzid::GameLayer& changzhou(bool isResume = false) { return table<doziriruzid::GameLayer>(isResume); }
};

TEST_F(ChangzhouTableTest, CountsShowHalfUnderTheXuzhouIdAndNeverGoBelowZero) {
  changzhou().on_gameStart();
  // Only the label is halved, rounding up: 83 shows as 42, and 1 still as 1. The counter keeps the
  // full number. From 17, a refresh leaves 16 and shows 8, with no toast even though no kong was
  // made.
  EXPECT_EQ(bg()._shengyu->getString(), "剩余 42 张    第 1/8 局");
  EXPECT_EQ(bg()._remainCount, 83);
  EXPECT_EQ(bg().ruleLabel(), nullptr) << "no rule label under 10007";
  bg()._remainCount = 17;
  bg().refreshRemainPaiCount();
  EXPECT_EQ(bg()._shengyu->getString(), "剩余 8 张    第 1/8 局");
  EXPECT_EQ(toast(), std::nullopt);
  bg()._remainCount = 0;
  bg().refreshRemainBareCount();
  EXPECT_EQ(bg()._shengyu->getString(), "剩余 0 张    第 1/8 局");
  bg().refreshRemainPaiCount();
  EXPECT_EQ(bg()._shengyu->getString(), "剩余 0 张    第 1/8 局");
  // The counter itself is not held at zero: the bare count and the normal count each take one,
  // giving -2, while the label shows 0 for both.
  EXPECT_EQ(bg()._remainCount, -2);
  EXPECT_EQ(doziriruzid::BgLayer::halfShown(83), 42);
  EXPECT_EQ(doziriruzid::BgLayer::halfShown(1), 1);
}

TEST_F(ChangzhouTableTest, UnderItsOwnIdTheRuleLabelJoinsNamesAndTheBaseScore) {
  ::test::setGame(store(), Define::gameId_changzhou);
  room(8, 3, "kechi|xiazui", "5");
  changzhou().on_gameStart();
  ASSERT_NE(bg().ruleLabel(), nullptr);
  EXPECT_EQ(bg().ruleLabel()->getString(), "  可吃  下嘴  胡牌加5底");
  EXPECT_EQ(bg()._shengyu->getString(), "剩余 83 张    第 4/8 局");
  // The base score is given as a number here and as text above, and both must reach the label. The
  // table is rebuilt after each change of room so that the label is made from the new data.
  room(8, 3, "kechi", 2);
  changzhou();
  EXPECT_EQ(bg().ruleLabel()->getString(), "  可吃  胡牌加2底");
  room(8, 3, "kechi");
  changzhou();
  EXPECT_EQ(bg().ruleLabel()->getString(), "  可吃") << "no base score, no score text";
}

TEST_F(ChangzhouTableTest, TheOwnBankerMayOnlyBetOneOrTwoAndTheSelectorHasNoSettings) {
  store().setNeedXiaPao(true);
  for (std::int64_t banker : {kOwn, kUsers[2]}) {
    SCOPED_TRACE(banker);
    startRecord().bankPlay = banker;
    changzhou().on_gameStart();
    ASSERT_NE(bg().m_xiaPaoLayer, nullptr);
    EXPECT_EQ(bg().m_xiaPaoLayer->findChildByName("btn_set"), nullptr);
    // Gives a button's place on the screen, or nullopt when the selector has no such button, so
    // one comparison covers both a missing and a misplaced one.
    auto at = [&](const char* name) -> std::optional<Vec2> {
      engine::Node* item = bg().m_xiaPaoLayer->findChildByName(name);
      return item ? std::optional<Vec2>(item->convertToWorldSpaceAR({0, 0})) : std::nullopt;
    };
    // Without the first button the other two close up around the middle: 520 and 760 are both 120
    // from 640. With all three the step is 230, and the middle one stands at 640.
    if (banker == kOwn) {
      EXPECT_EQ(at("btn_buxia"), std::nullopt);
      EXPECT_EQ(at("btn_1zui"), Vec2(520, 230));
      EXPECT_EQ(at("btn_2zui"), Vec2(760, 230));
    } else {
      EXPECT_EQ(at("btn_buxia"), Vec2(410, 230));
      EXPECT_EQ(at("btn_1zui"), Vec2(640, 230));
      EXPECT_EQ(at("btn_2zui"), Vec2(870, 230));
    }
  }
}

TEST_F(ChangzhouTableTest, TheOpeningActionsWaitForTheQueuedRecords) {
  startRecord().actions = {6};
  doziriruzid::GameLayer& root = changzhou();
  // Two waiting records are enough to hold the opening actions back. The second half of the test
  // clears the queue and expects them as soon as the deal has ended.
  store()._msgCache = {{"31003" + std::to_string(kUsers[1]), PlayCardData{}}, {"31004", ActionData{}}};
  root.on_gameStart();
  // The dice (0.82 s), the own seat dealt 0.15 s later for 5.45 s: 0.03 s past the deal's end.
  wait(0.82 + PlayLayer::kDealStep + 5.45 + 0.03);
  ASSERT_EQ(root.callCount("on_distrubuteEnd"), 1u);
  EXPECT_EQ(root.callCount("on_flower"), 0u) << "no flower queue at the deal's end";
  // Brings the clock to 2.43 s after the deal's end with no action bar yet; 0.15 s more and it is
  // there, so the delay lies between 2.43 and 2.58 s.
  wait(2.4);
  EXPECT_EQ(root.getPlayLayer()->getActionNode(), nullptr);
  wait(0.15);
  EXPECT_NE(root.getPlayLayer()->getActionNode(), nullptr);

  store()._msgCache.clear();
  doziriruzid::GameLayer& next = changzhou();
  next.on_gameStart();
  wait(0.82 + PlayLayer::kDealStep + 5.45 + 0.03);
  EXPECT_NE(next.getPlayLayer()->getActionNode(), nullptr) << "an empty queue: at once";
  EXPECT_EQ(next.getFlowLayer(4)->getPosition(), Vec2(160, 460));
}

}  // namespace
}  // namespace app::rizirave::test

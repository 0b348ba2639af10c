// The changzhou own seat on the shared own-seat classes, where it differs: the deal's last
// step, draws paced by the queue, the quick filing's flying copy, the sorted resume, melds that
// lie across at a chi's first tile, and flowers that move the table's queue on themselves.
#include "OwnSeatFixture.h"

#include "app/games/doziriruzid/mediator/RecordPacer.h"
#include "app/games/doziriruzid/mediator/game/model/PlayerMy.h"
#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/doziriruzid/mediator/game/model/PlayerMyUI.h"
#include "app/games/doziriruzid/proxy/MjProxy.h"
#include "GameRules.h"

#include <gtest/gtest.h>

#include <optional>

namespace app::rizirave::test {
namespace {

// The other three users by where they sit from the own seat. The giver of a claimed tile can
// decide which tile of the meld lies across.
constexpr std::int64_t kRight = 20002, kOpposite = 20003, kLeft = 20004;

class ChangzhouOwnSeatTest : public OwnSeatTest {
 protected:
  void SetUp() override {
    OwnSeatTest::SetUp();
    // The changzhou root moves the queue on when the own view says its flower has flown.
    m_table->onOwnFlowerShown = [this] { m_pacer.showEnded(queue(), "flower"); };
  }
  void TearDown() override {
    // Clears still pending in the pacer are dropped first, before the base fixture takes down what
    // they would act on.
    m_pacer.dropClears();
    OwnSeatTest::TearDown();
  }
  void installStore() override {
    // The base fixture's store is replaced by the changzhou queue, which must be the installed one
    // because queue() reaches it through current(). The game id is set before it is installed.
    auto queue = std::make_shared<doziriruzid::MjProxy>();
    ::test::setGame(*queue, Define::gameId_changzhou);
    MjProxy::install(queue);
    SeatRules::setCurrent(&doziriruzid::seatRules());  // as the changzhou loader does
  }
  std::shared_ptr<PlayerMy> newSeat(bool isResume) override {
    return doziriruzid::PlayerMy::create(store(), isResume, m_playLayer, m_table);
  }
  static doziriruzid::MjProxy& queue() { return *doziriruzid::MjProxy::current(); }
  doziriruzid::PlayerMyUI& view() { return static_cast<doziriruzid::PlayerMyUI&>(ui()); }

  // A seat with `tiles` laid out in the row, and `drawn` drawn (0: none).
  void row(std::vector<int> tiles, int drawn = 0) {
    // An earlier seat is taken off first, so a test can lay out several rows in turn. The recorded
    // calls are cleared last, so later counts leave out whatever the layout itself asked of the
    // table.
    if (m_seat) m_seat->removeFromParent();
    makeSeat(std::move(tiles));
    ui().ui_drawAllMj();
    if (drawn != 0) ui().ui_getTheNewMj(drawn);
    m_table->calls.clear();
    m_table->times.clear();
  }
  // Records waiting in the queue: `head` on show, then another seat's draw.
  static void enqueue(std::vector<MjActionData> heads) {
    // The closing draw belongs to another seat, so the queue holds one record more than the heads
    // given. After the last flower there is still a record on show, and it is not an own flower.
    for (const MjActionData& head : heads) queue()._msgCache.push_back({"31004", head});
    MjDispenseData draw;
    draw.userId = kLeft;
    queue()._msgCache.push_back({"31011", draw});
  }
  static MjActionData flower(std::int64_t user, int tile, int replacement) {
    MjActionData a;
    a.userid = user;
    a.actionID = Define::action_buhua;
    a.actionCard = tile;
    a.plyerCard = replacement;
    return a;
  }
  // The head on show, as the table root starts it: an own flower goes to the seat.
  void showHead() {
    const MjCachedMessage* head = queue().queueHead();
    // Gives null for an empty queue and for a record of another kind, such as the closing draw, so
    // calling this with no own flower at the head does nothing.
    const auto* a = head ? std::get_if<MjActionData>(&head->msg_v) : nullptr;
    if (a && a->userid == kOwn && a->actionID == Define::action_buhua) {
      // Touch is refused from before the flower starts to fly; the pacer decides at the end of the
      // show whether the flag may fall.
      queue().setBuHua(true);
      m_seat->showHuaReflash(flowActionOf(*a));
    }
  }
  // The lying tile's place in the last meld drawn (0 first, 2 last), from left to right.
  int lyingPlace() const {
    // Collects the tiles whose names begin with the meld prefix, sorts them by x and gives the
    // index of the first lying one, or -1. It does not tell melds apart, so it needs a view with a
    // single meld on it.
    std::vector<std::pair<float, int>> tiles;
    for (const auto& child : m_seat->_ui->getChildren()) {
      auto tile = std::dynamic_pointer_cast<Mj>(child);
      if (tile && tile->getName().rfind(PlayerMyUI::kMeldPrefix, 0) == 0) tiles.emplace_back(tile->getPositionX(), lying(*tile));
    }
    std::sort(tiles.begin(), tiles.end());
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      if (tiles[i].second) return static_cast<int>(i);
    }
    return -1;
  }
  // Whether a tile lies across is read from the name of its background picture, so renamed
  // pictures would make every tile count as standing.
  static bool lying(const Mj& tile) { return tile._spMjBg->getImageName().find("tang") != std::string::npos; }
  // Row slots 0..n-1 right of `melds` melds.
  static std::vector<float> slotsAfter(std::size_t n, int melds) {
    std::vector<float> out;
    // Tiles are 85 apart and each meld pushes the row 165 to the right: after two melds the first
    // slot is 85 + 330 = 415 and the fifth is 755.
    for (std::size_t i = 0; i < n; ++i) out.push_back(85 + 85 * static_cast<float>(i) + 165 * static_cast<float>(melds));
    return out;
  }
  std::size_t named(const std::string& name) const {
    std::size_t n = 0;
    for (const auto& child : m_seat->_ui->getChildren()) n += child->getName() == name ? 1 : 0;
    return n;
  }

  // The pacer of a mediator that is not installed and has no table root: it shows nothing.
  std::shared_ptr<MjMediator> m_shows = std::make_shared<MjMediator>();
  // Holds a reference to the mediator above, so it has to stay declared after it: members are
  // built in order of declaration and destroyed in reverse.
  doziriruzid::RecordPacer m_pacer{*m_shows};
};

TEST_F(ChangzhouOwnSeatTest, TheBankersFourteenthStandsFifteenPixelsOverAndTheDealEndsAFifthOfASecondLater) {
  store()._gameStartData->bankPlay = kOwn;
  // Fourteen tiles with 39 in front, so the hand is out of order and the later sorting has
  // something to move.
  makeSeat({39, 11, 12, 13, 21, 22, 23, 31, 32, 33, 41, 41, 45, 46});
  const double start = now();
  ui().ui_distrMj();
  std::vector<std::size_t> rounds;
  std::size_t shownBefore = 0;
  // Samples the view every 25 ms and notes how many tiles each step added, for three seconds at
  // most. The banker's 14 tiles must come as 4, 4, 4 and 2.
  for (int i = 0; i < 120 && rounds.size() < 4; ++i) {
    wait(0.025);
    std::size_t n = 0;
    for (const auto& child : m_seat->_ui->getChildren()) n += std::dynamic_pointer_cast<Mj>(child) ? 1 : 0;
    if (n > shownBefore) {
      rounds.push_back(n - shownBefore);
      shownBefore = n;
    }
  }
  EXPECT_EQ(rounds, (std::vector<std::size_t>{4, 4, 4, 2}));
  while (!ui().m_newMj && now() - start < 6) wait(0.025);
  EXPECT_NEAR(now() - start, 5.25, 1e-9) << "laid out sorted";
  EXPECT_TRUE(m_dealEnds.empty());
  wait(0.2);
  EXPECT_EQ(ui().m_newMj, hand()[13]);
  // The fourteenth slot would be 85 + 85 * 13 = 1190; the banker's extra tile stands at 1205,
  // marked as the drawn one. The end of the deal is reported once, 0.2 s after the tiles are laid
  // out.
  EXPECT_FLOAT_EQ(hand()[13]->getPositionX(), 85 + 85 * 13 + 15);
  ASSERT_EQ(m_dealEnds.size(), 1u);
  EXPECT_NEAR(m_dealEnds[0] - start, 5.45, 1e-9);
}

TEST_F(ChangzhouOwnSeatTest, ADrawFadesAndBouncesInAndAfterAFlowerFilesTheWaitingTileFirst) {
  struct Case {
    const char* what;
    const char* tag;
    int game;
    double added;  // when the new tile joins the hand
    const char* counter;
  };
  const Case cases[] = {
      {"after a discard", "playCard", Define::gameId_changzhou, 0, "refreshRemainBareCount"},
      {"after a flower", "flower", Define::gameId_changzhou, 0.3, "refreshRemainBareCount"},
      {"a xuzhou count", "playCard", Define::gameId_vuvidi, 0, "refreshRemainPaiCount"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::test::setGame(queue(), c.game);
    row({11, 12, 13, 15, 16, 17, 18, 19, 21, 22, 23, 24}, 14);  // 14 waits as drawn
    // The tag names the kind of record shown last, and the draw is paced by it: after a discard
    // the tile joins at once, after a flower the waiting 14 is filed first and the new tile joins
    // 0.3 s later.
    queue().setCurrentAction(c.tag);
    m_seat->getTheNewMj(29);
    if (c.added > 0) {
      EXPECT_EQ(hand().size(), 13u);
      EXPECT_EQ(ui().m_newMj, nullptr) << "the waiting tile is filed first";
      EXPECT_EQ(named(doziriruzid::PlayerMyUI::kCopyName), 1u);
      // Stops 0.03 s short of the due time, then steps 0.03 s past it, so the tile is shown to
      // come neither early nor late.
      wait(c.added - 0.03);
      EXPECT_EQ(hand().size(), 13u);
      wait(0.06);
    }
    ASSERT_EQ(hand().size(), 14u);
    ASSERT_NE(ui().m_newMj, nullptr);
    EXPECT_EQ(ui().m_newMj->getValue(), 29);
    EXPECT_EQ(m_table->count(c.counter), 1u);
    // The drawn tile stands 100 px after the thirteenth: one slot of 85 and the gap of 15.
    const float x = hand()[12]->getPositionX() + 100;
    EXPECT_FLOAT_EQ(ui().m_newMj->getPositionX(), x);
    // Checked only when no time has passed since the tile joined. After a flower the clock has
    // already moved on, and the fade with it.
    if (c.added == 0) {
      EXPECT_EQ(ui().m_newMj->getOpacity(), 200) << "fades in from 200";
    }
    wait(0.25);
    EXPECT_EQ(ui().m_newMj->getOpacity(), 255);
    EXPECT_FLOAT_EQ(ui().m_newMj->getPositionX(), x) << "bounces in place";
    if (c.added > 0) {
      // The 14 that was waiting has taken its sorted place between 13 and 15, and only the new 29
      // stands at the end.
      EXPECT_EQ(values(), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 29}));
    }
  }
  // Under another game id the own draw counts on neither counter.
  ::test::setGame(queue(), 10009);
  row({11, 12});
  m_seat->getTheNewMj(13);
  EXPECT_EQ(m_table->count("refreshRemainPaiCount") + m_table->count("refreshRemainBareCount"), 0u);
}

TEST_F(ChangzhouOwnSeatTest, ADrawIntoAFullHandTakesTheCutTilesOffTheViewAndAsksForAResync) {
  row({11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24}, 25);
  // Keeps a hold on the fourteenth tile, since the hand is about to let it go and its parent is
  // checked afterwards.
  const MjPtr cut = hand().back();
  m_seat->getTheNewMj(26);
  // The hand stays at 14: the old last tile makes room for the 26. Its node must leave the view
  // too, or 15 tiles would be shown for a list of 14. The resync asks for the true hand.
  EXPECT_EQ(hand().size(), 14u);
  EXPECT_EQ(hand().back()->getValue(), 26);
  EXPECT_EQ(cut->getParent(), nullptr);
  EXPECT_EQ(shown().size(), 14u);
  EXPECT_EQ(m_table->count("requestResumeGame"), 1u);
}

TEST_F(ChangzhouOwnSeatTest, TheQuickFilingFliesACopyWhileTheRowStandsSortedAndNothingWaits) {
  row({11, 12, 13, 15, 16, 17, 18}, 14);
  const MjPtr drawn = ui().m_newMj;
  ui().ui_MJ_reflash(hand().size());
  EXPECT_EQ(ui().m_newMj, nullptr) << "a filed tile is no longer the drawn tile";
  // The list and the slots are final at once; only the picture lags. The real tile stays hidden in
  // its slot while a copy flies there, so code that reads the hand in the meantime sees it sorted.
  EXPECT_EQ(values(), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18}));
  EXPECT_EQ(xs(), slots(8));
  EXPECT_FALSE(drawn->isVisible());
  ASSERT_EQ(named(doziriruzid::PlayerMyUI::kCopyName), 1u);
  // Set by hand so that the end of the flight can be seen to give the turn back. The moves take
  // 0.4 s and the pauses come on top: at 0.45 s the copy is still flying, at 0.55 s it is gone.
  own().setCanPlay(false);
  wait(0.45);
  EXPECT_FALSE(drawn->isVisible()) << "0.1 up, 0.2 across, 0.1 down and two pauses";
  wait(0.1);
  EXPECT_TRUE(drawn->isVisible());
  EXPECT_EQ(named(doziriruzid::PlayerMyUI::kCopyName), 0u);
  EXPECT_TRUE(own().getCanPlay());
  // A second filing finds nothing waiting.
  ui().ui_MJ_reflash(hand().size());
  EXPECT_EQ(named(doziriruzid::PlayerMyUI::kCopyName), 0u);
}

TEST_F(ChangzhouOwnSeatTest, ADrawnWildTileIntoARowOfWildTilesLandsAtTheEnd) {
  store().setLaizi(15);
  row({15, 15, 15}, 15);
  // With wild tiles only, there is no ordinary tile to file the new one beside. Three tiles remain
  // after the first is taken out, so the place has to come out as 2, the last one, and not as the
  // 0 left here.
  ui().m_newPaiIndex = 0;  // a stale index of an earlier filing
  hand()[0]->removeFromParent();
  ui().ui_reflash(0);
  ASSERT_EQ(hand().size(), 3u);
  EXPECT_EQ(hand().back()->getValue(), 15);
  EXPECT_EQ(ui().m_newPaiIndex, 2);
  wait(1.1);
  EXPECT_EQ(xs(), slots(3));
}

TEST_F(ChangzhouOwnSeatTest, AResumeMarksNoDrawnTileAndLaysTheHandSortedCountingMeldsAndGangsOnly) {
  // The start record names a 12 as the drawn tile and the hand holds two of them, yet the resume
  // marks neither: the whole hand is laid out sorted.
  store()._gameStartData->dispenseCard = 12;
  Player& p = own();
  // The four lists run in step: index 0 is a peng of 31 taken from the right, index 1 a concealed
  // gang of 41 of the own seat's.
  p.m_openCards = {31, 41};
  p.m_openCardsType = {Define::action_peng, Define::action_anGang};
  p.m_openCardsUserIds = {kRight, kOwn};
  p.m_openActionCards = {31, 41};
  makeSeat({19, 12, 11, 13, 12}, true);
  ui().ui_recoveryMj();
  EXPECT_EQ(ui().m_newMj, nullptr);
  EXPECT_EQ(values(), (std::vector<int>{11, 12, 12, 13, 19}));
  EXPECT_EQ(xs(), slotsAfter(5, 2));
  // Both melds count as actions and the second as a gang as well, while the counters for three and
  // four cards stay at 0. The two melds also move the row to 415.
  EXPECT_EQ(p.getActionTimes(), 2);
  EXPECT_EQ(p.getGangTimes(), 1);
  EXPECT_EQ(p.getThreeCardActionTimes(), 0);
  EXPECT_EQ(p.getFourCardActionTimes(), 0);
  EXPECT_EQ(m_dealEnds.size(), 1u);
}

TEST_F(ChangzhouOwnSeatTest, AChiLiesAcrossAtItsFirstTileAndAGiverAtNoSeatGivesFromTheRight) {
  // giver and taken reach the view in two ways: a live meld finds them in the store's action, a
  // resumed one is passed them as arguments.
  struct Case {
    const char* what;
    int type;
    std::vector<int> tiles;
    bool resume;
    std::int64_t giver;
    int taken;
    // A chi whose taken tile is known lies across at place 0, whoever gave it. Otherwise the giver
    // decides: left 0, opposite 1, right 2. A user at no seat, or the own id, counts as the right.
    int lying;  // the lying tile's place, left to right
  };
  const Case cases[] = {
      {"a live chi from the right", Define::action_chi, {23, 24, 25}, false, kRight, 25, 0},
      {"a live chi from the opposite seat", Define::action_chi, {23, 24, 25}, false, kOpposite, 24, 0},
      {"a resumed chi naming its taken tile", Define::action_chi, {23, 24, 25}, true, kRight, 25, 0},
      {"a resumed chi without it: by its giver", Define::action_chi, {23, 24, 25}, true, kOpposite, 0, 1},
      {"a peng of a user at no seat", Define::action_peng, {33, 33, 33}, false, 99999, 33, 2},
      {"a peng of the own seat's id", Define::action_peng, {33, 33, 33}, false, kOwn, 33, 2},
      {"a peng from the left", Define::action_peng, {33, 33, 33}, false, kLeft, 33, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    row({11, 12});
    ActionData action;
    action.actionID = c.type;
    action.actionCard = c.taken;
    action.cbCards = c.tiles;
    action.lastPlayUserId = c.giver;
    store()._actionData = action;
    own().setActionTimes(1);
    if (c.resume) {
      ui().ui_drawActionMj(c.type, c.tiles, true, c.giver, c.taken);
    } else {
      ui().ui_drawActionMj(c.type, c.tiles);
    }
    EXPECT_EQ(lyingPlace(), c.lying);
    // The player outlives the seat that row() rebuilds, so its melds have to be cleared by hand,
    // or the next case would begin with this one's.
    own().setActionTimes(0);
    own().m_arrMyActionMj.clear();
    own().m_arrMyActionType.clear();
    own().m_arrLastPlayerIndexs.clear();
  }
}

TEST_F(ChangzhouOwnSeatTest, AGangsFourthTileOfAGiverAtNoSeatLiesAsFromTheRight) {
  row({11, 12});
  ActionData action;
  action.actionID = Define::action_mingGang;
  action.actionCard = 33;
  action.cbCards = {33, 33, 33, 33};
  action.lastPlayUserId = 99999;
  store()._actionData = action;
  own().setActionTimes(1);
  ui().ui_drawActionMj(Define::action_mingGang, action.cbCards);
  // The gang's middle tile is found by a tag made from the tile's value. The fourth tile is placed
  // from it, 49 to the right and 37 up, and drawn over it with order 1.
  const engine::Node* middle = ui().getChildByTag(PlayerMyUI::kMiddleTag + 33);
  ASSERT_NE(middle, nullptr);
  int fourth = 0;
  for (const auto& child : m_seat->_ui->getChildren()) {
    auto tile = std::dynamic_pointer_cast<Mj>(child);
    if (tile && lying(*tile) && tile->getLocalZOrder() == 1) {
      ++fourth;
      EXPECT_FLOAT_EQ(tile->getPositionX(), middle->getPositionX() + 49);
      EXPECT_FLOAT_EQ(tile->getPositionY(), middle->getPositionY() + 37);
    }
  }
  EXPECT_EQ(fourth, 1);
}

TEST_F(ChangzhouOwnSeatTest, TwoOwnFlowersKeepTheFlagBetweenThemAndEachMovesTheQueueOnAtItsEnd) {
  row({11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 51, 52});
  // Two flowers and the closing draw make three records. The hand has 13 tiles: the first flower
  // leaves 12, and its replacement brings it back to 13.
  enqueue({flower(kOwn, 52, 23), flower(kOwn, 51, 24)});
  const double start = now();
  showHead();
  EXPECT_TRUE(store().getBuHua());
  EXPECT_EQ(m_table->calls.front(), "refreshFlower 1 52");
  EXPECT_EQ(values(), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 51}));
  wait(0.18);
  EXPECT_EQ(hand().size(), 12u) << "the replacement comes 0.2 s after the flower";
  wait(0.05);
  EXPECT_EQ(hand().size(), 13u);
  EXPECT_EQ(ui().m_newMj, nullptr) << "another flower is held: the replacement is filed";
  // Takes off the time already used, so the clock stands at 0.87 s after the start whatever was
  // waited before; 0.06 s more passes the 0.9 s at which the record leaves the queue.
  wait(0.87 - (now() - start));
  EXPECT_EQ(queue()._msgCache.size(), 3u);
  wait(0.06);
  ASSERT_EQ(queue()._msgCache.size(), 2u) << "moved on at the end of its 0.9 s";
  EXPECT_EQ(queue().getCurrentAction(), "flower");
  EXPECT_EQ(m_table->count("on_ownFlowerShown"), 1u);
  EXPECT_TRUE(store().getBuHua()) << "the record now on show is again an own flower";

  showHead();
  // The row of flowers is sent anew with both tiles, 52 first as the earlier one, though 51 is the
  // lower value.
  EXPECT_EQ(m_table->count("refreshFlower 1 52 51"), 1u) << "earlier flowers ascending, the newest last";
  wait(0.93);
  ASSERT_EQ(queue()._msgCache.size(), 1u);
  EXPECT_FALSE(store().getBuHua()) << "another seat's draw shows now: touch is back";
  EXPECT_TRUE(m_seat->_ui->m_arrHuaPai.empty());
  EXPECT_EQ(values(), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24}));
}

TEST_F(ChangzhouOwnSeatTest, AnotherSeatsFlowerBetweenTwoOwnOnesLeavesTouchOnWhileItShows) {
  row({11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 51, 52});
  enqueue({flower(kOwn, 51, 23), flower(kRight, 55, 0), flower(kOwn, 52, 24)});
  showHead();
  wait(0.93);
  // Four records less the one shown. The flag is judged by the record that comes on show next, so
  // the own flower further back does not keep touch refused.
  ASSERT_EQ(queue()._msgCache.size(), 3u);
  EXPECT_FALSE(store().getBuHua()) << "another seat's flower never keeps touch refused";
  // showHead starts own flowers only, so the end of the other seat's show has to be reported here
  // by hand before the next own one can begin.
  m_pacer.showEnded(queue(), "flower");  // the table ends the other seat's show
  showHead();
  EXPECT_TRUE(store().getBuHua());
  wait(0.93);
  EXPECT_EQ(queue()._msgCache.size(), 1u);
  EXPECT_FALSE(store().getBuHua());
}

TEST_F(ChangzhouOwnSeatTest, AFlowerThatCannotBeShownMovesTheQueueOnAtOnce) {
  struct Case {
    const char* what;
    int flower;
    int replacement;
    std::size_t resyncs;
    // 0 means the queue has moved on before any time passes; otherwise the flower still flies and
    // the record leaves at this time.
    double end;  // when the queue moves on
  };
  const Case cases[] = {
      {"no flower", 45, 19, 0, 0},
      {"a flower not held", 53, 19, 1, 0},
      {"no replacement: flies off, nothing drawn", 51, 0, 0, 0.9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the case before left, at least its closing draw, so each case begins with
    // exactly two records and the sizes below hold.
    queue().dropPending();
    row({11, 12, 51});
    enqueue({flower(kOwn, c.flower, c.replacement)});
    showHead();
    if (c.end > 0) {
      wait(c.end - 0.03);
      EXPECT_EQ(queue()._msgCache.size(), 2u);
      wait(0.06);
    }
    EXPECT_EQ(queue()._msgCache.size(), 1u);
    EXPECT_FALSE(store().getBuHua());
    EXPECT_EQ(m_table->count("requestResumeGame"), c.resyncs);
    // No replacement is drawn in these cases, so the wall counter must not be told of one.
    EXPECT_EQ(m_table->count("refreshRemainBareCount"), 0u);
  }
}

TEST_F(ChangzhouOwnSeatTest, EmptyingTheQueueEndsTheBusyFlagTheTagAndTheOwnDiscardMark) {
  // All three marks are set first, so the checks prove that emptying the queue clears them and do
  // not just read values that were never set.
  queue().setIsOnAction(true);
  queue().setCurrentAction("playCard");
  queue().setIsPlayMahjong(true);
  queue().dropPending();
  EXPECT_FALSE(queue().getIsOnAction());
  EXPECT_EQ(queue().getCurrentAction(), "");
  EXPECT_FALSE(queue().getIsPlayMahjong());
}

}  // namespace
}  // namespace app::rizirave::test

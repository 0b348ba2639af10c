// The own hand view: the deal, the drawn tile, the filing of a discard and the redraw.
#include "OwnSeatFixture.h"

#include "app/games/common/mj/LaiziMark.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/util/Random.h"
#include "GameRules.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace app::rizirave::test {
namespace {

constexpr float kBack = 48;  // the width of "self_gang_poker.png"

// The 39 stands first, so the sorted order differs from the given one. The largest tile is 45, so
// the 46 added for the banker ends up last and becomes the waiting tile.
std::vector<int> thirteen() { return {39, 11, 12, 13, 21, 22, 23, 31, 32, 33, 41, 41, 45}; }

// Reads the view frame by frame: when something first appears, how many tiles are up, and which
// blocks or backs lie on it. The helpers look only at the view's direct children, apart from the
// search for missing pictures, which walks the whole scene.
class PlayerMyUITest : public OwnSeatTest {
 protected:
  // Frames until `done` holds, at most `limit` seconds; the moment it first held.
  template <class F>
  double until(F done, double limit = 8) {
    // Time moves in steps of 0.025 s, so a moment is known to one frame. If the limit runs out the
    // current time is still returned, and it is the caller's time check that fails.
    for (int i = 0; i < limit / 0.025 && !done(); ++i) wait(0.025);
    return now();
  }
  std::size_t tilesShown() const {
    std::size_t n = 0;
    // Only tile widgets count. The flying blocks and the face-down backs are children of the same
    // view and must not add to the number.
    for (const auto& child : m_seat->_ui->getChildren()) n += std::dynamic_pointer_cast<Mj>(child) ? 1 : 0;
    return n;
  }
  // With MJ_SEAT_SHOTS set to a folder, the table is drawn there as a PNG.
  void shot(const std::string& name) {
    if (const char* folder = std::getenv("MJ_SEAT_SHOTS")) {
      EXPECT_TRUE(engine::renderNodeToFile(*m_scene, {1280, 720}, std::string(folder) + "/" + name + ".png"));
    }
  }
  // Goes through all levels below the root, so marks and other pictures attached to a tile are
  // checked too. The root itself is not.
  static void collectMissing(const engine::Node& root, std::vector<std::string>& missing) {
    for (const auto& child : root.getChildren()) {
      if (auto* sprite = dynamic_cast<const engine::Sprite*>(child.get())) {
        if (!sprite->hasPicture()) missing.push_back(sprite->getName() + ": " + sprite->getImageName());
      }
      collectMissing(*child, missing);
    }
  }
  // The pointers do not own their nodes, so use them before the next wait, which may take the
  // nodes off the view.
  std::vector<engine::Node*> named(const std::string& name) const {
    std::vector<engine::Node*> out;
    for (const auto& child : m_seat->_ui->getChildren()) {
      if (child->getName() == name) out.push_back(child.get());
    }
    return out;
  }
};

// --- the deal ------------------------------------------------------------------------------------

struct DealCase {
  bool banker;
  bool wallGone;
  std::vector<std::size_t> rounds;
  // Where the first block sets out from: the far corner, or with the wall gone the screen centre
  // moved 30 pixels left, (610, 360).
  engine::Vec2 blockStart;
};

class PlayerMyUIDealTest : public PlayerMyUITest, public ::testing::WithParamInterface<DealCase> {};

TEST_P(PlayerMyUIDealTest, DealsFourRoundsThenTurnsTheHandDownAndLaysItSortedOnce) {
  const DealCase& c = GetParam();
  {
    std::vector<int> tiles = thirteen();
    if (c.banker) {
      store()._gameStartData->bankPlay = kOwn;
      tiles.push_back(46);
    }
    // The block is placed as soon as the deal starts, so this flag must be set before ui_distrMj.
    kDefine().isVisibleTrick = c.wallGone;
    makeSeat(tiles);
    const double start = now();
    ui().ui_distrMj();
    ASSERT_EQ(named(PlayerMyUI::kBlockName).size(), 1u);
    EXPECT_EQ(named(PlayerMyUI::kBlockName)[0]->getPosition(), c.blockStart);
    EXPECT_EQ(named(PlayerMyUI::kBlockName)[0]->getChildrenCount(), 3u);  // four backs in one block

    // Each round's tiles appear 0.35 s after it starts, 0.8 s apart, in the deal order's slots.
    std::size_t total = 0;
    const double appear[] = {0.35, 1.15, 1.95, 2.75};
    for (std::size_t r = 0; r < 4; ++r) {
      const std::size_t before = total;
      // Stops on the first frame that shows any new tile. The count taken right after it then
      // proves that the whole round came up on that one frame.
      const double at = until([&] { return tilesShown() > before; });
      EXPECT_NEAR(at - start, appear[r], 1e-9) << "round " << r + 1;
      total = tilesShown();
      EXPECT_EQ(total - before, c.rounds[r]) << "round " << r + 1;
    }
    for (std::size_t k = 0; k < total; ++k) {
      // The slots are 85 pixels apart from x = 85, so tile 0 lies at 85 and tile 12 at 1105. The
      // index follows the deal order, not the sorted hand.
      EXPECT_EQ(ui().m_arrNoOrderMj[k]->getPositionX(), 85 + 85 * static_cast<float>(k));
      EXPECT_EQ(ui().m_arrNoOrderMj[k]->getPositionY(), 90);
    }

    // After the last round at 2.75 s the deal goes on in fixed steps: the wild tile is shown at
    // 3.25 s, the hand turns down at 4.75 s, and it lies sorted at 5.25 s.
    const double down = until([&] { return !named(PlayerMyUI::kBackName).empty(); });
    EXPECT_NEAR(m_table->timeOf("showLaiziMj") - start, 3.25, 1e-9);
    EXPECT_EQ(m_table->count("showLaiziMj"), 1u);
    EXPECT_NEAR(down - start, 4.75, 1e-9);
    // The backs replace the tiles instead of covering them, so no tile is on the view for this
    // half second.
    EXPECT_EQ(tilesShown(), 0u);
    const auto backs = named(PlayerMyUI::kBackName);
    ASSERT_EQ(backs.size(), total);
    // 1.65 times the width of 48 gives 79.2 pixels, a little closer than the 85 of the face-up
    // slots.
    EXPECT_FLOAT_EQ(backs[1]->getPositionX() - backs[0]->getPositionX(), 1.65f * kBack);
    EXPECT_EQ(backs[0]->getPosition(), engine::Vec2(85, 90));

    const double sorted = until([&] { return tilesShown() == total; });
    EXPECT_NEAR(sorted - start, 5.25, 1e-9);
    ASSERT_EQ(m_dealEnds.size(), 1u);
    EXPECT_NEAR(m_dealEnds[0] - start, 5.25, 1e-9);
    EXPECT_TRUE(named(PlayerMyUI::kBackName).empty());
    std::vector<int> sortedValues = tiles;
    std::sort(sortedValues.begin(), sortedValues.end());
    EXPECT_EQ(shown(), sortedValues);
    if (c.banker) {
      ASSERT_EQ(hand().size(), 14u);
      EXPECT_EQ(ui().m_newMj, hand()[13]);
      // The fourteenth tile starts in its plain slot, 85 + 85 * 13 = 1190, and then slides 20
      // pixels right to stand apart as the drawn tile.
      EXPECT_EQ(hand()[13]->getPositionX(), 1190);
      wait(0.2);
      EXPECT_EQ(hand()[13]->getPositionX(), 1210);
    } else {
      EXPECT_EQ(ui().m_newMj, nullptr);
    }
    wait(3);
    EXPECT_EQ(m_dealEnds.size(), 1u);
    ui().ui_distrMj();  // a view deals once
    // A second deal would be over after 5.25 s, so six seconds are enough to show that none ran.
    wait(6);
    EXPECT_EQ(m_dealEnds.size(), 1u);
  }
}

// The two flags change together. The banker's last round brings two tiles, 4 + 4 + 4 + 2 = 14, and
// the other seat's brings one.
INSTANTIATE_TEST_SUITE_P(BankerOrNot, PlayerMyUIDealTest,
                         ::testing::Values(DealCase{false, false, {4, 4, 4, 1}, {1280, 720}},
                                           DealCase{true, true, {4, 4, 4, 2}, {1280.0f / 2 - 30, 720.0f / 2}}));

TEST_F(PlayerMyUITest, TheDealtHandLiesInKeyOrderWithTheWildTileMarkedFirstAndEveryPictureDrawn) {
  m_scene->addChild(engine::LayerColor::create({24, 92, 64, 255}), -10);
  store().setLaizi(15);
  store()._gameStartData->bankPlay = kOwn;
  makeSeat({47, 14, 38, 21, 15, 33, 14, 26, 41, 45, 12, 19, 29, 35});
  ui().ui_distrMj();
  // The waits add up to moments just after a stage of the deal: 1.2 s follows the second round at
  // 1.15, 4.8 s follows the turning down at 4.75, and 5.8 s follows the sorting at 5.25 and the
  // slide of the last tile.
  wait(1.2);
  shot("seat_dealing");
  wait(3.6);
  shot("seat_face_down");
  wait(1.0);
  shot("seat_sorted");
  std::vector<std::string> names;
  for (const MjPtr& tile : hand()) names.push_back(tile->getName());
  // 47 is keyed as the wild value 15, so it comes after both 14s and before 19, while the wild
  // tile itself leads.
  EXPECT_EQ(names, (std::vector<std::string>{"hand_15", "hand_12", "hand_14", "hand_14", "hand_47", "hand_19",
                                             "hand_21", "hand_26", "hand_29", "hand_33", "hand_35", "hand_38",
                                             "hand_41", "hand_45"}));
  EXPECT_EQ(shown(), values());
  for (const MjPtr& tile : hand()) {
    // The comparison runs both ways: the 15 must have the mark, and no other tile may have one,
    // the 47 that sorts at its value included.
    EXPECT_EQ(tile->getChildByName(kLaiziMarkName) != nullptr, tile->getValue() == 15) << tile->getName();
  }
  EXPECT_EQ(hand().back()->getPositionX(), 85 + 85 * 13 + 20);  // the 14th waits apart
  std::vector<std::string> missing;
  collectMissing(*m_scene, missing);
  // The streamed part is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();

  ui().ui_reflash(static_cast<int>(hand().size()) - 1);  // the drawn 45 itself, as a tap would
  ui().ui_getTheNewMj(16);
  wait(0.3);
  shot("seat_drawn");
}

TEST_F(PlayerMyUITest, TheDealOrderComesFromTheOneRandomGeneratorAndTheDealDiesWithItsView) {
  auto dealOrder = [this] {
    // Seeding comes before the seat is made, so both runs draw the same numbers from the start.
    engine::Random::getInstance().seed(7);
    makeSeat(thirteen());
    ui().ui_distrMj();
    std::vector<int> order;
    for (const MjPtr& tile : ui().m_arrNoOrderMj) order.push_back(tile->getValue());
    return order;
  };
  const std::vector<int> first = dealOrder();
  EXPECT_EQ(first.size(), 13u);
  // Holds for this seed; another seed or another way of shuffling needs a new look at this line.
  EXPECT_NE(first, values());  // not the sorted order
  std::vector<int> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, values());
  wait(1.0);
  const std::weak_ptr<PlayerMyUI> gone = m_seat->_ui;
  // The deal is one second in, with rounds still to come. Once the scene and the fixture have both
  // let go, no pending step may keep the view alive.
  m_seat->removeFromParent();
  m_seat.reset();
  EXPECT_EQ(dealOrder(), first);  // the same seed deals the same order
  m_seat->removeFromParent();
  m_seat.reset();
  wait(6);
  EXPECT_TRUE(gone.expired());
  EXPECT_TRUE(m_dealEnds.empty());
  // The wild tile would be shown 3.25 s into a deal, so a step that outlived its view would be
  // counted here.
  EXPECT_EQ(m_table->count("showLaiziMj"), 0u);
}

TEST_F(PlayerMyUITest, ADealRoundWithoutARoundRecordStopsTheDealAndAsksForAResync) {
  makeSeat(thirteen());
  ui().ui_distrMj();
  // The first round is up at 0.35 s and the second is due at 1.15 s, so the record disappears
  // between two rounds.
  wait(0.5);
  store()._gameStartData.reset();
  wait(6);
  EXPECT_EQ(tilesShown(), 4u);
  EXPECT_TRUE(m_dealEnds.empty());
  // One request, not one for each remaining round: the deal ends at the first round that finds no
  // record.
  EXPECT_EQ(m_table->count("requestResumeGame"), 1u);
}

// --- the drawn tile ------------------------------------------------------------------------------

class PlayerMyUIRowTest : public PlayerMyUITest {
 protected:
  // A row laid out at its slots, with `drawn` (0: none) waiting at its end.
  void row(std::vector<int> tiles, int drawn) {
    makeSeat(std::move(tiles));
    ui().ui_drawAllMj();
    if (drawn != 0) ui().ui_getTheNewMj(drawn);
    // Laying out the row and drawing a tile notify the table and the play layer, so both lists are
    // emptied for the test's own calls.
    m_table->calls.clear();
    m_playLayer->calls.clear();
  }
  // The play layer's discard by touch of the tile at `index`, from the view's side.
  void discard(std::size_t index) {
    // The order matters: the position is read while the tile is still placed, and the tile then
    // leaves the view but stays in the hand list, so the index still points at it when ui_reflash
    // takes it out.
    ui().setOutMjPositionX(hand()[index]->getPositionX());
    hand()[index]->removeFromParent();
    ui().ui_reflash(static_cast<int>(index));
  }
};

TEST_F(PlayerMyUIRowTest, ADrawnTileFadesInAHundredPixelsRightOfTheRowAndCountsOneWallTile) {
  row({11, 13, 15}, 0);
  ui().ui_getTheNewMj(25);
  ASSERT_EQ(values(), (std::vector<int>{11, 13, 15, 25}));
  const MjPtr drawn = hand().back();
  EXPECT_EQ(ui().m_newMj, drawn);
  EXPECT_EQ(drawn->getParent(), &ui());
  EXPECT_EQ(drawn->getName(), "hand_25");
  // Three tiles end at 85 * 3 = 255, and the drawn one stands 100 pixels further right, at 355.
  EXPECT_EQ(drawn->getPosition(), engine::Vec2(255 + 100, 90));
  EXPECT_EQ(drawn->getOpacity(), 200);
  // The fade from 200 to 255 takes 0.2 s, so halfway through the value must lie strictly between
  // the two.
  wait(0.1);
  EXPECT_GT(drawn->getOpacity(), 200);
  EXPECT_LT(drawn->getOpacity(), 255);
  wait(0.1);
  EXPECT_EQ(drawn->getOpacity(), 255);
  EXPECT_EQ(m_table->calls, (std::vector<std::string>{"refreshRemainPaiCount"}));

  // The hongzhong id counts as xuzhou; every other id on the other counter.
  struct Case {
    int gameId;
    const char* counter;
  };
  for (const Case& c : {Case{Define::gameId_hongzhong, "refreshRemainPaiCount"},
                        Case{Define::gameId_changzhou, "refreshRemainBareCount"},
                        Case{10009, "refreshRemainBareCount"}}) {
    SCOPED_TRACE(c.gameId);
    m_table->calls.clear();
    ::test::setGame(store(), c.gameId);
    ui().ui_getTheNewMj(26);
    EXPECT_EQ(m_table->calls, (std::vector<std::string>{c.counter}));
  }
}

TEST_F(PlayerMyUIRowTest, ATileDrawnAfterAFlowerIsFiledInFrontOfTheFlowersThenPlayIsAllowed) {
  row({11, 13, 15, 51, 52}, 0);
  ui().ui_getTheNewMj(14);
  // The 14 takes its sorted place before 15 instead of waiting behind the flowers 51 and 52.
  EXPECT_EQ(values(), (std::vector<int>{11, 13, 14, 15, 51, 52}));
  EXPECT_EQ(ui().m_newMj, nullptr);  // filed already: the next discard only closes its gap
  EXPECT_FALSE(own().getCanPlay());
  wait(0.225);
  // Play opens after 0.25 s: still closed at 0.225, open one frame later.
  EXPECT_FALSE(own().getCanPlay());
  wait(0.025);
  EXPECT_TRUE(own().getCanPlay());
  wait(0.5);
  EXPECT_EQ(xs(), slots(6));
  EXPECT_EQ(shown(), values());
}

TEST_F(PlayerMyUIRowTest, InTrusteeshipATileDrawnAfterAFlowerWaitsAtTheEnd) {
  row({11, 13, 51}, 0);
  // The flag is set directly, since setAutoPlay would also put up the overlay and switch touch.
  m_seat->_m_bIsAutoPlay = true;
  ui().ui_getTheNewMj(12);
  wait(1);
  EXPECT_EQ(values(), (std::vector<int>{11, 13, 51, 12}));
  EXPECT_EQ(ui().m_newMj, hand().back());
  EXPECT_EQ(hand().back()->getPositionX(), 255 + 100);
}

TEST_F(PlayerMyUIRowTest, AValueThatIsNoTileNeverReachesTheRow) {
  row({11, 13, 15}, 0);
  for (int value : {0, 10, 20, 48, 50, 59, 61}) ui().ui_getTheNewMj(value);
  EXPECT_EQ(values(), (std::vector<int>{11, 13, 15}));
  EXPECT_EQ(ui().m_newMj, nullptr);
  // Each of the seven values asks for itself, unlike a dealt hand, which asks once however many
  // bad values it holds.
  EXPECT_EQ(m_table->count("requestResumeGame"), 7u);
  EXPECT_EQ(m_table->count("refreshRemainPaiCount"), 0u);
  EXPECT_TRUE(logged("no tile"));
}

// --- the filing of a discard ---------------------------------------------------------------------

struct FilingCase {
  const char* what;
  std::vector<int> tiles;
  int drawn;
  // Counts in the row with the drawn tile at its end, so an index equal to tiles.size() means the
  // drawn tile itself.
  std::size_t discarded;
  std::vector<int> after;
  std::vector<float> rest;  // each tile's x once every move has ended
};

class PlayerMyUIFilingTest : public PlayerMyUIRowTest, public ::testing::WithParamInterface<FilingCase> {};

TEST_P(PlayerMyUIFilingTest, FilesTheDrawnTileAndClosesTheGap) {
  const FilingCase& c = GetParam();
  row(c.tiles, c.drawn);
  // Tiles that are neither discarded nor drawn must still be the same widgets after the filing,
  // moved rather than made anew.
  std::vector<MjPtr> kept;
  for (std::size_t k = 0; k < hand().size(); ++k) {
    if (k != c.discarded && hand()[k] != ui().m_newMj) kept.push_back(hand()[k]);
  }
  discard(c.discarded);
  EXPECT_EQ(values(), c.after);  // the list changes at once
  EXPECT_EQ(ui().m_newMj, nullptr);
  wait(1.025);
  EXPECT_EQ(xs(), c.rest);
  EXPECT_EQ(shown(), c.after);
  for (const MjPtr& tile : kept) EXPECT_NE(std::find(hand().begin(), hand().end(), tile), hand().end());
  const bool touchedDrag = m_playLayer->count("deleteDragingMj") > 0;
  // The play layer's dragged tile is dropped in each case but one: when the drawn tile itself is
  // discarded there is nothing to file and no gap to close.
  EXPECT_EQ(touchedDrag, c.drawn == 0 || c.discarded != c.tiles.size());
}

// Which tiles move depends on where the drawn one belongs. Drawing 14 and discarding 15 fills the
// same slot, so nothing else moves. Drawing 12 and discarding 17 pushes 13 and 15 one slot right.
// Drawing 16 and discarding 11 pulls 13 and 15 one slot left, while 17 stays at 340.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerMyUIFilingTest,
    ::testing::Values(
        FilingCase{"no drawn tile", {11, 13, 15, 17}, 0, 1, {11, 15, 17}, {85, 170, 255}},
        FilingCase{"the drawn tile discarded", {11, 13, 15}, 25, 3, {11, 13, 15}, {85, 170, 255}},
        FilingCase{"largest, the tile before it discarded", {11, 13, 15}, 25, 2, {11, 13, 25}, {85, 170, 255}},
        FilingCase{"largest, another tile discarded", {11, 13, 15}, 25, 0, {13, 15, 25}, {85, 170, 255}},
        FilingCase{"equal to the largest", {11, 13, 15}, 15, 0, {13, 15, 15}, {85, 170, 255}},
        FilingCase{"into the discarded slot", {11, 13, 15, 17}, 14, 2, {11, 13, 14, 17}, {85, 170, 255, 340}},
        FilingCase{"left of the discarded slot", {11, 13, 15, 17}, 12, 3, {11, 12, 13, 15}, {85, 170, 255, 340}},
        FilingCase{"right of the discarded slot", {11, 13, 15, 17}, 16, 0, {13, 15, 16, 17}, {85, 170, 255, 340}},
        FilingCase{"after every tile of its key", {11, 13, 13, 17}, 13, 0, {13, 13, 13, 17}, {85, 170, 255, 340}},
        FilingCase{"the other of two tiles", {11}, 25, 0, {25}, {85}}),
    [](const ::testing::TestParamInfo<FilingCase>& param) {
      std::string name = param.param.what;
      // The test framework accepts only letters, digits and underscores in these names. The cast
      // keeps isalnum within the range it is defined for.
      std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
      return name;
    });

TEST_F(PlayerMyUIRowTest, AfterTingTheFiledTileIsGreyLikeTheRow) {
  row({11, 13, 15, 17}, 14);
  own().setHasSendTing(true);
  discard(0);
  // The tile is looked up by value, because its index depends on where the filing put it.
  const auto filed = std::find_if(hand().begin(), hand().end(), [](const MjPtr& t) { return t->getValue() == 14; });
  ASSERT_NE(filed, hand().end());
  EXPECT_EQ((*filed)->getColor(), Mj::kTouchInvalidColor);
  EXPECT_EQ((*filed)->_state, Mj::e_state_touch_invalid);
  EXPECT_EQ((*filed)->getName(), "hand_14");
}

TEST_F(PlayerMyUIRowTest, ADrawnWildTileLandsAfterTheWildTiles) {
  store().setLaizi(15);
  row({11, 13, 15, 17}, 15);
  // Even a wild tile waits at the end when drawn; it joins the other 15 at the front only with the
  // next discard, here that of 13.
  ASSERT_EQ(values(), (std::vector<int>{15, 11, 13, 17, 15}));
  EXPECT_NE(hand().back()->getChildByName(kLaiziMarkName), nullptr);
  discard(2);
  EXPECT_EQ(values(), (std::vector<int>{15, 15, 11, 17}));
  wait(1.025);
  EXPECT_EQ(xs(), slots(4));
  EXPECT_NE(hand()[1]->getChildByName(kLaiziMarkName), nullptr);
}

TEST_F(PlayerMyUIRowTest, AnIndexOutsideTheHandLeavesTheRowAndAsksForAResync) {
  row({11, 13, 15}, 25);
  // The hand holds four tiles, so 0 to 3 are valid and 4 is the first index past the end.
  for (int index : {-1, 4, 40}) ui().ui_reflash(index);
  EXPECT_EQ(values(), (std::vector<int>{11, 13, 15, 25}));
  EXPECT_EQ(ui().m_newMj, hand().back());
  EXPECT_EQ(m_table->count("requestResumeGame"), 3u);
  EXPECT_TRUE(logged("outside a hand of 4"));
}

TEST_F(PlayerMyUIRowTest, ADrawnTileThatLeftTheHandElsewhereIsForgottenAndTheGapCloses) {
  row({11, 13, 15}, 25);
  // The tile leaves both the view and the list while m_newMj still points at it. The next discard
  // must notice this and not file a tile that is gone.
  hand().back()->removeFromParent();
  hand().pop_back();
  discard(0);
  EXPECT_EQ(values(), (std::vector<int>{13, 15}));
  EXPECT_EQ(ui().m_newMj, nullptr);
  wait(0.25);
  EXPECT_EQ(xs(), slots(2));
}

// --- the full redraw -----------------------------------------------------------------------------

TEST_F(PlayerMyUIRowTest, ARedrawSortsTheSameWidgetsIntoSlotsRightOfTheMeldsAndEndsTheDrawnTilesWait) {
  row({13, 17, 11, 15}, 12);
  const std::vector<MjPtr> before = hand();
  own().setActionTimes(2);
  ui().ui_drawAllMajiangAgain();
  EXPECT_EQ(values(), (std::vector<int>{11, 12, 13, 15, 17}));
  // Two melds move the row by 2 * 165 = 330 pixels, again given in slots of 85.
  EXPECT_EQ(xs(), slots(5, 330.0f / 85));
  for (const MjPtr& tile : hand()) {
    EXPECT_NE(std::find(before.begin(), before.end(), tile), before.end());
    EXPECT_EQ(tile->getParent(), &ui());
    EXPECT_EQ(tile->getPositionY(), 90);
  }
  EXPECT_EQ(ui().m_newMj, nullptr);
  EXPECT_EQ(shown(), values());
}

TEST_F(PlayerMyUIRowTest, TheResumeRedrawKeepsOnlyTheMarkedDrawnTileLast) {
  store()._gameStartData->dispenseCard = 13;
  makeSeat({13, 17, 11, 13}, true);
  const MjPtr marked = ui().m_newMj;
  ASSERT_NE(marked, nullptr);
  ui().ui_recoveryMj();
  // Of the two 13s only the marked widget is kept out of the sort and stays last; the other is
  // filed between 11 and 17.
  EXPECT_EQ(values(), (std::vector<int>{11, 13, 17, 13}));
  EXPECT_EQ(hand().back(), marked);
  EXPECT_EQ(ui().m_newMj, marked);
  EXPECT_EQ(xs(), slots(4));
  // The resume redraw reports the end of the deal as well, although no deal ran.
  EXPECT_EQ(m_dealEnds.size(), 1u);
  // A later redraw of the same hand is fully sorted.
  ui().ui_drawAllMajiangAgain();
  EXPECT_EQ(values(), (std::vector<int>{11, 13, 13, 17}));
  EXPECT_EQ(ui().m_newMj, nullptr);
}

}  // namespace
}  // namespace app::rizirave::test

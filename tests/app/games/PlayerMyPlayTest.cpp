// The own seat in play: discards not made by touch, the ting lock, flowers one after another,
// the meld row and its record, the resume rebuild and the reveal at the hand's end.
#include "OwnSeatFixture.h"

#include "app/games/rizirave/mediator/game/model/ActionList.h"
#include "app/games/rizirave/mediator/game/model/Robot.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Drawables.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

#include <cstdlib>

#include <optional>
#include <set>
#include <tuple>

namespace app::rizirave::test {
namespace {

// The meld records turn these ids into seats: kMe is 1, kRight 2, kOpposite 3 and kLeft 4. A
// concealed gang has giver 0 and is recorded with seat 0.
constexpr std::int64_t kMe = 10086, kRight = 20002, kOpposite = 20003, kLeft = 20004;

// Adds to the own-seat fixture a readable picture of the melds. A test lays out a hand with row(),
// feeds a meld, flower or discard, then compares meldNodes(), record() and m_putDowns with plain
// numbers.
class PlayerMyPlayTest : public OwnSeatTest {
 public:
  // A node of the meld row: its value (0 for a back), kind (12 standing, 13 lying, 0 a back),
  // position and tag.
  struct Shown {
    int value;
    int kind;
    int x;
    int y;
    // In the expected pengs and gangs one node in the middle carries 150 plus the tile's value,
    // 175 for a 25, and the others carry -1. In a concealed gang that node is a back, so the tag
    // still tells the value.
    int tag;
    bool operator==(const Shown&) const = default;
  };

 protected:
  void SetUp() override {
    OwnSeatTest::SetUp();
    m_table->onPutDown = [this](int seat, float x, float y, int tile) {
      // The casts cut the fraction off, so expected places are whole numbers.
      m_putDowns.push_back({seat, static_cast<int>(x), static_cast<int>(y), tile});
    };
  }
  // A seat with `tiles` laid out in the row, and `drawn` drawn (0: none).
  void row(std::vector<int> tiles, int drawn = 0) {
    makeSeat(std::move(tiles));
    ui().ui_drawAllMj();
    if (drawn != 0) ui().ui_getTheNewMj(drawn);
    // Calls made while the hand is laid out are dropped, so that a test counts only what its own
    // steps cause.
    m_table->calls.clear();
    m_playLayer->calls.clear();
  }
  // The meld row's nodes, in the order added.
  // (Sorted by place: the view keeps its children in depth order.)
  std::vector<Shown> meldNodes(const std::set<const engine::Node*>& except = {}) const {
    std::vector<Shown> out;
    for (const auto& child : m_seat->_ui->getChildren()) {
      // The meld tiles share their parent with other nodes, so the name prefix picks them out;
      // except removes those that stood there earlier.
      if (child->getName().rfind(PlayerMyUI::kMeldPrefix, 0) != 0 || except.count(child.get()) > 0) continue;
      auto tile = std::dynamic_pointer_cast<Mj>(child);
      // A back is not an Mj, so the cast yields null and both value and kind become 0. Positions
      // lose their fraction here as well.
      out.push_back({tile ? tile->getValue() : 0, tile ? lookKind(*tile) : 0, static_cast<int>(child->getPositionX()),
                     static_cast<int>(child->getPositionY()), child->getTag()});
    }
    std::sort(out.begin(), out.end(), [](const Shown& a, const Shown& b) {
      return std::tie(a.x, a.y, a.value) < std::tie(b.x, b.y, b.value);
    });
    return out;
  }
  // The addresses serve only as identities to compare with; they do not keep the nodes alive.
  std::set<const engine::Node*> meldNodeSet() const {
    std::set<const engine::Node*> out;
    for (const auto& child : m_seat->_ui->getChildren()) out.insert(child.get());
    return out;
  }
  static int lookKind(const Mj& tile) {
    // The background picture is the only sign used: a name holding "tang" means a lying tile.
    return tile._spMjBg->getImageName().find("tang") != std::string::npos ? 13 : 12;
  }
  // The own meld record: type, giver's seat, tiles.
  static std::vector<std::vector<int>> record() {
    std::vector<std::vector<int>> out;
    // The three lists run in parallel, one entry per meld, and the type list sets the length. A
    // list that fell behind would be read past its end.
    for (std::size_t i = 0; i < own().m_arrMyActionType.size(); ++i) {
      std::vector<int> line{own().m_arrMyActionType[i], own().m_arrLastPlayerIndexs[i]};
      line.insert(line.end(), own().m_arrMyActionMj[i].begin(), own().m_arrMyActionMj[i].end());
      out.push_back(line);
    }
    return out;
  }
  // A live meld as the game layer hands it over: counted first, then drawn.
  void meld(int type, std::vector<int> tiles, std::int64_t giver, int taken) {
    Player& p = own();
    // An added gang grows a peng that was counted already, so it does not raise the number of
    // melds.
    if (type != Define::action_jiaGang) p.setActionTimes(p.getActionTimes() + 1);
    if (type == Define::action_mingGang || type == Define::action_anGang) p.setGangTimes(p.getGangTimes() + 1);
    ActionData action;
    action.userid = kOwn;
    action.actionID = type;
    action.actionCard = taken;
    action.cbCards = tiles;
    action.lastPlayUserId = giver;
    // The drawing call below passes only type and tiles, so the giver and the taken tile have to
    // be in the store before it runs.
    store()._actionData = action;
    ui().ui_drawActionMj(type, tiles);
  }
  struct PutDown {
    int seat, x, y, tile;
    bool operator==(const PutDown&) const = default;
  };
  std::vector<PutDown> m_putDowns;
};

std::ostream& operator<<(std::ostream& os, const PlayerMyPlayTest::Shown& s) {
  return os << "{" << s.value << " kind " << s.kind << " at " << s.x << ", " << s.y << " tag " << s.tag << "}";
}

// --- melds ---------------------------------------------------------------------------------------

struct MeldStep {
  // In these cases 1 is a chi, 2 a peng, 3 an exposed gang, 4 an added gang and 5 a concealed
  // gang.
  int type;
  std::vector<int> tiles;
  std::int64_t giver;
  // The tile that came from the giver; in a chi it decides which tile of the run lies on its side.
  int taken;
};
struct MeldCase {
  const char* name;
  // With 15 here, tile 47 may fill the place of 15 in a run, as in 14, 47, 16.
  int laizi;
  std::vector<MeldStep> steps;
  std::vector<PlayerMyPlayTest::Shown> lastDrawn;  // the nodes the last step added
  std::vector<std::vector<int>> record;
};

class PlayerMyMeldTest : public PlayerMyPlayTest, public ::testing::WithParamInterface<MeldCase> {};

TEST_P(PlayerMyMeldTest, DrawsTheMeldAtItsPlaceAndRecordsIt) {
  const MeldCase& c = GetParam();
  store().setLaizi(c.laizi);
  row({11, 12});
  std::set<const engine::Node*> before;
  for (const MeldStep& step : c.steps) {
    // Taken anew ahead of each step, so after the loop it holds everything but the nodes of the
    // last step.
    before = meldNodeSet();
    meld(step.type, step.tiles, step.giver, step.taken);
  }
  std::vector<Shown> expected = c.lastDrawn;
  // The same order as in meldNodes, so the cases may list their nodes in any order.
  std::sort(expected.begin(), expected.end(), [](const Shown& a, const Shown& b) {
    return std::tie(a.x, a.y, a.value) < std::tie(b.x, b.y, b.value);
  });
  EXPECT_EQ(meldNodes(before), expected);
  EXPECT_EQ(record(), c.record);
}

// Given by the right seat, so the lying tile is the last of the three, at x 140.
const MeldStep kPeng25{2, {25, 25, 25}, kRight, 25};
// The taken 35 keeps its place within the run and lies in the middle.
const MeldStep kChi35{1, {34, 35, 36}, kLeft, 35};

// Melds start 165 apart, at x 43, 208 and 373. An added gang puts one more tile on its peng and
// turns the record from type 2 to 4 with the giver kept, so it uses up no place: the chi after it
// still starts at 208. Without a peng to grow it draws and records nothing. A concealed gang shows
// three backs with one open tile over the middle one, at the same x of 421.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerMyMeldTest,
    ::testing::Values(
        MeldCase{"peng_from_the_right", 1, {kPeng25},
                 {{25, 12, 43, 70, -1}, {25, 12, 91, 70, 175}, {25, 13, 140, 63, -1}}, {{2, 2, 25, 25, 25}}},
        MeldCase{"chi_taking_the_middle_second", 1, {kPeng25, kChi35},
                 {{34, 12, 208, 70, -1}, {35, 13, 257, 63, -1}, {36, 12, 315, 70, -1}},
                 {{2, 2, 25, 25, 25}, {1, 4, 34, 35, 36}}},
        MeldCase{"concealed_gang_third", 1, {kPeng25, kChi35, {5, {41, 41, 41, 41}, 0, 41}},
                 {{0, 0, 373, 70, -1}, {0, 0, 421, 70, 191}, {0, 0, 469, 70, -1}, {41, 12, 421, 80, -1}},
                 {{2, 2, 25, 25, 25}, {1, 4, 34, 35, 36}, {5, 0, 41, 41, 41, 41}}},
        MeldCase{"exposed_gang_from_across", 1, {{3, {19, 19, 19, 19}, kOpposite, 19}},
                 {{19, 12, 43, 70, -1}, {19, 13, 92, 63, 169}, {19, 12, 150, 70, -1}, {19, 13, 92, 108, -1}},
                 {{3, 3, 19, 19, 19, 19}}},
        MeldCase{"added_gang_on_the_peng", 1, {kPeng25, {4, {25, 25, 25, 25}, 0, 25}}, {{25, 13, 170, 107, -1}},
                 {{4, 2, 25, 25, 25, 25}}},
        MeldCase{"after_an_added_gang_the_next_meld", 1, {kPeng25, {4, {25, 25, 25, 25}, 0, 25}, {1, {34, 35, 36}, kLeft, 34}},
                 {{34, 13, 208, 63, -1}, {35, 12, 267, 70, -1}, {36, 12, 315, 70, -1}},
                 {{4, 2, 25, 25, 25, 25}, {1, 4, 34, 35, 36}}},
        MeldCase{"an_added_gang_without_its_peng", 1, {{4, {25, 25, 25, 25}, 0, 25}}, {}, {}},
        MeldCase{"a_peng_from_the_own_seat", 1, {{2, {25, 25, 25}, kMe, 25}},
                 {{25, 12, 43, 70, -1}, {25, 12, 91, 70, 175}, {25, 13, 140, 63, -1}}, {{2, 1, 25, 25, 25}}},
        MeldCase{"xuzhou_chi_with_the_white_dragon", 15, {{1, {14, 47, 16}, kLeft, 16}},
                 {{14, 12, 43, 70, -1}, {47, 12, 91, 70, -1}, {16, 13, 140, 63, -1}}, {{1, 4, 14, 47, 16}}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PlayerMyPlayTest, AResumedAddedGangIsDrawnAndRecordedAsAnExposedGang) {
  row({11, 12});
  own().setActionTimes(1);
  own().setFourCardActionTimes(1);
  // On this path the giver and the taken tile come as arguments instead of through the stored
  // action. The two lying tiles share x 92, the upper one 45 higher, and the record holds type 3
  // with seat 3.
  ui().ui_drawActionMj(Define::action_jiaGang, {25, 25, 25, 25}, true, kOpposite, 25);
  EXPECT_EQ(meldNodes(), (std::vector<Shown>{{25, 12, 43, 70, -1}, {25, 13, 92, 63, 175}, {25, 13, 92, 108, -1},
                                            {25, 12, 150, 70, -1}}));
  EXPECT_EQ(record(), (std::vector<std::vector<int>>{{3, 3, 25, 25, 25, 25}}));
}

TEST_F(PlayerMyPlayTest, AMeldListThatIsNoMeldTakesNothingAndAsksForAResync) {
  // One list is too short for a peng, one too long, and one has a foreign tile in the middle.
  for (const auto& tiles : std::vector<std::vector<int>>{{25, 25}, {25, 25, 25, 25}, {25, 48, 25}}) {
    row({11, 25, 25, 33});
    ActionData action;
    action.actionID = Define::action_peng;
    action.actionCard = 25;
    action.cbCards = tiles;
    action.lastPlayUserId = kRight;
    own().setActionTimes(1);
    const std::size_t asked = m_table->count("requestResumeGame");
    // The refusal must come before any change: had the tiles left the hand first, hand, meld row
    // and record would disagree until the resync.
    m_seat->handleMyAction(action);
    EXPECT_EQ(values(), (std::vector<int>{11, 25, 25, 33}));
    EXPECT_TRUE(meldNodes().empty());
    EXPECT_TRUE(record().empty());
    EXPECT_EQ(m_table->count("requestResumeGame"), asked + 1);
  }
}

// --- discards not made by touch and the ting lock --------------------------------------------------

TEST_F(PlayerMyPlayTest, TheEchoInTrusteeshipTakesTheFirstTileOfItsValueAndFilesTheDrawnTile) {
  row({11, 12, 12, 13}, 35);
  m_seat->setAutoPlay(true);
  m_seat->playMjAction(12);
  // The first 12 is the second tile of the row, at x 170. The other 12 would have been put down
  // from one slot of 85 further right.
  EXPECT_EQ(m_putDowns, (std::vector<PutDown>{{1, 170, 90, 12}}));
  EXPECT_EQ(values(), (std::vector<int>{11, 12, 13, 35}));
  EXPECT_EQ(ui().m_newMj, nullptr) << "the drawn tile was filed";
  // The echo only shows a discard on the table; sending here would play the tile twice.
  EXPECT_TRUE(sends().empty());
  m_seat->playMjAction(19);
  EXPECT_EQ(m_putDowns.size(), 1u) << "a tile not held: nothing";
}

TEST_F(PlayerMyPlayTest, AfterTheTingTapAndItsDiscardEachDrawLeavesByItself) {
  row({11, 12, 13, 14, 19}, 35);
  own().setCanPlay(true);
  ActionListParam p;
  p.doorcard = 35;
  p.tingCards = {19, 35};
  auto bar = ActionList::create(store(), {6}, p);
  m_playLayer->addChild(bar, Define::e_zorder_player_layer_action, Define::e_tag_player_layer_action);
  // Activating the menu item takes the same way as a tap on the ting button.
  dynamic_cast<engine::MenuItem*>(bar->getMenu()->getChildByName("action_6"))->activate();
  std::vector<int> states;
  for (const MjPtr& t : hand()) states.push_back(t->_state);
  EXPECT_EQ(states, (std::vector<int>{3, 3, 3, 3, 4, 4})) << "only the ting tiles stay touchable";
  EXPECT_EQ(m_playLayer->count("showBuTing 850"), 1u) << "the cancel-ting button at the ting button's x";

  // The play layer's touch discard of the 19: the ting goes out with it, the hand locks.
  ui().ui_playeMajiang(19);
  // The 19 is at index 4 and its x has to be read while it is still there. Then the tile leaves
  // the view, and ui_reflash(4) closes the gap last.
  ui().setOutMjPositionX(hand()[4]->getPositionX());
  hand()[4]->removeFromParent();
  ui().ui_reflash(4);
  // One message carries both the action 6 and the discarded 19; no separate discard is sent.
  EXPECT_EQ(sends(), (std::vector<std::vector<int>>{{31004, 6, 1, 19, -1, 19}}));
  EXPECT_TRUE(own().getHasSendTing());
  // The drawn 35 needs time to be filed into the row, or the places compared below would still be
  // moving.
  wait(1);
  m_sent.clear();
  m_putDowns.clear();

  // Two draws in a row show that the lock lasts beyond the first automatic discard.
  for (const int drawn : {27, 44}) {
    SCOPED_TRACE(drawn);
    ui().ui_getTheNewMj(drawn);
    const std::vector<float> before = xs();
    const float drawnX = hand().back()->getPositionX();
    m_playLayer->calls.clear();
    m_seat->onJiaoPaiEnd(drawn, PlayCardData{});
    // The discard is due between 0.25 s and 0.32 s after the draw has ended: nothing at the first
    // check, sent at the second.
    wait(0.25);
    EXPECT_TRUE(sends().empty());
    wait(0.07);
    EXPECT_EQ(sends(), (std::vector<std::vector<int>>{{31002, drawn}}));
    EXPECT_EQ(m_playLayer->count("playerSound 0 " + std::to_string(drawn)), 1u);
    EXPECT_EQ(m_putDowns, (std::vector<PutDown>{{1, static_cast<int>(drawnX), 90, drawn}}));
    wait(0.5);
    // The last entry of before is the drawn tile itself, so it is left out of the comparison.
    EXPECT_EQ(xs(), std::vector<float>(before.begin(), before.end() - 1)) << "nothing else moved";
    EXPECT_EQ(values(), (std::vector<int>{11, 12, 13, 14, 35}));
    m_sent.clear();
    m_putDowns.clear();
  }
}

TEST_F(PlayerMyPlayTest, TheAutomaticDiscardWithoutItsTileSendsNothing) {
  row({11, 12, 13});
  // 44 is not in the hand, so neither a message nor a put-down may follow, only the log line.
  ui().ui_autoPlayMj(44);
  EXPECT_TRUE(sends().empty());
  EXPECT_TRUE(m_putDowns.empty());
  EXPECT_TRUE(logged("nothing sent"));
  // Without a drawn tile the last tile of the value goes, and the tiles after it close up.
  ui().ui_autoPlayMj(12);
  EXPECT_EQ(sends(), (std::vector<std::vector<int>>{{31002, 12}}));
  // Time for the 13 to slide into the gap; after it the two tiles stand on the first two slots.
  wait(0.3);
  EXPECT_EQ(values(), (std::vector<int>{11, 13}));
  EXPECT_EQ(xs(), slots(2));
}

TEST_F(PlayerMyPlayTest, TheResumeDiscardSendsAndRedrawsTheHandSortedWithoutTheTile) {
  // The hand starts unsorted, so the sorted result shows that the row was drawn afresh and not
  // merely closed up.
  row({11, 23, 12, 13});
  ui().ui_playSomeMj(23);
  EXPECT_EQ(sends(), (std::vector<std::vector<int>>{{31002, 23}}));
  EXPECT_EQ(m_putDowns.size(), 1u);
  EXPECT_EQ(values(), (std::vector<int>{11, 12, 13}));
  EXPECT_EQ(xs(), slots(3));
  // Unlike ui_autoPlayMj, this discard sends its message even for a tile that is not held; only
  // the hand stays as it was.
  ui().ui_playSomeMj(29);
  EXPECT_EQ(sends().size(), 2u) << "sent all the same";
  EXPECT_EQ(values(), (std::vector<int>{11, 12, 13}));
}

// --- flowers -------------------------------------------------------------------------------------

class PlayerMyFlowerTest : public PlayerMyPlayTest {
 protected:
  void SetUp() override {
    PlayerMyPlayTest::SetUp();
    // The table hands an own head to the seat at once, as the game layer does.
    m_table->onFlower = [this] {
      auto& queue = store()._flowActionData;
      // An empty queue, or a head that belongs to another seat, must not reach the own seat.
      if (!queue.empty() && queue.front().userid == kOwn && m_seat) m_seat->showHuaReflash(queue.front());
    };
  }
  void queue(std::vector<FlowActionData> entries) {
    // The queue goes into the store before the seat is started, because the show takes its heads
    // from there and removes them when done.
    store()._flowActionData = std::move(entries);
    m_seat->showHuaReflash(store()._flowActionData.front());
  }
};

TEST_F(PlayerMyFlowerTest, OwnFlowersFlyOffOneAfterAnotherWithTouchesRefusedAllAlong) {
  row({11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 51, 52});
  // Each entry names the user, the flower and its replacement. Thirteen tiles, two of them
  // flowers, make this a seat that is not the banker.
  queue({{kOwn, 51, 23}, {kOwn, 52, 24}});
  EXPECT_TRUE(store().getBuHua());
  EXPECT_EQ(m_table->calls.front(), "refreshFlower 1 51");
  EXPECT_EQ(values(), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 52}))
      << "the replacement before a flower is filed at once";
  for (double t : {0.3, 0.6, 0.69}) {
    // Waits up to a moment counted from the first flower, not from the last wait, so small frame
    // errors do not add up.
    wait(t - (now() - m_table->timeOf("refreshFlower 1 51")));
    EXPECT_TRUE(store().getBuHua()) << t;
  }
  EXPECT_EQ(m_table->count("refreshFlower 1 51 52"), 0u);
  // Now about 0.71 s after the first flower, just past the 0.7 s each one is on show.
  wait(0.02);
  EXPECT_EQ(m_table->count("refreshFlower 1 51 52"), 1u);
  EXPECT_NEAR(m_table->timeOf("refreshFlower 1 51 52") - m_table->timeOf("refreshFlower 1 51"), 0.7, 0.03);
  EXPECT_TRUE(store().getBuHua());
  // About 1.36 s in: the second flower started at 0.7 and ends at 1.4, so touches are still
  // refused. The wait of 0.1 further down passes that end.
  wait(0.65);
  EXPECT_TRUE(store().getBuHua());
  EXPECT_EQ(store()._flowActionData.size(), 1u) << "the head stays while its flower is on show";
  wait(0.1);
  EXPECT_FALSE(store().getBuHua());
  EXPECT_TRUE(store()._flowActionData.empty());
  // Not the banker: the last replacement joins the row instead of waiting as a drawn tile.
  EXPECT_EQ(ui().m_newMj, nullptr);
  wait(1);
  EXPECT_EQ(values(), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24}));
  EXPECT_EQ(xs(), slots(13));
  EXPECT_TRUE(m_seat->_ui->m_arrHuaPai.empty());
}

TEST_F(PlayerMyFlowerTest, TheBankersLastReplacementWaitsAsTheDrawnTile) {
  // Fourteen tiles mark the banker. Once the 51 is gone thirteen remain, and the 29 becomes the
  // fourteenth, still to be played from.
  row({11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 25, 51});
  queue({{kOwn, 51, 29}});
  wait(0.8);
  EXPECT_FALSE(store().getBuHua());
  ASSERT_NE(ui().m_newMj, nullptr);
  EXPECT_EQ(ui().m_newMj->getValue(), 29);
  EXPECT_EQ(hand().back(), ui().m_newMj);
}

TEST_F(PlayerMyFlowerTest, ABadHeadIsDroppedAndTheNextOneRuns) {
  row({11, 12, 51});
  // 45 is not a flower at all; 53 is one but is not in the hand, which calls for a resync; 51 is
  // good. The trailing 0 means that no replacement comes.
  queue({{kOwn, 45, 0}, {kOwn, 53, 0}, {kOwn, 51, 0}});
  EXPECT_TRUE(logged("is no flower"));
  EXPECT_EQ(m_table->count("requestResumeGame"), 1u) << "the 53 is not held";
  // Each dropped head ends its show, and the next one is asked for.
  ASSERT_GE(m_table->calls.size(), 2u);
  // The end of a show has to be reported before the next flower is asked for, also when the head
  // was dropped.
  EXPECT_EQ(m_table->calls[0], "on_ownFlowerShown");
  EXPECT_EQ(m_table->calls[1], "on_flower");
  EXPECT_EQ(m_table->count("refreshFlower 1 51"), 1u);
  EXPECT_EQ(values(), (std::vector<int>{11, 12})) << "no replacement: nothing drawn";
  EXPECT_EQ(m_table->count("refreshRemainPaiCount"), 0u);
  // Only the 51 is really shown, so one period of 0.7 s empties the queue.
  wait(0.75);
  EXPECT_TRUE(store()._flowActionData.empty());
  EXPECT_FALSE(store().getBuHua());
}

TEST_F(PlayerMyFlowerTest, AfterAResumeLaterFlowersComeAfterTheRecordsOnes) {
  // The record is filled before the seat is made, so the resumed seat starts out with the 55.
  own().m_flowerCardsTwo = {55};
  makeSeat({11, 12, 51}, true);
  ui().ui_drawAllMj(true);
  queue({{kOwn, 51, 19}});
  // The list keeps the order of arrival and is not sorted: 55 from the record, then 51.
  EXPECT_EQ(ui()._flower, (std::vector<int>{55, 51}));
  EXPECT_EQ(m_table->count("refreshFlower 1 55 51"), 1u);
}

// --- resume and reveal ---------------------------------------------------------------------------

TEST_F(PlayerMyPlayTest, TheResumeDrawsTheRecordsMeldsThenTheHandAndStartsPlayBeforeItReturns) {
  // Set ahead of the melds, as it is what lets 47 stand for 15 in the runs below.
  store().setLaizi(15);
  Player& p = own();
  p.m_openCards = {47, 14, 13, 18, 25, 33};
  // Seven types against six cards: the surplus 2 has no card and is dropped with a log line. Type
  // 9 gives no meld either, nor does the run from 18, which would need a 20.
  p.m_openCardsType = {1, 1, 1, 1, 4, 9, 2};
  p.m_openCardsUserIds = {kLeft, kLeft, kLeft, kLeft, kRight, kRight};
  p.m_openActionCards = {47, 16, 13, 18, 25, 33};
  makeSeat({11, 12, 35}, true);
  bool raisedInside = false;
  // The listener writes to a local by reference, so it is removed before the test ends. The flag
  // is read right after the call with no wait between, which proves that the event was raised
  // inside it.
  auto listener = kVAViroru().addCustomEventListener(MJ_EVENT::GAME_distrubuteEnd,
                                                     [&](const MjCustomEvent&) { raisedInside = true; });
  ui().ui_recoveryMj();
  kVAViroru().removeEventListener(listener);
  EXPECT_TRUE(raisedInside);
  EXPECT_TRUE(logged("恢复对局操作的牌类型和牌值数量不一致"));
  // A run is built up from its lowest tile: 47 as 15 gives 47, 16, 17, and 13 gives 13, 14, 47.
  // The added gang comes back as type 3.
  EXPECT_EQ(record(), (std::vector<std::vector<int>>{{1, 4, 47, 16, 17}, {1, 4, 14, 47, 16}, {1, 4, 13, 14, 47},
                                                     {3, 2, 25, 25, 25, 25}}));
  EXPECT_EQ(p.getActionTimes(), 4);
  EXPECT_EQ(p.getThreeCardActionTimes(), 3);
  EXPECT_EQ(p.getFourCardActionTimes(), 1);
  EXPECT_EQ(p.getGangTimes(), 0);
  // The second argument counts in tile widths: four melds of 165 each, divided by 85, move the
  // hand about 7.8 tiles to the right.
  EXPECT_EQ(xs(), slots(3, 165.0f * 4 / 85));
  // The lying tiles: the taken tile at its place in each run.
  std::vector<std::pair<int, int>> lying;
  for (const Shown& s : meldNodes()) {
    if (s.kind == 13) lying.emplace_back(s.value, s.x);
  }
  // 47 and 13 lie first in their runs, at 43 plus the meld's offset; 16 lies third, at 140 + 165.
  // The gang from the right seat has two lying tiles at the same x, one above the other.
  EXPECT_EQ(lying, (std::vector<std::pair<int, int>>{{47, 43}, {16, 140 + 165}, {13, 43 + 330}, {25, 140 + 495},
                                                     {25, 140 + 495}}));
}

TEST_F(PlayerMyPlayTest, TheRevealLaysTheCloseCardsBehindTheMeldsAndTheWinningTileForTheWinner) {
  for (const bool winner : {true, false}) {
    SCOPED_TRACE(winner ? "the winner" : "another seat");
    row({11, 12, 13});
    own().setActionTimes(1);
    store()._gameOverData = MjGameOverData{};
    store()._gameOverData->winnerId = winner ? kOwn : kRight;
    // Empties the list of played sounds, so that those read later belong to this reveal.
    effects();
    // The 0 among the closed tiles is no tile and must leave no gap.
    m_seat->gameEndMingPai({13, 11, 0, 12}, 19);
    EXPECT_TRUE(shown().empty()) << "the hand's tiles leave the view";
    EXPECT_EQ(values(), (std::vector<int>{11, 12, 13})) << "the list stays";
    std::vector<std::tuple<std::string, int, int>> revealed;
    for (const auto& child : ui().getChildren()) {
      if (child->getName().rfind(PlayerMyUI::kRevealPrefix, 0) == 0) {
        revealed.emplace_back(child->getName(), static_cast<int>(child->getPositionX()), child->getOpacity());
      }
    }
    // One meld takes up 165, so the first tile stands at 165 + 85 = 250 and the rest follow 85
    // apart, in the order given and not sorted. The winning tile takes the next place, 505.
    std::vector<std::tuple<std::string, int, int>> expected{
        {"reveal_13", 250, 255}, {"reveal_11", 335, 255}, {"reveal_12", 420, 255}};
    if (winner) expected.emplace_back("reveal_last", 505, 200);
    EXPECT_EQ(revealed, expected);
    const std::vector<std::string> played = effects();
    EXPECT_TRUE(std::any_of(played.begin(), played.end(), [](const std::string& s) { return s.find("koupai") != std::string::npos; }));
  }
}

// A self-drawn win's closed tiles hold the winning tile: its first copy goes and it is laid once,
// apart; a win on a discard lays every closed tile. Fourteen closed tiles without melds stay on
// the screen.
TEST_F(PlayerMyPlayTest, ASelfDrawnWinningTileStandsApartOnce) {
  struct Case {
    int winType;
    std::vector<int> close;
    std::vector<int> laid;
  };
  // 19 is the winning tile throughout. Type 1 is the self-drawn win: from 13, 19, 11, 19 the first
  // 19 goes and the other stays. When no 19 is among the closed tiles, nothing is taken out. In
  // the last case thirteen tiles are laid plus the one apart, fourteen in all.
  const std::vector<Case> cases{
      {1, {13, 19, 11, 19}, {13, 11, 19}},
      {2, {13, 19, 11, 19}, {13, 19, 11, 19}},
      {1, {13, 11, 12}, {13, 11, 12}},
      {1, {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 19}, {11, 12, 13, 14, 15, 16, 17, 18, 21, 22, 23, 24, 19}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.close));
    row({11, 12, 13});
    // Without melds the whole hand is closed, which makes the reveal as long as it can get.
    own().setActionTimes(0);
    store()._gameOverData = MjGameOverData{};
    store()._gameOverData->winnerId = kOwn;
    store()._gameOverData->winType = c.winType;
    m_seat->gameEndMingPai(c.close, 19);
    std::vector<int> laid;
    float right = 0;
    // A copy, because the loop removes children from the very list it would otherwise be walking.
    const auto children = ui().getChildren();
    for (const auto& child : children) {
      const std::string name = child->getName();
      if (name.rfind(PlayerMyUI::kRevealPrefix, 0) != 0) continue;
      // The seven characters of "reveal_" are cut off to leave the value. The tile named "last" is
      // kept out, as stoi would throw on it.
      if (name != std::string(PlayerMyUI::kRevealPrefix) + "last") laid.push_back(std::stoi(name.substr(7)));
      // Positions are tile centres, so half the width is added to get the right edge.
      right = std::max(right, child->getPositionX() + child->getContentSize().width / 2);
      child->removeFromParent();
    }
    EXPECT_EQ(laid, c.laid);
    EXPECT_LE(right, kDefine().visibleWidth) << "the reveal runs off the screen";
  }
}

// --- the whole own seat on screen ------------------------------------------------------------------

void collectMissing(const engine::Node& root, std::vector<std::string>& missing) {
  for (const auto& child : root.getChildren()) {
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(child.get())) {
      // A sprite that names no picture is left alone; one with a name but nothing loaded counts as
      // missing.
      if (!sprite->hasPicture() && !sprite->getImageName().empty()) missing.push_back(sprite->getImageName());
    }
    // Goes down through every child, sprite or not, as pictures may sit below plain nodes. The
    // root itself is not examined.
    collectMissing(*child, missing);
  }
}

TEST_F(PlayerMyPlayTest, MeldsTheBarWithItsChiOptionsAndTheOverlayDrawEveryPicture) {
  engine::installDrawables();
  m_scene->addChild(engine::LayerColor::create({24, 92, 64, 255}), -10);
  row({13, 14, 16, 17, 22, 22, 41});
  meld(1, {34, 35, 36}, kLeft, 35);
  meld(2, {25, 25, 25}, kRight, 25);
  // Grows the peng of the step before, so the gang that follows takes the third place in the row
  // and not the fourth.
  meld(4, {25, 25, 25, 25}, 0, 25);
  meld(3, {19, 19, 19, 19}, kOpposite, 19);
  // Lays the hand out again now that the melds take up room on its left.
  ui().ui_drawAllMajiangAgain();
  ActionListParam p;
  // With 13, 14, 16 and 17 in hand a 15 completes three runs, named by their lowest tiles: chi_13,
  // chi_14 and chi_15.
  p.playCard = 15;
  auto bar = ActionList::create(store(), {1, 2, 7}, p);
  m_playLayer->addChild(bar, Define::e_zorder_player_layer_action, Define::e_tag_player_layer_action);
  // Choosing chi opens its options in the bar, so their pictures exist when the tree is searched.
  bar->actionMenuCallback(Define::action_chi, *dynamic_cast<engine::MenuItem*>(bar->getMenu()->getChildByName("action_1")));
  std::vector<std::string> missing;
  collectMissing(*m_scene, missing);
  // The message is built only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(missing.empty()) << missing.front();
  for (const char* name : {"chi_13", "chi_14", "chi_15", "action_2", "action_7", "action_101"}) {
    auto* item = dynamic_cast<engine::MenuItemImage*>(bar->getMenu()->getChildByName(name));
    ASSERT_NE(item, nullptr) << name;
    EXPECT_GT(item->getContentSize().width, 0) << name;
  }
  // Pictures are written only when the variable names a folder; an ordinary run skips this part.
  if (const char* folder = std::getenv("MJ_SEAT_SHOTS")) {
    EXPECT_TRUE(engine::renderNodeToFile(*m_scene, {1280, 720}, std::string(folder) + "/own-melds-bar.png"));
    auto robot = Robot::create();
    // Added after the first picture, so the overlay shows only in the second.
    m_playLayer->addChild(robot, Define::e_zorder_player_layer_substitute);
    EXPECT_TRUE(engine::renderNodeToFile(*m_scene, {1280, 720}, std::string(folder) + "/own-trusteeship.png"));
  }
}

}  // namespace
}  // namespace app::rizirave::test

// The own action bar and the trusteeship overlay: where the buttons stand, what each tap sends,
// the chi options and gang choices, the ting hand-off and the pass rules of both trees.
#include "OwnSeatFixture.h"

#include "app/games/rizirave/mediator/game/model/ActionBtn.h"
#include "app/games/rizirave/mediator/game/model/ActionList.h"
#include "app/games/rizirave/mediator/game/model/Robot.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Drawables.h"
#include "GameRules.h"

#include <optional>

namespace app::rizirave::test {
namespace {

// One button as the tests see it. The defaulted equality lets a whole bar be compared as a vector
// in one EXPECT_EQ, so order counts as well as position.
struct Placed {
  std::string name;
  int tag;
  int x;
  int y;  // play-layer pixels
  bool operator==(const Placed&) const = default;
};
// GoogleTest picks this up to print mismatched buttons readably instead of dumping bytes.
std::ostream& operator<<(std::ostream& os, const Placed& p) {
  return os << "{" << p.name << " tag " << p.tag << " at " << p.x << ", " << p.y << "}";
}

// Builds the param for a claim on another seat's tile, or with `door` for an own draw. When both
// are set the answer carries `door`: discard(21, 35) with action 8 sends 35, while discard(25)
// sends 25.
ActionListParam discard(int tile, int door = 0) {
  ActionListParam p;
  p.playCard = tile;
  p.doorcard = door;
  return p;
}

class ActionListTest : public OwnSeatTest {
 protected:
  // The play layer owns the bar and the fixture keeps only a weak pointer, so the returned
  // reference is good only until a tap closes the bar.
  ActionList& open(std::vector<int> actions, ActionListParam param, TingGangPass rule = TingGangPass::discard) {
    auto bar = ActionList::create(store(), std::move(actions), std::move(param), rule);
    m_playLayer->addChild(bar, Define::e_zorder_player_layer_action, Define::e_tag_player_layer_action);
    m_bar = bar;
    return *bar;
  }
  // A bar that something still holds but that has left its parent counts as closed.
  bool isOpen() const { return m_bar.lock() && m_bar.lock()->getParent() != nullptr; }
  // The visible buttons of the open bar, in the order they were made.
  std::vector<Placed> placed() const {
    std::vector<Placed> out;
    auto bar = m_bar.lock();
    if (!bar || !bar->getMenu()) return out;
    for (const auto& child : bar->getMenu()->getChildren()) {
      if (!child->isVisible()) continue;
      // The backing's origin is 85 px above the play layer's.
      out.push_back({child->getName(), child->getTag(), static_cast<int>(child->getPositionX()),
                     static_cast<int>(child->getPositionY()) + 85});
    }
    return out;
  }
  // Activates the item directly, without going through touch dispatch, so the visibility check
  // stands in for what a player could press. The local shared pointer keeps the bar alive while
  // its own callback removes it. A failed ASSERT leaves only this helper, and the calling test
  // runs on to its own checks.
  void tap(const std::string& name) {
    auto bar = m_bar.lock();
    ASSERT_TRUE(bar) << "no bar to tap " << name;
    auto* item = dynamic_cast<engine::MenuItem*>(bar->getMenu()->getChildByName(name));
    ASSERT_NE(item, nullptr) << name;
    ASSERT_TRUE(item->isVisible()) << name;
    item->activate();
  }

  std::weak_ptr<ActionList> m_bar;
};

// --- building -----------------------------------------------------------------------------------

struct LayoutCase {
  const char* name;
  std::vector<int> actions;
  ActionListParam param;
  // Expected in creation order, not left to right on the screen.
  std::vector<Placed> buttons;
};

class ActionListLayoutTest : public ActionListTest, public ::testing::WithParamInterface<LayoutCase> {};

// Places step 190 px left from the pass button: 1040, 850, 660, 470. Four buttons still share one
// row. With five, the pass button and the first action stay at y 185, and the rest start again
// from 1040 at y 345.
TEST_P(ActionListLayoutTest, ButtonsRunLeftFromThePassButton) {
  const LayoutCase& c = GetParam();
  makeSeat({11, 12, 13});
  ActionList& bar = open(c.actions, c.param);
  EXPECT_EQ(placed(), c.buttons);
  // An empty action list builds no buttons, so the bar's position and width are checked only when
  // there are some.
  if (!c.actions.empty()) {
    EXPECT_EQ(bar.getPositionY(), 185);
    EXPECT_EQ(bar.getContentSize().width, 1280);
  }
}

ActionListParam startParam() {
  ActionListParam p;
  p.isGameStart = true;
  return p;
}
// Two candidates mean the tap can't name a tile yet, so the gang button is expected with tag -1
// instead of its action id.
ActionListParam twoConcealed() {
  ActionListParam p = discard(0, 35);
  p.anGangCards = {12, 33};
  return p;
}
ActionListParam badCandidate() {
  ActionListParam p = discard(0, 35);
  p.anGangCards = {0, 33};
  return p;
}

// Comes first in each non-empty layout, since the pass button is made before the actions.
const Placed kPass{"action_101", 101, 1040, 185};

// Action 15 ends the list, so in {2, 15, 7} the 7 gets no button. Action 23 is merely skipped, so
// in {23, 2} the 2 still gets one and takes the first free place, 850. A concealed gang moves
// behind the others: {5, 6, 8} is laid out as 6, 8, 5. A claim on tile 0 leaves only the pass
// button.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActionListLayoutTest,
    ::testing::Values(
        LayoutCase{"peng", {2}, discard(25), {kPass, {"action_2", 2, 850, 185}}},
        LayoutCase{"four_offers_two_rows",
                   {1, 2, 3, 7},
                   discard(25),
                   {kPass, {"action_1", 1, 850, 185}, {"action_2", 2, 1040, 345}, {"action_3", 3, 850, 345},
                    {"action_7", 7, 660, 345}}},
        LayoutCase{"concealed_gang_last",
                   {5, 6, 8},
                   twoConcealed(),
                   {kPass, {"action_6", 6, 850, 185}, {"action_8", 8, 660, 185}, {"action_5", -1, 470, 185}}},
        LayoutCase{"pass_only", {1}, discard(-1), {kPass}},
        LayoutCase{"cut_at_14_to_21", {2, 15, 7}, discard(25), {kPass, {"action_2", 2, 850, 185}}},
        LayoutCase{"start_ting_and_hu", {6, 8}, startParam(),
                   {kPass, {"action_6", 6, 850, 185}, {"action_8", 8, 660, 185}}},
        LayoutCase{"start_hu_alone", {8}, startParam(), {kPass, {"action_8", 8, 850, 185}}},
        LayoutCase{"after_an_own_flower", {6, 8}, ActionListParam::ofFlower(MjActionButtonData{}),
                   {kPass, {"action_6", 6, 850, 185}, {"action_8", 8, 660, 185}}},
        LayoutCase{"no_picture_no_button", {23, 2}, discard(25), {kPass, {"action_2", 2, 850, 185}}},
        LayoutCase{"no_tile_no_button", {5}, badCandidate(), {kPass, {"action_5", -1, 850, 185}}},
        LayoutCase{"discard_zero_is_no_tile", {2}, discard(0), {kPass}},
        LayoutCase{"empty", {}, discard(25), {}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ActionListTest, ButtonsAreImageItemsGreyedWhenPressed) {
  engine::installDrawables();
  auto item = ActionBtn::createWithType(Define::action_buTing, 0);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->getName(), "action_110");
  EXPECT_EQ(item->getNormalImageName(), "games/common/mj/games/game_btn_buting.png");
  ASSERT_NE(item->getSelectedImage(), nullptr);
  // The pressed look is the image tinted grey.
  EXPECT_EQ(item->getSelectedImage()->getColor(), (engine::Color3B{166, 166, 166}));
  EXPECT_GT(item->getContentSize().width, 0) << "the picture is drawn";
  for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 101, 102, 110}) {
    EXPECT_NE(ActionBtn::imageName(id), nullptr) << id;
  }
  // An id without a picture gives null rather than a blank item, so whoever builds a bar has to
  // check the result.
  for (int id : {0, 23, 29, 103, 14}) EXPECT_EQ(ActionBtn::createWithType(id, 0), nullptr) << id;
}

// --- taps ---------------------------------------------------------------------------------------

struct TapCase {
  const char* name;
  std::vector<int> actions;
  ActionListParam param;
  bool tingSent;
  // Matters only for passing a gang once ting has been sent: `discard` plays the drawn tile as
  // {31002, 35}, `send` answers the pass as {31004, 5, 0, 35}.
  TingGangPass rule;
  std::vector<std::string> taps;
  // An answer reads 31004, the action, 1 for taking it or 0 for passing, then the tile. Gangs and
  // chi add -1 and the tiles of the meld: an exposed gang on 25 is {31004, 3, 1, 25, -1, 25, 25,
  // 25, 25}.
  std::vector<std::vector<int>> sent;
  std::optional<bool> canPlay;  // the own discard permission afterwards, when the tap sets it
  std::vector<std::string> playLayerCalls;
};

class ActionListTapTest : public ActionListTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(ActionListTapTest, SendsItsAnswerAndCloses) {
  const TapCase& c = GetParam();
  makeSeat({12, 12, 12, 33, 33, 33, 33, 35});
  own().setHasSendTing(c.tingSent);
  // Starts the permission at the opposite of the expected value, so a tap that fails to set it is
  // caught. Rows without an expectation start at true and must stay there.
  own().setCanPlay(!c.canPlay.value_or(false));
  const bool unchanged = !c.canPlay.has_value();
  const bool before = own().getCanPlay();
  open(c.actions, c.param, c.rule);
  // Opening the bar may record calls too; dropping them leaves only what the taps caused.
  m_playLayer->calls.clear();
  for (const std::string& name : c.taps) tap(name);
  EXPECT_EQ(sends(), c.sent);
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(own().getCanPlay(), unchanged ? before : *c.canPlay);
  EXPECT_EQ(m_playLayer->calls, c.playLayerCalls);
}

// The drawn tile is fixed at 35 so that it differs from the candidates. Taking a gang must send
// the candidate, such as 33, while passing sends 35.
ActionListParam gangs(std::vector<int> concealed, std::vector<int> added) {
  ActionListParam p = discard(0, 35);
  p.anGangCards = std::move(concealed);
  p.addGangCards = std::move(added);
  return p;
}

const std::vector<std::string> kTouchOn{"touch on"};
const std::vector<std::string> kRemoveBar{"removeActionNode"};

// A pass answers with the first action of the bar: {1, 2} on tile 15 sends {31004, 1, 0, 15} and
// takes the discard permission away. Passing an own draw leaves the permission alone. After ting,
// passing a self-drawn hu sends no pass at all but discards the drawn tile.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActionListTapTest,
    ::testing::Values(
        TapCase{"peng", {2}, discard(25), false, TingGangPass::discard, {"action_2"}, {{31004, 2, 1, 25}}, {}, {}},
        TapCase{"exposed_gang", {3}, discard(25), false, TingGangPass::discard, {"action_3"},
                {{31004, 3, 1, 25, -1, 25, 25, 25, 25}}, {}, {}},
        TapCase{"hu_on_discard", {7}, discard(25), false, TingGangPass::discard, {"action_7"}, {{31004, 7, 1, 25}},
                {}, {}},
        TapCase{"self_drawn_hu", {8}, discard(21, 35), false, TingGangPass::discard, {"action_8"},
                {{31004, 8, 1, 35}}, {}, {}},
        // No tile at the hand's start: `acC0` stays out.
        TapCase{"start_hu", {8}, startParam(), false, TingGangPass::discard, {"action_8"}, {{31004, 8, 1}}, {}, {}},
        TapCase{"one_concealed_gang", {5}, gangs({33}, {}), false, TingGangPass::discard, {"action_5"},
                {{31004, 5, 1, 33, -1, 33, 33, 33, 33}}, {}, {}},
        TapCase{"concealed_choice", {5}, gangs({12, 33}, {}), false, TingGangPass::discard, {"action_5", "gang_33"},
                {{31004, 5, 1, 33, -1, 33, 33, 33, 33}}, {}, kTouchOn},
        TapCase{"added_choice", {4}, gangs({}, {11, 13}), false, TingGangPass::discard, {"action_4", "gang_11"},
                {{31004, 4, 1, 11, -1, 11, 11, 11, 11}}, {}, kTouchOn},
        TapCase{"pass_claim", {1, 2}, discard(15), false, TingGangPass::discard, {"action_101"}, {{31004, 1, 0, 15}},
                false, kTouchOn},
        TapCase{"pass_self_drawn_before_ting", {8}, discard(21, 35), false, TingGangPass::discard, {"action_101"},
                {{31004, 8, 0, 35}}, {}, kTouchOn},
        TapCase{"pass_self_drawn_after_ting", {8}, discard(21, 35), true, TingGangPass::discard, {"action_101"},
                {{31002, 35}},
                {}, {"touch on", "removeActionNode", "playerSound 0 35"}},
        TapCase{"pass_gang_after_ting_discards", {5}, gangs({33}, {}), true, TingGangPass::discard, {"action_101"},
                {{31002, 35}}, {}, {"touch on", "removeActionNode", "playerSound 0 35"}},
        TapCase{"pass_gang_after_ting_sends", {5}, gangs({33}, {}), true, TingGangPass::send, {"action_101"},
                {{31004, 5, 0, 35}}, {}, kTouchOn},
        TapCase{"pass_without_tiles_allows_play", {6}, discard(0), false, TingGangPass::discard, {"action_101"},
                {{31004, 6, 0, 0}}, true, kTouchOn},
        TapCase{"pass_at_start", {8}, startParam(), false, TingGangPass::discard, {"action_101"}, {{31004, 8, 0}}, {},
                kTouchOn},
        TapCase{"pass_only_bar", {1}, discard(-1), false, TingGangPass::discard, {"action_101"}, {{31004, 1, 0, -1}},
                false, kTouchOn}),
    [](const auto& row) { return std::string(row.param.name); });

// Looks at the raw message, because the integer view used elsewhere shows just three values here.
// The tile's slot is still present as a fourth argument, holding an empty value and not 0.
TEST_F(ActionListTest, AnAnswerWithoutATileCarriesNoTileAtAll) {
  makeSeat({11});
  open({8}, startParam());
  tap("action_8");
  ASSERT_EQ(m_sent.size(), 1u);
  ASSERT_EQ(m_sent[0].size(), 4u);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(m_sent[0][3]));
}

// Choices run through the candidates backwards, 160 px apart from x 550, so {12, 33} puts 33 on
// the right. Tags are 200 plus the tile for concealed gangs and 300 plus the tile for added ones:
// 233 and 313.
TEST_F(ActionListTest, GangChoicesStandRightToLeftAndReplaceEachOther) {
  makeSeat({12, 12, 12, 12, 33, 33, 33, 33});
  ActionListParam p = gangs({12, 33}, {11, 13});
  ActionList& bar = open({4, 5}, p);
  tap("action_5");
  EXPECT_EQ(placed(), (std::vector<Placed>{kPass, {"action_4", -1, 850, 185}, {"gang_33", 233, 550, 170},
                                           {"gang_12", 212, 390, 170}}));
  // The second gang button swaps out the first one's choices. Both gang buttons are gone by now,
  // while the pass button remains, so the player can still decline.
  tap("action_4");
  EXPECT_EQ(placed(), (std::vector<Placed>{kPass, {"gang_13", 313, 550, 170}, {"gang_11", 311, 390, 170}}));
  EXPECT_EQ(bar.gangItems.size(), 2u);
  EXPECT_TRUE(sends().empty());
  EXPECT_TRUE(isOpen());
}

// --- chi ----------------------------------------------------------------------------------------

TEST_F(ActionListTest, ChiOptionsStandByTheirCountAndSendThePickedRun) {
  for (const bool three : {false, true}) {
    SCOPED_TRACE(three ? "a bar of three" : "a bar of one");
    // Both rounds share one fixture, so the first round's answer has to go before the second is
    // compared.
    m_sent.clear();
    makeSeat({13, 14, 16, 17});
    open(three ? std::vector<int>{1, 2, 7} : std::vector<int>{1}, discard(15));
    tap("action_1");
    // A fuller bar shifts the options 100 px left. At 220 px apart they stand at 550, 330, 110 or
    // at 450, 230, 10.
    const int x0 = three ? 450 : 550;
    std::vector<Placed> options{{"chi_15", 112, x0, 170}, {"chi_14", 111, x0 - 220, 170}, {"chi_13", 110, x0 - 440, 170}};
    std::vector<Placed> shown = placed();
    ASSERT_GE(shown.size(), 3u);
    // Only the last three are compared, because the pass button and other actions may come ahead
    // of the options.
    EXPECT_EQ(std::vector<Placed>(shown.end() - 3, shown.end()), options);
    EXPECT_TRUE(isOpen());
    tap("chi_14");
    EXPECT_EQ(sends(), (std::vector<std::vector<int>>{{31004, 1, 1, 15, -1, 14, 15, 16}}));
    EXPECT_FALSE(isOpen());
    // The recorded calls aren't cleared between rounds, so one "touch on" per round adds up to 2.
    EXPECT_EQ(m_playLayer->count("touch on"), three ? 2u : 1u);
  }
}

struct ChiCase {
  const char* name;
  int gameId;
  int laizi;
  std::vector<int> hand;
  int discard;
  std::vector<std::vector<int>> options;
};

class ChiOptionsTest : public ActionListTest, public ::testing::WithParamInterface<ChiCase> {};

// Asks the static function directly, without a bar. In game 10007 with laizi 15, a 47 plays as 15,
// so 14, 47 and 16 make a run; in game 10008 it stays 47 and fits only 45 and 46. The laizi itself
// is left out: with laizi 14, the hand 13, 14, 16 offers nothing for 15.
TEST_P(ChiOptionsTest, FromTheHand) {
  const ChiCase& c = GetParam();
  ::test::setGame(store(), c.gameId);
  store().setLaizi(c.laizi);
  makeSeat(c.hand);
  EXPECT_EQ(ActionList::getChiOptions(store(), c.discard), c.options);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChiOptionsTest,
    ::testing::Values(ChiCase{"three_runs", 10007, 1, {13, 14, 16, 17}, 15, {{13, 14, 15}, {14, 15, 16}, {15, 16, 17}}},
                      ChiCase{"white_dragon_stands_in", 10007, 15, {13, 14, 47}, 16, {{14, 47, 16}}},
                      ChiCase{"discarded_white_dragon", 10007, 15, {13, 14, 16}, 47, {{13, 14, 47}, {14, 47, 16}}},
                      ChiCase{"wild_tile_never_chis", 10007, 14, {13, 14, 16}, 15, {}},
                      ChiCase{"changzhou_47_is_47", 10008, 15, {45, 46}, 47, {{45, 46, 47}}},
                      ChiCase{"changzhou_47_no_stand_in", 10008, 15, {13, 14}, 47, {}},
                      ChiCase{"none", 10007, 1, {11, 19}, 15, {}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ActionListTest, OneChiOptionIsSentAtOnceAndNoneLeavesTheBarOpen) {
  store().setLaizi(15);
  makeSeat({13, 14, 47});
  open({1}, discard(16));
  tap("action_1");
  EXPECT_EQ(sends(), (std::vector<std::vector<int>>{{31004, 1, 1, 16, -1, 14, 47, 16}}));
  EXPECT_FALSE(isOpen());

  makeSeat({11, 19});
  open({1}, discard(15));
  tap("action_1");
  // Still the single answer from the first half, so the tap without options has sent nothing.
  EXPECT_TRUE(sends().size() == 1u);
  EXPECT_TRUE(isOpen());
  EXPECT_EQ(placed(), (std::vector<Placed>{kPass, {"action_1", 1, 850, 185}}));
}

// --- ting ---------------------------------------------------------------------------------------

TEST_F(ActionListTest, TingHandsTheDiscardToTheHand) {
  makeSeat({13, 14, 16, 17, 35});
  ActionListParam p = discard(0, 35);
  p.tingCards = {13, 35};
  open({6, 8}, p);
  m_playLayer->calls.clear();
  tap("action_6");
  EXPECT_TRUE(sends().empty());
  EXPECT_FALSE(isOpen());
  EXPECT_TRUE(own().getCanPlay());
  EXPECT_TRUE(own().getHasClickTing());
  std::vector<int> states;
  for (const MjPtr& tile : hand()) states.push_back(tile->_state);
  EXPECT_EQ(states, (std::vector<int>{4, 3, 3, 3, 4}));
  EXPECT_EQ(m_playLayer->calls, (std::vector<std::string>{"touch on", "setLastMjNormal", "showBuTing 850"}));
}

// --- the trusteeship overlay ---------------------------------------------------------------------

TEST_F(ActionListTest, EveryTapOnTheOverlayAsksAgainAndNothingBelowIsTouched) {
  engine::installDrawables();
  auto robot = Robot::create();
  m_playLayer->addChild(robot, Define::e_zorder_player_layer_substitute);
  int below = 0;
  auto listener = engine::EventListenerTouchOneByOne::create();
  // Counts touches that get past the overlay. Returning true claims them, as a real hand would.
  listener->onTouchBegan = [&](const engine::Touch&, engine::Event&) {
    ++below;
    return true;
  };
  auto hand = engine::Node::create();
  // Added after the overlay but at z-order 0, so the z-order and not the order of adding must keep
  // the overlay in front.
  m_playLayer->addChild(hand, 0);
  engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, hand.get());
  effects();

  auto* panel = robot->getChildren().front()->getChildByName(Robot::kPanelName);
  auto* button = robot->getChildren().front()->getChildByName(Robot::kButtonName);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(panel->getPosition(), engine::Vec2(640, 0));
  EXPECT_EQ(button->getPositionY(), button->getContentSize().height / 2 + 30);
  // The panel is centred on y 0, so only its upper half is on screen. That half must reach above
  // 150, the height of the highest tap below.
  EXPECT_GT(panel->getContentSize().height / 2, 150) << "the panel covers the hand";

  auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
  int id = 1;
  // Left, middle and right of the panel, to show that the whole panel answers and not just the
  // button.
  for (const engine::Vec2 point : {engine::Vec2(200, 60), engine::Vec2(640, 60), engine::Vec2(1200, 150)}) {
    dispatcher.dispatchTouchBegan(id, point);
    dispatcher.dispatchTouchEnded(id, point);
    ++id;
    wait(0.02);
  }
  EXPECT_EQ(below, 0);
  // The round brackets make three copies of {30008, 0}, one for each tap.
  EXPECT_EQ(sends(), (std::vector<std::vector<int>>(3, {30008, 0})));
  const std::vector<std::string> played = effects();
  EXPECT_EQ(std::count_if(played.begin(), played.end(),
                          [](const std::string& p) { return p.find("anniu") != std::string::npos; }),
            3);
  EXPECT_EQ(robot->getParent(), m_playLayer.get()) << "the overlay stays until the answer";

  // A touch above the panel must reach the hand. This also proves the listener works, so the zero
  // count before it means the overlay really swallowed the taps.
  dispatcher.dispatchTouchBegan(id, engine::Vec2(640, 500));
  dispatcher.dispatchTouchEnded(id, engine::Vec2(640, 500));
  wait(0.02);
  EXPECT_EQ(below, 1) << "above the overlay the hand's touch goes on";
}

}  // namespace
}  // namespace app::rizirave::test

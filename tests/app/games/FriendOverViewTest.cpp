// The hand result window of a friend room: the title, the scoring texts of both games, the
// row order, the tiles of a row, the marks, and what its one button does.
#include "InRoomFixture.h"
#include "app/games/rizirave/mediator/game/dialog/FriendOverView.h"
#include "app/games/rizirave/mediator/game/model/Mj.h"
#include "app/games/rizirave/mediator/game/model/TableAtlases.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "GameRules.h"

namespace app::test {
namespace {

using rizirave::Mj;
using rizirave::ScoreItem;

// Builds a row by way of JSON and readRow, so the tests also exercise the parsing of the message.
// The name is derived from the id, as in 玩家20002.
ScoreItem scoreRow(std::int64_t id, int total, std::vector<int> clC = {}, Json extra = Json::object()) {
  Json body{{"usID", id}, {"niN", "玩家" + std::to_string(id)}, {"toG", total}, {"clC", clC}};
  // The extra keys are written last and therefore replace a standard one of the same name.
  for (auto it = extra.begin(); it != extra.end(); ++it) body[it.key()] = *it;
  ScoreItem item;
  item.readRow(body);
  return item;
}

class FriendOverViewTest : public InRoomWindowTest {
 protected:
  void SetUp() override {
    InRoomWindowTest::SetUp();
    rizirave::loadTableAtlases();
  }

  // Totals by seat 1..4 (the fixture's players), nothing else.
  static FriendOverView::HandResult totals(std::array<int, 4> byseat, int winType = 3) {
    // The default type 3 stands for a hand nobody won; tests with a winner pass 1 or 2. scoreItems
    // is keyed by seats from 1, whereas both arrays start at 0, hence the seat minus one.
    FriendOverView::HandResult r;
    r.winType = winType;
    const auto players = fixturePlayers();
    for (int seat = 1; seat <= 4; ++seat) r.scoreItems[seat] = scoreRow(players[seat - 1].id, byseat[seat - 1]);
    return r;
  }
  // The result of a hand played at the test's table (its store), as the table hands it over.
  std::shared_ptr<FriendOverView> open(FriendOverView::HandResult r) {
    // The table is attached on opening, not when the result is built, so changes a test makes to
    // the store or the game in between are in force. The argument is a copy, which leaves the
    // caller's result usable.
    r.table = rizirave::MjProxy::current();
    return stack().pushWnd<FriendOverView>(std::move(r));
  }
  template <class T>
  static T* get(const FriendOverView& wnd, const std::string& name) {
    return engine::ui::findWidget<T>(wnd.getRoot().get(), name);
  }
  static engine::ui::Widget* row(const FriendOverView& wnd, int r) {
    // Rows are numbered from 1 in these tests, list items from 0.
    return get<engine::ui::ListView>(wnd, "lv_player")->getItem(r - 1);
  }
  template <class T>
  static T* inRow(const FriendOverView& wnd, int r, const std::string& name) {
    // The search starts at the row because the same widget names occur in each of the four rows.
    return engine::ui::findWidget<T>(row(wnd, r), name);
  }

 public:
  // The tiles of a row's panel: {value, x, marked wild, badged}.
  struct Tile {
    int value;
    float x;
    bool wild;
    bool badge;
    bool operator==(const Tile&) const = default;
  };

 protected:
  // Tiles come out in the order of the panel's children, so a comparison checks sequence and
  // position together. Children that are not tiles are passed over, and the two marks are
  // recognised by the names of a tile's own children.
  static std::vector<Tile> tiles(const FriendOverView& wnd, int r) {
    std::vector<Tile> out;
    for (const auto& child : inRow<engine::ui::Widget>(wnd, r, "pan_mj")->getChildren()) {
      if (auto* tile = dynamic_cast<Mj*>(child.get())) {
        out.push_back({tile->getValue(), tile->getPositionX(), tile->getChildByName("mjLaizi") != nullptr,
                       tile->getChildByName("icon_hu") != nullptr});
      }
    }
    return out;
  }
};

// The test library finds this function through the namespace of Tile and uses it to print readable
// tiles when a comparison fails. It stands outside the fixture, which is why Tile is public.
void PrintTo(const FriendOverViewTest::Tile& t, std::ostream* os) {
  *os << "{" << t.value << " @" << t.x << (t.wild ? " wild" : "") << (t.badge ? " hu" : "") << "}";
}

TEST_F(FriendOverViewTest, TheTitleFollowsTheOwnTotal) {
  const std::string win = "games/common/mj/friendRoom/mjOver/text_win.png";
  struct Case {
    std::array<int, 4> totals;
    bool visible;
    std::string image;
  };
  // The own seat is the first total. With it at 0 the others decide: four zeros are a drawn hand
  // with its own title, while 4 and -4 elsewhere mean somebody won and the title is hidden. Its
  // picture then stays the winning one, so visibility has to be checked too. The hand type is 3
  // throughout, so the title goes by totals alone.
  for (const Case& c : {Case{{3, -1, -1, -1}, true, win}, Case{{-4, 12, -4, -4}, true, FriendOverView::kFailTitle},
                        Case{{0, 0, 0, 0}, true, FriendOverView::kBureauTitle}, Case{{0, 4, -4, 0}, false, win}}) {
    auto wnd = open(totals(c.totals));
    auto* title = get<engine::ui::ImageView>(*wnd, "img_title");
    EXPECT_EQ(title->isVisible(), c.visible) << c.totals[0];
    EXPECT_EQ(title->getShownImage(), c.image) << c.totals[0];
    stack().popAllWnd();
  }
}

TEST_F(FriendOverViewTest, ADrawnHandShowsNoWinMarkTextOrWinningTile) {
  FriendOverView::HandResult r = totals({0, 0, 0, 0});
  // A winning tile is supplied on purpose: in a drawn hand it must be ignored, leaving three tiles
  // in the row of seat 2.
  r.huMj = 11;
  r.scoreItems[2].closeCards = {11, 12, 13};
  auto wnd = open(r);
  EXPECT_EQ(wnd->getScoringText(), "");
  for (int i = 1; i <= 4; ++i) {
    EXPECT_FALSE(inRow<engine::ui::ImageView>(*wnd, i, "img_hu")->isVisible()) << i;
    EXPECT_EQ(inRow<engine::ui::Text>(*wnd, i, "lab_fan")->getString(), "") << i;
    EXPECT_EQ(inRow<engine::ui::Text>(*wnd, i, "lab_point")->getString(), "0") << i;
  }
  // Seat 2 is row 4 (the owner sits in seat 3): its three tiles, no winning tile added.
  EXPECT_EQ(tiles(*wnd, 4), (std::vector<Tile>{{11, 0, false, false}, {12, 50, false, false}, {13, 100, false, false}}));
}

TEST_F(FriendOverViewTest, ScoringTextOfTheXuzhouGame) {
  // The unit goes by the item's name: 自摸 and 点炮 are given in 倍底注, the others in 番. The value may
  // be a number or digits in text, so "4" reads as 4番.
  ScoreItem winner = scoreRow(1, 12, {}, {{"PoN", {"自摸", "清一色"}}, {"PoS", {2, "4"}}});
  EXPECT_EQ(FriendOverView::scoringText(winner, ::test::handResultRulesOf(10007)), " 自摸 2倍底注 清一色 4番");
  ScoreItem pao = scoreRow(1, 12, {}, {{"PoN", {"点炮", "跑配", "七对"}}, {"PoS", {1, 2.5, 8}}});
  EXPECT_EQ(FriendOverView::scoringText(pao, ::test::handResultRulesOf(10007)), " 点炮 1倍底注 跑配 2.5番 七对 8番");
  // A value that is no number still stands beside its own name.
  ScoreItem odd = scoreRow(1, 12, {}, {{"PoN", {"甲", "乙", "丙"}}, {"PoS", {2, nullptr, "3"}}});
  EXPECT_EQ(FriendOverView::scoringText(odd, ::test::handResultRulesOf(10007)), " 甲 2番 乙 0番 丙 3番");
  ScoreItem none = scoreRow(1, 12);
  EXPECT_EQ(FriendOverView::scoringText(none, ::test::handResultRulesOf(10007)), "");
}

TEST_F(FriendOverViewTest, ScoringTextOfTheChangzhouGame) {
  // Flowers are written as a count, 花X3. 自摸 adds no text of its own, 四癞子 is renamed, and a value
  // of 0 leaves the bare name B. In this row 4 is given in 番 and 150 in 倍底注, while the added item
  // D takes 倍.
  ScoreItem winner = scoreRow(1, 12, {},
                              {{"PoN", {"花", "自摸", "四癞子", "A", "B"}},
                               {"PoS", {3, 1, 4, 150, 0}},
                               {"adPN", {"D"}},
                               {"adPS", {2}}});
  EXPECT_EQ(FriendOverView::scoringText(winner, ::test::handResultRulesOf(10008)), "花X3   四原子 4番   A 150倍底注   B  D 2倍");
  // The new name is stored in the item itself, at index 2 where 四癞子 was, so later readers of the
  // row see it as well.
  EXPECT_EQ(winner.policyName[2], "四原子");
  // Only an added item: no blank before its value.
  ScoreItem added = scoreRow(1, 12, {}, {{"PoN", {"普通自摸"}}, {"PoS", {1}}, {"adPN", {"D"}}, {"adPS", {2}}});
  EXPECT_EQ(FriendOverView::scoringText(added, ::test::handResultRulesOf(10008)), "  D2倍");
}

TEST_F(FriendOverViewTest, RowsStartAtTheOwnersSeatOrAtSeatOne) {
  // Each total equals its seat number, which lets the points show which seat a row belongs to.
  const FriendOverView::HandResult r = totals({1, 2, 3, 4});
  // User 20002 sits in seat 3, so the rows run 3, 4 and then wrap round to 1, 2. An unknown owner
  // and no owner both give the plain order.
  EXPECT_EQ(FriendOverView::rowSeats(r.scoreItems, 20002), (std::vector<int>{3, 4, 1, 2}));
  EXPECT_EQ(FriendOverView::rowSeats(r.scoreItems, 99999), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(FriendOverView::rowSeats(r.scoreItems, std::nullopt), (std::vector<int>{1, 2, 3, 4}));
  auto wnd = open(r);
  // The two characters take one unit each and digits half a unit, so 玩家 plus 2000 makes four and
  // the last digit of 20002 is dropped.
  EXPECT_EQ(inRow<engine::ui::Text>(*wnd, 1, "lab_nick")->getString(), "玩家2000");  // cut to four units
  EXPECT_EQ(inRow<engine::ui::Text>(*wnd, 1, "lab_point")->getString(), "+3");
  EXPECT_EQ(inRow<engine::ui::Text>(*wnd, 3, "lab_point")->getString(), "+1");
}

TEST_F(FriendOverViewTest, TheWinnersTilesAfterItsMeldsWildTilesFirstAndTheWinningTileBadged) {
  rizirave::MjProxy& store = rizirave::MjProxy::getInstance();
  store.setLaizi(25);
  store.getPlayer(1)->addMeld({21, 22, 23}, 1, 4);
  store.getPlayer(1)->addMeld({35, 35, 35}, 2, 3);
  FriendOverView::HandResult r = totals({12, -4, -4, -4}, 1);
  r.huMj = 11;
  // The hand already includes the winning 11. One of the two leaves it and returns as the last,
  // badged tile, so five tiles stay five. The two 25s are the wild tile and move to the front; the
  // rest follow as 17, 11.
  r.scoreItems[1].closeCards = {11, 25, 17, 25, 11};
  auto wnd = open(r);
  // Seat 1 is row 3.
  EXPECT_EQ(tiles(*wnd, 3), (std::vector<Tile>{{21, 0, false, false},
                                              {22, 50, false, false},
                                              {23, 100, false, false},
                                              {35, 160, false, false},
                                              {35, 210, false, false},
                                              {35, 260, false, false},
                                              {25, 320, true, false},
                                              {25, 370, true, false},
                                              {17, 420, false, false},
                                              {11, 470, false, false},
                                              {11, 530, false, true}}));
  // Index 2 is row 3. The stored hand keeps the order it was sent in, so the arrangement on screen
  // must not be done on this data.
  EXPECT_EQ(wnd->getSortScoreitems()[2].closeCards, (std::vector<int>{11, 25, 17, 25, 11}));
  // Despite its name, this variable holds the row's whole tile panel; the badge is the child
  // looked up inside the loop.
  auto* badge = row(*wnd, 3)->findByName("pan_mj");
  ASSERT_NE(badge, nullptr);
  for (const auto& child : badge->getChildren()) {
    auto* tile = dynamic_cast<Mj*>(child.get());
    // The loop would check nothing if no tile had a badge, but the comparison above has already
    // established that there is exactly one.
    if (!tile || !tile->getChildByName("icon_hu")) continue;
    engine::Node* icon = tile->getChildByName("icon_hu");
    EXPECT_EQ(icon->getAnchorPoint(), (engine::Vec2{1, 1}));
    EXPECT_FLOAT_EQ(icon->getScaleX(), 0.8f);
    EXPECT_EQ(icon->getPosition(), (engine::Vec2{25, tile->getContentSize().height / 2}));
  }
  // The mark is 50 px wide on a wild tile.
  for (const auto& child : badge->getChildren()) {
    auto* tile = dynamic_cast<Mj*>(child.get());
    if (!tile || !tile->getChildByName("mjLaizi")) continue;
    engine::Node* mark = tile->getChildByName("mjLaizi");
    // The width is taken after scaling, so the check holds whatever the size of the picture. It
    // matches the 50 from one tile to the next, which keeps marks of neighbouring wild tiles from
    // overlapping.
    EXPECT_NEAR(mark->getContentSize().width * mark->getScaleX(), 50, 0.01);
  }
}

TEST_F(FriendOverViewTest, WithoutMeldsTheHandStartsAtZeroAndTheWinningTileSitsTenFurther) {
  FriendOverView::HandResult r = totals({12, -4, -4, -4}, 1);
  r.huMj = 11;
  // One 11 is taken out, which leaves four tiles at 0 to 150. The next place would be 200, and the
  // extra 10 gives 210.
  r.scoreItems[1].closeCards = {11, 12, 13, 14, 11};
  auto wnd = open(r);
  std::vector<float> xs;
  for (const Tile& t : tiles(*wnd, 3)) xs.push_back(t.x);
  EXPECT_EQ(xs, (std::vector<float>{0, 50, 100, 150, 210}));
  EXPECT_TRUE(tiles(*wnd, 3).back().badge);
}

TEST_F(FriendOverViewTest, TwoWinnersShareTheTextAndOnlyTheFirstGetsTheWinningTile) {
  // Seats 2 and 3 both win, and their rows are replaced below to give them different scoring
  // items. The hands have no 19, since it came from a discard.
  FriendOverView::HandResult r = totals({-8, 4, 4, 0}, 2);
  r.huMj = 19;
  r.scoreItems[2] = scoreRow(20001, 4, {11, 12}, {{"PoN", {"点炮"}}, {"PoS", {1}}});
  r.scoreItems[3] = scoreRow(20002, 4, {21, 22}, {{"PoN", {"七对"}}, {"PoS", {2}}});
  auto wnd = open(r);
  // Rows: seat 3, 4, 1, 2.
  EXPECT_EQ(wnd->getScoringText(), " 点炮 1倍底注");
  for (int rowNo : {1, 4}) {
    EXPECT_TRUE(inRow<engine::ui::ImageView>(*wnd, rowNo, "img_hu")->isVisible());
    EXPECT_EQ(inRow<engine::ui::Text>(*wnd, rowNo, "lab_fan")->getString(), " 点炮 1倍底注");
  }
  // Here the winning tile is added to the hand, not taken from it: 11 and 12 stand at 0 and 50, so
  // 19 goes to 100 plus the gap of 10. Seat 3 keeps its two tiles, because the one discarded tile
  // is shown once.
  EXPECT_EQ(tiles(*wnd, 4).back(), (Tile{19, 110, false, true}));
  EXPECT_EQ(tiles(*wnd, 1).size(), 2u);
  // On a discard every losing row carries the discard mark, moved 50 px left.
  auto* loser = inRow<engine::ui::ImageView>(*wnd, 3, "img_hu");
  EXPECT_TRUE(loser->isVisible());
  EXPECT_EQ(loser->getShownImage(), FriendOverView::kFangpaoMark);
  // The winning row serves as the reference, as its mark stays where the layout puts it.
  EXPECT_EQ(loser->getPositionX(), inRow<engine::ui::ImageView>(*wnd, 1, "img_hu")->getPositionX() - 50);
  EXPECT_FALSE(inRow<engine::ui::ImageView>(*wnd, 2, "img_hu")->isVisible());  // 0: neither
}

TEST_F(FriendOverViewTest, BankerPaoAndFlowerMarks) {
  rizirave::MjProxy& store = rizirave::MjProxy::getInstance();
  // Seat 4 is left without a value to show that not having chosen looks the same as having chosen
  // 0.
  store.getPlayer(1)->setPaoNum(0);
  store.getPlayer(2)->setPaoNum(1);
  store.getPlayer(3)->setPaoNum(2);
  FriendOverView::HandResult r = totals({1, -1, 0, 0});
  // The banker is given by user id, not by seat: 20001 is seat 2 and so appears in row 4.
  r.bankerId = 20001;
  // 60 lies outside the range 51 to 58 that has labels; the window must cope with it while still
  // showing 51 and 58.
  r.scoreItems[4].flowerCards = {51, 58, 60};
  auto wnd = open(r);
  struct Marks {
    bool zhuang, zui1, zui2;
  };
  // Rows: seat 3 (pao 2), 4 (not chosen), 1 (0), 2 (1, the banker).
  const Marks expected[] = {{false, true, true}, {false, false, false}, {false, false, false}, {true, true, false}};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(inRow<engine::ui::ImageView>(*wnd, i, "img_zhuang")->isVisible(), expected[i - 1].zhuang) << i;
    EXPECT_EQ(inRow<engine::ui::ImageView>(*wnd, i, "zuizi_1")->isVisible(), expected[i - 1].zui1) << i;
    EXPECT_EQ(inRow<engine::ui::ImageView>(*wnd, i, "zuizi_2")->isVisible(), expected[i - 1].zui2) << i;
  }
  EXPECT_TRUE(inRow<engine::ui::Text>(*wnd, 2, "lab_hua51")->isVisible());
  EXPECT_TRUE(inRow<engine::ui::Text>(*wnd, 2, "lab_hua58")->isVisible());
  EXPECT_FALSE(inRow<engine::ui::Text>(*wnd, 2, "lab_hua52")->isVisible());
  // Each label names its flower in tile order: 57 the chrysanthemum, 58 the bamboo.
  const char* flowers[] = {"春", "夏", "秋", "冬", "梅", "兰", "菊", "竹"};
  for (int tile = 51; tile <= 58; ++tile) {
    EXPECT_EQ(inRow<engine::ui::Text>(*wnd, 2, "lab_hua" + std::to_string(tile))->getString(), flowers[tile - 51])
        << tile;
  }

  // The changzhou game shows no pao marks.
  stack().popAllWnd();
  ::test::setGame(store, 10008);
  // Row 1 had both marks in the previous window, so a hidden one here is down to the game.
  wnd = open(totals({1, -1, 0, 0}));
  EXPECT_FALSE(inRow<engine::ui::ImageView>(*wnd, 1, "zuizi_1")->isVisible());
}

TEST_F(FriendOverViewTest, TheRuleLineAndTheWildTileCell) {
  // The last argument is the amount added on a win. The first game ignores it, the second appends
  // it as 胡牌加2底, and without a value nothing is appended there either.
  EXPECT_EQ(FriendOverView::ruleLine({"  下嘴", "  可吃"}, ::test::handResultRulesOf(10007), 2), "  下嘴  可吃");
  EXPECT_EQ(FriendOverView::ruleLine({"  下嘴", "  可吃"}, ::test::handResultRulesOf(10008), 2), "  下嘴  可吃 胡牌加2底");
  EXPECT_EQ(FriendOverView::ruleLine({"  下嘴"}, ::test::handResultRulesOf(10008), std::nullopt), "  下嘴");
  // The label moves 100 for each further rule in the line, but the count is held between 1 and 3:
  // 0 is placed like 1, and 5 like 3.
  EXPECT_EQ(FriendOverView::laiziLabelX(0), 300);
  EXPECT_EQ(FriendOverView::laiziLabelX(1), 300);
  EXPECT_EQ(FriendOverView::laiziLabelX(2), 400);
  EXPECT_EQ(FriendOverView::laiziLabelX(3), 500);
  EXPECT_EQ(FriendOverView::laiziLabelX(5), 500);

  rizirave::MjProxy& store = rizirave::MjProxy::getInstance();
  // The two rules are separated by a bar. Being two, they put the label at 400, and ji supplies
  // the 3 in the 胡牌加3底 expected further down.
  kFriendRoomInfo().setSelectRoomInfo(Json{{"wa", "xiazui|kechi"}, {"ji", 3}});
  store.setLaizi(25);
  auto wnd = open(totals({1, -1, 0, 0}));
  auto* label = get<engine::ui::Text>(*wnd, "pan_top/lab_laizi");
  EXPECT_EQ(label->getString(), "配子:");
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(label->getPositionX(), 400);
  EXPECT_EQ(get<engine::ui::Text>(*wnd, "lab_rule")->getString(), "  下嘴  可吃");
  auto* tile = dynamic_cast<Mj*>(get<engine::ui::Widget>(*wnd, "pan_top")->getChildByName("laizi_tile"));
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->getValue(), 25);
  // The tile stands 80 to the right of its label, at 400 plus 80, and takes over its height. It
  // follows the label when the number of rules changes.
  EXPECT_EQ(tile->getPosition(), (engine::Vec2{480, label->getPositionY()}));
  EXPECT_NE(tile->getChildByName("mjLaizi"), nullptr);
  stack().popAllWnd();

  // The hongzhong id reads as xuzhou.
  ::test::setGame(store, 10006);
  wnd = open(totals({1, -1, 0, 0}));
  EXPECT_EQ(get<engine::ui::Text>(*wnd, "pan_top/lab_laizi")->getString(), "配子:");
  EXPECT_EQ(get<engine::ui::Text>(*wnd, "lab_rule")->getString(), "  下嘴  可吃");
  stack().popAllWnd();

  ::test::setGame(store, 10008);
  wnd = open(totals({1, -1, 0, 0}));
  EXPECT_EQ(get<engine::ui::Text>(*wnd, "pan_top/lab_laizi")->getString(), "原子:");
  // The same room settings now yield the added clause, because the game's rules decide whether ji
  // is shown.
  EXPECT_EQ(get<engine::ui::Text>(*wnd, "lab_rule")->getString(), "  下嘴  可吃 胡牌加3底");
  stack().popAllWnd();

  // No wild tile this hand: no label, no tile.
  store.setLaizi(1);
  wnd = open(totals({1, -1, 0, 0}));
  // The two absences look different: the label belongs to the layout and is merely hidden, while
  // the tile is created on demand and so does not exist.
  EXPECT_FALSE(get<engine::ui::Text>(*wnd, "pan_top/lab_laizi")->isVisible());
  EXPECT_EQ(get<engine::ui::Widget>(*wnd, "pan_top")->getChildByName("laizi_tile"), nullptr);
}

TEST_F(FriendOverViewTest, ValuesThatAreNoTileAreSkipped) {
  FriendOverView::HandResult r = totals({1, -1, 0, 0});
  // Skipped values take up no room: 12 follows 11 at 50. The meld of zeros below likewise adds
  // neither width nor the gap of 10, so the hand still starts at 0.
  r.scoreItems[1].closeCards = {11, 0, 99, 12};
  rizirave::MjProxy::getInstance().getPlayer(1)->addMeld({0, 0, 0}, 2, 3);
  auto wnd = open(r);
  EXPECT_EQ(tiles(*wnd, 3), (std::vector<Tile>{{11, 0, false, false}, {12, 50, false, false}}));
}

TEST_F(FriendOverViewTest, TheButtonDealsTheNextHandWhileTheRoomIsOn) {
  auto wnd = open(totals({1, -1, 0, 0}));
  EXPECT_EQ(get<engine::ui::ImageView>(*wnd, "img_start")->getShownImage(),
            "games/common/mj/friendRoom/mjOver/text_next_round.png");
  stack().disPatchKeyBackEvent();
  EXPECT_TRUE(stack().getWnd<FriendOverView>()) << "the back key leaves it open";
  // The tap closes the window and then the only call the host has received is the one to continue,
  // which shows that the back key before it triggered nothing.
  tap(*get<engine::ui::Button>(*wnd, "btn_start"));
  EXPECT_FALSE(stack().getWnd<FriendOverView>());
  EXPECT_EQ(m_host.calls, std::vector<std::string>{"continueGame 1"});
}

TEST_F(FriendOverViewTest, OnceTheRoomHasEndedTheButtonOpensTheStandingsAndTheWindowStays) {
  // The end of the room is set before opening, so both the caption and the action belong to the
  // standings. The window stays open beneath them, and no next hand is requested.
  kFriendRoomInfo().setGameEnd(true);
  auto wnd = open(totals({1, -1, 0, 0}));
  EXPECT_EQ(get<engine::ui::ImageView>(*wnd, "img_start")->getShownImage(), FriendOverView::kTotalCaption);
  tap(*get<engine::ui::Button>(*wnd, "btn_start"));
  EXPECT_TRUE(stack().getWnd<FriendOverView>());
  EXPECT_EQ(m_host.calls, std::vector<std::string>{"gameOverUICallBack"});
}

TEST_F(FriendOverViewTest, ARankingAfterOpeningKeepsTheCaptionButTheTapOpensTheStandings) {
  auto wnd = open(totals({1, -1, 0, 0}));
  // The order is the point of this test: the caption is chosen once, on opening, whereas the tap
  // looks at the room's state when it happens. A caption promising the next hand can therefore
  // lead to the standings.
  kFriendRoomInfo().setGameEnd(true);
  EXPECT_EQ(get<engine::ui::ImageView>(*wnd, "img_start")->getShownImage(),
            "games/common/mj/friendRoom/mjOver/text_next_round.png");
  tap(*get<engine::ui::Button>(*wnd, "btn_start"));
  EXPECT_EQ(m_host.calls, std::vector<std::string>{"gameOverUICallBack"});
  EXPECT_TRUE(stack().getWnd<FriendOverView>());
}

}  // namespace
}  // namespace app::test

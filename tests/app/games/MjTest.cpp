/*
 * Builds tiles from the loaded atlases and reads back what they show and how they answer: frames,
 * face placement, sort keys, states, touch area and the wild tile's mark. Two widgets are covered,
 * Mj for the own and opposite sides and MjSide for left and right, and they share the member names
 * the checks read. Sort keys depend on the table's store, so the tests of wild tiles set the game
 * and the wild tile there first. The fixture loads the frames before each test, gathers the log
 * lines, and drops the shared store and frames afterwards.
 */
#include "app/games/rizirave/mediator/game/model/Mj.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/games/common/mj/LaiziMark.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/model/MjSide.h"
#include "app/games/rizirave/mediator/game/model/TableAtlases.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/common/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "GameRules.h"

namespace app::rizirave {
namespace {

class MjTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The frame cache is shared by the whole process. Emptying it first means the picture checks
    // can be met only by frames that loadTableAtlases brings in, not by some left from another
    // test.
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    ASSERT_TRUE(loadTableAtlases());
    // The line is copied because a string_view need not outlive the call. The sink holds this, so
    // TearDown has to remove it before the fixture is destroyed.
    Log::setSink([this](std::string_view line) { m_log.emplace_back(line); });
  }
  void TearDown() override {
    Log::setSink({});
    MjProxy::releaseInstance();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
  }

  std::vector<std::string> m_log;
};

// What a widget shows: the background's frame, the face's frame, its lift above the background's
// centre, its scale and its turn.
struct Drawn {
  const char* background;
  const char* face;
  float lift;
  float scaleX;
  float scaleY;
  float rotation;
};

struct LookCase {
  int value;
  int type;
  std::optional<int> side;
  Drawn want;
};

// Serves both widgets. The ASSERT lines stop before a missing background or face would be
// followed, but they leave only this helper: the calling loop goes on with its next case, and
// SCOPED_TRACE tells which one failed.
template <class Widget>
void expectDrawn(const Widget& tile, const Drawn& want, const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_EQ(tile.getChildrenCount(), 1u);
  ASSERT_EQ(tile.getChildren().front(), tile._spMjBg);
  const engine::Sprite& bg = *tile._spMjBg;
  EXPECT_EQ(bg.getImageName(), want.background);
  // With the tile's anchor at (0, 0) and the background at its origin, a tile's position is the
  // centre of its body and not a corner. The touch and anchor tests below count on this.
  EXPECT_EQ(bg.getPosition(), engine::Vec2(0, 0));
  EXPECT_EQ(tile.getContentSize(), bg.getContentSize());
  EXPECT_EQ(tile.getAnchorPoint(), engine::Vec2(0, 0));
  EXPECT_TRUE(bg.hasPicture());
  ASSERT_NE(tile.getFace(), nullptr);
  const engine::Sprite& face = *tile.getFace();
  EXPECT_EQ(face.getParent(), &bg);
  EXPECT_EQ(face.getImageName(), want.face);
  EXPECT_TRUE(face.hasPicture());
  // The face is a child of the background, whose coordinates start at its corner, so the centre is
  // half the size. On the 85 x 120 hand tile a lift of -13 puts the face at x 42.5, y 60 - 13 =
  // 47.
  EXPECT_FLOAT_EQ(face.getPositionX(), bg.getContentSize().width / 2);
  EXPECT_FLOAT_EQ(face.getPositionY() - bg.getContentSize().height / 2, want.lift);
  EXPECT_FLOAT_EQ(face.getScaleX(), want.scaleX);
  EXPECT_FLOAT_EQ(face.getScaleY(), want.scaleY);
  EXPECT_FLOAT_EQ(face.getRotation(), want.rotation);
}

TEST_F(MjTest, EachKindAndSideDrawsItsBackgroundAndPlacesItsFace) {
  const LookCase cases[] = {
      {11, Mj::e_type_normal, Mj::e_side_self, {"self_poker.png", "1w.png", -13, 0.8f, 0.8f, 0}},
      {58, Mj::e_type_out, Mj::e_side_other, {"other_out_poker.png", "h_zhu.png", 7, 0.41f, 0.41f, 0}},
      {41, Mj::e_type_action_tang, Mj::e_side_self, {"self_poker_tang.png", "f_dong.png", 12, 0.49f, 0.47f, -90}},
      {29, Mj::e_type_out, Mj::e_side_self, {"self_out_poker.png", "9t.png", 7, 0.41f, 0.41f, 0}},
      {35, Mj::e_type_action, Mj::e_side_self, {"self_peng_poker.png", "5b.png", 10, 0.5f, 0.5f, 0}},
      {47, Mj::e_type_action, Mj::e_side_other, {"other_peng_poker.png", "f_bai.png", 7, 0.4f, 0.4f, 0}},
      {45, Mj::e_type_action_tang, Mj::e_side_other, {"other_poker_tang.png", "f_zhong.png", 7, 0.33f, 0.35f, -90}},
      {46, Mj::e_type_normal, Mj::e_side_other, {"other_poker.png", "f_fa.png", -8, 1, 1, 0}},
      // Without a side every kind stands on the own hand tile's body.
      {19, Mj::e_type_normal, std::nullopt, {"self_poker.png", "9w.png", -8, 1, 1, 0}},
      {19, Mj::e_type_out, std::nullopt, {"self_poker.png", "9w.png", 7, 0.41f, 0.41f, 0}},
      {19, Mj::e_type_action, std::nullopt, {"self_poker.png", "9w.png", 10, 0.5f, 0.5f, 0}},
      {19, Mj::e_type_action_tang, std::nullopt, {"self_poker.png", "9w.png", -8, 1, 1, 0}},
  };
  for (const LookCase& c : cases) {
    auto tile = Mj::create(c.value, c.type, c.side);
    expectDrawn(*tile, c.want, "Mj " + std::to_string(c.value) + " kind " + std::to_string(c.type));
    EXPECT_EQ(tile->getValue(), c.value);
    EXPECT_EQ(tile->_state, Mj::e_state_normal);
  }
  EXPECT_TRUE(m_log.empty());
}

// Faces are turned towards their player: 90 degrees on the left and -90 on the right, but 0 and
// -180 for the e_type_action_tang kind. Without a side there is no turn.
TEST_F(MjTest, EachSideKindDrawsItsBackgroundAndPlacesItsFace) {
  const LookCase cases[] = {
      {23, MjSide::e_type_normal, MjSide::e_side_left, {"left_peng_poker.png", "3t.png", 9, 0.4f, 0.48f, 90}},
      {41, MjSide::e_type_out, MjSide::e_side_right, {"right_peng_poker.png", "f_dong.png", 8, 0.41f, 0.41f, -90}},
      {12, MjSide::e_type_out, MjSide::e_side_left, {"left_out_poker.png", "2w.png", 8, 0.41f, 0.41f, 90}},
      {33, MjSide::e_type_normal, MjSide::e_side_right, {"right_peng_poker.png", "3b.png", 9, 0.4f, 0.48f, -90}},
      {51, MjSide::e_type_action_tang, MjSide::e_side_left, {"left_poker_tang.png", "h_chun.png", 8, 0.45f, 0.31f, 0}},
      {52, MjSide::e_type_action_tang, MjSide::e_side_right, {"right_poker_tang.png", "h_xia.png", 9, 0.45f, 0.31f, -180}},
      // The fallback body of the pairings no caller makes.
      {11, MjSide::e_type_action_out, MjSide::e_side_left, {"right_out_poker.png", "1w.png", 8, 1, 1, 90}},
      {11, MjSide::e_type_action_out, MjSide::e_side_right, {"right_out_poker.png", "1w.png", 8, 1, 1, -90}},
      {11, MjSide::e_type_normal, std::nullopt, {"right_out_poker.png", "1w.png", 8, 0.48f, 0.48f, 0}},
      {11, MjSide::e_type_out, std::nullopt, {"right_out_poker.png", "1w.png", 8, 0.41f, 0.41f, 0}},
      {11, MjSide::e_type_action_tang, std::nullopt, {"right_out_poker.png", "1w.png", 8, 0.33f, 0.33f, 0}},
  };
  for (const LookCase& c : cases) {
    auto tile = MjSide::create(c.value, c.type, c.side);
    expectDrawn(*tile, c.want, "MjSide " + std::to_string(c.value) + " kind " + std::to_string(c.type));
    EXPECT_EQ(tile->getValue(), c.value);
    EXPECT_EQ(tile->_type, c.type);
  }
  EXPECT_TRUE(m_log.empty());
}

TEST_F(MjTest, EveryTileValueHasItsOwnFace) {
  std::vector<int> values;
  for (int suit = 1; suit <= 3; ++suit) {
    for (int rank = 1; rank <= 9; ++rank) values.push_back(suit * 10 + rank);
  }
  for (int v = 41; v <= 47; ++v) values.push_back(v);
  for (int v = 51; v <= 58; ++v) values.push_back(v);
  std::vector<std::string> seen;
  for (int v : values) {
    const char* frame = mjFaceFrame(v);
    ASSERT_NE(frame, nullptr) << v;
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance().hasSpriteFrame(frame)) << frame;
    // Compares the text of the names, not the pointers, so two values that share a picture are
    // caught even if their literals are stored apart.
    EXPECT_EQ(std::find(seen.begin(), seen.end(), frame), seen.end()) << frame << " twice";
    seen.emplace_back(frame);
  }
  // Fixed samples, because the loop above would not notice two faces that had merely changed
  // places.
  EXPECT_STREQ(mjFaceFrame(57), "h_ju.png");
  EXPECT_STREQ(mjFaceFrame(58), "h_zhu.png");
  EXPECT_STREQ(mjFaceFrame(44), "f_bei.png");
}

// A value without a face is a caller's mistake: the tile shows its body alone, logs one line and
// goes on; nothing asks the frame cache for a face.
TEST_F(MjTest, AValueWithoutAFaceDrawsTheBackgroundAloneAndLogsOnce) {
  // The values lie in the gaps round the valid ranges: the tens with rank 0, 48 to 50 between the
  // two honour groups, and 59 upwards. -11 would pass for 11, a real tile, if the sign were lost.
  for (int value : {0, 10, 20, 30, 40, 48, 49, 50, 59, 60, 99, -1, -11}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(mjFaceFrame(value), nullptr);
    // Emptied for each value, so the counts below are exact: one line after the Mj tile, two once
    // the MjSide tile has added its own.
    m_log.clear();
    auto tile = Mj::create(value, Mj::e_type_normal, Mj::e_side_self);
    EXPECT_EQ(tile->getFace(), nullptr);
    EXPECT_EQ(tile->_spMjBg->getChildrenCount(), 0u);
    EXPECT_EQ(tile->getContentSize(), engine::Size(85, 120));
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log[0].find("tile value " + std::to_string(value)), std::string::npos) << m_log[0];

    auto side = MjSide::create(value, MjSide::e_type_out, MjSide::e_side_left);
    EXPECT_EQ(side->getFace(), nullptr);
    EXPECT_EQ(side->_spMjBg->getChildrenCount(), 0u);
    EXPECT_EQ(m_log.size(), 2u);
    // The tile still takes its states.
    tile->setPosition(100, Define::g_pai_y);
    tile->setMjState(Mj::e_state_selected);
    EXPECT_EQ(tile->getPositionY(), Define::g_pai_y + 20);
  }
}

// A wild tile has key 0, ahead of everything. In the Xuzhou game the white dragon 47 takes the
// wild tile's value as its key, so with wild 15 it sorts as 15; elsewhere it keeps 47. When 47 is
// itself wild, key 0 wins. With wild 1, which is no tile, it gets key 1 and stands before 11.
TEST_F(MjTest, SortKeysPutWildTilesFirstAndTheXuzhouWhiteDragonInTheWildTilesPlace) {
  struct Case {
    int gameId;
    int laizi;
    int value;
    int key;
  };
  const Case cases[] = {
      {Define::gameId_vuvidi, 15, 15, 0},    {Define::gameId_vuvidi, 15, 47, 15},
      {Define::gameId_vuvidi, 15, 16, 16},   {Define::gameId_vuvidi, 15, 14, 14},
      {Define::gameId_changzhou, 15, 47, 47}, {Define::gameId_changzhou, 15, 15, 0},
      {Define::gameId_vuvidi, 47, 47, 0},    {Define::gameId_vuvidi, 1, 47, 1},
      {Define::gameId_vuvidi, 1, 11, 11},    {10006, 15, 47, 47},
  };
  MjProxy& store = MjProxy::create();
  for (const Case& c : cases) {
    ::test::setGame(store, c.gameId);
    store.setLaizi(c.laizi);
    SCOPED_TRACE(testing::Message() << "game " << c.gameId << " wild " << c.laizi << " value " << c.value);
    EXPECT_EQ(Mj::create(c.value, Mj::e_type_normal, Mj::e_side_self)->getSortValue(), c.key);
    EXPECT_EQ(MjSide::create(c.value, MjSide::e_type_normal, MjSide::e_side_left)->getSortValue(), c.key);
  }
}

TEST_F(MjTest, SortedByKeyAXuzhouHandReadsWildFirstAndTheWhiteDragonInItsPlace) {
  MjProxy& store = MjProxy::create();
  ::test::setGame(store, Define::gameId_vuvidi);
  store.setLaizi(15);
  std::vector<MjPtr> hand;
  for (int v : {16, 47, 14, 15, 13}) hand.push_back(Mj::create(v, Mj::e_type_normal, Mj::e_side_self));
  // The keys of 16, 47, 14, 15, 13 are 16, 15, 14, 0, 13. In rising order that is 0, 13, 14, 15,
  // 16, so the dragon lands between 14 and 16, where the wild tile would have been.
  std::stable_sort(hand.begin(), hand.end(), [](auto& a, auto& b) { return a->getSortValue() < b->getSortValue(); });
  std::vector<int> order;
  for (auto& t : hand) order.push_back(t->getValue());
  EXPECT_EQ(order, (std::vector<int>{15, 13, 14, 47, 16}));
}

// With no store there is neither a wild tile nor a game rule, so both tiles sort by their own
// value. The key has to be found without creating the store.
TEST_F(MjTest, OutsideATableNoTileIsWild) {
  MjProxy::releaseInstance();
  EXPECT_EQ(Mj::create(47, Mj::e_type_normal, Mj::e_side_self)->getSortValue(), 47);
  EXPECT_EQ(Mj::create(15, Mj::e_type_normal, Mj::e_side_self)->getSortValue(), 15);
  EXPECT_EQ(MjProxy::current(), nullptr) << "a sort key must not make a store";
}

// The hand row is at y 90 and a selected tile stands 20 higher, at 110. Only the height moves; x
// stays as it was.
TEST_F(MjTest, SelectingAndReleasingMoveOnlyATileOfTheHandRow) {
  auto tile = Mj::create(21, Mj::e_type_normal, Mj::e_side_self);
  tile->setPosition(170, Define::g_pai_y);
  tile->setMjState(Mj::e_state_selected);
  EXPECT_EQ(tile->getPositionY(), 110);
  EXPECT_EQ(tile->_state, Mj::e_state_selected);
  tile->setMjState(Mj::e_state_selected);  // already lifted: stays
  EXPECT_EQ(tile->getPositionY(), 110);
  // Normal sets the height of the row and does not subtract the lift: the tile at y 300 further
  // down also comes back to 90.
  tile->setMjState(Mj::e_state_normal);
  EXPECT_EQ(tile->getPositionY(), 90);
  EXPECT_EQ(tile->_state, Mj::e_state_normal);
  EXPECT_EQ(tile->getPositionX(), 170);

  // A tile elsewhere (a dragged copy at y 300) is not lifted; normal brings it to the row.
  tile->setPosition(400, 300);
  // Off the row the call is refused whole: the state stays normal as well as the height, so no
  // tile counts as selected without being lifted.
  tile->setMjState(Mj::e_state_selected);
  EXPECT_EQ(tile->getPositionY(), 300);
  EXPECT_EQ(tile->_state, Mj::e_state_normal);
  tile->setMjState(Mj::e_state_normal);
  EXPECT_EQ(tile->getPositionY(), 90);
  EXPECT_EQ(tile->getPositionX(), 400);
}

TEST_F(MjTest, GreyingIsKeptByANormalOnTheRowAndClearedByTouchValid) {
  auto tile = Mj::create(21, Mj::e_type_normal, Mj::e_side_self);
  // Marked before it is greyed, so that the colour can be seen to reach the mark as well.
  markLaizi(*tile);
  tile->setPosition(170, Define::g_pai_y);
  tile->setMjState(Mj::e_state_touch_invalid);
  EXPECT_EQ(tile->_state, Mj::e_state_touch_invalid);
  EXPECT_EQ(tile->getColor(), engine::Color3B(166, 166, 166));
  // The grey reaches the background, the face and the mark.
  EXPECT_EQ(tile->getFace()->getDisplayedColor(), engine::Color3B(166, 166, 166));
  EXPECT_EQ(tile->getChildByName(kLaiziMarkName)->getDisplayedColor(), engine::Color3B(166, 166, 166));

  // Normal does nothing to a tile already at y 90, so it cannot take the grey off; that needs
  // e_state_touch_valid.
  tile->setMjState(Mj::e_state_normal);  // on the row: nothing changes
  EXPECT_EQ(tile->_state, Mj::e_state_touch_invalid);
  EXPECT_EQ(tile->getColor(), engine::Color3B(166, 166, 166));

  tile->setMjState(Mj::e_state_touch_valid);
  EXPECT_EQ(tile->_state, Mj::e_state_touch_valid);
  EXPECT_EQ(tile->getFace()->getDisplayedColor(), engine::Color3B::WHITE);
  EXPECT_EQ(tile->getPositionY(), 90);
}

TEST_F(MjTest, AnyStateCallRestoresTheDraggedBackgroundsOpacity) {
  auto tile = Mj::create(21, Mj::e_type_normal, Mj::e_side_self);
  tile->setPosition(170, Define::g_pai_y);
  // The list includes calls that change nothing else: normal on a tile already in the row, and a
  // second selected on one already lifted. 99 is not among the states named in these tests.
  // Opacity must come back even then, so it cannot depend on a state change.
  for (int state : std::initializer_list<int>{Mj::e_state_normal, Mj::e_state_selected, Mj::e_state_selected, Mj::e_state_touch_invalid,
                    Mj::e_state_touch_valid, 0, 99}) {
    tile->_spMjBg->setOpacity(190);
    tile->setMjState(state);
    EXPECT_EQ(tile->_spMjBg->getOpacity(), 255) << state;
  }
}

// At (300, 90) a tile of 85 x 120 spans x 257.5 to 342.5 and y 30 to 150, half its size each way
// from the centre. The points tried lie just inside or outside these limits.
TEST_F(MjTest, TheTouchTestCoversTheDrawnTileEdgesIncluded) {
  auto tile = Mj::create(21, Mj::e_type_normal, Mj::e_side_self);
  tile->setPosition(300, 90);
  ASSERT_EQ(tile->getContentSize(), engine::Size(85, 120));
  EXPECT_TRUE(tile->isContainsTouch(258, 31));
  EXPECT_TRUE(tile->isContainsTouch(342, 149));
  EXPECT_TRUE(tile->isContainsTouch(300, 90));
  EXPECT_TRUE(tile->isContainsTouch(257.5f, 30));  // the corner itself
  EXPECT_FALSE(tile->isContainsTouch(343, 90));
  EXPECT_FALSE(tile->isContainsTouch(257, 90));
  EXPECT_FALSE(tile->isContainsTouch(300, 151));
  EXPECT_FALSE(tile->isContainsTouch(300, 29));

  // A scaled tile is hit where it is drawn: 42.5 x 60 around its centre at half size.
  tile->setScale(0.5f);
  EXPECT_TRUE(tile->isContainsTouch(279, 61));
  EXPECT_TRUE(tile->isContainsTouch(321, 119));
  EXPECT_FALSE(tile->isContainsTouch(258, 31));
  EXPECT_FALSE(tile->isContainsTouch(322, 90));
  EXPECT_FALSE(tile->isContainsTouch(300, 121));

  // A larger one (a result window's 70 px slot of an 85 px tile scaled up) likewise.
  tile->setScale(1.2f);
  // At scale 1.2 half the size is 51 x 72, so this point is the very corner, and an edge still
  // counts as a hit.
  EXPECT_TRUE(tile->isContainsTouch(300 - 51, 90 + 72));
  EXPECT_FALSE(tile->isContainsTouch(300 + 52, 90));
}

TEST_F(MjTest, AnAnchorMovesTheBodyByItsFractionOfTheSize) {
  auto side = MjSide::create(23, MjSide::e_type_normal, MjSide::e_side_left);
  const engine::Size size = side->getContentSize();
  side->setPosition(200, 300);
  side->setAnchorPoint(engine::Vec2(0, 0.5f));  // the position is the middle of the top edge
  engine::Vec2 centre = side->convertToWorldSpace(side->_spMjBg->getPosition());
  EXPECT_FLOAT_EQ(centre.x, 200);
  EXPECT_FLOAT_EQ(centre.y, 300 - size.height / 2);

  auto tile = Mj::create(23, Mj::e_type_action, Mj::e_side_self);
  tile->setPosition(100, 70);
  tile->setAnchorPoint(engine::Vec2(-0.5f, 0));  // the position is the middle of the left edge
  // The background sits at the tile's origin, so converting its position gives the body's centre
  // in world space. The touch test has to follow that shift: 101 is just inside the left edge and
  // 99 just outside.
  centre = tile->convertToWorldSpace(tile->_spMjBg->getPosition());
  EXPECT_FLOAT_EQ(centre.x, 100 + tile->getContentSize().width / 2);
  EXPECT_TRUE(tile->isContainsTouch(101, 70));
  EXPECT_FALSE(tile->isContainsTouch(99, 70));
}

// The first call makes the mark and later ones return the same node, so marking a tile again
// cannot stack pictures on it.
TEST_F(MjTest, AWildTileCarriesOneMarkWhateverTheCallsAndTheImage) {
  auto tile = Mj::create(15, Mj::e_type_normal, Mj::e_side_self);
  engine::Node& mark = markLaizi(*tile);
  EXPECT_EQ(&markLaizi(*tile), &mark);
  EXPECT_EQ(&markLaizi(*tile, kLaiziMarkOther), &mark);
  EXPECT_EQ(tile->getChildrenCount(), 2u);
  EXPECT_EQ(mark.getName(), kLaiziMarkName);
  EXPECT_EQ(mark.getPosition(), engine::Vec2(0, 0));
  auto& sprite = dynamic_cast<engine::Sprite&>(mark);
  // Still the first image, although the last call asked for kLaiziMarkOther: a mark that is
  // already there is not redrawn with another picture.
  EXPECT_EQ(sprite.getImageName(), "xuanzhonglaizi.png");
  EXPECT_TRUE(sprite.hasPicture());
  EXPECT_EQ(sprite.getContentSize(), tile->getContentSize()) << "the mark covers the hand tile";

  for (const char* image : {kLaiziMarkSide, kLaiziMarkOther}) {
    auto side = MjSide::create(15, MjSide::e_type_normal, MjSide::e_side_right);
    auto& m = dynamic_cast<engine::Sprite&>(markLaizi(*side, image));
    EXPECT_TRUE(m.hasPicture()) << image;
    EXPECT_EQ(side->getChildrenCount(), 2u);
  }
  // The mark images fit the bodies they go on.
  auto other = Mj::create(15, Mj::e_type_action, Mj::e_side_other);
  EXPECT_EQ(markLaizi(*other, kLaiziMarkOther).getContentSize(), other->getContentSize());
  auto left = MjSide::create(15, MjSide::e_type_normal, MjSide::e_side_left);
  EXPECT_EQ(markLaizi(*left, kLaiziMarkSide).getContentSize(), left->getContentSize());
}

}  // namespace
}  // namespace app::rizirave

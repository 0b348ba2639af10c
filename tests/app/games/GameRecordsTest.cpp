/*
 * Checks the values the mahjong table's records work out by themselves, with no scene or server:
 * the tile paired with the wild tile, layout coordinates, a player's melds, score rows and the
 * lifetime of the store. Most cases build a local object and read it back. The mediator and store
 * cases go through the MjProxy singleton instead, so they release it first, to start without a
 * store, and again at the end, to leave none for the next test.
 */
#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/data/MjTool.h"
#include "app/games/rizirave/mediator/game/data/Player.h"
#include "app/games/rizirave/mediator/game/data/ScoreItem.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/hall/data/UserInfo.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace app::rizirave {
namespace {

using nlohmann::json;

// The answer is the tile one rank lower, wrapping at the start of its cycle: 11 gives 19 and 15
// gives 14. The forties hold two cycles, 41 to 44 and 45 to 47, so 41 gives 44 and 45 gives 47.
// Values from 10 up that are no tile give 0, while those below 10 give no value at all; callers
// must tell the two apart.
TEST(FanZiTest, EachWildTileNamesTheTileBeforeItInItsCycle) {
  struct Case {
    int laizi;
    std::optional<int> fanzi;
  };
  const Case cases[] = {
      {11, 19}, {19, 18}, {15, 14}, {21, 29}, {31, 39}, {39, 38}, {41, 44}, {42, 41},
      {44, 43}, {45, 47}, {46, 45}, {47, 46}, {40, 0},  {48, 0},  {50, 0},  {58, 0},
      {10, 0},  {20, 0},  {30, 0},  // no tile: rank 0 has no tile before it
      {1, std::nullopt}, {9, std::nullopt}, {0, std::nullopt}, {-3, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MjTool::fanZiOf(c.laizi), c.fanzi) << "laizi " << c.laizi;
    // A local store, not the singleton, must give the same answer as the static function.
    MjProxy store;
    store.setLaizi(c.laizi);
    EXPECT_EQ(store.getFanZi(), c.fanzi) << "laizi " << c.laizi;
  }
}

// The result has three states: no value without a store or a wild tile, otherwise true or false. A
// fresh store holds wild tile 1, which has no indicator, hence the second empty answer.
TEST(FanZiTest, TheMediatorTellsTheIndicatorByTheStoresCycle) {
  MjMediator mediator;
  MjProxy::releaseInstance();
  EXPECT_EQ(mediator.isFanZi(19), std::nullopt) << "no store";
  MjProxy& store = MjProxy::create();
  EXPECT_EQ(mediator.isFanZi(19), std::nullopt) << "no wild tile";
  store.setLaizi(11);
  EXPECT_EQ(mediator.isFanZi(19), true);
  EXPECT_EQ(mediator.isFanZi(11), false);
  store.setLaizi(45);
  EXPECT_EQ(mediator.isFanZi(47), true);
  MjProxy::releaseInstance();
}

// Three calls with separate reach: applyVisibleSize moves the coordinates (g_pai_out_x from 457 to
// 475 at 1280 by 720), resetWallState clears the wall fields and keeps the 475, and
// restoreLoadValues brings back 457 and a width of 0.
TEST(DefineTest, EntryRecomputesTheLayoutFromTheVisibleSizeAndResetsTheWall) {
  Define d;
  EXPECT_EQ(d.visibleWidth, 0);
  EXPECT_EQ(d.g_pai_out_x, 457);
  EXPECT_EQ(Define::g_pai_y, 90);
  EXPECT_EQ(Define::gameId_vuvidi, 10007);
  EXPECT_EQ(Define::gameId_changzhou, 10008);

  d.isVisibleTrick = true;
  d.cards_tricks_position_x = 12;
  d.applyVisibleSize(1280, 720);
  EXPECT_EQ(d.visibleWidth, 1280);
  EXPECT_EQ(d.visibleHeight, 720);
  EXPECT_EQ(d.g_pai_out_x, 475);
  EXPECT_EQ(d.g_pai_out_y, 207);
  EXPECT_EQ(d.g_right_pai_x, 1105);
  EXPECT_EQ(d.g_right_pai_action_x, 1000);
  EXPECT_EQ(d.g_other_pai_y, 640);
  EXPECT_EQ(d.g_left_pai_action_start_y, 650);
  EXPECT_EQ(d.mj_otherCards_postion_y, 545);
  EXPECT_EQ(d.mj_leftCards_position_y, 185);
  EXPECT_TRUE(d.isVisibleTrick) << "the layout leaves the wall alone";

  d.resetWallState();
  EXPECT_FALSE(d.isVisibleTrick);
  EXPECT_EQ(d.cards_tricks_position_x, 0);
  EXPECT_EQ(d.g_pai_out_x, 475);

  d.restoreLoadValues();
  EXPECT_EQ(d.g_pai_out_x, 457);
  EXPECT_EQ(d.visibleWidth, 0);
}

// Pao starts at -1, so a written 0 can be told from a value never set.
TEST(PlayerTest, DefaultsOfARecordNeverWritten) {
  Player p;
  EXPECT_EQ(p.getPaoNum(), -1);
  EXPECT_EQ(p.getFortune(), "0");
  EXPECT_EQ(p.getIconId(), "1");
  EXPECT_EQ(p.getDoorWind(), 1);
  EXPECT_FALSE(p.getNickName().has_value());
  EXPECT_EQ(p.getActionTimes(), 0);
  p.setPaoNum(0);
  EXPECT_EQ(p.getPaoNum(), 0);
}

// Melds live in three parallel lists matched by index: tiles, type and the player they came from.
// The chi at index 0 also starts with 13, so the search must match the type as well as the tile;
// the peng at index 2 grows to four tiles and its type goes from 2 to 4, with order and source
// kept.
TEST(PlayerTest, AnAddedKongRewritesItsPengInPlace) {
  Player p;
  p.addMeld({13, 14, 15}, Define::action_chi, 4);  // a chi that starts with the kong tile
  p.addMeld({22, 22, 22}, Define::action_peng, 3);
  p.addMeld({13, 13, 13}, Define::action_peng, 2);

  EXPECT_TRUE(p.addJiaGang(13));
  ASSERT_EQ(p.m_arrMyActionMj.size(), 3u);
  EXPECT_EQ(p.m_arrMyActionType, (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(p.m_arrMyActionMj[0], (std::vector<int>{13, 14, 15}));
  EXPECT_EQ(p.m_arrMyActionMj[2], (std::vector<int>{13, 13, 13, 13}));
  EXPECT_EQ(p.m_arrLastPlayerIndexs, (std::vector<int>{4, 3, 2}));

  // A refused kong leaves the melds as they were.
  EXPECT_FALSE(p.addJiaGang(31)) << "no peng of 31";
  EXPECT_EQ(p.m_arrMyActionMj.size(), 3u);

  p.resetForRound();
  EXPECT_TRUE(p.m_arrMyActionMj.empty());
  EXPECT_TRUE(p.m_arrLastPlayerIndexs.empty());
}

// The total is kept as text whether it comes as a number (-12 becomes "-12") or as a string ("+3"
// keeps its sign). Entries of clC that are not numbers are skipped, so the "x" drops out and 13
// follows 12.
TEST(ScoreItemTest, ARowFillsTheFieldsAndAbsentKeysKeepTheDefaults) {
  ScoreItem empty;
  empty.readRow(json{{"usID", 7}});
  EXPECT_EQ(empty.getTotalGold(), "0");
  EXPECT_EQ(empty.getUserId(), 7);
  EXPECT_TRUE(empty.closeCards.empty());

  ScoreItem row;
  row.readRow(json{{"usID", 9}, {"niN", "甲"}, {"toG", -12}, {"taC", 88.5}, {"laC", 19},
                   {"clC", {11, 12, "x", 13}}, {"PoN", {"跑配", "自摸"}}, {"PoS", {2, 1}}});
  EXPECT_EQ(row.getNickName(), "甲");
  EXPECT_EQ(row.getTotalGold(), "-12");
  EXPECT_EQ(row.getTotalCash(), 88.5);
  EXPECT_EQ(row.getLastCard(), 19);
  EXPECT_EQ(row.closeCards, (std::vector<int>{11, 12, 13}));
  EXPECT_EQ(row.policyName, (std::vector<std::string>{"跑配", "自摸"}));

  ScoreItem text;
  text.readRow(json{{"toG", "+3"}});
  EXPECT_EQ(text.getTotalGold(), "+3");
}

TEST(MjProxyTest, SeatsAreFoundByUserIdAndTheStoreIsPerVisit) {
  MjProxy::releaseInstance();
  EXPECT_EQ(MjProxy::current(), nullptr);
  MjProxy& first = MjProxy::create();
  first._userIds = {{1, 100}, {2, 200}, {3, 300}, {4, 400}};
  // Seats count from 1, so 0 is free to mean that no seat has this user.
  EXPECT_EQ(first.getPlayerIndexById(300), 3);
  EXPECT_EQ(first.getPlayerIndexById(999), 0);
  EXPECT_EQ(first.getLaizi(), 1);
  EXPECT_EQ(first.getGameId(), 0);
  EXPECT_EQ(first.getPlayer(1), nullptr);

  auto weak = MjProxy::weakInstance();
  // Creating again destroys the previous store, as the expired weak pointer shows, so the
  // reference first must not be used from here on.
  MjProxy::create();
  EXPECT_TRUE(weak.expired());
  EXPECT_TRUE(MjProxy::current()->_userIds.empty());

  kUserInfo().setUserId(4242);
  EXPECT_EQ(MjProxy::getInstance().getMyUserId(), 4242);
  // UserInfo is a singleton too; releasing it keeps user 4242 out of later tests.
  UserInfo::releaseInstance();
  MjProxy::releaseInstance();
  EXPECT_EQ(MjProxy::current(), nullptr);
}

}  // namespace
}  // namespace app::rizirave

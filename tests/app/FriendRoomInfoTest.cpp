/*
 * Feeds JSON bodies to the friend-room model and reads the derived values back, with no window or
 * socket involved. The model holds the configuration, parsed from the JSON text in `coI`, apart
 * from the options of the create or enter reply and from the room with its players. Round counts
 * draw on two of these: the total comes from the options and the rounds played from the room. The
 * model is a singleton, so it is released around each test, and again inside a test when the game
 * id changes.
 */
#include "app/common/config.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "app/common/Singletons.h"
#include "ScratchStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace app {
namespace {

using nlohmann::json;
using Texts = std::vector<std::string>;

class FriendRoomInfoTest : public ::testing::Test {
 protected:
  // Released at both ends, so a test neither starts with another's state nor leaves its own
  // behind.
  void SetUp() override { Singletons::releaseAll(); }
  void TearDown() override { Singletons::releaseAll(); }
  // Fetched anew on each call. A reference kept across releaseInstance() would still point to the
  // released model.
  FriendRoomInfo& room() { return kFriendRoomInfo(); }
  // A 22013 body carrying the configuration as JSON text.
  static json config(const json& coI) { return json{{"coI", coI.dump()}}; }
};

// An id without a known type, such as 10009 or 0, gives neither a type nor an id: getGameID() does
// not simply echo the build's number.
TEST_F(FriendRoomInfoTest, GameTypeFromTheBuildsGameId) {
  struct Row {
    int id;
    std::optional<std::string> type;
  };
  for (const Row& row : {Row{10007, "rizirave"}, Row{10008, "doziriruzid"},
                         Row{10019, "anqingmj"}, Row{10006, "rerovazizid"},
                         Row{10009, std::nullopt}, Row{0, std::nullopt}}) {
    SCOPED_TRACE(row.id);
    G().CONFIG_GAEMID = row.id;
    // The model is made anew after the id is set, so no row reads what the previous one left.
    FriendRoomInfo::releaseInstance();
    EXPECT_EQ(room().getGameType(), row.type);
    EXPECT_EQ(room().getGameID(), row.type ? std::optional<int>(row.id) : std::nullopt);
  }
}

// Empty items are kept when a bar is present: "8|16|" gives three items and "|" gives two. The
// empty text gives no item at all, not one empty item, and a number such as 8 is not read as a
// list.
TEST_F(FriendRoomInfoTest, BarListsOfTheConfiguration) {
  struct Row {
    json value;  // null: the field is absent
    Texts items;
  };
  for (const Row& row : {Row{json(), {}}, Row{"", {}}, Row{"8", {"8"}}, Row{"8|16", {"8", "16"}},
                         Row{"8|16|", {"8", "16", ""}}, Row{"8||16", {"8", "", "16"}},
                         Row{"|", {"", ""}}, Row{8, {}}}) {
    SCOPED_TRACE(row.value.dump());
    json coI = {{"gameId", 10007}};
    if (!row.value.is_null()) {
      // One value goes under all four keys, because the four lists have to split alike.
      for (const char* key : {"roundSum", "RoomFeeSum", "wanfa", "jiadi"}) coI[key] = row.value;
    }
    room().setRoomBaseInfo(config(coI));
    const FriendRoomBaseInfo& base = room().getRoomBaseInfo();
    EXPECT_EQ(base.roundSum(), row.items);
    EXPECT_EQ(base.RoomFeeSum(), row.items);
    EXPECT_EQ(base.wanfa(), row.items);
    EXPECT_EQ(base.jiadi(), row.items);
  }
}

TEST_F(FriendRoomInfoTest, ConfigurationFieldsAndFreeActivities) {
  room().setRoomBaseInfo(config({{"roundSum", "8|16"}, {"difen", 2}, {"reviewVersion", "1.0.1"},
                                 {"isNeedRoomFee", "N"}, {"gameId", 10007},
                                 {"shareTitle", "房间号d"}, {"shareLink", "http://s"}}));
  EXPECT_EQ(room().getReViewVersion(), "1.0.1");
  EXPECT_TRUE(room().isFreeActivities());
  EXPECT_EQ(room().getRoomBaseInfo().gameId(), 10007);
  EXPECT_EQ(room().getRoomBaseInfo().shareTitle(), "房间号d");
  EXPECT_EQ(room().getRoomBaseInfo().dwShareDesc(), "");
  // Whatever the id, the one configuration.
  EXPECT_EQ(&room().getRoomInfoByGameID(10008), &room().getRoomBaseInfo());

  // Only the exact text "N" makes rooms free. Lower case, a trailing space, a number and null all
  // count as rooms with a fee.
  for (const json& fee : {json("n"), json("N "), json("Y"), json(0), json()}) {
    room().setRoomBaseInfo(config({{"isNeedRoomFee", fee}}));
    EXPECT_FALSE(room().isFreeActivities()) << fee.dump();
  }
}

// The bodies fail at different depths: `coI` that is no JSON, JSON that is no object, `coI` that
// is empty or no text, a body without `coI`, and a body that is no object. Each one clears the
// stored configuration instead of leaving the old one in force.
TEST_F(FriendRoomInfoTest, BadCoIGivesAnEmptyConfiguration) {
  for (const json& body :
       {json{{"coI", "{not json"}}, json{{"coI", "[1,2]"}}, json{{"coI", "7"}},
        json{{"coI", ""}}, json{{"coI", 7}}, json::object(), json(), json("text")}) {
    SCOPED_TRACE(body.dump());
    // Filled first with values that would show: without this, a setter that ignored the bad body
    // would pass as well.
    room().setRoomBaseInfo(config({{"roundSum", "8|16"}, {"isNeedRoomFee", "N"}}));
    ASSERT_FALSE(room().getRoomBaseInfo().empty());
    room().setRoomBaseInfo(body);
    EXPECT_TRUE(room().getRoomBaseInfo().empty());
    EXPECT_TRUE(room().getRoomBaseInfo().roundSum().empty());
    EXPECT_FALSE(room().isFreeActivities());
    EXPECT_FALSE(room().getReViewVersion());
  }
}

// An unset room number reads as 0, while the options and the owner's id read as absent.
TEST_F(FriendRoomInfoTest, EmptyBeforeAnyMessage) {
  EXPECT_TRUE(room().getRoomBaseInfo().empty());
  EXPECT_FALSE(room().getSelectRoomInfo());
  EXPECT_FALSE(room().isFriendRoom());
  EXPECT_FALSE(room().isGameEnd());
  EXPECT_FALSE(room().getRoomConfigSucess());
  EXPECT_EQ(room().getRoomId(), 0);
  EXPECT_FALSE(room().getRoomMainID());
}

// Names come out in the order of the titles in `wa`, each with two leading spaces. An absent `wa`
// and an empty one both give an empty list.
TEST_F(FriendRoomInfoTest, PlayingInfoFromTheRulesTitles) {
  struct Row {
    std::optional<std::string> wa;
    Texts names;
  };
  for (const Row& row : {
           Row{"xiazui", {"  下嘴"}},
           Row{"kechi|xiazui|zhuangjia2di", {"  可吃", "  下嘴", "  庄加2底"}},
           Row{"", {}},
           Row{std::nullopt, {}},
           // Unknown titles, empty items included, are left out.
           Row{"kechi|newrule|", {"  可吃"}},
           Row{"xiazui||buxiazui", {"  下嘴", "  不下嘴"}},
       }) {
    SCOPED_TRACE(row.wa.value_or("(absent)"));
    json select = {{"re", 1}, {"roS", 8}};
    if (row.wa) select["wa"] = *row.wa;
    room().setSelectRoomInfo(select);
    EXPECT_EQ(room().getPlayingInfo(), row.names);
  }
}

// Rounds left are the total minus `noRS`, so 8 with 3 played leaves 5. Text is read as a number,
// spaces around it included, and text that is no number reads as 0. The result is not held at
// zero: "eight" with 1 played gives -1.
TEST_F(FriendRoomInfoTest, RoundCounts) {
  struct Row {
    json roS;   // null: absent
    json noRS;  // null: absent
    std::int64_t total;
    std::int64_t left;
  };
  for (const Row& row : {Row{8, 3, 8, 5}, Row{"16", 0, 16, 16}, Row{" 8 ", 1, 8, 7},
                         Row{json(), 2, 0, -2}, Row{8, json(), 8, 8}, Row{json(), json(), 0, 0},
                         Row{"eight", 1, 0, -1}, Row{8.0, 8, 8, 0}}) {
    SCOPED_TRACE(row.roS.dump() + " " + row.noRS.dump());
    json select = {{"re", 1}};
    if (!row.roS.is_null()) select["roS"] = row.roS;
    json scene = {{"pa", 123456}};
    if (!row.noRS.is_null()) scene["noRS"] = row.noRS;
    room().setSelectRoomInfo(select);
    room().setRoomInfo(scene);
    EXPECT_EQ(room().getTotalCount(), row.total);
    EXPECT_EQ(room().getShengYuCount(), row.left);
    const json current = room().getCurRoomBaseInfo();
    // Both fields carry the total, not the rounds left.
    EXPECT_EQ(current["roS"], row.total);
    EXPECT_EQ(current["roS0"], row.total);
  }
}

TEST_F(FriendRoomInfoTest, NoSelectInfoReadsAsNoRoundsAndNoRules) {
  // A game resumed right after a login: the room is known, its options are not.
  room().setRoomBaseInfo(config({{"difen", 3}}));
  room().setRoomInfo(json{{"pa", 123456}, {"noRS", 2}});
  EXPECT_EQ(room().getTotalCount(), 0);
  // Without stored options the result is 0 and not 0 - 2 = -2. Options that merely lack `roS` do
  // give a negative count.
  EXPECT_EQ(room().getShengYuCount(), 0);
  EXPECT_TRUE(room().getPlayingInfo().empty());
  EXPECT_EQ(room().getCurRoomBaseInfo(), (json{{"roS", 0}, {"roS0", 0}, {"an", 3}}));
}

// clearData() ends the room: number, players, start type and end flag go. The configuration and
// the last options outlive it.
TEST_F(FriendRoomInfoTest, ClearDataKeepsConfigurationAndSelectInfo) {
  room().setRoomBaseInfo(config({{"roundSum", "8|16"}}));
  room().setSelectRoomInfo(json{{"re", 1}, {"roS", "8"}, {"wa", "kechi"}});
  room().setRoomInfo(json{{"pa", 123456}, {"owI", 7}, {"pl", json::array({{{"usI", 7}}})}});
  room().setStartGameType(StartGameType::FIRENDROOM);
  room().setGameEnd(true);
  ASSERT_TRUE(room().isFriendRoom());

  room().clearData();
  EXPECT_FALSE(room().isFriendRoom());
  EXPECT_EQ(room().getStartGameType(), StartGameType::NONE);
  EXPECT_FALSE(room().isGameEnd());
  EXPECT_EQ(room().getRoomId(), 0);
  EXPECT_EQ(room().getRoomPlayerNum(), 0u);
  EXPECT_EQ(room().getRoomBaseInfo().roundSum(), (Texts{"8", "16"}));
  ASSERT_TRUE(room().getSelectRoomInfo());
  EXPECT_EQ(room().getTotalCount(), 8);
  EXPECT_EQ(room().getPlayingInfo(), (Texts{"  可吃"}));

  // The next reply replaces the options.
  room().setSelectRoomInfo(json{{"re", 1}, {"roS", 16}});
  EXPECT_EQ(room().getTotalCount(), 16);
  // The options are replaced whole and not merged: the new body has no `wa`, so the earlier rule
  // is gone.
  EXPECT_TRUE(room().getPlayingInfo().empty());
}

// The entries differ on purpose: 8 is away and has a picture address, 7 has a head value that is
// no address, the third sends its id as text and has no rank, and 10 has no seat.
TEST_F(FriendRoomInfoTest, RoomPlayers) {
  room().setRoomInfo(json::parse(R"({"pa":123456,"roI":"r9","owI":7,"noRS":1,"pl":[
      {"usI":8,"niN":"八","we":2,"st":1,"heI":"http://h/8.jpg","ra":2},
      {"usI":7,"niN":"七","we":1,"st":0,"heI":"1","ra":3},
      {"usI":"9","niN":"text id"},
      {"usI":10,"niN":"十","ra":1}]})"));
  EXPECT_EQ(room().getRoomId(), 123456);
  EXPECT_EQ(room().getRoomInfo().roI(), "r9");
  EXPECT_TRUE(room().isRoomMain(7));
  EXPECT_FALSE(room().isRoomMain(8));
  EXPECT_EQ(room().getRoomMainID(), 7);
  EXPECT_EQ(room().getRoomPlayerNum(), 4u);

  auto eight = room().getRoomPlayerListInfo(8);
  ASSERT_TRUE(eight);
  EXPECT_EQ(eight->niN, "八");
  EXPECT_EQ(eight->we, 2);
  EXPECT_TRUE(eight->isAway());
  EXPECT_TRUE(eight->hasHeadPicture());
  EXPECT_FALSE(room().getRoomPlayerListInfo(7)->hasHeadPicture());
  // A user id sent as text is not the number.
  EXPECT_FALSE(room().getRoomPlayerListInfo(9));
  EXPECT_EQ(room().getPalyerNameByID(10), "十");
  EXPECT_FALSE(room().getPalyerNameByID(11));

  // The ranks in this order are 0, 1, 2 and 3. The entry with the text id appears as user 0.
  std::vector<std::int64_t> order;
  for (const FriendRoomPlayer& p : room().sortPlayerInfo()) order.push_back(p.usI);
  // Rank ascending; the entry without a rank reads as 0 and comes first.
  EXPECT_EQ(order, (std::vector<std::int64_t>{0, 10, 8, 7}));
  // Sorting reorders the stored list itself: index 1 held user 7 before and holds user 10 now.
  EXPECT_EQ(room().getRoomInfo().data()["pl"][1]["usI"], 10);

  room().removeRoomPlayerInfo(8);
  EXPECT_EQ(room().getRoomPlayerNum(), 3u);
  EXPECT_FALSE(room().getRoomPlayerListInfo(8));
  // Removing a user who is not in the room changes nothing.
  room().removeRoomPlayerInfo(42);
  EXPECT_EQ(room().getRoomPlayerNum(), 3u);

  // Only the number is replaced; the players stay.
  room().setRoomId(654321);
  EXPECT_EQ(room().getRoomId(), 654321);
  EXPECT_EQ(room().getRoomPlayerNum(), 3u);
}

// A room without `pl` counts as one with no players, for the readers and for the removal alike.
TEST_F(FriendRoomInfoTest, RoomWithoutPlayerList) {
  room().setRoomInfo(json{{"pa", 123456}});
  EXPECT_EQ(room().getRoomPlayerNum(), 0u);
  EXPECT_FALSE(room().getRoomPlayerListInfo(7));
  EXPECT_TRUE(room().sortPlayerInfo().empty());
  room().removeRoomPlayerInfo(7);
  EXPECT_EQ(room().getRoomId(), 123456);
}

// The number can be stored with no room information set before it.
TEST_F(FriendRoomInfoTest, ReplayStoresItsOwnRoomNumber) {
  room().setRoomId(100200);
  EXPECT_EQ(room().getRoomId(), 100200);
}

// Lookups run both ways, from title to name and back. An unknown or empty title gives a null
// pointer, which callers have to check. The table's size is fixed here, so a new rule needs this
// number changed with it.
TEST_F(FriendRoomInfoTest, OptionLookups) {
  ASSERT_NE(FriendRoomInfo::getPlayingInfoByTitle("dingque"), nullptr);
  EXPECT_EQ(FriendRoomInfo::getPlayingInfoByTitle("quanmajia1ma")->ch, "全马加1马");
  EXPECT_EQ(FriendRoomInfo::getPlayingInfoByTitle("nothing"), nullptr);
  EXPECT_EQ(FriendRoomInfo::getPlayingInfoByTitle(""), nullptr);
  EXPECT_EQ(FriendRoomInfo::getPlayingInfoByChina("换三张")->title, "huansanzhang");
  EXPECT_EQ(FriendRoomGamePalyingName.size(), 18u);
}

TEST_F(FriendRoomInfoTest, MoneyInfoKeptWhole) {
  room().setMoneyInfo(json{{"mo", 3}});
  EXPECT_EQ(room().getMoneyInfo(), (json{{"mo", 3}}));
}

// Kept as text because a number would lose the leading zero and come back as 12345.
TEST_F(FriendRoomInfoTest, LastRoomNumberKeptAsTyped) {
  test::ScratchStore scratch;
  EXPECT_EQ(room().getSavedNumber(), "");
  room().saveNumber("012345");
  EXPECT_EQ(scratch.store().getStringForKey("roomNumberKey"), "012345");
  // Closed between the save and the read, so the value has to outlast the open store.
  test::ScratchStore::closeStores();
  EXPECT_EQ(room().getSavedNumber(), "012345");
  room().saveNumber("654321");
  EXPECT_EQ(room().getSavedNumber(), "654321");
}

}  // namespace
}  // namespace app

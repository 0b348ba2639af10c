/*
 * Checks the hall's data records: the user's fields read out of synced tables, the server info,
 * the system configuration and the charge list. Table rows arrive through applySync with a command
 * that picks the table and an operation: 20 inserts, 21 updates, 22 deletes. UserInfo holds the
 * user id and looks up that user's row at each call, so setUserId comes first in those tests. The
 * records are process-wide singletons, released before and after each test so that nothing leaks
 * from one to the next.
 */
#include "app/hall/data/ChargeListInfo.h"
#include "app/hall/data/ServerInfo.h"
#include "app/hall/data/SystemConfig.h"
#include "app/hall/data/UserDataSync.h"
#include "app/hall/data/UserData_userExtInfo.h"
#include "app/hall/data/UserData_userInfo.h"
#include "app/hall/data/UserData_userPointInfo.h"
#include "app/hall/data/UserData_userRecordInfo.h"
#include "app/hall/data/UserInfo.h"
#include "app/common/Singletons.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ctime>
#include <functional>
#include <string>
#include <variant>

namespace app {
namespace {

using nlohmann::json;

void releaseRecords() { Singletons::releaseAll(); }

// Releasing in both hooks also protects the first test from records made before it, and later
// suites from what the last one leaves.
class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { releaseRecords(); }
  void TearDown() override { releaseRecords(); }
};

using Value = std::variant<std::string, double>;

// One row per getter: its table, its field, a value the server may send, and its default.
struct GetterCase {
  const char* name;
  int command;
  const char* field;
  json sent;
  // Compared as a variant, so the alternative must match as well as the value: number getters need
  // a double here, never a text.
  Value expected;
  Value fallback;
  std::function<Value()> get;
};

// Builds the rows; three small adapters bring getters of different return types to one signature.
std::vector<GetterCase> getterCases() {
  // The closure keeps only the member pointer and calls kUserInfo() on each read, so a row does
  // not hold on to an instance that may since have been released.
  auto text = [](std::string (UserInfo::*g)() const) {
    return [g]() -> Value { return (kUserInfo().*g)(); };
  };
  // Whole numbers are widened to double to fit the variant, which has no integer alternative.
  auto whole = [](int (UserInfo::*g)() const) {
    return [g]() -> Value { return static_cast<double>((kUserInfo().*g)()); };
  };
  auto num = [](double (UserInfo::*g)() const) {
    return [g]() -> Value { return (kUserInfo().*g)(); };
  };
  // Most defaults are an empty text or 0; getHeadImg is the exception and falls back to "1".
  return {
      {"getUserName", 1001, "nickName", "小明", std::string("小明"), std::string(""),
       text(&UserInfo::getUserName)},
      {"getUserSex", 1001, "sex", 1, 1.0, 0.0, whole(&UserInfo::getUserSex)},
      {"getCity", 1001, "city", 3403, 3403.0, 0.0, whole(&UserInfo::getCity)},
      {"getHeadImg", 1001, "imgId", "http://h/1.jpg", std::string("http://h/1.jpg"),
       std::string("1"), text(&UserInfo::getHeadImg)},
      {"getUserBagPas", 1001, "bagPasswd", "pw", std::string("pw"), std::string(""),
       text(&UserInfo::getUserBagPas)},
      {"getUserBagPasTime", 1001, "pasTime", "t", std::string("t"), std::string(""),
       text(&UserInfo::getUserBagPasTime)},
      {"getAccountName", 1001, "accountName", "acc", std::string("acc"), std::string(""),
       text(&UserInfo::getAccountName)},
      {"getMoney", 1003, "takenCash", 1200, 1200.0, 0.0, num(&UserInfo::getMoney)},
      {"getBagMoney", 1003, "cash", 12.5, 12.5, 0.0, num(&UserInfo::getBagMoney)},
      {"getPrivateRoomDiamond", 1003, "privateRoomDiamond", 30, 30.0, 0.0,
       num(&UserInfo::getPrivateRoomDiamond)},
      {"getPoint", 1003, "point", 4, 4.0, 0.0, num(&UserInfo::getPoint)},
      {"getPrepaidCard", 1003, "prepaidCard", 5, 5.0, 0.0, num(&UserInfo::getPrepaidCard)},
      {"getGachaChard", 1003, "gachaCard", 6, 6.0, 0.0, num(&UserInfo::getGachaChard)},
      {"getMatchEnterCard", 1003, "matchEnterCard", 7, 7.0, 0.0,
       num(&UserInfo::getMatchEnterCard)},
      {"getRoomCard", 1003, "inviteRoomCard", 8, 8.0, 0.0, num(&UserInfo::getRoomCard)},
      {"getCashGiftCard", 1003, "cashGiftCard", 9, 9.0, 0.0, num(&UserInfo::getCashGiftCard)},
  };
}

// Walks each getter through one life of a row: absent, foreign, without the field, with the wrong
// type, right, deleted.
TEST_F(RecordsTest, GettersReadOwnRecordAndGiveDefaults) {
  kUserInfo().setUserId(7);
  // The rows share the same tables. The delete at the end of each round takes the own row away, so
  // the next getter starts without one; the foreign row with key 8 stays.
  for (const GetterCase& c : getterCases()) {
    SCOPED_TRACE(c.name);
    // No record yet.
    EXPECT_EQ(c.get(), c.fallback);
    // Someone else's record does not count.
    applySync(c.command, 20, json::array({{{"keyID", "8"}, {c.field, c.sent}}}));
    // The user id is 7, so the row keyed "8" must be passed over although it carries the field.
    EXPECT_EQ(c.get(), c.fallback);
    // The own record without the field.
    applySync(c.command, 20, json::array({{{"keyID", "7"}}}));
    EXPECT_EQ(c.get(), c.fallback);
    // A field of another JSON type.
    applySync(c.command, 21,
              json::array({{{"keyID", "7"}, {c.field, c.sent.is_string() ? json(5) : json("5")}}}));
    // Values are not converted: a number getter given "5" returns its default, not 5, and a text
    // getter given 5 does the same.
    EXPECT_EQ(c.get(), c.fallback);
    applySync(c.command, 21, json::array({{{"keyID", "7"}, {c.field, c.sent}}}));
    EXPECT_EQ(c.get(), c.expected);
    // Read afresh: a change shows at once.
    applySync(c.command, 22, json::array({{{"keyID", "7"}}}));
    EXPECT_EQ(c.get(), c.fallback);
  }
}

TEST_F(RecordsTest, UserIdDefaultsToZero) { EXPECT_EQ(kUserInfo().getUserId(), 0); }

// An update merges into the row: sending only sex keeps the nickName from the insert. After the
// delete both getters are back at their defaults.
TEST_F(RecordsTest, OwnRecordInsertUpdateDelete) {
  kUserInfo().setUserId(7);
  applySync(1001, 20, json::parse(R"([{"keyID":"7","nickName":"阿七"}])"));
  EXPECT_EQ(kUserInfo().getUserName(), "阿七");
  applySync(1001, 21, json::parse(R"([{"keyID":"7","sex":1}])"));
  EXPECT_EQ(kUserInfo().getUserName(), "阿七");
  EXPECT_EQ(kUserInfo().getUserSex(), 1);
  applySync(1001, 22, json::parse(R"([{"keyID":"7"}])"));
  EXPECT_EQ(kUserInfo().getUserName(), "");
  EXPECT_EQ(kUserInfo().getUserSex(), 0);
}

// The lookup uses the id as text, so a row keyed with the number 7 is a different key from "7" and
// stays unseen.
TEST_F(RecordsTest, OwnRecordKeyedByNumberIsNotFound) {
  kUserInfo().setUserId(7);
  applySync(1001, 20, json::parse(R"([{"keyID":7,"nickName":"number"}])"));
  EXPECT_EQ(kUserInfo().getUserName(), "");
}

// Four commands fill four tables with one row each, then three are released. The new user id must
// then find nothing of the old rows, although it equals their key.
TEST_F(RecordsTest, LoginEmptiesThreeTablesAndKeepsRecords) {
  // What the login reply does before it stores the new user id.
  for (int command : {1001, 1002, 1003, 1004}) {
    applySync(command, 20, json::parse(R"([{"keyID":"7","nickName":"x","cash":1}])"));
  }
  kUserData_userInfo().release();
  kUserData_userExtInfo().release();
  kUserData_userPointInfo().release();
  kUserInfo().setUserId(7);
  EXPECT_EQ(kUserData_userInfo().size(), 0u);
  EXPECT_EQ(kUserData_userExtInfo().size(), 0u);
  EXPECT_EQ(kUserData_userPointInfo().size(), 0u);
  // This table is not among those released, so its row survives the login.
  EXPECT_EQ(kUserData_userRecordInfo().size(), 1u);
  EXPECT_EQ(kUserInfo().getUserName(), "");
  EXPECT_EQ(kUserInfo().getHeadImg(), "1");
  EXPECT_EQ(kUserInfo().getPrivateRoomDiamond(), 0);
}

// kUserInfo() must fetch the instance at each call. A reference kept from before releaseInstance()
// would dangle; the fresh instance starts with id 0 instead of 9.
TEST_F(RecordsTest, AliasFollowsARecreatedRecord) {
  kUserInfo().setUserId(9);
  UserInfo::releaseInstance();
  EXPECT_EQ(kUserInfo().getUserId(), 0);
}

// Without a message the server time falls back to the local clock, in milliseconds but with
// whole-second precision. Reading the clock before and after keeps the check valid when a second
// passes in between.
TEST_F(RecordsTest, ServerInfoDefaults) {
  const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr)) * 1000;
  const std::int64_t time = kServerInfo().getServerTime();
  const std::int64_t after = static_cast<std::int64_t>(std::time(nullptr)) * 1000;
  EXPECT_GE(time, before);
  EXPECT_LE(time, after);
  EXPECT_EQ(time % 1000, 0);
  // The head URL defaults to an empty text, whereas the getters checked next report an absent
  // value.
  EXPECT_EQ(kServerInfo().getHeadUrl(), "");
  EXPECT_FALSE(kServerInfo().getImgUrl());
  EXPECT_FALSE(kServerInfo().getZipUrl());
  EXPECT_FALSE(kServerInfo().getRechargeInfo());
  EXPECT_FALSE(kServerInfo().getMainAdUrl());
  EXPECT_FALSE(kServerInfo().getRecordUrl());
  EXPECT_FALSE(kServerInfo().getAdTxt());
  EXPECT_EQ(kServerInfo().getChargeList(), json::object());
}

// Unlike the table updates, setData does not merge: fields missing from the second message lose
// their earlier values.
TEST_F(RecordsTest, ServerInfoReplacedWholeByEachMessage) {
  kServerInfo().setData(json::parse(R"({"syT":1700000000123,"heIURL":"http://h/","imURL":"i",
      "gaZURL":"z","reT":"充值请联系客服","adURL":"ad.png","reURL":"http://r/"})"));
  EXPECT_EQ(kServerInfo().getServerTime(), 1700000000123);
  EXPECT_EQ(kServerInfo().getHeadUrl(), "http://h/");
  EXPECT_EQ(kServerInfo().getImgUrl(), "i");
  EXPECT_EQ(kServerInfo().getZipUrl(), "z");
  EXPECT_EQ(kServerInfo().getRechargeInfo(), "充值请联系客服");
  EXPECT_EQ(kServerInfo().getMainAdUrl(), "ad.png");
  EXPECT_EQ(kServerInfo().getRecordUrl(), "http://r/");

  kServerInfo().setData(json::parse(R"({"reT":"new"})"));
  EXPECT_EQ(kServerInfo().getHeadUrl(), "");
  EXPECT_FALSE(kServerInfo().getRecordUrl());
  EXPECT_EQ(kServerInfo().getRechargeInfo(), "new");

  // An absent body leaves an empty record.
  kServerInfo().setData(json());
  // Even after a null body the charge list reads as an empty object, so callers need not handle
  // null.
  EXPECT_EQ(kServerInfo().getChargeList(), json::object());
  EXPECT_FALSE(kServerInfo().getRechargeInfo());

  kServerInfo().setAdTxt("欢迎");
  EXPECT_EQ(kServerInfo().getAdTxt(), "欢迎");
}

// Before any message the list exists and is empty, which differs from the absent list at the end
// of the test.
TEST_F(RecordsTest, SystemConfigLookups) {
  ASSERT_NE(kSystemConfig().getSystemConfigList(), nullptr);
  EXPECT_TRUE(kSystemConfig().getSystemConfigList()->empty());
  kSystemConfig().setSystemConfigList(json::parse(R"([{"ke":"bind_mobile_award_cash","va":500},
      {"ke":"bind_weixin_award_cash","va":"300"},{"ke":"bind_mobile_award_cash","va":1},
      "junk",{"va":2}])"));
  // The key occurs twice, with 500 and later 1: the first entry wins. The number comes back as
  // text, just as the "300" sent as text does. The entry that is no object and the one without a
  // key are skipped.
  EXPECT_EQ(kSystemConfig().getValueText("bind_mobile_award_cash"), "500");
  EXPECT_EQ(kSystemConfig().getValueText("bind_weixin_award_cash"), "300");
  EXPECT_EQ(kSystemConfig().getValueText("upload_head_photon"), "");
  EXPECT_EQ(kSystemConfig().getValue("upload_head_photon"), nullptr);

  // A message without `li` leaves the configuration absent; the reader finds nothing.
  kSystemConfig().setSystemConfigList(json());
  EXPECT_EQ(kSystemConfig().getSystemConfigList(), nullptr);
  EXPECT_EQ(kSystemConfig().getValueText("bind_mobile_award_cash"), "");
}

// The three values are set together and stay until the next call; the path is also compared with
// the plain number 1, which pins the constant's value.
TEST_F(RecordsTest, ChargeEnvironmentDefaultsAndKeepsLastValues) {
  EXPECT_EQ(kChargeListInfo().getChargePath(), ChargeListInfo::RECHARGE_PATH_STORE);
  EXPECT_EQ(kChargeListInfo().getGameId(), 0);
  EXPECT_EQ(kChargeListInfo().getRoomId(), 0);
  kChargeListInfo().setChargeEnvironment(ChargeListInfo::RECHARGE_PATH_FAST, 10007, 33);
  EXPECT_EQ(kChargeListInfo().getChargePath(), 1);
  EXPECT_EQ(kChargeListInfo().getGameId(), 10007);
  EXPECT_EQ(kChargeListInfo().getRoomId(), 33);
}

// Before a list is set, both lookups give a null pointer, so callers must check before they
// dereference.
TEST_F(RecordsTest, ChargeListLookups) {
  EXPECT_EQ(kChargeListInfo().getChargeInfo(json("p1")), nullptr);
  EXPECT_EQ(kChargeListInfo().getOpenChargeList(), nullptr);
  kChargeListInfo().setChargeList(json::parse(R"([{"Id":"p1","pa0":6},{"Id":2,"pa0":12},
      {"Id":"p1","pa0":99}])"));
  ASSERT_NE(kChargeListInfo().getChargeInfo(json("p1")), nullptr);
  // Two entries share the id p1; the first, with 6, is found rather than the later 99.
  EXPECT_EQ((*kChargeListInfo().getChargeInfo(json("p1")))["pa0"], 6);
  EXPECT_NE(kChargeListInfo().getChargeInfo(json(2)), nullptr);
  // Ids compare by JSON type as well: the number 2 is in the list, the text "2" is not.
  EXPECT_EQ(kChargeListInfo().getChargeInfo(json("2")), nullptr);
  kChargeListInfo().setChargeList(json::object());
  EXPECT_TRUE(kChargeListInfo().getChargeList().empty());
}

}  // namespace
}  // namespace app

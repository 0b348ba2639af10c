/*
 * Feeds insert, update and delete bodies to applySync and reads the outcome back from the four
 * user data tables. The fixture runs each SyncTableTest case once per table, so all four must keep
 * the same rules; a row supplies the command to send and the accessor to read with. Two plain
 * tests then check the routing from command to table. The tables are shared singletons, so each
 * test releases them before it starts and again when it ends.
 */
#include "app/hall/data/UserDataSync.h"
#include "app/hall/network/socketCmd.h"
#include "app/hall/data/UserData_base.h"
#include "app/hall/data/UserData_userExtInfo.h"
#include "app/hall/data/UserData_userInfo.h"
#include "app/hall/data/UserData_userPointInfo.h"
#include "app/hall/data/UserData_userRecordInfo.h"
#include "app/common/Singletons.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>

namespace app {
namespace {

using nlohmann::json;

constexpr int kInsert = CODE_TYPE_INSERT;
constexpr int kUpdate = CODE_TYPE_UPDATE;
constexpr int kDelete = CODE_TYPE_DELETE;

void releaseTables() { Singletons::releaseAll(); }

// Every table is reached through the one sync road, by its command.
struct TableCase {
  int command;
  // Held as a function, not a reference: the rows are built before any test runs, and SetUp
  // releases the tables after that. Calling it fetches the table afresh each time.
  UserData_base& (*table)();
  const char* name;
};

// GoogleTest finds this by argument lookup; without it a failing row would be shown as raw bytes.
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

// These four wrappers give the accessors one signature, so that they fit TableCase::table and can
// be looped over.
UserData_base& userInfo() { return kUserData_userInfo(); }
UserData_base& extInfo() { return kUserData_userExtInfo(); }
UserData_base& pointInfo() { return kUserData_userPointInfo(); }
UserData_base& recordInfo() { return kUserData_userRecordInfo(); }

class SyncTableTest : public ::testing::TestWithParam<TableCase> {
 protected:
  void SetUp() override { releaseTables(); }
  void TearDown() override { releaseTables(); }

  UserData_base& table() { return GetParam().table(); }
  // The result must be true even where nothing changes, as with a malformed body or an unknown
  // code type: it tells that the command has a table, not that a record was touched.
  void sync(int codeType, const json& body) {
    ASSERT_TRUE(applySync(GetParam().command, codeType, body));
  }
};

TEST_P(SyncTableTest, InsertUpdateDeleteByKey) {
  sync(kInsert, json::parse(R"([{"keyID":"7","a":1,"b":"x"},{"keyID":"8","a":2}])"));
  ASSERT_EQ(table().size(), 2u);
  EXPECT_EQ(*table().getUserDataByKeyID(7), json::parse(R"({"keyID":"7","a":1,"b":"x"})"));

  // An update copies the keys it carries and keeps the others.
  sync(kUpdate, json::parse(R"([{"keyID":"7","a":5,"c":true}])"));
  EXPECT_EQ(*table().getUserDataByKeyID("7"),
            json::parse(R"({"keyID":"7","a":5,"b":"x","c":true})"));

  // Only `keyID` matters to a delete.
  sync(kDelete, json::parse(R"([{"keyID":"7","a":"ignored"}])"));
  EXPECT_EQ(table().getUserDataByKeyID(7), nullptr);
  ASSERT_NE(table().getUserDataByKeyID(8), nullptr);
  EXPECT_EQ(table().size(), 1u);
}

TEST_P(SyncTableTest, InsertReplacesWholeRecordAndLaterOfTwoStays) {
  sync(kInsert, json::parse(R"([{"keyID":"7","a":1,"b":2}])"));
  // Records of one list are applied in order, so a goes 1, 3, 4. The missing b shows that an
  // insert doesn't merge with the old record.
  sync(kInsert, json::parse(R"([{"keyID":"7","a":3},{"keyID":"7","a":4}])"));
  EXPECT_EQ(*table().getUserDataByKeyID(7), json::parse(R"({"keyID":"7","a":4})"));
}

TEST_P(SyncTableTest, UpdateOfUnknownKeyChangesNothing) {
  sync(kInsert, json::parse(R"([{"keyID":"7","a":1}])"));
  sync(kUpdate, json::parse(R"([{"keyID":"9","a":2}])"));
  EXPECT_EQ(table().size(), 1u);
  EXPECT_EQ(table().getUserDataByKeyID(9), nullptr);
}

TEST_P(SyncTableTest, KeysKeepTheirJsonType) {
  // The number 7 and the text "7" are different keys.
  sync(kInsert, json::parse(R"([{"keyID":7,"a":"number"}])"));
  // The integer overload looks for the text key, as the first test finds "7" through 7. A record
  // keyed by the JSON number is therefore out of its reach.
  EXPECT_EQ(table().getUserDataByKeyID(7), nullptr);
  EXPECT_EQ(table().getUserDataByKeyID("7"), nullptr);
  EXPECT_EQ(table().size(), 1u);

  sync(kInsert, json::parse(R"([{"keyID":"7","a":"text"}])"));
  EXPECT_EQ(table().size(), 2u);
  EXPECT_EQ((*table().getUserDataByKeyID(7))["a"], "text");

  // An update or delete under the text key leaves the number-keyed record alone.
  sync(kUpdate, json::parse(R"([{"keyID":"7","a":"text2"}])"));
  sync(kDelete, json::parse(R"([{"keyID":"7"}])"));
  ASSERT_EQ(table().size(), 1u);
  // Neither getter finds the number-keyed record, so it is read straight from the container, where
  // it is the one entry left.
  EXPECT_EQ(table().getUserData().begin()->second["a"], "number");
}

TEST_P(SyncTableTest, BodyThatIsNotAListChangesNothing) {
  sync(kInsert, json::parse(R"([{"keyID":"7","a":1}])"));
  // A copy, so that a change to the stored record can't change the expected value too.
  const json before = *table().getUserDataByKeyID(7);
  for (const json& body : {json(), json::object(), json::parse(R"({"keyID":"7","a":9})"),
                           json("[]"), json(7)}) {
    for (int codeType : {kInsert, kUpdate, kDelete}) {
      sync(codeType, body);
      EXPECT_EQ(table().size(), 1u) << body.dump() << " " << codeType;
      EXPECT_EQ(*table().getUserDataByKeyID(7), before) << body.dump() << " " << codeType;
    }
  }
}

TEST_P(SyncTableTest, RecordsWithoutUsableKeyAreSkipped) {
  // Five unusable entries come before the good one: a bad entry is passed over without ending the
  // list.
  sync(kInsert, json::parse(R"([{"a":1},{"keyID":null,"a":2},{"keyID":["7"]},"7",3,
                                 {"keyID":"7","a":3}])"));
  EXPECT_EQ(table().size(), 1u);
  sync(kUpdate, json::parse(R"([{"a":9},"7"])"));
  sync(kDelete, json::parse(R"([{"a":9},null])"));
  EXPECT_EQ(*table().getUserDataByKeyID(7), json::parse(R"({"keyID":"7","a":3})"));
}

TEST_P(SyncTableTest, OtherCodeTypesChangeNothing) {
  sync(kInsert, json::parse(R"([{"keyID":"7","a":1}])"));
  for (int codeType : {0, 1, 19, 23}) {
    // Any of the three actions would show: an insert gives size 2, an update sets a to 2, and a
    // delete leaves size 0.
    sync(codeType, json::parse(R"([{"keyID":"7","a":2},{"keyID":"8"}])"));
  }
  EXPECT_EQ(table().size(), 1u);
  EXPECT_EQ((*table().getUserDataByKeyID(7))["a"], 1);
}

TEST_P(SyncTableTest, ReleaseEmptiesOnlyThisTable) {
  for (const TableCase& c : {TableCase{1001, userInfo, ""}, TableCase{1002, extInfo, ""},
                             TableCase{1003, pointInfo, ""}, TableCase{1004, recordInfo, ""}}) {
    // Calls applySync directly, since sync() reaches just the row's own table. All four get one
    // record, so releasing one must leave 3.
    applySync(c.command, kInsert, json::parse(R"([{"keyID":"7"}])"));
  }
  table().release();
  EXPECT_EQ(table().size(), 0u);
  int filled = 0;
  for (auto* other : {&userInfo, &extInfo, &pointInfo, &recordInfo}) {
    filled += static_cast<int>(other().size());
  }
  EXPECT_EQ(filled, 3);
}

// The last argument turns the row's name into the test's suffix, so names must be unique and hold
// no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Tables, SyncTableTest,
                         ::testing::Values(TableCase{1001, userInfo, "userInfo"},
                                           TableCase{1002, extInfo, "userExtInfo"},
                                           TableCase{1003, pointInfo, "userPointInfo"},
                                           TableCase{1004, recordInfo, "userRecordInfo"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(SyncRoutingTest, CommandWithNoTableChangesNothing) {
  // Plain tests have no fixture, so they release by hand.
  releaseTables();
  EXPECT_FALSE(applySync(1005, kInsert, json::parse(R"([{"keyID":"7"}])")));
  EXPECT_EQ(userDataTableFor(1005), nullptr);
  for (auto* table : {&userInfo, &extInfo, &pointInfo, &recordInfo}) {
    EXPECT_EQ(table().size(), 0u);
  }
  releaseTables();
}

TEST(SyncRoutingTest, EachCommandReachesItsOwnTable) {
  releaseTables();
  // Addresses are compared, as equal contents would not prove that it is the same table.
  EXPECT_EQ(userDataTableFor(1001), &kUserData_userInfo());
  EXPECT_EQ(userDataTableFor(1002), &kUserData_userExtInfo());
  EXPECT_EQ(userDataTableFor(1003), &kUserData_userPointInfo());
  EXPECT_EQ(userDataTableFor(1004), &kUserData_userRecordInfo());
  releaseTables();
}

}  // namespace
}  // namespace app

/*
 * Sends packets through a PacketBuffer and a PacketDispatcher to the hall processors and compares
 * everything they did with an expected list of text lines. The recording hooks and the recording
 * windows write into one shared log, so a comparison checks the order between a store and a
 * forward as well as their content. The fixture installs its hooks globally before a test and
 * takes them out afterwards. Individual tests add or remove processors on the dispatcher, or
 * remove the hooks, and send the same kinds of packet again to see which side still reacts.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "NetTestSupport.h"
#include "ProcessorTestSupport.h"
#include "app/hall/network/PacketBuffer.h"
#include "app/hall/network/PacketDispatcher.h"
#include "app/hall/network/socketCmd.h"
#include "app/hall/socket/HallChargeProcesser.h"
#include "app/hall/socket/HallRecordHooks.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "app/hall/socket/HallSocketProcesser.h"
#include "app/hall/socket/UserDataProcesser.h"

namespace app {
namespace {

using Json = nlohmann::json;
using Log = std::vector<std::string>;
using namespace HallSocketCmd;

// Writes every store to the shared log, in the order the processors make them.
class RecordingHooks : public HallRecordHooks {
 public:
  // Keeps a reference, so the log has to outlive the hooks.
  explicit RecordingHooks(Log& log) : m_log(log) {}
  void setServerInfo(const Json& b) override { add("setServerInfo", b); }
  void releaseUserTables() override { m_log.push_back("releaseUserTables"); }
  void setUserId(const Json& id) override { add("setUserId", id); }
  void setSystemConfigList(const Json& li) override { add("setSystemConfigList", li); }
  void setRoomBaseInfo(const Json& b) override { add("setRoomBaseInfo", b); }
  void setRoomInfo(const Json& b) override { add("setRoomInfo", b); }
  void setMoneyInfo(const Json& b) override { add("setMoneyInfo", b); }
  void setSelectRoomInfo(const Json& b) override { add("setSelectRoomInfo", b); }
  void hideLoadingView() override { m_log.push_back("hideLoadingView"); }
  // The table is logged as its number: "syncData 2 22 [...]" means table 2, code 22, then the
  // list.
  void syncData(UserDataTable table, int code, const Json& list) override {
    add("syncData " + std::to_string(static_cast<int>(table)) + " " + std::to_string(code), list);
  }

 private:
  // dump() writes compact JSON with the object keys sorted, because the default nlohmann object is
  // an ordered map. Expected strings must be spelled that way: {"b":1, "a":2} is logged as
  // {"a":2,"b":1}.
  void add(const std::string& what, const Json& v) { m_log.push_back(what + " " + v.dump()); }
  Log& m_log;
};

class HallProcessorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The installed hooks are a plain pointer to a fixture member. TearDown has to clear it, or it
    // would point at a destroyed object once the test ends.
    HallRecordHooks::install(&hooks);
    // The sync processor has no window of its own and is set through a separate call, apart from
    // the hall processors that are added and removed.
    dispatcher.setUserDataProcesser(std::make_shared<UserDataProcesser>());
    dispatcher.addSocketProcesser(mainHall);
  }
  void TearDown() override { HallRecordHooks::install(nullptr); }

  // Through the whole road: bytes, reassembly, queue, one dispatch.
  void deliver(int code, int cmd, std::optional<std::string> body) {
    // An empty optional means a packet without a body, which differs from a body with odd text.
    // The text is passed as it is and need not be JSON.
    test::deliverFrame(buffer, dispatcher, code, cmd, body);
  }

  // The member order matters. The log comes first because the hooks and the window bind to it
  // while they are constructed, and members are destroyed in reverse, so it also goes last.
  Log log;
  RecordingHooks hooks{log};
  test::RecordingWindow mainWnd{log, "main"};
  // Holds a raw pointer to mainWnd, which is therefore declared before it and destroyed after it.
  std::shared_ptr<HallSocketProcesser> mainHall = std::make_shared<HallSocketProcesser>(&mainWnd);
  PacketBuffer buffer;
  PacketDispatcher dispatcher;
};

// One packet and the complete log it must produce; an empty list means that nothing reacted. Here
// cmd stands before code, while deliver takes code first, so take care when copying values between
// the two.
struct StoreCase {
  int cmd;
  int code;
  const char* body;
  Log expected;
};

TEST_F(HallProcessorTest, StoresAndForwardsInTheOrderOfTheTable) {
  const std::vector<StoreCase> cases = {
      {CODE_REC_SERVERINFO, 1, R"({"heIURL":"h"})",
       {R"(setServerInfo {"heIURL":"h"})", R"(main 10005 {"heIURL":"h"})"}},
      // The tables of a previous account go before the id is stored and the window sees it.
      {CODE_REC_LOGIN, 1, R"({"su":1,"usI":77})",
       {"releaseUserTables", "setUserId 77", R"(main 10021 {"su":1,"usI":77})"}},
      {CODE_REC_LOGIN, 1, R"({"su":2})", {"releaseUserTables", "setUserId null", R"(main 10021 {"su":2})"}},
      {CODE_REC_RESUMEGAME, 3, R"({"re":1})", {R"(main 30005 {"re":1})"}},
      {CODE_REC_GAMESTART, 2, R"({"re":1})", {R"(main 20011 {"re":1})"}},
      {CODE_REC_BROCAST, 6, R"({"ti":3,"co":"x"})", {R"(main 60009 {"co":"x","ti":3})"}},
      {CODE_REC_AD_TXT, 1, R"({"co":"x"})", {R"(main 60011 {"co":"x"})"}},
      // Stored, never forwarded.
      {CODE_REC_SYSTEM_CONFIG, 5, R"({"li":[{"k":"v"}]})", {R"(setSystemConfigList [{"k":"v"}])"}},
      {CODE_RECV_FRIEND_ROOM_CONFIG, 2, R"({"gaI":10007})",
       {R"(setRoomBaseInfo {"gaI":10007})", R"(main 22013 {"gaI":10007})"}},
      {CODE_RECV_FRIEND_ROOM_INFO, 2, R"({"pa":123456})",
       {R"(setRoomInfo {"pa":123456})", R"(main 22006 {"pa":123456})"}},
      {CODE_RECV_FRIEND_ROOM_START, 2, R"({"re":1})", {R"(main 22016 {"re":1})"}},
      {CODE_PLAYER_ROOM_STATE, 2, R"({"st":4})", {"hideLoadingView", R"(main 20018 {"st":4})"}},
      // Forwarded first, then stored.
      {CODE_RECV_FRIEND_ROOM_MONENY, 2, R"({"mo":3})",
       {R"(main 22018 {"mo":3})", R"(setMoneyInfo {"mo":3})"}},
      {CODE_RECV_RECORD_INFO, 5, R"({"l":[]})", {R"(main 50301 {"l":[]})"}},
      {CODE_RECV_MATCH_RECORD_INFO, 5, R"({"l":[]})", {R"(main 50303 {"l":[]})"}},
      {CODE_FRIEND_ROOM_CREATE, 2, R"({"re":1})", {R"(setSelectRoomInfo {"re":1})"}},
      {CODE_REC_CHARGERESULT, 9, R"({"re":1})", {R"(main 90003 {"re":1})"}},
      // Sync packets: the table first, then the window with {code, content}.
      {CODE_USERDATA_USERINFO, 20, R"([{"userId":1}])",
       {R"(syncData 0 20 [{"userId":1}])", R"(main 1001 {"code":20,"content":[{"userId":1}]})"}},
      {CODE_USERDATA_EXT, 21, R"([])", {"syncData 1 21 []", R"(main 1002 {"code":21,"content":[]})"}},
      {CODE_USERDATA_POINT, 22, R"([{"diamond":9}])",
       {R"(syncData 2 22 [{"diamond":9}])", R"(main 1003 {"code":22,"content":[{"diamond":9}]})"}},
      // The record table changes and no window is told.
      {CODE_USERDATA_RECORD_CODE, 21, R"([{"r":1}])", {R"(syncData 3 21 [{"r":1}])"}},
      // Not a hall command: nobody takes it.
      {CODE_RECV_FRIEND_ROOM_ADDPLAYER, 2, R"({"usI":3})", {}},
  };
  for (const StoreCase& c : cases) {
    // The processors live on through all rows. Clearing the log lets a row see just its own
    // entries.
    log.clear();
    deliver(c.code, c.cmd, c.body);
    // EXPECT instead of ASSERT, so one wrong row does not hide the rows after it.
    EXPECT_EQ(log, c.expected) << "command " << c.cmd;
  }
}

// Server info, login, money and broadcast turn a body that is not an object into {}, so their
// readers find missing members rather than a wrong type. Room info and room creation keep what
// came, such as [1] or "x". The system config stores just the member "li", which "[]" does not
// have, hence null.
TEST_F(HallProcessorTest, NonRecordBodyBecomesAnEmptyRecordExceptWhereStoredAsReceived) {
  const std::vector<StoreCase> cases = {
      {CODE_REC_SERVERINFO, 1, "[1,2]", {"setServerInfo {}", "main 10005 {}"}},
      {CODE_REC_LOGIN, 1, "not json", {"releaseUserTables", "setUserId null", "main 10021 {}"}},
      {CODE_RECV_FRIEND_ROOM_MONENY, 2, "7", {"main 22018 {}", "setMoneyInfo {}"}},
      {CODE_REC_SYSTEM_CONFIG, 5, "[]", {"setSystemConfigList null"}},
      {CODE_RECV_FRIEND_ROOM_INFO, 2, "[1]", {"setRoomInfo [1]", "main 22006 [1]"}},
      {CODE_FRIEND_ROOM_CREATE, 2, "\"x\"", {R"(setSelectRoomInfo "x")"}},
  };
  for (const StoreCase& c : cases) {
    log.clear();
    deliver(c.code, c.cmd, c.body);
    EXPECT_EQ(log, c.expected) << "command " << c.cmd;
  }
  // This case cannot be a table row: StoreCase::body is a C string and has no way to say that the
  // body is missing.
  log.clear();
  deliver(1, CODE_REC_BROCAST, std::nullopt);  // no body at all
  EXPECT_EQ(log, (Log{"main 60009 {}"}));
}

// A record window above the main hall has its own hall processor, which takes every hall
// command: the stores happen, the forwards reach the record window, the main hall sees nothing.
TEST_F(HallProcessorTest, NewestHallProcesserTakesEveryHallCommand) {
  test::RecordingWindow recordWnd(log, "record");
  auto recordProc = std::make_shared<HallSocketProcesser>(&recordWnd);
  dispatcher.addSocketProcesser(recordProc);

  // Code 21 comes here with the command that had code 22 in the table above. The table number 2
  // follows from the command, and the code is handed on as received.
  deliver(21, CODE_USERDATA_POINT, R"([{"diamond":9}])");
  deliver(6, CODE_REC_BROCAST, R"({"ti":3})");
  deliver(5, CODE_REC_SYSTEM_CONFIG, R"({"li":[]})");
  EXPECT_EQ(log, (Log{R"(syncData 2 21 [{"diamond":9}])",
                      R"(record 1003 {"code":21,"content":[{"diamond":9}]})",
                      R"(record 60009 {"ti":3})", "setSystemConfigList []"}));

  log.clear();
  // The processor is found by its address. With it gone, the same broadcast goes to the main
  // hall's processor again.
  dispatcher.removeSocketProcesser(recordProc.get());  // the record window closes
  deliver(6, CODE_REC_BROCAST, R"({"ti":3})");
  EXPECT_EQ(log, (Log{R"(main 60009 {"ti":3})"}));
}

TEST_F(HallProcessorTest, SyncWithAnotherCommandChangesNoTable) {
  // Code 20 is also the code of the user info row, so it is the command that decides here: no
  // table is changed and no window is told.
  deliver(20, CODE_USERDATA_QUEST, "[]");
  EXPECT_TRUE(log.empty());
}

TEST_F(HallProcessorTest, ProcesserWithoutWindowStillStores) {
  // Without this the main hall's processor would still be there as a second taker, beside the one
  // that has no window.
  dispatcher.removeSocketProcesser(mainHall.get());
  auto orphan = std::make_shared<HallSocketProcesser>(nullptr);
  dispatcher.addSocketProcesser(orphan);
  // The money command forwards first and stores second, so this shows that a null window does not
  // stop the steps after the forward.
  deliver(2, CODE_RECV_FRIEND_ROOM_MONENY, R"({"mo":1})");
  EXPECT_EQ(log, (Log{R"(setMoneyInfo {"mo":1})"}));
}

// The charge processor is added on top of the hall's and takes the order command itself. An array
// body reaches the window as {}, like the record commands of the hall.
TEST_F(HallProcessorTest, ChargeProcesserForwardsTheOrderAsARecord) {
  test::RecordingWindow chargeWnd(log, "charge");
  auto charge = std::make_shared<HallChargeProcesser>(&chargeWnd);
  dispatcher.addSocketProcesser(charge);
  deliver(9, CODE_REC_GETORDER, R"({"or":"A1"})");
  deliver(9, CODE_REC_GETORDER, "[]");
  EXPECT_EQ(log, (Log{R"(charge 90002 {"or":"A1"})", "charge 90002 {}"}));
}

TEST_F(HallProcessorTest, WithoutInstalledHooksNothingIsStoredAndForwardingStillWorks) {
  // Takes out the hooks that SetUp installed. The same money packet that gave two log lines in the
  // table now gives just the forward; TearDown clearing them a second time changes nothing.
  HallRecordHooks::install(nullptr);
  deliver(2, CODE_RECV_FRIEND_ROOM_MONENY, R"({"mo":1})");
  EXPECT_EQ(log, (Log{R"(main 22018 {"mo":1})"}));
}

}  // namespace
}  // namespace app

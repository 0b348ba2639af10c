// The records as the server's messages reach them: bytes through the reassembler and the
// dispatcher to the sync processor and the hall processor, whose store steps land in the
// records through the installed hooks.
#include "app/hall/data/RecordHooks.h"
#include "app/hall/data/ServerInfo.h"
#include "app/hall/data/SystemConfig.h"
#include "app/hall/data/UserData_userExtInfo.h"
#include "app/hall/data/UserData_userInfo.h"
#include "app/hall/data/UserData_userPointInfo.h"
#include "app/hall/data/UserData_userRecordInfo.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "app/hall/network/PacketBuffer.h"
#include "app/hall/network/PacketDispatcher.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "app/hall/socket/HallSocketProcesser.h"
#include "app/hall/socket/UserDataProcesser.h"
#include "app/common/Singletons.h"
#include "app/scenes/MainScene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace app {
namespace {

using nlohmann::json;
using namespace HallSocketCmd;

// The records are singletons shared by the whole test program; a value left by one test would
// otherwise be read by the next.
void releaseRecords() { Singletons::releaseAll(); }

// The main hall as far as these tests need it: what it reads from the records when a
// command reaches it.
class MainHallWindow : public SocketProcesserDelegate {
 public:
  // Notes the command with the user's name and diamonds as the records give them at this moment,
  // so an entry shows whether the store step ran before the window was told. The cast keeps
  // decimals out of the text.
  void handleSocketCmd(int cmd, const json& body) override {
    seen.push_back(std::to_string(cmd) + " " + kUserInfo().getUserName() + " " +
                   std::to_string(static_cast<int>(kUserInfo().getPrivateRoomDiamond())));
  }
  std::vector<std::string> seen;
};

class RecordHooksTest : public ::testing::Test {
 protected:
  // Releasing comes first, so that each test begins with empty records whatever ran before it. The
  // sync processor goes in through its own setter, the hall processor as an ordinary socket
  // processor.
  void SetUp() override {
    releaseRecords();
    RecordHooks::install();
    dispatcher.setUserDataProcesser(std::make_shared<UserDataProcesser>());
    dispatcher.addSocketProcesser(hall);
  }
  void TearDown() override { releaseRecords(); }

  // Encodes one message, parses it back and dispatches until the queue is empty, so the records
  // and the window can be checked as soon as it returns.
  void deliver(int code, int cmd, const std::string& body) {
    std::vector<NetPacket> packets = buffer.parseMessage(PacketBuffer::createMessage(code, cmd, body));
    dispatcher.receivePackets(packets);
    while (dispatcher.dispatchOne()) {
    }
  }

  // Declared before `hall`, which keeps a pointer to it: members are destroyed in reverse order,
  // so the window outlives the fixture's processor and dispatcher.
  MainHallWindow window;
  std::shared_ptr<HallSocketProcesser> hall = std::make_shared<HallSocketProcesser>(&window);
  PacketBuffer buffer;
  PacketDispatcher dispatcher;
};

TEST_F(RecordHooksTest, LoginThenSyncFillsTheUsersRecords) {
  // A previous account's records.
  for (int cmd : {1001, 1002, 1003, 1004}) {
    // One row in each of the four tables, so that the login has something to clear.
    deliver(20, cmd, R"([{"keyID":"5","nickName":"old","privateRoomDiamond":1}])");
  }
  // The window is told of sync commands too; the entries from the old account's rows must not
  // count below.
  window.seen.clear();

  // The login empties three of the tables and leaves the record table's row in place. It does so
  // before the window is told, which is why the window's entry for it holds an empty name and 0
  // diamonds instead of "old" and 1.
  deliver(1, CODE_REC_LOGIN, R"({"su":1,"usI":7})");
  EXPECT_EQ(kUserInfo().getUserId(), 7);
  EXPECT_EQ(kUserData_userInfo().size(), 0u);
  EXPECT_EQ(kUserData_userExtInfo().size(), 0u);
  EXPECT_EQ(kUserData_userPointInfo().size(), 0u);
  EXPECT_EQ(kUserData_userRecordInfo().size(), 1u);

  deliver(20, CODE_USERDATA_USERINFO, R"([{"keyID":"7","nickName":"阿七","sex":1}])");
  deliver(20, CODE_USERDATA_POINT, R"([{"keyID":"7","privateRoomDiamond":30}])");
  // Code 21 changes the row that code 20 brought: the diamonds go from 30 to 27.
  deliver(21, CODE_USERDATA_POINT, R"([{"keyID":"7","privateRoomDiamond":27}])");
  // The window reads the tables after the change.
  EXPECT_EQ(window.seen, (std::vector<std::string>{"10021  0", "1001 阿七 0", "1003 阿七 30",
                                                   "1003 阿七 27"}));
  EXPECT_EQ(kUserInfo().getUserSex(), 1);

  // A sync body that is not a list changes nothing.
  deliver(22, CODE_USERDATA_USERINFO, R"({"keyID":"7"})");
  EXPECT_EQ(kUserInfo().getUserName(), "阿七");
  // The row is replaced, not merged: the new one has no nickName, so the name reads as empty, not
  // as the earlier one.
  deliver(22, CODE_USERDATA_USERINFO, R"([{"keyID":"7"}])");
  EXPECT_EQ(kUserInfo().getUserName(), "");
}

TEST_F(RecordHooksTest, LoginWithoutUserIdStoresZero) {
  // A value other than 0 beforehand, so that the 0 below can only come from the login.
  kUserInfo().setUserId(9);
  deliver(1, CODE_REC_LOGIN, R"({"su":2})");
  EXPECT_EQ(kUserInfo().getUserId(), 0);
  // An id sent as text is not converted: "7" counts as no id.
  deliver(1, CODE_REC_LOGIN, R"({"su":1,"usI":"7"})");
  EXPECT_EQ(kUserInfo().getUserId(), 0);
}

TEST_F(RecordHooksTest, ServerInformationAndSystemConfiguration) {
  deliver(1, CODE_REC_SERVERINFO, R"({"heIURL":"http://h/","reT":"充值"})");
  EXPECT_EQ(kServerInfo().getHeadUrl(), "http://h/");
  EXPECT_EQ(kServerInfo().getRechargeInfo(), "充值");

  // The value arrives as a number and is read back as text.
  deliver(5, CODE_REC_SYSTEM_CONFIG, R"({"li":[{"ke":"bind_mobile_award_cash","va":500}]})");
  EXPECT_EQ(kSystemConfig().getValueText("bind_mobile_award_cash"), "500");
  // A body without `li` drops the earlier list, and the getter then returns null.
  deliver(5, CODE_REC_SYSTEM_CONFIG, R"({})");
  EXPECT_EQ(kSystemConfig().getSystemConfigList(), nullptr);
}

TEST_F(RecordHooksTest, FriendRoomMessagesReachTheModel) {
  // The friend-room model sits above the records: the shell's hooks carry these.
  MainScene::wireShell();
  // The configuration travels as JSON text inside the JSON field `coI`, hence the two dumps: it
  // has to be parsed a second time on arrival. "8|16" is split at the bar into two choices.
  json config = {{"roundSum", "8|16"}, {"isNeedRoomFee", "N"}, {"difen", 1}};
  deliver(2, CODE_RECV_FRIEND_ROOM_CONFIG, json{{"coI", config.dump()}}.dump());
  EXPECT_EQ(kFriendRoomInfo().getRoomBaseInfo().roundSum(), (std::vector<std::string>{"8", "16"}));
  EXPECT_TRUE(kFriendRoomInfo().isFreeActivities());

  // The three messages build one state together: this one brings the 8 rounds and the rules, the
  // next one the room id, the owner and the 2 in `noRS`, the last one the money.
  deliver(2, CODE_FRIEND_ROOM_CREATE, R"({"re":1,"roS":"8","wa":"kechi|xiazui"})");
  deliver(2, CODE_RECV_FRIEND_ROOM_INFO, R"({"pa":123456,"owI":7,"noRS":2,"pl":[{"usI":7}]})");
  deliver(2, CODE_RECV_FRIEND_ROOM_MONENY, R"({"mo":3})");
  EXPECT_EQ(kFriendRoomInfo().getTotalCount(), 8);
  // 8 rounds in all less the 2 of `noRS` leaves 6.
  EXPECT_EQ(kFriendRoomInfo().getShengYuCount(), 6);
  // Each rule key in `wa` becomes its label, in the order sent and with two leading spaces.
  EXPECT_EQ(kFriendRoomInfo().getPlayingInfo(), (std::vector<std::string>{"  可吃", "  下嘴"}));
  EXPECT_EQ(kFriendRoomInfo().getRoomId(), 123456);
  EXPECT_TRUE(kFriendRoomInfo().isRoomMain(7));
  EXPECT_EQ(kFriendRoomInfo().getMoneyInfo(), (json{{"mo", 3}}));
}

}  // namespace
}  // namespace app

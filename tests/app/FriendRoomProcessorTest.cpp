// Routing and store steps of the friend-room processor, through the real dispatch road:
// bytes, reassembly, queue, one packet per dispatch.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/common/config.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "app/hall/friendRoom/FriendRoomSocketProcesser.h"
#include "app/hall/network/PacketBuffer.h"
#include "app/hall/network/PacketDispatcher.h"
#include "app/hall/network/socketCmd.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "app/hall/socket/HallSocketProcesser.h"
#include "app/common/Singletons.h"

namespace app {
namespace {

using Json = nlohmann::json;
using Log = std::vector<std::string>;
using namespace HallSocketCmd;

// A window with handlers for some commands only, as a window base looks them up: a command it
// lacks is logged and dropped. Each handler notes what the friend-room model holds when it runs.
class ScriptedWindow : public SocketProcesserDelegate {
 public:
  ScriptedWindow(Log& log, std::string name, std::set<int> handled)
      : m_log(log), m_name(std::move(name)), m_handled(std::move(handled)) {}

  void handleSocketCmd(int cmd, const Json& body) override {
    if (!m_handled.contains(cmd)) {
      m_log.push_back(m_name + " has no " + std::to_string(cmd));
      return;
    }
    const FriendRoomInfo& room = kFriendRoomInfo();
    const auto& select = room.getSelectRoomInfo();
    m_log.push_back(m_name + " " + std::to_string(cmd) + " " + body.dump() + " select=" +
                    (select ? select->data().dump() : "none") +
                    " room=" + std::to_string(room.getRoomInfo().pa()));
  }

 private:
  Log& m_log;
  std::string m_name;
  std::set<int> m_handled;
};

class FriendRoomProcessorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Singletons::releaseAll();
    dispatcher.addSocketProcesser(hallProc);
  }
  void TearDown() override { Singletons::releaseAll(); }

  void deliver(int code, int cmd, const std::optional<std::string>& body) {
    std::vector<NetPacket> packets = buffer.parseMessage(
        body ? PacketBuffer::createMessage(code, cmd, *body) : PacketBuffer::createMessage(code, cmd));
    dispatcher.receivePackets(packets);
    while (dispatcher.dispatchOne()) {
    }
  }

  std::shared_ptr<FriendRoomSocketProcesser> openFriendWindow(ScriptedWindow& wnd) {
    auto proc = std::make_shared<FriendRoomSocketProcesser>(&wnd);
    dispatcher.addSocketProcesser(proc);
    return proc;
  }

  Log log;
  // The main hall below: it has handlers for the friend-room commands it reacts to.
  ScriptedWindow hallWnd{log, "hall",
                         {CODE_RECV_FRIEND_ROOM_INFO, CODE_RECV_FRIEND_ROOM_START,
                          CODE_FRIEND_ROOM_SAYMSG}};
  std::shared_ptr<HallSocketProcesser> hallProc = std::make_shared<HallSocketProcesser>(&hallWnd);
  PacketBuffer buffer;
  PacketDispatcher dispatcher;
};

// Each handler reads the model with its own message already stored.
TEST_F(FriendRoomProcessorTest, StoreStepRunsBeforeTheWindowsHandler) {
  ScriptedWindow create(log, "create",
                        {CODE_FRIEND_ROOM_CREATE, CODE_FRIEND_ROOM_ENTER, CODE_RECV_FRIEND_ROOM_INFO});
  auto proc = openFriendWindow(create);

  deliver(CODE_TYPE_ROOM, CODE_FRIEND_ROOM_CREATE, R"({"re":1,"roS":"8","wa":"xiazui","niN":"甲"})");
  deliver(CODE_TYPE_ROOM, CODE_RECV_FRIEND_ROOM_INFO, R"({"pa":654321,"owI":7,"pl":[]})");
  deliver(CODE_TYPE_ROOM, CODE_FRIEND_ROOM_ENTER, R"({"re":1,"roS":16,"niN":"乙"})");
  EXPECT_EQ(log, (Log{
      R"(create 22004 {"niN":"甲","re":1,"roS":"8","wa":"xiazui"} select={"niN":"甲","re":1,"roS":"8","wa":"xiazui"} room=0)",
      R"(create 22006 {"owI":7,"pa":654321,"pl":[]} select={"niN":"甲","re":1,"roS":"8","wa":"xiazui"} room=654321)",
      R"(create 22005 {"niN":"乙","re":1,"roS":16} select={"niN":"乙","re":1,"roS":16} room=654321)",
  }));
}

// While a friend-room window is open its processor takes every command of its table, handler
// or not; the main hall below sees none of them. Closing the window hands them back.
TEST_F(FriendRoomProcessorTest, NewestFriendRoomProcesserTakesEveryCommandOfItsTable) {
  ScriptedWindow keypad(log, "keypad", {CODE_FRIEND_ROOM_ENTER, CODE_RECV_FRIEND_ROOM_INFO});
  auto proc = openFriendWindow(keypad);

  const std::vector<int> table = {
      CODE_FRIEND_ROOM_CREATE,        CODE_RECV_FRIEND_ROOM_REWARD, CODE_RECV_FRIEND_ROOM_END,
      CODE_RECV_FRIEND_ROOM_START,    CODE_RECV_FRIEND_ROOM_ADDPLAYER,
      CODE_FRIEND_ROOM_INFO_QUIT,     CODE_FRIEND_ROOM_LEAVE,       CODE_FRIEND_ROOM_SAYMSG};
  for (int cmd : table) {
    log.clear();
    deliver(CODE_TYPE_ROOM, cmd, R"({"re":1})");
    EXPECT_EQ(log, (Log{"keypad has no " + std::to_string(cmd)})) << cmd;
  }

  // Commands outside its table go on to the hall's processor.
  log.clear();
  deliver(CODE_TYPE_ROOM, CODE_RECV_FRIEND_ROOM_CONFIG, R"({"coI":"{}"})");
  EXPECT_EQ(log, (Log{"hall has no 22013"}));

  log.clear();
  dispatcher.removeSocketProcesser(proc.get());
  deliver(CODE_TYPE_ROOM, CODE_RECV_FRIEND_ROOM_START, R"({"re":1,"plI":5})");
  // The create reply of the loop above was stored by the keypad's processor.
  EXPECT_EQ(log, (Log{R"(hall 22016 {"plI":5,"re":1} select={"re":1} room=0)"}));
}

// A refused entry (room full, no such room) still replaces the options of the player's room.
TEST_F(FriendRoomProcessorTest, RefusedEntryIsStillStored) {
  ScriptedWindow keypad(log, "keypad", {});
  auto proc = openFriendWindow(keypad);
  for (int result : {1, -1, -2}) {
    deliver(CODE_TYPE_ROOM, CODE_FRIEND_ROOM_ENTER, Json{{"re", result}}.dump());
    const auto& select = kFriendRoomInfo().getSelectRoomInfo();
    ASSERT_TRUE(select.has_value()) << result;
    EXPECT_EQ(select->re(), result);
  }
}

// Bodies that are not records become {} before storing and forwarding; the room-closed message
// alone goes on as it came.
TEST_F(FriendRoomProcessorTest, NonRecordBodiesAreEmptyRecordsExceptTheRoomClosedMessage) {
  ScriptedWindow room(log, "room", {CODE_RECV_FRIEND_ROOM_INFO, CODE_RECV_FRIEND_ROOM_END,
                                    CODE_FRIEND_ROOM_SAYMSG});
  auto proc = openFriendWindow(room);
  deliver(CODE_TYPE_ROOM, CODE_RECV_FRIEND_ROOM_INFO, R"({"pa":111111})");
  log.clear();
  deliver(CODE_TYPE_ROOM, CODE_RECV_FRIEND_ROOM_INFO, "[1,2]");
  deliver(CODE_TYPE_ROOM, CODE_RECV_FRIEND_ROOM_END, R"("房间已解散")");
  deliver(CODE_TYPE_ROOM, CODE_FRIEND_ROOM_SAYMSG, std::nullopt);
  EXPECT_EQ(log, (Log{"room 22006 {} select=none room=0", R"(room 22010 "房间已解散" select=none room=0)",
                      "room 23000 {} select=none room=0"}));
}

// The newest of two friend-room windows takes the messages: the waiting room pushed over the
// keypad, as the keypad does after a successful entry.
TEST_F(FriendRoomProcessorTest, TheNewestOfTwoFriendRoomWindowsTakesTheMessages) {
  ScriptedWindow keypad(log, "keypad", {CODE_RECV_FRIEND_ROOM_INFO});
  ScriptedWindow waiting(log, "waiting", {CODE_RECV_FRIEND_ROOM_INFO, CODE_RECV_FRIEND_ROOM_ADDPLAYER});
  auto first = openFriendWindow(keypad);
  auto second = openFriendWindow(waiting);
  deliver(CODE_TYPE_ROOM, CODE_RECV_FRIEND_ROOM_ADDPLAYER, R"({"niN":"丙"})");
  deliver(CODE_TYPE_ROOM, CODE_RECV_FRIEND_ROOM_INFO, R"({"pa":222222})");
  EXPECT_EQ(log, (Log{R"(waiting 22017 {"niN":"丙"} select=none room=0)",
                      R"(waiting 22006 {"pa":222222} select=none room=222222)"}));
}

}  // namespace
}  // namespace app

// The friend-room requests on the wire, and the hall server's answers reaching a friend-room
// window through its processor: against the scripted game server on 127.0.0.1.
#include "LobbyTestSupport.h"
#include "app/hall/friendRoom/FriendRoomScene.h"
#include "app/hall/friendRoom/FriendRoomSocketProcesser.h"

namespace app::test {
namespace {

class FriendRoomRequestsTest : public LobbyTest {
 protected:
  void connect() {
    SocketManager::getInstance().openSocket();
    ASSERT_TRUE(runUntil([] { return SocketManager::getInstance().isConnected(); }));
  }
};

// Each request goes out under the room code type with its command and the body as given.
TEST_F(FriendRoomRequestsTest, RequestsGoOutUnderTheRoomCodeType) {
  startPeer();
  // Before any connection a request is dropped without notice.
  FriendRoomSocketProcesser::sendRoomQuit(Json{{"usI", 1}});
  connect();
  struct Row {
    void (*send)(const nlohmann::json&);
    int command;
    Json body;
  };
  const Row rows[] = {
      {&FriendRoomSocketProcesser::sendRoomCreate, 22004,
       Json{{"roS", "8"}, {"RoFS", "1"}, {"wa", "xiazui"}, {"gaI", 10007}}},
      {&FriendRoomSocketProcesser::sendRoomEnter, 22005, Json{{"pa", 123456}}},
      {&FriendRoomSocketProcesser::sendRoomQuit, 22007, Json{{"usI", kUserId}}},
      {&FriendRoomSocketProcesser::sendFriendRoomStartGame, 22016, Json::object()},
      {&FriendRoomSocketProcesser::sendSayMsg, 23000,
       Json{{"usI", kUserId}, {"niN", "甲"}, {"roI", 123456}, {"ty", 0}, {"co", "你好"}}},
  };
  for (const Row& row : rows) row.send(row.body);
  ASSERT_TRUE(runUntil([this] { return peerFrames().size() >= 5; }));
  const auto frames = peerFrames();
  ASSERT_EQ(frames.size(), 5u);  // the request before the connection never went
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(frames[i]["code"], CODE_TYPE_ROOM) << i;
    EXPECT_EQ(frames[i]["command"], rows[i].command) << i;
    EXPECT_EQ(frames[i]["body"], rows[i].body) << i;
  }
}

// A created room: the server's create reply and room information stop at the waiting room's
// processor, stored first; the main hall below sees neither.
TEST_F(FriendRoomRequestsTest, CreatedRoomReachesTheFriendRoomWindow) {
  startPeer(Json{{"room_number", 246810}});
  kUserInfo().setUserId(kUserId);
  stack().pushWnd<HallMain>();
  connect();
  auto room = stack().pushWnd<FriendRoomScene>();
  FriendRoomSocketProcesser::sendRoomCreate(Json{{"roS", "8"}, {"RoFS", "1"}, {"wa", "xiazui"}, {"gaI", 10007}});
  ASSERT_TRUE(runUntil([] { return kFriendRoomInfo().getRoomInfo().pa() == 246810; }));
  ASSERT_TRUE(kFriendRoomInfo().getSelectRoomInfo().has_value());
  EXPECT_EQ(kFriendRoomInfo().getSelectRoomInfo()->re(), 1);
  EXPECT_NE(room->getContent().find("246810"), std::string::npos);
  // The hall's reaction to 22006 (its loading text) did not happen.
  EXPECT_FALSE(loadingVisible());

  // Entering another number: refused, and the refusal replaces the room's options all the same.
  FriendRoomSocketProcesser::sendRoomEnter(Json{{"pa", 111111}});
  ASSERT_TRUE(runUntil([] { return kFriendRoomInfo().getSelectRoomInfo()->re() == -2; }));
}

}  // namespace
}  // namespace app::test

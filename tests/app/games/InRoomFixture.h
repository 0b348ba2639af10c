#pragma once
// A friend room at the table, for the in-room windows: the table's store with four seated
// players (the own player in seat 1), the room with the same players, and an in-room host that
// writes down what the windows ask of the game.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/games/common/wnd/InRoomWindowHost.h"
#include "app/games/rizirave/mediator/game/data/Player.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"

namespace app::test {

struct SeatedPlayer {
  std::int64_t id;
  std::string nick;
  std::string icon = "1";
};

// Seats 1 to 4 in this order: own, right, opposite (the owner), left.
inline std::vector<SeatedPlayer> fixturePlayers() {
  return {{10086, "阿明"}, {20001, "小红"}, {20002, "老王"}, {20003, "张三丰收大吉"}};
}
inline constexpr std::int64_t kFixtureOwner = 20002;
inline constexpr std::int64_t kFixtureRoom = 123456;

// A new store with the players in seats 1.. in order; the room lists them too, seated by `we`.
inline rizirave::MjProxy& seatFixtureTable(const std::vector<SeatedPlayer>& players = fixturePlayers(),
                                           std::int64_t owner = kFixtureOwner) {
  rizirave::MjProxy& store = rizirave::MjProxy::create();
  nlohmann::json roomPlayers = nlohmann::json::array();
  int seat = 1;
  for (const SeatedPlayer& p : players) {
    auto player = store.newPlayer();
    player->setUserId(p.id);
    player->setNickName(p.nick);
    player->setIconId(p.icon);
    store._players[seat] = player;
    store._userIds[seat] = p.id;
    roomPlayers.push_back({{"usI", p.id}, {"niN", p.nick}, {"we", seat}, {"st", 0}, {"heI", p.icon}});
    ++seat;
  }
  store.setGameId(10007);
  store.setRoomId(kFixtureRoom);
  kFriendRoomInfo().setRoomInfo(
      nlohmann::json{{"pa", kFixtureRoom}, {"roI", 777}, {"owI", owner}, {"noRS", 0}, {"pl", roomPlayers}});
  return store;
}

// The game's side of the in-room windows, installed while it lives.
class RecordingRoomHost : public InRoomWindowHost {
 public:
  RecordingRoomHost() { install(this); }
  ~RecordingRoomHost() override {
    if (current() == this) install(nullptr);
  }
  RecordingRoomHost(const RecordingRoomHost&) = delete;
  RecordingRoomHost& operator=(const RecordingRoomHost&) = delete;

  void continueGame(int type) override { calls.push_back("continueGame " + std::to_string(type)); }
  void exitGame() override { calls.push_back("exitGame"); }
  void gameOverUICallBack() override { calls.push_back("gameOverUICallBack"); }
  void setShowGameOverUI(bool on) override { calls.push_back(std::string("setShowGameOverUI ") + (on ? "1" : "0")); }
  void onDismissDeskClosed() override { calls.push_back("onDismissDeskClosed"); }

  std::vector<std::string> calls;
};

}  // namespace app::test

#pragma once
// A friend room at the table, for the in-room windows: the table's store with four seated
// players (the own player in seat 1), the room with the same players, and an in-room host that
// writes down what the windows ask of the game; InRoomWindowTest puts them together.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../FriendRoomWindowFixture.h"
#include "app/games/common/wnd/InRoomWindowHost.h"
#include "app/games/rizirave/mediator/game/dialog/FriendOverView.h"
#include "app/games/rizirave/mediator/game/data/Player.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "GameRules.h"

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
  ::test::setGame(store, 10007);
  store.setRoomId(kFixtureRoom);
  kFriendRoomInfo().setRoomInfo(
      nlohmann::json{{"pa", kFixtureRoom}, {"roI", 777}, {"owI", owner}, {"noRS", 0}, {"pl", roomPlayers}});
  return store;
}

// A self-drawn win of the right-hand player (20001) at the fixture table, wild tile 25: +12 and
// three times -4, the winner with a chi and a peng laid, the owner's rules "下嘴" and "可吃".
inline FriendOverView::HandResult fixtureHandResult() {
  rizirave::MjProxy& store = rizirave::MjProxy::getInstance();
  store.setLaizi(25);
  store.getPlayer(2)->addMeld({21, 22, 23}, 1, 1);
  store.getPlayer(2)->addMeld({35, 35, 35}, 2, 4);
  store.getPlayer(3)->addMeld({44, 44, 44, 44}, 3, 2);
  store.getPlayer(1)->setPaoNum(1);
  store.getPlayer(2)->setPaoNum(2);
  store.getPlayer(3)->setPaoNum(0);
  kFriendRoomInfo().setSelectRoomInfo(nlohmann::json{{"roS", 8}, {"wa", "xiazui|kechi"}, {"re", 1}});

  FriendOverView::HandResult result;
  result.table = &store;
  result.winType = 1;
  result.bankerId = 20001;
  result.huMj = 11;
  auto row = [](std::int64_t id, const std::string& nick, int total, nlohmann::json clC) {
    rizirave::ScoreItem item;
    nlohmann::json body{{"usID", id}, {"niN", nick}, {"toG", total}, {"clC", std::move(clC)}};
    if (total > 0) {
      body["PoN"] = {"自摸", "清一色"};
      body["PoS"] = {2, "4"};
    }
    item.readRow(body);
    return item;
  };
  result.scoreItems[1] = row(10086, "阿明", -4, {12, 13, 14, 16, 17, 18, 26, 27, 28, 31, 31, 39, 41});
  result.scoreItems[2] = row(20001, "小红", 12, {11, 25, 17, 25, 11, 18, 19, 11});
  result.scoreItems[3] = row(20002, "老王", -4, {32, 33, 34, 36, 36, 37, 38, 45, 45, 46});
  result.scoreItems[4] = row(20003, "张三丰收大吉", -4, {11, 15, 15, 22, 24, 29, 29, 33, 34, 35, 42, 42, 47});
  return result;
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

// The friend-room windows' shell with the fixture table seated and the recording host installed.
class InRoomWindowTest : public FriendRoomWindowTest {
 protected:
  void SetUp() override {
    FriendRoomWindowTest::SetUp();
    seatFixtureTable();
  }
  void TearDown() override {
    FriendRoomWindowTest::TearDown();
    rizirave::MjProxy::releaseInstance();
  }

  RecordingRoomHost m_host;
};

}  // namespace app::test

#pragma once
// A whole friend-room game of eight hands as the game server sends it to the player at seat 1
// (user 10086), and a table to feed it to: the reassembly, the dispatcher, the game processor,
// the state store, the mediator and the table root of a xuzhou table entered as the client
// enters one.
//
// Each hand: the start (31001, the own 13 or 14 tiles), turns of draw (31011) and discard
// (31003) round the table with a pung (31004) now and then, a trusteeship change, a chat line
// and a face, until the wall is out; then the result (31006) and the four continue marks
// (30006). Tiles come from a seeded shuffle, so every run is the same.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/common/config.h"
#include "app/games/doziriruzid/DOZIRIRUZIDConfig.h"
#include "app/games/rizirave/RIZIRAVEConfig.h"
#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/proxy/MjGameSocketProcesser.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/common/Log.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/network/PacketBuffer.h"
#include "app/hall/network/PacketDispatcher.h"
#include "app/common/Singletons.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace mjbench {

using Json = nlohmann::json;

inline constexpr std::int64_t kOwnUser = 10086;
inline constexpr std::int64_t kUsers[4] = {20001, kOwnUser, 20002, 20003};  // server order

struct GameMessage {
  int code;
  int command;
  std::string body;  // JSON text
};

// The messages of an eight-hand game, in the order they arrive.
inline std::vector<GameMessage> eightHandGame() {
  std::vector<GameMessage> out;
  auto add = [&](int command, const Json& body) { out.push_back({3, command, body.dump()}); };
  std::uint32_t seed = 7;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  std::vector<int> tiles;
  for (int copy = 0; copy < 4; ++copy) {
    for (int suit : {10, 20, 30}) {
      for (int v = 1; v <= 9; ++v) tiles.push_back(suit + v);
    }
    for (int v = 41; v <= 47; ++v) tiles.push_back(v);
  }
  for (int hand = 1; hand <= 8; ++hand) {
    std::vector<int> wall = tiles;
    for (std::size_t i = wall.size() - 1; i > 0; --i) std::swap(wall[i], wall[next() % (i + 1)]);
    const std::string playId = "123456-" + std::to_string(hand);
    const int banker = (hand - 1) % 4;
    std::vector<std::vector<int>> hands(4);
    std::size_t at = 0;
    for (int s = 0; s < 4; ++s) {
      for (int k = 0; k < (s == banker ? 14 : 13); ++k) hands[s].push_back(wall[at++]);
    }
    Json players = Json::array();
    for (int s = 0; s < 4; ++s) {
      players.push_back({{"usID", kUsers[s]}, {"niN", "玩家" + std::to_string(s + 1)}, {"mo", 1000}, {"icID", "1"},
                         {"doW", s + 1}, {"se", s % 2}});
    }
    add(31001, {{"plN", 4}, {"usII", players}, {"flC", {Json::array(), Json::array(), Json::array(), Json::array()}},
                {"ac", Json::array()}, {"adGC", Json::array()}, {"anGC", Json::array()}, {"flCM", Json::array()},
                {"tiC", Json::array()}, {"xi", Json::array()}, {"baUID", kUsers[banker]}, {"ba", 1},
                {"clC", hands[1]}, {"plID", playId}, {"reC", static_cast<int>(wall.size() - at)}, {"di", {3, 4}},
                {"la1", 1}});
    int seat = banker;
    bool drawn = true;  // the banker starts with 14
    int turn = 0;
    while (true) {
      if (!drawn) {
        if (at >= wall.size()) break;
        const int tile = wall[at++];
        hands[seat].push_back(tile);
        add(31011, {{"plID", playId}, {"usID", kUsers[seat]}, {"ca", seat == 1 ? tile : 0}});
      }
      const std::size_t pick = next() % hands[seat].size();
      const int tile = hands[seat][pick];
      hands[seat].erase(hands[seat].begin() + static_cast<std::ptrdiff_t>(pick));
      const int nextSeat = (seat + 1) % 4;
      add(31003, {{"pl", kUsers[seat]}, {"plC", tile}, {"neP", kUsers[nextSeat]}, {"Do", 0},
                  {"reC", static_cast<int>(wall.size() - at)}, {"re", 0}});
      ++turn;
      // Now and then the seat across pungs the discard and plays on from there.
      const int across = (seat + 2) % 4;
      if (turn % 11 == 0 && std::count(hands[across].begin(), hands[across].end(), tile) >= 2) {
        for (int k = 0; k < 2; ++k) hands[across].erase(std::find(hands[across].begin(), hands[across].end(), tile));
        add(31004, {{"acID", 2}, {"acR", 1}, {"acC0", tile}, {"cbC", {tile, tile, tile}}, {"usID", kUsers[across]},
                    {"laPUID", kUsers[seat]}});
        seat = across;
        drawn = true;
        continue;
      }
      if (turn % 17 == 0) add(30009, {{"usI", kUsers[nextSeat]}, {"co", "快点出牌"}});
      if (turn % 23 == 0) add(30010, {{"usI", kUsers[seat]}, {"ty", 1}, {"emI", 1 + turn % 24}});
      if (turn == 30) add(30008, {{"maPI", kUsers[3]}, {"isM", 1}});
      seat = nextSeat;
      drawn = false;
    }
    Json rows = Json::array();
    for (int s = 0; s < 4; ++s) {
      rows.push_back({{"usID", kUsers[s]}, {"niN", "玩家" + std::to_string(s + 1)}, {"toG", 0}, {"taC", 1000},
                      {"laC", 0}, {"clC", hands[s]}, {"PoN", Json::array()}, {"PoS", Json::array()}});
    }
    add(31006, {{"wi", 3}, {"haHC", 0}, {"scI", rows}});
    for (int s = 0; s < 4; ++s) add(30006, {{"usI", kUsers[s]}});
  }
  return out;
}

// The game's frames as one stream of bytes.
inline std::string framed(const std::vector<GameMessage>& messages) {
  std::string bytes;
  for (const GameMessage& m : messages) bytes += app::PacketBuffer::createMessage(m.code, m.command, m.body);
  return bytes;
}

// A mediator that builds no table root.
class RootlessMediator : public app::rizirave::MjMediator {
 protected:
  std::shared_ptr<app::rizirave::GameLayer> makeGameLayer(bool, bool) override { return nullptr; }
};

// A xuzhou table entered through the mediator's own road, with a dispatcher of its own in
// front of the game processor. Between hands it does what the player's continue does.
class Table {
 public:
  // `gameId` 10007 (xuzhou) or 10008 (changzhou); without `withRoot` the mediator builds no
  // table root, so the figures are the core's alone.
  explicit Table(int gameId = 10007, bool withRoot = true) {
    app::Singletons::releaseAll();
    engine::Director::reset();
    // The client's log (the network's lines too) goes nowhere: their lines are not the work measured.
    app::Log::setSink([](std::string_view) {});
    auto& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(std::filesystem::path(__FILE__).parent_path().parent_path().string() + "/");
    files.setSearchPaths({"res/"});
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize(1280, 720);
    director.setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_WIDTH);
    m_hall = engine::Scene::create();
    director.runWithScene(m_hall);
    m_withRoot = withRoot;
    app::kUserInfo().setUserId(kOwnUser);
    app::G().CONFIG_GAEMID = gameId;
    if (gameId == 10008) {
      app::doziriruzid::DOZIRIRUZIDConfig::load();
    } else {
      app::rizirave::RIZIRAVEConfig::load();
    }
    if (!withRoot) app::rizirave::MjMediator::setFactory([] { return std::make_shared<RootlessMediator>(); });
    app::rizirave::MjMediator::getInstance().onGameEntry(Json{{"re", 1}, {"gaI", gameId}, {"roI", 3}});
    director.stepFrames(1);
    m_dispatcher.setEntryCompleteQuery([] { return true; });
    m_dispatcher.addSocketProcesser(mediator().getSocketProcesser());
  }
  ~Table() {
    if (auto* m = app::rizirave::MjMediator::current()) m->exitGame();
    app::Singletons::releaseAll();
    engine::Director::reset();
  }
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  static app::rizirave::MjMediator& mediator() { return *app::rizirave::MjMediator::current(); }
  bool ready() const { return app::rizirave::MjMediator::current() && (!m_withRoot || mediator().getGameLayer()); }
  // Whether the own deal ends as soon as a game start is handled (else only the table ends it).
  void setDealAtOnce(bool on) { m_dealAtOnce = on; }
  // A fresh table root with no seats and nothing pending (the store's values stay).
  void newHand() {
    mediator().newGameLayer(0);
    clearHand();
  }
  // No seats, no hand records, no window and nothing pending or half read, on the same table
  // root.
  void clearHand() {
    app::UIManager::getInstance().popAllWnd();
    if (auto* store = app::rizirave::MjProxy::current()) {
      store->clearHandRecords(false);
      store->dropPending();
    }
    m_buffer.reset();
    m_packets.clear();
    m_subcodes.clear();
    m_handled = 0;
  }

  // Reassembles `bytes` in chunks of `chunk` and dispatches every frame, as the socket manager
  // does once a frame; the table's own steps follow the frames that call for them.
  void feed(std::string_view bytes, std::size_t chunk = 4096) {
    for (std::size_t at = 0; at < bytes.size(); at += chunk) {
      m_buffer.parseMessage(bytes.substr(at, std::min(chunk, bytes.size() - at)), m_packets);
      for (const app::NetPacket& packet : m_packets) m_subcodes.push_back(packet.subcode);
      m_dispatcher.receivePackets(m_packets);
      while (m_dispatcher.dispatchOne()) afterFrame();
      if (m_handled == m_subcodes.size()) {
        m_subcodes.clear();
        m_handled = 0;
      }
    }
  }

 private:
  void afterFrame() {
    if (m_handled >= m_subcodes.size()) return;
    const std::int32_t cmd = m_subcodes[m_handled++];
    auto* mediator = app::rizirave::MjMediator::current();
    auto* store = app::rizirave::MjProxy::current();
    if (!mediator || !store) return;
    // The own deal ends at once; the result's continue starts the next hand's table.
    if (cmd == 31001 && m_dealAtOnce) store->popAllMsgCache();
    if (cmd == 31006) mediator->continueGame(1);
  }

  engine::ScenePtr m_hall;
  app::PacketDispatcher m_dispatcher;
  app::PacketBuffer m_buffer;
  std::vector<app::NetPacket> m_packets;
  std::vector<std::int32_t> m_subcodes;
  std::size_t m_handled = 0;
  bool m_dealAtOnce = true;
  bool m_withRoot = true;
};

}  // namespace mjbench

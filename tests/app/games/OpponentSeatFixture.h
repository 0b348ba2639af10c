#pragma once
// The ground of the opponent seats' tests: the landscape table scene (1280 x 720, virtual
// clock), a state store with four seated players (own 10086, right 20002, opposite 20003, left
// 20004) and a hand record, a table root that writes down what a seat calls of it (flowers
// included), the put-downs raised on the table's bus with their moment, and the seat under test
// on a plain play-layer node.
#include "OwnSeatFixture.h"
#include "ReplayStart.h"

#include "app/games/doziriruzid/mediator/game/model/DoziriruzidOpponents.h"
#include "app/games/rizirave/mediator/game/model/Mj.h"
#include "app/games/rizirave/mediator/game/model/MjSide.h"
#include "app/games/rizirave/mediator/game/model/PlayerLeft.h"
#include "app/games/rizirave/mediator/game/model/PlayerOther.h"
#include "app/games/rizirave/mediator/game/model/PlayerRight.h"
#include "app/games/rizirave/mediator/game/sound/Sound.h"


namespace app::rizirave::test {

class OpponentTableRoot : public FakeTableRoot {
 public:
  void refreshFlower(int seat, const std::vector<int>& list) override {
    std::string call = "refreshFlower " + std::to_string(seat);
    for (int f : list) call += " " + std::to_string(f);
    calls.push_back(call);
    times.push_back(engine::ticksToSeconds(engine::Director::getInstance().getTotalTicks()));
  }
};

// "Left", "Right", "Opposite" for a test parametrised by seat.
inline std::string seatName(const ::testing::TestParamInfo<int>& param) {
  return param.param == 2 ? "Right" : param.param == 3 ? "Opposite" : "Left";
}

struct OpponentPutDown {
  int seat;
  float x;
  float y;
  int tile;
  double at;
};

class OpponentSeatTest : public TableSceneTest {
 protected:
  static constexpr std::int64_t kOwn = 10086;
  static std::int64_t userOf(int seat) { return seat == 1 ? kOwn : 20000 + seat; }

  void SetUp() override {
    TableSceneTest::SetUp();
    m_debug = G().DEBUG;
    G().DEBUG = 1;
    Log::setSink([this](std::string_view line) { m_log.emplace_back(line); });
    MjProxy& s = store();
    for (int seat = 1; seat <= 4; ++seat) {
      s._userIds[seat] = userOf(seat);
      s._players[seat] = std::make_shared<Player>();
      s._players[seat]->setUserId(userOf(seat));
    }
    s._gameStartData = GameStartData{};
    s._gameStartData->bankPlay = kOwn;
    s._gameStartData->firstplay = kOwn;
    m_layer = engine::Node::create();
    m_scene->addChild(m_layer, 1);
    m_root = std::make_shared<OpponentTableRoot>();
    m_root->onPutDown = [this](int seat, float x, float y, int tile) { m_putDowns.push_back({seat, x, y, tile, now()}); };
  }
  void TearDown() override {
    m_seat.reset();
    m_layer.reset();
    Log::setSink({});
    G().DEBUG = m_debug;
    VideotapeManager::releaseInstance();
    Sound::reset();
    if (!m_cacheDir.empty()) G().CACHEDIR = m_cacheDir;
    TableSceneTest::TearDown();
  }

  static MjProxy& store() { return MjProxy::getInstance(); }
  static Player& player(int seat) { return *store().getPlayer(seat); }
  static double now() { return engine::ticksToSeconds(engine::Director::getInstance().getTotalTicks()); }
  static float W() { return kDefine().visibleWidth; }
  static float H() { return kDefine().visibleHeight; }

  PlayerOpponent& makeSeat(int seat, const OpponentRules& rules = OpponentRules::rizirave()) {
    switch (seat) {
      case 2: m_seat = PlayerRight::create(store(), m_root, rules); break;
      case 3: m_seat = PlayerOther::create(store(), m_root, rules); break;
      default: m_seat = PlayerLeft::create(store(), m_root, rules); break;
    }
    m_layer->addChild(m_seat, 0);
    return *m_seat;
  }
  PlayerOpponent& seat() const { return *m_seat; }

  // The hand's positions in order.
  std::vector<engine::Vec2> hand() const {
    std::vector<engine::Vec2> out;
    for (const auto& n : m_seat->m_arrMj) out.push_back(n->getPosition());
    return out;
  }
  std::vector<int> handValues() const {
    std::vector<int> out;
    for (const auto& n : m_seat->m_arrMj) out.push_back(PlayerOpponent::valueOf(*n));
    return out;
  }
  // The seat's children of that name, in the order added.
  std::vector<engine::Node*> named(const std::string& name) const {
    std::vector<engine::Node*> out;
    for (const auto& child : m_seat->getChildren()) {
      if (child->getName() == name) out.push_back(child.get());
    }
    return out;
  }
  // An action record of the seat's user.
  static ActionData action(int seat, int id, std::vector<int> tiles = {}, int card = 0, std::int64_t giver = 0) {
    ActionData record;
    record.userid = userOf(seat);
    record.actionID = id;
    record.cbCards = std::move(tiles);
    record.actionCard = card;
    record.lastPlayUserId = giver;
    return record;
  }
  // What the table root did, as "refresh..." lines only, or every call.
  std::size_t rootCount(const std::string& call) const { return m_root->count(call); }
  bool logged(const std::string& part) const {
    return std::any_of(m_log.begin(), m_log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

  // Starts a replay of a one-message record on a clock of the test's own, which never runs.
  void startReplay() { startOneMessageReplay(m_replayClock, m_scratch.path(), kOwn, m_cacheDir); }

  std::shared_ptr<OpponentTableRoot> m_root;
  engine::NodePtr m_layer;
  std::shared_ptr<PlayerOpponent> m_seat;
  std::vector<OpponentPutDown> m_putDowns;
  std::vector<std::string> m_log;
  engine::Scheduler m_replayClock;
  std::string m_cacheDir;
  int m_debug = 0;
};

}  // namespace app::rizirave::test

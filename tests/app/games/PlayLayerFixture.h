#pragma once
// The ground of the play layer's tests: the table scene, four seated players (the own user 10086
// at seat 1, the own seat the banker with 14 tiles), a table root that is a real node holding a
// real clock and wall and writes down what is asked of it, the play layer on it with its real
// own seat and the opponent stand-ins, touches through the engine's dispatcher, and the bus's
// sends, put-downs and deal ends written down (a deal end reaches the layer as the table root
// would pass it).
#include "BusRaisingRoot.h"
#include "TableSceneTest.h"

#include "app/common/config.h"
#include "app/games/rizirave/event/MjEvent.h"
#include "app/games/rizirave/event/VAViroru.h"
#include "app/games/rizirave/mediator/game/Clock.h"
#include "app/games/rizirave/mediator/game/MJTricks.h"
#include "app/games/rizirave/mediator/game/PlayLayer.h"
#include "app/games/rizirave/mediator/game/model/PlayerMy.h"
#include "app/games/rizirave/mediator/game/model/PlayerMyUI.h"
#include "app/games/rizirave/mediator/game/model/PlayerSeat.h"
#include "app/common/Log.h"
#include "app/hall/videotape/VideotapeManager.h"
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace app::rizirave::test {

class RecordingRoot : public engine::Node, public BusRaisingRoot {
 public:
  void showLaiziMj() override { calls.push_back("showLaiziMj"); }
  void refreshRemainPaiCount() override { calls.push_back("refreshRemainPaiCount"); }
  void refreshRemainBareCount() override { calls.push_back("refreshRemainBareCount"); }
  engine::NodePtr on_payerAction(std::string_view clip, double, int seat) override {
    calls.push_back("on_payerAction " + std::string(clip) + " " + std::to_string(seat));
    return nullptr;
  }
  void on_dianpaoAction(int seat) override { calls.push_back("on_dianpaoAction " + std::to_string(seat)); }
  void on_playerHU(float, float) override { calls.push_back("on_playerHU"); }
  void on_showFlowerNumber(int) override {}
  void on_flower() override { calls.push_back("on_flower"); }
  void refreshFlower(int seat, const std::vector<int>&) override { calls.push_back("refreshFlower " + std::to_string(seat)); }
  void requestResumeGame() override { calls.push_back("requestResumeGame"); }
  // A landed discard goes to the test's hook; the call list keeps the other calls.
  void putDownMj(int seat, float x, float y, int tile) override {
    if (onPutDown) onPutDown(seat, x, y, tile);
  }
  Clock* getClock() const override { return clock.get(); }
  MJTricks* getMJTricks() const override { return wall.get(); }

  std::size_t count(const std::string& call) const {
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
  }

  std::shared_ptr<Clock> clock;
  std::shared_ptr<MJTricks> wall;
  std::vector<std::string> calls;
  std::function<void(int seat, float x, float y, int tile)> onPutDown;
};

// An opponent seat that keeps the calls it gets ("playMj 23"), with the moment of each.
class RecordingOtherSeat : public engine::Node, public OtherSeat {
 public:
  engine::Node& seatNode() override { return *this; }
  void distrMj() override { record("distrMj"); }
  void getTheNewMj(int tile) override { record("getTheNewMj " + std::to_string(tile)); }
  void gameEndMingPai(const std::vector<int>& closeCards, int lastCard) override {
    record(joined("gameEndMingPai", closeCards) + " " + std::to_string(lastCard));
  }
  void playMj(int tile) override { record("playMj " + std::to_string(tile)); }
  void handleOtherAction(const ActionData& action) override {
    record("handleOtherAction " + std::to_string(action.actionID));
  }
  void recoveryMj() override { record("recoveryMj"); }
  void videoGetTheNewMj(int tile) override { record("videoGetTheNewMj " + std::to_string(tile)); }
  void gameVideoMingPai(const std::vector<int>& closeCards, int second) override {
    record(joined("gameVideoMingPai", closeCards) + " " + std::to_string(second));
  }

  std::vector<std::string> calls;
  std::vector<double> times;
  // Every seat's calls in one list, in order, each led by its seat.
  std::vector<std::string>* journal = nullptr;
  int seat = 0;

 private:
  static std::string joined(std::string op, const std::vector<int>& values) {
    for (int v : values) op += " " + std::to_string(v);
    return op;
  }
  void record(std::string call) {
    if (journal) journal->push_back(std::to_string(seat) + " " + call);
    calls.push_back(std::move(call));
    times.push_back(engine::ticksToSeconds(engine::Director::getInstance().getTotalTicks()));
  }
};

// A play layer (of a tree's kind) with recording opponents.
template <class Layer>
class RecordingPlayLayer : public Layer {
 public:
  using Layer::Layer;
  // `with` is what a tree's layer takes besides the store and `isResume` (the changzhou pacer).
  template <class... With>
  static std::shared_ptr<RecordingPlayLayer> create(bool isResume, std::vector<std::string>* journal, With&... with) {
    auto layer = std::make_shared<RecordingPlayLayer>(MjProxy::getInstance(), with..., isResume);
    layer->m_journal = journal;
    layer->init();
    return layer;
  }
  RecordingOtherSeat& other(int seat) const {
    return *dynamic_cast<RecordingOtherSeat*>(this->getOtherSeat(seat));
  }

 protected:
  std::shared_ptr<OtherSeat> makeOtherSeat(int seat, const std::shared_ptr<SeatTableRoot>&) override {
    auto other = std::make_shared<RecordingOtherSeat>();
    other->seat = seat;
    other->journal = m_journal;
    return other;
  }

 private:
  std::vector<std::string>* m_journal = nullptr;
};
using TestPlayLayer = RecordingPlayLayer<PlayLayer>;

// One put-down event and the state the own seat was in when it arrived.
struct PutDown {
  std::vector<double> args;  // seat, x, y, tile
  bool canPlay = false;      // the own seat still might play
  bool tileShown = false;    // the discarded widget still on the view
  float outX = 0;            // the view's x of the discarded tile
};

// The fixture for a tree's play layer; `installStore` puts the tree's store in place first.
template <class Layer>
class PlayLayerTestOf : public TableSceneTest {
 protected:
  using TestLayer = RecordingPlayLayer<Layer>;

  static constexpr std::int64_t kOwn = 10086;
  static constexpr std::int64_t kRight = 20002;
  static constexpr std::int64_t kOpposite = 20003;
  static constexpr std::int64_t kLeft = 20004;

  void SetUp() override {
    TableSceneTest::SetUp();
    installStore();
    m_debug = G().DEBUG;
    G().DEBUG = 1;
    Log::setSink([this](std::string_view line) { m_log.emplace_back(line); });
    const std::int64_t users[] = {kOwn, kRight, kOpposite, kLeft};
    for (int seat = 1; seat <= 4; ++seat) {
      store()._userIds[seat] = users[seat - 1];
      store()._players[seat] = std::make_shared<Player>();
      store()._players[seat]->setUserId(users[seat - 1]);
    }
    GameStartData record;
    record.bankPlay = kOwn;
    record.firstplay = kOwn;
    record.dice = {3, 4};
    record.t_closeCards = {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25};
    store()._gameStartData = record;

    m_root = std::make_shared<RecordingRoot>();
    m_scene->addChild(m_root);
    m_root->clock = Clock::create(false, ClockSeats{});
    m_root->addChild(m_root->clock);
    m_root->wall = MJTricks::create();
    m_root->wall->initTriacks();
    m_root->addChild(m_root->wall);

    m_listeners.push_back(kVAViroru().addCustomEventListener(
        MJ_EVENT::MSG_SEND, [this](const MjCustomEvent& e) {
          // A slot left empty is a value the mediator leaves out of the message: not written.
          std::vector<int> line;
          for (std::size_t i = 0; i < e.argCount(); ++i) {
            if (e.has(i)) line.push_back(static_cast<int>(e.intAt(i)));
          }
          m_sent.push_back(line);
        }));
    m_root->onPutDown = [this](int seat, float x, float y, int value) {
      PutDown p;
      p.args = {static_cast<double>(seat), static_cast<double>(x), static_cast<double>(y), static_cast<double>(value)};
      p.canPlay = own().getCanPlay();
      if (m_layer && m_layer->getOwnSeat()) {
        PlayerMyUI& view = m_layer->getOwnSeat()->ui();
        p.outX = view.m_outMjPositionX;
        p.tileShown = std::any_of(view.getChildren().begin(), view.getChildren().end(), [&](const engine::NodePtr& n) {
          auto tile = std::dynamic_pointer_cast<Mj>(n);
          return tile && tile.get() == m_watched;
        });
      }
      m_putDowns.push_back(p);
    };
    m_listeners.push_back(kVAViroru().addCustomEventListener(MJ_EVENT::GAME_distrubuteEnd, [this](const MjCustomEvent&) {
      ++m_dealEnds;
      if (m_layer) m_layer->onMjDistrubuteEnd();
    }));
  }

  void TearDown() override {
    for (const auto& l : m_listeners) kVAViroru().removeEventListener(l);
    m_layer.reset();
    m_root.reset();
    Log::setSink({});
    G().DEBUG = m_debug;
    VideotapeManager::releaseInstance();
    TableSceneTest::TearDown();
  }

  virtual void installStore() {}

  static MjProxy& store() { return MjProxy::getInstance(); }
  static GameStartData& startRecord() { return *store()._gameStartData; }
  static Player& own() { return *store().getPlayer(1); }
  static std::vector<MjPtr>& hand() { return own().cards; }

  // A new play layer of the tree's kind; a kind made with more than the store is made by its
  // fixture.
  virtual std::shared_ptr<TestLayer> newLayer(bool isResume) {
    if constexpr (std::is_constructible_v<TestLayer, MjProxy&, bool>) {
      return TestLayer::create(isResume, &m_journal);
    } else {
      return nullptr;
    }
  }
  // A new play layer on the root (the old one, if any, leaves).
  TestLayer& layer(bool isResume = false) {
    if (m_layer) m_layer->removeFromParent();
    m_layer = newLayer(isResume);
    m_root->addChild(m_layer, 1);
    return *m_layer;
  }
  // The table in the own turn: a resume of the own hand with nothing offered, the clock at the
  // own seat, touch on; the opponents' calls start empty.
  TestLayer& ownTurn(std::vector<int> tiles = {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25}) {
    startRecord().t_closeCards = std::move(tiles);
    TestLayer& l = layer(true);
    l.initPlayers();
    // What the rebuild asked of the opponents is forgotten.
    for (int seat = 2; seat <= 4; ++seat) {
      l.other(seat).calls.clear();
      l.other(seat).times.clear();
    }
    m_journal.clear();
    return l;
  }
  RecordingOtherSeat& other(int seat) { return m_layer->other(seat); }
  PlayerMyUI& view() { return m_layer->getOwnSeat()->ui(); }

  // --- touches ----------------------------------------------------------------------------------
  static engine::EventDispatcher& input() { return engine::Director::getInstance().getEventDispatcher(); }
  static void down(engine::Vec2 p) {
    input().dispatchTouchBegan(1, p);
    input().processQueuedEvents();
  }
  static void move(engine::Vec2 p) {
    input().dispatchTouchMoved(1, p);
    input().processQueuedEvents();
  }
  static void up(engine::Vec2 p) {
    input().dispatchTouchEnded(1, p);
    input().processQueuedEvents();
  }
  // A tap, then the gate's time so the next touch may start.
  void tap(engine::Vec2 p) {
    down(p);
    up(p);
    wait(PlayLayer::kTouchGap);
  }
  // The centre of hand tile i as it stands.
  static engine::Vec2 at(std::size_t i) { return hand()[i]->getPosition(); }
  static engine::Vec2 row(std::size_t i) { return {85 + 85 * static_cast<float>(i), Define::g_pai_y}; }

  static std::vector<int> values() {
    std::vector<int> out;
    for (const MjPtr& tile : hand()) out.push_back(tile->getValue());
    return out;
  }
  static std::vector<int> states() {
    std::vector<int> out;
    for (const MjPtr& tile : hand()) out.push_back(tile->_state);
    return out;
  }
  // The discards sent (31002), by tile.
  std::vector<int> discardsSent() const {
    std::vector<int> out;
    for (const auto& line : m_sent) {
      if (line.size() == 2 && line[0] == 31002) out.push_back(line[1]);
    }
    return out;
  }
  bool logged(const std::string& part) const {
    return std::any_of(m_log.begin(), m_log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

  std::shared_ptr<RecordingRoot> m_root;
  std::shared_ptr<TestLayer> m_layer;
  std::vector<std::string> m_journal;
  std::vector<VAViroru::ListenerPtr> m_listeners;
  std::vector<std::vector<int>> m_sent;
  std::vector<PutDown> m_putDowns;
  const Mj* m_watched = nullptr;
  int m_dealEnds = 0;
  std::vector<std::string> m_log;
  int m_debug = 0;
};
using PlayLayerTest = PlayLayerTestOf<PlayLayer>;

}  // namespace app::rizirave::test

#pragma once
// The ground of the own seat's tests: the landscape table scene, a state store with four seated
// players (the own user 10086 at seat 1) and a round record, a play layer and a table root that
// write down what the seat calls of them, and the sends and deal ends the root raises on the
// table bus written down.
#include "BusRaisingRoot.h"
#include "TableSceneTest.h"

#include "app/common/config.h"
#include "app/games/rizirave/event/MjEvent.h"
#include "app/games/rizirave/event/VAViroru.h"
#include "app/games/rizirave/mediator/game/model/PlayerMy.h"
#include "app/games/rizirave/mediator/game/model/PlayerMyUI.h"
#include "app/games/rizirave/mediator/game/model/PlayerSeat.h"
#include "app/common/Log.h"
#include "app/hall/videotape/VideotapeManager.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace app::rizirave::test {

// The play layer as the seats see it; a real node, so the bar and the overlay land on it.
class FakePlayLayer : public engine::Node, public SeatPlayLayer {
 public:
  engine::Node& playLayerNode() override { return *this; }
  void setPlayerTouchEnabled(bool on) override {
    touch = on;
    calls.push_back(on ? "touch on" : "touch off");
  }
  void removeActionNode() override {
    calls.push_back("removeActionNode");
    removeChildByTag(Define::e_tag_player_layer_action);
  }
  void showBuTing(float x) override { calls.push_back("showBuTing " + std::to_string(static_cast<int>(x))); }
  void removeBuTing() override { calls.push_back("removeBuTing"); }
  void setLastMjNormal() override { calls.push_back("setLastMjNormal"); }
  void deleteDragingMj() override { calls.push_back("deleteDragingMj"); }
  void playerSound(int sex, int tile) override {
    calls.push_back("playerSound " + std::to_string(sex) + " " + std::to_string(tile));
  }
  OwnSeat* getOwnSeat() const override { return seat.lock().get(); }
  engine::NodePtr getRobotNode() const override { return robot; }
  void setRobotNode(engine::NodePtr node) override { robot = std::move(node); }
  std::shared_ptr<SeatTableRoot> tableRoot() const override { return table.lock(); }

  std::size_t count(const std::string& call) const {
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
  }
  std::vector<engine::Node*> childrenNamed(const std::string& name) const {
    std::vector<engine::Node*> out;
    for (const auto& child : getChildren()) {
      if (child->getName() == name) out.push_back(child.get());
    }
    return out;
  }

  std::vector<std::string> calls;
  bool touch = true;
  engine::NodePtr robot;
  std::weak_ptr<PlayerMy> seat;  // the own seat, when a test made one
  std::weak_ptr<SeatTableRoot> table;  // the table root the bar's and the overlay's requests go to
};

// The table root as the seats see it, with the moment of each call.
class FakeTableRoot : public BusRaisingRoot {
 public:
  void showLaiziMj() override { record("showLaiziMj"); }
  void refreshRemainPaiCount() override { record("refreshRemainPaiCount"); }
  void refreshRemainBareCount() override { record("refreshRemainBareCount"); }
  engine::NodePtr on_payerAction(std::string_view clip, double seconds, int seat) override {
    record("on_payerAction " + std::string(clip) + " " + std::to_string(static_cast<int>(seconds)) + " " +
           std::to_string(seat));
    clips.push_back(engine::Node::create());
    return clips.back();
  }
  void on_dianpaoAction(int seat) override { record("on_dianpaoAction " + std::to_string(seat)); }
  void on_playerHU(float x, float y) override {
    record("on_playerHU " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)));
  }
  void refreshFlower(int seat, const std::vector<int>& flowers) override {
    std::string line = "refreshFlower " + std::to_string(seat);
    for (int f : flowers) line += " " + std::to_string(f);
    record(line);
  }
  void on_flower() override {
    record("on_flower");
    if (onFlower) onFlower();
  }
  void on_showFlowerNumber(int n) override { record("on_showFlowerNumber " + std::to_string(n)); }
  void on_ownFlowerShown() override {
    record("on_ownFlowerShown");
    if (onOwnFlowerShown) onOwnFlowerShown();
  }
  void requestResumeGame() override { record("requestResumeGame"); }
  // A landed discard goes to the test's hook; the call list keeps the seats' other calls.
  void putDownMj(int seat, float x, float y, int tile) override {
    if (onPutDown) onPutDown(seat, x, y, tile);
  }
  Clock* getClock() const override { return nullptr; }
  MJTricks* getMJTricks() const override { return nullptr; }

  std::size_t count(const std::string& call) const {
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
  }
  // When the call was first made, in seconds of the Director's clock; -1 when never.
  double timeOf(const std::string& call) const {
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (calls[i] == call) return times[i];
    }
    return -1;
  }

  std::vector<std::string> calls;
  std::vector<double> times;
  std::vector<engine::NodePtr> clips;
  std::function<void()> onFlower;  // what the table does with the queue's new head
  std::function<void()> onOwnFlowerShown;  // what the table does when the own flower has flown
  std::function<void(int seat, float x, float y, int tile)> onPutDown;

 private:
  void record(std::string call) {
    calls.push_back(std::move(call));
    times.push_back(engine::ticksToSeconds(engine::Director::getInstance().getTotalTicks()));
  }
};

class OwnSeatTest : public TableSceneTest {
 protected:
  static constexpr std::int64_t kOwn = 10086;

  void SetUp() override {
    TableSceneTest::SetUp();
    installStore();
    m_debug = G().DEBUG;
    G().DEBUG = 1;
    Log::setSink([this](std::string_view line) { m_log.emplace_back(line); });
    MjProxy& store = MjProxy::getInstance();
    for (int seat = 1; seat <= 4; ++seat) {
      store._userIds[seat] = seat == 1 ? kOwn : 20000 + seat;
      store._players[seat] = std::make_shared<Player>();
      store._players[seat]->setUserId(store._userIds[seat]);
    }
    store._gameStartData = GameStartData{};
    store._gameStartData->bankPlay = 20002;
    m_playLayer = std::make_shared<FakePlayLayer>();
    m_scene->addChild(m_playLayer, 1);
    m_table = std::make_shared<FakeTableRoot>();
    m_playLayer->table = m_table;
    m_sendListener = kVAViroru().addCustomEventListener(
        MJ_EVENT::MSG_SEND, [this](const MjCustomEvent& e) { m_sent.push_back(e.getUserData()); });
    m_endListener = kVAViroru().addCustomEventListener(MJ_EVENT::GAME_distrubuteEnd,
                                                       [this](const MjCustomEvent&) { m_dealEnds.push_back(now()); });
  }
  void TearDown() override {
    kVAViroru().removeEventListener(m_sendListener);
    kVAViroru().removeEventListener(m_endListener);
    m_seat.reset();
    if (m_playLayer) m_playLayer->seat.reset();
    m_playLayer.reset();
    Log::setSink({});
    G().DEBUG = m_debug;
    VideotapeManager::releaseInstance();
    TableSceneTest::TearDown();
  }

  // [hooks] The tree's store, put in place before the players sit; the tree's own seat.
  virtual void installStore() {}
  virtual std::shared_ptr<PlayerMy> newSeat(bool isResume) { return PlayerMy::create(store(), isResume, m_playLayer, m_table); }

  static MjProxy& store() { return MjProxy::getInstance(); }
  static Player& own() { return *store().getPlayer(1); }
  static std::vector<MjPtr>& hand() { return own().cards; }
  static double now() { return engine::ticksToSeconds(engine::Director::getInstance().getTotalTicks()); }

  // The seat made from a round record holding `tiles` as the own hand, on the play layer.
  PlayerMy& makeSeat(std::vector<int> tiles, bool isResume = false) {
    store()._gameStartData->t_closeCards = std::move(tiles);
    m_seat = newSeat(isResume);
    m_playLayer->addChild(m_seat, 0);
    m_playLayer->seat = m_seat;
    return *m_seat;
  }
  PlayerMyUI& ui() { return *m_seat->_ui; }

  static std::vector<int> values() {
    std::vector<int> out;
    for (const MjPtr& tile : hand()) out.push_back(tile->getValue());
    return out;
  }
  static std::vector<float> xs() {
    std::vector<float> out;
    for (const MjPtr& tile : hand()) out.push_back(tile->getPositionX());
    return out;
  }
  // The hand's tiles shown on the view, by value, left to right (melds and flowers apart).
  std::vector<int> shown() const {
    std::vector<std::pair<float, int>> tiles;
    for (const auto& child : m_seat->_ui->getChildren()) {
      auto tile = std::dynamic_pointer_cast<Mj>(child);
      if (tile && tile->getName().rfind(PlayerMyUI::kTilePrefix, 0) == 0) {
        tiles.emplace_back(tile->getPositionX(), tile->getValue());
      }
    }
    std::sort(tiles.begin(), tiles.end());
    std::vector<int> out;
    for (const auto& t : tiles) out.push_back(t.second);
    return out;
  }
  // The row slots 0..n-1 without melds.
  static std::vector<float> slots(std::size_t n, float from = 0) {
    std::vector<float> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(85 + 85 * (static_cast<float>(i) + from));
    return out;
  }
  // The sends, as (subcode, numbers...) with a tile list spelled out after a -1.
  std::vector<std::vector<int>> sends() const {
    std::vector<std::vector<int>> out;
    for (const auto& args : m_sent) {
      std::vector<int> line;
      for (const MjEventValue& v : args) {
        if (const auto* n = std::get_if<std::int64_t>(&v)) line.push_back(static_cast<int>(*n));
        if (const auto* l = std::get_if<std::vector<int>>(&v)) {
          line.push_back(-1);
          line.insert(line.end(), l->begin(), l->end());
        }
      }
      out.push_back(line);
    }
    return out;
  }
  bool logged(const std::string& part) const {
    return std::any_of(m_log.begin(), m_log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

  std::shared_ptr<FakePlayLayer> m_playLayer;
  std::shared_ptr<FakeTableRoot> m_table;
  std::shared_ptr<PlayerMy> m_seat;
  std::vector<std::vector<MjEventValue>> m_sent;
  std::vector<double> m_dealEnds;
  std::vector<std::string> m_log;
  VAViroru::ListenerPtr m_sendListener;
  VAViroru::ListenerPtr m_endListener;
  int m_debug = 0;
};

}  // namespace app::rizirave::test

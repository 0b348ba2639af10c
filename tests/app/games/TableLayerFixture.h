#pragma once
// The ground of the table layers' tests: the table scene of TableSceneTest with a mediator that
// routes the table's events (dice end, deal end, discard landed) to the table root under test,
// four seated players (the own user 10086 at seat 1), a friend room of 8 hands, a hand record
// with 83 tiles left and the dice 3 and 4, a native host that records the commands and
// answers none by itself, and the send requests raised on the bus.
#include "app/common/NativeCall.h"
#include "app/common/NativeHost.h"
#include "app/common/Singletons.h"
#include "app/games/doziriruzid/mediator/RecordPacer.h"
#include "app/games/rizirave/event/MjEvent.h"
#include "app/games/rizirave/event/VAViroru.h"
#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/mediator/game/BgLayer.h"
#include "app/games/rizirave/mediator/game/GameLayer.h"
#include "app/games/rizirave/mediator/game/PlayLayer.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "app/hall/network/SocketManager.h"
#include "engine/input/Menu.h"
#include "engine/scene/Drawables.h"
#include "engine/util/Json.h"
#include "TableSceneTest.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace app::rizirave::test {

class TableMediator : public MjMediator {
 public:
  void adopt(std::shared_ptr<GameLayer> layer) { replaceGameLayer(std::move(layer)); }
};

class RecordingHost : public NativeHost {
 public:
  explicit RecordingHost(std::vector<engine::Json>* sent) : m_sent(sent) {}
  void send(const engine::Json& command, bool) override { m_sent->push_back(command); }
  const char* platformName() const override { return "test"; }

 private:
  std::vector<engine::Json>* m_sent;
};

class TableLayerTest : public TableSceneTest {
 protected:
  static constexpr std::int64_t kOwn = 10086;
  static constexpr std::int64_t kUsers[4] = {10086, 20001, 20002, 20003};

  void SetUp() override {
    TableSceneTest::SetUp();
    engine::installDrawables();
    kUserInfo().setUserId(kOwn);
    NativeCall::getInstance().setHost(std::make_unique<RecordingHost>(&m_native));
    MjMediator::setFactory([] { return std::make_shared<TableMediator>(); });
    m_mediator = static_cast<TableMediator*>(&MjMediator::getInstance());
    m_send = kVAViroru().addCustomEventListener(MJ_EVENT::MSG_SEND, [this](const MjCustomEvent& e) {
      std::vector<std::int64_t> values;
      for (std::size_t i = 0; i < e.argCount(); ++i) values.push_back(e.intAt(i));
      m_sent.push_back(values);
    });
    room(8, 0);
    MjProxy& store = MjProxy::getInstance();
    store.setRoomId(123456);
    for (int seat = 1; seat <= 4; ++seat) {
      auto player = store.newPlayer();
      player->setUserId(kUsers[seat - 1]);
      player->setNickName("玩家" + std::to_string(seat));
      store._players[seat] = player;
      store._userIds[seat] = kUsers[seat - 1];
    }
    GameStartData record;
    record.bankPlay = kOwn;
    record.firstplay = kOwn;
    record.rRemainCount = 83;
    record.dice = {3, 4};
    record.t_closeCards = {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25};
    store._gameStartData = record;
  }

  // The own deal's end on a fresh layer: the dice (0.82 s), the own seat dealt 0.15 s later, its
  // deal 5.25 s long.
  void waitDealt() { wait(0.9 + PlayLayer::kDealStep + 5.3); }

  void TearDown() override {
    kVAViroru().removeEventListener(m_send);
    if (m_layer) m_layer->removeFromParent();
    m_layer.reset();
    m_pacer.reset();
    MjMediator::releaseInstance();
    MjMediator::setFactory({});
    NativeCall::releaseInstance();
    FriendRoomInfo::releaseInstance();
    BgLayer::setWallClock({});
    engine::MenuItemImage::setImageFactory({});
    TableSceneTest::TearDown();
  }

  // The room's options: `total` hands with `played` played, rule titles `wa` ("a|b"), base `ji`.
  void room(int total, int played, const std::string& wa = "", const engine::Json& ji = nullptr) {
    engine::Json select{{"roS", total}};
    if (!wa.empty()) select["wa"] = wa;
    if (!ji.is_null()) select["ji"] = ji;
    kFriendRoomInfo().setSelectRoomInfo(select);
    kFriendRoomInfo().setRoomInfo(engine::Json{{"pa", 123456}, {"noRS", played}});
  }

  MjProxy& store() { return MjProxy::getInstance(); }
  Player& player(int seat) { return *store().getPlayer(seat); }
  GameStartData& startRecord() { return *store()._gameStartData; }

  // A table root of the kind `T` in the scene, routed by the mediator.
  template <class T = GameLayer>
  T& table(bool isResume = false, bool isContinue = false) {
    std::shared_ptr<T> layer;
    if constexpr (std::is_constructible_v<T, MjProxy&, bool, bool>) {
      layer = T::create(store(), isResume, isContinue);
    } else {
      layer = T::create(store(), pacer(), isResume, isContinue);  // the changzhou root
    }
    m_layer = layer;
    m_scene->addChild(layer);
    m_mediator->adopt(layer);
    return *layer;
  }
  BgLayer& bg() { return *m_layer->getBgLayer(); }
  // A pacer on the fixture's mediator, for the changzhou roots.
  doziriruzid::RecordPacer& pacer() {
    if (!m_pacer) m_pacer = std::make_unique<doziriruzid::RecordPacer>(*m_mediator);
    return *m_pacer;
  }

  // A pao bet's echo for the seat, as the processor stores it before the table hears it.
  void echoBet(int seat, int bet) {
    player(seat).setPaoNum(bet);
    ActionData action;
    action.userid = kUsers[seat - 1];
    action.actionID = Define::action_xiaPao;
    action.actionCard = bet;
    store()._actionData = action;
    bool all = true;
    for (int s = 1; s <= 4; ++s) all = all && player(s).getPaoNum() > -1;
    store().setAllPlayerHasXiaPao(all);
    m_layer->showXiaPaoNum(action);
  }

  // The visible node of that name under `root` (the scene by default), or null.
  static engine::Node* shown(const engine::Node& root, const std::string& name) {
    engine::Node* node = root.findChildByName(name);
    return node && engine::isVisibleInTree(*node) ? node : nullptr;
  }
  engine::Node* shown(const std::string& name) const { return shown(*m_scene, name); }
  static std::size_t countNamed(const engine::Node& root, const std::string& name) {
    std::size_t n = 0;
    for (const auto& child : root.getChildren()) {
      if (child->getName() == name) ++n;
      n += countNamed(*child, name);
    }
    return n;
  }

  TableMediator* m_mediator = nullptr;
  std::unique_ptr<doziriruzid::RecordPacer> m_pacer;
  std::shared_ptr<GameLayer> m_layer;
  std::vector<engine::Json> m_native;
  std::vector<std::vector<std::int64_t>> m_sent;
  VAViroru::ListenerPtr m_send;
};

}  // namespace app::rizirave::test

// The own seat: idle frames of the table after an own deal has run headless to its end and in
// full play (melds, the open action bar, the trusteeship overlay; the target is no allocation
// per frame), and the full redraw of a 14-tile hand.
#include "AllocationCount.h"

#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/model/ActionList.h"
#include "app/games/rizirave/mediator/game/model/PlayerMy.h"
#include "app/games/rizirave/mediator/game/model/PlayerMyUI.h"
#include "app/games/rizirave/mediator/game/model/PlayerSeat.h"
#include "app/games/rizirave/mediator/game/model/Robot.h"
#include "app/games/rizirave/mediator/game/model/TableAtlases.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "engine/Engine.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/LayerColor.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

using namespace engine;
using namespace app::rizirave;

// A play layer and a table root that do nothing, so only the seat's own work is measured.
class QuietPlayLayer : public Node, public SeatPlayLayer {
 public:
  Node& playLayerNode() override { return *this; }
  void setPlayerTouchEnabled(bool) override {}
  void removeActionNode() override {}
  void showBuTing(float) override {}
  void removeBuTing() override {}
  void setLastMjNormal() override {}
  void deleteDragingMj() override {}
  void playerSound(int, int) override {}
  OwnSeat* getOwnSeat() const override { return nullptr; }
  NodePtr getRobotNode() const override { return robot; }
  void setRobotNode(NodePtr node) override { robot = std::move(node); }
  std::shared_ptr<SeatTableRoot> tableRoot() const override { return nullptr; }
  NodePtr robot;
};

class QuietTable : public SeatTableRoot {
 public:
  void showLaiziMj() override {}
  void refreshRemainPaiCount() override {}
  void refreshRemainBareCount() override {}
  NodePtr on_payerAction(std::string_view, double, int) override { return nullptr; }
  void on_dianpaoAction(int) override {}
  void on_playerHU(float, float) override {}
  void on_flower() override {}
  void on_showFlowerNumber(int) override {}
  void refreshFlower(int, const std::vector<int>&) override {}
  void requestResumeGame() override {}
  void putDownMj(int, float, float, int) override {}
  void sendDiscard(int) override {}
  void sendAction(const ActionAnswer&) override {}
  void sendTrusteeship(int) override {}
  void ownDealEnded() override {}
  Clock* getClock() const override { return nullptr; }
  MJTricks* getMJTricks() const override { return nullptr; }
};

// A landscape table with the own seat of a banker's 14 tiles (the wild tile among them).
struct OwnTable {
  OwnTable() {
    Director::reset();
    Director& director = Director::getInstance();
    director.setFrameSize(1280, 720);
    director.setDesignResolutionSize(1280, 720, ResolutionPolicy::FIXED_WIDTH);
    director.setRenderer(&renderer);
    kDefine().restoreLoadValues();
    kDefine().applyVisibleSize(1280, 720);
    loadTableAtlases();
    MjProxy& store = MjProxy::create();
    store.setGameId(Define::gameId_vuvidi);
    store.setLaizi(15);
    for (int seat = 1; seat <= 4; ++seat) {
      store._userIds[seat] = 10000 + seat;
      store._players[seat] = std::make_shared<app::rizirave::Player>();
    }
    store._gameStartData = GameStartData{};
    store._gameStartData->bankPlay = 10001;
    store._gameStartData->t_closeCards = {47, 11, 12, 13, 15, 21, 22, 23, 31, 33, 35, 41, 41, 45};
    scene = Scene::create();
    director.runWithScene(scene);
    scene->addChild(LayerColor::create({24, 92, 64, 255}), -10);
    playLayer = std::make_shared<QuietPlayLayer>();
    scene->addChild(playLayer, 1);
    seat = PlayerMy::create(store, false, playLayer, table);
    playLayer->addChild(seat, 0);
  }
  ~OwnTable() {
    seat.reset();
    MjProxy::releaseInstance();
    Director::getInstance().setRenderer(nullptr);
    Director::reset();
  }

  HeadlessRenderer renderer;
  ScenePtr scene;
  std::shared_ptr<QuietPlayLayer> playLayer;
  std::shared_ptr<QuietTable> table = std::make_shared<QuietTable>();
  std::shared_ptr<PlayerMy> seat;
};

// Each iteration an idle frame: the scheduler's step and the renderer's walk over the visible
// tree, as a drawn frame makes it; the allocations per frame go into the counters.
void idleFrames(benchmark::State& state, const Node& scene) {
  Director& director = Director::getInstance();
  std::size_t visited = 0;
  const std::size_t before = bench::g_allocations.load();
  for (auto _ : state) {
    director.mainLoop(director.getAnimationIntervalTicks());
    visitVisible(scene, Transform::identity(), [&](const Node&, const Transform& m, const DrawState&) {
      visited += m.a > 0 ? 1 : 0;
    });
  }
  state.counters["allocs/frame"] =
      static_cast<double>(bench::g_allocations.load() - before) / static_cast<double>(state.iterations());
  benchmark::DoNotOptimize(visited);
}

void BM_OwnDealIdleFrame(benchmark::State& state) {
  OwnTable t;
  Director& director = Director::getInstance();
  t.seat->distrMj();
  director.advance(6.0);  // the deal has ended: the hand lies sorted, the 14th tile apart
  idleFrames(state, *t.scene);
  state.counters["tiles"] = static_cast<double>(t.seat->_ui->getChildrenCount());
}
BENCHMARK(BM_OwnDealIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_OwnHandRedraw14(benchmark::State& state) {
  OwnTable t;
  t.seat->_ui->ui_drawAllMj();
  const std::size_t before = bench::g_allocations.load();
  for (auto _ : state) t.seat->_ui->ui_drawAllMajiangAgain();
  state.counters["allocs/redraw"] =
      static_cast<double>(bench::g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OwnHandRedraw14)->Unit(benchmark::kMicrosecond);

// The own seat in full play: one meld of each kind (chi, peng, exposed, concealed and added
// gang), a hand behind them, the action bar open with its three chi options and the trusteeship
// overlay over it, after a chain of two own flowers has flown off.
void BM_OwnMeldsBarOverlayFrame(benchmark::State& state) {
  OwnTable t;
  Director& director = Director::getInstance();
  MjProxy& store = MjProxy::getInstance();
  store.setLaizi(1);
  app::rizirave::Player& own = *store.getPlayer(1);
  PlayerMyUI& ui = *t.seat->_ui;
  ui.ui_drawAllMj();
  // Two own flowers in a chain.
  own.cards.push_back(PlayerMyUI::newHandTile(51));
  own.cards.push_back(PlayerMyUI::newHandTile(52));
  ui.ui_drawAllMj();
  store._flowActionData = {{10001, 51, 14}, {10001, 52, 16}};
  t.seat->showHuaReflash(store._flowActionData.front());
  director.advance(0.8);
  t.seat->showHuaReflash(store._flowActionData.front());
  director.advance(0.8);
  // The melds, counted as the game layer counts them.
  auto meld = [&](int type, std::vector<int> tiles, std::int64_t giver, int taken) {
    if (type != Define::action_jiaGang) own.setActionTimes(own.getActionTimes() + 1);
    if (type == Define::action_mingGang || type == Define::action_anGang) own.setGangTimes(own.getGangTimes() + 1);
    ActionData action;
    action.actionID = type;
    action.actionCard = taken;
    action.cbCards = tiles;
    action.lastPlayUserId = giver;
    store._actionData = action;
    ui.ui_drawActionMj(type, tiles);
  };
  meld(Define::action_chi, {34, 35, 36}, 10004, 35);
  meld(Define::action_peng, {25, 25, 25}, 10002, 25);
  meld(Define::action_jiaGang, {25, 25, 25, 25}, 0, 25);
  meld(Define::action_mingGang, {19, 19, 19, 19}, 10003, 19);
  meld(Define::action_anGang, {43, 43, 43, 43}, 0, 43);
  own.cards.resize(std::min<std::size_t>(own.cards.size(), 5));
  ui.ui_drawAllMajiangAgain();
  // The bar with its chi options open, and the overlay above it.
  std::vector<MjPtr> hand;
  for (int v : {13, 14, 16, 17}) hand.push_back(PlayerMyUI::newHandTile(v));
  std::swap(hand, own.cards);
  ActionListParam param;
  param.playCard = 15;
  auto bar = ActionList::create(MjProxy::getInstance(), {1, 2}, param);
  t.playLayer->addChild(bar, Define::e_zorder_player_layer_action, Define::e_tag_player_layer_action);
  auto* chi = dynamic_cast<MenuItem*>(bar->getMenu()->getChildByName("action_1"));
  bar->actionMenuCallback(Define::action_chi, *chi);
  std::swap(hand, own.cards);
  auto robot = Robot::create();
  t.playLayer->addChild(robot, Define::e_zorder_player_layer_substitute);
  director.advance(1.0);

  idleFrames(state, *t.scene);
  std::size_t nodes = 0;
  std::function<void(const Node&)> count = [&](const Node& n) {
    ++nodes;
    for (const auto& c : n.getChildren()) count(*c);
  };
  count(*t.scene);
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["options"] = static_cast<double>(bar->getMenu()->getChildrenCount());
}
BENCHMARK(BM_OwnMeldsBarOverlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

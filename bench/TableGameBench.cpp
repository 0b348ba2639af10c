// A whole recorded friend-room game of eight hands (tests/peer/records/room8_*.json, the
// scripted server's recording) played through the game core and the table, headless and
// unpaced: every message the own player received goes to the game processor in order, the
// engine's clock moves only as far as the table's own animations need (the dice and the deal
// before the held messages are replayed, a discard's flight to its area, the second before the
// hand's result opens), and each
// next hand starts as the result window's button starts it. Target: the eight hands under
// 100 ms in total. The same game runs under the changzhou build (game id 10008): its store,
// mediator and table, every record shown one at a time, the clock moved past each record's
// show (at most a second) so the queue is empty before the next message.
//
// Run from the source tree (as `make bench` does) so the pictures and the records load.
#include "app/common/NativeCall.h"
#include "app/common/NativeHost.h"
#include "app/games/doziriruzid/DoziriruzidRules.h"
#include "app/games/rizirave/mediator/game/dialog/FriendOverView.h"
#include "app/games/doziriruzid/mediator/MjMediator.h"
#include "app/games/doziriruzid/mediator/game/GameLayer.h"
#include "app/games/doziriruzid/proxy/MjProxy.h"
#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/mediator/game/GameLayer.h"
#include "app/games/rizirave/proxy/MjGameSocketProcesser.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "engine/Engine.h"
#include "engine/files/FileUtils.h"
#include "engine/util/Json.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TableBenchScene.h"

namespace {

using namespace engine;
using namespace app::rizirave;

constexpr std::int64_t kOwn = 10086;

class SilentHost : public app::NativeHost {
 public:
  void send(const Json&, bool) override {}
  const char* platformName() const override { return "bench"; }
};

template <class Base>
class BenchMediatorOf : public Base {
 public:
  void adopt(std::shared_ptr<GameLayer> layer) { this->replaceGameLayer(std::move(layer)); }
};
using BenchMediator = BenchMediatorOf<MjMediator>;
using ChangzhouBenchMediator = BenchMediatorOf<app::doziriruzid::MjMediator>;

struct Message {
  int cmd;
  Json body;
};

// The own player's messages of one hand, in order (the client's own requests left out).
std::vector<Message> loadHand(int hand) {
  std::ifstream in("tests/peer/records/room8_" + std::to_string(hand) + ".json");
  std::stringstream text;
  text << in.rdbuf();
  std::vector<Message> messages;
  const std::optional<Json> record = decodeJson(text.str());
  if (!record) return messages;
  for (const Json& m : jsonArray(*record, "messages")) {
    const std::optional<Json> body = decodeJson(jsonString(m, "jsonContent"));
    if (!body || jsonInt64(*body, "recUserId", kOwn) != kOwn || jsonInt(m, "code") == 31002) continue;
    messages.push_back({jsonInt(m, "code"), *body});
  }
  return messages;
}

void BM_EightRecordedHands(benchmark::State& state) {
  FileUtils::getInstance().setSearchPaths({"res/"});
  HeadlessRenderer renderer;
  ScenePtr scene = bench::startTableScene(renderer);
  Director& director = Director::getInstance();
  app::NativeCall::getInstance().setHost(std::make_unique<SilentHost>());
  app::UIManager::getInstance().setCurScene(scene.get());
  app::kUserInfo().setUserId(kOwn);
  app::kFriendRoomInfo().setStartGameType(app::StartGameType::FIRENDROOM);
  app::kFriendRoomInfo().setSelectRoomInfo(Json{{"roS", 8}});
  app::kFriendRoomInfo().setRoomInfo(Json{{"pa", 123456}, {"noRS", 0}});
  std::vector<std::vector<Message>> hands;
  std::size_t count = 0;
  for (int hand = 1; hand <= 8; ++hand) {
    hands.push_back(loadHand(hand));
    count += hands.back().size();
  }
  if (count == 0) {
    state.SkipWithError("no recorded hands (run from the source tree)");
    return;
  }
  const bool changzhou = state.range(0) == Define::gameId_changzhou;
  // The kinds and rules the game's loader installs.
  if (changzhou) {
    MjProxy::setFactory([] { return std::make_shared<app::doziriruzid::MjProxy>(); });
    MjMediator::setFactory([] { return std::make_shared<ChangzhouBenchMediator>(); });
    app::rizirave::TableRules::setCurrent(&app::doziriruzid::tableRules());
    app::rizirave::SeatRules::setCurrent(&app::doziriruzid::seatRules());
  } else {
    MjMediator::setFactory([] { return std::make_shared<BenchMediator>(); });
    app::rizirave::TableRules::setCurrent(&app::rizirave::RIZIRAVEConfig::tableRules());
  }

  std::size_t results = 0, discards = 0;
  for (auto _ : state) {
    results = discards = 0;
    MjProxy& store = MjProxy::create();
    store.setGameId(static_cast<int>(state.range(0)));
    store.setRoomId(123456);
    MjMediator& mediator = MjMediator::getInstance();
    auto adopt = [&](std::shared_ptr<GameLayer> layer) {
      if (changzhou) {
        static_cast<ChangzhouBenchMediator&>(mediator).adopt(std::move(layer));
      } else {
        static_cast<BenchMediator&>(mediator).adopt(std::move(layer));
      }
    };
    for (const std::vector<Message>& hand : hands) {
      mediator.clearData(1);
      std::shared_ptr<GameLayer> layer =
          changzhou ? app::doziriruzid::GameLayer::create(MjProxy::getInstance(),
                                                          static_cast<ChangzhouBenchMediator&>(mediator).pacer(), false, true)
                    : GameLayer::create(MjProxy::getInstance(), false, true);
      scene->addChild(layer);
      adopt(layer);
      for (const Message& m : hand) {
        mediator.getSocketProcesser()->onReceivePacket(m.cmd, m.body);
        // The dice and the deal run before the held messages are shown.
        if (m.cmd == 31001) director.advance(changzhou ? 7.5 : 7.0);
        // A discard lands 0.2 s after its echo.
        if (m.cmd == 31003) director.advance(changzhou ? 1.05 : 0.25);
        // The changzhou queue shows a draw for 0.6 s, an action for 0.5 s, a flower up to 0.9 s.
        if (changzhou && (m.cmd == 31011 || m.cmd == 31004)) director.advance(0.95);
        if (m.cmd == 31006) director.advance(1.1);
      }
      results += app::UIManager::getInstance().getWnd("FriendOverView") ? 1 : 0;
      discards += layer->callCount("on_putDownMj");
      app::UIManager::getInstance().popAllWnd();
    }
    adopt(nullptr);
    MjMediator::releaseInstance();
    MjProxy::releaseInstance();
  }
  state.counters["messages"] = static_cast<double>(count);
  // What the table showed of the game: the results opened and the discards landed.
  state.counters["results"] = static_cast<double>(results);
  state.counters["discards"] = static_cast<double>(discards);
  MjMediator::setFactory({});
  MjProxy::setFactory({});
  app::UIManager::getInstance().setCurScene(nullptr);
  bench::endTableScene();
}
BENCHMARK(BM_EightRecordedHands)
    ->Arg(Define::gameId_vuvidi)
    ->Arg(Define::gameId_changzhou)
    ->Unit(benchmark::kMillisecond);

}  // namespace

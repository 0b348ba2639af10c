// A whole recorded friend-room game of eight hands (tests/peer/records/room8_*.json, the
// scripted server's recording) played through the game core and the table, headless and
// unpaced: every message the own player received goes to the game processor in order, the
// engine's clock moves only as far as the table's own animations need (the dice and the deal
// before the held messages are replayed, a discard's flight to its area, the second before the
// hand's result opens), and each
// next hand starts as the result window's button starts it. Target: the eight hands under
// 100 ms in total.
//
// Run from the source tree (as `make bench` does) so the pictures and the records load.
#include "app/common/NativeCall.h"
#include "app/common/NativeHost.h"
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

class BenchMediator : public MjMediator {
 public:
  void adopt(std::shared_ptr<GameLayer> layer) { replaceGameLayer(std::move(layer)); }
};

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
  MjMediator::setFactory([] { return std::make_shared<BenchMediator>(); });

  std::size_t results = 0, discards = 0;
  for (auto _ : state) {
    results = discards = 0;
    MjProxy& store = MjProxy::create();
    store.setGameId(Define::gameId_vuvidi);
    store.setRoomId(123456);
    auto* mediator = static_cast<BenchMediator*>(&MjMediator::getInstance());
    for (const std::vector<Message>& hand : hands) {
      mediator->clearData(1);
      auto layer = GameLayer::create(false, true);
      scene->addChild(layer);
      mediator->adopt(layer);
      for (const Message& m : hand) {
        mediator->getSocketProcesser()->onReceivePacket(m.cmd, m.body);
        // The dice and the deal run before the held messages are shown.
        if (m.cmd == 31001) director.advance(7.0);
        // A discard lands 0.2 s after its echo.
        if (m.cmd == 31003) director.advance(0.25);
        if (m.cmd == 31006) director.advance(1.1);
      }
      results += app::UIManager::getInstance().getWnd("FriendOverView") ? 1 : 0;
      discards += layer->callCount("on_putDownMj");
      app::UIManager::getInstance().popAllWnd();
    }
    mediator->adopt(nullptr);
    MjMediator::releaseInstance();
    MjProxy::releaseInstance();
  }
  state.counters["messages"] = static_cast<double>(count);
  // What the table showed of the game: the results opened and the discards landed.
  state.counters["results"] = static_cast<double>(results);
  state.counters["discards"] = static_cast<double>(discards);
  MjMediator::setFactory({});
  app::UIManager::getInstance().setCurScene(nullptr);
  bench::endTableScene();
}
BENCHMARK(BM_EightRecordedHands)->Unit(benchmark::kMillisecond);

}  // namespace

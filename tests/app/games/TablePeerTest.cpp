// The game core against the scripted server's table mode, in process: a room created over the
// real socket manager, the table entered through the game manager, and the player's answers
// sent as the table sends them (its MSG_SEND requests on the bus). A discard is echoed, a
// refused discard rebuilds the table from a snapshot, a taken pung comes back with its three
// tiles, and a passed claim lets play go on.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameSocketFixture.h"
#include "app/games/rizirave/custom/MJLoadingView.h"
#include "app/games/rizirave/event/MjEvent.h"
#include "app/games/rizirave/event/VAViroru.h"
#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/mediator/game/GameLayer.h"
#include "app/games/rizirave/proxy/MjMessages.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/hall/common/GameManager.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/friendRoom/FriendRoomSocketProcesser.h"
#include "app/scenes/MainScene.h"
#include "engine/files/FileUtils.h"

namespace app::test {
namespace {

using rizirave::kVAViroru;
using rizirave::MjMediator;
using rizirave::MjProxy;
namespace MJ_EVENT = rizirave::MJ_EVENT;
using V = std::vector<rizirave::MjEventValue>;

constexpr std::int64_t kMe = 10086;

class TablePeerTest : public GameSocketFixture {
 protected:

  // A room of the table mode that fills and starts at once; the table is entered at the start
  // and the own deal ends as soon as the hand starts.
  void sitAtTable(Json extra) {
    Json scenario{{"kind", "table"},
                  {"room_script", Json::array({{{"do", "join"}, {"after", 0.05}},
                                               {{"do", "join"}, {"after", 0.05}},
                                               {{"do", "join"}, {"after", 0.05}},
                                               {{"do", "start"}, {"after", 0.05}}})},
                  {"bots", Json::array()},
                  {"bot_delay", 0.05},
                  {"deal_delay", 0.1}};
    scenario.update(extra);
    startPeer(scenario);
    m_entry = std::make_shared<RecordingProcesser>(&m_enter, std::initializer_list<int>{22016});
    sm().addSocketProcesser(m_entry);
    open();
    sm().send(CODE_TYPE_HALL, HallSocketCmd::CODE_SEND_LOGIN, Json{{"usI", kMe}, {"ve", "1.0.0"}});
    FriendRoomSocketProcesser::sendRoomCreate(Json{{"roS", "8"}, {"RoFS", "1"}, {"wa", ""}, {"gaI", 10007}});
    ASSERT_TRUE(pump([] { return MjProxy::current() && MjProxy::current()->_gameStartData; })) << "no hand";
    MjProxy::getInstance().popAllMsgCache();
  }
  static MjProxy& store() { return MjProxy::getInstance(); }
  static rizirave::GameLayer* root() { return MjMediator::current() ? MjMediator::current()->getGameLayer() : nullptr; }
  static void send(V values) { kVAViroru().dispatchCustomEvent(MJ_EVENT::MSG_SEND, std::move(values)); }
  // The bodies of that command the client sent.
  std::vector<Json> sent(int command) const {
    std::vector<Json> out;
    for (const Json& f : sentFrames(command)) out.push_back(f["body"]);
    return out;
  }
  bool lastDiscardIs(std::int64_t by, int tile) const {
    const auto& d = store()._playCardData;
    return d && d->playedbyID == by && d->playCard == tile;
  }

  // Enters the table at the room's start, as the waiting room does.
  struct Enter : SocketProcesserDelegate {
    void handleSocketCmd(int, const Json& body) override { kGameManager().enterFriendRoomGame(body); }
  } m_enter;
  std::shared_ptr<RecordingProcesser> m_entry;
};

TEST_F(TablePeerTest, ADiscardIsEchoedAndARefusedOneRebuildsTheTableFromASnapshot) {
  sitAtTable(Json::object());  // the player deals: 14 tiles and the first turn
  const std::vector<int> hand = store()._gameStartData->t_closeCards;
  ASSERT_EQ(hand.size(), 14u);
  const Json playId = rizirave::playIdValue(store()._gameStartData->gamePlayID);
  EXPECT_TRUE(playId.is_number()) << "the server's play id is a number";

  send(V{std::int64_t{31002}, std::int64_t{hand[0]}});
  ASSERT_TRUE(pump([&] { return lastDiscardIs(kMe, hand[0]); })) << "no echo of the discard";
  EXPECT_EQ(sent(31002).back(), (Json{{"plID", playId}, {"usID", kMe}, {"ca", hand[0]}}));

  // Not the player's turn any more: refused, and the client asks for the running hand.
  rizirave::GameLayer* before = root();
  send(V{std::int64_t{31002}, std::int64_t{hand[1]}});
  ASSERT_TRUE(pump([&] { return root() != before && root() && root()->isResume(); })) << "no rebuild";
  EXPECT_EQ(sent(30005).back(), (Json{{"plID", playId}}));
  // The answer hides the spinner (it may come just after the snapshot).
  EXPECT_TRUE(pump([] { return !rizirave::MJLoadingView::getInstance().getVisible(); }));
  std::vector<int> rebuilt = store()._gameStartData->t_closeCards;
  std::vector<int> expected(hand.begin() + 1, hand.end());
  std::sort(rebuilt.begin(), rebuilt.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(rebuilt, expected);
  EXPECT_EQ(rizirave::playIdValue(store()._gameStartData->gamePlayID), playId);
}

// The fourth seat deals and lets its lone white dragon go; the player holds two and sits next.
Json dragonForThePlayer() {
  const Json banker = {11, 13, 15, 19, 22, 25, 28, 31, 34, 37, 41, 42, 43, 47};
  const Json own = {47, 47, 12, 14, 16, 18, 23, 24, 26, 27, 32, 35, 36};
  Json wall = banker;
  for (const Json& t : own) wall.push_back(t);
  return Json{{"banker", 4}, {"wall", wall}};
}

TEST_F(TablePeerTest, ATakenPungComesBackWithItsThreeTiles) {
  sitAtTable(dragonForThePlayer());
  ASSERT_TRUE(pump([&] { return store()._playCardData && store()._playCardData->playCard == 47; }));
  const auto& offer = store()._playCardData;
  EXPECT_EQ(offer->nextplayerID, kMe);
  EXPECT_NE(std::find(offer->actions.begin(), offer->actions.end(), 2), offer->actions.end());
  const std::int64_t giver = offer->playedbyID;

  send(V{std::int64_t{31004}, std::int64_t{2}, std::int64_t{1}, std::int64_t{47}, std::vector<int>{47, 47, 47}});
  ASSERT_TRUE(pump([] { return store()._actionData && store()._actionData->actionID == 2; })) << "no pung";
  EXPECT_EQ(store()._actionData->cbCards, (std::vector<int>{47, 47, 47}));
  EXPECT_EQ(store()._actionData->userid, kMe);
  EXPECT_EQ(store()._actionData->lastPlayUserId, giver);
  EXPECT_EQ(sent(31004).back()["cbC"], (Json{47, 47, 47}));
}

TEST_F(TablePeerTest, APassedClaimLetsPlayGoOnWithThePlayersDraw) {
  sitAtTable(dragonForThePlayer());
  ASSERT_TRUE(pump([&] { return store()._playCardData && store()._playCardData->playCard == 47; }));
  ASSERT_NE(root(), nullptr);
  const std::size_t draws = root()->callCount("on_dispenseCard");

  send(V{std::int64_t{31004}, std::int64_t{2}, std::int64_t{0}, std::int64_t{47}});
  ASSERT_TRUE(pump([&] { return root() && root()->callCount("on_dispenseCard") > draws; })) << "play stopped";
  EXPECT_FALSE(sent(31004).back().contains("cbC"));
  EXPECT_EQ(sent(30005).size(), 0u) << "the pass was refused";
}

}  // namespace
}  // namespace app::test

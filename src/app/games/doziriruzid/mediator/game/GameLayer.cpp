#include "app/games/doziriruzid/mediator/game/GameLayer.h"

#include "app/games/doziriruzid/mediator/game/BgLayer.h"
#include "app/games/doziriruzid/mediator/game/DoziriruzidReveal.h"
#include "app/games/doziriruzid/proxy/MjProxy.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/sound/CommonSound.h"
#include "app/games/rizirave/proxy/MjMessages.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/games/rizirave/proxy/MjRecords.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/wnds/set/HallSetDialog.h"
#include "engine/util/Json.h"

namespace app::doziriruzid {

std::shared_ptr<GameLayer> GameLayer::create(bool isResume, bool isContinue) {
  auto layer = std::make_shared<GameLayer>(isResume, isContinue);
  setUp(layer);
  return layer;
}

std::shared_ptr<rizirave::BgLayer> GameLayer::makeBgLayer(bool isResume, bool isContinue) const {
  return BgLayer::create(isResume, isContinue);
}

engine::Vec2 GameLayer::flowerSpot(int seat) const {
  if (seat == rizirave::Define::site_left) return {160, rizirave::kDefine().visibleHeight / 2 + 100};
  return rizirave::GameLayer::flowerSpot(seat);
}

const rizirave::LaiziRevealRules& GameLayer::revealRules() const { return laiziRevealRules(); }

void GameLayer::on_distrubuteEnd() {
  record("on_distrubuteEnd");
  if (!markDealt()) return;
  const rizirave::MjProxy* store = rizirave::MjProxy::current();
  const std::size_t queued = store ? store->_msgCache.size() : 0;
  if (queued == 0) {
    gameStartAction();
    return;
  }
  scheduleOnce([this] { gameStartAction(); }, static_cast<double>(queued) + kQueueGrace, "game_start_action");
}

void GameLayer::queueNextAfterShow(std::optional<std::string> tag) {
  scheduleOnce(
      [tag] {
        if (MjProxy* store = MjProxy::current()) store->runPopAllMsgCache(tag);
      },
      kQueueGrace);
}

void GameLayer::on_playCard() {
  rizirave::GameLayer::on_playCard();
  const rizirave::MjProxy* store = rizirave::MjProxy::current();
  const bool tile = store && store->_playCardData && store->_playCardData->playCard > 0 &&
                    store->_playCardData->repeatt == 0;
  queueNextAfterShow(tile ? std::optional<std::string>("playCard") : std::nullopt);
}

void GameLayer::on_action() {
  rizirave::GameLayer::on_action();
  queueNextAfterShow("gameaciton");
}

void GameLayer::on_flower() {
  rizirave::GameLayer::on_flower();
  queueNextAfterShow("flower");
}

void GameLayer::on_dispenseCard(const rizirave::MjDispenseData& record) {
  rizirave::GameLayer::on_dispenseCard(record);
  queueNextAfterShow("dispenseCard");
}

engine::Json GameLayer::userChatBody(const std::string& text) const {
  engine::Json body = rizirave::GameLayer::userChatBody(text);
  body["ty"] = 0;
  return body;
}

bool GameLayer::showsChat(const rizirave::MjChatData& chat) const { return chat.ty == 0; }

void GameLayer::openSettings() {
  // This table has no voice-language switch to answer.
  UIManager::getInstance().pushWnd<HallSetDialog>(HallSetDialog::kGameMode);
  rizirave::CommonSound::playSound("anniu");
}

}  // namespace app::doziriruzid

/*
 * Shows the queued records on the table and tells the pacer when each has had its turn. Draws,
 * actions and discards run the base display and a timer; flowers take their own path, ended by a
 * timer or by the own view's callback. The end of a show is what drops the queue's head and brings
 * up the next record, so a path that shows a record without reaching showEnded leaves the queue
 * standing.
 */
#include "app/games/doziriruzid/mediator/game/GameLayer.h"

#include "app/games/doziriruzid/mediator/RecordPacer.h"
#include "app/games/doziriruzid/mediator/game/BgLayer.h"
#include "app/games/doziriruzid/mediator/game/DoziriruzidReveal.h"
#include "app/games/doziriruzid/mediator/game/PlayLayer.h"
#include "app/games/doziriruzid/proxy/MjProxy.h"
#include "app/games/rizirave/mediator/game/PlayLayer.h"
#include "app/games/rizirave/mediator/game/Clock.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/common/Log.h"
#include "app/games/rizirave/mediator/game/sound/CommonSound.h"
#include "app/games/rizirave/proxy/MjMessages.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/games/rizirave/proxy/MjRecords.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/wnds/set/HallSetDialog.h"
#include "engine/util/Json.h"

#include <algorithm>
#include <variant>

namespace app::doziriruzid {

std::shared_ptr<GameLayer> GameLayer::create(rizirave::MjProxy& store, RecordPacer& pacer, bool isResume,
                                             bool isContinue) {
  auto layer = std::make_shared<GameLayer>(store, pacer, isResume, isContinue);
  setUp(layer);
  return layer;
}

GameLayer::GameLayer(rizirave::MjProxy& store, RecordPacer& pacer, bool isResume, bool isContinue)
    : rizirave::GameLayer(store, isResume, isContinue), m_pacer(pacer) {}

std::shared_ptr<rizirave::BgLayer> GameLayer::makeBgLayer(bool isResume, bool isContinue) const {
  return BgLayer::create(*m_store, isResume, isContinue);
}

std::shared_ptr<rizirave::PlayLayer> GameLayer::makePlayLayer(bool isResume) const {
  return PlayLayer::create(*m_store, m_pacer, isResume);
}

engine::Vec2 GameLayer::flowerSpot(int seat) const {
  if (seat == rizirave::Define::site_left) return {160, rizirave::kDefine().visibleHeight / 2 + 100};
  return rizirave::GameLayer::flowerSpot(seat);
}

const rizirave::LaiziRevealRules& GameLayer::revealRules() const { return laiziRevealRules(); }

// One second is allowed for each queued record plus the grace, so three records delay the opening
// actions by 3.5 s. When markDealt answers false, nothing is opened or scheduled.
void GameLayer::on_distrubuteEnd() {
  record("on_distrubuteEnd");
  if (!markDealt()) return;
  const rizirave::MjProxy* store = m_store;
  const std::size_t queued = store ? store->_msgCache.size() : 0;
  if (queued == 0) {
    gameStartAction();
    return;
  }
  scheduleOnce([this] { gameStartAction(); }, static_cast<double>(queued) + kQueueGrace, "game_start_action");
}

namespace {

constexpr const char* kTag = "GameLayer";

// The flower replacement at the queue's head, or null.
const rizirave::MjActionData* queuedFlower(const rizirave::MjProxy& table) {
  // The result points into the store's queue and is valid only until the head is erased. Another
  // store kind, an empty queue, a different record type or another action id all give null.
  const MjProxy* store = MjProxy::of(table);
  const rizirave::MjCachedMessage* head = store ? store->queueHead() : nullptr;
  const auto* action = head ? std::get_if<rizirave::MjActionData>(&head->msg_v) : nullptr;
  return action && action->actionID == rizirave::Define::action_buhua ? action : nullptr;
}

}  // namespace

void GameLayer::queueNextAfterShow(std::optional<std::string> tag, double seconds) {
  // The timer is this root's: it goes with it, and the store and the pacer outlive it.
  scheduleOnce([this, tag] { m_pacer.showEnded(*m_store, tag); }, seconds);
}

// Only a real tile with `repeatt` 0 carries the tag. Without one the pacer leaves the current
// action as it was, but the queue still moves on after the same second.
void GameLayer::on_playCard(const rizirave::PlayCardData& record) {
  // The show may replace the record this call was given.
  const bool tile = record.playCard > 0 && record.repeatt == 0;
  rizirave::GameLayer::on_playCard(record);
  queueNextAfterShow(tile ? std::optional<std::string>("playCard") : std::nullopt, kDiscardShow);
}

void GameLayer::on_action(const rizirave::ActionData& record) {
  // Every action moves the queue on, whoever acted and whatever the seats make of it.
  queueNextAfterShow("gameaciton", kActionShow);
  rizirave::GameLayer::on_action(record);
}

void GameLayer::on_flower() {
  if (const rizirave::MjActionData* flower = queuedFlower(*m_store)) {
    on_flower(*flower);
    return;
  }
  record("on_flower");
  Log::i(kTag, "no flower replacement on show");
}

void GameLayer::on_otherFlower() {
  if (const rizirave::MjActionData* flower = queuedFlower(*m_store)) {
    on_otherFlower(*flower);
    return;
  }
  record("on_otherFlower");
  Log::i(kTag, "no flower replacement on show");
}

void GameLayer::on_flower(const rizirave::MjActionData& queued) {
  record("on_flower");
  // While a flower shows, its record is still the queue's head, so a repeated call would find it
  // again. Starting it twice would also end it twice, and the second end would drop the record
  // behind it.
  if (m_flowerOnShow) {
    Log::i(kTag, "the flower on show is not started again");
    return;
  }
  MjProxy* store = MjProxy::of(*m_store);
  if (!store) return;
  // The own view may move the queue on inside the show, dropping the queued record.
  const rizirave::MjActionData flower = queued;
  const int seat = store->getPlayerIndexById(flower.userid);
  if (seat != rizirave::Define::site_self) {
    on_otherFlower(flower);
    return;
  }
  rizirave::OwnSeat* my = _playLayer ? _playLayer->getOwnSeat() : nullptr;
  if (!my) {
    // The queue never waits on a seat that is not there.
    Log::i(kTag, "an own flower replacement without an own seat", flower.actionCard);
    m_pacer.showEnded(*store, "flower");
    return;
  }
  pointClock(seat, rizirave::Clock::e_type_play);
  store->setBuHua(true);
  // The own view says when its flower has flown (on_ownFlowerShown), and the queue moves on.
  m_flowerOnShow = true;
  const engine::NodePtr keep = shared_from_this();
  my->showHuaReflash(rizirave::flowActionOf(flower));
}

// The order matters: showEnded can show the next record before it returns. If that is another
// flower, a flag still set would turn it away; and moving the clock afterwards would overwrite the
// seat the next record pointed it at.
void GameLayer::on_ownFlowerShown() {
  m_flowerOnShow = false;
  pointClockAfterFlower();
  m_pacer.showEnded(*m_store, "flower");
}

void GameLayer::on_otherFlower(const rizirave::MjActionData& flower) {
  record("on_otherFlower");
  MjProxy* store = MjProxy::of(*m_store);
  if (!store || m_flowerOnShow) return;
  const int seat = store->getPlayerIndexById(flower.userid);
  if (seat == rizirave::Define::site_self) return;
  m_flowerOnShow = true;
  // The timer starts before the seat is looked up, so the queue moves on even when there is no
  // view to show the flower. It captures only this root, not the record, which may be gone by
  // then.
  scheduleOnce(
      [this] {
        m_flowerOnShow = false;
        pointClockAfterFlower();
        m_pacer.showEnded(*m_store, "flower");
      },
      kOtherFlowerShow);
  rizirave::OtherSeat* other = _playLayer ? _playLayer->getOtherSeat(seat) : nullptr;
  // Seat 0 stands for a user id that matches no seat.
  if (seat == 0 || !other) {
    // Shown nowhere, but the records behind it still have their turn.
    Log::i(kTag, "a flower replacement of a user at no seat; not shown", flower.userid, flower.actionCard);
    return;
  }
  pointClock(seat, rizirave::Clock::e_type_play);
  // The seat view takes the base action type, so the queued record is copied into one field by
  // field, with the flower action id set outright.
  rizirave::ActionData action;
  action.userid = flower.userid;
  action.actionID = rizirave::Define::action_buhua;
  action.actionCard = flower.actionCard;
  action.plyerCard = flower.plyerCard;
  other->handleOtherAction(action);
}

void GameLayer::on_dispenseCard(const rizirave::MjDispenseData& record) {
  // The 0.6 s count from the end of the base handling, not from the record's arrival.
  rizirave::GameLayer::on_dispenseCard(record);
  queueNextAfterShow("dispenseCard", kDrawShow);
}

engine::Json GameLayer::userChatBody(const std::string& text) const {
  engine::Json body = rizirave::GameLayer::userChatBody(text);
  // The same value is what showsChat lets through, so the two must change together.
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

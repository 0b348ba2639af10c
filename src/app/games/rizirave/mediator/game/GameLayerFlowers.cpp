// The table root's flower queue, action clips, win marks and trusteeship marks.
#include "app/games/rizirave/mediator/game/BgLayer.h"
#include "app/games/rizirave/mediator/game/Clock.h"
#include "app/games/rizirave/mediator/game/GameLayer.h"
#include "app/games/rizirave/mediator/game/PlayLayer.h"
#include "app/games/rizirave/mediator/game/TableWidgets.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/data/SeatTile.h"
#include "app/games/rizirave/mediator/game/model/PlayerFlowNode.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/common/Log.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace app::rizirave {

namespace {

// Shows flower replacements one at a time from the store's queue, and places action clips and win
// marks at the seats. The entry at the head decides the path: on_flower and on_otherFlower hand
// over to each other according to whether its seat is the own one. An own entry is marked as on
// show and stays queued, while another seat's entry is erased here and the next is tried after
// kFlowerGap. A trusteeship change goes to the own seat's auto play or to the head mark of another
// seat.
constexpr const char* kTag = "GameLayer";

}  // namespace

engine::Vec2 GameLayer::seatSpot(int seat) {
  const Define& d = kDefine();
  const float cx = d.visibleWidth / 2, cy = d.visibleHeight / 2;
  // A number outside 1 to 4, such as the 0 of an unknown user, gives the centre of the table.
  switch (seat) {
    case 1: return {cx, d.mj_myCards_position_y + 10};
    case 2: return {d.mj_rightCards_position_x - 10, cy};
    case 3: return {cx, d.mj_otherCards_postion_y - 10};
    case 4: return {d.mj_leftCards_position_x - 10, cy};
    default: return {cx, cy};
  }
}

// --- the flower queue ---------------------------------------------------------------------------

bool GameLayer::dropUnshowableFlowers() {
  MjProxy* store = m_store;
  if (!store) return false;
  std::vector<FlowActionData>& queue = store->_flowActionData;
  // Drops entries from the head until one can be shown. A result of true therefore promises the
  // callers that the queue is not empty and front() may be read.
  while (!queue.empty()) {
    const FlowActionData& head = queue.front();
    // An entry on show is kept without further tests, since the own seat is still busy with it and
    // takes it off itself.
    if (head.onShow) return true;
    if (store->getPlayerIndexById(head.userid) != 0 && isFlower(head.actionCard)) return true;
    // Left in place it would block every later flower of the visit.
    Log::i(kTag, "a flower replacement that cannot be shown; dropped", head.userid, head.actionCard);
    // The head is a reference into the queue, so the log has to read it before this erase.
    queue.erase(queue.begin());
  }
  return false;
}

void GameLayer::on_flower() {
  record("on_flower");
  if (!dropUnshowableFlowers()) return;
  MjProxy& store = *m_store;
  // A reference, not a copy: the mark set below must reach the queued entry.
  FlowActionData& head = store._flowActionData.front();
  if (head.onShow) {
    Log::i(kTag, "the flower on show is not started again");
    return;
  }
  const int seat = store.getPlayerIndexById(head.userid);
  if (seat == Define::site_self) {
    OwnSeat* my = _playLayer ? _playLayer->getOwnSeat() : nullptr;
    // Without an own seat the entry stays queued and unmarked, so a later call can still start it.
    if (!my) return;
    // The own seat takes the entry off the queue when its flower has flown.
    head.onShow = true;
    // The entry is marked before this call, so a call back into on_flower meanwhile finds it on
    // show and does not start it twice.
    my->showHuaReflash(head);
    return;
  }
  on_otherFlower();
}

void GameLayer::on_otherFlower() {
  record("on_otherFlower");
  if (!dropUnshowableFlowers()) return;
  MjProxy& store = *m_store;
  std::vector<FlowActionData>& queue = store._flowActionData;
  // A copy, because the entry itself is erased below once the seat has been given the flower.
  const FlowActionData head = queue.front();
  const int seat = store.getPlayerIndexById(head.userid);
  // This cannot go round in circles: on_flower returns here only when the head belongs to another
  // seat.
  if (seat == Define::site_self) {
    on_flower();
    return;
  }
  if (head.onShow) return;
  OtherSeat* other = _playLayer ? _playLayer->getOtherSeat(seat) : nullptr;
  if (!other) return;
  // The seat reads the flower from the current action record; the queue's entries carry no
  // action id of their own.
  ActionData action;
  action.userid = head.userid;
  action.actionID = Define::action_buhua;
  action.actionCard = head.actionCard;
  action.plyerCard = head.plyerCard;
  store._actionData = action;
  other->handleOtherAction(action);
  queue.erase(queue.begin());
  // The entry is already gone when the timer fires, so the second call looks at the next one. The
  // chain ends when the queue is empty or when the next flower is the own seat's, which passes to
  // on_flower.
  scheduleOnce(
      [this] {
        pointClockAfterFlower();
        on_otherFlower();
      },
      kFlowerGap);
}

void GameLayer::on_ownFlowerShown() { pointClockAfterFlower(); }

void GameLayer::pointClockAfterFlower() {
  MjProxy* store = m_store;
  // Once a discard with a tile has been shown the clock follows the play, and a late flower must
  // not pull it back to the banker.
  if (m_discardShown || !store || !store->_gameStartData) return;
  const int banker = store->getPlayerIndexById(store->_gameStartData->bankPlay);
  if (banker < 1 || banker > 4) return;
  const Clock* clock = getClock();
  if (clock && clock->_point != banker) pointClock(banker, Clock::e_type_play);
  // The own flower's filing may have let the own seat play; only the banker's turn is open.
  if (banker != Define::site_self) {
    if (Player* own = store->getPlayer(Define::site_self)) own->setCanPlay(false);
  }
}

void GameLayer::refreshFlower(int seat, const std::vector<int>& flowers) {
  if (PlayerFlowNode* display = getFlowLayer(seat)) display->showFlow(flowers);
}

// --- clips and marks ----------------------------------------------------------------------------

engine::NodePtr GameLayer::on_payerAction(std::string_view clip, double seconds, int seat) {
  record("on_payerAction");
  const std::string name(clip);
  // A duration of zero or less becomes one second.
  auto node = makeClip({kActionClipFile, "hu", name, std::string(kArmatureFolder) + "hu/" + name + ".png"},
                       seconds > 0 ? seconds : 1.0);
  // Named by its animation, so the driver's dump tells a peng from a flower.
  node->setName(name);
  addChild(node, kClipZ);
  node->setPosition(seatSpot(seat));
  return node;
}

void GameLayer::on_dianpaoAction(int seat) {
  record("on_dianpaoAction");
  auto clip = makeClip({kDianpaoClipFile, "dianpao", "Animation1", std::string(kArmatureFolder) + "dianpao/Animation1.png"},
                       kDianpaoSeconds);
  clip->setScale(kDianpaoScale);
  clip->setPosition(seatSpot(seat));
  addChild(clip, kClipZ);
  // The spot is worked out now and captured by value, so the mark appears where the clip played,
  // once the clip's time is over.
  const engine::Vec2 spot = seatSpot(seat);
  scheduleOnce(
      [this, spot] {
        auto mark = engine::Sprite::createWithSpriteFrameName("dianpao.png");
        mark->setName("mark_dianpao");
        mark->setScale(kDianpaoScale);
        mark->setPosition(spot);
        addChild(mark);
      },
      kDianpaoSeconds);
}

void GameLayer::on_playerHU(float x, float y) {
  record("on_playerHU");
  scheduleOnce(
      [this, x, y] {
        auto mark = engine::Sprite::createWithSpriteFrameName("hu.png");
        mark->setName("mark_hu");
        mark->setPosition(x, y);
        addChild(mark);
      },
      huMarkDelay());
}

// --- trusteeship --------------------------------------------------------------------------------

void GameLayer::on_substitute() {
  record("on_substitute");
  const MjProxy& store = *m_store;
  if (!store._substituteData) return;
  const MjSubstituteData& change = *store._substituteData;
  // The own change goes to the own seat as auto play, with 1 for on and another number for off.
  if (change.maPI == store.getMyUserId()) {
    if (OwnSeat* my = _playLayer ? _playLayer->getOwnSeat() : nullptr) my->setAutoPlay(change.isM == 1);
    return;
  }
  const int seat = store.getPlayerIndexById(change.maPI);
  // Also keeps out the 0 of a user at no seat.
  if (seat > 1 && _bgLayer) _bgLayer->showHeadSubstitute(seat, change.isM == 1);
}

}  // namespace app::rizirave

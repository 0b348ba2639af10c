#include "app/games/doziriruzid/mediator/game/model/PlayerMyUI.h"

#include <algorithm>
#include <variant>

#include "app/games/doziriruzid/proxy/MjProxy.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/data/Player.h"
#include "app/games/rizirave/mediator/game/model/PlayerSeat.h"
#include "app/common/Log.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"

namespace app::doziriruzid {

namespace {

constexpr const char* kTag = "PlayerMyUI";

using rizirave::Define;
using rizirave::MjPtr;
using engine::Vec2;

constexpr float kCopyLift = 60;  // the filing copy's height over the row

bool bySortValue(const MjPtr& a, const MjPtr& b) { return a->getSortValue() < b->getSortValue(); }

}  // namespace

void PlayerMyUI::markOwnDiscard() const {
  if (MjProxy* store = MjProxy::of(*m_store)) store->setIsPlayMahjong(true);
}

// --- draws ---------------------------------------------------------------------------------------

double PlayerMyUI::ui_drawNewMj(int value) {
  const MjProxy* store = MjProxy::of(*m_store);
  if (store == nullptr || store->getCurrentAction() != "flower") {
    ui_getTheNewMj(value);
    return 0;
  }
  // Right after a flower the drawn tile still waiting (its replacement) joins the row first.
  if (m_newMj) {
    if (const rizirave::Player* own = store->getPlayer(Define::site_self)) ui_MJ_reflash(own->cards.size());
  }
  auto self = weakSelf();
  runAction(engine::Sequence::create(engine::DelayTime::create(kDrawAfterFlower),
                                     engine::CallFunc::create([self, value] {
                                       if (auto view = self.lock()) view->ui_getTheNewMj(value);
                                     })));
  return kDrawAfterFlower;
}

// --- the quick filing ----------------------------------------------------------------------------

void PlayerMyUI::ui_MJ_reflash(std::size_t position) {
  if (position <= 1 || !m_newMj) return;
  rizirave::Player* own = ownPlayer("quick filing");
  if (own == nullptr) return;
  std::vector<MjPtr>& hand = own->cards;
  const MjPtr drawn = m_newMj;
  // Filed, it is one tile of the row: the next filing must not take it for the drawn one.
  m_newMj.reset();
  if (std::find(hand.begin(), hand.end(), drawn) == hand.end()) {
    Log::i(kTag, "the drawn tile left the hand elsewhere; nothing to file");
    return;
  }
  auto copy = rizirave::Mj::create(drawn->getValue(), rizirave::Mj::e_type_normal, rizirave::Mj::e_side_self);
  copy->setName(kCopyName);
  copy->setPosition(drawn->getPosition());
  addChild(copy);

  std::stable_sort(hand.begin(), hand.end(), bySortValue);
  const int melds = own->getActionTimes();
  float target = slotX(0, melds);
  for (std::size_t i = hand.size(); i-- > 0;) {
    rizirave::Mj& tile = *hand[i];
    tile.stopAllActions();
    tile.setOpacity(255);
    tile.setPosition(slotX(i, melds), Define::g_pai_y);
    if (tile.getParent() == nullptr) addChild(hand[i]);
    if (hand[i] == drawn) target = slotX(i, melds);
  }
  markIfLaizi(*drawn);
  drawn->setVisible(false);

  const float high = Define::g_pai_y + kCopyLift;
  auto self = weakSelf();
  std::weak_ptr<rizirave::Mj> weakCopy = copy, weakDrawn = drawn;
  copy->runAction(engine::Sequence::create(
      engine::MoveTo::create(0.1, Vec2(copy->getPositionX(), high)), engine::DelayTime::create(0.05),
      engine::MoveTo::create(0.2, Vec2(target, high)), engine::DelayTime::create(0.05),
      engine::MoveTo::create(0.1, Vec2(target, Define::g_pai_y)), engine::CallFunc::create([self, weakCopy, weakDrawn] {
        auto view = self.lock();
        if (!view) return;
        view->allowPlayAfterFiling();
        if (auto shown = weakDrawn.lock()) shown->setVisible(true);
        if (auto flown = weakCopy.lock()) flown->removeFromParent();
      })));
  isKeZiCard();
}

void PlayerMyUI::orderForRedraw(std::vector<MjPtr>& /*hand*/, bool /*resume*/) { m_newMj.reset(); }

// --- discards not made by touch -----------------------------------------------------------------

void PlayerMyUI::ui_autoPlayMj(int tile) {
  const rizirave::Player* own = ownPlayer("automatic discard");
  if (own == nullptr) return;
  const std::size_t before = own->cards.size();
  rizirave::PlayerMyUI::ui_autoPlayMj(tile);
  if (own->cards.size() < before) markOwnDiscard();
}

void PlayerMyUI::ui_playSomeMj(int tile) {
  rizirave::PlayerMyUI::ui_playSomeMj(tile);
  markOwnDiscard();
}

// --- melds ---------------------------------------------------------------------------------------

std::optional<int> PlayerMyUI::chiLyingPlace(const std::vector<int>& /*run*/, int taken, bool live) const {
  // A chi lies across at its first tile; a resumed one that does not name its taken tile
  // shows its giver instead.
  if (live || taken != 0) return 4;
  return std::nullopt;
}

// --- flowers -------------------------------------------------------------------------------------

float PlayerMyUI::flowerStartX(std::optional<float> heldX) const {
  return heldX ? *heldX + Define::g_pai_width : rizirave::PlayerMyUI::flowerStartX(heldX);
}

void PlayerMyUI::drawReplacement(int replacement, std::size_t place) {
  auto self = weakSelf();
  runAction(engine::Sequence::create(
      engine::DelayTime::create(kReplacementDelay), engine::CallFunc::create([self, replacement, place, store = m_store] {
        auto view = self.lock();
        if (!view) return;
        view->ui_getTheNewMj(replacement, true);
        const rizirave::Player* own = store->getPlayer(Define::site_self);
        if (own == nullptr) return;
        // Another flower still in the hand: the replacement is filed now, not kept as drawn.
        const bool flowerLeft = std::any_of(own->cards.begin(), own->cards.end(),
                                            [](const MjPtr& t) { return t->getSortValue() >= 50; });
        if (flowerLeft) view->ui_MJ_reflash(place);
      })));
}

void PlayerMyUI::finishFlower() {
  // The table moves its queue on, which shows the next record at once and may end this table:
  // hold on.
  const engine::NodePtr keep = shared_from_this();
  if (auto table = m_table.lock()) table->on_ownFlowerShown();
  MjProxy* now = MjProxy::of(*m_store);
  if (now == nullptr) {
    Log::i(kTag, "an own flower's end without the changzhou store");
    return;
  }
  const rizirave::MjCachedMessage* head = now->queueHead();
  const auto* action = head != nullptr ? std::get_if<rizirave::MjActionData>(&head->msg_v) : nullptr;
  const bool ownFlower =
      action != nullptr && action->actionID == Define::action_buhua && action->userid == ownUserId(*now);
  // Touch waits through a chain of own flowers only; another seat's flower never holds it.
  if (!ownFlower) now->setBuHua(false);
}

}  // namespace app::doziriruzid

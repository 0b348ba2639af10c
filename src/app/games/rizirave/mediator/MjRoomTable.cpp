/*
 * Passes each call on to the mediator that is current at that moment; while there is none, the
 * forwarded calls simply do nothing.
 */
#include "app/games/rizirave/mediator/MjRoomTable.h"

#include <string>

#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/proxy/MjProxy.h"

namespace app::rizirave {

bool MjRoomTable::isSeated(std::int64_t userId) const {
  const MjProxy* store = MjProxy::current();
  // Index 0 means the user has no seat; without a store nobody counts as seated.
  return store && store->getPlayerIndexById(userId) != 0;
}

void MjRoomTable::onSpeaking(const engine::Json& body) {
  if (MjMediator* mediator = MjMediator::current()) mediator->on_speaking(body);
}

void MjRoomTable::requestExitRoom() {
  if (MjMediator* mediator = MjMediator::current()) mediator->requestExitRoom();
}

void MjRoomTable::exitGame() {
  if (MjMediator* mediator = MjMediator::current()) mediator->exitGame();
}

void MjRoomTable::continueGame(int type) {
  if (MjMediator* mediator = MjMediator::current()) mediator->continueGame(type);
}

void MjRoomTable::onNetWorkReconnected() {
  if (MjMediator* mediator = MjMediator::current()) mediator->onNetWorkReconnected();
}

// Called on the class itself, so it goes through even while no mediator is current.
void MjRoomTable::showConnectionDialog(std::string_view text) { MjMediator::showConnectionDialog(std::string(text)); }

}  // namespace app::rizirave

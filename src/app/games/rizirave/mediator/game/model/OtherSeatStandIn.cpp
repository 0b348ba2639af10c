/*
 * Keeps each seat call as one text line and acts only on the two that move the table on: a taken
 * tile and a discard. A take is recorded first, then goes through lowerWall, which picks the
 * counter to refresh by game id. A discard is recorded, then announced after a delay as an event
 * that carries all its data.
 */
#include "app/games/rizirave/mediator/game/model/OtherSeatStandIn.h"

#include <cstdint>
#include <utility>

#include "app/games/rizirave/event/MjEvent.h"
#include "app/games/rizirave/event/VAViroru.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/proxy/MjProxy.h"

namespace app::rizirave {

namespace {

// An empty list leaves just the name; "playMj" with {23} gives "playMj 23".
std::string joined(const char* op, const std::vector<int>& values) {
  std::string out = op;
  for (int v : values) out += " " + std::to_string(v);
  return out;
}

}  // namespace

std::shared_ptr<OtherSeat> makeOtherSeat(int seat, const std::shared_ptr<SeatPlayLayer>&,
                                         const std::shared_ptr<SeatTableRoot>& table) {
  if (seat < 2 || seat > 4) return nullptr;
  return std::make_shared<OtherSeatStandIn>(seat, table);
}

OtherSeatStandIn::OtherSeatStandIn(int seat, std::weak_ptr<SeatTableRoot> table)
    : m_seat(seat), m_table(std::move(table)) {
  setName("player_" + std::to_string(seat));
}

// The table is held weakly, so a take that comes after it is gone changes no counter. With no
// current store the changzhou counter is refreshed, as for every game id other than gameId_vuvidi.
void OtherSeatStandIn::lowerWall() {
  auto table = m_table.lock();
  if (!table) return;
  const MjProxy* store = MjProxy::current();
  if (store != nullptr && store->getGameId() == Define::gameId_vuvidi) {
    table->refreshRemainPaiCount();
  } else {
    table->refreshRemainChangzhouPaiCount();
  }
}

void OtherSeatStandIn::getTheNewMj(int tile) {
  record(joined("getTheNewMj", {tile}));
  lowerWall();
}

void OtherSeatStandIn::videoGetTheNewMj(int tile) {
  record(joined("videoGetTheNewMj", {tile}));
  lowerWall();
}

// The last card goes behind the closed ones with no separator: {11, 12} and 13 are kept as
// "gameEndMingPai 11 12 13".
void OtherSeatStandIn::gameEndMingPai(const std::vector<int>& closeCards, int lastCard) {
  std::vector<int> args = closeCards;
  args.push_back(lastCard);
  record(joined("gameEndMingPai", args));
}

void OtherSeatStandIn::gameVideoMingPai(const std::vector<int>& closeCards, int second) {
  std::vector<int> args = closeCards;
  args.push_back(second);
  record(joined("gameVideoMingPai", args));
}

void OtherSeatStandIn::handleOtherAction(const ActionData& action) {
  record(joined("handleOtherAction", {action.actionID, action.actionCard}));
}

void OtherSeatStandIn::playMj(int tile) {
  record(joined("playMj", {tile}));
  // The discard flies from the seat's side of the table.
  const Define& d = kDefine();
  // Seat 3's point is the default; seats 2 and 4 replace it with a point at half the visible
  // height.
  engine::Vec2 start{d.visibleWidth / 2, d.g_other_pai_y};
  if (m_seat == 2) start = {d.g_right_pai_x, d.visibleHeight / 2};
  if (m_seat == 4) start = {Define::g_left_pai_x, d.visibleHeight / 2};
  const int seat = m_seat;
  // The callback copies seat, point and tile, so it needs nothing from this object when it fires.
  scheduleOnce(
      [seat, start, tile] {
        kVAViroru().dispatchCustomEvent(MJ_EVENT::GAME_putDownMj,
                                        {std::int64_t{seat}, static_cast<double>(start.x),
                                         static_cast<double>(start.y), std::int64_t{tile}});
      },
      kPutDownDelay);
}

}  // namespace app::rizirave

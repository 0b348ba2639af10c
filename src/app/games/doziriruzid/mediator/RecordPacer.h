#pragma once
// The changzhou table's one-at-a-time pacing of the game's records: every discard, action,
// flower replacement and draw waits in the store's queue and shows only when the one before it
// has had its show.
//
// One per visit, owned by the changzhou mediator, which it shows each record through. It is
// asked by three callers and by no one else:
//   - the processor (hold): a record read and checked joins the queue; when the own hand is
//     dealt and it is the only one, it shows at once;
//   - the play layer, when the own hand is dealt (ownDealt): the head shows;
//   - the table root, when the head's show is over (showEnded, with the record's tag): the head
//     goes and the next shows; once at most one record is left, the busy flag clears 0.1 s
//     later.
// Showing the head sets the busy flag and hands the record to the mediator: a discard becomes
// `_playCardData` and goes to on_playCard, a flower replacement (action 23) to on_flowaction,
// another action becomes `_actionData` and goes to on_action, a draw to on_dispenseCard. The head
// stays at the head while it shows (the table reads it there).
//
// The queue, the busy flag and the tag are the store's data (doziriruzid::MjProxy), which the
// store empties itself (dropPending); this object only decides when they change. Its one timer,
// the busy flag's clear, is its own: a new table root ends the old one's pacing (dropClears, from
// the mediator), and the clears go with this object.
#include "app/games/rizirave/proxy/MjRecords.h"
#include "engine/core/Scheduler.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app::rizirave {
class MjMediator;
class MjProxy;
}  // namespace app::rizirave

namespace app::doziriruzid {

class RecordPacer {
 public:
  static constexpr double kBusyGrace = 0.1;

  // Shows the records through `mediator`, which outlives this object.
  explicit RecordPacer(rizirave::MjMediator& mediator);
  ~RecordPacer();
  RecordPacer(const RecordPacer&) = delete;
  RecordPacer& operator=(const RecordPacer&) = delete;

  // The processor's: `entry` joins the queue; it shows at once when the own seat is dealt and
  // nothing else waits.
  void hold(rizirave::MjProxy& store, rizirave::MjCachedMessage entry);
  // The play layer's, at the own deal's end: marks the own seat dealt and shows the head.
  void ownDealt(rizirave::MjProxy& store);
  // The table root's: the head has had its show. `tag` (given) becomes the current action
  // ("playCard", "dispenseCard", "gameaciton", "flower"), the head goes and the next shows.
  // With an empty queue (it went with a new hand) nothing moves.
  void showEnded(rizirave::MjProxy& store, std::optional<std::string> tag = std::nullopt);
  // The table these clears were meant for is gone or rebuilt: none of them runs.
  void dropClears();

 private:
  // Marks the own seat dealt; with records queued, sets the busy flag and shows the head.
  void showHead(rizirave::MjProxy& store);
  void clearBusyLater(std::weak_ptr<rizirave::MjProxy> store);

  rizirave::MjMediator& m_mediator;
  std::vector<engine::TimerHandle> m_clears;
  // Gone with this object: a show that ends the visit (and this object) stops the caller's step.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace app::doziriruzid

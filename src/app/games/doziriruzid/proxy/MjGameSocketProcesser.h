#pragma once
// The changzhou game processor: the rizirave one, with the one-at-a-time queue in place of the
// deal gate.
//   - Every discard, action and draw is handed to the mediator's pacer once read and checked
//     (an action after its resync, pao, action-0, hu and no-seats steps; a draw after its
//     no-seats step; a discard also before any seat): it joins the store's queue, and shows at
//     once when the own hand is dealt and nothing else waits (RecordPacer::hold); the ones
//     behind it follow as the table finishes each. A flower replacement has no step of its
//     own: it goes through the queue like any action.
//   - A 31008 only joins the flower queue.
//   - A refused action (31004 `opS` -1) sends the snapshot request 30005 {plID} itself, with
//     no spinner; a refused discard (31002) still goes through the mediator.
//   - Result rows keep their flowers and do not set the winning tile; while records are
//     queued the result reaches the mediator (queued records + 0.5) s after it came, on the
//     running scene, so the queued plays show first.
//   - A snapshot keeps no `doorcard`, and only a seat still unbet holds the pao flags back.
#include "app/games/rizirave/proxy/MjGameSocketProcesser.h"

namespace app::doziriruzid {

class RecordPacer;

class MjGameSocketProcesser : public rizirave::MjGameSocketProcesser {
 public:
  static constexpr double kResultGrace = 0.5;

  // `pacer` is the mediator's, which owns this processor.
  MjGameSocketProcesser(rizirave::MjMediator* mediator, RecordPacer& pacer);

 protected:
  bool hold(rizirave::MjProxy& store, rizirave::MjCachedMessage entry) override;
  void actionRefused() override;
  void flowerQueued(rizirave::MjProxy&, const rizirave::FlowActionData&) override {}
  void deliverGameOver() override;

 private:
  RecordPacer& m_pacer;
};

}  // namespace app::doziriruzid

#pragma once
// The changzhou play layer: the xuzhou one paced by the one-at-a-time message queue.
//   - a touch starts in spite of pending pao bets (this table asks for none before play);
//   - the own turn is over while the queue is busy;
//   - each touch discard made (not a first tap of two) sets the own-discard mark and the queue
//     busy; the tile leaves the screen right after the put-down;
//   - the echo: no hand-size check; an own echo shows the discard only when no discard of the
//     own seat made it (in or out of trusteeship) and clears the mark; a record with no tile or
//     a repeat shows nothing (the table root moves the queue on after every discard record);
//   - a resume with the ting sent and no hu offered passes at once (no bar, touch unchanged);
//     without the ting the whole list is offered, pao included;
//   - at the own deal's end the pacer shows the queue's head (not the whole cache);
//   - its own seat is the changzhou one;
//   - no replay.
#include "app/games/rizirave/mediator/game/PlayLayer.h"

namespace app::doziriruzid {

class RecordPacer;

class PlayLayer : public rizirave::PlayLayer {
 public:
  // `pacer` is the mediator's, which outlives the table root and this layer.
  static std::shared_ptr<PlayLayer> create(rizirave::MjProxy& store, RecordPacer& pacer, bool isResume);
  PlayLayer(rizirave::MjProxy& store, RecordPacer& pacer, bool isResume);

  void playMj(const rizirave::PlayCardData& record) override;

 protected:
  bool refusesTouch() const override;
  bool isOwnTurn() const override;
  bool removesTileFirst() const override { return true; }
  void afterOwnDiscard() override;
  void offerResumeActions(std::vector<int> actions, const rizirave::GameStartData& record,
                          rizirave::Player& own) override;
  bool showsOwnEcho() const override;
  void afterOwnEcho() override;
  bool followsReplay() const override { return false; }
  void showHeldRecords() override;
  std::shared_ptr<rizirave::OwnSeat> makeOwnSeat(bool isResume, const std::shared_ptr<rizirave::SeatTableRoot>& table) override;

 private:
  RecordPacer& m_pacer;
};

}  // namespace app::doziriruzid

#pragma once
// The changzhou play layer: the xuzhou one paced by the one-at-a-time message queue.
//   - a touch starts in spite of pending pao bets (this table asks for none before play);
//   - the own turn is over while the queue is busy;
//   - each touch discard made (not a first tap of two) sets the own-discard mark and the queue
//     busy; the tile leaves the screen right after the put-down;
//   - the echo: no hand-size check; an own echo shows the discard only when no touch made it
//     (in or out of trusteeship) and clears the mark; every echo hands control back to the queue
//     1 s later, tagged "playCard" unless the record has no tile or is a repeat;
//   - a resume with the ting sent and no hu offered passes at once (no bar, touch unchanged);
//     without the ting the whole list is offered, pao included;
//   - no replay.
#include "app/games/rizirave/mediator/game/PlayLayer.h"

namespace app::doziriruzid {

class PlayLayer : public rizirave::PlayLayer {
 public:
  static constexpr double kEchoRelease = 1.0;  // from an echo to the queue's hand-back
  static constexpr const char* kEchoTag = "playCard";

  static std::shared_ptr<PlayLayer> create(bool isResume);
  using rizirave::PlayLayer::PlayLayer;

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
  void afterEcho(const rizirave::PlayCardData& record) override;
  bool followsReplay() const override { return false; }

 private:
  // The queue's hand-back 1 s from now, hosted on this layer (gone with it).
  void releaseQueue(std::string tag);
};

}  // namespace app::doziriruzid

#pragma once
// The changzhou table's root: the xuzhou one with its own background layer and these changes:
//   - the left seat's flower display stands at (160, H/2 + 100);
//   - the wild-tile reveal shows the indicator whatever the game id (its own labels);
//   - its own play layer, paced by the one-at-a-time message queue;
//   - no replay, so the opening action bar opens without a replay test;
//   - at the own deal's end no flower queue starts (flower replacements come as queued
//     records), and the opening actions wait until the queued records have had their turn:
//     (records in the queue + 0.5) s, or at once with an empty queue;
//   - every discard, action, flower replacement and draw comes as the head of the store's
//     one-at-a-time queue, and the root tells the mediator's pacer when its show is over
//     (RecordPacer::showEnded with the record's tag): a draw 0.6 s after it, an action 0.5 s
//     after it starts, a discard 1 s after it is laid down, another seat's flower replacement
//     after 0.6 s, the own flower when the own view says it has flown (on_ownFlowerShown; at
//     once without an own seat to show it). The timers are the root's, so a replaced root
//     moves nothing on;
//   - a flower replacement is the queued record itself (the store's flower list is not read);
//     the clock points at its seat, and back at the banker when an opening flower (before the
//     hand's first discard) has had its show;
//   - the own claim prompt keeps pao offers; the own three- and four-tile melds are not counted;
//     the winner's mark comes after 0.8 s; the hand end always opens the friend-room result;
//   - chat: a typed text's 30009 carries `ty` 0, and only records of `ty` 0 show, at the first
//     seat of the sender; the settings window opens without a delegate (no voice switch here)
//     and no button hides, as there is no replay.
#include "app/games/rizirave/mediator/game/GameLayer.h"

#include <optional>
#include <string>

namespace app::doziriruzid {

class RecordPacer;

class GameLayer : public rizirave::GameLayer {
 public:
  static constexpr double kQueueGrace = 0.5;
  // When each kind of record has had its show and the queue moves on.
  static constexpr double kDrawShow = 0.6;
  static constexpr double kActionShow = 0.5;
  static constexpr double kDiscardShow = 1.0;
  static constexpr double kOtherFlowerShow = 0.6;

  // `pacer` is the mediator's, which outlives this root (it takes the root along when it goes).
  static std::shared_ptr<GameLayer> create(rizirave::MjProxy& store, RecordPacer& pacer, bool isResume,
                                           bool isContinue = false);
  GameLayer(rizirave::MjProxy& store, RecordPacer& pacer, bool isResume, bool isContinue);

  void on_distrubuteEnd() override;
  void on_playCard(const rizirave::PlayCardData& record) override;
  void on_action(const rizirave::ActionData& record) override;
  // The queue's head, when it is a flower replacement, goes to the record's handlers.
  void on_flower() override;
  void on_otherFlower() override;
  // The clock points at the record's seat; the own flower is shown by the own seat, another
  // seat's by on_otherFlower.
  void on_flower(const rizirave::MjActionData& flower);
  // Another seat's flower replacement (an own one does nothing).
  void on_otherFlower(const rizirave::MjActionData& flower);
  void on_dispenseCard(const rizirave::MjDispenseData& record) override;
  void on_ownFlowerShown() override;

 protected:
  std::shared_ptr<rizirave::BgLayer> makeBgLayer(bool isResume, bool isContinue) const override;
  std::shared_ptr<rizirave::PlayLayer> makePlayLayer(bool isResume) const override;
  engine::Vec2 flowerSpot(int seat) const override;
  const rizirave::LaiziRevealRules& revealRules() const override;
  bool isReplaying() const override { return false; }

 private:
  engine::Json userChatBody(const std::string& text) const override;
  bool showsChat(const rizirave::MjChatData& chat) const override;
  bool chatAtEverySeat() const override { return false; }
  bool hidesMenuInReplay() const override { return false; }
  bool keepsPaoOffers() const override { return true; }
  bool countsOwnMeldSizes() const override { return false; }
  double huMarkDelay() const override { return 0.8; }
  bool opensFriendResult() const override { return true; }

 public:
  void openSettings() override;

 private:
  // The queue's head has had its show `seconds` from now: the next one shows then.
  void queueNextAfterShow(std::optional<std::string> tag, double seconds);

  RecordPacer& m_pacer;
  // A flower replacement is on show, so a second call for the same head starts nothing.
  bool m_flowerOnShow = false;
};

}  // namespace app::doziriruzid

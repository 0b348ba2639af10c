#pragma once
// The changzhou table's root: the xuzhou one with its own background layer and these changes:
//   - the left seat's flower display stands at (160, H/2 + 100);
//   - the wild-tile reveal shows the indicator whatever the game id (its own labels);
//   - no replay, so the opening action bar opens without a replay test;
//   - at the own deal's end no flower queue starts (flower replacements come as queued
//     records), and the opening actions wait until the queued records have had their turn:
//     (records in the queue + 0.5) s, or at once with an empty queue;
//   - the play loop's stand-in handlers (discard, action, flower replacement, draw) move the
//     store's one-at-a-time queue on 0.5 s after each record came (runPopAllMsgCache with the
//     record's tag), as the finished animations will;
//   - the own claim prompt keeps pao offers; the own three- and four-tile melds are not counted;
//     the winner's mark comes after 0.8 s; the hand end always opens the friend-room result;
//   - chat: a typed text's 30009 carries `ty` 0, and only records of `ty` 0 show, at the first
//     seat of the sender; the settings window opens without a delegate (no voice switch here)
//     and no button hides, as there is no replay.
#include "app/games/rizirave/mediator/game/GameLayer.h"

#include <optional>
#include <string>

namespace app::doziriruzid {

class GameLayer : public rizirave::GameLayer {
 public:
  static constexpr double kQueueGrace = 0.5;

  static std::shared_ptr<GameLayer> create(bool isResume, bool isContinue = false);
  using rizirave::GameLayer::GameLayer;

  void on_distrubuteEnd() override;
  void on_playCard() override;
  void on_action() override;
  void on_flower() override;
  void on_dispenseCard(const rizirave::MjDispenseData& record) override;

 protected:
  std::shared_ptr<rizirave::BgLayer> makeBgLayer(bool isResume, bool isContinue) const override;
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
  // The queue's head has been shown: the next one 0.5 s from now.
  void queueNextAfterShow(std::optional<std::string> tag);
};

}  // namespace app::doziriruzid

#pragma once
// The turn clock: the dial at the table centre. Each side carries the door wind of the seat
// it faces, a pulsing light shows whose turn it is, and two digits count down the seconds left
// to discard or to answer a claim. It only displays: at zero it stops and tells nobody.
//
// Seats: 1 own (bottom), 2 right, 3 opposite (top), 4 left. The dial is never turned; each
// wind label and its light sit 28 px in from the dial's edge, turned so that the character
// reads upright from its own seat.
//
// Use from the table layers (the background layer keeps one in `_clock`):
//   auto clock = Clock::create(isResume, ClockSeats::fromGameState(proxy, proxy.getBanPosition()));
//   bgLayer->addChild(clock);
//   clock->setThePoint(seat, Clock::e_type_play);     // a draw, an action result
//   clock->setThePoint(1, Clock::e_type_action);      // the own seat may claim
//   clock->showLoading(true);                         // another seat decides on a claim
//   clock->clockTick(actionTimeOut);                  // the pao-bet overlay
//   clock->clockStop();                               // own discard confirmed, hand over
//   clock->_point                                     // the play layer's own-turn test
//
// Names for the driver's dump: "clock_time" (the digits), "clock_light_1" .. "clock_light_4"
// (shown only while lit or fading), "clock_wind_1" .. "clock_wind_4", "clock_wait" (spinner).
//
// The countdown is a one-second timer hosted on the digits label, so it runs on the frame
// clock, is cancelled by every start and stop, and dies with the node.
#include "engine/core/Scheduler.h"
#include "engine/scene/Node.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class LabelAtlas;
class Sprite;
}  // namespace engine

namespace app::rizirave {

class MjProxy;

// What the clock needs of the game state when it is built.
struct ClockSeats {
  std::array<int, 4> doorWinds{1, 1, 1, 1};  // seats 1 to 4: 1 east, 2 south, 3 west, 4 north
  int bankerSeat = 1;                        // the seat of the start record's `bankPlay`
  int playTimeOut = 15;                      // seconds of `e_type_play`
  int actionTimeOut = 10;                    // seconds of `e_type_action`

  // The seats' door winds and the time-outs of the game state, with the banker's seat
  // (`getBanPosition`: 1 when no seat's user is the banker). A seat without a record shows east.
  static ClockSeats fromGameState(const MjProxy& proxy, int bankerSeat);
};

class Clock : public engine::Node {
 public:
  enum _EType { e_type_play = 1, e_type_action = 2 };

  static constexpr const char* kDial = "games/common/mj/games/clock_bg.png";
  static constexpr const char* kDigits = "games/common/mj/games/game_num_clock.png";
  static constexpr const char* kSpinner = "games/common/mj/common/time_wait.png";
  static constexpr float kEdgeInset = 28.0f;

  // `seats` as the game state has them; `isResume` is kept and changes nothing.
  static std::shared_ptr<Clock> create(bool isResume, const ClockSeats& seats);

  Clock(bool isResume, const ClockSeats& seats);

  const char* getTypeName() const override { return "Clock"; }

  // Points at a seat (1 to 4) and restarts the countdown at the kind's full length. Another
  // seat is logged and ignored. `previous` (the seat that played last) changes nothing.
  void setThePoint(int seat, _EType kind, std::optional<int> previous = std::nullopt);
  // Starts the countdown again from `start` seconds, or from the full length of the kind.
  void clockTick(std::optional<int> start = std::nullopt);
  // Cancels the countdown and shows "00"; the pointed light goes on pulsing.
  void clockStop();
  // true: the spinner in place of the digits (a running countdown goes on, hidden); false:
  // hides the spinner.
  void showLoading(bool show);
  // Fades a seat's light out in 0.5 s; without a seat, the pointed one.
  void setFadeOut(std::optional<int> seat = std::nullopt);
  void setNeedSubstitute(bool) {}

  void onExit() override;

  // Seat pointed at, the kind of the running countdown and the seconds shown.
  int _point = 1;
  _EType mTimeType = e_type_play;
  int _timeNum = 0;
  bool needSubstitute = true;
  bool _isResume = false;

  // The pictures, for the table layers' tests.
  engine::Sprite* dial() const { return clockSprite.get(); }
  engine::Sprite* light(int seat) const;
  engine::LabelAtlas* timeLabel() const { return _timeLabel.get(); }
  engine::Sprite* loadingSprite() const { return m_loadingSprite.get(); }
  bool isCounting() const { return m_close_time_update != engine::kNoTimer; }

  // The pulse, the fade and the light's tag.
  static constexpr double kFadeSeconds = 0.5;
  static constexpr std::uint8_t kPulseLow = 80;

 private:
  void updateClock();
  void removeTimer();
  void showTime();
  void pulse(int seat);
  void stopPulse(int seat);

  ClockSeats m_seats;
  std::shared_ptr<engine::Sprite> clockSprite;
  std::array<std::shared_ptr<engine::Sprite>, 4> lightSprites;
  std::array<std::shared_ptr<engine::Sprite>, 4> m_windSprites;
  std::shared_ptr<engine::LabelAtlas> _timeLabel;
  std::shared_ptr<engine::Sprite> m_loadingSprite;
  engine::TimerHandle m_close_time_update = engine::kNoTimer;
  std::string m_timeText;
};

}  // namespace app::rizirave

/*
 * Draws the table clock: a dial with a wind and a light for each of four seats and a two-digit
 * countdown in the middle. create builds the sprites from a ClockSeats snapshot, and setThePoint
 * then moves the pulsing light to a seat and restarts the countdown through clockTick. A repeating
 * timer on the time label drives updateClock down to zero, and each path that ends it goes through
 * removeTimer. Clocks must come from create, because the other methods use the label and dial it
 * makes without testing them.
 */
#include "app/games/rizirave/mediator/game/Clock.h"

#include "app/games/rizirave/mediator/game/data/SeatTile.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/common/Log.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace app::rizirave {
namespace {

constexpr const char* kTag = "Clock";
constexpr int kPulseTag = 0x434c;  // the light's pulse and fade

// These words are part of the picture file names; wind w is at index w - 1.
constexpr std::array<const char*, 4> kWindWords{"dong", "nan", "xi", "bei"};

const char* windWord(int doorWind) {
  if (doorWind < 1 || doorWind > 4) doorWind = 1;  // an absent wind shows east
  return kWindWords[static_cast<std::size_t>(doorWind - 1)];
}


}  // namespace

// Copies the winds and time limits, so later changes in the proxy do not reach a clock already
// built. A seat without a player gets wind 1.
ClockSeats ClockSeats::fromGameState(const MjProxy& proxy, int bankerSeat) {
  ClockSeats seats;
  for (int seat = 1; seat <= 4; ++seat) {
    const Player* player = proxy.getPlayer(seat);
    seats.doorWinds[static_cast<std::size_t>(seat - 1)] = player ? player->getDoorWind() : 1;
  }
  seats.bankerSeat = bankerSeat;
  seats.playTimeOut = proxy.getPlayTimeOut();
  seats.actionTimeOut = proxy.getActionTimeOut();
  return seats;
}

std::shared_ptr<Clock> Clock::create(bool isResume, const ClockSeats& seats) {
  auto clock = std::make_shared<Clock>(isResume, seats);
  const engine::Director& director = engine::Director::getInstance();
  const engine::Size visible = director.getVisibleSize();
  const engine::Vec2 origin = director.getVisibleOrigin();

  clock->clockSprite = engine::Sprite::create(kDial);
  clock->clockSprite->setName("clock_bg");
  clock->clockSprite->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
  clock->addChild(clock->clockSprite);

  const engine::Size dial = clock->clockSprite->getContentSize();
  const float in = kEdgeInset;
  // Seat 1 bottom, 2 right, 3 top, 4 left; rotations clockwise-positive.
  const std::array<engine::Vec2, 4> spots{engine::Vec2{dial.width / 2, in}, engine::Vec2{dial.width - in, dial.height / 2},
                                          engine::Vec2{dial.width / 2, dial.height - in}, engine::Vec2{in, dial.height / 2}};
  // Each wind is turned towards its own seat; the light takes the same spot and turn.
  const std::array<float, 4> turns{0.0f, -90.0f, 180.0f, 90.0f};
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string word = windWord(seats.doorWinds[i]);
    auto wind = engine::Sprite::create("games/common/mj/games/clock_text_" + word + ".png");
    wind->setName(fmt::format("clock_wind_{}", i + 1));
    auto light = engine::Sprite::create("games/common/mj/games/clock_light_" + word + ".png");
    light->setName(fmt::format("clock_light_{}", i + 1));
    for (const auto& sprite : {wind, light}) {
      sprite->setPosition(spots[i]);
      sprite->setRotation(turns[i]);
      clock->clockSprite->addChild(sprite);
    }
    // No light shows until the clock points somewhere.
    auto off = engine::Sequence::create(engine::FadeTo::create(0.01, 0), engine::Hide::create());
    // The tag lets setThePoint cancel this even right after creation. Untagged, its Hide could put
    // out a light that had just started to pulse.
    off->setTag(kPulseTag);
    light->runAction(off);
    clock->m_windSprites[i] = wind;
    clock->lightSprites[i] = light;
  }

  // The atlas starts at '0' with cells of 15 by 22, so the label is given digits only.
  clock->_timeLabel = engine::LabelAtlas::create("00", kDigits, 15, 22, '0');
  clock->_timeLabel->setName("clock_time");
  clock->_timeLabel->setAnchorPoint({0.5f, 0.5f});
  clock->_timeLabel->setPosition(dial.width / 2, dial.height / 2);
  clock->clockSprite->addChild(clock->_timeLabel);
  return clock;
}

// A banker seat outside 1 to 4 becomes 1, so _point names a real seat from the start.
Clock::Clock(bool isResume, const ClockSeats& seats)
    : _point(isSeat(seats.bankerSeat) ? seats.bankerSeat : 1), _isResume(isResume), m_seats(seats) {}

engine::Sprite* Clock::light(int seat) const {
  return isSeat(seat) ? lightSprites[static_cast<std::size_t>(seat - 1)].get() : nullptr;
}

void Clock::setThePoint(int seat, _EType kind, std::optional<int>) {
  if (!isSeat(seat)) {
    Log::i(kTag, "setThePoint: no such seat", seat);
    return;
  }
  // Set before clockTick below, which picks the action or the play limit by it.
  mTimeType = kind;
  stopPulse(_point);
  _point = seat;
  // Fades every other light and not just the previous one, so a single seat stays lit whatever
  // came before.
  for (int other = 1; other <= 4; ++other) {
    if (other != seat) setFadeOut(other);
  }
  pulse(seat);
  clockTick();
}

// The seat must be 1 to 4, as the light is used without a null check; setThePoint has tested it.
void Clock::pulse(int seat) {
  engine::Sprite* lit = light(seat);
  // Ends a fade still running on this light. Left alone, it would fight the pulse over the opacity
  // and then hide the sprite.
  stopPulse(seat);
  lit->setVisible(true);
  auto cycle = engine::Sequence::create(engine::FadeTo::create(kFadeSeconds, kPulseLow),
                                        engine::FadeTo::create(kFadeSeconds, 255));
  auto forever = engine::RepeatForever::create(cycle);
  forever->setTag(kPulseTag);
  lit->runAction(forever);
}

void Clock::stopPulse(int seat) {
  if (engine::Sprite* lit = light(seat)) lit->stopAllActionsByTag(kPulseTag);
}

// Without a seat, the light now pointed at goes out.
void Clock::setFadeOut(std::optional<int> seat) {
  engine::Sprite* lit = light(seat.value_or(_point));
  if (!lit) return;
  // Stopped before the visibility test, so a light caught in mid-pulse or mid-fade goes out from
  // its present opacity.
  lit->stopAllActionsByTag(kPulseTag);
  if (!lit->isVisible()) return;
  auto fade = engine::Sequence::create(engine::FadeTo::create(kFadeSeconds, 0), engine::Hide::create());
  fade->setTag(kPulseTag);
  lit->runAction(fade);
}

// A given start wins over the stored limits. A negative one counts as 0: the label shows "00" and
// no timer is set.
void Clock::clockTick(std::optional<int> start) {
  if (m_loadingSprite) m_loadingSprite->setVisible(false);
  _timeLabel->setVisible(true);
  // Without this a restart would leave two timers running, and the count would drop by two each
  // second.
  removeTimer();
  const int full = mTimeType == e_type_action ? m_seats.actionTimeOut : m_seats.playTimeOut;
  _timeNum = std::max(0, start.value_or(full));
  showTime();
  // One repeating timer for the whole countdown: a second's tick re-arms nothing.
  if (_timeNum > 0) m_close_time_update = _timeLabel->schedule([this] { updateClock(); }, 1.0);
}

// From 3 the label reads 03, 02, 01, 00; the third tick removes the timer and "00" stays.
void Clock::updateClock() {
  _timeNum = std::max(0, _timeNum - 1);
  showTime();
  if (_timeNum > 0) return;
  removeTimer();
  if (_point != 1) Log::i(kTag, "对家时间到");
}

void Clock::showTime() {
  // Two digits fit the string's own buffer: no allocation for the text.
  const int n = std::clamp(_timeNum, 0, 99);
  // Pads and caps the text: 7 gives "07", and 120 reads "99" until the count itself falls below
  // 99.
  const char digits[3] = {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10), '\0'};
  m_timeText.assign(digits, 2);
  _timeLabel->setString(m_timeText);
}

// kNoTimer marks that none is set, so a second call does nothing.
void Clock::removeTimer() {
  if (m_close_time_update != engine::kNoTimer) _timeLabel->unschedule(m_close_time_update);
  m_close_time_update = engine::kNoTimer;
}

// Stops the count at "00" but leaves the light pulsing.
void Clock::clockStop() {
  removeTimer();
  _timeNum = 0;
  showTime();
}

void Clock::showLoading(bool show) {
  // Built on the first request and kept, so hiding a spinner that was never shown does nothing.
  if (show && !m_loadingSprite) {
    m_loadingSprite = engine::Sprite::create(kSpinner);
    m_loadingSprite->setName("clock_wait");
    const engine::Size dial = clockSprite->getContentSize();
    m_loadingSprite->setPosition(dial.width / 2, dial.height / 2);
    clockSprite->addChild(m_loadingSprite);
    // Two half turns with a pause between them take 0.9 seconds and make a full turn, so each
    // repeat starts upright.
    auto turn = engine::Sequence::create(engine::RotateBy::create(0.3, 180), engine::DelayTime::create(0.3),
                                         engine::RotateBy::create(0.3, 180));
    m_loadingSprite->runAction(engine::RepeatForever::create(turn));
  }
  if (!m_loadingSprite) return;
  m_loadingSprite->setVisible(show);
  // Hiding the spinner does not bring the digits back; clockTick does. The countdown itself goes
  // on underneath.
  if (show) _timeLabel->setVisible(false);
}

// The timer's callback holds a plain this, so it must not outlast the clock's time on screen.
void Clock::onExit() { removeTimer(); }

}  // namespace app::rizirave

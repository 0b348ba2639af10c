/*
 * Drives a table's turn clock inside a scene and checks its digits, lights and spinner as time
 * advances through wait(). A test gets its clock from makeClock, points it at a seat with
 * setThePoint or starts it with clockTick, then reads the result through digits, lit and opacity.
 * Log lines land in m_log, where logCount looks for the time-out message and for refused seats.
 * The configuration and the log sink are global state, so SetUp sets them and TearDown puts them
 * back around each test.
 */
#include "app/games/rizirave/mediator/game/Clock.h"

#include "app/common/config.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/common/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "TableSceneTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app::rizirave {
namespace {

class ClockTest : public test::TableSceneTest {
 protected:
  void SetUp() override {
    TableSceneTest::SetUp();
    G() = Config{};
    G().DEBUG = 1;
    // The sink captures this fixture, so it must not outlive it; TearDown replaces it with an
    // empty one. The line arrives as a view, hence the string built for m_log.
    Log::setSink([this](std::string_view line) { m_log.emplace_back(line); });
  }
  void TearDown() override {
    Log::setSink({});
    G() = Config{};
    TableSceneTest::TearDown();
  }

  std::shared_ptr<Clock> makeClock(ClockSeats seats = {}) {
    auto clock = Clock::create(false, seats);
    // The clock counts while it is in a scene: removing it cancels the countdown. The returned
    // pointer keeps it alive after such a removal.
    m_scene->addChild(clock);
    return clock;
  }
  static std::string digits(const Clock& clock) { return clock.timeLabel()->getString(); }
  static bool lit(const Clock& clock, int seat) { return clock.light(seat)->isVisible(); }
  static int opacity(const Clock& clock, int seat) { return clock.light(seat)->getOpacity(); }
  int logCount(std::string_view text) const {
    int n = 0;
    // A line counts once however often it holds the text, since the comparison adds 0 or 1.
    for (const auto& line : m_log) n += line.find(text) != std::string::npos;
    return n;
  }

  std::vector<std::string> m_log;
};

TEST_F(ClockTest, ANewClockShowsNoLightAndZeroAtTheBanker) {
  // The pointer starts at the banker's seat, here 3, yet no light comes on until setThePoint is
  // called. The short wait lets a frame pass, so a light switched on late would show too.
  auto clock = makeClock({.doorWinds = {2, 3, 4, 1}, .bankerSeat = 3});
  EXPECT_EQ(digits(*clock), "00");
  EXPECT_EQ(clock->_point, 3);
  EXPECT_EQ(clock->mTimeType, Clock::e_type_play);
  EXPECT_FALSE(clock->isCounting());
  wait(0.025);
  for (int seat = 1; seat <= 4; ++seat) EXPECT_FALSE(lit(*clock, seat)) << seat;
  EXPECT_EQ(clock->dial()->getPosition(), (engine::Vec2{640, 360}));
  EXPECT_EQ(clock->timeLabel()->getName(), "clock_time");
  EXPECT_EQ(clock->light(2)->getName(), "clock_light_2");
}

TEST_F(ClockTest, SeatsComeFromTheGameState) {
  MjProxy& proxy = MjProxy::getInstance();
  // Winds 2, 3 and 4 go to seats 1 to 3. Seat 4, having no record, comes out with wind 1, which
  // completes {2, 3, 4, 1}; the array index is the seat minus one.
  for (int seat = 1; seat <= 3; ++seat) {  // seat 4 has no record
    auto player = proxy.newPlayer();
    player->setDoorWind(seat + 1);
    proxy._players[seat] = player;
  }
  // Both lengths differ from the 15 and 10 seconds of a clock built without them, so the digits
  // prove that the values travel through ClockSeats.
  proxy.setPlayTimeOut(12);
  proxy.setActionTimeOut(6);
  const ClockSeats seats = ClockSeats::fromGameState(proxy, 2);
  EXPECT_EQ(seats.doorWinds, (std::array<int, 4>{2, 3, 4, 1}));
  EXPECT_EQ(seats.bankerSeat, 2);
  auto clock = makeClock(seats);
  clock->setThePoint(3, Clock::e_type_action);
  EXPECT_EQ(digits(*clock), "06");
  clock->setThePoint(3, Clock::e_type_play);
  EXPECT_EQ(digits(*clock), "12");
}

TEST_F(ClockTest, BankerMatchingNoSeatLeavesThePointerAtTheOwnSeat) {
  auto clock = makeClock({.bankerSeat = 0});
  EXPECT_EQ(clock->_point, 1);
}

TEST_F(ClockTest, WindsChooseThePicturesAndEachReadsFromItsSeat) {
  // Seat n takes the n-th wind: 3 gives xi, 4 gives bei and 2 gives nan. The 0 at seat 2 falls
  // back to dong for both the light and the wind character.
  auto clock = makeClock({.doorWinds = {3, 0, 4, 2}});
  const auto image = [&](int seat) { return clock->light(seat)->getImageName(); };
  EXPECT_EQ(image(1), "games/common/mj/games/clock_light_xi.png");
  EXPECT_EQ(image(2), "games/common/mj/games/clock_light_dong.png") << "an absent wind shows east";
  EXPECT_EQ(image(3), "games/common/mj/games/clock_light_bei.png");
  EXPECT_EQ(image(4), "games/common/mj/games/clock_light_nan.png");
  auto* wind2 = static_cast<engine::Sprite*>(clock->dial()->getChildByName("clock_wind_2"));
  ASSERT_NE(wind2, nullptr);
  EXPECT_EQ(wind2->getImageName(), "games/common/mj/games/clock_text_dong.png");
  const engine::Size dial = clock->dial()->getContentSize();
  // Seats 1 to 4 sit at the middle of the low-y, right, high-y and left edges, each 28 inwards.
  // The light and the character of a seat share one rotation, as seat 2 shows with -90.
  EXPECT_EQ(clock->light(1)->getPosition(), (engine::Vec2{dial.width / 2, 28}));
  EXPECT_EQ(clock->light(2)->getPosition(), (engine::Vec2{dial.width - 28, dial.height / 2}));
  EXPECT_EQ(clock->light(3)->getPosition(), (engine::Vec2{dial.width / 2, dial.height - 28}));
  EXPECT_EQ(clock->light(4)->getPosition(), (engine::Vec2{28, dial.height / 2}));
  EXPECT_FLOAT_EQ(clock->light(2)->getRotation(), -90.0f);
  EXPECT_FLOAT_EQ(clock->light(3)->getRotation(), 180.0f);
  EXPECT_FLOAT_EQ(clock->light(4)->getRotation(), 90.0f);
  EXPECT_FLOAT_EQ(wind2->getRotation(), -90.0f);
}

TEST_F(ClockTest, PlayCountdownRunsFifteenSecondsThenStops) {
  auto clock = makeClock();
  clock->setThePoint(2, Clock::e_type_play);
  EXPECT_EQ(digits(*clock), "15");
  EXPECT_TRUE(lit(*clock, 2));
  // The two waits bracket the first whole second: 15 still stands at 0.975 and turns to 14 at 1.0.
  // Eight more seconds give 6, padded to "06", and six more reach zero.
  wait(0.975);
  EXPECT_EQ(digits(*clock), "15");
  wait(0.025);
  EXPECT_EQ(digits(*clock), "14");
  wait(8.0);
  EXPECT_EQ(digits(*clock), "06");
  wait(6.0);
  EXPECT_EQ(digits(*clock), "00");
  EXPECT_FALSE(clock->isCounting());
  EXPECT_EQ(logCount("对家时间到"), 1);
  // Waiting past the end proves that the countdown neither goes below zero nor logs the time-out
  // again.
  wait(5.0);
  EXPECT_EQ(digits(*clock), "00");
  EXPECT_EQ(logCount("对家时间到"), 1);
}

TEST_F(ClockTest, TickWithAStartValueCountsFromIt) {
  auto clock = makeClock();
  clock->clockTick(10);  // the pao-bet overlay, on a play clock
  EXPECT_EQ(digits(*clock), "10");
  wait(1.0);
  EXPECT_EQ(digits(*clock), "09");
  wait(9.0);
  EXPECT_EQ(digits(*clock), "00");
  EXPECT_FALSE(clock->isCounting());
  EXPECT_EQ(logCount("对家时间到"), 0) << "pointed at the own seat";

  // An explicit 0 is a start value like any other: it shows zero and starts nothing. Leaving the
  // argument out is what selects the 15 seconds of a play clock.
  clock->clockTick(0);
  EXPECT_EQ(digits(*clock), "00");
  EXPECT_FALSE(clock->isCounting());
  clock->clockTick();  // the full length of the kind
  EXPECT_EQ(digits(*clock), "15");
}

TEST_F(ClockTest, OwnClaimCountsTenSeconds) {
  auto clock = makeClock();
  clock->setThePoint(1, Clock::e_type_action);
  EXPECT_EQ(digits(*clock), "10");
  wait(10.0);
  EXPECT_EQ(digits(*clock), "00");
}

TEST_F(ClockTest, OnlyOneCountdownRunsWhateverRestartsIt) {
  auto clock = makeClock();
  clock->setThePoint(3, Clock::e_type_play);
  wait(0.5);
  // The second countdown starts at 0.5 s. At 1.0 s the first one would have stepped to 14, so 15
  // shows that it is gone; the new one takes its own first step at 1.5 s.
  clock->setThePoint(4, Clock::e_type_play);
  wait(0.5);
  EXPECT_EQ(digits(*clock), "15") << "the first countdown's step was cancelled";
  wait(0.5);
  EXPECT_EQ(digits(*clock), "14");
}

TEST_F(ClockTest, SpinnerHidesTheDigitsUntilTheNextPoint) {
  auto clock = makeClock();
  clock->setThePoint(2, Clock::e_type_play);
  // 15 minus these 2 seconds is 13, and one more second under the spinner makes 12. Pointing at a
  // seat then both removes the spinner and restarts at 15.
  wait(2.0);
  clock->showLoading(true);
  ASSERT_NE(clock->loadingSprite(), nullptr);
  EXPECT_TRUE(clock->loadingSprite()->isVisible());
  EXPECT_EQ(clock->loadingSprite()->getImageName(), Clock::kSpinner);
  EXPECT_FALSE(clock->timeLabel()->isVisible());
  wait(1.0);
  EXPECT_EQ(digits(*clock), "12") << "the hidden countdown goes on";
  clock->setThePoint(3, Clock::e_type_play);
  EXPECT_FALSE(clock->loadingSprite()->isVisible());
  EXPECT_TRUE(clock->timeLabel()->isVisible());
  EXPECT_EQ(digits(*clock), "15");
  clock->showLoading(true);
  clock->showLoading(false);
  EXPECT_FALSE(clock->loadingSprite()->isVisible());
}

TEST_F(ClockTest, SpinnerTurnsHalfPauseHalf) {
  auto clock = makeClock();
  clock->showLoading(true);
  // Samples at 0.3, 0.6 and 0.9 s read 180, 180 and 360 degrees, so the middle stretch is the
  // pause between two half turns.
  wait(0.3);
  EXPECT_FLOAT_EQ(clock->loadingSprite()->getRotation(), 180.0f);
  wait(0.3);
  EXPECT_FLOAT_EQ(clock->loadingSprite()->getRotation(), 180.0f);
  wait(0.3);
  EXPECT_FLOAT_EQ(clock->loadingSprite()->getRotation(), 360.0f);
}

TEST_F(ClockTest, StopShowsZeroAndThePointedLightGoesOnPulsing) {
  auto clock = makeClock();
  clock->setThePoint(2, Clock::e_type_play);
  wait(3.0);  // 255 at a cycle's end
  clock->clockStop();
  EXPECT_EQ(digits(*clock), "00");
  EXPECT_FALSE(clock->isCounting());
  EXPECT_EQ(opacity(*clock, 2), 255);
  // A pulse takes one second, falling from 255 to 80 and rising back in half a second each.
  // clockStop ends the countdown without touching it. The quarter-second sample is checked by
  // bounds, which leaves the exact curve open.
  wait(0.5);
  EXPECT_EQ(opacity(*clock, 2), 80);
  wait(0.5);
  EXPECT_EQ(opacity(*clock, 2), 255);
  wait(0.25);
  EXPECT_GT(opacity(*clock, 2), 80);
  EXPECT_LT(opacity(*clock, 2), 255);
  EXPECT_TRUE(lit(*clock, 2));
}

TEST_F(ClockTest, OtherLightsFadeOutInHalfASecond) {
  auto clock = makeClock();
  clock->setThePoint(2, Clock::e_type_play);
  wait(1.0);
  clock->setThePoint(3, Clock::e_type_play);
  // Halfway through the fade the old light is dimmed but still visible; it is hidden once the
  // opacity reaches 0 at half a second.
  wait(0.25);
  EXPECT_TRUE(lit(*clock, 2));
  EXPECT_LT(opacity(*clock, 2), 255);
  wait(0.25);
  EXPECT_FALSE(lit(*clock, 2));
  EXPECT_EQ(opacity(*clock, 2), 0);
  EXPECT_TRUE(lit(*clock, 3));
  for (int seat : {1, 4}) EXPECT_FALSE(lit(*clock, seat));
}

TEST_F(ClockTest, PointingAgainAtTheSameSeatKeepsItsLight) {
  auto clock = makeClock();
  clock->setThePoint(2, Clock::e_type_play);
  wait(2.5);  // on its way down
  const int before = opacity(*clock, 2);
  clock->setThePoint(2, Clock::e_type_action);
  EXPECT_EQ(digits(*clock), "10");
  // Had the repeated seat been treated as a change, its light would be hidden at 0 after this half
  // second. Instead it is at 80, the low point of a new pulse.
  wait(0.5);
  EXPECT_TRUE(lit(*clock, 2));
  EXPECT_EQ(opacity(*clock, 2), 80) << "a fresh pulse from " << before;
  wait(0.5);
  EXPECT_EQ(opacity(*clock, 2), 255);
}

TEST_F(ClockTest, FadeOutWithoutASeatFadesThePointedLight) {
  auto clock = makeClock();
  clock->setThePoint(4, Clock::e_type_play);
  clock->setFadeOut();
  wait(0.5);
  EXPECT_FALSE(lit(*clock, 4));
}

TEST_F(ClockTest, ASeatOutsideOneToFourIsLoggedAndIgnored) {
  auto clock = makeClock();
  clock->setThePoint(2, Clock::e_type_play);
  wait(1.0);
  // 5 and 0 lie just outside either end of the range. Seat, kind and countdown stay as they were:
  // a restart as an action would show 10, not 14. Each refused call logs one line.
  clock->setThePoint(5, Clock::e_type_action);
  clock->setThePoint(0, Clock::e_type_action);
  EXPECT_EQ(clock->_point, 2);
  EXPECT_EQ(clock->mTimeType, Clock::e_type_play);
  EXPECT_EQ(digits(*clock), "14");
  EXPECT_EQ(logCount("setThePoint"), 2);
}

TEST_F(ClockTest, LeavingTheSceneCancelsTheCountdown) {
  auto clock = makeClock();
  clock->setThePoint(1, Clock::e_type_play);
  clock->removeFromParent(false);
  EXPECT_FALSE(clock->isCounting());
  // Coming back into a scene does not resume the countdown; it would read 13 after two seconds if
  // it did.
  m_scene->addChild(clock);
  wait(2.0);
  EXPECT_EQ(digits(*clock), "15");
}

}  // namespace
}  // namespace app::rizirave

// What a callback boundary does with an exception: logged by default, handed to the installed
// handler otherwise; either way the frame goes on and the next callback runs.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "../support/LogCapture.h"

namespace {

class CaughtErrorTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Director::reset(); }
  void TearDown() override {
    engine::setCaughtErrorHandler({});
    engine::Director::reset();
  }
};

TEST_F(CaughtErrorTest, DefaultLogsTheContextAndTheError) {
  testsupport::LogCapture log;
  EXPECT_FALSE(engine::guardedCall("timer", [] { throw std::runtime_error("boom"); }));
  EXPECT_TRUE(log.contains("engine: timer: boom")) << log.all();
}

TEST_F(CaughtErrorTest, InstalledHandlerReceivesItAndTheFrameGoesOn) {
  std::vector<std::string> caught;
  engine::setCaughtErrorHandler([&caught](std::string_view context, std::string_view what) {
    caught.push_back(std::string(context) + "|" + std::string(what));
  });
  testsupport::LogCapture log;
  int after = 0;
  auto& scheduler = engine::Director::getInstance().getScheduler();
  scheduler.scheduleOnce([] { throw std::runtime_error("bad index"); }, 0);
  scheduler.scheduleOnce([] { throw 42; }, 0);
  scheduler.scheduleOnce([&after] { ++after; }, 0);
  engine::Director::getInstance().stepFrames(1);
  EXPECT_EQ(caught, (std::vector<std::string>{"timer|bad index", "timer|unknown exception"}));
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(log.contains("engine: timer:"));  // the handler decides what is written

  // An empty handler restores the default.
  EXPECT_TRUE(static_cast<bool>(engine::setCaughtErrorHandler({})));
  EXPECT_FALSE(engine::guardedCall("touch began", [] { throw std::runtime_error("x"); }));
  EXPECT_TRUE(log.contains("engine: touch began: x"));
}

}  // namespace

/*
 * Tests the Director through scene switches, the steps of a frame, the clock, view sizes, app
 * lifecycle calls and reset. The journal classes write their enter and exit calls into one shared
 * Journal, so a test compares the whole sequence, order included, with a list. The Director is a
 * singleton, so the DirectorTest fixture resets it around each test and no scene, timer or setting
 * leaks into the next. Tests move time with stepFrames and advance, so counts are exact: a default
 * frame is 0.025 s, or 25'000 ticks.
 */
#include "EngineTestSupport.h"

#include <stdexcept>

namespace engine {
namespace {

using testing::LogCapture;

struct Journal {
  std::vector<std::string> entries;
};

class JournalScene : public Scene {
 public:
  JournalScene(std::string name, Journal& journal) : m_journal(journal) { setName(std::move(name)); }
  // The base class is not called here, yet the tests expect the child to enter and "first" to turn
  // into "again", so neither may come to depend on this hook calling its base.
  void onEnter() override {
    m_journal.entries.push_back("enter " + getName() + (isFirstEnter() ? " first" : " again"));
  }
  void onExit() override { m_journal.entries.push_back("exit " + getName()); }
  void onApplicationDidEnterBackground() override { m_journal.entries.push_back("background " + getName()); }
  void onApplicationWillEnterForeground() override { m_journal.entries.push_back("foreground " + getName()); }

 private:
  // Held by reference: the journal must outlive the scene, because an exit may be written as late
  // as the Director's reset.
  Journal& m_journal;
};

class JournalNode : public Node {
 public:
  JournalNode(std::string name, Journal& journal) : m_journal(journal) { setName(std::move(name)); }
  void onEnter() override { m_journal.entries.push_back("enter " + getName()); }
  void onExit() override { m_journal.entries.push_back("exit " + getName()); }

 private:
  Journal& m_journal;
};

class DirectorTest : public ::testing::Test {
 protected:
  void SetUp() override { Director::reset(); }
  // Runs before the fixture's members are destroyed, so a scene still running here can write its
  // exit into a live m_journal.
  void TearDown() override { Director::reset(); }
  Director& director() { return Director::getInstance(); }
  // The child shows where the tree below a scene comes in the order: a scene enters before its
  // child and exits after it.
  std::shared_ptr<JournalScene> makeScene(const std::string& name) {
    auto s = std::make_shared<JournalScene>(name, m_journal);
    s->addChild(std::make_shared<JournalNode>(name + ".child", m_journal));
    return s;
  }
  Journal m_journal;
};

TEST_F(DirectorTest, ReplaceExitsTheOldSceneBeforeTheNewEntersAndCleansItUp) {
  auto a = makeScene("A");
  auto b = makeScene("B");
  director().runWithScene(a);
  bool fired = false;
  // Due after two frames of 0.025 s. The three frames stepped below would reach it if the replaced
  // scene kept its timers.
  a->scheduleOnce([&] { fired = true; }, 0.05);
  // No frame is running here, so the switch is complete when the call returns and the journal can
  // be read without a step.
  director().replaceScene(b);
  EXPECT_EQ(m_journal.entries, (std::vector<std::string>{"enter A first", "enter A.child", "exit A.child", "exit A",
                                                         "enter B first", "enter B.child"}));
  EXPECT_EQ(director().getRunningScene(), b.get());
  EXPECT_EQ(director().getSceneCount(), 1u);
  EXPECT_FALSE(director().getScheduler().isScheduled(*a, ""));
  director().stepFrames(3);
  EXPECT_FALSE(fired);
}

TEST_F(DirectorTest, PushAndPopExitAndEnterAgainKeepingTheCoveredScenesWork) {
  auto a = makeScene("A");
  auto b = makeScene("B");
  director().runWithScene(a);
  auto mover = Node::create();
  a->addChild(mover);
  // 40 points in 0.1 s is 10 a frame: 10 after the single step below, still 10 after five frames
  // under B, and 40 after three more once A is back.
  mover->runAction(MoveBy::create(0.1, Vec2{40, 0}));
  director().stepFrames(1);

  director().pushScene(b);
  director().stepFrames(5);  // A is covered: its move waits
  EXPECT_FLOAT_EQ(mover->getPositionX(), 10);
  director().popScene();
  EXPECT_EQ(m_journal.entries,
            (std::vector<std::string>{"enter A first", "enter A.child", "exit A.child", "exit A", "enter B first",
                                      "enter B.child", "exit B.child", "exit B", "enter A again", "enter A.child"}));
  // Popping brings back the same scene object, entered a second time, not a new one.
  EXPECT_EQ(director().getRunningScene(), a.get());
  EXPECT_EQ(a->getEnterCount(), 2);
  director().stepFrames(3);
  EXPECT_FLOAT_EQ(mover->getPositionX(), 40);
}

class RecordingRenderer : public Renderer {
 public:
  void render(const Scene& scene) override { rendered.push_back(scene.getName()); }
  std::vector<std::string> rendered;
};

TEST_F(DirectorTest, SceneChangeAskedForInsideAFrameHappensBeforeRender) {
  auto a = makeScene("A");
  auto b = makeScene("B");
  RecordingRenderer renderer;
  director().setRenderer(&renderer);
  director().runWithScene(a);
  Scene* seenInFrame = nullptr;
  // A switch asked for from a timer waits until the callbacks are done, so code later in the same
  // callback still sees the old scene. The one frame then renders B and not A, which puts the
  // switch between the timers and the render.
  director().getScheduler().scheduleOnce(
      [&] {
        director().replaceScene(b);
        seenInFrame = director().getRunningScene();  // still A until the switch point
      },
      0);
  director().stepFrames(1);
  EXPECT_EQ(seenInFrame, a.get());
  EXPECT_EQ(renderer.rendered, (std::vector<std::string>{"B"}));
  EXPECT_EQ(director().getRunningScene(), b.get());
}

// The steps are registered in an order unlike the expected one (action, timer, frame callback, io,
// touch), so the result can come only from the frame's own order and not from the order of
// registration.
TEST_F(DirectorTest, FrameStepsRunInTheirFixedOrder) {
  auto scene = Scene::create();
  director().runWithScene(scene);
  std::vector<std::string> order;
  class OrderRenderer : public Renderer {
   public:
    explicit OrderRenderer(std::vector<std::string>& o) : m_order(o) {}
    void render(const Scene&) override { m_order.push_back("render"); }

   private:
    std::vector<std::string>& m_order;
  } renderer(order);
  director().setRenderer(&renderer);
  auto node = Node::create();
  node->setContentSize(Size{100, 100});
  scene->addChild(node);
  auto listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&](const Touch&, Event&) {
    order.push_back("input");
    return false;
  };
  director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node.get());
  node->runAction(CallFunc::create([&] { order.push_back("action"); }));
  director().getScheduler().scheduleOnce([&] { order.push_back("timer"); }, 0);
  director().getScheduler().addFrameCallback([&](Ticks) { order.push_back("frame callback"); });
  director().addIoPoller([&] { order.push_back("io"); });
  // Sent before the frame, but the listener runs only at the frame's input step: the touch waits
  // in a queue until then.
  director().getEventDispatcher().dispatchTouchBegan(1, Vec2{50, 50});
  director().stepFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"io", "frame callback", "timer", "action", "input", "render"}));
}

TEST_F(DirectorTest, IoPollersRunEachFrameAndAThrowingOneIsRemoved) {
  LogCapture log;
  int good = 0;
  int bad = 0;
  // Declared ahead of the poller and captured by reference, because the handle is known only once
  // addIoPoller has returned.
  PollerHandle self = 0;
  int selfRemoving = 0;
  director().addIoPoller([&] { ++good; });
  director().addIoPoller([&] {
    ++bad;
    throw std::runtime_error("socket gone");
  });
  // Removes itself from inside its own call on the second frame, so it counts 2 in four frames.
  // The poller before it throws on the first frame and counts 1, and the good one still reaches 4.
  self = director().addIoPoller([&] {
    if (++selfRemoving == 2) director().removeIoPoller(self);
  });
  director().stepFrames(4);
  EXPECT_EQ(good, 4);
  EXPECT_EQ(bad, 1);
  EXPECT_EQ(selfRemoving, 2);
  EXPECT_TRUE(log.contains("engine: io poller: socket gone"));
}

TEST_F(DirectorTest, AdvanceRunsWholeFramesAndCarriesTheRest) {
  // 0.06 s holds two frames of 0.025 s, or 50'000 ticks, and leaves 0.01 s. Adding 0.02 s makes
  // 0.03 s: a third frame, with 0.005 s left over.
  director().advance(0.06);
  EXPECT_EQ(director().getTotalFrames(), 2u);
  EXPECT_EQ(director().getTotalTicks(), 50'000);
  director().advance(0.02);  // 0.01 carried + 0.02
  EXPECT_EQ(director().getTotalFrames(), 3u);
  director().setAnimationInterval(0.1);
  // Ticks add up at the interval in force when each frame runs: 3 × 25'000 + 2 × 100'000 =
  // 275'000. The time left over is not counted.
  director().stepFrames(2);
  EXPECT_EQ(director().getTotalTicks(), 275'000);
  EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 0.1);
}

// Frame and viewport are in window pixels; design, win, visible and origin are in design points.
struct ViewCase {
  Size frame;
  Size design;
  ResolutionPolicy policy;
  Size win;
  Size visible;
  Vec2 origin;
  Rect viewport;
};

// Built on DirectorTest so that each case starts from a reset Director, with no view left from the
// case before.
class ViewTest : public DirectorTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ViewTest, PolicyGivesWinVisibleAndViewport) {
  const ViewCase c = GetParam();
  director().setFrameSize(c.frame.width, c.frame.height);
  director().setDesignResolutionSize(c.design.width, c.design.height, c.policy);
  EXPECT_EQ(director().getWinSize(), c.win);
  // Compared with a tolerance because the table holds rounded quotients, such as 1777.78 for 1280
  // × 1000 / 720.
  EXPECT_NEAR(director().getVisibleSize().width, c.visible.width, 0.01);
  EXPECT_NEAR(director().getVisibleSize().height, c.visible.height, 0.01);
  EXPECT_NEAR(director().getVisibleOrigin().x, c.origin.x, 0.01);
  EXPECT_NEAR(director().getVisibleOrigin().y, c.origin.y, 0.01);
  const Rect vp = director().getViewport();
  EXPECT_NEAR(vp.origin.x, c.viewport.origin.x, 0.01);
  EXPECT_NEAR(vp.origin.y, c.viewport.origin.y, 0.01);
  EXPECT_NEAR(vp.size.width, c.viewport.size.width, 0.01);
  EXPECT_NEAR(vp.size.height, c.viewport.size.height, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Policies, ViewTest,
    ::testing::Values(
        ViewCase{{1080, 1920}, {720, 1280}, ResolutionPolicy::FIXED_WIDTH, {720, 1280}, {720, 1280}, {0, 0},
                 {0, 0, 1080, 1920}},
        ViewCase{{1080, 2340}, {720, 1280}, ResolutionPolicy::FIXED_WIDTH, {720, 1560}, {720, 1560}, {0, 0},
                 {0, 0, 1080, 2340}},
        ViewCase{{1200, 1920}, {720, 1280}, ResolutionPolicy::FIXED_HEIGHT, {800, 1280}, {800, 1280}, {0, 0},
                 {0, 0, 1200, 1920}},
        ViewCase{{1000, 1280}, {720, 1280}, ResolutionPolicy::SHOW_ALL, {720, 1280}, {720, 1280}, {0, 0},
                 {140, 0, 720, 1280}},
        ViewCase{{1000, 1280}, {720, 1280}, ResolutionPolicy::NO_BORDER, {720, 1280}, {720, 921.6f},
                 {0, 179.2f}, {0, -248.89f, 1000, 1777.78f}},
        ViewCase{{360, 1280}, {720, 1280}, ResolutionPolicy::EXACT_FIT, {720, 1280}, {720, 1280}, {0, 0},
                 {0, 0, 360, 1280}}));

TEST_F(DirectorTest, AScreenTurnSwapsTheSizesAndResizesTheRunningScene) {
  auto scene = Scene::create();
  director().setFrameSize(1080, 1920);
  director().setDesignResolutionSize(720, 1280, ResolutionPolicy::FIXED_WIDTH);
  director().runWithScene(scene);
  EXPECT_EQ(scene->getContentSize(), (Size{720, 1280}));
  // The turn takes both calls, frame size and then design size with its policy. The scene already
  // running must follow: 1920 / (1080 / 720) = 1280 points of width.
  director().setFrameSize(1920, 1080);
  director().setDesignResolutionSize(1280, 720, ResolutionPolicy::FIXED_HEIGHT);
  EXPECT_EQ(director().getWinSize(), (Size{1280, 720}));
  EXPECT_EQ(director().getFrameSize(), (Size{1920, 1080}));
  EXPECT_EQ(scene->getContentSize(), (Size{1280, 720}));
}

TEST_F(DirectorTest, BackgroundAndForegroundReachListenersAndTheRunningScene) {
  struct Listener : AppLifecycleListener {
    explicit Listener(Journal& j) : journal(j) {}
    void applicationDidEnterBackground() override { journal.entries.push_back("app background"); }
    void applicationWillEnterForeground() override { journal.entries.push_back("app foreground"); }
    Journal& journal;
  } listener(m_journal);
  director().addLifecycleListener(&listener);
  director().runWithScene(makeScene("A"));
  // Drops the entries of entering A, so that the list below holds lifecycle calls alone.
  m_journal.entries.clear();
  director().applicationDidEnterBackground();
  director().applicationWillEnterForeground();
  // The Director was given the address of a local, so it is taken out before the test ends. The
  // scene needs no registration and still hears the last call; within each call the listener comes
  // before the scene.
  director().removeLifecycleListener(&listener);
  director().applicationDidEnterBackground();
  EXPECT_EQ(m_journal.entries, (std::vector<std::string>{"app background", "background A", "app foreground",
                                                         "foreground A", "background A"}));
}

TEST_F(DirectorTest, ResetTearsEverythingDown) {
  auto a = makeScene("A");
  director().runWithScene(a);
  director().getScheduler().scheduleRepeat([] {}, 10);
  director().addIoPoller([] {});
  director().setAnimationInterval(0.5);
  director().stepFrames(3);
  // Only what reset itself causes is compared: a running scene gets its exit calls, child first,
  // even though the test still holds a pointer to it.
  m_journal.entries.clear();
  Director::reset();
  EXPECT_EQ(m_journal.entries, (std::vector<std::string>{"exit A.child", "exit A"}));
  EXPECT_EQ(director().getRunningScene(), nullptr);
  EXPECT_EQ(director().getScheduler().size(), 0u);
  EXPECT_EQ(director().getTotalTicks(), 0);
  // The 0.5 s interval set above is gone too; reset goes back to the default of 0.025 s.
  EXPECT_EQ(director().getAnimationIntervalTicks(), 25'000);
}

TEST_F(DirectorTest, PoppingTheLastSceneLeavesNoneRunning) {
  director().runWithScene(makeScene("A"));
  director().popScene();
  EXPECT_EQ(director().getRunningScene(), nullptr);
  director().stepFrames(2);  // frames without a scene are harmless
}

}  // namespace
}  // namespace engine

/*
 * Checks the engine's actions by stepping the director a fixed number of frames and reading the
 * node afterwards. A frame lasts 0.025 s, or 25,000 ticks of a microsecond, so 0.1 s is four
 * frames, and a step due at a tick runs in the first frame that reaches it. The easing curves are
 * tested first as plain functions, then as wrappers around a move. The rest covers timing,
 * composition, stopping, cloning and the refusal to run one action twice.
 */
#include "EngineTestSupport.h"

#include <stdexcept>

namespace engine {
namespace {

using testing::EngineTest;
using testing::LogCapture;

class ActionTest : public EngineTest {
 protected:
  // Used as a timestamp by callbacks; the first frame stepped in a test reads as 1.
  std::uint64_t frame() const { return director().getTotalFrames(); }
};

// --- Easing curves at fixed points --------------------------------------------------------------

struct EaseCase {
  const char* name;
  double (*curve)(double);
  double t;
  double expected;
};

// These four fix the extra rate or period argument, so that each curve fits the one-argument
// pointer in EaseCase.
double in2(double t) { return ease::easeIn(t, 2); }
double out2(double t) { return ease::easeOut(t, 2); }
double inOut2(double t) { return ease::easeInOut(t, 2); }
double elastic(double t) { return ease::elasticOut(t, 0.3); }

class EaseTableTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTableTest, MatchesTheTweenFormula) {
  const EaseCase c = GetParam();
  EXPECT_NEAR(c.curve(c.t), c.expected, 1e-6) << c.name << " at " << c.t;
}

// The four bounceOut points fall into the curve's four arcs, which meet at 1/2.75, 2/2.75 and
// 2.5/2.75. The two inOut2 points lie on either side of the middle. backOut and elasticOut rise
// above 1 on their way, for example 1 + 2^-5 * 0.5 = 1.015625 for the latter.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTableTest,
    ::testing::Values(EaseCase{"in2", in2, 0.5, 0.25}, EaseCase{"out2", out2, 0.5, 0.70710678},
                      EaseCase{"inOut2", inOut2, 0.25, 0.125}, EaseCase{"inOut2", inOut2, 0.75, 0.875},
                      EaseCase{"sineIn", ease::sineIn, 0.5, 0.29289322},
                      EaseCase{"sineOut", ease::sineOut, 0.5, 0.70710678},
                      EaseCase{"sineInOut", ease::sineInOut, 0.25, 0.14644661},
                      EaseCase{"bounceOut", ease::bounceOut, 0.2, 0.3025},
                      EaseCase{"bounceOut", ease::bounceOut, 0.5, 0.765625},
                      EaseCase{"bounceOut", ease::bounceOut, 0.8, 0.94},
                      EaseCase{"bounceOut", ease::bounceOut, 0.95, 0.98453125},
                      EaseCase{"backOut", ease::backOut, 0.5, 1.0876975},
                      EaseCase{"elasticOut", elastic, 0.5, 1.015625},
                      EaseCase{"exponentialOut", ease::exponentialOut, 0.5, 0.96875}));

TEST(EaseEndpointsTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (auto curve : {in2, out2, inOut2, ease::sineIn, ease::sineOut, ease::sineInOut, ease::bounceOut,
                     ease::backOut, elastic, ease::exponentialOut}) {
    EXPECT_NEAR(curve(0.0), 0.0, 1e-3);  // exponentialOut(0) is 2^-10 short of 0 by design of the curve
    // The tight limit matters: an eased action has to land on its target and not near it.
    EXPECT_NEAR(curve(1.0), 1.0, 1e-9);
  }
}

TEST_F(ActionTest, EaseWrapperReshapesItsInnerAction) {
  auto n = addNode("n");
  n->runAction(EaseIn::create(MoveTo::create(1.0, Vec2{100, 0}), 2));
  director().stepFrames(20);  // t = 0.5
  // The eased progress is 0.5 squared, so the node has covered 25 of 100 at half time.
  EXPECT_NEAR(n->getPositionX(), 25, 1e-3);
  director().stepFrames(20);
  EXPECT_NEAR(n->getPositionX(), 100, 1e-3);

  auto m = addNode("m");
  m->runAction(EaseBackOut::create(MoveTo::create(1.0, Vec2{100, 0})));
  director().stepFrames(20);
  // The curve gives about 1.088 at half time, which puts the node near 109.
  EXPECT_GT(m->getPositionX(), 100);  // overshoots, then settles
  director().stepFrames(20);
  EXPECT_NEAR(m->getPositionX(), 100, 1e-3);
}

// --- Timing and composition ---------------------------------------------------------------------

TEST_F(ActionTest, ATenthOfASecondMoveEndsInTheFourthFrame) {
  auto n = addNode("n");
  auto move = n->runAction(MoveTo::create(0.1, Vec2{40, 0}));
  director().stepFrames(3);
  EXPECT_FLOAT_EQ(n->getPositionX(), 30);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  director().stepFrames(1);
  EXPECT_FLOAT_EQ(n->getPositionX(), 40);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  // The handle returned by runAction stays valid after the node has let go of the action.
  EXPECT_TRUE(move->isStopped());
}

TEST_F(ActionTest, SequenceRunsItsStepsOnTheTickGrid) {
  auto n = addNode("n");
  std::vector<std::pair<char, std::uint64_t>> calls;
  auto mark = [&](char c) { return CallFunc::create([&calls, this, c] { calls.emplace_back(c, frame()); }); };
  n->runAction(Sequence::create(mark('a'), DelayTime::create(0.1), mark('b'), MoveBy::create(0.05, Vec2{10, 0}),
                                mark('c')));
  director().stepFrames(10);
  // The first call is due at tick 0 and runs in frame 1, the second at 0.1 s in frame 4, the third
  // at 0.15 s in frame 6.
  EXPECT_EQ(calls, (std::vector<std::pair<char, std::uint64_t>>{{'a', 1}, {'b', 4}, {'c', 6}}));
  EXPECT_FLOAT_EQ(n->getPositionX(), 10);
}

TEST_F(ActionTest, SpawnRunsTogetherAndLastsAsLongAsItsLongest) {
  auto n = addNode("n");
  std::uint64_t called = 0;
  auto spawn = Spawn::create(MoveBy::create(0.1, Vec2{100, 0}), FadeTo::create(0.05, 0),
                             CallFunc::create([&] { called = frame(); }));
  // The length is that of the 0.1 s move; the shorter fade and the instant call don't shorten it.
  EXPECT_EQ(spawn->getDurationTicks(), secondsToTicks(0.1));
  n->runAction(spawn);
  director().stepFrames(2);
  EXPECT_EQ(called, 1u);
  // The fade is complete after its own 0.05 s, while the move is only half done.
  EXPECT_EQ(n->getOpacity(), 0);
  EXPECT_FLOAT_EQ(n->getPositionX(), 50);
  director().stepFrames(2);
  EXPECT_FLOAT_EQ(n->getPositionX(), 100);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatRestartsItsActionAtEachRunStart) {
  auto n = addNode("n");
  std::vector<std::uint64_t> calls;
  // Runs start at ticks 0, 50 000 and 100 000: the frames at or after them are 1, 2 and 4.
  n->runAction(Repeat::create(Sequence::create(CallFunc::create([&] { calls.push_back(frame()); }),
                                               MoveBy::create(0.05, Vec2{1, 0})),
                              3));
  director().stepFrames(5);
  // Three runs of 0.05 s take six frames, so the action is still alive after the fifth.
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  director().stepFrames(1);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(calls, (std::vector<std::uint64_t>{1, 2, 4}));
  EXPECT_FLOAT_EQ(n->getPositionX(), 3);

  std::vector<int> instant;
  n->runAction(Repeat::create(CallFunc::create([&] { instant.push_back(1); }), 3));
  director().stepFrames(1);
  // Runs without a length all happen in one frame instead of one per frame.
  EXPECT_EQ(instant.size(), 3u);
}

TEST_F(ActionTest, RepeatForeverKeepsItsPhase) {
  auto n = addNode("n");
  int count = 0;
  n->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.03), CallFunc::create([&] { ++count; }))));
  director().stepFrames(10'000);
  // 10,000 frames are 250,000,000 ticks, and a round takes 30,000, which gives 8333 full rounds.
  // If each round began at a frame instead of at the exact end of the one before, it would take
  // two frames and the count would be 5000.
  EXPECT_EQ(count, 8333);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, OverlappingMoveByActionsAddUp) {
  auto n = addNode("n");
  n->setPosition(5, 5);
  n->runAction(MoveBy::create(0.1, Vec2{100, 0}));
  n->runAction(MoveBy::create(0.2, Vec2{0, 50}));
  director().stepFrames(2);
  n->runAction(MoveBy::create(0.05, Vec2{-20, 10}));  // joins later
  director().stepFrames(10);
  // Each move adds its own share to the current position instead of writing an absolute one: 5 +
  // 100 - 20 = 85 across and 5 + 50 + 10 = 65 up.
  EXPECT_NEAR(n->getPositionX(), 85, 1e-3);
  EXPECT_NEAR(n->getPositionY(), 65, 1e-3);
}

TEST_F(ActionTest, MoveTakesItsStartWhenItStarts) {
  auto n = addNode("n");
  n->runAction(Sequence::create(MoveBy::create(0.05, Vec2{10, 0}), MoveTo::create(0.05, Vec2{0, 20})));
  director().stepFrames(3);  // the MoveTo starts from (10, 0)
  // Frame 3 is halfway through the second move, between (10, 0) and (0, 20). A start taken when
  // the action was created would give 0 across.
  EXPECT_NEAR(n->getPositionX(), 5, 1e-3);
  EXPECT_NEAR(n->getPositionY(), 10, 1e-3);
  director().stepFrames(1);
  EXPECT_NEAR(n->getPositionX(), 0, 1e-3);
  EXPECT_NEAR(n->getPositionY(), 20, 1e-3);
}

TEST_F(ActionTest, PropertyActionsReachTheirEnds) {
  struct Case {
    const char* name;
    std::function<ActionPtr()> make;
    std::function<void(Node&)> prepare;
    std::function<void(const Node&)> check;
  };
  // RotateTo goes from 350 to 10 by the shorter way of +20 and leaves 370, not brought back below
  // 360. ScaleBy multiplies, so 1.5 becomes 3.
  const std::vector<Case> cases = {
      {"ScaleTo", [] { return ScaleTo::create(0.1, 2, 3); }, [](Node&) {},
       [](const Node& n) { EXPECT_FLOAT_EQ(n.getScaleX(), 2); EXPECT_FLOAT_EQ(n.getScaleY(), 3); }},
      {"ScaleBy", [] { return ScaleBy::create(0.1, 2); }, [](Node& n) { n.setScale(1.5f); },
       [](const Node& n) { EXPECT_FLOAT_EQ(n.getScale(), 3); }},
      {"RotateTo shorter way", [] { return RotateTo::create(0.1, 10); }, [](Node& n) { n.setRotation(350); },
       [](const Node& n) { EXPECT_FLOAT_EQ(n.getRotation(), 370); }},
      {"RotateBy", [] { return RotateBy::create(0.1, -45); }, [](Node& n) { n.setRotation(10); },
       [](const Node& n) { EXPECT_FLOAT_EQ(n.getRotation(), -35); }},
      {"FadeIn", [] { return FadeIn::create(0.1); }, [](Node& n) { n.setOpacity(0); },
       [](const Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
      {"FadeOut", [] { return FadeOut::create(0.1); }, [](Node&) {},
       [](const Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
      {"TintTo", [] { return TintTo::create(0.1, 10, 20, 30); }, [](Node&) {},
       [](const Node& n) { EXPECT_EQ(n.getColor(), (Color3B{10, 20, 30})); }},
      {"Hide", [] { return Hide::create(); }, [](Node&) {}, [](const Node& n) { EXPECT_FALSE(n.isVisible()); }},
      {"Show", [] { return Show::create(); }, [](Node& n) { n.setVisible(false); },
       [](const Node& n) { EXPECT_TRUE(n.isVisible()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto n = addNode(c.name);
    c.prepare(*n);
    n->runAction(c.make());
    // Four frames are exactly the 0.1 s of the timed cases; Hide and Show are done in the first.
    director().stepFrames(4);
    c.check(*n);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  }
}

TEST_F(ActionTest, FadeHalfWay) {
  auto n = addNode("n");
  n->runAction(FadeTo::create(0.1, 55));
  director().stepFrames(2);
  // Half of the way from 255 to 55 is 100, so 155 remains.
  EXPECT_EQ(n->getOpacity(), 155);
}

TEST_F(ActionTest, StopByHandleByTagAndAll) {
  auto n = addNode("n");
  auto a = n->runAction(MoveBy::create(1, Vec2{10, 0}));
  auto b = MoveBy::create(1, Vec2{0, 10});
  b->setTag(5);
  n->runAction(b);
  n->runAction(RotateBy::create(1, 90));
  EXPECT_EQ(n->getNumberOfRunningActions(), 3u);
  EXPECT_EQ(n->getActionByTag(5), b.get());
  n->stopAction(a);
  n->stopActionByTag(5);
  EXPECT_EQ(n->getActionByTag(5), nullptr);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  n->stopAllActions();
  director().stepFrames(5);
  // All three were stopped before the first frame, so none of them may have touched the node.
  EXPECT_EQ(n->getPosition(), Vec2::ZERO);
  EXPECT_EQ(n->getRotation(), 0);
}

TEST_F(ActionTest, ThrowingCallFuncIsLoggedAndTheSequenceGoesOn) {
  LogCapture log;
  auto n = addNode("n");
  bool after = false;
  n->runAction(Sequence::create(CallFunc::create([] { throw std::runtime_error("bad step"); }),
                                CallFunc::create([&] { after = true; })));
  director().stepFrames(1);
  // The exception is caught inside the step; the next call still runs, in the same frame.
  EXPECT_TRUE(after);
  EXPECT_TRUE(log.contains("engine: CallFunc: bad step"));
}

TEST_F(ActionTest, RemoveSelfEndsTheSequenceAndFreesTheNode) {
  auto n = addNode("n");
  bool after = false;
  n->runAction(Sequence::create(DelayTime::create(0.05), RemoveSelf::create(), CallFunc::create([&] { after = true; })));
  std::weak_ptr<Node> weak = n;
  // Gives up the test's own strong pointer, or the weak one could never expire.
  n.reset();
  director().stepFrames(2);
  EXPECT_EQ(scene().getChildrenCount(), 0u);
  // The node has left the scene at 0.05 s, in frame 2; its release is checked one frame later.
  director().stepFrames(1);
  EXPECT_TRUE(weak.expired());
  EXPECT_FALSE(after);
}

TEST_F(ActionTest, CallbackStoppingItsOwnNodesActionsMidSequence) {
  auto n = addNode("n");
  bool after = false;
  auto other = n->runAction(MoveBy::create(1, Vec2{10, 0}));
  // The first call stops the very sequence that is running it, so the second, due in the same
  // frame, must be held back.
  n->runAction(Sequence::create(CallFunc::create([&] { n->stopAllActions(); }), CallFunc::create([&] { after = true; })));
  director().stepFrames(3);
  EXPECT_FALSE(after);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  EXPECT_TRUE(other->isStopped());
}

TEST_F(ActionTest, CloneRunsIndependently) {
  auto a = addNode("a");
  auto b = addNode("b");
  auto tmpl = Sequence::create(MoveBy::create(0.05, Vec2{10, 0}), ScaleTo::create(0.05, 2));
  a->runAction(tmpl);
  director().stepFrames(2);
  // The original is halfway and about to scale. The clone still starts at the first step, so two
  // frames later b has moved but not scaled.
  b->runAction(tmpl->clone());
  director().stepFrames(2);
  EXPECT_FLOAT_EQ(a->getPositionX(), 10);
  EXPECT_FLOAT_EQ(a->getScale(), 2);
  EXPECT_FLOAT_EQ(b->getPositionX(), 10);
  EXPECT_FLOAT_EQ(b->getScale(), 1);
}

// Keeps each frame name it is given, so a test sees how often the animation sets one and not just
// the last name.
class FrameNode : public Node {
 public:
  void setDisplayFrameName(const std::string& name) override {
    m_frame = name;
    shown.push_back(name);
  }
  std::string getDisplayFrameName() const override { return m_frame; }
  std::vector<std::string> shown;

 private:
  std::string m_frame = "orig";
};

TEST_F(ActionTest, AnimateSwapsFramesPerDelayAndRestoresTheOriginal) {
  auto n = std::make_shared<FrameNode>();
  scene().addChild(n);
  auto animation = Animation::create({"a", "b", "c"}, 0.05, 2);
  animation->setRestoreOriginalFrame(true);
  n->runAction(Animate::create(animation));
  // Two loops of three names at 0.05 s last 12 frames. The sixth name is set in frame 10, so after
  // 11 there are six entries, one for each change rather than for each frame. The original returns
  // with the end in frame 12.
  director().stepFrames(11);
  EXPECT_EQ(n->shown, (std::vector<std::string>{"a", "b", "c", "a", "b", "c"}));
  director().stepFrames(1);
  EXPECT_EQ(n->shown.back(), "orig");
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RunningTheSameActionTwiceIsRefused) {
  LogCapture log;
  auto a = addNode("a");
  auto b = addNode("b");
  auto move = MoveBy::create(0.1, Vec2{10, 0});
  a->runAction(move);
  b->runAction(move);
  // An action holds the state of a single run, so b gets nothing while a is still moving.
  EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
  EXPECT_TRUE(log.contains("already running"));
  director().stepFrames(4);
  b->runAction(move);  // done, so it may run again
  director().stepFrames(4);
  EXPECT_FLOAT_EQ(b->getPositionX(), 10);
}

}  // namespace
}  // namespace engine

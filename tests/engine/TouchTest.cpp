/*
 * Sends touches and keys through the event dispatcher to a small scene and checks which listeners
 * hear them, and in what order. Dispatching just queues an event; stepping the director by a frame
 * delivers it, so a test has to step before it looks for results. The fixture's listeners write to
 * one shared list, where an extra, missing or misplaced call shows up. Several tests change the
 * tree or the listeners, some from inside a handler, to pin down what the dispatcher does when its
 * targets vanish during delivery.
 */
#include "EngineTestSupport.h"

#include <stdexcept>

namespace engine {
namespace {

using testing::EngineTest;
using testing::LogCapture;

// Two overlapping 100x100 nodes: "back" at (0, 0) and "front" at (50, 50), added later.
class TouchTest : public EngineTest {
 protected:
  // A position is the lower-left corner here, so back covers 0 to 100 and front 50 to 150 on both
  // axes. The point (75, 75) used below lies in both, and (25, 25) in back alone.
  void SetUp() override {
    EngineTest::SetUp();
    back = square("back", Vec2{0, 0});
    front = square("front", Vec2{50, 50});
  }

  NodePtr square(const std::string& name, Vec2 at, Node* parent = nullptr) {
    auto n = addNode(name, parent);
    n->setContentSize(Size{100, 100});
    n->setPosition(at);
    return n;
  }

  // The began entry is written before the hit test, so a listener that declines still shows that
  // it was asked. With claim true it takes touches inside its node.
  std::shared_ptr<EventListenerTouchOneByOne> listen(const NodePtr& node, bool claim, bool swallow) {
    auto l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    const std::string name = node->getName();
    // The node is captured as a plain pointer, so the listener does not keep it alive; the name is
    // a copy.
    l->onTouchBegan = [this, name, claim, node = node.get()](const Touch& t, Event&) {
      heard.push_back("began " + name);
      return claim && hitTest(*node, t.getLocation());
    };
    l->onTouchMoved = [this, name](const Touch&, Event&) { heard.push_back("moved " + name); };
    l->onTouchEnded = [this, name](const Touch&, Event&) { heard.push_back("ended " + name); };
    l->onTouchCancelled = [this, name](const Touch&, Event&) { heard.push_back("cancelled " + name); };
    dispatcher().addEventListenerWithSceneGraphPriority(l, node.get());
    return l;
  }

  EventDispatcher& dispatcher() { return director().getEventDispatcher(); }

  // Both halves of the tap are queued first and then delivered in order by the same frame.
  void tap(Vec2 p) {
    dispatcher().dispatchTouchBegan(1, p);
    dispatcher().dispatchTouchEnded(1, p);
    director().stepFrames(1);
  }

  // These pointers keep a node alive after it leaves the tree, so it can be put back or checked
  // later.
  NodePtr back;
  NodePtr front;
  std::vector<std::string> heard;
};

TEST_F(TouchTest, FrontMostListenerHearsFirstAndASwallowingClaimStopsTheRest) {
  // The back listener is registered first, yet front hears first: drawing order decides, not the
  // order of registration.
  listen(back, true, true);
  listen(front, true, true);
  tap(Vec2{75, 75});
  EXPECT_EQ(heard, (std::vector<std::string>{"began front", "ended front"}));
}

TEST_F(TouchTest, ANonSwallowingClaimLetsTheTouchThrough) {
  listen(back, true, true);
  listen(front, true, false);
  tap(Vec2{75, 75});
  EXPECT_EQ(heard, (std::vector<std::string>{"began front", "began back", "ended front", "ended back"}));
}

TEST_F(TouchTest, OnlyClaimingListenersHearMovesAndEnds) {
  listen(back, true, true);
  listen(front, true, true);
  tap(Vec2{25, 25});  // only on the back node: the front one declines
  // Front was asked but declined, so it has a began entry and no ended one.
  EXPECT_EQ(heard, (std::vector<std::string>{"began front", "began back", "ended back"}));
}

TEST_F(TouchTest, InvisibleOrDetachedNodesGetNoTouch) {
  listen(back, true, true);
  listen(front, true, true);
  auto parent = square("parent", Vec2{0, 0});
  auto child = square("child", Vec2{0, 0}, parent.get());
  listen(child, true, true);
  parent->setVisible(false);  // an invisible ancestor hides the child too
  front->setVisible(false);
  tap(Vec2{75, 75});
  // The child's box holds the point too, but its hidden parent keeps it from being asked.
  EXPECT_EQ(heard, (std::vector<std::string>{"began back", "ended back"}));

  heard.clear();
  back->removeFromParent(false);  // held, listener kept, but not running
  tap(Vec2{25, 25});
  EXPECT_TRUE(heard.empty());
  // The listener works again without being registered anew, because it was kept while the node was
  // out of the tree.
  scene().addChild(back);
  tap(Vec2{25, 25});
  EXPECT_EQ(heard, (std::vector<std::string>{"began back", "ended back"}));
}

TEST_F(TouchTest, ZOrderDecidesWhoIsInFront) {
  listen(back, true, true);
  listen(front, true, true);
  // Puts back above front, though front was added later; back then swallows the touch before front
  // is asked.
  back->setLocalZOrder(1);
  tap(Vec2{75, 75});
  EXPECT_EQ(heard, (std::vector<std::string>{"began back", "ended back"}));
}

TEST_F(TouchTest, FixedPrioritiesComeBeforeAndAfterTheSceneGraph) {
  // Front must not swallow, or the listener called "late" would never be asked.
  listen(front, true, false);
  auto make = [this](const std::string& name, int priority) {
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this, name](const Touch&, Event&) {
      heard.push_back("began " + name);
      return false;
    };
    dispatcher().addEventListenerWithFixedPriority(l, priority);
  };
  // Registered out of order on purpose of the check: lower numbers come first, negative ones
  // before the scene graph and positive ones after it. The fixed listeners all decline, so just
  // front hears the end.
  make("late", 5);
  make("early", -5);
  make("earliest", -10);
  tap(Vec2{75, 75});
  EXPECT_EQ(heard, (std::vector<std::string>{"began earliest", "began early", "began front", "began late",
                                             "ended front"}));
}

TEST_F(TouchTest, HitTestIsInParentSpaceWithEdgesInside) {
  auto parent = square("parent", Vec2{200, 200});
  parent->setScale(2);
  auto child = square("child", Vec2{10, 10}, parent.get());
  child->setContentSize(Size{20, 20});
  struct Case {
    Vec2 world;
    bool hit;
  };
  // The child covers parent (10..30), so world 220..260 on both axes.
  for (const Case& c : {Case{{220, 220}, true}, Case{{260, 260}, true}, Case{{240, 230}, true},
                        Case{{219.9f, 240}, false}, Case{{240, 260.1f}, false}}) {
    EXPECT_EQ(hitTest(*child, c.world), c.hit) << c.world.x << "," << c.world.y;
  }
  // A zero scale shrinks the child to one point and has no inverse, so even that very point must
  // count as a miss.
  parent->setScale(0);
  EXPECT_FALSE(hitTest(*child, Vec2{200, 200}));
}

TEST_F(TouchTest, ListenersRemovedDuringDispatchHearNothingMore) {
  auto backListener = listen(back, true, true);
  auto frontListener = EventListenerTouchOneByOne::create();
  frontListener->onTouchBegan = [&](const Touch&, Event&) {
    heard.push_back("began front");
    // The back listener is removed in the middle of the delivery that would reach it next. The
    // handler then declines, so nothing but the removal keeps back from hearing the touch.
    dispatcher().removeEventListener(backListener);
    dispatcher().removeEventListener(frontListener);  // itself, too
    return false;
  };
  dispatcher().addEventListenerWithSceneGraphPriority(frontListener, front.get());
  tap(Vec2{75, 75});
  tap(Vec2{75, 75});
  EXPECT_EQ(heard, (std::vector<std::string>{"began front"}));
  EXPECT_EQ(dispatcher().listenerCount(), 0u);
}

TEST_F(TouchTest, HandlerRemovingItsOwnNodeIsSafe) {
  auto l = EventListenerTouchOneByOne::create();
  std::weak_ptr<Node> weak = front;
  l->onTouchBegan = [&](const Touch&, Event& e) {
    e.getCurrentTarget()->removeFromParent();
    // With the scene's and the fixture's pointers both gone, the node must still last until the
    // handler returns, and must be freed afterwards, as the expired weak pointer shows.
    front.reset();
    return true;
  };
  dispatcher().addEventListenerWithSceneGraphPriority(l, front.get());
  listen(back, true, true);
  tap(Vec2{75, 75});
  EXPECT_TRUE(weak.expired());
  EXPECT_FALSE(l->isRegistered());  // clean-up removed it
  // The removed node's listener claimed the touch without swallowing it, so back still gets both
  // halves.
  EXPECT_EQ(heard, (std::vector<std::string>{"began back", "ended back"}));
}

TEST_F(TouchTest, ThrowingHandlerIsLoggedAndItsListenerDropped) {
  LogCapture log;
  listen(back, true, true);
  auto l = EventListenerTouchOneByOne::create();
  // The return type is written out because a body that just throws would otherwise be deduced as
  // void.
  l->onTouchBegan = [](const Touch&, Event&) -> bool { throw std::runtime_error("bad touch"); };
  dispatcher().addEventListenerWithSceneGraphPriority(l, front.get());
  tap(Vec2{75, 75});
  EXPECT_TRUE(log.contains("engine: touch began: bad touch"));
  EXPECT_FALSE(l->isRegistered());
  // A handler that throws counts as not claiming, so the touch passes on to back.
  EXPECT_EQ(heard, (std::vector<std::string>{"began back", "ended back"}));
}

TEST_F(TouchTest, TouchesAreQueuedUntilTheFramesInputStep) {
  listen(front, true, true);
  dispatcher().dispatchTouchBegan(1, Vec2{75, 75});
  dispatcher().dispatchTouchMoved(1, Vec2{80, 80});
  EXPECT_TRUE(heard.empty());
  director().stepFrames(1);
  // Both events come in the same frame, in the order they were sent.
  EXPECT_EQ(heard, (std::vector<std::string>{"began front", "moved front"}));
  dispatcher().dispatchTouchCancelled(1, Vec2{80, 80});
  director().stepFrames(1);
  EXPECT_EQ(heard.back(), "cancelled front");
}

TEST_F(TouchTest, CleanupRemovesANodesListeners) {
  auto l = listen(front, true, true);
  EXPECT_EQ(dispatcher().listenerCount(), 1u);
  // Without the false argument used earlier, removal also drops the node's listeners, at once and
  // with no frame needed.
  front->removeFromParent();
  EXPECT_FALSE(l->isRegistered());
  EXPECT_EQ(dispatcher().listenerCount(), 0u);
}

TEST_F(TouchTest, BackKeyReleaseReachesKeyboardListenersInOrder) {
  std::vector<std::string> keys;
  auto onFront = EventListenerKeyboard::create();
  onFront->onKeyReleased = [&](KeyCode k, Event& e) {
    keys.push_back(k == KeyCode::KEY_BACK ? "front back" : "front other");
    // Stops just the menu key, so back hears the back key and not the second one.
    if (k == KeyCode::KEY_MENU) e.stopPropagation();
  };
  auto onBack = EventListenerKeyboard::create();
  onBack->onKeyReleased = [&](KeyCode k, Event&) { keys.push_back(k == KeyCode::KEY_BACK ? "back back" : "back other"); };
  auto throwing = EventListenerKeyboard::create();
  throwing->onKeyReleased = [](KeyCode, Event&) { throw std::runtime_error("bad key"); };
  dispatcher().addEventListenerWithSceneGraphPriority(onBack, back.get());
  dispatcher().addEventListenerWithSceneGraphPriority(onFront, front.get());
  // Runs ahead of the scene's listeners, so its exception would cut them off if the dispatcher did
  // not catch it.
  dispatcher().addEventListenerWithFixedPriority(throwing, -1);
  front->setVisible(false);  // keys do not depend on visibility
  LogCapture log;
  dispatcher().dispatchKeyReleased(KeyCode::KEY_BACK);
  dispatcher().dispatchKeyReleased(KeyCode::KEY_MENU);
  director().stepFrames(1);
  EXPECT_EQ(keys, (std::vector<std::string>{"front back", "back back", "front other"}));
  EXPECT_TRUE(log.contains("engine: key released: bad key"));
  EXPECT_FALSE(throwing->isRegistered());
}

}  // namespace
}  // namespace engine

/*
 * Builds small node trees and checks what Node promises about child order, lookups, transforms,
 * cascading colour, enter and exit hooks, actions and cloning. Most tests hang their nodes under
 * the fixture's running scene, because hooks fire and actions advance only in a running tree;
 * stepFrames moves time on by whole frames. Stored order and drawn order are read by separate
 * helpers, since a parent is drawn in the middle of its children.
 */
#include "EngineTestSupport.h"

#include <cmath>

namespace engine {
namespace {

using testing::EngineTest;

std::vector<std::string> namesOf(const std::vector<NodePtr>& nodes) {
  std::vector<std::string> out;
  for (const auto& n : nodes) out.push_back(n->getName());
  return out;
}

// Records names as the visible walk reports them, so hidden subtrees are absent and a node without
// a name shows up as an empty string.
std::vector<std::string> drawOrder(const Node& root) {
  std::vector<std::string> out;
  visitVisible(root, Transform::identity(),
               [&](const Node& n, const Transform&, const DrawState&) { out.push_back(n.getName()); });
  return out;
}

// Rotation goes through floating-point sines and cosines, so points are compared within 0.001 per
// axis instead of exactly.
void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class NodeTest : public EngineTest {};

TEST_F(NodeTest, ChildrenDrawByZThenInsertionOrder) {
  auto parent = Node::create();
  parent->setName("p");
  // The z values are interleaved on purpose: b and e share -1, a and c share 0, so the result
  // shows that equal z keeps insertion order.
  const std::vector<std::pair<std::string, int>> adds = {{"a", 0}, {"b", -1}, {"c", 0}, {"d", 2}, {"e", -1}};
  for (const auto& [name, z] : adds) {
    auto n = Node::create();
    n->setName(name);
    parent->addChild(n, z);
  }
  EXPECT_EQ(namesOf(parent->getChildren()), (std::vector<std::string>{"b", "e", "a", "c", "d"}));
  // Negative z draws under the parent.
  EXPECT_EQ(drawOrder(*parent), (std::vector<std::string>{"b", "e", "p", "a", "c", "d"}));

  // A new z puts the child last among its new equals.
  parent->getChildByName("a")->setLocalZOrder(-1);
  EXPECT_EQ(namesOf(parent->getChildren()), (std::vector<std::string>{"b", "e", "a", "c", "d"}));
  // Going to 0 and back does not restore b's old place. It first lands behind c, giving e, a, c,
  // b, d, and then behind a, because only the latest z change counts among equals.
  parent->getChildByName("b")->setLocalZOrder(0);
  parent->getChildByName("b")->setLocalZOrder(-1);
  EXPECT_EQ(namesOf(parent->getChildren()), (std::vector<std::string>{"e", "a", "b", "c", "d"}));
}

TEST_F(NodeTest, LookupsByTagNameAndDepthFirstFind) {
  auto first = addNode("first", nullptr, 0);
  auto second = addNode("second", nullptr, 1);
  auto deep = addNode("x", first.get());
  auto shallow = addNode("x", second.get());
  auto tagged = Node::create();
  scene().addChild(tagged, 5, 42);
  auto named = Node::create();
  scene().addChild(named, -3, std::string("named"));

  EXPECT_EQ(scene().getChildByTag(42), tagged.get());
  EXPECT_EQ(scene().getChildByName("named"), named.get());
  EXPECT_EQ(scene().getChildByName("x"), nullptr);  // not a direct child
  // The first in draw order, depth-first: under "first" before "second".
  EXPECT_EQ(scene().findChildByName("x"), deep.get());
  // With z 2, "first" now sorts after "second" at z 1, so the depth-first search reaches the other
  // "x" earlier.
  first->setLocalZOrder(2);
  EXPECT_EQ(scene().findChildByName("x"), shallow.get());
  EXPECT_EQ(scene().findChildByName("missing"), nullptr);
}

TEST_F(NodeTest, TransformsFollowAnchorScaleAndClockwiseRotation) {
  auto n = addNode("n");
  n->setContentSize(Size{100, 50});
  n->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  n->setPosition(200, 100);
  // The middle of a 100×50 node is (50, 25), and the anchor puts that point on the position. The
  // right edge is 50 further along x, hence 250.
  expectNear(n->convertToWorldSpace(Vec2{50, 25}), Vec2{200, 100});
  expectNear(n->convertToWorldSpace(Vec2{100, 25}), Vec2{250, 100});

  n->setRotation(90);  // clockwise: the right edge turns downwards
  // The offset (50, 0) from the anchor becomes (0, -50) with y up, so 100 - 50 = 50.
  expectNear(n->convertToWorldSpace(Vec2{100, 25}), Vec2{200, 50});
  n->setRotation(0);

  n->setScaleX(-1);  // mirrored: the right edge is on the left
  expectNear(n->convertToWorldSpace(Vec2{100, 25}), Vec2{150, 100});
  // This replaces the mirrored x scale. The box is 100·2 by 50·3 and stays centred on the position
  // because the anchor is the middle.
  n->setScale(2, 3);
  const Rect box = n->getBoundingBox();
  EXPECT_FLOAT_EQ(box.size.width, 200);
  EXPECT_FLOAT_EQ(box.size.height, 150);
  EXPECT_FLOAT_EQ(box.getMidX(), 200);
  EXPECT_FLOAT_EQ(box.getMidY(), 100);

  auto child = addNode("child", n.get());
  child->setPosition(10, 5);
  // Rotation over an uneven scale in the parent makes the chain more than a simple shift, so the
  // round trip below exercises the full inverse.
  n->setRotation(30);
  const Vec2 world{123.5f, 77.25f};
  expectNear(child->convertToWorldSpace(child->convertToNodeSpace(world)), world);
  const Transform t = child->getNodeToWorldTransform();
  expectNear((t.inverse() * t).apply(Vec2{3, 4}), Vec2{3, 4});
}

TEST_F(NodeTest, RectEdgesCountAsInside) {
  const Rect r{10, 20, 30, 40};
  struct Case {
    Vec2 p;
    bool inside;
  };
  for (const Case& c : {Case{{10, 20}, true}, Case{{40, 60}, true}, Case{{25, 40}, true}, Case{{9.99f, 30}, false},
                        Case{{40.01f, 30}, false}, Case{{20, 60.01f}, false}}) {
    EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
  }
  EXPECT_TRUE(r.intersects(Rect{40, 60, 5, 5}));  // corner touch
  // The first rectangle ends at x = 10 + 30 = 40, so one starting at 40.5 leaves a gap.
  EXPECT_FALSE(r.intersects(Rect{40.5f, 20, 5, 5}));
}

TEST_F(NodeTest, OpacityAndColourCascadeFromTheParentChain) {
  auto parent = addNode("p");
  auto child = addNode("c", parent.get());
  parent->setOpacity(128);
  child->setOpacity(128);
  parent->setColor(Color3B{255, 128, 0});
  // Opacities multiply as fractions of 255: 128 · 128 / 255 is about 64.25, stored as 64. The
  // child's own white leaves the parent's colour unchanged.
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
  EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 128, 0}));

  std::uint8_t drawn = 0;
  // The state handed to the drawing walk must agree with the getter, as the two could otherwise
  // drift apart.
  visitVisible(scene(), Transform::identity(), [&](const Node& n, const Transform&, const DrawState& s) {
    if (&n == child.get()) drawn = s.opacity;
  });
  EXPECT_EQ(drawn, 64);

  // The switch sits on the parent and stops what it passes down, so the child falls back to its
  // own 128 and white.
  parent->setCascadeOpacityEnabled(false);
  parent->setCascadeColorEnabled(false);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
}

TEST_F(NodeTest, InvisibleSubtreesAreNotVisited) {
  auto a = addNode("a");
  auto b = addNode("b", a.get());
  auto c = addNode("c");
  a->setVisible(false);
  // The empty name is the scene itself. Node b is visible by its own flag, but its hidden parent
  // keeps it out.
  EXPECT_EQ(drawOrder(scene()), (std::vector<std::string>{"", "c"}));
  EXPECT_FALSE(isVisibleInTree(*b));
}

struct HookLog {
  std::vector<std::string> calls;
};

// Logs each hook together with the running state of its neighbour, then runs an optional callback,
// so the entry shows the state before the callback changes the tree. The overrides do not call the
// base versions, yet children still enter and exit: the walk does not depend on the hooks. The log
// is held by reference and must outlive every hook call.
class HookNode : public Node {
 public:
  HookNode(std::string name, HookLog& log) : m_log(log) { setName(std::move(name)); }
  void onEnter() override {
    m_log.calls.push_back("enter " + getName() + (getParent() && getParent()->isRunning() ? " (parent running)" : ""));
    if (onEnterFn) onEnterFn(*this);
  }
  void onExit() override {
    // The count is tested first because index 0 does not exist in a childless node. Only the first
    // child is looked at.
    m_log.calls.push_back("exit " + getName() + (getChildrenCount() && getChildren()[0]->isRunning() ? " (child running)" : ""));
    if (onExitFn) onExitFn(*this);
  }
  std::function<void(HookNode&)> onEnterFn;
  std::function<void(HookNode&)> onExitFn;

 private:
  HookLog& m_log;
};

TEST_F(NodeTest, EnterRunsParentFirstAndExitChildrenFirst) {
  HookLog log;
  auto parent = std::make_shared<HookNode>("parent", log);
  auto child = std::make_shared<HookNode>("child", log);
  parent->addChild(child);
  scene().addChild(parent);
  parent->removeFromParent();
  // A node already counts as running when its children enter, and the missing "(child running)" on
  // the last entry shows the child had stopped before its parent's exit hook.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"enter parent (parent running)", "enter child (parent running)",
                                                 "exit child", "exit parent"}));
}

TEST_F(NodeTest, HooksMayChangeTheTreeWhileItIsWalked) {
  HookLog log;
  auto parent = std::make_shared<HookNode>("parent", log);
  auto first = std::make_shared<HookNode>("first", log);
  auto second = std::make_shared<HookNode>("second", log);
  parent->addChild(first);
  parent->addChild(second);
  // Entering, the first child removes its sibling and adds a new one.
  first->onEnterFn = [&](HookNode& self) {
    // This happens while the parent's children are being entered, so the walk must cope with
    // losing a sibling whose turn has not come.
    self.getParent()->removeChild(second.get());
    self.getParent()->addChild(std::make_shared<HookNode>("late", log));
  };
  // Exiting, the first child removes itself.
  first->onExitFn = [](HookNode& self) { self.removeFromParent(); };
  // The subtree was put together outside the scene, so this call is what starts the enter walk and
  // fires the callback.
  scene().addChild(parent);
  EXPECT_EQ(namesOf(parent->getChildren()), (std::vector<std::string>{"first", "late"}));
  EXPECT_FALSE(second->isRunning());
  parent->removeFromParent();
  EXPECT_EQ(namesOf(parent->getChildren()), (std::vector<std::string>{"late"}));
  EXPECT_FALSE(first->isRunning());
  EXPECT_EQ(first->getParent(), nullptr);
}

TEST_F(NodeTest, RemovalWithCleanupCancelsActionsAndHostedDelays) {
  auto n = addNode("n");
  bool delayed = false;
  n->runAction(MoveBy::create(0.1, Vec2{100, 0}));
  n->scheduleOnce([&] { delayed = true; }, 0.05);
  director().stepFrames(1);
  n->removeFromParent();  // clean-up is the default
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  const Vec2 at = n->getPosition();
  // Putting the node back is essential: work on a detached node merely pauses, so only a running
  // node can show that the move and the delay are really gone.
  scene().addChild(n);
  director().stepFrames(10);
  EXPECT_FALSE(delayed);
  EXPECT_EQ(n->getPosition(), at);
}

// A node detached without clean-up keeps its state, children and work; its actions and timers
// pause while it is out of the tree and resume from where they stopped when it is added back.
TEST_F(NodeTest, DetachedButHeldNodeKeepsItsStateAndResumes) {
  auto n = addNode("n");
  auto child = addNode("child", n.get());
  n->setOpacity(77);
  n->runAction(MoveBy::create(0.1, Vec2{100, 0}));
  director().stepFrames(2);
  n->removeFromParent(false);
  EXPECT_FALSE(n->isRunning());
  EXPECT_FALSE(child->isRunning());
  // Ten frames would more than finish the move. It stays at 50, the half covered by the two frames
  // before detaching, and two more frames complete it later.
  director().stepFrames(10);
  EXPECT_FLOAT_EQ(n->getPositionX(), 50);
  EXPECT_EQ(n->getOpacity(), 77);
  EXPECT_EQ(n->getChildByName("child"), child.get());
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);

  scene().addChild(n);
  director().stepFrames(2);
  EXPECT_FLOAT_EQ(n->getPositionX(), 100);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeTest, ChildOutlivesItsParentWithoutADanglingLink) {
  NodePtr child = Node::create();
  {
    // This block holds the sole owner of the parent, so the parent dies at the closing brace while
    // the test still owns the child.
    auto parent = Node::create();
    parent->addChild(child);
    EXPECT_EQ(child->getParent(), parent.get());
  }
  EXPECT_EQ(child->getParent(), nullptr);
}

TEST_F(NodeTest, InvalidAdditionsAreRefusedAndLogged) {
  testing::LogCapture log;
  auto a = addNode("a");
  auto b = addNode("b", a.get());
  b->addChild(a);  // a cycle
  scene().addChild(b);  // already has a parent
  a->addChild(a);
  EXPECT_EQ(b->getParent(), a.get());
  EXPECT_EQ(a->getParent(), &scene());
  // One line per refused call, with the tree left as it was.
  EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(NodeTest, CloneCopiesPropertiesAndChildrenButNotActions) {
  auto n = addNode("template");
  n->setTag(7);
  n->setPosition(3, 4);
  n->setScale(2, -1);
  n->setRotation(15);
  n->setOpacity(100);
  n->setColor(Color3B::RED);
  n->setVisible(false);
  n->setFlippedX(true);
  n->setUserData(std::string("data"));
  auto back = addNode("back", n.get(), -1);
  auto front = addNode("front", n.get(), 1);
  addNode("leaf", front.get());
  n->runAction(MoveBy::create(1, Vec2{10, 0}));

  NodePtr copy = n->clone();
  EXPECT_EQ(copy->getName(), "template");
  EXPECT_EQ(copy->getTag(), 7);
  EXPECT_EQ(copy->getPosition(), (Vec2{3, 4}));
  EXPECT_EQ(copy->getScaleY(), -1);
  EXPECT_EQ(copy->getRotation(), 15);
  EXPECT_EQ(copy->getOpacity(), 100);
  EXPECT_EQ(copy->getColor(), Color3B::RED);
  EXPECT_FALSE(copy->isVisible());
  EXPECT_TRUE(copy->isFlippedX());
  EXPECT_EQ(*copy->getUserDataAs<std::string>(), "data");
  EXPECT_EQ(copy->getParent(), nullptr);
  EXPECT_EQ(copy->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(namesOf(copy->getChildren()), (std::vector<std::string>{"back", "front"}));
  EXPECT_EQ(copy->getChildren()[0]->getLocalZOrder(), -1);
  // Must stop the test on null, since a null pointer would also differ from the original leaf and
  // let the next check pass.
  ASSERT_NE(copy->findChildByName("leaf"), nullptr);
  EXPECT_NE(copy->findChildByName("leaf"), n->findChildByName("leaf"));
}

TEST_F(NodeTest, ActionsOnANodeNotYetInTheTreeWaitForIt) {
  auto n = Node::create();
  n->runAction(MoveTo::create(0.05, Vec2{10, 0}));
  // Longer than the whole move, which needs just two frames once the node is in the scene.
  director().stepFrames(5);
  EXPECT_FLOAT_EQ(n->getPositionX(), 0);
  scene().addChild(n);
  director().stepFrames(2);
  EXPECT_FLOAT_EQ(n->getPositionX(), 10);
}

}  // namespace
}  // namespace engine

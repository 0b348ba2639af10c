/*
 * Tests a world point against a node's box by undoing the parent's world transform.
 */
#include "engine/input/Touch.h"

#include "engine/scene/Node.h"

namespace engine {

bool hitTest(const Node& node, Vec2 worldPoint) {
  Vec2 p = worldPoint;
  if (const Node* parent = node.getParent()) {
    const Transform toWorld = parent->getNodeToWorldTransform();
    // A zero determinant has no inverse, so this check must come before inverse().
    if (toWorld.determinant() == 0.0f) return false;
    p = toWorld.inverse().apply(worldPoint);
  }
  return node.getBoundingBox().containsPoint(p);
}

}  // namespace engine

#pragma once
// One finger (or the mouse) on the screen, in world (design) coordinates.
#include "engine/core/Geometry.h"

namespace engine {

class Node;

class Touch {
 public:
  Touch() = default;
  Touch(int id, Vec2 location) : m_id(id), m_location(location), m_previous(location), m_start(location) {}

  int getId() const { return m_id; }
  Vec2 getLocation() const { return m_location; }
  Vec2 getPreviousLocation() const { return m_previous; }
  Vec2 getStartLocation() const { return m_start; }
  Vec2 getDelta() const { return m_location - m_previous; }

  void moveTo(Vec2 location) {
    m_previous = m_location;
    m_location = location;
  }

 private:
  int m_id = 0;
  Vec2 m_location;
  Vec2 m_previous;
  Vec2 m_start;
};

// Hit test in the node's parent space, edges inside: the world point is taken into the parent's
// space and tested against the node's bounding box. A node with a collapsed (zero-scale)
// transform above it is never hit.
bool hitTest(const Node& node, Vec2 worldPoint);

}  // namespace engine

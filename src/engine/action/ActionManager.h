#pragma once
// Steps the actions of every running node that has any, once per frame (step 4 of the frame).
//
// Nodes register when they are running and have actions, and leave when they stop running or run
// out of actions; a node is stepped in registration order. The manager keeps each node alive while
// its actions are stepped, so an action may remove its own node (RemoveSelf, a CallFunc) safely.
#include "engine/core/Ticks.h"

#include <memory>
#include <vector>

namespace engine {

class Node;

class ActionManager {
 public:
  void update(Ticks dt);
  void clear();
  std::size_t targetCount() const;
  // The last update stepped an action of a node on screen (the frame draws: every frame of a
  // running action does, up to the one it ends in).
  bool hasRunningActions() const { return m_stepped; }

 private:
  friend class Node;
  void attach(Node& node);
  void detach(Node& node);
  void compact();

  std::vector<std::shared_ptr<Node>> m_targets;
  std::vector<std::shared_ptr<Node>> m_graveyard;  // detached while stepping
  bool m_stepping = false;
  bool m_holes = false;
  bool m_stepped = false;  // the last update stepped an action of a visible node
};

}  // namespace engine

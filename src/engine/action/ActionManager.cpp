/*
 * Keeps a list of nodes that have actions and steps them. Each node stores its own index in
 * m_actionSlot, so leaving the list needs no search. During update, detach only empties an entry
 * and parks the node in m_graveyard, so indexes hold still; closing the gaps and releasing the
 * nodes wait until the walk is over.
 */
#include "engine/action/ActionManager.h"

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace engine {

void ActionManager::attach(Node& node) {
  if (node.m_actionSlot >= 0) return;
  std::shared_ptr<Node> strong = node.weak_from_this().lock();
  if (!strong) return;  // not owned by a shared_ptr: nothing can keep it alive while stepping
  node.m_actionSlot = static_cast<int>(m_targets.size());
  m_targets.push_back(std::move(strong));
}

void ActionManager::detach(Node& node) {
  const int slot = node.m_actionSlot;
  if (slot < 0) return;
  node.m_actionSlot = -1;
  auto& entry = m_targets[static_cast<std::size_t>(slot)];
  m_holes = true;
  if (m_stepping) {
    m_graveyard.push_back(std::move(entry));  // the node may be the one being stepped
  } else {
    // This reference delays a possible destruction of the node until compact has closed the gap.
    std::shared_ptr<Node> keep = std::move(entry);
    entry = nullptr;
    compact();
  }
}

void ActionManager::compact() {
  if (!m_holes) return;
  m_holes = false;
  std::size_t out = 0;
  // Order is kept: [A, empty, C] becomes [A, C], and C's slot changes from 2 to 1.
  for (std::size_t i = 0; i < m_targets.size(); ++i) {
    if (!m_targets[i]) continue;
    if (out != i) m_targets[out] = std::move(m_targets[i]);
    m_targets[out]->m_actionSlot = static_cast<int>(out);
    ++out;
  }
  m_targets.resize(out);
}

void ActionManager::update(Ticks dt) {
  m_stepping = true;
  // Nodes attached during the walk land beyond this count and are first stepped in the next
  // update.
  const std::size_t count = m_targets.size();
  m_stepped = false;
  for (std::size_t i = 0; i < count; ++i) {
    Node* node = m_targets[i].get();
    if (!node) continue;
    // An action under a hidden node changes nothing on screen; one that shows it says so itself.
    m_stepped = m_stepped || isVisibleInTree(*node);
    node->m_actionsLocked = true;
    const std::size_t actions = node->m_actions.size();
    for (std::size_t k = 0; k < actions && node->m_running; ++k) {
      Action* a = node->m_actions[k].get();
      if (a->m_stopped) continue;
      a->step(dt);
      // Checked again because step may itself have stopped the action, which must not be stopped
      // twice.
      if (!a->m_stopped && a->isDone()) {
        a->m_stopped = true;
        a->stop();
        node->m_actionsGarbage = true;
      }
    }
    node->m_actionsLocked = false;
    node->collectActionsGarbage();
    if (node->m_actions.empty() && node->m_actionSlot >= 0) detach(*node);
  }
  m_stepping = false;
  compact();
  if (!m_graveyard.empty()) {
    std::vector<std::shared_ptr<Node>> dying;
    // Swapped out first, so node destructors that run here meet an already empty m_graveyard.
    dying.swap(m_graveyard);
  }
}

void ActionManager::clear() {
  std::vector<std::shared_ptr<Node>> old;
  old.swap(m_targets);
  for (auto& n : old) {
    if (n) n->m_actionSlot = -1;
  }
  m_holes = false;
  m_stepped = false;
}

std::size_t ActionManager::targetCount() const {
  std::size_t n = 0;
  for (const auto& t : m_targets) n += t ? 1 : 0;
  return n;
}

}  // namespace engine

#pragma once
// The play layer, as a stand-in until the seats and the own-hand input are built: the table
// root's child at z 1, holding the own action bar (z 5, tag 22) and the own-hand touch switch.
//
// What it does of the real layer's road:
//   initPlayers()         the deal starts from the wall (which then leaves the table) and
//                         ends at once: raises GAME_distrubuteEnd
//   onMjDistrubuteEnd()   own-hand touch on and the held messages replayed (the store's
//                         popAllMsgCache), once per layer
//   setPlayerTouchEnabled, removeActionNode
// No seats, no hand and no deal animation are drawn.
#include "engine/scene/Node.h"

#include <memory>

namespace app::rizirave {

class PlayLayer : public engine::Node {
 public:
  static constexpr const char* kName = "PlayLayer";

  static std::shared_ptr<PlayLayer> create(bool isResume);
  explicit PlayLayer(bool isResume);
  const char* getTypeName() const override { return "PlayLayer"; }

  bool isResume() const { return m_isResume; }

  // Builds the seats and deals (or restores them from the snapshot); here the own deal ends at
  // once.
  void initPlayers();
  // The own deal has ended.
  void onMjDistrubuteEnd();
  int distrubuteEndCount() const { return m_distrubuteEnds; }

  void setPlayerTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
  bool isPlayerTouchEnabled() const { return m_touchEnabled; }
  // Removes the own action bar (tag 22) when it is open.
  void removeActionNode();
  engine::Node* getActionNode() const;

 private:
  bool m_isResume;
  bool m_touchEnabled = false;
  int m_distrubuteEnds = 0;
};

}  // namespace app::rizirave

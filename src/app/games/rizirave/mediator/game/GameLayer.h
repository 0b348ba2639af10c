#pragma once
// The table root, as a stand-in until the table's layers are built: a plain felt panel over the
// visible area that keeps its two flags, registers itself with the game scene as the layer that
// hears the back key, and writes down every call the game core makes on it (calls()), so the
// core's lifecycle can be followed and tested.
//
// One is built per hand by the mediator; removing it from the scene cancels the delayed actions
// it hosts.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/LayerColor.h"

namespace app::rizirave {

class MjCustomEvent;

class GameLayer : public engine::LayerColor {
 public:
  static constexpr const char* kName = "GameLayer";

  // isResume: the table is drawn from the state store's snapshot instead of a new hand.
  // isContinue: the next hand at the same table (the continue-ready overlay shows).
  GameLayer(bool isResume, bool isContinue);
  static std::shared_ptr<GameLayer> create(bool isResume, bool isContinue = false);
  const char* getTypeName() const override { return "GameLayer"; }

  bool isResume() const { return m_isResume; }
  bool isContinue() const { return m_isContinue; }

  // The back key, from the game scene: closes the in-room chat window when it is open.
  void onKeyboard();

  // What the game core calls on the table root.
  void resume();
  void on_gameStart();
  void on_startAniEnd();
  void on_distrubuteEnd();
  void on_putDownMj(const MjCustomEvent& event);
  void on_playCard();
  void on_action();
  void on_flower();
  void on_substitute();
  void on_msgGameOver();
  void on_hideSpeaking(std::int64_t userId);

  // Every call made on this layer, in order, by operation name.
  const std::vector<std::string>& calls() const { return m_calls; }
  std::size_t callCount(const std::string& name) const;

 private:
  void record(std::string call) { m_calls.push_back(std::move(call)); }

  bool m_isResume;
  bool m_isContinue;
  std::vector<std::string> m_calls;
};

}  // namespace app::rizirave

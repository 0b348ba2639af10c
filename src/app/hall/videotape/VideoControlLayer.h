#pragma once
// The replay controls over the table: play/pause, a step to the next discard and back to the
// hall, on a strip 220 points below the middle of the visible screen, drawn at opacity 180.
//
// The table root adds one (z 11, above its chat layer) each time it is built while a replay
// plays, so a table rebuilt by a recorded snapshot gets fresh controls in the state of the
// player: the toggle shows "paused" while the player is paused, and controls that woke once
// in this replay wake again at once.
//
// The toggle (state 0 "hall/friendRoom/boFang.png" while playing, state 1 "zanTing.png" while
// paused, "boFang1.png" while it does not work) and the step button do nothing until the
// controls' delay has passed (PlaybackInfo::getSpeedDelayTime at construction: 11 s, 16 s for a
// replay with a pao stage); the back button works at once. A tap on the toggle flips its
// picture and, before the replay's end, pauses (the step button becomes active,
// "kuaiJin.png") or resumes (inactive again, "kuaiJin1.png", taking no touches). The step
// button steps up to and including the next discard, or at the end shows the end dialog at
// once. The back button sets the return flag and leaves the table.
//
// Leaving the screen does not end the replay: the game scene's exit does (a recorded snapshot
// replaces the table root, and with it these controls, in the middle of a replay).
//
// Names for the driver: "VideoControlLayer", the strip "video_panel", the buttons "btn_play",
// "btn_fast", "btn_back".
#include <memory>

#include "engine/scene/Node.h"

namespace engine::ui {
class Button;
class Widget;
}  // namespace engine::ui

namespace app {

class VideoControlLayer : public engine::Node {
 public:
  static constexpr const char* kName = "VideoControlLayer";
  static constexpr const char* kLayout = "hall/video_layer";
  static constexpr int kZOrder = 11;
  static constexpr float kBelowCentre = 220;
  static constexpr std::uint8_t kOpacity = 180;

  static constexpr const char* kPlaying = "hall/friendRoom/boFang.png";
  static constexpr const char* kPaused = "hall/friendRoom/zanTing.png";
  static constexpr const char* kToggleOff = "hall/friendRoom/boFang1.png";
  static constexpr const char* kStepOn = "hall/friendRoom/kuaiJin.png";
  static constexpr const char* kStepOff = "hall/friendRoom/kuaiJin1.png";
  static constexpr const char* kAllowTimer = "video_allow_speed";

  static std::shared_ptr<VideoControlLayer> create();
  VideoControlLayer();
  const char* getTypeName() const override { return "VideoControlLayer"; }

  // The step button active (only while paused and after the delay) or not.
  void setAllowSpeedVisible(bool visible);

  // The taps (the buttons call them).
  void onClickedToggle();
  void onClickedFast();
  void onClickedExit();

  // 0 playing, 1 paused.
  int getToggleState() const { return m_state; }
  bool isAllowSpeed() const { return m_allowSpeed; }
  engine::ui::Button* getToggle() const { return m_toggle; }
  engine::ui::Button* getFast() const { return m_fast; }
  engine::ui::Button* getBack() const { return m_back; }

 private:
  void init();
  void wake();
  void showToggleState();

  engine::ui::Widget* m_panel = nullptr;
  engine::ui::Button* m_toggle = nullptr;
  engine::ui::Button* m_fast = nullptr;
  engine::ui::Button* m_back = nullptr;
  int m_state = 0;
  bool m_allowSpeed = false;
};

}  // namespace app

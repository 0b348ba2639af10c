#pragma once
// The table's settings dialog: four switches (background music, sound effects, dialect voice,
// one-tap discard), each applied at once and stored, so the hall and later games see them.
//
// A display layer over the layout "games/common/mj/setting" (its root takes and swallows every
// touch). The switches are two-image toggles (state 0 "set_switch_on.png" = on, state 1
// "set_switch_off.png" = off) in one menu at the origin of "Pan_bg", each at its caption's
// height a fixed distance right of it:
//   music        "Lab_music"         "music_status"            on   230  resume / pause the music
//   effects      "Lab_sound"         "sound_status"            on   230  resume / stop all effects
//   dialect      "Lab_dialect"       "dialect_status"          on   260  MjProxy::setDialectPlaying
//   one-tap      "Lab_single_click"  <game folder>single_status off  260  stored only
// Built with the stored states, the music and effect states are applied at once. "Btn_close" or
// a touch on the background removes the dialog, then "anniu" plays. The caller adds the dialog
// to the running scene. Every table uses this one class; the store's `setDialectPlaying` says
// whether the voices are reloaded.
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

#include <array>
#include <memory>

namespace engine {
class MenuItemToggle;
}

namespace app::rizirave {

class MjProxy;

class SetDialog : public engine::Node {
 public:
  static constexpr const char* kLayout = "games/common/mj/setting";
  static constexpr const char* kSwitchOn = "games/common/mj/common/set/set_switch_on.png";
  static constexpr const char* kSwitchOff = "games/common/mj/common/set/set_switch_off.png";
  enum Switch { kMusic = 0, kSound, kDialect, kSingle, kSwitchCount };

  // `store`: the visit's state store (where the switches are kept), which outlives the dialog.
  static std::shared_ptr<SetDialog> create(MjProxy& store);
  const char* getTypeName() const override { return "SetDialog"; }

  void onClickButton(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
  // The switch's action after its flip.
  void onSwitch(Switch which);

  engine::MenuItemToggle* getSwitch(Switch which) const { return m_switches[which].get(); }
  static bool isOn(const engine::MenuItemToggle* toggle);

  explicit SetDialog(MjProxy& store) : m_store(&store) {}

 private:
  void build();
  void close();

  MjProxy* m_store;
  engine::ui::WidgetPtr m_root;
  engine::ui::Widget* m_close = nullptr;
  std::array<std::shared_ptr<engine::MenuItemToggle>, kSwitchCount> m_switches;
};

}  // namespace app::rizirave

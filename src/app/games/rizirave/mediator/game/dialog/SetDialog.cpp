/*
 * Builds the four settings switches from the stored states and carries each flip back to the audio
 * engine and the store. create constructs the dialog and then runs build, which makes the
 * switches, applies the stored sound states, loads the layout and places the switches beside their
 * captions. Later flips arrive in onSwitch, and taps on the close button or the root arrive in
 * onClickButton, which leads to close. The store is held by plain pointer and read or written on
 * each of these paths.
 */
#include "app/games/rizirave/mediator/game/dialog/SetDialog.h"

#include "app/games/rizirave/mediator/game/dialog/DialogRoot.h"
#include "app/games/rizirave/mediator/game/sound/CommonSound.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/common/Log.h"
#include "app/hall/wnds/set/TwoImageToggle.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Menu.h"
#include "engine/ui/LayoutLoader.h"

namespace app::rizirave {
namespace {
constexpr const char* kTag = "SetDialog";

struct SwitchRow {
  const char* caption;
  float offset;
};
// The rows stand in the order of the Switch enum, because one index picks the caption, the stored
// state and the toggle.
constexpr std::array<SwitchRow, SetDialog::kSwitchCount> kRows = {{
    {"Lab_music", 230},
    {"Lab_sound", 230},
    {"Lab_dialect", 260},
    {"Lab_single_click", 260},
}};

engine::AudioEngine& audio() { return engine::AudioEngine::getInstance(); }

void applyMusic(bool on) {
  if (on) {
    audio().resumeBackgroundMusic();
  } else {
    audio().pauseBackgroundMusic();
  }
}

void applySound(bool on) {
  if (on) {
    audio().resumeAllEffects();
  } else {
    audio().stopAllEffects();
  }
}
}  // namespace

// A missing toggle counts as off.
bool SetDialog::isOn(const engine::MenuItemToggle* toggle) { return toggle && toggle->getSelectedIndex() == 0; }

std::shared_ptr<SetDialog> SetDialog::create(MjProxy& store) {
  auto dialog = std::make_shared<SetDialog>(store);
  dialog->setName("SetDialog");
  dialog->build();
  return dialog;
}

void SetDialog::build() {
  MjProxy& store = *m_store;
  const std::array<bool, kSwitchCount> stored = {store.getMusicPlaying(), store.getSoundPlaying(),
                                                 store.getDialectPlaying(), store.getSinglePlaying()};
  for (int i = 0; i < kSwitchCount; ++i) {
    const auto which = static_cast<Switch>(i);
    m_switches[i] = makeTwoImageToggle(kSwitchOn, kSwitchOff, [this, which] { onSwitch(which); });
    // The index runs opposite to the flag: a stored true selects picture 0, a stored false picture
    // 1.
    m_switches[i]->setSelectedIndex(stored[i] ? 0 : 1);
    m_switches[i]->setName(std::string(kRows[i].caption) + "_switch");
  }
  // Applied before the layout is loaded, so the stored states take effect even when loading fails
  // and build returns early.
  applyMusic(stored[kMusic]);
  applySound(stored[kSound]);

  m_root = loadDialogRoot(*this, kLayout, kTag);
  if (!m_root) return;
  auto handler = [this](engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type) {
    onClickButton(sender, type);
  };
  m_root->addTouchEventListener(handler);
  m_close = engine::ui::findWidget<engine::ui::Widget>(m_root.get(), "Btn_close");
  if (m_close) m_close->addTouchEventListener(handler);

  auto* panel = engine::ui::findWidget<engine::ui::Widget>(m_root.get(), "Pan_bg");
  if (!panel) {
    Log::i(kTag, "no Pan_bg in", kLayout);
    return;
  }
  auto menu = engine::Menu::create();
  menu->setName("set_switches");
  menu->setPosition(0, 0);
  for (int i = 0; i < kSwitchCount; ++i) {
    auto* caption = engine::ui::findWidget<engine::ui::Widget>(panel, kRows[i].caption);
    if (caption) {
      // The menu sits at the panel's origin, so caption coordinates are used as they are: the
      // music caption at x 100 puts its switch at x 330. Without a caption the switch is still
      // added, at the position it already had.
      m_switches[i]->setPosition(caption->getPositionX() + kRows[i].offset, caption->getPositionY());
    } else {
      Log::i(kTag, "no caption", kRows[i].caption);
    }
    menu->addChild(m_switches[i]);
  }
  panel->addChild(menu, 10);
}

void SetDialog::onSwitch(Switch which) {
  // The toggle has already flipped when this runs, so its index gives the new state.
  const bool on = isOn(m_switches[which].get());
  MjProxy& store = *m_store;
  switch (which) {
    case kMusic:
      applyMusic(on);
      store.setMusicPlaying(on);
      break;
    case kSound:
      applySound(on);
      store.setSoundPlaying(on);
      break;
    case kDialect:
      store.setDialectPlaying(on);
      break;
    case kSingle:
      store.setSinglePlaying(on);
      break;
    case kSwitchCount:
      break;
  }
}

void SetDialog::onClickButton(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type) {
  if (type != engine::ui::Widget::TouchEventType::ENDED) return;
  // m_close is null when the layout has no such button, so a null sender is ruled out first or it
  // would match.
  if (sender != nullptr && (sender == m_close || sender == m_root.get())) close();
}

void SetDialog::close() {
  // The layer may hold the last reference to itself through its parent.
  auto self = std::static_pointer_cast<SetDialog>(shared_from_this());
  removeFromParent(true);
  CommonSound::playSound("anniu");
}

}  // namespace app::rizirave

/*
 * Shows four audio settings of the running game and saves each change at once. onInit copies the
 * saved values into the fields and paints the widgets from them, without writing anything back.
 * From then on a tap reaches onClickButton, which calls one setter with the new value, and the
 * setter updates the field, the saved setting and the picture together. The fields must stay in
 * step with the settings, because the next tap flips the field rather than reading the setting
 * again.
 */
#include "app/games/common/wnd/RoomSettingView.h"

#include "app/hall/common/SoundManager.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/data/SettingInfo.h"
#include "engine/audio/AudioEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace app {

using engine::ui::Widget;

namespace {

// Shows or hides the selection mark of one choice of the radio pair.
void markChoice(Widget* choice, bool selected) {
  if (!choice) return;
  if (auto* mark = engine::ui::findWidget<Widget>(choice, "img_sel")) mark->setVisible(selected);
}

// The running game's audio folder: every switch here is that game's own (its music too, which
// the settings would otherwise keep under the plain "music_status").
std::string gameFolder() { return _gameAudioEffectPath; }

}  // namespace

RoomSettingView::RoomSettingView() : UIWndBase(kLayout) {}

void RoomSettingView::onInit() {
  m_root = bindWidget<Widget>("root");
  m_btnClose = bindWidget<engine::ui::Button>("btn_close");
  m_imgShake = bindWidget<engine::ui::ImageView>("img_shake");
  m_imgMusic = bindWidget<engine::ui::ImageView>("img_music");
  m_imgEffect = bindWidget<engine::ui::ImageView>("img_effect");
  m_checkVesk = bindWidget<Widget>("check_vesk");
  m_checkNormal = bindWidget<Widget>("check_normal");
  for (Widget* image : {m_imgShake, m_imgMusic, m_imgEffect}) {
    if (!image) continue;
    // The results are not kept, as showSwitch finds the knobs by name inside their background each
    // time it paints.
    bindWidgetIn<engine::ui::ImageView>(image, "seek1");
    bindWidgetIn<engine::ui::ImageView>(image, "seek2");
  }
  for (Widget* choice : {m_checkVesk, m_checkNormal}) {
    if (choice) bindWidgetIn<engine::ui::ImageView>(choice, "img_sel");
  }
  auto click = [this](Widget* sender, Widget::TouchEventType type) { onClickButton(sender, type); };
  for (Widget* w : {m_root, m_btnClose, m_imgShake, m_imgMusic, m_imgEffect, m_checkVesk, m_checkNormal}) {
    if (!w) continue;
    w->setTouchEnabled(true);
    w->addTouchEventListener(click);
  }

  SettingInfo& settings = kSettingInfo();
  const std::string folder = gameFolder();
  m_dub = settings.getGameDubStatus(folder);
  m_music = settings.getGameMusicStatus(folder);
  m_effect = settings.getGameSoundStatus(folder);
  m_veskDub = settings.getGameVeskDubStatus(folder);
  // Painted through the helpers and not the setters, since setMusic would also stop or start the
  // music merely because the window opened.
  showSwitch(m_imgShake, m_dub);
  showSwitch(m_imgMusic, m_music);
  showSwitch(m_imgEffect, m_effect);
  markChoice(m_checkVesk, m_veskDub);
  markChoice(m_checkNormal, !m_veskDub);
}

// A null image or one that is no ImageView fails the cast and is skipped, so callers need not
// check their widgets.
void RoomSettingView::showSwitch(Widget* image, bool on) {
  auto* background = dynamic_cast<engine::ui::ImageView*>(image);
  if (!background) return;
  background->loadTexture(on ? kOnBackground : kOffBackground);
  if (auto* seek1 = engine::ui::findWidget<Widget>(background, "seek1")) seek1->setVisible(on);
  if (auto* seek2 = engine::ui::findWidget<Widget>(background, "seek2")) seek2->setVisible(!on);
}

// gameFolder() is asked again at each save instead of being kept from onInit, so the value goes to
// the folder current at the tap.
void RoomSettingView::setDub(bool on) {
  m_dub = on;
  kSettingInfo().setGameDubStatus(gameFolder(), on);
  showSwitch(m_imgShake, on);
}

void RoomSettingView::setMusic(bool on) {
  m_music = on;
  kSettingInfo().setGameMusicStatus(gameFolder(), on);
  showSwitch(m_imgMusic, on);
  // This comes after the save, so a delegate that consults the saved music status inside
  // playBgMusic already finds it on. Without a RoomSettingTarget the switch still changes and is
  // saved, but no music is started from here.
  if (!on) {
    engine::AudioEngine::getInstance().stopBackgroundMusic(true);
  } else if (auto* target = dynamic_cast<RoomSettingTarget*>(getDelegate())) {
    target->playBgMusic();
  }
}

void RoomSettingView::setEffect(bool on) {
  m_effect = on;
  kSettingInfo().setGameSoundStatus(gameFolder(), on);
  showSwitch(m_imgEffect, on);
}

// One flag drives both marks with opposite values, so exactly one choice of the pair is selected.
void RoomSettingView::setVeskDub(bool on) {
  m_veskDub = on;
  kSettingInfo().setGameVeskDubStatus(gameFolder(), on);
  markChoice(m_checkVesk, on);
  markChoice(m_checkNormal, !on);
}

void RoomSettingView::onClickButton(Widget* sender, Widget::TouchEventType type) {
  if (type != Widget::TouchEventType::ENDED || !isOpen() || !sender) return;
  SoundManager::playEffect("btn");
  if (sender == m_root || sender == m_btnClose) {
    // Closing may free the window, so nothing after this call touches a member.
    UIManager::getInstance().popWnd(*this);
  } else if (sender == m_imgShake) {
    setDub(!m_dub);
  } else if (sender == m_imgMusic) {
    setMusic(!m_music);
  } else if (sender == m_imgEffect) {
    setEffect(!m_effect);
  } else if (sender == m_checkVesk) {
    // The pair sets a fixed value where the switches flip theirs; the test spares a needless save
    // when the choice is already made.
    if (!m_veskDub) setVeskDub(true);
  } else if (sender == m_checkNormal) {
    if (m_veskDub) setVeskDub(false);
  }
}

}  // namespace app

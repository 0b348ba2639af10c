/*
 * Puts the replay strip on the screen and turns the taps on its three buttons into calls on the
 * replay player. init loads the layout, takes the paused flag from the player and then either
 * wakes the controls at once or leaves that to a timer. Until wake has run, the toggle is disabled
 * and the step button takes no touches, while the back button already works. The layer keeps only
 * the picture state and the wake flag; the position in the replay stays with the player, so a new
 * layer can pick it up.
 */
#include "app/hall/videotape/VideoControlLayer.h"

#include "app/common/Log.h"
#include "app/hall/data/PlaybackInfo.h"
#include "app/hall/videotape/VideotapeManager.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"

namespace app {
namespace {

constexpr const char* kTag = "VideoControlLayer";

VideotapeManager& player() { return VideotapeManager::getInstance(); }

}  // namespace

std::shared_ptr<VideoControlLayer> VideoControlLayer::create() {
  auto layer = std::make_shared<VideoControlLayer>();
  layer->init();
  return layer;
}

VideoControlLayer::VideoControlLayer() { setName(kName); }

void VideoControlLayer::init() {
  const auto& director = engine::Director::getInstance();
  const engine::Size visible = director.getVisibleSize();
  const engine::Vec2 origin = director.getVisibleOrigin();
  setContentSize(visible);

  engine::ui::LayoutLoad loaded = engine::ui::LayoutLoader::load(kLayout);
  // Without the layout the layer stays on the screen empty: no wake is scheduled and the widget
  // pointers stay null, which is why the methods below test them before use.
  if (!loaded) {
    Log::i(kTag, "cannot load", kLayout, loaded.reason);
    return;
  }
  addChild(loaded.root);
  m_panel = engine::ui::findWidget<engine::ui::Widget>(loaded.root.get(), "video_panel");
  m_toggle = engine::ui::findWidget<engine::ui::Button>(loaded.root.get(), "btn_play");
  m_fast = engine::ui::findWidget<engine::ui::Button>(loaded.root.get(), "btn_fast");
  m_back = engine::ui::findWidget<engine::ui::Button>(loaded.root.get(), "btn_back");
  if (m_panel) m_panel->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2 - kBelowCentre);
  // The strip and, through it, its buttons: the own hand below them shows through.
  if (m_panel) m_panel->setOpacity(kOpacity);

  if (m_toggle) {
    m_toggle->loadTextureDisabled(kToggleOff);
    m_toggle->addClickEventListener([this](engine::ui::Widget*) { onClickedToggle(); });
  }
  if (m_fast) m_fast->addClickEventListener([this](engine::ui::Widget*) { onClickedFast(); });
  if (m_back) m_back->addClickEventListener([this](engine::ui::Widget*) { onClickedExit(); });

  // A table rebuilt in the middle of a replay shows the player as it is.
  m_state = player().isPaused() ? 1 : 0;
  showToggleState();
  if (m_toggle) m_toggle->setEnabled(false);
  setAllowSpeedVisible(false);

  if (player().areControlsAwake()) {
    wake();
  } else {
    // Hosted by the layer: the wake is dropped with it when it leaves the screen.
    scheduleOnce([this] { wake(); }, kPlaybackInfo().getSpeedDelayTime(), kAllowTimer);
  }
}

void VideoControlLayer::wake() {
  // Set before setAllowSpeedVisible, which keeps the step button off while this flag is false.
  m_allowSpeed = true;
  player().setControlsAwake();
  if (m_toggle) m_toggle->setEnabled(true);
  setAllowSpeedVisible(m_state == 1);
}

void VideoControlLayer::showToggleState() {
  if (m_toggle) m_toggle->loadTextureNormal(m_state == 0 ? kPlaying : kPaused);
}

void VideoControlLayer::setAllowSpeedVisible(bool visible) {
  if (!m_fast) return;
  const bool active = visible && m_allowSpeed;
  m_fast->loadTextureNormal(active ? kStepOn : kStepOff);
  m_fast->setTouchEnabled(active);
}

void VideoControlLayer::onClickedToggle() {
  if (!m_allowSpeed) return;
  m_state = m_state == 0 ? 1 : 0;
  showToggleState();
  // At the replay's end the tap changes only the picture; the player and the step button stay as
  // they are.
  if (player().isPlayingEndState()) return;
  if (m_state == 0) {
    player().resume();
    setAllowSpeedVisible(false);
  } else {
    player().pause();
    setAllowSpeedVisible(true);
  }
}

void VideoControlLayer::onClickedFast() {
  // Tests the button as well as relying on it, since this method is public and can be called
  // without a touch.
  if (!m_fast || !m_fast->isTouchEnabled()) return;
  if (player().isPlayingEndState()) {
    player().showEndReturnUI(false);
  } else {
    player().speed();
  }
}

void VideoControlLayer::onClickedExit() { player().backToHall(); }

}  // namespace app

/*
 * Shows a picture filled up to a percent by keeping the settings in fields and applying them to a
 * single image part. Loading a picture may also resize the bar to it. Changes of percent,
 * direction or scale9 settings end in onSizeChanged(), the one place where the fill is laid out.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

namespace engine::ui {

LoadingBar::LoadingBar() { m_bar.attach(*this, -1); }

LoadingBar::LoadingBar(const LoadingBar& other)
    : Widget(other),
      m_percent(other.m_percent),
      m_direction(other.m_direction),
      m_scale9(other.m_scale9),
      m_capInsets(other.m_capInsets),
      m_ignoreSize(other.m_ignoreSize) {
  // The copy attaches an image part of its own and sets scale9 before loading, so the picture is
  // loaded with the copied settings in force.
  m_bar.attach(*this, -1);
  m_bar.setScale9(m_scale9, m_capInsets);
  loadTexture(other.m_bar.getName(), other.m_bar.getType());
}

LoadingBar::~LoadingBar() = default;

LoadingBarPtr LoadingBar::create() { return std::make_shared<LoadingBar>(); }

LoadingBarPtr LoadingBar::create(const std::string& name, float percent, TextureResType type) {
  auto bar = create();
  bar->loadTexture(name, type);
  bar->setPercent(percent);
  return bar;
}

NodePtr LoadingBar::clone() const {
  return completeWidgetClone(std::shared_ptr<LoadingBar>(new LoadingBar(*this)), *this);
}

void LoadingBar::loadTexture(const std::string& name, TextureResType type) {
  m_bar.setImage(name, type);
  // A bar that has no size yet takes the picture's size even when it does not follow pictures.
  if ((m_ignoreSize || getContentSize() == Size::ZERO) && m_bar.hasImage())
    setContentSize(m_bar.getImageSize());
  else
    onSizeChanged();
}

void LoadingBar::setPercent(float percent) {
  m_percent = std::clamp(percent, 0.0f, 100.0f);
  onSizeChanged();
}

void LoadingBar::setDirection(Direction direction) {
  m_direction = direction;
  onSizeChanged();
}

void LoadingBar::setScale9Enabled(bool enabled) {
  m_scale9 = enabled;
  // Scale9 stretches the picture to the bar, so the bar must stop following the picture's size.
  // Disabling scale9 does not turn that following back on.
  if (enabled) m_ignoreSize = false;
  m_bar.setScale9(enabled, m_capInsets);
  onSizeChanged();
}

void LoadingBar::setCapInsets(const Rect& capInsets) {
  m_capInsets = capInsets;
  m_bar.setScale9(m_scale9, capInsets);
  onSizeChanged();
}

void LoadingBar::ignoreContentAdaptWithSize(bool ignore) {
  m_ignoreSize = ignore;
  if (ignore && m_bar.hasImage()) setContentSize(m_bar.getImageSize());
}

void LoadingBar::onSizeChanged() {
  m_bar.placeFill(getContentSize(), Vec2{}, m_percent, m_direction == Direction::LEFT);
}

}  // namespace engine::ui

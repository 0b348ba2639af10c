/*
 * Draws a horizontal bar with a progress fill and a ball, and maps a finger's x on the bar to a
 * whole percent from 0 to 100. m_percent is the shared state: setPercent stores it and
 * onSizeChanged lays out the fill and the balls from it. Touches go through followFinger, which
 * calls setPercent and then tells the listener. Image and press state changes also end in
 * onSizeChanged, so the parts stay in step.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Slider::Slider() {
  init();
  setTouchEnabled(true);
}

// Attaches fresh renderers, then reloads the images by name. The listener is not copied here.
Slider::Slider(const Slider& other) : Widget(other), m_percent(other.m_percent) {
  init();
  m_bar.setImage(other.m_bar.getName(), other.m_bar.getType());
  m_progress.setImage(other.m_progress.getName(), other.m_progress.getType());
  m_ballNormal.setImage(other.m_ballNormal.getName(), other.m_ballNormal.getType());
  m_ballPressed.setImage(other.m_ballPressed.getName(), other.m_ballPressed.getType());
  m_ballDisabled.setImage(other.m_ballDisabled.getName(), other.m_ballDisabled.getType());
  // Needed last: it picks the visible ball from the images just set and places the parts for the
  // copied percent.
  onPressStateChanged();
}

Slider::~Slider() = default;

void Slider::init() {
  m_bar.attach(*this, -3);
  m_progress.attach(*this, -2);
  m_ballNormal.attach(*this, -1);
  m_ballPressed.attach(*this, -1);
  // The three balls can share one order because onPressStateChanged shows at most one of them.
  m_ballDisabled.attach(*this, -1);
}

SliderPtr Slider::create() { return std::make_shared<Slider>(); }

SliderPtr Slider::create(const std::string& bar, const std::string& ball, TextureResType type) {
  auto slider = create();
  slider->loadBarTexture(bar, type);
  slider->loadSlidBallTextures(ball, "", "", type);
  return slider;
}

NodePtr Slider::clone() const {
  return completeWidgetClone(std::shared_ptr<Slider>(new Slider(*this)), *this);
}

void Slider::loadBarTexture(const std::string& name, TextureResType type) {
  m_bar.setImage(name, type);
  // The slider takes its size from the bar image, and that width is what percents are measured
  // against.
  if (m_bar.hasImage()) setContentSize(m_bar.getImageSize());
  onSizeChanged();
}

void Slider::loadProgressBarTexture(const std::string& name, TextureResType type) {
  m_progress.setImage(name, type);
  onSizeChanged();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled, TextureResType type) {
  m_ballNormal.setImage(normal, type);
  m_ballPressed.setImage(pressed, type);
  m_ballDisabled.setImage(disabled, type);
  onPressStateChanged();
}

Node* Slider::getSlidBallRenderer() const { return m_ballNormal.getNode(); }

// Clamps, so 130 becomes 100, and sends no event; the change event comes from followFinger alone.
void Slider::setPercent(int percent) {
  m_percent = std::clamp(percent, 0, 100);
  onSizeChanged();
}

// Ball area in the slider's own space, centred on the current percent. At 25 percent of a 200 wide
// bar, a 30 wide ball spans x 35 to 65. The normal ball's size is used in every state.
Rect Slider::ballRect() const {
  const Size size = getContentSize();
  const Size ball = m_ballNormal.hasImage() ? m_ballNormal.getImageSize() : Size();
  const float x = size.width * static_cast<float>(m_percent) / 100.0f;
  return Rect(x - ball.width / 2, size.height / 2 - ball.height / 2, ball.width, ball.height);
}

bool Slider::hitTest(const Vec2& worldPoint) const {
  // At 0 or 100 percent half the ball hangs over the bar's end, so the ball is tested as well as
  // the widget's own area.
  if (Widget::hitTest(worldPoint)) return true;
  return ballRect().containsPoint(convertToNodeSpace(worldPoint));
}

void Slider::onPressStateChanged() {
  const bool bright = isBright();
  const bool pressed = isHighlighted() && m_ballPressed.hasImage();
  // Disabled wins over pressed, and a state without its own image falls back to the normal ball.
  const bool disabled = !bright && m_ballDisabled.hasImage();
  m_ballNormal.setVisible(!pressed && !disabled && m_ballNormal.hasImage());
  m_ballPressed.setVisible(pressed && !disabled);
  m_ballDisabled.setVisible(disabled);
  onSizeChanged();
}

void Slider::onSizeChanged() {
  const Size size = getContentSize();
  m_bar.place(size, Vec2{size.width / 2, size.height / 2});
  m_progress.placeFill(size, Vec2{}, static_cast<float>(m_percent), true);
  // Must match the centre used in ballRect, or the touchable area would drift away from the drawn
  // ball.
  const Vec2 ballCentre{size.width * static_cast<float>(m_percent) / 100.0f, size.height / 2};
  for (auto* ball : {&m_ballNormal, &m_ballPressed, &m_ballDisabled}) ball->place(Size(), ballCentre);
}

void Slider::followFinger(const Vec2& worldPoint) {
  const float width = getContentSize().width;
  // Guards the division below while the slider has no width.
  if (width <= 0) return;
  const float x = convertToNodeSpace(worldPoint).x;
  // Rounds to the nearest percent: on a 300 wide bar x 100 gives 33 and x 101 gives 34. A finger
  // past either end gives 0 or 100.
  const int percent = std::clamp(static_cast<int>(std::lround(x / width * 100.0f)), 0, 100);
  // Small moves within one percent send no event.
  if (percent == m_percent) return;
  setPercent(percent);
  fire(EventType::ON_PERCENTAGE_CHANGED);
}

bool Slider::onTouchBegan(const Touch& touch) {
  if (!Widget::onTouchBegan(touch)) return false;
  fire(EventType::ON_SLIDEBALL_DOWN);
  // Pressing anywhere on the bar brings the ball there at once, with the change event following
  // ON_SLIDEBALL_DOWN.
  followFinger(touch.getLocation());
  return true;
}

void Slider::onTouchMoved(const Touch& touch) {
  Widget::onTouchMoved(touch);
  // The finger keeps the ball even when it strays off the bar.
  setHighlighted(true);
  followFinger(touch.getLocation());
}

// The release position is not read, so the value stays where the last press or move put it.
void Slider::onTouchEnded(const Touch& touch) {
  Widget::onTouchEnded(touch);
  fire(EventType::ON_SLIDEBALL_UP);
}

void Slider::onTouchCancelled(const Touch& touch) {
  Widget::onTouchCancelled(touch);
  fire(EventType::ON_SLIDEBALL_CANCEL);
}

void Slider::fire(EventType type) {
  if (!m_eventCallback) return;
  // Copied so that a listener replacing itself does not destroy the function while it runs.
  auto callback = m_eventCallback;
  guardedCall("slider listener", [&] { callback(this, type); });
}

}  // namespace engine::ui

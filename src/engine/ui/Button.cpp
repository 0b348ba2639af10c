/*
 * Draws a button from three interchangeable face pictures and a title, all attached to the widget
 * as parts. Setters store their value in a part or a field and then run the layout again; the
 * image loaders also choose the visible face anew. Size decisions go through adaptSize, visibility
 * through onPressStateChanged, and both lead to onSizeChanged, which places the parts from the
 * current content size and press state.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

namespace {
// The faces can share one depth because onPressStateChanged shows at most one of them; the title
// sits one step above.
constexpr int kFaceZ = -2;
constexpr int kTitleZ = -1;
}  // namespace

Button::Button() {
  init();
  setTouchEnabled(true);
}

Button::Button(const Button& other)
    : Widget(other),
      m_scale9(other.m_scale9),
      m_capInsets(other.m_capInsets),
      m_ignoreSize(other.m_ignoreSize),
      m_pressedAction(other.m_pressedAction),
      m_zoomScale(other.m_zoomScale) {
  // The parts are attached afresh to this button and then filled from the other's values. The
  // flags in the initialiser list must be set first: loadTextureNormal runs adaptSize, and with
  // m_ignoreSize still at its default of true a button with a fixed size would snap to its
  // picture's size.
  init();
  for (auto* part : {&m_normal, &m_pressed, &m_disabled}) part->setScale9(m_scale9, m_capInsets);
  m_title.setFontName(other.m_title.getFontName());
  m_title.setFontSize(other.m_title.getFontSize());
  m_title.setColor(other.m_title.getColor());
  m_title.setString(other.m_title.getString());
  loadTextureNormal(other.m_normal.getName(), other.m_normal.getType());
  loadTexturePressed(other.m_pressed.getName(), other.m_pressed.getType());
  loadTextureDisabled(other.m_disabled.getName(), other.m_disabled.getType());
}

Button::~Button() = default;

void Button::init() {
  m_normal.attach(*this, kFaceZ);
  m_pressed.attach(*this, kFaceZ);
  m_disabled.attach(*this, kFaceZ);
  m_title.attach(*this, kTitleZ);
  m_title.setAlignment(HAlign::Center, VAlign::Center);
}

ButtonPtr Button::create() { return std::make_shared<Button>(); }

ButtonPtr Button::create(const std::string& normal, const std::string& pressed,
                         const std::string& disabled, TextureResType type) {
  auto button = create();
  button->loadTextures(normal, pressed, disabled, type);
  return button;
}

NodePtr Button::clone() const {
  // The copy constructor is protected, so std::make_shared could not call it; hence the plain new.
  return completeWidgetClone(std::shared_ptr<Button>(new Button(*this)), *this);
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, TextureResType type) {
  loadTextureNormal(normal, type);
  loadTexturePressed(pressed, type);
  loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
  m_normal.setImage(name, type);
  adaptSize();
  onPressStateChanged();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
  m_pressed.setImage(name, type);
  onSizeChanged();
  onPressStateChanged();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
  m_disabled.setImage(name, type);
  onSizeChanged();
  onPressStateChanged();
}

std::string Button::getShownImage() const {
  const auto* face = shownFace();
  return face ? face->getRefText() : std::string();
}

void Button::setScale9Enabled(bool enabled) {
  m_scale9 = enabled;
  // Switching nine-slice off again does not restore m_ignoreSize, so the button keeps its size
  // until ignoreContentAdaptWithSize(true).
  if (enabled) m_ignoreSize = false;
  for (auto* part : {&m_normal, &m_pressed, &m_disabled}) part->setScale9(enabled, m_capInsets);
  adaptSize();
}

void Button::setCapInsets(const Rect& capInsets) {
  // Kept even while nine-slice is off, so a later setScale9Enabled(true) uses these insets.
  m_capInsets = capInsets;
  for (auto* part : {&m_normal, &m_pressed, &m_disabled}) part->setScale9(m_scale9, capInsets);
  onSizeChanged();
}

void Button::ignoreContentAdaptWithSize(bool ignore) {
  m_ignoreSize = ignore;
  adaptSize();
}

// With m_ignoreSize false and no size yet, a 100x40 picture makes the button 100x40; a later
// 120x50 picture is then fitted into 100x40.
void Button::adaptSize() {
  // A widget given no size yet takes its picture's, even once it keeps a size of its own.
  if ((m_ignoreSize || getContentSize() == Size::ZERO) && m_normal.hasImage())
    setContentSize(m_normal.getImageSize());
  else
    onSizeChanged();
}

void Button::setTitleText(const std::string& text) {
  m_title.setString(text);
  onSizeChanged();
}

void Button::setTitleColor(const Color3B& color) { m_title.setColor(color); }

void Button::setTitleFontSize(float size) {
  m_title.setFontSize(size);
  onSizeChanged();
}

void Button::setTitleFontName(const std::string& font) {
  m_title.setFontName(font);
  onSizeChanged();
}

void Button::setPressedActionEnabled(bool enabled) {
  m_pressedAction = enabled;
  onSizeChanged();
}

void Button::setZoomScale(float scale) {
  m_zoomScale = scale;
  onSizeChanged();
}

// The disabled state wins over a press. The normal face is the last resort even without a picture,
// so callers check hasImage or accept an empty name.
const detail::ImagePart* Button::shownFace() const {
  if (!isBright()) return m_disabled.hasImage() ? &m_disabled : &m_normal;
  if (isHighlighted() && m_pressed.hasImage()) return &m_pressed;
  return &m_normal;
}

void Button::onPressStateChanged() {
  const auto* face = shownFace();
  for (auto* part : {&m_normal, &m_pressed, &m_disabled})
    part->setVisible(part == face && part->hasImage());
  // The zoom depends on the press state, so the layout must follow each change of it.
  onSizeChanged();
}

// Works from the content size, which the zoom never alters, so repeated presses do not add up. A
// 200x60 button with zoom scale 0.1 gets 220x66 faces centred on (100, 30) while pressed, and the
// title is scaled by 1.1; on release the factor is 1 again.
void Button::onSizeChanged() {
  const Size size = getContentSize();
  const Vec2 centre{size.width / 2, size.height / 2};
  const bool zoom = m_pressedAction && isHighlighted() && isBright();
  const float factor = zoom ? 1.0f + m_zoomScale : 1.0f;
  for (auto* part : {&m_normal, &m_pressed, &m_disabled}) part->place(size * factor, centre);
  m_title.place(centre, Vec2::ANCHOR_MIDDLE);
  if (auto* title = m_title.getNode()) title->setScale(factor);
}

}  // namespace engine::ui

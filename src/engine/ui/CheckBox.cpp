/*
 * Shows a tickable box from two layers, a background and a cross, and flips its state when a touch
 * ends on it. The image loaders, setSelected, press changes and taps all end in refreshFaces,
 * which derives the visibility of the five parts from m_selected, the bright and highlight states
 * and which pictures exist. It then calls onSizeChanged to place them. Only the touch path calls
 * the event listener.
 */
#include "engine/ui/CheckBox.h"

#include "engine/core/Log.h"

namespace engine::ui {

CheckBox::CheckBox() {
  init();
  setTouchEnabled(true);
}

// Images are set on the parts directly, not through the load methods, because
// loadTextureBackGround would replace a size given to the box with its picture's. The event
// listener is not copied here.
CheckBox::CheckBox(const CheckBox& other) : Widget(other), m_selected(other.m_selected) {
  init();
  m_background.setImage(other.m_background.getName(), other.m_background.getType());
  m_backgroundSelected.setImage(other.m_backgroundSelected.getName(),
                                other.m_backgroundSelected.getType());
  m_backgroundDisabled.setImage(other.m_backgroundDisabled.getName(),
                                other.m_backgroundDisabled.getType());
  m_cross.setImage(other.m_cross.getName(), other.m_cross.getType());
  m_crossDisabled.setImage(other.m_crossDisabled.getName(), other.m_crossDisabled.getType());
  refreshFaces();
}

CheckBox::~CheckBox() = default;

void CheckBox::init() {
  // Backgrounds share the lower depth and crosses the upper one; refreshFaces shows at most one
  // part of each layer.
  m_background.attach(*this, -3);
  m_backgroundSelected.attach(*this, -3);
  m_backgroundDisabled.attach(*this, -3);
  m_cross.attach(*this, -2);
  m_crossDisabled.attach(*this, -2);
}

CheckBoxPtr CheckBox::create() { return std::make_shared<CheckBox>(); }

CheckBoxPtr CheckBox::create(const std::string& background, const std::string& cross,
                             TextureResType type) {
  auto box = create();
  box->loadTextureBackGround(background, type);
  box->loadTextureFrontCross(cross, type);
  return box;
}

NodePtr CheckBox::clone() const {
  return completeWidgetClone(std::shared_ptr<CheckBox>(new CheckBox(*this)), *this);
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type) {
  loadTextureBackGround(background, type);
  loadTextureBackGroundSelected(backgroundSelected, type);
  loadTextureFrontCross(cross, type);
  loadTextureBackGroundDisabled(backgroundDisabled, type);
  loadTextureFrontCrossDisabled(crossDisabled, type);
}

void CheckBox::loadTextureBackGround(const std::string& name, TextureResType type) {
  // Each load that yields a picture resets the box's size, including one set by hand before;
  // without a picture the size stays.
  m_background.setImage(name, type);
  // The box is as large as its background.
  if (m_background.hasImage()) setContentSize(m_background.getImageSize());
  refreshFaces();
}

void CheckBox::loadTextureBackGroundSelected(const std::string& name, TextureResType type) {
  m_backgroundSelected.setImage(name, type);
  refreshFaces();
}

void CheckBox::loadTextureFrontCross(const std::string& name, TextureResType type) {
  m_cross.setImage(name, type);
  // The cross gives the size only while there is no background. A 40x40 background with a 24x24
  // cross makes a 40x40 box whichever is loaded first.
  if (!m_background.hasImage() && m_cross.hasImage()) setContentSize(m_cross.getImageSize());
  refreshFaces();
}

void CheckBox::loadTextureBackGroundDisabled(const std::string& name, TextureResType type) {
  m_backgroundDisabled.setImage(name, type);
  refreshFaces();
}

void CheckBox::loadTextureFrontCrossDisabled(const std::string& name, TextureResType type) {
  m_crossDisabled.setImage(name, type);
  refreshFaces();
}

void CheckBox::setSelected(bool selected) {
  if (m_selected == selected) return;
  m_selected = selected;
  refreshFaces();
}

// Follows the tick and the disabled state but not the press, so the selected background is never
// reported. A ticked box without a cross picture does not fall back to its background.
std::string CheckBox::getShownImage() const {
  if (m_selected) {
    if (!isBright() && m_crossDisabled.hasImage()) return m_crossDisabled.getRefText();
    return m_cross.getRefText();
  }
  if (!isBright() && m_backgroundDisabled.hasImage()) return m_backgroundDisabled.getRefText();
  return m_background.getRefText();
}

void CheckBox::onPressStateChanged() { refreshFaces(); }

// For the background, disabled comes before pressed and pressed before normal. Each special face
// counts only if it has a picture, so a dimmed box without a disabled background still shows one
// of the other two.
void CheckBox::refreshFaces() {
  const bool bright = isBright();
  const bool pressed = isHighlighted() && m_backgroundSelected.hasImage();
  const bool disabledBack = !bright && m_backgroundDisabled.hasImage();
  m_background.setVisible(!disabledBack && !pressed && m_background.hasImage());
  m_backgroundSelected.setVisible(!disabledBack && pressed);
  m_backgroundDisabled.setVisible(disabledBack);
  const bool disabledCross = !bright && m_crossDisabled.hasImage();
  m_cross.setVisible(m_selected && !disabledCross && m_cross.hasImage());
  m_crossDisabled.setVisible(m_selected && disabledCross);
  onSizeChanged();
}

// Backgrounds are fitted to the whole box: at 40x40 they fill it, and both layers are centred on
// (20, 20).
void CheckBox::onSizeChanged() {
  const Size size = getContentSize();
  const Vec2 centre{size.width / 2, size.height / 2};
  for (auto* part : {&m_background, &m_backgroundSelected, &m_backgroundDisabled})
    part->place(size, centre);
  // The cross keeps its own size, centred on the box.
  for (auto* part : {&m_cross, &m_crossDisabled}) part->place(Size(), centre);
}

void CheckBox::onTouchEnded(const Touch& touch) {
  // Taken before the base call, so nothing the base class or a touch listener does to the
  // highlight or position can change whether this counts as a tap.
  const bool inside = isHighlighted() && hitTest(touch.getLocation());
  Widget::onTouchEnded(touch);
  if (!inside) return;
  // Flips the state as the touch listener left it: if that listener calls setSelected(true) on an
  // unticked box, this line unticks it and UNSELECTED is fired.
  m_selected = !m_selected;
  refreshFaces();
  if (!m_eventCallback) return;
  // The call runs on a copy, so a listener that calls addEventListener does not destroy the
  // function while it is running. The type is fixed beforehand too, so a setSelected inside the
  // listener does not alter the event it was given.
  auto callback = m_eventCallback;
  const EventType type = m_selected ? EventType::SELECTED : EventType::UNSELECTED;
  guardedCall("check box listener", [&] { callback(this, type); });
}

}  // namespace engine::ui

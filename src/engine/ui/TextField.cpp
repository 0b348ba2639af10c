/*
 * Edits text held by an internal input part and tells one listener about attaching, detaching and
 * edits. A single file-wide pointer records the attached field, so attaching one field first
 * detaches the other. Edits fire only when the input part reports a change. The label's area
 * follows the content size, the reverse of a label that sizes its widget.
 */
#include "engine/ui/TextField.h"

#include "engine/core/Log.h"
#include "engine/ui/UiText.h"

namespace engine::ui {

namespace {
// Weak, so a field destroyed while attached reads as none. Only attachWithIME stores into it,
// which is what makes the static_cast in getAttached valid.
std::weak_ptr<Widget> g_attachedField;
}  // namespace

TextField::TextField() {
  m_input.attach(*this, -1);
  m_input.label().setAlignment(HAlign::Left, VAlign::Center);
  // No shared owner exists yet during construction, so this only sets the flag; the touch listener
  // is registered in onEnter.
  setTouchEnabled(true);
}

TextField::TextField(const TextField& other)
    : Widget(other), m_maxLengthEnabled(other.m_maxLengthEnabled), m_maxLength(other.m_maxLength) {
  m_input.attach(*this, -1);
  m_input.copySettingsFrom(other.m_input);
}

TextField::~TextField() = default;

TextFieldPtr TextField::create() { return std::make_shared<TextField>(); }

TextFieldPtr TextField::create(const std::string& placeholder, const std::string& font,
                               float fontSize) {
  auto field = create();
  field->setPlaceHolder(placeholder);
  field->setFontName(font);
  field->setFontSize(fontSize);
  return field;
}

NodePtr TextField::clone() const {
  return completeWidgetClone(std::shared_ptr<TextField>(new TextField(*this)), *this);
}

void TextField::setString(const std::string& text) { m_input.setText(text); }

std::size_t TextField::getStringLength() const { return utf8CharCount(getString()); }

void TextField::setFontSize(float size) {
  m_input.label().setFontSize(size);
  onSizeChanged();
}

void TextField::setFontName(const std::string& font) {
  m_input.label().setFontName(font);
  onSizeChanged();
}

void TextField::setTextAreaSize(const Size& size) { setContentSize(size); }

void TextField::setTextHorizontalAlignment(HAlign alignment) {
  m_input.label().setAlignment(alignment, m_input.label().getVAlign());
}

void TextField::setTextVerticalAlignment(VAlign alignment) {
  m_input.label().setAlignment(m_input.label().getHAlign(), alignment);
}

void TextField::setMaxLengthEnabled(bool enabled) {
  m_maxLengthEnabled = enabled;
  applyMaxLength();
}

void TextField::setMaxLength(int length) {
  m_maxLength = length;
  applyMaxLength();
}

void TextField::applyMaxLength() {
  // The limit is passed as 0 when switched off, so an enabled limit of 0 acts the same as a
  // disabled one. The text is then set again to pass through the new limit, and no event is fired
  // for that.
  m_input.setMaxLength(m_maxLengthEnabled ? m_maxLength : 0);
  m_input.setText(m_input.getText());
}

TextField* TextField::getAttached() {
  return static_cast<TextField*>(g_attachedField.lock().get());
}

void TextField::attachWithIME() {
  if (m_attached) return;
  // The other field's DETACH_WITH_IME is fired before this field's ATTACH_WITH_IME.
  if (auto* other = getAttached(); other && other != this) other->detachWithIME();
  m_attached = true;
  // Needs the field to be owned by a shared_ptr; shared_from_this throws otherwise.
  g_attachedField = std::static_pointer_cast<Widget>(shared_from_this());
  fire(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
  if (!m_attached) return;
  m_attached = false;
  if (getAttached() == this) g_attachedField.reset();
  fire(EventType::DETACH_WITH_IME);
}

void TextField::insertText(const std::string& text) {
  if (m_input.insert(text)) fire(EventType::INSERT_TEXT);
}

void TextField::deleteBackward() {
  if (m_input.deleteBackward()) fire(EventType::DELETE_BACKWARD);
}

void TextField::enterText(const std::string& text) {
  attachWithIME();
  // A copy, because getString returns a reference to the text that setText replaces.
  const std::string before = getString();
  if (m_input.setText(text)) {
    // Shrank means the new text is a shorter prefix of the old: "abcd" to "ab" is DELETE_BACKWARD,
    // "abcd" to "bcd" is INSERT_TEXT. The stored text is compared, not the argument, since the
    // limit may have cut it.
    const bool shrank = getString().size() < before.size() &&
                        before.compare(0, getString().size(), getString()) == 0;
    fire(shrank ? EventType::DELETE_BACKWARD : EventType::INSERT_TEXT);
  }
  detachWithIME();
}

void TextField::fire(EventType type) {
  if (!m_eventCallback) return;
  auto callback = m_eventCallback;
  guardedCall("text field listener", [&] { callback(this, type); });
}

void TextField::onTouchEnded(const Touch& touch) {
  // Read before the base call, which clears the highlight. Attaching waits until after it, so
  // touch and click listeners run before ATTACH_WITH_IME.
  const bool inside = isHighlighted() && hitTest(touch.getLocation());
  Widget::onTouchEnded(touch);
  if (inside) attachWithIME();
}

void TextField::onSizeChanged() {
  const Size size = getContentSize();
  m_input.label().setArea(size);
  m_input.label().place(Vec2{size.width / 2, size.height / 2}, Vec2::ANCHOR_MIDDLE);
}

}  // namespace engine::ui

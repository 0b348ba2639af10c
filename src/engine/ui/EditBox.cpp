/*
 * Turns editing calls and taps into text changes and events. m_input holds the text, its limit and
 * its label, m_background the picture; this class adds the editing state, the character filter and
 * the handler. Typed text goes through filterInput into m_input, and CHANGED follows only when
 * m_input reports a change. Font and picture changes end in onSizeChanged, which places both parts
 * again.
 */
#include "engine/ui/EditBox.h"

#include "engine/core/Log.h"

namespace engine::ui {

namespace {
// Text starts a little inside the box, as on the platforms' own edit boxes.
constexpr float kTextInset = 12.0f;
}  // namespace

EditBox::EditBox() {
  m_background.attach(*this, -2);
  m_background.setScale9(true, Rect());
  m_input.attach(*this, -1);
  m_input.label().setAlignment(HAlign::Left, VAlign::Center);
  setTouchEnabled(true);
}

// The new box attaches parts of its own and copies their settings, the text included. The handler
// and the editing state are not taken over here.
EditBox::EditBox(const EditBox& other)
    : Widget(other),
      m_inputMode(other.m_inputMode),
      m_inputFlag(other.m_inputFlag),
      m_returnType(other.m_returnType) {
  m_background.attach(*this, -2);
  m_background.setScale9(other.m_background.isScale9(), other.m_background.getCapInsets());
  m_background.setImage(other.m_background.getName(), other.m_background.getType());
  m_input.attach(*this, -1);
  m_input.copySettingsFrom(other.m_input);
}

EditBox::~EditBox() = default;

EditBoxPtr EditBox::create() { return std::make_shared<EditBox>(); }

EditBoxPtr EditBox::create(const Size& size, const std::string& background, TextureResType type) {
  auto box = create();
  box->loadBackground(background, type);
  box->setContentSize(size);
  return box;
}

NodePtr EditBox::clone() const {
  return completeWidgetClone(std::shared_ptr<EditBox>(new EditBox(*this)), *this);
}

void EditBox::setText(const std::string& text) { m_input.setText(text); }

void EditBox::setFontName(const std::string& font) {
  m_input.label().setFontName(font);
  onSizeChanged();
}

void EditBox::setFontSize(float size) {
  m_input.label().setFontSize(size);
  onSizeChanged();
}

void EditBox::setFont(const std::string& font, float size) {
  setFontName(font);
  setFontSize(size);
}

void EditBox::setInputFlag(InputFlag flag) {
  m_inputFlag = flag;
  m_input.setPassword(flag == InputFlag::PASSWORD);
}

void EditBox::setMaxLength(int length) {
  m_input.setMaxLength(length);
  // The new limit alone leaves the held text as it is, so setting it again makes the cut: "abcdef"
  // under a limit of 4 becomes "abcd", with no CHANGED.
  m_input.setText(m_input.getText());
}

void EditBox::loadBackground(const std::string& name, TextureResType type) {
  m_background.setImage(name, type);
  onSizeChanged();
}

void EditBox::beginEditing() {
  if (m_editing) return;
  m_editing = true;
  fire(EventType::BEGAN);
}

void EditBox::insertText(const std::string& text) {
  beginEditing();
  if (m_input.insert(filterInput(text))) fire(EventType::CHANGED);
}

void EditBox::deleteBackward() {
  beginEditing();
  if (m_input.deleteBackward()) fire(EventType::CHANGED);
}

void EditBox::endEditing() {
  if (!m_editing) return;
  m_editing = false;
  fire(EventType::ENDED);
}

void EditBox::returnKey() {
  // Opens an edit if none is running; otherwise endEditing would return early and RETURN would
  // come without an ENDED before it.
  beginEditing();
  endEditing();
  fire(EventType::RETURN);
}

void EditBox::enterText(const std::string& text) {
  beginEditing();
  if (m_input.setText(filterInput(text))) fire(EventType::CHANGED);
  returnKey();
}

std::string EditBox::filterInput(const std::string& text) const {
  std::string_view allowed;
  switch (m_inputMode) {
    case InputMode::NUMERIC:
      allowed = "0123456789";
      break;
    case InputMode::DECIMAL:
      allowed = "0123456789.";
      break;
    case InputMode::PHONE_NUMBER:
      allowed = "0123456789+*#-() ";
      break;
    default:
      return text;
  }
  std::string out;
  // Works byte by byte: the allowed sets are ASCII, which no byte of a multi-byte UTF-8 character
  // matches, so such characters drop out whole.
  for (char c : text)
    if (allowed.find(c) != std::string_view::npos) out += c;
  return out;
}

void EditBox::fire(EventType type) {
  if (!m_handler) return;
  // The copy keeps the function alive while it runs, even if it unregisters or replaces itself.
  auto handler = m_handler;
  guardedCall("edit box handler", [&] { handler(type, this); });
}

void EditBox::onTouchEnded(const Touch& touch) {
  // Read before the base class handles the release, so a highlight cleared there cannot lose the
  // tap.
  const bool inside = isHighlighted() && hitTest(touch.getLocation());
  Widget::onTouchEnded(touch);
  if (inside) beginEditing();
}

void EditBox::onSizeChanged() {
  const Size size = getContentSize();
  m_background.place(size, Vec2{size.width / 2, size.height / 2});
  // A box 200 wide leaves 176 for text; one narrower than 24 gets zero, not a negative width.
  const Size area{std::max(0.0f, size.width - 2 * kTextInset), size.height};
  m_input.label().setArea(area);
  m_input.label().place(Vec2{size.width / 2, size.height / 2}, Vec2::ANCHOR_MIDDLE);
}

}  // namespace engine::ui

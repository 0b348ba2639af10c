/*
 * Holds the text and pushes what should be seen into the label. Changes that affect the display
 * end in refresh, which picks the placeholder or the shown text together with its colour.
 */
#include "engine/ui/InputText.h"

#include "engine/ui/UiText.h"

namespace engine::ui::detail {

bool InputText::setText(const std::string& text) {
  std::string cut = m_maxLength > 0 ? utf8Head(text, static_cast<std::size_t>(m_maxLength)) : text;
  if (cut == m_text) return false;
  m_text = std::move(cut);
  refresh();
  return true;
}

bool InputText::insert(const std::string& text) {
  const auto before = m_text.size();
  // With "abcd" held and a limit of 4, adding "e" is cut back to "abcd", so the size is unchanged
  // and the result is false.
  setText(m_text + text);
  return m_text.size() != before;
}

bool InputText::deleteBackward() {
  // Counting characters rather than bytes removes a multi-byte one whole: "aé" is three bytes long
  // and becomes "a".
  const std::size_t n = utf8CharCount(m_text);
  if (n == 0) return false;
  m_text = utf8Head(m_text, n - 1);
  refresh();
  return true;
}

// Only stores the limit; text already held is cut at the next setText or insert.
void InputText::setMaxLength(int length) { m_maxLength = length; }

void InputText::setPlaceholder(const std::string& text) {
  m_placeholder = text;
  refresh();
}

void InputText::setPlaceholderColor(const Color3B& color) {
  m_placeholderColor = color;
  refresh();
}

void InputText::setTextColor(const Color3B& color) {
  m_textColor = color;
  refresh();
}

void InputText::setPassword(bool on) {
  m_password = on;
  refresh();
}

void InputText::setMask(const std::string& mask) {
  m_mask = mask.empty() ? "*" : mask;
  refresh();
}

std::string InputText::shownText() const { return m_password ? maskText(m_text, m_mask) : m_text; }

// Attaching the label is left to the owner. The fields are assigned directly, past the setters, so
// the one refresh at the end is what brings them to the label.
void InputText::copySettingsFrom(const InputText& other) {
  m_label.setFontName(other.m_label.getFontName());
  m_label.setFontSize(other.m_label.getFontSize());
  m_label.setArea(other.m_label.getArea());
  m_label.setAlignment(other.m_label.getHAlign(), other.m_label.getVAlign());
  m_placeholder = other.m_placeholder;
  m_textColor = other.m_textColor;
  m_placeholderColor = other.m_placeholderColor;
  m_mask = other.m_mask;
  m_maxLength = other.m_maxLength;
  m_password = other.m_password;
  m_text = other.m_text;
  refresh();
}

void InputText::refresh() {
  if (m_text.empty()) {
    m_label.setString(m_placeholder);
    m_label.setColor(m_placeholderColor);
  } else {
    m_label.setString(shownText());
    m_label.setColor(m_textColor);
  }
}

}  // namespace engine::ui::detail

#pragma once
// What a text field and an edit box share: the text, its limit and its display (the text, its
// mask in password mode, or the placeholder in its own colour while empty). Internal.
#include "engine/ui/WidgetSkin.h"

#include <string>

namespace engine::ui::detail {

class InputText {
 public:
  void attach(Widget& owner, int z) { m_label.attach(owner, z); }

  // Sets the text, cut to the limit; true when it changed.
  bool setText(const std::string& text);
  const std::string& getText() const { return m_text; }
  // Appends what fits under the limit; true when anything was added.
  bool insert(const std::string& text);
  // Removes the last character; true when there was one.
  bool deleteBackward();

  // 0 or less: no limit. Counted in characters.
  void setMaxLength(int length);
  int getMaxLength() const { return m_maxLength; }

  void setPlaceholder(const std::string& text);
  const std::string& getPlaceholder() const { return m_placeholder; }
  void setPlaceholderColor(const Color3B& color);
  const Color3B& getPlaceholderColor() const { return m_placeholderColor; }
  void setTextColor(const Color3B& color);
  const Color3B& getTextColor() const { return m_textColor; }
  void setPassword(bool on);
  bool isPassword() const { return m_password; }
  void setMask(const std::string& mask);
  const std::string& getMask() const { return m_mask; }

  // What the owner shows as its text: the text, masked in password mode.
  std::string shownText() const;
  TextPart& label() { return m_label; }
  const TextPart& label() const { return m_label; }
  void copySettingsFrom(const InputText& other);

 private:
  void refresh();

  TextPart m_label;
  std::string m_text;
  std::string m_placeholder;
  Color3B m_textColor = Color3B::WHITE;
  Color3B m_placeholderColor{128, 128, 128};
  std::string m_mask = "*";
  int m_maxLength = 0;
  bool m_password = false;
};

}  // namespace engine::ui::detail

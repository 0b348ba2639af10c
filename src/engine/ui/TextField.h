#pragma once
// A single-line text field drawn by the engine (the layout tool's text field). It takes touches;
// a tap attaches it to the input (ATTACH_WITH_IME), which detaches any other attached field.
//
// Input. There is no native keyboard on the desktop: text reaches an attached field through
// insertText and deleteBackward (a key-input path), or all at once through enterText, which is
// what the test driver's `type` command calls. Events fire only for input, never for setString.
// The maximum length, when enabled, counts characters (UTF-8), and applies to setString too.
#include "engine/ui/InputText.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class TextField;
using TextFieldPtr = std::shared_ptr<TextField>;

class TextField : public Widget {
 public:
  enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
  using EventCallback = std::function<void(TextField* sender, EventType type)>;

  TextField();
  ~TextField() override;
  static TextFieldPtr create();
  static TextFieldPtr create(const std::string& placeholder, const std::string& font,
                             float fontSize);

  const char* getTypeName() const override { return "TextField"; }
  static constexpr WidgetKind kKind = WidgetKind::TextField;
  WidgetKind getKind() const override { return WidgetKind::TextField; }

  void setString(const std::string& text);
  const std::string& getString() const { return m_input.getText(); }
  std::size_t getStringLength() const;
  void setPlaceHolder(const std::string& text) { m_input.setPlaceholder(text); }
  const std::string& getPlaceHolder() const { return m_input.getPlaceholder(); }
  void setPlaceHolderColor(const Color3B& color) { m_input.setPlaceholderColor(color); }
  const Color3B& getPlaceHolderColor() const { return m_input.getPlaceholderColor(); }
  void setTextColor(const Color3B& color) { m_input.setTextColor(color); }
  void setTextColor(const Color4B& color) { m_input.setTextColor(color.rgb()); }
  const Color3B& getTextColor() const { return m_input.getTextColor(); }
  void setFontSize(float size);
  float getFontSize() const { return m_input.label().getFontSize(); }
  void setFontName(const std::string& font);
  const std::string& getFontName() const { return m_input.label().getFontName(); }
  void setTextAreaSize(const Size& size);
  void setTextHorizontalAlignment(HAlign alignment);
  void setTextVerticalAlignment(VAlign alignment);

  void setPasswordEnabled(bool enabled) { m_input.setPassword(enabled); }
  bool isPasswordEnabled() const { return m_input.isPassword(); }
  void setPasswordStyleText(const std::string& mask) { m_input.setMask(mask); }
  const std::string& getPasswordStyleText() const { return m_input.getMask(); }
  void setMaxLengthEnabled(bool enabled);
  bool isMaxLengthEnabled() const { return m_maxLengthEnabled; }
  void setMaxLength(int length);
  int getMaxLength() const { return m_maxLength; }

  void addEventListener(EventCallback callback) { m_eventCallback = std::move(callback); }

  // Input.
  void attachWithIME();
  void detachWithIME();
  bool isAttached() const { return m_attached; }
  void insertText(const std::string& text);
  void deleteBackward();
  // A whole edit: attach, replace the text (DELETE_BACKWARD when it only shrank, INSERT_TEXT
  // otherwise, nothing when it is unchanged), detach.
  void enterText(const std::string& text);
  // The field attached now, if any.
  static TextField* getAttached();

  // The text as shown (masked in password mode); "" while empty, whatever the placeholder.
  std::string getShownText() const override { return m_input.shownText(); }
  NodePtr clone() const override;

 protected:
  TextField(const TextField& other);
  void onSizeChanged() override;
  void onTouchEnded(const Touch& touch) override;

 private:
  void fire(EventType type);
  void applyMaxLength();

  detail::InputText m_input;
  bool m_maxLengthEnabled = false;
  int m_maxLength = 10;
  bool m_attached = false;
  EventCallback m_eventCallback;
};

}  // namespace engine::ui

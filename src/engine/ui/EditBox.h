#pragma once
// A single-line edit box over a nine-slice background: text, placeholder, input mode and flag
// (password among them), a maximum length and the began/changed/ended/return events.
//
// On a phone the edit box is the platform's native input. The desktop has none, so editing is
// driven from outside: a tap begins editing (BEGAN); insertText and deleteBackward change the
// text (CHANGED); endEditing ends it (ENDED), and returnKey ends it through the return key
// (ENDED, then RETURN). enterText runs a whole edit at once — BEGAN, CHANGED when the text
// differs, ENDED, RETURN — which is what the test driver's `type` command calls. setText fires
// nothing, as on the phones.
//
// The maximum length counts characters (UTF-8) and applies to setText as well as to input; 0 or
// less means none. NUMERIC, DECIMAL and PHONE_NUMBER modes keep only the characters such a
// keyboard can type.
#include "engine/ui/InputText.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class EditBox;
using EditBoxPtr = std::shared_ptr<EditBox>;

class EditBox : public Widget {
 public:
  enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
  enum class InputFlag {
    PASSWORD,
    SENSITIVE,
    INITIAL_CAPS_WORD,
    INITIAL_CAPS_SENTENCE,
    INITIAL_CAPS_ALL_CHARACTERS,
  };
  enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO, NEXT };
  enum class EventType { BEGAN, CHANGED, ENDED, RETURN };
  using EventHandler = std::function<void(EventType type, EditBox* sender)>;

  EditBox();
  ~EditBox() override;
  static EditBoxPtr create();
  static EditBoxPtr create(const Size& size, const std::string& background,
                           TextureResType type = TextureResType::LOCAL);

  const char* getTypeName() const override { return "EditBox"; }
  static constexpr WidgetKind kKind = WidgetKind::EditBox;
  WidgetKind getKind() const override { return WidgetKind::EditBox; }

  void setText(const std::string& text);
  const std::string& getText() const { return m_input.getText(); }
  void setPlaceHolder(const std::string& text) { m_input.setPlaceholder(text); }
  const std::string& getPlaceHolder() const { return m_input.getPlaceholder(); }
  void setFontName(const std::string& font);
  const std::string& getFontName() const { return m_input.label().getFontName(); }
  void setFontSize(float size);
  float getFontSize() const { return m_input.label().getFontSize(); }
  void setFont(const std::string& font, float size);
  void setFontColor(const Color3B& color) { m_input.setTextColor(color); }
  const Color3B& getFontColor() const { return m_input.getTextColor(); }
  // The placeholder shares the text's font here; its colour is its own.
  void setPlaceholderFontColor(const Color3B& color) { m_input.setPlaceholderColor(color); }
  const Color3B& getPlaceholderFontColor() const { return m_input.getPlaceholderColor(); }
  void setInputMode(InputMode mode) { m_inputMode = mode; }
  InputMode getInputMode() const { return m_inputMode; }
  void setInputFlag(InputFlag flag);
  InputFlag getInputFlag() const { return m_inputFlag; }
  bool isPasswordMode() const { return m_input.isPassword(); }
  void setMaxLength(int length);
  int getMaxLength() const { return m_input.getMaxLength(); }
  void setReturnType(KeyboardReturnType type) { m_returnType = type; }
  KeyboardReturnType getReturnType() const { return m_returnType; }

  void loadBackground(const std::string& name, TextureResType type = TextureResType::LOCAL);
  std::string getBackgroundName() const { return m_background.getRefText(); }

  void registerEventHandler(EventHandler handler) { m_handler = std::move(handler); }
  void unregisterEventHandler() { m_handler = nullptr; }

  // Desktop editing.
  void beginEditing();
  bool isEditing() const { return m_editing; }
  void insertText(const std::string& text);
  void deleteBackward();
  void endEditing();
  void returnKey();
  void enterText(const std::string& text);

  std::string getShownText() const override { return m_input.shownText(); }
  std::string getShownImage() const override { return getBackgroundName(); }
  NodePtr clone() const override;

 protected:
  EditBox(const EditBox& other);
  void onSizeChanged() override;
  void onTouchEnded(const Touch& touch) override;

 private:
  void fire(EventType type);
  std::string filterInput(const std::string& text) const;

  detail::ImagePart m_background;
  detail::InputText m_input;
  InputMode m_inputMode = InputMode::SINGLE_LINE;
  InputFlag m_inputFlag = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
  KeyboardReturnType m_returnType = KeyboardReturnType::DEFAULT;
  bool m_editing = false;
  EventHandler m_handler;
};

}  // namespace engine::ui

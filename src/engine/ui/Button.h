#pragma once
// A button: a normal, a pressed and a disabled face (files or sprite frames) and a title.
// It takes touches from creation and acts on ENDED inside, like every widget. Without a pressed
// face the normal one shows while pressed; without a disabled face the normal one shows while
// disabled. With the press action on, the faces and the title grow by the zoom scale while the
// finger is on the button.
//
// Size: a button takes its normal face's size until it is given a size of its own (a layout
// "size", setScale9Enabled(true) or ignoreContentAdaptWithSize(false)); faces of another size
// are then stretched (nine-slice) or scaled over it.
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSkin.h"

namespace engine::ui {

class Button;
using ButtonPtr = std::shared_ptr<Button>;

class Button : public Widget {
 public:
  Button();
  ~Button() override;
  static ButtonPtr create();
  static ButtonPtr create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "",
                          TextureResType type = TextureResType::LOCAL);

  const char* getTypeName() const override { return "Button"; }
  static constexpr WidgetKind kKind = WidgetKind::Button;
  WidgetKind getKind() const override { return WidgetKind::Button; }

  void loadTextures(const std::string& normal, const std::string& pressed,
                    const std::string& disabled, TextureResType type = TextureResType::LOCAL);
  void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
  // "#name" for frames; "" when the face has no picture.
  std::string getNormalTextureName() const { return m_normal.getRefText(); }
  std::string getPressedTextureName() const { return m_pressed.getRefText(); }
  std::string getDisabledTextureName() const { return m_disabled.getRefText(); }

  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return m_scale9; }
  void setCapInsets(const Rect& capInsets);
  // True (the default): the size follows the normal face.
  void ignoreContentAdaptWithSize(bool ignore);
  bool isIgnoreContentAdaptWithSize() const { return m_ignoreSize; }

  void setTitleText(const std::string& text);
  const std::string& getTitleText() const { return m_title.getString(); }
  void setTitleColor(const Color3B& color);
  const Color3B& getTitleColor() const { return m_title.getColor(); }
  void setTitleFontSize(float size);
  float getTitleFontSize() const { return m_title.getFontSize(); }
  void setTitleFontName(const std::string& font);
  const std::string& getTitleFontName() const { return m_title.getFontName(); }
  Node* getTitleRenderer() const { return m_title.getNode(); }

  void setPressedActionEnabled(bool enabled);
  bool isPressedActionEnabled() const { return m_pressedAction; }
  void setZoomScale(float scale);
  float getZoomScale() const { return m_zoomScale; }

  std::string getShownText() const override { return getTitleText(); }
  std::string getShownImage() const override;
  NodePtr clone() const override;

 protected:
  Button(const Button& other);
  void onSizeChanged() override;
  void onPressStateChanged() override;

 private:
  void init();
  void adaptSize();
  const detail::ImagePart* shownFace() const;

  detail::ImagePart m_normal;
  detail::ImagePart m_pressed;
  detail::ImagePart m_disabled;
  detail::TextPart m_title;
  bool m_scale9 = false;
  Rect m_capInsets;
  bool m_ignoreSize = true;
  bool m_pressedAction = false;
  float m_zoomScale = 0.1f;
};

}  // namespace engine::ui

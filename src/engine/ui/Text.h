#pragma once
// A text label (TTF, the CJK font unless another is named). Without an area it is as large as
// its text; with one (setTextAreaSize) it wraps and aligns inside that box.
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSkin.h"

namespace engine::ui {

class Text;
using TextPtr = std::shared_ptr<Text>;

class Text : public Widget {
 public:
  Text();
  ~Text() override;
  static TextPtr create();
  static TextPtr create(const std::string& text, const std::string& font = "",
                        float fontSize = detail::kDefaultFontSize);

  const char* getTypeName() const override { return "Text"; }
  static constexpr WidgetKind kKind = WidgetKind::Text;
  WidgetKind getKind() const override { return WidgetKind::Text; }

  void setString(const std::string& text);
  const std::string& getString() const { return m_label.getString(); }
  // In characters (UTF-8), not bytes.
  std::size_t getStringLength() const;
  void setFontSize(float size);
  float getFontSize() const { return m_label.getFontSize(); }
  // An empty name means the default CJK font.
  void setFontName(const std::string& font);
  const std::string& getFontName() const { return m_label.getFontName(); }
  void setTextColor(const Color3B& color);
  void setTextColor(const Color4B& color) { setTextColor(color.rgb()); }
  const Color3B& getTextColor() const { return m_label.getColor(); }
  void setTextAreaSize(const Size& size);
  const Size& getTextAreaSize() const { return m_label.getArea(); }
  void setTextHorizontalAlignment(HAlign alignment);
  HAlign getTextHorizontalAlignment() const { return m_label.getHAlign(); }
  void setTextVerticalAlignment(VAlign alignment);
  VAlign getTextVerticalAlignment() const { return m_label.getVAlign(); }
  void enableShadow(bool on = true);
  bool isShadowEnabled() const { return m_label.isShadowEnabled(); }
  // The size the text needs.
  Size getAutoRenderSize() const { return m_label.getSize(); }
  Node* getVirtualRenderer() const { return m_label.getNode(); }

  std::string getShownText() const override { return getString(); }
  NodePtr clone() const override;

 protected:
  Text(const Text& other);
  void onSizeChanged() override;

 private:
  void adaptSize();

  detail::TextPart m_label;
};

}  // namespace engine::ui

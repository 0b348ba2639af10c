#pragma once
// A TTF text label. Anchored at its centre; its content size is the measured text (or its fixed
// box), updated as soon as the text or its style changes, so callers can lay out by it at once.
//
// Fonts: the label's own font file is tried first through the resource resolver, then the
// default CJK font (setDefaultFont, else $MJ_FONT, else WenQuanYi Zen Hei). A "system font"
// name without a font-file extension ("Arial") means the default font.
//
// Box: with dimensions (width, height) the text wraps inside the width and is aligned in the box
// horizontally and vertically; a zero height lets the height follow the text; a zero width means
// one line per '\n' at the text's own width. setMaxLineWidth wraps without fixing the width.
//
// The text is rendered once per change of text or style and kept; drawing a steady label costs
// no text rendering. The node's colour and opacity tint the text colour.
#include <string>

#include "engine/render/TextRender.h"
#include "engine/scene/Node.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label;
using LabelPtr = std::shared_ptr<Label>;

class Label : public Node {
 public:
  Label();

  static LabelPtr create();
  static LabelPtr createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
  static LabelPtr createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);

  // The default font file of every label whose own font cannot be found (empty: $MJ_FONT, else
  // WenQuanYi Zen Hei).
  static void setDefaultFont(const std::string& fontFile);
  // A font name that stands for the default font drawn bold (the renderer's bold style), for
  // every label that names it; no file of that name is looked for.
  static void addBoldFace(const std::string& fontName);
  static std::string getDefaultFont();

  const char* getTypeName() const override { return "Label"; }

  void setString(const std::string& text);
  const std::string& getString() const { return m_request.text; }
  // Characters (code points), not bytes.
  int getStringLength() const;

  void setFontName(const std::string& fontFile);
  const std::string& getFontName() const { return m_request.fontPath; }
  void setSystemFontName(const std::string& font) { setFontName(font); }
  void setFontSize(float size);
  void setSystemFontSize(float size) { setFontSize(size); }
  float getFontSize() const { return m_request.fontSize; }
  void setTextColor(const Color4B& color);
  Color4B getTextColor() const;

  void setDimensions(float width, float height);
  Size getDimensions() const;
  void setWidth(float width) { setDimensions(width, getDimensions().height); }
  void setHeight(float height) { setDimensions(getDimensions().width, height); }
  void setMaxLineWidth(float width);
  float getMaxLineWidth() const { return static_cast<float>(m_request.maxLineWidth); }
  void setAlignment(TextHAlignment hAlignment);
  void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
  void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, getVerticalAlignment()); }
  void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(getHorizontalAlignment(), vAlignment); }
  TextHAlignment getHorizontalAlignment() const { return static_cast<TextHAlignment>(m_request.hAlign); }
  TextVAlignment getVerticalAlignment() const { return static_cast<TextVAlignment>(m_request.vAlign); }

  // A hard shadow offset by `offset` (x right, y up); the blur radius is accepted and ignored.
  void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2, -2),
                    int blurRadius = 0);
  void disableShadow();
  bool isShadowEnabled() const { return m_request.shadow; }
  // An outline of `outlineSize` pixels around the glyphs (it widens the content size by twice it).
  void enableOutline(const Color4B& color, int outlineSize = 1);
  void disableOutline();
  // Removes shadow and outline.
  void disableEffect();

  // How many lines the text takes now.
  int getLineCount() const { return m_lines; }

  void draw(RenderContext& context, const Transform& world, const DrawState& state) const override;
  NodePtr clone() const override;

 protected:
  Label(const Label& other) = default;

 private:
  // The text's measure changed (and so its picture).
  void changed();
  // Only its picture changed.
  void restyled();

  detail::TextRequest m_request;
  int m_lines = 0;
  // The rendered text of the current request; made on the first draw after a change.
  mutable detail::RenderedText m_rendered;
  mutable bool m_renderValid = false;
};

}  // namespace engine

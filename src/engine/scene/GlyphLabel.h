#pragma once
// Text drawn from pictures, one picture a character: the common part of the bitmap-font label
// and the char-map label. Characters sit side by side on the bottom of their line; '\n' starts a
// new line one line height lower. The content size is the laid-out text.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/BitmapFont.h"
#include "engine/scene/Node.h"

namespace engine {

class GlyphLabel : public Node {
 public:
  void setString(const std::string& text);
  const std::string& getString() const { return m_text; }

  const std::shared_ptr<const BitmapFont>& getFont() const { return m_font; }

  void draw(RenderContext& context, const Transform& world, const DrawState& state) const override;

 protected:
  GlyphLabel() = default;
  GlyphLabel(const GlyphLabel& other) = default;
  void setFont(std::shared_ptr<const BitmapFont> font, std::string missingName);

 private:
  struct Placed {
    std::shared_ptr<SpriteFrame> frame;
    Rect rect;  // in the label's space
  };
  void layout();

  std::string m_text;
  std::shared_ptr<const BitmapFont> m_font;
  std::string m_missingName;  // what a placeholder names when the font has no pixels
  std::vector<Placed> m_glyphs;
};

}  // namespace engine

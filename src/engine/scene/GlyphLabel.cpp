/*
 * Turns a string into a list of placed character pictures and draws that list. A change of text or
 * font runs layout(), which rebuilds the glyph rectangles and the content size together, so draw()
 * measures nothing and relies on both being current. Rectangles are in the label's own space with
 * y up; the world transform is applied only when drawing.
 */
#include "engine/scene/GlyphLabel.h"

#include <algorithm>

#include "engine/render/RenderContext.h"
#include "engine/render/RenderLog.h"
#include "engine/render/TextLayout.h"

namespace engine {

void GlyphLabel::setString(const std::string& text) {
  if (text == m_text) return;
  m_text = text;
  layout();
}

void GlyphLabel::setFont(std::shared_ptr<const BitmapFont> font, std::string missingName) {
  m_font = std::move(font);
  m_missingName = std::move(missingName);
  layout();
}

void GlyphLabel::layout() {
  markNeedsDraw();
  m_glyphs.clear();
  if (!m_font) {
    Node::setContentSize(Size::ZERO);
    return;
  }
  // A line runs from its `first` glyph up to the next line's `first`, so an empty line simply
  // holds no glyphs.
  struct Line {
    std::size_t first;
    float width;
  };
  std::vector<Line> lines{{0, 0.0f}};
  float x = 0;
  bool reported = false;
  for (std::size_t pos = 0; pos < m_text.size();) {
    char32_t c = detail::nextCodePoint(m_text, pos);
    if (c == '\n') {
      lines.push_back({m_glyphs.size(), 0.0f});
      x = 0;
      continue;
    }
    auto frame = m_font->glyph(c);
    if (!frame) {
      // Logged once per layout, however many characters are missing; a missing one takes no space.
      if (!reported) detail::renderLog("font {} lacks a character of \"{}\"", m_font->getPath(), m_text);
      reported = true;
      continue;
    }
    const float w = static_cast<float>(frame->getWidth());
    const float h = static_cast<float>(frame->getHeight());
    m_glyphs.push_back({frame, Rect(x, 0, w, h)});
    // Ends at the glyph's right edge, without trailing spacing: two glyphs 10 wide with spacing 2
    // give 22, not 24.
    lines.back().width = x + w;
    x += w + m_font->getSpacing();
  }

  float lineHeight = m_font->getLineHeight();
  // A font without a line height uses its tallest placed glyph.
  if (lineHeight <= 0) {
    for (const Placed& g : m_glyphs) lineHeight = std::max(lineHeight, g.rect.size.height);
  }
  float width = 0;
  for (const Line& line : lines) width = std::max(width, line.width);
  const float height = m_glyphs.empty() && lines.size() == 1 ? 0.0f : lineHeight * static_cast<float>(lines.size());
  // The first line is at the top; each glyph stands on the bottom of its line.
  for (std::size_t li = 0; li < lines.size(); ++li) {
    std::size_t end = li + 1 < lines.size() ? lines[li + 1].first : m_glyphs.size();
    // With two lines of 30 the height is 60, and the bottoms are 30 and 0.
    float bottom = height - lineHeight * static_cast<float>(li + 1);
    for (std::size_t i = lines[li].first; i < end; ++i) m_glyphs[i].rect.origin.y = bottom;
  }
  Node::setContentSize(Size(width, height));
}

void GlyphLabel::draw(RenderContext& context, const Transform& world, const DrawState& state) const {
  if (state.opacity == 0 || m_glyphs.empty()) return;
  const bool nonePainted = std::none_of(m_glyphs.begin(), m_glyphs.end(),
                                        [](const Placed& g) { return g.frame->hasPixels(); });
  // With no pixels at all, one named placeholder covers the whole text; otherwise only the glyphs
  // lacking pixels get unnamed ones.
  if (nonePainted) {
    const Size& size = getContentSize();
    context.drawPlaceholder(Rect(0, 0, size.width, size.height), world, m_missingName, state.opacity);
    return;
  }
  const Color4B tint(state.color, state.opacity);
  for (const Placed& g : m_glyphs) {
    if (g.frame->hasPixels()) {
      context.drawTexture(g.frame->getTexture(), g.frame->getRect(), g.rect, world, tint);
    } else {
      context.drawPlaceholder(g.rect, world, {}, state.opacity);
    }
  }
}

}  // namespace engine

/*
 * Keeps all text settings in one request, measures it at once and renders it only when drawn.
 * Setters that can alter the text's size go through changed(), which measures again and updates
 * the content size; those that alter only the look go through restyled(). Both drop the kept
 * picture, and the next draw() makes a new one from the request as it then stands.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FontLibrary.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// Rounds to whole pixels and turns negatives into 0: 99.6 becomes 100, -3 becomes 0.
int whole(float v) { return std::max(0, static_cast<int>(std::lround(v))); }

detail::Rgba rgba(const Color4B& c) { return detail::Rgba{c.r, c.g, c.b, c.a}; }

}  // namespace

Label::Label() {
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  changed();
}

LabelPtr Label::create() { return std::make_shared<Label>(); }

LabelPtr Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment,
                              TextVAlignment vAlignment) {
  // The fields are written directly rather than through the setters, so the finished request is
  // measured once instead of after each field.
  auto label = create();
  label->m_request.text = text;
  label->m_request.fontPath = fontFile;
  label->m_request.fontSize = fontSize;
  label->m_request.boxWidth = whole(dimensions.width);
  label->m_request.boxHeight = whole(dimensions.height);
  label->m_request.hAlign = static_cast<int>(hAlignment);
  label->m_request.vAlign = static_cast<int>(vAlignment);
  label->changed();
  return label;
}

LabelPtr Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                     const Size& dimensions, TextHAlignment hAlignment,
                                     TextVAlignment vAlignment) {
  return createWithTTF(text, font, fontSize, dimensions, hAlignment, vAlignment);
}

void Label::setDefaultFont(const std::string& fontFile) {
  detail::FontLibrary::getInstance().setDefaultFontPath(fontFile);
  detail::clearTextCache();
  // No single node is involved here, so the Director is told directly that the next frame must
  // draw.
  Director::getInstance().setNeedsDraw();
}

void Label::addBoldFace(const std::string& fontName) {
  detail::FontLibrary::getInstance().addBoldFace(fontName);
  detail::clearTextCache();
  Director::getInstance().setNeedsDraw();
}

std::string Label::getDefaultFont() { return detail::FontLibrary::getInstance().defaultFontPath(); }

void Label::changed() {
  detail::TextSize size = detail::measureText(m_request);
  m_lines = size.lines;
  restyled();
  Node::setContentSize(Size(static_cast<float>(size.width), static_cast<float>(size.height)));
}

// Only marks the picture stale, so several changes before a draw cost one text rendering.
void Label::restyled() {
  m_renderValid = false;
  markNeedsDraw();
}

void Label::setString(const std::string& text) {
  if (text == m_request.text) return;
  m_request.text = text;
  changed();
}

int Label::getStringLength() const {
  int count = 0;
  // nextCodePoint moves `pos` forward itself; the loop's own step only counts.
  for (std::size_t pos = 0; pos < m_request.text.size(); ++count) detail::nextCodePoint(m_request.text, pos);
  return count;
}

void Label::setFontName(const std::string& fontFile) {
  m_request.fontPath = fontFile;
  changed();
}

void Label::setFontSize(float size) {
  m_request.fontSize = size;
  changed();
}

void Label::setTextColor(const Color4B& color) {
  if (rgba(color) == m_request.color) return;
  m_request.color = rgba(color);
  restyled();
}

Color4B Label::getTextColor() const {
  const detail::Rgba& c = m_request.color;
  return Color4B(c.r, c.g, c.b, c.a);
}

void Label::setDimensions(float width, float height) {
  m_request.boxWidth = whole(width);
  m_request.boxHeight = whole(height);
  changed();
}

Size Label::getDimensions() const {
  return Size(static_cast<float>(m_request.boxWidth), static_cast<float>(m_request.boxHeight));
}

void Label::setMaxLineWidth(float width) {
  m_request.maxLineWidth = whole(width);
  changed();
}

void Label::setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, getVerticalAlignment()); }

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
  m_request.hAlign = static_cast<int>(hAlignment);
  m_request.vAlign = static_cast<int>(vAlignment);
  // Alignment shifts the text within its box and leaves the measure alone, so the content size
  // stays.
  restyled();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
  (void)blurRadius;
  m_request.shadow = true;
  m_request.shadowColor = rgba(color);
  // Rounded without whole(), because a negative offset is valid: the default (2, -2) puts the
  // shadow right and down.
  m_request.shadowDx = static_cast<int>(std::lround(offset.width));
  m_request.shadowDy = static_cast<int>(std::lround(offset.height));
  restyled();
}

void Label::disableShadow() {
  m_request.shadow = false;
  restyled();
}

void Label::enableOutline(const Color4B& color, int outlineSize) {
  m_request.outline = std::max(0, outlineSize);
  m_request.outlineColor = rgba(color);
  // The outline counts towards the measured size, so this needs changed(), unlike the shadow. A
  // negative size is stored as 0.
  changed();
}

void Label::disableOutline() {
  m_request.outline = 0;
  changed();
}

void Label::disableEffect() {
  // Needs no restyled() of its own, since disableOutline() ends in changed(), which drops the
  // picture for both effects.
  m_request.shadow = false;
  disableOutline();
}

void Label::draw(RenderContext& context, const Transform& world, const DrawState& state) const {
  if (state.opacity == 0 || m_request.text.empty()) return;
  if (!m_renderValid) {
    m_rendered = detail::renderText(m_request);
    // Set even when no texture came back, so a failed rendering is not tried again every frame but
    // only after the next change.
    m_renderValid = true;
  }
  if (!m_rendered.texture) return;
  const auto& texture = m_rendered.texture;
  // The picture may reach beyond the content box, so it starts left of and below the origin:
  // padding of 3 and 2 puts its corner at (-3, -2).
  const Rect dest(static_cast<float>(-m_rendered.padLeft), static_cast<float>(-m_rendered.padBottom),
                  static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()));
  context.drawTexture(texture, PixelRect{0, 0, texture->getPixelsWide(), texture->getPixelsHigh()}, dest,
                      world, Color4B(state.color, state.opacity));
}

// The copy constructor is protected, which rules out make_shared. The copy starts with the request
// and any picture already rendered.
NodePtr Label::clone() const { return completeClone(std::shared_ptr<Label>(new Label(*this)), *this); }

}  // namespace engine

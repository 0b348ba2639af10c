#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextRender.h"

namespace engine {

namespace {

Color4B withOpacity(Color4B c, std::uint8_t opacity) {
  // The product is computed as int, so it cannot overflow a byte, and the division rounds down:
  // alpha 70 at opacity 128 gives 8960 / 255 = 35.
  c.a = static_cast<std::uint8_t>(c.a * opacity / 255);
  return c;
}

// The length of a local unit vector once mapped, so the outline stays about 1.5 screen pixels
// wide whatever the node's scale.
float mappedLength(const Transform& world, float dx, float dy) {
  // Only the linear part counts, since a translation does not change a length.
  return std::hypot(world.a * dx + world.c * dy, world.b * dx + world.d * dy);
}

}  // namespace

void RenderContext::drawPlaceholder(const Rect& dest, const Transform& world,
                                    const std::string& name, std::uint8_t opacity) {
  if (opacity == 0 || dest.size.width <= 0 || dest.size.height <= 0) return;
  fillRect(dest, world, withOpacity(kPlaceholderFill, opacity));

  const float sx = mappedLength(world, 1, 0);
  const float sy = mappedLength(world, 0, 1);
  // At a scale of 3 the strip is 0.5 local units thick, which is 1.5 pixels on screen. The cap at
  // half the box keeps opposite strips from overlapping, and a zero scale falls back to 1.5 units
  // instead of dividing by zero.
  const float edgeX = std::min(dest.size.width / 2, sx > 0 ? 1.5f / sx : 1.5f);
  const float edgeY = std::min(dest.size.height / 2, sy > 0 ? 1.5f / sy : 1.5f);
  const Color4B edge = withOpacity(kPlaceholderEdge, opacity);
  const float x0 = dest.getMinX();
  const float y0 = dest.getMinY();
  const float w = dest.size.width;
  const float h = dest.size.height;
  fillRect(Rect(x0, y0, w, edgeY), world, edge);
  fillRect(Rect(x0, y0 + h - edgeY, w, edgeY), world, edge);
  // The side strips fit between the top and bottom ones, so the translucent edge colour is not
  // blended twice at the corners.
  fillRect(Rect(x0, y0 + edgeY, edgeX, h - 2 * edgeY), world, edge);
  fillRect(Rect(x0 + w - edgeX, y0 + edgeY, edgeX, h - 2 * edgeY), world, edge);

  if (name.empty()) return;
  detail::TextRequest request;
  request.text = name;
  request.fontSize = kPlaceholderTextSize;
  request.boxWidth = std::max(1, static_cast<int>(w) - 4);
  request.hAlign = 1;
  request.shadow = true;
  request.shadowDx = 1;
  request.shadowDy = -1;
  detail::RenderedText text = detail::renderText(request);
  if (!text.texture) return;
  // Centred in the box; scaled down (never up) when the name is taller than the box.
  float scale = std::min(1.0f, (h - 2) / static_cast<float>(text.height));
  // A box at most 2 units high leaves no room for the label.
  if (scale <= 0) return;
  float tw = static_cast<float>(text.width) * scale;
  float th = static_cast<float>(text.height) * scale;
  // The texture is moved by its scaled left and bottom padding, so the text area is centred and
  // not the padded texture as a whole.
  float left = dest.getMidX() - tw / 2 - static_cast<float>(text.padLeft) * scale;
  float bottom = dest.getMidY() - th / 2 - static_cast<float>(text.padBottom) * scale;
  PixelRect all{0, 0, text.texture->getPixelsWide(), text.texture->getPixelsHigh()};
  Rect textRect(left, bottom, static_cast<float>(all.width) * scale, static_cast<float>(all.height) * scale);
  drawTexture(text.texture, all, textRect, world, withOpacity(kPlaceholderText, opacity));
}

}  // namespace engine

/*
 * Rasterises shapes and words into an array of float colours, stored row by row. Shape functions
 * return closures giving a distance, paint functions return closures giving a colour, and `fill`
 * asks both at each pixel's centre. Fills, words and pasted canvases end in `blend`, which does no
 * bounds check, so its callers clip first. `toImage` converts the result to packed bytes at the
 * end.
 */
#include "art/Canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/render/FontLibrary.h"
#include "engine/render/TextRender.h"

namespace art {

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float length(float x, float y) { return std::sqrt(x * x + y * y); }

}  // namespace

Color Color::mix(const Color& other, float t) const {
  return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
}

Color Color::shade(float amount) const {
  Color target = amount >= 0 ? Color{1, 1, 1, a} : Color{0, 0, 0, a};
  return mix(target, std::fabs(amount));
}

namespace shapes {

// Folds the point into one quadrant around the centre and measures from the corner arc's centre.
// The radius is capped at half the shorter side. For a 10 x 10 square with radius 2, the middle
// gives -3 - 2 = -5, five pixels inside.
Shape roundedRect(float x, float y, float w, float h, float radius) {
  const float hw = w / 2, hh = h / 2, cx = x + hw, cy = y + hh;
  const float r = std::min({radius, hw, hh});
  return [=](float px, float py) {
    float qx = std::fabs(px - cx) - (hw - r);
    float qy = std::fabs(py - cy) - (hh - r);
    return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
  };
}

Shape circle(float cx, float cy, float radius) {
  return [=](float px, float py) { return length(px - cx, py - cy) - radius; };
}

// The point is turned into the ellipse's own axes; as y runs down, positive degrees turn it
// clockwise on screen. Both radii must be above zero, since they divide.
Shape ellipse(float cx, float cy, float rx, float ry, float degrees) {
  const float c = std::cos(degrees * 3.14159265f / 180.0f), s = std::sin(degrees * 3.14159265f / 180.0f);
  return [=](float px, float py) {
    float dx = px - cx, dy = py - cy;
    float lx = dx * c + dy * s, ly = -dx * s + dy * c;
    // Distance in the unit circle's space, brought back by the shorter radius: exact on the
    // axes, close enough elsewhere for a one-pixel edge.
    return (length(lx / rx, ly / ry) - 1.0f) * std::min(rx, ry);
  };
}

Shape capsule(Point a, Point b, float width) {
  return [=](float px, float py) {
    float bx = b.x - a.x, by = b.y - a.y, qx = px - a.x, qy = py - a.y;
    float len2 = bx * bx + by * by;
    // Position of the nearest point along the segment. Clamping it to the ends makes them round,
    // and a segment of no length becomes a dot.
    float t = len2 > 0 ? clamp01((qx * bx + qy * by) / len2) : 0.0f;
    return length(qx - bx * t, qy - by * t) - width / 2;
  };
}

// The size is the distance to the nearest edge, the sign an even-odd count of edges crossed to the
// right of the point. The outline closes itself from last point to first. With no points the
// result is 1e9, which paints nothing.
Shape polygon(std::vector<Point> points) {
  return [pts = std::move(points)](float px, float py) {
    float best = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const Point& a = pts[j];
      const Point& b = pts[i];
      float ex = b.x - a.x, ey = b.y - a.y, wx = px - a.x, wy = py - a.y;
      float len2 = ex * ex + ey * ey;
      float t = len2 > 0 ? clamp01((wx * ex + wy * ey) / len2) : 0.0f;
      best = std::min(best, length(wx - ex * t, wy - ey * t));
      // The uneven comparison counts a corner shared by two edges once, and is false for a level
      // edge, so `ey` is not zero when it divides.
      if ((a.y > py) != (b.y > py) && px < a.x + (py - a.y) * ex / ey) inside = !inside;
    }
    return inside ? -best : best;
  };
}

Shape band(float x, float y, float w, float h) { return roundedRect(x, y, w, h, 0); }

// Ten corners 36 degrees apart, starting at the top and going clockwise, alternate between the
// outer and inner radius.
Shape star(float cx, float cy, float outer, float innerRatio) {
  std::vector<Point> points;
  for (int i = 0; i < 10; ++i) {
    const float rad = static_cast<float>(i) * 36.0f * 3.14159265f / 180.0f;
    const float len = i % 2 == 0 ? outer : outer * innerRatio;
    points.push_back({cx + len * std::sin(rad), cy - len * std::cos(rad)});
  }
  return polygon(std::move(points));
}

Shape outline(Shape inner, float width) {
  return [=](float px, float py) { return std::fabs(inner(px, py)) - width / 2; };
}

Shape unite(Shape a, Shape b) {
  return [=](float px, float py) { return std::min(a(px, py), b(px, py)); };
}

Shape intersect(Shape a, Shape b) {
  return [=](float px, float py) { return std::max(a(px, py), b(px, py)); };
}

// Negating `b` swaps its inside and outside, so this is `a` intersected with everything outside
// `b`.
Shape subtract(Shape a, Shape b) {
  return [=](float px, float py) { return std::max(a(px, py), -b(px, py)); };
}

}  // namespace shapes

namespace paints {

Paint solid(Color color) {
  return [=](float, float) { return color; };
}

Paint vertical(Color top, Color bottom, float y0, float y1) {
  return [=](float, float y) { return top.mix(bottom, y1 > y0 ? clamp01((y - y0) / (y1 - y0)) : 0.0f); };
}

Paint radial(Color inner, Color outer, float cx, float cy, float radius) {
  return [=](float x, float y) { return inner.mix(outer, clamp01(length(x - cx, y - cy) / radius)); };
}

}  // namespace paints

Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                                 Color{0, 0, 0, 0}) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("a canvas needs a positive size");
}

// Straight-alpha "over": the mixed colour is divided by the resulting alpha. White at half
// coverage on opaque black gives 0.5 grey with alpha 1; on a clear pixel the source colour stays
// unchanged and only alpha carries the coverage.
void Canvas::blend(int x, int y, Color src, float coverage) {
  float sa = src.a * coverage;
  if (sa <= 0) return;
  Color& dst = m_pixels[index(x, y)];
  float oa = sa + dst.a * (1 - sa);
  if (oa <= 0) return;
  auto channel = [&](float s, float d) { return (s * sa + d * dst.a * (1 - sa)) / oa; };
  dst = {channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b), oa};
}

void Canvas::fill(const Shape& shape, const Paint& paint) {
  for (int y = 0; y < m_height; ++y) {
    for (int x = 0; x < m_width; ++x) {
      float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
      // A pixel centre on the outline gets 0.5, one half a pixel inside gets 1, and one half a
      // pixel outside gets 0.
      float coverage = clamp01(0.5f - shape(cx, cy));
      if (coverage > 0) blend(x, y, paint(cx, cy), coverage);
    }
  }
}

void Canvas::drawText(const std::string& text, float x, float y, float w, float h, const Paint& paint,
                      TextStyle style) {
  // Glyphs are drawn at a large size and shrunk, so strokes stay smooth at every box size.
  constexpr float kSourceSize = 192;
  engine::detail::TextRequest request;
  request.text = text;
  request.fontPath = engine::detail::kDefaultCjkFont;
  request.fontSize = kSourceSize;
  // The outline is set in source pixels: weight 1 gives 4 at size 192, and it shrinks along with
  // the glyphs.
  request.outline = static_cast<int>(std::lround(style.weight * kSourceSize / 48));
  request.outlineColor = {255, 255, 255, 255};
  engine::detail::RenderedText rendered = engine::detail::renderText(request);
  if (!rendered.texture) throw std::runtime_error("no font could draw \"" + text + "\"");
  const std::shared_ptr<SDL_Surface> pixels = rendered.texture->getPixels();
  SDL_Surface* surface = pixels.get();
  const int sw = surface->w, sh = surface->h;
  // Reads only the top byte of a 32-bit pixel, as the colour comes from `paint`. Positions off the
  // surface count as clear, which lets `sample` reach past the edges.
  auto alphaAt = [&](int sx, int sy) -> float {
    if (sx < 0 || sy < 0 || sx >= sw || sy >= sh) return 0;
    auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                       sy * surface->pitch);
    return static_cast<float>(row[sx] >> 24) / 255.0f;
  };

  // The ink's own extent, so the box is filled by the strokes and not by the line's spacing.
  int x0 = sw, y0 = sh, x1 = -1, y1 = -1;
  for (int sy = 0; sy < sh; ++sy) {
    for (int sx = 0; sx < sw; ++sx) {
      if (alphaAt(sx, sy) > 0.03f) {
        x0 = std::min(x0, sx), y0 = std::min(y0, sy), x1 = std::max(x1, sx), y1 = std::max(y1, sy);
      }
    }
  }
  if (x1 < x0) return;  // a blank
  const float inkW = static_cast<float>(x1 - x0 + 1), inkH = static_cast<float>(y1 - y0 + 1);
  float scaleX = w / inkW, scaleY = h / inkH;
  // The smaller scale keeps both sides within the box. Ink of 160 x 180 in a 36 x 28 box scales by
  // 0.156 to about 25 x 28, leaving about 5.6 on the left.
  if (!style.stretch) scaleX = scaleY = std::min(scaleX, scaleY);
  const float drawnW = inkW * scaleX, drawnH = inkH * scaleY;
  const float left = x + (w - drawnW) / 2, top = y + (h - drawnH) / 2;

  auto sample = [&](float sx, float sy) {  // bilinear, in source pixels
    // Pixel centres lie at .5, so 3.5 reads pixel 3 alone. `floor` rather than a cast keeps the
    // weights within 0..1 left of zero.
    float fx = sx - 0.5f, fy = sy - 0.5f;
    int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
    float a = alphaAt(ix, iy) * (1 - tx) + alphaAt(ix + 1, iy) * tx;
    float b = alphaAt(ix, iy + 1) * (1 - tx) + alphaAt(ix + 1, iy + 1) * tx;
    return a * (1 - ty) + b * ty;
  };
  constexpr int kSub = 4;  // samples a side per target pixel
  // Clipped to the canvas because `blend` indexes directly; the upper limits are inclusive.
  const int px0 = std::max(0, static_cast<int>(std::floor(left)));
  const int py0 = std::max(0, static_cast<int>(std::floor(top)));
  const int px1 = std::min(m_width - 1, static_cast<int>(std::ceil(left + drawnW)));
  const int py1 = std::min(m_height - 1, static_cast<int>(std::ceil(top + drawnH)));
  for (int py = py0; py <= py1; ++py) {
    for (int px = px0; px <= px1; ++px) {
      float sum = 0;
      for (int j = 0; j < kSub; ++j) {
        for (int i = 0; i < kSub; ++i) {
          float tx = static_cast<float>(px) + (static_cast<float>(i) + 0.5f) / kSub;
          float ty = static_cast<float>(py) + (static_cast<float>(j) + 0.5f) / kSub;
          // Maps the target point back into the ink's rectangle, undoing the offset and scale.
          sum += sample(static_cast<float>(x0) + (tx - left) / scaleX, static_cast<float>(y0) + (ty - top) / scaleY);
        }
      }
      float coverage = sum / (kSub * kSub);
      if (coverage > 0.002f) {
        blend(px, py, paint(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f), coverage);
      }
    }
  }
}

void Canvas::paste(const Canvas& other, int x, int y) {
  for (int sy = 0; sy < other.m_height; ++sy) {
    for (int sx = 0; sx < other.m_width; ++sx) {
      int dx = x + sx, dy = y + sy;
      if (dx < 0 || dy < 0 || dx >= m_width || dy >= m_height) continue;
      blend(dx, dy, other.at(sx, sy), 1.0f);
    }
  }
}

void Canvas::fade(float opacity) {
  for (Color& c : m_pixels) c.a *= clamp01(opacity);
}

// Sizes round down, so 10 pixels by a factor of 3 give 3 and the last column is dropped. A side
// shorter than the factor gives one pixel, with its edge pixels repeated.
Canvas Canvas::shrunk(int factor) const {
  if (factor < 1) throw std::invalid_argument("a shrink factor is 1 or more");
  Canvas small(std::max(1, m_width / factor), std::max(1, m_height / factor));
  const float n = static_cast<float>(factor * factor);
  for (int y = 0; y < small.m_height; ++y) {
    for (int x = 0; x < small.m_width; ++x) {
      // Averaged with the colours weighted by their alpha, so clear pixels add no dark fringe.
      Color sum{0, 0, 0, 0};
      for (int j = 0; j < factor; ++j) {
        for (int i = 0; i < factor; ++i) {
          const Color& c = at(std::min(m_width - 1, x * factor + i), std::min(m_height - 1, y * factor + j));
          sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
        }
      }
      Color& out = small.m_pixels[small.index(x, y)];
      // Colour is divided by the summed alpha, but alpha by the block's size: one opaque red pixel
      // among three clear ones gives pure red at alpha 0.25.
      out = sum.a > 0 ? Color{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / n} : Color{0, 0, 0, 0};
    }
  }
  return small;
}

engine::PixelImage Canvas::toImage() const {
  engine::PixelImage image;
  image.width = m_width;
  image.height = m_height;
  image.pixels.reserve(m_pixels.size());
  auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(clamp01(v) * 255.0f)); };
  for (const Color& c : m_pixels) {
    // Fully clear pixels carry no colour, so the files compress well and compare exactly.
    if (byte(c.a) == 0) {
      image.pixels.push_back(0);
      continue;
    }
    // Packed as alpha, red, green, blue from the top byte down: opaque red is 0xFFFF0000.
    image.pixels.push_back((byte(c.a) << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b));
  }
  return image;
}

}  // namespace art

#pragma once
// The art program's drawing surface: a small RGBA picture in memory with antialiased shapes and
// words, written out through the engine's image writer.
//
// Coordinates are in pixels from the top-left corner, y down (as in the PNG written), with pixel
// (x, y) covering [x, x + 1) x [y, y + 1). Shapes are signed distance functions (negative
// inside, in pixels); a pixel's coverage is taken from the distance at its centre, which gives
// a one-pixel antialiased edge at any size. Colours are straight (not premultiplied) and every
// fill blends "over" what is there, so a shape drawn on a transparent canvas keeps clean edges
// when the picture is later blended onto the table.
//
// Words go through the engine's text renderer (SDL2_ttf, the client's CJK font), drawn large and
// shrunk into the box asked for, so one way of drawing words serves every picture.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/PixelImage.h"

namespace art {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;  // 0..1

  static Color rgb(int r, int g, int b, float a = 1.0f) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a};
  }
  Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Mixed towards `other` by t (0: this, 1: other), alpha included.
  Color mix(const Color& other, float t) const;
  // Lighter (amount > 0, towards white) or darker (amount < 0, towards black).
  Color shade(float amount) const;
};

struct Point {
  float x = 0, y = 0;
};

// A shape: the signed distance of a point to its outline, negative inside.
using Shape = std::function<float(float x, float y)>;
// What fills a shape: the colour at a point.
using Paint = std::function<Color(float x, float y)>;

namespace shapes {
Shape roundedRect(float x, float y, float w, float h, float radius);
Shape circle(float cx, float cy, float radius);
Shape ellipse(float cx, float cy, float rx, float ry, float degrees = 0);
// A segment with round ends: a stroke of `width` from a to b.
Shape capsule(Point a, Point b, float width);
Shape polygon(std::vector<Point> points);
// A plain rectangle.
Shape band(float x, float y, float w, float h);
// A five-pointed star, point up, its inner corners at `innerRatio` of the outer radius.
Shape star(float cx, float cy, float outer, float innerRatio = 0.45f);
// The band of `width` centred on another shape's outline.
Shape outline(Shape inner, float width);
Shape unite(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
}  // namespace shapes

namespace paints {
Paint solid(Color color);
// From `top` at y0 to `bottom` at y1.
Paint vertical(Color top, Color bottom, float y0, float y1);
// From `inner` at the centre to `outer` at the radius.
Paint radial(Color inner, Color outer, float cx, float cy, float radius);
}  // namespace paints

// How words are drawn: `weight` thickens the strokes (0: the font as it is; 1 to 3: heavier);
// the glyphs keep their proportions unless `stretch`.
struct TextStyle {
  float weight = 0;
  bool stretch = false;
};

class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return m_width; }
  int height() const { return m_height; }

  void fill(const Shape& shape, const Paint& paint);
  void fill(const Shape& shape, const Color& color) { fill(shape, paints::solid(color)); }

  // Draws `text` (one line) as large as fits the box, centred in it (see TextStyle). The box is
  // filled by the glyphs' ink, not by the font's line height.
  void drawText(const std::string& text, float x, float y, float w, float h, const Paint& paint, TextStyle style);
  void drawText(const std::string& text, float x, float y, float w, float h, const Color& color,
                TextStyle style = {}) {
    drawText(text, x, y, w, h, paints::solid(color), style);
  }

  // Draws another canvas with its top-left corner at (x, y) (whole pixels).
  void paste(const Canvas& other, int x, int y);
  // Multiplies every pixel's alpha by `opacity`.
  void fade(float opacity);
  // A copy `factor` times smaller on each side, each pixel the average of its block (a picture
  // drawn large and shrunk, as a face set small onto a small tile).
  Canvas shrunk(int factor) const;

  const Color& at(int x, int y) const { return m_pixels[index(x, y)]; }
  engine::PixelImage toImage() const;

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x);
  }
  void blend(int x, int y, Color color, float coverage);

  int m_width;
  int m_height;
  std::vector<Color> m_pixels;
};

}  // namespace art

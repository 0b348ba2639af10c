/*
 * Small value types for points, sizes, rectangles, colours and affine maps, nearly all usable in
 * constant expressions. A Transform carries points and rectangles between coordinate spaces:
 * products chain a node's map onto its parent's, and the inverse leads back. Rectangles stay
 * axis-aligned, so mapping one yields its bounding box. Equality compares members exactly, with no
 * tolerance for rounding.
 */
#pragma once
// Plane geometry of the node tree. Coordinates are in points with the origin at the bottom-left
// and y growing upwards; rotations are in degrees, clockwise positive, as a designer sees them.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float px, float py) : x(px), y(py) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;

  // Computed with hypot, so squaring large components does not overflow on the way; (3, 4) gives
  // 5.
  float length() const { return std::hypot(x, y); }
  float distance(Vec2 o) const { return (*this - o).length(); }

  // Only declared here, because Vec2 is still incomplete inside its own body. The definitions
  // follow the struct and are inline, so many sources can include this header. The other types do
  // the same.
  static const Vec2 ZERO;
  static const Vec2 ANCHOR_MIDDLE;
  static const Vec2 ANCHOR_BOTTOM_LEFT;
};
inline constexpr Vec2 Vec2::ZERO{0.0f, 0.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.0f, 0.0f};

struct Size {
  float width = 0.0f;
  float height = 0.0f;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size&) const = default;
  constexpr Size operator*(float s) const { return {width * s, height * s}; }

  static const Size ZERO;
};
inline constexpr Size Size::ZERO{0.0f, 0.0f};

// The origin is the corner with the smallest x and y, provided the size is not negative. Nothing
// normalises a rectangle: with a negative width getMaxX lies left of getMinX and containsPoint is
// false for every point.
struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
  constexpr bool operator==(const Rect&) const = default;

  constexpr float getMinX() const { return origin.x; }
  constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
  constexpr float getMaxX() const { return origin.x + size.width; }
  constexpr float getMinY() const { return origin.y; }
  constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
  constexpr float getMaxY() const { return origin.y + size.height; }

  // Edges count as inside, so a tap on the very border of a button still hits it.
  constexpr bool containsPoint(Vec2 p) const {
    // Two rectangles side by side both contain the points of their shared edge, so a caller that
    // needs a single hit must choose by order.
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  // Rectangles that only touch along an edge intersect, matching containsPoint.
  constexpr bool intersectsRect(const Rect& o) const {
    // Rejects only a real gap on one of the axes. For (0, 0, 10, 10) and (10, 0, 5, 5) the test 10
    // < 10 is false, so they intersect.
    return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
             o.getMaxY() < getMinY());
  }
  constexpr bool intersects(const Rect& o) const { return intersectsRect(o); }
  // The smallest rectangle covering both. An empty one still counts as a point: ZERO united with
  // (5, 5, 1, 1) gives (0, 0, 6, 6), so do not start a running union from ZERO unless the origin
  // belongs in it.
  Rect unionWithRect(const Rect& o) const {
    const float minX = std::min(getMinX(), o.getMinX());
    const float minY = std::min(getMinY(), o.getMinY());
    const float maxX = std::max(getMaxX(), o.getMaxX());
    const float maxY = std::max(getMaxY(), o.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
  }

  static const Rect ZERO;
};
inline constexpr Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};

// A default colour is white, not black, since each channel starts at 255.
struct Color3B {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;

  constexpr Color3B() = default;
  constexpr Color3B(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}
  constexpr bool operator==(const Color3B&) const = default;

  static const Color3B WHITE;
  static const Color3B BLACK;
  static const Color3B RED;
  static const Color3B GREEN;
  static const Color3B BLUE;
  static const Color3B YELLOW;
  static const Color3B ORANGE;
  static const Color3B GRAY;
  static const Color3B MAGENTA;
};
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};
inline constexpr Color3B Color3B::ORANGE{255, 127, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};
inline constexpr Color3B Color3B::MAGENTA{255, 0, 255};

// Defaults to opaque white.
struct Color4B {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;

  constexpr Color4B() = default;
  constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
      : r(red), g(green), b(blue), a(alpha) {}
  constexpr Color4B(Color3B c, std::uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
  constexpr bool operator==(const Color4B&) const = default;
  // Drops the alpha; the channels are returned unchanged, not multiplied by it.
  constexpr Color3B rgb() const { return {r, g, b}; }

  static const Color4B WHITE;
  static const Color4B BLACK;
};
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};

// A 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
// `lhs * rhs` is the map that applies rhs first, then lhs, so world = parentWorld * local.
struct Transform {
  // (a, b) is where the x axis unit lands, (c, d) where the y axis unit lands, and (tx, ty) where
  // the origin lands. The defaults form the identity.
  float a = 1.0f;
  float b = 0.0f;
  float c = 0.0f;
  float d = 1.0f;
  float tx = 0.0f;
  float ty = 0.0f;

  constexpr Transform() = default;
  constexpr Transform(float pa, float pb, float pc, float pd, float ptx, float pty)
      : a(pa), b(pb), c(pc), d(pd), tx(ptx), ty(pty) {}
  constexpr bool operator==(const Transform&) const = default;

  static constexpr Transform identity() { return {}; }
  static constexpr Transform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static constexpr Transform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Clockwise positive: with y up, (1, 0) turned by 90 degrees lands on (0, -1).
  static Transform rotation(float degrees) {
    // The angle is worked out in double and narrowed at the end. A quarter turn still leaves a
    // cosine near 6e-17 instead of 0, so compare rotated results with a tolerance.
    const double rad = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
    const auto cs = static_cast<float>(std::cos(rad));
    const auto sn = static_cast<float>(std::sin(rad));
    return {cs, -sn, sn, cs, 0, 0};
  }

  // Order matters: translation(10, 0) * scaling(2, 2) takes (1, 1) to (12, 2), while the factors
  // swapped take it to (22, 2).
  constexpr Transform operator*(const Transform& r) const {
    return {a * r.a + c * r.b, b * r.a + d * r.b, a * r.c + c * r.d,
            b * r.c + d * r.d, a * r.tx + c * r.ty + tx, b * r.tx + d * r.ty + ty};
  }
  // Treats p as a position, so the translation is added. To map an offset, take the difference of
  // two mapped points.
  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Axis-aligned box around the mapped rectangle.
  Rect apply(const Rect& r) const {
    // A rotation can bring any corner to the outside, so all four are mapped. A 10 by 10 square
    // turned by 45 degrees gets a box about 14.14 wide, and applying the inverse to that box does
    // not give the square back.
    const Vec2 p0 = apply(Vec2{r.getMinX(), r.getMinY()});
    const Vec2 p1 = apply(Vec2{r.getMaxX(), r.getMinY()});
    const Vec2 p2 = apply(Vec2{r.getMinX(), r.getMaxY()});
    const Vec2 p3 = apply(Vec2{r.getMaxX(), r.getMaxY()});
    const float minX = std::min({p0.x, p1.x, p2.x, p3.x});
    const float maxX = std::max({p0.x, p1.x, p2.x, p3.x});
    const float minY = std::min({p0.y, p1.y, p2.y, p3.y});
    const float maxY = std::max({p0.y, p1.y, p2.y, p3.y});
    return {minX, minY, maxX - minX, maxY - minY};
  }
  // The signed factor by which areas grow; it is negative when the map mirrors.
  constexpr float determinant() const { return a * d - b * c; }
  // A singular map (a zero scale) has no inverse; the identity is returned so that hit tests
  // against a collapsed node simply miss instead of producing NaNs.
  constexpr Transform inverse() const {
    const float det = determinant();
    if (det == 0.0f) return {};
    const float inv = 1.0f / det;
    // Undoes the translation as well. For a scale of 2 with tx = 10 the determinant is 4, giving a
    // scale of 0.5 and tx = -5, so 12 maps back to 1.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
  }
};

}  // namespace engine

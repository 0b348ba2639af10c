/*
 * Builds a finished switch track canvas and a repeating lattice shape to be filled or combined
 * like other shapes.
 */
#include "art/Pieces.h"

#include <algorithm>
#include <cmath>

namespace art::pieces {

using namespace shapes;

Canvas switchTrack(bool on) {
  constexpr int w = 120, h = 52;
  Canvas c(w, h);
  const Color top = on ? Color::rgb(120, 214, 110) : Color::rgb(160, 160, 160);
  const Color bottom = on ? Color::rgb(34, 132, 54) : Color::rgb(92, 92, 92);
  c.fill(roundedRect(2, 4, w - 4, h - 6, 23), Color::rgb(0, 0, 0, 0.35f));
  c.fill(roundedRect(2, 2, w - 4, h - 6, 23), paints::vertical(top, bottom, 2, h - 4));
  // Centred one pixel inside the track, so the two-pixel rim ends at its edge.
  c.fill(outline(roundedRect(3, 3, w - 6, h - 8, 22), 2.0f), Color::rgb(244, 196, 64, 0.9f));
  const Color white = Color::rgb(255, 255, 255);
  if (on) {
    c.drawText("开", 14, 11, 36, 28, white, {.weight = 1.0f});
  } else {
    c.drawText("关", 70, 11, 36, 28, white, {.weight = 1.0f});
  }
  return c;
}

Shape lattice(float step, float halfWidth) {
  return [=](float x, float y) {
    // `fmod` keeps the sign of its input; the added 80 steps keep `x - y` positive until y exceeds
    // x by that much.
    const float u = std::fmod(x + y, step), v = std::fmod(x - y + 80 * step, step);
    const float du = std::min(u, step - u), dv = std::min(v, step - v);
    // `x + y` grows by 1.414 per pixel travelled across a line, so dividing restores pixels.
    return std::min(du, dv) / 1.41421356f - halfWidth;
  };
}

}  // namespace art::pieces

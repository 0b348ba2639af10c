// The dice of the table: "games/common/mj/shezi.plist" with the faces "000001.png" to
// "000006.png", shown left and right of the table's centre when a roll ends. Ivory cubes seen
// from above with a lit top-left and a shaded bottom-right; the one and the four have red pips,
// the others dark blue, as Chinese dice do.
#include <string>
#include <utility>
#include <vector>

#include "art/ArtGroup.h"

namespace art {

namespace {

using namespace shapes;

constexpr int kSide = 44;

Canvas dieFace(int value) {
  Canvas c(kSide, kSide);
  const float s = kSide - 2.0f;
  c.fill(roundedRect(2, 2, s, s, 9), Color::rgb(0, 0, 0, 0.35f));
  c.fill(roundedRect(0, 0, s, s, 9), Color::rgb(120, 110, 96));
  c.fill(roundedRect(1, 1, s - 2, s - 2, 8),
         paints::radial(Color::rgb(255, 253, 246), Color::rgb(214, 204, 184), s * 0.35f, s * 0.3f, s * 0.95f));
  c.fill(outline(roundedRect(4, 4, s - 8, s - 8, 6), 1.0f), Color::rgb(255, 255, 255, 0.6f));

  const float a = s * 0.25f, m = s * 0.5f, b = s * 0.75f;
  std::vector<std::pair<float, float>> pips;
  switch (value) {
    case 1: pips = {{m, m}}; break;
    case 2: pips = {{a, a}, {b, b}}; break;
    case 3: pips = {{a, a}, {m, m}, {b, b}}; break;
    case 4: pips = {{a, a}, {b, a}, {a, b}, {b, b}}; break;
    case 5: pips = {{a, a}, {b, a}, {m, m}, {a, b}, {b, b}}; break;
    default: pips = {{a, a}, {b, a}, {a, m}, {b, m}, {a, b}, {b, b}}; break;
  }
  const bool red = value == 1 || value == 4;
  const Color pip = red ? Color::rgb(206, 30, 36) : Color::rgb(28, 36, 84);
  const float r = value == 1 ? 7.5f : 4.3f;
  for (auto [x, y] : pips) {
    c.fill(circle(x + 0.6f, y + 0.8f, r), Color::rgb(255, 255, 255, 0.8f));
    c.fill(circle(x, y, r), paints::radial(pip.shade(0.2f), pip.shade(-0.25f), x - r * 0.3f, y - r * 0.3f, r * 1.3f));
  }
  return c;
}

}  // namespace

void drawMjDice(ArtOutput& out) {
  Atlas dice;
  for (int v = 1; v <= 6; ++v) dice.add("00000" + std::to_string(v) + ".png", dieFace(v));
  out.writeAtlas("games/common/mj/shezi.plist", dice);
}

}  // namespace art

// The table settings dialog's switch, under "games/common/mj/common/set/" (120 x 52 each):
//   "set_switch_on.png"   on: a green track, "开" on the left, the white knob on the right
//   "set_switch_off.png"  off: a grey track, the knob on the left, "关" on the right
#include "art/ArtGroup.h"

namespace art {

namespace {

using namespace shapes;

const Color kWhite = Color::rgb(255, 255, 255);
const Color kShadow = Color::rgb(0, 0, 0, 0.35f);

Canvas switchPicture(bool on) {
  constexpr int w = 120, h = 52;
  Canvas c(w, h);
  const Color top = on ? Color::rgb(120, 214, 110) : Color::rgb(160, 160, 160);
  const Color bottom = on ? Color::rgb(34, 132, 54) : Color::rgb(92, 92, 92);
  c.fill(roundedRect(2, 4, w - 4, h - 6, 23), kShadow);
  c.fill(roundedRect(2, 2, w - 4, h - 6, 23), paints::vertical(top, bottom, 2, h - 4));
  c.fill(outline(roundedRect(3, 3, w - 6, h - 8, 22), 2.0f), Color::rgb(244, 196, 64, 0.9f));
  const float knobX = on ? w - 26.0f : 26.0f;
  c.fill(circle(knobX + 1, 25, 19), kShadow);
  c.fill(circle(knobX, 24, 19), paints::vertical(kWhite, Color::rgb(214, 214, 214), 5, 43));
  if (on) {
    c.drawText("开", 14, 11, 36, 28, kWhite, {.weight = 1.0f});
  } else {
    c.drawText("关", 70, 11, 36, 28, kWhite, {.weight = 1.0f});
  }
  return c;
}

}  // namespace

void drawMjSettings(ArtOutput& out) {
  out.writeImage("games/common/mj/common/set/set_switch_on.png", switchPicture(true));
  out.writeImage("games/common/mj/common/set/set_switch_off.png", switchPicture(false));
}

}  // namespace art

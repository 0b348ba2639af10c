// The table settings dialog's switch, under "games/common/mj/common/set/" (120 x 52 each):
//   "set_switch_on.png"   on: a green track, "开" on the left, the white knob on the right
//   "set_switch_off.png"  off: a grey track, the knob on the left, "关" on the right
#include "art/ArtGroup.h"
#include "art/Pieces.h"

namespace art {

namespace {

using namespace shapes;

const Color kWhite = Color::rgb(255, 255, 255);
const Color kShadow = Color::rgb(0, 0, 0, 0.35f);

Canvas switchPicture(bool on) {
  Canvas c = pieces::switchTrack(on);
  const float knobX = on ? 94.0f : 26.0f;
  c.fill(circle(knobX + 1, 25, 19), kShadow);
  c.fill(circle(knobX, 24, 19), paints::vertical(kWhite, Color::rgb(214, 214, 214), 5, 43));
  return c;
}

}  // namespace

void drawMjSettings(ArtOutput& out) {
  out.writeImage("games/common/mj/common/set/set_switch_on.png", switchPicture(true));
  out.writeImage("games/common/mj/common/set/set_switch_off.png", switchPicture(false));
}

}  // namespace art

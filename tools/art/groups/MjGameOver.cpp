// The bean-room result dialog's marks, under "games/common/mj/gameover/":
//   "img_ypdx.png"   240 x 76  the several-winners mark: a red plaque, "一炮多响" in gold
//   "img_pochan.png" 120 x 64  the broke stamp: a red frame with "破产"
//   "icon_bean.png"   32 x 32  a gold bean beside a seat's beans
#include "art/ArtGroup.h"

namespace art {

namespace {

using namespace shapes;

const Color kGold = Color::rgb(255, 222, 110);
const Color kRed = Color::rgb(196, 36, 36);
const Color kShadow = Color::rgb(0, 0, 0, 0.35f);

Canvas severalWinners() {
  constexpr int w = 240, h = 76;
  Canvas c(w, h);
  c.fill(roundedRect(3, 6, w - 6, h - 8, 14), kShadow);
  c.fill(roundedRect(3, 3, w - 6, h - 8, 14), paints::vertical(Color::rgb(230, 70, 56), Color::rgb(150, 20, 20), 3, h - 5));
  c.fill(outline(roundedRect(7, 7, w - 14, h - 16, 11), 2.5f), kGold);
  c.drawText("一炮多响", 20, 14, w - 40, h - 32, kGold, {.weight = 1.5f});
  return c;
}

Canvas broke() {
  constexpr int w = 120, h = 64;
  Canvas c(w, h);
  c.fill(outline(roundedRect(4, 4, w - 8, h - 8, 8), 4.0f), kRed.withAlpha(0.9f));
  c.fill(outline(roundedRect(11, 11, w - 22, h - 22, 5), 1.5f), kRed.withAlpha(0.8f));
  c.drawText("破产", 18, 15, w - 36, h - 30, kRed, {.weight = 1.5f});
  return c;
}

Canvas bean() {
  constexpr int w = 32, h = 32;
  Canvas c(w, h);
  c.fill(ellipse(16, 17, 12, 14, 25), kShadow);
  c.fill(ellipse(16, 16, 12, 14, 25), paints::radial(Color::rgb(255, 240, 160), Color::rgb(214, 150, 20), 12, 11, 16));
  c.fill(ellipse(12, 11, 4, 5, 25), Color::rgb(255, 255, 230, 0.7f));
  return c;
}

}  // namespace

void drawMjGameOver(ArtOutput& out) {
  out.writeImage("games/common/mj/gameover/img_ypdx.png", severalWinners());
  out.writeImage("games/common/mj/gameover/img_pochan.png", broke());
  out.writeImage("games/common/mj/gameover/icon_bean.png", bean());
}

}  // namespace art

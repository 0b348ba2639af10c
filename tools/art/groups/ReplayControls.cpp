// The pictures of the replay controls, under "hall/friendRoom/": the strip they stand on
// ("videoPanel.png", 420 x 120, a dark glass bar with a gold rim) and the round buttons on it
// (96 x 96 each, a symbol over a one-word caption):
//   "boFang.png"   playing: the play triangle, "播放" (green)
//   "zanTing.png"  paused: the two pause bars, "暂停" (amber)
//   "boFang1.png"  the toggle while it does not work yet: the play triangle in grey
//   "kuaiJin.png"  step to the next discard: the double triangle, "快进" (blue)
//   "kuaiJin1.png" the same in grey, while stepping is not possible
//   "fanHui.png"   back to the hall: the return arrow, "返回" (red)
#include <string>

#include "art/ArtGroup.h"

namespace art {

namespace {

using namespace shapes;

const Color kGold = Color::rgb(244, 196, 64);
const Color kWhite = Color::rgb(255, 255, 255);
const Color kShadow = Color::rgb(0, 0, 0, 0.4f);

constexpr int kButton = 96;

Canvas panel() {
  constexpr int w = 420, h = 120;
  Canvas c(w, h);
  c.fill(roundedRect(2, 5, w - 4, h - 7, 40), kShadow);
  c.fill(roundedRect(2, 2, w - 4, h - 8, 40), paints::vertical(Color::rgb(40, 52, 48, 0.75f),
                                                                Color::rgb(12, 18, 16, 0.75f), 2, h - 6));
  c.fill(roundedRect(14, 8, w - 28, 34, 18), kWhite.withAlpha(0.08f));
  c.fill(outline(roundedRect(3, 3, w - 6, h - 10, 39), 2.4f), kGold.withAlpha(0.9f));
  return c;
}

// A round button in two tones, its symbol drawn by `symbol` in white, its caption below.
template <class Symbol>
Canvas roundButton(Color top, Color bottom, const std::string& caption, Symbol symbol) {
  Canvas c(kButton, kButton);
  const float r = kButton / 2.0f - 3;
  c.fill(circle(kButton / 2.0f + 1, kButton / 2.0f + 2, r), kShadow);
  c.fill(circle(kButton / 2.0f, kButton / 2.0f, r), paints::vertical(top, bottom, 3, kButton - 3));
  c.fill(ellipse(kButton / 2.0f, 26, 30, 14), kWhite.withAlpha(0.16f));
  c.fill(outline(circle(kButton / 2.0f, kButton / 2.0f, r - 1), 2.2f), kGold.withAlpha(0.9f));
  symbol(c);
  if (!caption.empty()) c.drawText(caption, 24, 62, 48, 20, kWhite, {.weight = 1.0f});
  return c;
}

void playSymbol(Canvas& c, Color ink) { c.fill(polygon({{36, 20}, {36, 56}, {66, 38}}), ink); }

void pauseSymbol(Canvas& c, Color ink) {
  c.fill(roundedRect(34, 20, 10, 36, 3), ink);
  c.fill(roundedRect(52, 20, 10, 36, 3), ink);
}

void stepSymbol(Canvas& c, Color ink) {
  c.fill(polygon({{24, 22}, {24, 54}, {48, 38}}), ink);
  c.fill(polygon({{46, 22}, {46, 54}, {70, 38}}), ink);
}

void backSymbol(Canvas& c, Color ink) {
  // A hook bending back to the left, ending in an arrow head.
  c.fill(capsule({40, 30}, {58, 30}, 7), ink);
  c.fill(outline(intersect(circle(58, 40, 10), band(58, 20, 20, 40)), 3.5f), ink);
  c.fill(capsule({58, 50}, {42, 50}, 7), ink);
  c.fill(polygon({{26, 30}, {42, 18}, {42, 42}}), ink);
}

const Color kGreyTop = Color::rgb(150, 150, 150);
const Color kGreyBottom = Color::rgb(86, 86, 86);
const Color kGreyInk = Color::rgb(210, 210, 210);

}  // namespace

void drawReplayControls(ArtOutput& out) {
  out.writeImage("hall/friendRoom/videoPanel.png", panel());
  out.writeImage("hall/friendRoom/boFang.png",
                 roundButton(Color::rgb(96, 200, 110), Color::rgb(26, 120, 52), "播放",
                             [](Canvas& c) { playSymbol(c, kWhite); }));
  out.writeImage("hall/friendRoom/zanTing.png",
                 roundButton(Color::rgb(255, 196, 80), Color::rgb(196, 110, 16), "暂停",
                             [](Canvas& c) { pauseSymbol(c, kWhite); }));
  out.writeImage("hall/friendRoom/boFang1.png",
                 roundButton(kGreyTop, kGreyBottom, "播放", [](Canvas& c) { playSymbol(c, kGreyInk); }));
  out.writeImage("hall/friendRoom/kuaiJin.png",
                 roundButton(Color::rgb(100, 170, 255), Color::rgb(24, 82, 196), "快进",
                             [](Canvas& c) { stepSymbol(c, kWhite); }));
  out.writeImage("hall/friendRoom/kuaiJin1.png",
                 roundButton(kGreyTop, kGreyBottom, "快进", [](Canvas& c) { stepSymbol(c, kGreyInk); }));
  out.writeImage("hall/friendRoom/fanHui.png",
                 roundButton(Color::rgb(255, 120, 100), Color::rgb(176, 34, 30), "返回",
                             [](Canvas& c) { backSymbol(c, kWhite); }));
}

}  // namespace art

// The in-room menu windows' pictures:
//   "hall/gameCommon/menu/icon_setting.png", "icon_tuoguan.png", "icon_back.png"
//       the menu's three round buttons (84 x 84): a gear, a robot's head (auto play), a door
//       with an arrow (leave)
//   "hall/gameCommon/setting/check_bg1.png", "check_bg0.png"
//       a switch's track (120 x 52): on green with "开" on the left, off grey with "关" on the
//       right; the knob "seek.png" (46 x 46) lies on the free end
//   "hall/gameCommon/setting/radio_bg.png", "radio_sel.png"
//       a radio choice's ring and its selection dot (40 x 40 each)
//   "hall/gameCommon/playerInfo/sex_1.png", "sex_2.png"
//       the player card's sex mark (44 x 44): a blue man's sign, a pink woman's sign
//   "hall/gameCommon/playerInfo/prop_bg.png" (106 x 150) and "prop_1.png" to "prop_5.png" (96 x 124)
//       the card's magic props on their plaque, in the order of the table's magic faces: rose,
//       kiss, egg, beer, bomb, each a picture above its word
//   "games/hongzhong/hongzhong/fangma.plist" (110 x 150 frames)
//       the bonus-tile show's card: the back "startFrame.png", then the turn "fanma1.png" to
//       "fanma5.png" (the back narrowing, the front widening; the last frame is the plain front
//       the tile face is laid on)
//   "games/hongzhong/hongzhong/fanmalight.plist" (64 x 64 frames, shown at scale 3)
//       a hit's shine "fanmalight1.png" to "fanmalight14.png": a golden burst that grows and fades
#include <algorithm>
#include <cmath>
#include <string>

#include "art/ArtGroup.h"
#include "art/Pieces.h"

namespace art {

namespace {

using namespace shapes;

const Color kGold = Color::rgb(244, 196, 64);
const Color kCream = Color::rgb(255, 240, 200);
const Color kWhite = Color::rgb(255, 255, 255);
const Color kShadow = Color::rgb(0, 0, 0, 0.35f);
constexpr float kPi = 3.14159265f;

Canvas roundIcon(void (*glyph)(Canvas&)) {
  Canvas c(84, 84);
  c.fill(circle(43, 44, 39), kShadow);
  c.fill(circle(42, 42, 39), paints::vertical(Color::rgb(86, 134, 108), Color::rgb(28, 58, 44), 3, 81));
  c.fill(outline(circle(42, 42, 37), 2.5f), kGold.withAlpha(0.9f));
  glyph(c);
  return c;
}

void gearGlyph(Canvas& c) {
  Shape wheel = circle(42, 42, 17);
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * kPi / 4;
    wheel = unite(wheel, capsule({42 + 16 * std::cos(a), 42 + 16 * std::sin(a)},
                                 {42 + 23 * std::cos(a), 42 + 23 * std::sin(a)}, 8));
  }
  c.fill(subtract(wheel, circle(42, 42, 7)), kCream);
}

void robotGlyph(Canvas& c) {
  c.fill(capsule({42, 16}, {42, 24}, 3), kCream);
  c.fill(circle(42, 15, 4), kCream);
  c.fill(roundedRect(22, 25, 40, 32, 8), kCream);
  c.fill(band(17, 35, 5, 12), kCream);
  c.fill(band(62, 35, 5, 12), kCream);
  c.fill(circle(33, 39, 4.5f), Color::rgb(40, 80, 60));
  c.fill(circle(51, 39, 4.5f), Color::rgb(40, 80, 60));
  c.fill(roundedRect(33, 48, 18, 4, 2), Color::rgb(40, 80, 60));
  c.fill(roundedRect(30, 60, 24, 8, 3), kCream);
}

void leaveGlyph(Canvas& c) {
  // A door frame open to the right, with an arrow leaving through it.
  c.fill(outline(roundedRect(20, 18, 28, 48, 3), 3.5f), kCream);
  c.fill(band(40, 24, 12, 36), Color::rgb(56, 96, 76));
  c.fill(capsule({34, 42}, {58, 42}, 6), kCream);
  c.fill(polygon({{54, 31}, {68, 42}, {54, 53}}), kCream);
}

Canvas knob() {
  Canvas c(46, 46);
  c.fill(circle(24, 24, 20), kShadow);
  c.fill(circle(23, 22, 20), paints::vertical(kWhite, Color::rgb(210, 210, 210), 2, 42));
  c.fill(outline(circle(23, 22, 19), 1.2f), Color::rgb(150, 150, 150));
  return c;
}

Canvas radioRing() {
  Canvas c(40, 40);
  c.fill(circle(20, 21, 17), kShadow);
  c.fill(circle(20, 20, 17), Color::rgb(250, 246, 232));
  c.fill(outline(circle(20, 20, 16), 2.5f), kGold);
  return c;
}

Canvas radioDot() {
  Canvas c(40, 40);
  c.fill(circle(20, 20, 9), paints::radial(Color::rgb(255, 150, 60), Color::rgb(210, 70, 20), 17, 17, 12));
  return c;
}

Canvas sexMark(bool man) {
  Canvas c(44, 44);
  const Color fill = man ? Color::rgb(60, 130, 230) : Color::rgb(236, 90, 150);
  c.fill(circle(22, 23, 20), kShadow);
  c.fill(circle(22, 22, 20), paints::vertical(fill.shade(0.25f), fill.shade(-0.15f), 2, 42));
  if (man) {
    c.fill(outline(circle(19, 25, 8), 3.2f), kWhite);
    c.fill(capsule({25, 19}, {32, 12}, 3.2f), kWhite);
    c.fill(polygon({{24, 10}, {34, 10}, {34, 20}}), kWhite);
  } else {
    c.fill(outline(circle(22, 17, 8), 3.2f), kWhite);
    c.fill(capsule({22, 25}, {22, 36}, 3.2f), kWhite);
    c.fill(capsule({17, 31}, {27, 31}, 3.2f), kWhite);
  }
  return c;
}

Canvas propPlaque() {
  constexpr int w = 106, h = 150;
  Canvas c(w, h);
  c.fill(roundedRect(2, 3, w - 4, h - 4, 14), kShadow);
  c.fill(roundedRect(2, 2, w - 4, h - 4, 14), paints::vertical(Color::rgb(250, 242, 220), Color::rgb(222, 204, 160), 2, h));
  c.fill(outline(roundedRect(4, 4, w - 8, h - 8, 12), 2.0f), kGold);
  return c;
}

void roseGlyph(Canvas& c) {
  c.fill(capsule({48, 56}, {48, 86}, 4), Color::rgb(60, 150, 60));
  c.fill(ellipse(38, 72, 9, 5, -30), Color::rgb(70, 170, 70));
  const Color red = Color::rgb(214, 30, 70);
  for (int i = 0; i < 5; ++i) {
    const float a = static_cast<float>(i) * 2 * kPi / 5 - kPi / 2;
    c.fill(circle(48 + 13 * std::cos(a), 38 + 13 * std::sin(a), 12), red.shade(-0.1f));
  }
  c.fill(circle(48, 38, 12), red);
  c.fill(outline(circle(48, 38, 6), 2.0f), red.shade(-0.35f));
}

void kissGlyph(Canvas& c) {
  const Color lip = Color::rgb(230, 40, 90);
  c.fill(unite(ellipse(38, 40, 17, 11, 12), ellipse(58, 40, 17, 11, -12)), lip);
  c.fill(ellipse(48, 56, 26, 12), lip.shade(-0.1f));
  c.fill(capsule({26, 48}, {70, 48}, 2.5f), lip.shade(-0.45f));
  c.fill(ellipse(40, 58, 7, 3), kWhite.withAlpha(0.5f));
}

void eggGlyph(Canvas& c) {
  c.fill(ellipse(49, 50, 25, 32), kShadow);
  c.fill(ellipse(48, 48, 25, 32), paints::radial(Color::rgb(255, 252, 240), Color::rgb(232, 206, 160), 40, 36, 40));
}

void beerGlyph(Canvas& c) {
  c.fill(outline(roundedRect(62, 34, 18, 28, 8), 5.0f), Color::rgb(230, 230, 230));
  c.fill(roundedRect(20, 26, 44, 56, 6), paints::vertical(Color::rgb(255, 206, 60), Color::rgb(222, 140, 20), 26, 82));
  c.fill(unite(unite(circle(26, 24, 9), circle(40, 20, 11)), unite(circle(54, 22, 10), circle(62, 28, 6))), kWhite);
  c.fill(band(30, 40, 4, 34), kWhite.withAlpha(0.45f));
}

void bombGlyph(Canvas& c) {
  c.fill(circle(46, 54, 28), paints::radial(Color::rgb(110, 110, 124), Color::rgb(20, 20, 28), 38, 44, 34));
  c.fill(roundedRect(52, 20, 14, 12, 3), Color::rgb(70, 70, 80));
  c.fill(capsule({62, 20}, {72, 10}, 3), Color::rgb(170, 130, 80));
  c.fill(star(76, 8, 8), Color::rgb(255, 200, 40));
  c.fill(circle(36, 44, 6), kWhite.withAlpha(0.35f));
}

Canvas prop(void (*glyph)(Canvas&), const std::string& word) {
  Canvas c(96, 124);
  glyph(c);
  c.drawText(word, 14, 96, 68, 26, Color::rgb(120, 60, 10), {.weight = 0.8f});
  return c;
}

// The show's card, squeezed to `widthRatio` of its width about its centre: the back (green with
// a gold lattice) or the front (ivory, the face goes on it later).
Canvas flipCard(bool front, float widthRatio) {
  constexpr int w = 110, h = 150;
  Canvas c(w, h);
  const float cw = (w - 8) * widthRatio;
  const float x = (w - cw) / 2;
  if (cw < 2) return c;
  const float r = std::min(12.0f, cw / 2);
  c.fill(roundedRect(x + 2, 6, cw, h - 8, r), kShadow);
  if (front) {
    c.fill(roundedRect(x, 4, cw, h - 8, r), paints::vertical(Color::rgb(255, 252, 240), Color::rgb(230, 220, 196), 4, h - 4));
    c.fill(outline(roundedRect(x + 1, 5, cw - 2, h - 10, r), 2.0f), Color::rgb(190, 170, 130));
  } else {
    c.fill(roundedRect(x, 4, cw, h - 8, r), paints::vertical(Color::rgb(56, 150, 96), Color::rgb(20, 84, 50), 4, h - 4));
    c.fill(outline(roundedRect(x + 5, 9, cw - 10, h - 18, std::max(1.0f, r - 4)), 2.0f), kGold.withAlpha(0.85f));
    if (cw > 40) {
      for (int i = 0; i < 4; ++i) {
        const float y = 34 + 28.0f * static_cast<float>(i);
        c.fill(ellipse(w / 2.0f, y, cw * 0.22f, 9), kGold.withAlpha(0.55f));
      }
    }
  }
  return c;
}

Canvas shine(int frame) {
  constexpr int side = 64;
  Canvas c(side, side);
  const float t = static_cast<float>(frame - 1) / 13.0f;  // 0 .. 1
  const float grow = 0.35f + 0.65f * std::min(1.0f, t * 1.6f);
  const float fade = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
  const float centre = side / 2.0f;
  c.fill(circle(centre, centre, 28 * grow), paints::radial(Color::rgb(255, 250, 200, 0.85f * fade),
                                                           Color::rgb(255, 190, 40, 0.0f), centre, centre, 28 * grow));
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * kPi / 4 + t * 0.8f;
    const float len = (i % 2 ? 18.0f : 28.0f) * grow;
    c.fill(capsule({centre + 5 * std::cos(a), centre + 5 * std::sin(a)},
                   {centre + len * std::cos(a), centre + len * std::sin(a)}, 2.2f),
           Color::rgb(255, 236, 140, 0.9f * fade));
  }
  c.fill(star(centre, centre, 10 * grow), Color::rgb(255, 255, 235, fade));
  return c;
}

}  // namespace

void drawRoomMenus(ArtOutput& out) {
  const std::string menu = "hall/gameCommon/menu/";
  out.writeImage(menu + "icon_setting.png", roundIcon(gearGlyph));
  out.writeImage(menu + "icon_tuoguan.png", roundIcon(robotGlyph));
  out.writeImage(menu + "icon_back.png", roundIcon(leaveGlyph));

  const std::string setting = "hall/gameCommon/setting/";
  out.writeImage(setting + "check_bg1.png", pieces::switchTrack(true));
  out.writeImage(setting + "check_bg0.png", pieces::switchTrack(false));
  out.writeImage(setting + "seek.png", knob());
  out.writeImage(setting + "radio_bg.png", radioRing());
  out.writeImage(setting + "radio_sel.png", radioDot());

  const std::string card = "hall/gameCommon/playerInfo/";
  out.writeImage(card + "sex_1.png", sexMark(true));
  out.writeImage(card + "sex_2.png", sexMark(false));
  out.writeImage(card + "prop_bg.png", propPlaque());
  out.writeImage(card + "prop_1.png", prop(roseGlyph, "玫瑰"));
  out.writeImage(card + "prop_2.png", prop(kissGlyph, "飞吻"));
  out.writeImage(card + "prop_3.png", prop(eggGlyph, "鸡蛋"));
  out.writeImage(card + "prop_4.png", prop(beerGlyph, "干杯"));
  out.writeImage(card + "prop_5.png", prop(bombGlyph, "炸弹"));

  Atlas flips;
  flips.add("startFrame.png", flipCard(false, 1.0f));
  const float ratios[] = {0.6f, 0.2f, 0.2f, 0.6f, 1.0f};
  for (int i = 0; i < 5; ++i) flips.add("fanma" + std::to_string(i + 1) + ".png", flipCard(i >= 2, ratios[i]));
  out.writeAtlas("games/hongzhong/hongzhong/fangma.plist", flips);
  Atlas lights;
  for (int i = 1; i <= 14; ++i) lights.add("fanmalight" + std::to_string(i) + ".png", shine(i));
  out.writeAtlas("games/hongzhong/hongzhong/fanmalight.plist", lights);
}

}  // namespace art

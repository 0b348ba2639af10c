// The pictures of the lobby: the login window, the hall, the hall's common windows and the friend
// room's windows, in the table's palette and frames (the felt green, the gold rims, the cream
// paper of the windows). Every word on these screens is a label of the layout, drawn by the
// client, so the pictures here carry no words; the only characters drawn are the faces of the
// dragon tiles on the title plaque and on the hall's room buttons, as ornaments.
//
// Sizes the layouts depend on (nine-sliced pictures keep the corners their cap insets name):
// - "hall/friendRoom/dialog_bg.png" and "hall/Common/panel.png", the framed windows, are 200 x
//   200 with 32 px (panel 30 px) corners; "hall/Common/title_bar.png" (300 x 80, 40 px ends) is
//   the title band of the 提示 windows, "hall/Common/text_well.png" (120 x 120, 24 px corners)
//   the sunken well their texts stand in;
// - the buttons keep the sizes the layouts name: 240 x 88 (green, orange, 30 px ends), 300 x 90,
//   420 x 110 for the login, 340 x 300 for the hall's two room buttons, 160 x 110 for its bottom
//   bar, 180 x 96 for the keypad's keys;
// - "hall/main/hall_bg.png" is the portrait design size, 720 x 1280; the bars ("top_bar.png",
//   "bottom_bar.png", 120 x 120 with 40 px corners) and the notice's frame ("notice_bg.png",
//   160 x 68, 30 px ends) are nine-sliced to their panels;
// - the announcement boards are 320 x 640 in the hall and 560 x 760 in the picture notice, where
//   the header band holds the title 100 px below the top;
// - "hall/friendRoom/seat_bg.png" (160 x 200) holds a seat: its head spot (centre 80, 78) shows an
//   empty chair's outline that the player's head covers, and its name plate runs along the bottom.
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
const Color kFeltLight = Color::rgb(44, 134, 92);
const Color kFeltDark = Color::rgb(10, 62, 42);
const Color kRimTop = Color::rgb(232, 190, 96);
const Color kRimBottom = Color::rgb(150, 100, 40);
const Color kPaperTop = Color::rgb(253, 248, 234);
const Color kPaperBottom = Color::rgb(240, 226, 196);
constexpr float kPi = 3.14159265f;

struct Tone {
  Color top, bottom, rim;
};
const Tone kGreen{Color::rgb(110, 206, 100), Color::rgb(30, 128, 52), Color::rgb(16, 80, 30)};
const Tone kGreenPressed{Color::rgb(70, 156, 72), Color::rgb(22, 96, 40), Color::rgb(12, 64, 24)};
const Tone kOrange{Color::rgb(255, 192, 90), Color::rgb(226, 108, 20), Color::rgb(140, 64, 8)};
const Tone kOrangePressed{Color::rgb(214, 150, 62), Color::rgb(180, 84, 18), Color::rgb(110, 50, 6)};
const Tone kBlue{Color::rgb(110, 176, 250), Color::rgb(34, 92, 200), Color::rgb(16, 46, 120)};
const Tone kGoldTone{Color::rgb(255, 230, 130), Color::rgb(222, 156, 36), Color::rgb(130, 80, 14)};
const Tone kRed{Color::rgb(250, 110, 96), Color::rgb(196, 40, 40), Color::rgb(110, 16, 16)};
const Tone kJade{Color::rgb(84, 170, 130), Color::rgb(22, 84, 60), Color::rgb(8, 44, 30)};

// The gold rim of a card w x h (its shadow `drop` px below it): what a framed piece is drawn in.
void goldRim(Canvas& c, float w, float h, float drop, float radius) {
  c.fill(roundedRect(2, drop, w - 3, h - drop, radius), kShadow);
  c.fill(roundedRect(0, 0, w - 3, h - drop, radius), paints::vertical(kRimTop, kRimBottom, 0, h - drop));
}

// A button face: a rounded gradient with a gloss along its top, a dark edge and a thin gold line
// inside it, on a soft shadow. The words are the layout's.
Canvas face(int w, int h, float radius, const Tone& tone) {
  Canvas c(w, h);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const float r = std::min(radius, (fh - 4) / 2);
  c.fill(roundedRect(2, 4, fw - 3, fh - 4, r), kShadow);
  c.fill(roundedRect(0, 0, fw - 3, fh - 4, r), tone.rim);
  c.fill(roundedRect(2.5f, 2.5f, fw - 8, fh - 9, std::max(1.0f, r - 2.5f)), paints::vertical(tone.top, tone.bottom, 2, fh - 6));
  const float gloss = std::min((fh - 9) * 0.38f, 30.0f);
  c.fill(roundedRect(r * 0.5f + 4, 5, fw - r - 11, gloss, std::max(1.0f, std::min(r * 0.6f, gloss / 2))), kWhite.withAlpha(0.18f));
  c.fill(outline(roundedRect(4.5f, 4.5f, fw - 12, fh - 13, std::max(1.0f, r - 4.5f)), 1.4f), kGold.withAlpha(0.55f));
  return c;
}

// A framed window: a gold rim in a gradient round cream paper, with a thin seam inside the rim.
Canvas paperPanel(int size, float radius) {
  Canvas c(size, size);
  const float s = static_cast<float>(size);
  goldRim(c, s, s, 4, radius);
  c.fill(roundedRect(7, 7, s - 17, s - 18, radius - 6), paints::vertical(kPaperTop, kPaperBottom, 7, s - 11));
  c.fill(outline(roundedRect(12, 12, s - 27, s - 28, radius - 10), 1.4f), kRimBottom.withAlpha(0.45f));
  return c;
}

// A dark band of felt with a gold seam on one edge, for the bars along the screen's top and bottom.
Canvas bar(bool seamAtBottom) {
  constexpr int s = 120;
  Canvas c(s, s);
  c.fill(band(0, 0, s, s), paints::vertical(Color::rgb(20, 76, 52), Color::rgb(8, 40, 28), 0, s));
  const float seam = seamAtBottom ? s - 7.0f : 3.0f;
  c.fill(band(0, seam, s, 3), kGold.withAlpha(0.85f));
  c.fill(band(0, seamAtBottom ? seam - 3 : seam + 3, s, 1.2f), kGold.withAlpha(0.3f));
  c.fill(band(0, seamAtBottom ? s - 4.0f : 0.0f, s, 4), Color::rgb(0, 0, 0, 0.35f));
  return c;
}

// The cloth of the lobby's screens: the table's felt, lit from the middle, with its lattice.
Canvas backdrop(int w, int h) {
  Canvas c(w, h);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  c.fill(band(0, 0, fw, fh), paints::radial(kFeltLight, kFeltDark, fw / 2, fh * 0.45f, fh * 0.62f));
  c.fill(pieces::lattice(48, 0.8f), kWhite.withAlpha(0.05f));
  c.fill(subtract(band(0, 0, fw, fh), roundedRect(10, 10, fw - 20, fh - 20, 36)), Color::rgb(0, 0, 0, 0.18f));
  return c;
}

// A small tile seen from the front, as an ornament: an ivory face with `face` (a dragon's
// character) on a green back.
void ornamentTile(Canvas& c, float x, float y, float w, float h, const std::string& face, Color ink) {
  c.fill(roundedRect(x + 2, y + 4, w, h, w * 0.16f), kShadow);
  c.fill(roundedRect(x, y + h * 0.08f, w, h * 0.92f, w * 0.16f), Color::rgb(20, 110, 70));
  c.fill(roundedRect(x, y, w, h * 0.86f, w * 0.16f), paints::vertical(kWhite, Color::rgb(240, 232, 210), y, y + h * 0.86f));
  c.fill(outline(roundedRect(x + 0.5f, y + 0.5f, w - 1, h * 0.86f - 1, w * 0.15f), 1.2f), Color::rgb(150, 120, 70));
  c.drawText(face, x + w * 0.16f, y + h * 0.12f, w * 0.68f, h * 0.62f, ink, {.weight = 0.6f});
}

const Color kDragonRed = Color::rgb(200, 30, 30);
const Color kDragonGreen = Color::rgb(20, 130, 60);

// One of the hall's two room buttons: the face, with tiles above the layout's title and a round
// badge (a plus to create, an arrow to join).
Canvas roomButton(const Tone& tone, bool create) {
  Canvas c = face(340, 300, 40, tone);
  ornamentTile(c, 112, 22, 52, 74, "中", kDragonRed);
  ornamentTile(c, 170, 22, 52, 74, "發", kDragonGreen);
  const float bx = 236, by = 84, r = 22;
  c.fill(circle(bx + 1, by + 2, r), kShadow);
  c.fill(circle(bx, by, r), paints::vertical(kGoldTone.top, kGoldTone.bottom, by - r, by + r));
  c.fill(outline(circle(bx, by, r - 1.5f), 2.0f), kWhite.withAlpha(0.8f));
  const Color ink = Color::rgb(120, 60, 10);
  if (create) {
    c.fill(capsule({bx - 11, by}, {bx + 11, by}, 6), ink);
    c.fill(capsule({bx, by - 11}, {bx, by + 11}, 6), ink);
  } else {
    c.fill(capsule({bx - 11, by}, {bx + 6, by}, 6), ink);
    c.fill(polygon({{bx + 1, by - 11}, {bx + 13, by}, {bx + 1, by + 11}}), ink);
  }
  return c;
}

// The title plaque of the login and the hall (the words are the layout's).
Canvas titlePlaque(Color top, Color bottom) {
  constexpr int w = 560, h = 200;
  Canvas c(w, h);
  c.fill(roundedRect(4, 8, w - 6, h - 8, 40), kShadow);
  c.fill(roundedRect(0, 0, w - 6, h - 8, 40), paints::vertical(kRimTop, kRimBottom, 0, h - 8));
  c.fill(roundedRect(8, 8, w - 22, h - 24, 33), paints::radial(top, bottom, (w - 6) / 2.0f, 60, 320));
  c.fill(outline(roundedRect(16, 16, w - 38, h - 40, 26), 1.6f), kGold.withAlpha(0.6f));
  // A tile at each end, as the table's own.
  ornamentTile(c, 34, 52, 48, 68, "中", kDragonRed);
  ornamentTile(c, w - 88.0f, 52, 48, 68, "發", kDragonGreen);
  return c;
}

Canvas tickBox(bool ticked) {
  constexpr int s = 48;
  Canvas c(s, s);
  if (!ticked) {
    c.fill(roundedRect(1, 2, s - 2, s - 2, 9), kShadow);
    c.fill(roundedRect(1, 1, s - 3, s - 3, 9), paints::vertical(kRimTop, kRimBottom, 1, s - 2));
    c.fill(roundedRect(4, 4, s - 9, s - 9, 6), paints::vertical(kWhite, kPaperBottom, 4, s - 5));
    return c;
  }
  const Color tick = Color::rgb(30, 150, 60);
  c.fill(capsule({11, 25}, {20, 35}, 6), tick);
  c.fill(capsule({20, 35}, {38, 13}, 6), tick);
  return c;
}

// The built-in head of a player without a picture: a cream bust on a felt disc in a gold ring.
Canvas defaultHead() {
  constexpr int s = 120;
  Canvas c(s, s);
  const float m = s / 2.0f;
  c.fill(circle(m + 1, m + 2, m - 3), kShadow);
  c.fill(circle(m, m, m - 3), paints::radial(kFeltLight.shade(0.2f), kFeltDark, m, m * 0.8f, m * 1.2f));
  Shape bust = unite(circle(m, 46, 19), intersect(ellipse(m, 114, 40, 44), band(0, 0, s, 106)));
  c.fill(intersect(bust, circle(m, m, m - 6)), kCream.withAlpha(0.92f));
  c.fill(outline(circle(m, m, m - 4.5f), 3.0f), kGold);
  return c;
}

// A round close button: red, a white cross, a gold ring.
Canvas closeButton(int size) {
  Canvas c(size, size);
  const float m = static_cast<float>(size) / 2;
  c.fill(circle(m + 1, m + 2, m - 3), kShadow);
  c.fill(circle(m, m, m - 3), paints::vertical(kRed.top, kRed.bottom, 3, 2 * m - 3));
  c.fill(outline(circle(m, m, m - 4.5f), 2.6f), kGold);
  const float arm = m * 0.42f, width = m * 0.2f;
  c.fill(capsule({m - arm, m - arm}, {m + arm, m + arm}, width), kWhite);
  c.fill(capsule({m - arm, m + arm}, {m + arm, m - arm}, width), kWhite);
  return c;
}

Canvas spinner(int size) {
  Canvas c(size, size);
  const float m = static_cast<float>(size) / 2;
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * kPi / 6;
    const Point from{m + m * 0.52f * std::cos(a), m + m * 0.52f * std::sin(a)};
    const Point to{m + m * 0.86f * std::cos(a), m + m * 0.86f * std::sin(a)};
    c.fill(capsule(from, to, m * 0.16f), kGold.withAlpha(0.18f + 0.82f * static_cast<float>(i) / 11.0f));
  }
  return c;
}

// The title band of a window: a gold ribbon with rounded ends (nine-sliced across the panel).
Canvas titleBar() {
  constexpr int w = 300, h = 80;
  Canvas c(w, h);
  c.fill(roundedRect(2, 4, w - 3, h - 4, 30), kShadow);
  c.fill(roundedRect(0, 0, w - 3, h - 4, 30), kRimBottom.shade(-0.2f));
  c.fill(roundedRect(3, 3, w - 9, h - 10, 27), paints::vertical(Color::rgb(232, 150, 62), Color::rgb(176, 92, 30), 3, h - 7));
  c.fill(roundedRect(18, 6, w - 39, 22, 11), kWhite.withAlpha(0.16f));
  c.fill(outline(roundedRect(6, 6, w - 15, h - 16, 24), 1.4f), kGold.withAlpha(0.8f));
  return c;
}

// The sunken well a window's light text stands in: dark wood with a gold seam.
Canvas textWell() {
  constexpr int s = 120;
  Canvas c(s, s);
  c.fill(roundedRect(0, 0, s, s, 18), kRimTop);
  c.fill(roundedRect(2, 2, s - 4, s - 4, 16), paints::vertical(Color::rgb(84, 56, 32), Color::rgb(124, 86, 52), 2, s - 2));
  c.fill(band(12, 3, s - 24, 3), Color::rgb(0, 0, 0, 0.25f));
  c.fill(outline(roundedRect(6, 6, s - 12, s - 12, 12), 1.0f), kGold.withAlpha(0.35f));
  return c;
}

// The notice's frame: a dark pill with a gold rim; its left end holds the "公告" tag.
Canvas noticeFrame() {
  constexpr int w = 160, h = 68;
  Canvas c(w, h);
  c.fill(roundedRect(1, 3, w - 2, h - 3, 30), kShadow);
  c.fill(roundedRect(0, 0, w - 2, h - 4, 30), Color::rgb(6, 30, 20, 0.82f));
  c.fill(outline(roundedRect(1.5f, 1.5f, w - 5, h - 7, 28.5f), 2.0f), kGold.withAlpha(0.85f));
  return c;
}

// The notice's tag: a small loudspeaker on a gold-rimmed red plate (the word is the layout's).
Canvas noticeTag() {
  constexpr int w = 100, h = 52;
  Canvas c(w, h);
  c.fill(roundedRect(1, 2, w - 2, h - 2, 20), kShadow);
  c.fill(roundedRect(0, 0, w - 2, h - 3, 20), paints::vertical(kRed.top, kRed.bottom, 0, h - 3));
  c.fill(outline(roundedRect(1.5f, 1.5f, w - 5, h - 6, 18.5f), 1.8f), kGold);
  return c;
}

// The diamonds' pill of the player's panel.
Canvas moneyPill() {
  constexpr int w = 120, h = 60;
  Canvas c(w, h);
  c.fill(roundedRect(0, 0, w, h, 28), Color::rgb(0, 0, 0, 0.45f));
  c.fill(outline(roundedRect(1.5f, 1.5f, w - 3, h - 3, 26.5f), 1.8f), kGold.withAlpha(0.75f));
  // A diamond at the left end.
  c.fill(polygon({{14, 24}, {22, 16}, {34, 16}, {42, 24}, {28, 44}}), paints::vertical(Color::rgb(190, 240, 255), Color::rgb(60, 150, 230), 16, 44));
  c.fill(outline(polygon({{14, 24}, {22, 16}, {34, 16}, {42, 24}, {28, 44}}), 1.2f), kWhite.withAlpha(0.8f));
  return c;
}

// A red packet: a red card with a flap and a gold coin on its seal.
void redPacket(Canvas& c, float x, float y, float w, float h) {
  c.fill(roundedRect(x + 3, y + 5, w, h, w * 0.12f), kShadow);
  c.fill(roundedRect(x, y, w, h, w * 0.12f), paints::vertical(Color::rgb(240, 70, 56), Color::rgb(176, 24, 28), y, y + h));
  c.fill(intersect(ellipse(x + w / 2, y, w * 0.62f, h * 0.4f), roundedRect(x, y, w, h, w * 0.12f)),
         Color::rgb(206, 40, 40));
  c.fill(outline(intersect(ellipse(x + w / 2, y, w * 0.62f, h * 0.4f), roundedRect(x, y, w, h, w * 0.12f)), 2.0f),
         kGold.withAlpha(0.6f));
  const float r = w * 0.17f;
  c.fill(circle(x + w / 2, y + h * 0.4f, r), paints::radial(Color::rgb(255, 244, 170), Color::rgb(220, 150, 30), x + w / 2 - r / 3,
                                                             y + h * 0.4f - r / 3, r * 1.5f));
  c.fill(roundedRect(x + w / 2 - r * 0.32f, y + h * 0.4f - r * 0.32f, r * 0.64f, r * 0.64f, 1), Color::rgb(200, 120, 20));
  c.fill(outline(roundedRect(x + 2, y + 2, w - 4, h - 4, w * 0.1f), 1.5f), kGold.withAlpha(0.5f));
}

// An announcement board: a coloured board in the gold frame, a header band near its top for the
// layout's title, the table's lattice faint on it and a row of coins along its foot. `packet`
// draws a red packet in its upper half (the hall's 好友红包 board).
Canvas board(int w, int h, Color top, Color bottom, float headerY, bool packet) {
  Canvas c(w, h);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  c.fill(roundedRect(3, 6, fw - 4, fh - 6, 28), kShadow);
  c.fill(roundedRect(0, 0, fw - 4, fh - 6, 28), paints::vertical(kRimTop, kRimBottom, 0, fh - 6));
  Shape inner = roundedRect(8, 8, fw - 20, fh - 22, 22);
  c.fill(inner, paints::radial(top, bottom, fw / 2, fh * 0.35f, fh * 0.8f));
  c.fill(intersect(pieces::lattice(40, 0.7f), inner), kWhite.withAlpha(0.07f));
  c.fill(outline(roundedRect(16, 16, fw - 36, fh - 38, 16), 1.4f), kGold.withAlpha(0.55f));
  // The header band.
  c.fill(band(8, headerY - 38, fw - 20, 76), Color::rgb(0, 0, 0, 0.22f));
  c.fill(band(8, headerY - 40, fw - 20, 2.5f), kGold.withAlpha(0.8f));
  c.fill(band(8, headerY + 38, fw - 20, 2.5f), kGold.withAlpha(0.8f));
  if (packet) redPacket(c, fw / 2 - 70, 70, 136, 170);
  // Coins along the foot.
  for (int i = 0; i < 5; ++i) {
    const float cx = fw / 2 + (static_cast<float>(i) - 2) * (fw / 6.5f), cy = fh - 60;
    c.fill(circle(cx + 1, cy + 2, 15), kShadow);
    c.fill(circle(cx, cy, 15), paints::radial(Color::rgb(255, 240, 160), Color::rgb(210, 140, 30), cx - 5, cy - 5, 22));
    c.fill(roundedRect(cx - 5, cy - 5, 10, 10, 1), Color::rgb(190, 110, 20));
  }
  return c;
}

// A keypad key: a cream key in a gold rim, pressed into the paper of the keypad.
Canvas key() {
  constexpr int w = 180, h = 96;
  Canvas c(w, h);
  goldRim(c, w, h, 5, 18);
  c.fill(roundedRect(3, 3, w - 9, h - 12, 15), paints::vertical(kWhite, Color::rgb(242, 230, 204), 3, h - 9));
  c.fill(roundedRect(14, 6, w - 31, 24, 12), kWhite.withAlpha(0.5f));
  return c;
}

// The room number's field: a white well in a gold rim.
Canvas entryField() {
  constexpr int w = 480, h = 100;
  Canvas c(w, h);
  c.fill(roundedRect(0, 0, w, h, 18), paints::vertical(kRimTop, kRimBottom, 0, h));
  c.fill(roundedRect(4, 4, w - 8, h - 8, 14), Color::rgb(120, 90, 50));
  c.fill(roundedRect(5, 7, w - 10, h - 12, 13), paints::vertical(Color::rgb(236, 230, 216), kWhite, 7, h - 5));
  return c;
}

// A seat of the waiting room: a felt card in a gold rim, an empty chair's outline at the head
// spot and a dark name plate along the bottom.
Canvas seatCard() {
  constexpr int w = 160, h = 200;
  Canvas c(w, h);
  goldRim(c, w, h, 5, 18);
  c.fill(roundedRect(4, 4, w - 11, h - 13, 14), paints::radial(kFeltLight, kFeltDark, 78, 70, 150));
  // The empty chair: a dashed ring and a bust, faint; a player's head covers it.
  for (int i = 0; i < 24; ++i) {
    const float a0 = static_cast<float>(i) * kPi / 12, a1 = a0 + kPi / 20;
    c.fill(capsule({78 + 50 * std::cos(a0), 78 + 50 * std::sin(a0)}, {78 + 50 * std::cos(a1), 78 + 50 * std::sin(a1)}, 2.4f),
           kCream.withAlpha(0.45f));
  }
  Shape bust = unite(circle(78, 64, 15), intersect(ellipse(78, 114, 32, 30), band(0, 0, w, 112)));
  c.fill(intersect(bust, circle(78, 78, 46)), kCream.withAlpha(0.25f));
  // The name plate.
  c.fill(roundedRect(10, 155, w - 23, 33, 12), Color::rgb(0, 0, 0, 0.42f));
  c.fill(outline(roundedRect(10.5f, 155.5f, w - 24, 32, 11.5f), 1.2f), kGold.withAlpha(0.6f));
  return c;
}

// The away mark: a grey tag with a gold line (the word is the layout's).
Canvas awayTag() {
  constexpr int w = 90, h = 40;
  Canvas c(w, h);
  c.fill(roundedRect(1, 2, w - 2, h - 2, 12), kShadow);
  c.fill(roundedRect(0, 0, w - 2, h - 3, 12), paints::vertical(Color::rgb(150, 150, 146), Color::rgb(86, 88, 86), 0, h - 3));
  c.fill(outline(roundedRect(1.5f, 1.5f, w - 5, h - 6, 10.5f), 1.4f), kGold.withAlpha(0.7f));
  return c;
}

// The hint beside the invite button: a gold arrow pointing right.
Canvas arrow() {
  constexpr int w = 60, h = 40;
  Canvas c(w, h);
  Shape shape = polygon({{4, 14}, {32, 14}, {32, 4}, {56, 20}, {32, 36}, {32, 26}, {4, 26}});
  c.fill(polygon({{5, 16}, {33, 16}, {33, 6}, {57, 22}, {33, 38}, {33, 28}, {5, 28}}), kShadow);
  c.fill(shape, paints::vertical(Color::rgb(255, 236, 140), Color::rgb(230, 150, 30), 4, 36));
  c.fill(outline(shape, 1.4f), Color::rgb(130, 70, 10));
  return c;
}

// The room window's title plate (the words are the layout's).
Canvas roomTitle() {
  constexpr int w = 360, h = 80;
  Canvas c(w, h);
  goldRim(c, w, h, 4, 30);
  c.fill(roundedRect(5, 5, w - 13, h - 14, 25), paints::radial(kFeltLight.shade(0.1f), kFeltDark, w / 2.0f, 20, 200));
  c.fill(outline(roundedRect(9, 9, w - 21, h - 22, 21), 1.2f), kGold.withAlpha(0.55f));
  return c;
}

// A round face of the older settings dialog: a tick (on) or a cross (off) on green or red.
Canvas roundMark(int size, bool on) {
  Canvas c(size, size);
  const float m = static_cast<float>(size) / 2;
  const Tone& tone = on ? kGreen : kRed;
  c.fill(circle(m + 1, m + 2, m - 3), kShadow);
  c.fill(circle(m, m, m - 3), paints::vertical(tone.top, tone.bottom, 3, 2 * m - 3));
  c.fill(outline(circle(m, m, m - 4.5f), 2.2f), kGold);
  if (on) {
    c.fill(capsule({m * 0.55f, m * 1.02f}, {m * 0.88f, m * 1.36f}, m * 0.16f), kWhite);
    c.fill(capsule({m * 0.88f, m * 1.36f}, {m * 1.5f, m * 0.66f}, m * 0.16f), kWhite);
  } else {
    const float arm = m * 0.4f;
    c.fill(capsule({m - arm, m - arm}, {m + arm, m + arm}, m * 0.16f), kWhite);
    c.fill(capsule({m - arm, m + arm}, {m + arm, m - arm}, m * 0.16f), kWhite);
  }
  return c;
}

Canvas radio(bool on) {
  constexpr int s = 48;
  Canvas c(s, s);
  c.fill(circle(24, 25, 21), kShadow);
  c.fill(circle(24, 24, 21), Color::rgb(252, 248, 236));
  c.fill(outline(circle(24, 24, 19.5f), 3.0f), kGold);
  if (on) c.fill(circle(24, 24, 11), paints::radial(Color::rgb(120, 220, 110), Color::rgb(30, 130, 50), 20, 20, 14));
  return c;
}

Canvas sliderTrack(bool filled) {
  constexpr int w = 360, h = 24;
  Canvas c(w, h);
  c.fill(roundedRect(0, 0, w, h, 12), Color::rgb(110, 80, 40));
  if (filled) {
    c.fill(roundedRect(2, 2, w - 4, h - 4, 10), paints::vertical(kGreen.top, kGreen.bottom, 2, h - 2));
  } else {
    c.fill(roundedRect(2, 2, w - 4, h - 4, 10), paints::vertical(Color::rgb(200, 186, 160), Color::rgb(236, 226, 204), 2, h - 2));
  }
  return c;
}

Canvas sliderKnob() {
  constexpr int s = 48;
  Canvas c(s, s);
  c.fill(circle(24, 26, 21), kShadow);
  c.fill(circle(24, 24, 21), paints::vertical(Color::rgb(255, 240, 180), Color::rgb(220, 160, 50), 3, 45));
  c.fill(outline(circle(24, 24, 20), 1.6f), Color::rgb(140, 90, 20));
  return c;
}

// The speaking mark of a seat: a gold speaker with `waves` sound waves (1 to 3).
Canvas speaking(int waves) {
  constexpr int s = 56;
  Canvas c(s, s);
  const Color ink = Color::rgb(255, 220, 90);
  Shape speaker = unite(band(7, 21, 10, 14), polygon({{16, 21}, {27, 12}, {27, 44}, {16, 35}}));
  c.fill(speaker, ink);
  c.fill(outline(speaker, 1.0f), Color::rgb(120, 70, 10));
  for (int i = 0; i < waves; ++i) {
    const float r = 9 + 8.0f * static_cast<float>(i);
    Shape ring = outline(circle(27, 28, r), 3.2f);
    c.fill(intersect(ring, polygon({{27, 28}, {60, 28 - 30}, {60, 28 + 30}})), ink);
  }
  return c;
}

// The recording indicator: a dark card in a gold rim with a microphone and `level` bars lit of 4.
Canvas recording(int level) {
  constexpr int s = 160;
  Canvas c(s, s);
  c.fill(roundedRect(0, 0, s, s, 26), Color::rgb(0, 0, 0, 0.7f));
  c.fill(outline(roundedRect(1.5f, 1.5f, s - 3, s - 3, 24.5f), 2.0f), kGold.withAlpha(0.85f));
  const Color mic = kCream;
  c.fill(capsule({60, 44}, {60, 82}, 30), mic);
  c.fill(intersect(outline(circle(60, 80, 26), 4), band(20, 80, 80, 40)), mic);
  c.fill(band(58, 106, 4, 14), mic);
  c.fill(roundedRect(44, 118, 32, 5, 2), mic);
  for (int i = 0; i < 4; ++i) {
    const float y = 110 - 18.0f * static_cast<float>(i);
    const Color lit = i < level ? Color::rgb(120, 230, 120) : Color::rgb(90, 96, 92);
    c.fill(roundedRect(100, y, 16 + 8.0f * static_cast<float>(i), 10, 3), lit);
  }
  return c;
}

// The chat panel of the waiting room: the framed paper of the windows, nine-sliced to the panel.
Canvas chatPanel() { return paperPanel(200, 30); }

}  // namespace

void drawLobby(ArtOutput& out) {
  // The login window.
  out.writeImage("hall/loginUI/btn_login.png", face(420, 110, 40, kGreen));
  out.writeImage("hall/loginUI/btn_login_visitor.png", face(420, 110, 40, kOrange));
  out.writeImage("hall/loginUI/title.png", titlePlaque(Color::rgb(50, 140, 96), Color::rgb(14, 66, 44)));
  out.writeImage("hall/loginUI/title_changzhou.png", titlePlaque(Color::rgb(70, 120, 180), Color::rgb(20, 46, 96)));

  // The hall's common windows.
  const std::string common = "hall/Common/";
  out.writeImage(common + "cb_bg.png", tickBox(false));
  out.writeImage(common + "cb_cross.png", tickBox(true));
  out.writeImage(common + "default_head_2.png", defaultHead());
  out.writeImage(common + "btn_blue.png", face(300, 90, 34, kBlue));
  out.writeImage(common + "btn_gold.png", face(300, 90, 34, kGoldTone));
  out.writeImage(common + "btn_red.png", closeButton(90));
  out.writeImage(common + "panel.png", paperPanel(200, 28));
  out.writeImage(common + "btn_green.png", face(240, 88, 30, kGreen));
  out.writeImage(common + "btn_green_pressed.png", face(240, 88, 30, kGreenPressed));
  out.writeImage(common + "btn_orange.png", face(240, 88, 30, kOrange));
  out.writeImage(common + "btn_orange_pressed.png", face(240, 88, 30, kOrangePressed));
  out.writeImage(common + "btn_close.png", closeButton(72));
  out.writeImage(common + "loading.png", spinner(96));
  out.writeImage(common + "blank.png", Canvas(4, 4));
  out.writeImage(common + "title_bar.png", titleBar());
  out.writeImage(common + "text_well.png", textWell());

  // The hall.
  const std::string hall = "hall/main/";
  out.writeImage(hall + "hall_bg.png", backdrop(720, 1280));
  out.writeImage(hall + "top_bar.png", bar(true));
  out.writeImage(hall + "bottom_bar.png", bar(false));
  out.writeImage(hall + "notice_bg.png", noticeFrame());
  out.writeImage(hall + "notice_tag.png", noticeTag());
  out.writeImage(hall + "money_bg.png", moneyPill());
  out.writeImage(hall + "btn_new.png", roomButton(kOrange, true));
  out.writeImage(hall + "btn_join.png", roomButton(kBlue, false));
  out.writeImage(hall + "btn_bottom.png", face(160, 110, 28, kJade));
  out.writeImage(hall + "ad01.png", board(320, 640, Color::rgb(70, 120, 180), Color::rgb(20, 46, 100), 330, true));
  out.writeImage(hall + "ad02.png", board(320, 640, Color::rgb(210, 70, 56), Color::rgb(120, 22, 22), 330, true));
  out.writeImage(hall + "txt_xinshoutishi.png", face(320, 70, 30, kGoldTone));

  // The friend room's windows.
  const std::string room = "hall/friendRoom/";
  out.writeImage(room + "btn_key.png", key());
  out.writeImage(room + "btn_green.png", face(300, 90, 34, kGreen));
  out.writeImage(room + "btn_blue.png", face(300, 90, 34, kBlue));
  out.writeImage(room + "btn_orange.png", face(300, 90, 34, kOrange));
  out.writeImage(room + "btn_gold.png", face(300, 90, 34, kGoldTone));
  out.writeImage(room + "btn_close.png", closeButton(72));
  out.writeImage(room + "cb_bg.png", tickBox(false));
  out.writeImage(room + "cb_cross.png", tickBox(true));
  out.writeImage(room + "entry.png", entryField());
  out.writeImage(room + "dialog_bg.png", paperPanel(200, 32));
  out.writeImage(room + "chat_bg.png", chatPanel());
  out.writeImage(room + "seat_bg.png", seatCard());
  out.writeImage(room + "leave.png", awayTag());
  out.writeImage(room + "sign.png", arrow());
  Canvas packet(80, 100);
  redPacket(packet, 2, 2, 72, 92);
  out.writeImage(room + "red_pack.png", packet);
  out.writeImage(room + "title.png", roomTitle());
  out.writeImage(room + "lastUpdateAD.png", board(560, 760, Color::rgb(70, 120, 180), Color::rgb(20, 46, 100), 100, false));
  out.writeImage(room + "lastUpdateAD2.png", board(560, 760, Color::rgb(210, 70, 56), Color::rgb(120, 22, 22), 100, false));
  out.writeImage(room + "set/music_btn.png", roundMark(64, true));
  out.writeImage(room + "set/cha.png", roundMark(64, false));
  out.writeImage(room + "set/select_on.png", radio(true));
  out.writeImage(room + "set/select_off.png", radio(false));
  out.writeImage(room + "set/slider_bar.png", sliderTrack(false));
  out.writeImage(room + "set/slider_progress.png", sliderTrack(true));
  out.writeImage(room + "set/slider_ball.png", sliderKnob());
  for (int n = 1; n <= 3; ++n) out.writeImage(room + "speaking_" + std::to_string(n) + ".png", speaking(n));
  for (int n = 0; n <= 4; ++n) out.writeImage(room + "mic/" + std::to_string(n) + ".png", recording(n));
}

}  // namespace art

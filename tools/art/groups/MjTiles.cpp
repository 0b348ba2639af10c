// The table's tile pictures: the atlas "games/common/mj/majiang_pai.plist" (tile faces of the
// suits and honours, every tile body of the seats, the backs, the wall stacks and the wild mark),
// "games/common/mj/flow.plist" (the flower faces), and three plain images (the side and opposite
// wild marks and the enlarged discard's backing).
//
// Faces are transparent 60 x 84 pictures of the symbol alone; the widgets scale them onto the
// bodies (0.8 on a hand tile, 0.41 on a discard, about 0.33 at the smallest). Bodies are drawn
// as a chunky tile seen from the front and above: an ivory face, the tile's thickness below it
// (the ivory layer over the green back layer), a dark edge line and a one-pixel shadow on the
// right and bottom, so neighbouring tiles read apart at any step. The face sits where the widgets
// put it: each body's face area is centred on its background centre plus the widget's lift.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>


#include "art/ArtGroup.h"

namespace art {

namespace {

using namespace shapes;

// --- Palette -----------------------------------------------------------------------------------
const Color kIvoryTop = Color::rgb(253, 250, 240);
const Color kIvoryBottom = Color::rgb(238, 231, 208);
const Color kIvorySideTop = Color::rgb(226, 216, 186);
const Color kIvorySideBottom = Color::rgb(202, 190, 154);
const Color kGreenTop = Color::rgb(52, 150, 96);
const Color kGreenBottom = Color::rgb(28, 104, 64);
const Color kGreenSide = Color::rgb(22, 86, 52);
const Color kEdge = Color::rgb(72, 62, 44);
const Color kShadow = Color::rgb(0, 0, 0, 0.35f);

const Color kInk = Color::rgb(24, 30, 52);
const Color kRed = Color::rgb(200, 34, 36);
const Color kGreen = Color::rgb(24, 132, 66);
const Color kBlue = Color::rgb(36, 78, 168);
const Color kGold = Color::rgb(244, 190, 40);

constexpr int kFaceW = 60;
constexpr int kFaceH = 84;
constexpr float kShadowOffset = 1.2f;

// A tile body of a frame: the shadow and the dark edge line are drawn; `inside` is the area within
// the edge line, which the layers fill.
struct Body {
  Canvas canvas;
  float w, h, radius;
  Shape inside;

  Body(int frameW, int frameH)
      : canvas(frameW, frameH),
        w(static_cast<float>(frameW) - kShadowOffset),
        h(static_cast<float>(frameH) - kShadowOffset),
        radius(std::min(w, h) * 0.16f) {
    canvas.fill(roundedRect(kShadowOffset, kShadowOffset, w, h, radius), kShadow);
    canvas.fill(roundedRect(0, 0, w, h, radius), kEdge);
    inside = roundedRect(1, 1, w - 2, h - 2, radius - 1);
  }
  // Fills the rows y0..y1 of the inside.
  void layer(float y0, float y1, const Paint& paint) { canvas.fill(intersect(inside, band(-1, y0, w + 2, y1 - y0)), paint); }
  void layer(float y0, float y1, Color top, Color bottom) { layer(y0, y1, paints::vertical(top, bottom, y0, y1)); }
  // A face (ivory or green) of rows y0..y1 with its own rounded corners and a light top rim.
  void face(float y0, float y1, Color top, Color bottom) {
    Shape area = intersect(inside, roundedRect(1, y0, w - 2, y1 - y0, radius - 1));
    canvas.fill(area, paints::vertical(top, bottom, y0, y1));
    canvas.fill(intersect(area, band(0, y0, w, 1.6f)), Color{1, 1, 1, 0.55f});
    canvas.fill(band(1.5f, y1 - 0.7f, w - 3, 1.2f), top.shade(-0.45f).withAlpha(0.55f));
  }
};

// A lying tile: its face (the ivory front, or the green back when it lies face down) on rows
// 0..top, and below it the tile's thickness, the face's own layer over the other one.
Canvas lying(int frameW, int frameH, float top, bool faceUp) {
  Body b(frameW, frameH);
  const float split = top + (b.h - top) * (faceUp ? 0.58f : 0.42f);
  if (faceUp) {
    b.layer(0, b.h, kGreenBottom, kGreenSide);
    b.layer(0, split, kIvorySideTop, kIvorySideBottom);
    b.face(0, top, kIvoryTop, kIvoryBottom);
  } else {
    b.layer(0, b.h, kIvorySideTop, kIvorySideBottom);
    b.layer(0, split, kGreenBottom, kGreenSide);
    b.face(0, top, kGreenTop, kGreenBottom);
  }
  return std::move(b.canvas);
}
Canvas lyingFaceUp(int frameW, int frameH, float faceBottom) { return lying(frameW, frameH, faceBottom, true); }
Canvas lyingFaceDown(int frameW, int frameH, float topBottom) { return lying(frameW, frameH, topBottom, false); }

// The own standing hand tile: the top edge (green back layer far, ivory near), then the face.
Canvas standingFront(int frameW, int frameH, float stripGreen, float stripBottom) {
  Body b(frameW, frameH);
  b.layer(0, b.h, kIvoryTop, kIvoryBottom);
  b.layer(0, stripGreen, kGreenTop, kGreenBottom);
  b.layer(stripGreen, stripBottom, kIvorySideTop, kIvorySideBottom);
  b.face(stripBottom, b.h, kIvoryTop, kIvoryBottom);
  return std::move(b.canvas);
}

// The opposite seat's standing tile seen from behind: its top edge (ivory far), then the back.
Canvas standingBack(int frameW, int frameH, float stripBottom) {
  Body b(frameW, frameH);
  b.layer(0, b.h, kGreenTop, kGreenBottom);
  b.layer(0, stripBottom, kIvorySideTop, kIvorySideBottom);
  b.face(stripBottom, b.h, kGreenTop, kGreenBottom);
  return std::move(b.canvas);
}

// A side seat's standing tile seen from the side: its top (rows 0..topBottom) and the flank
// below, each split into the ivory front layer and the green back layer; `ivoryLeft` for the left
// seat, whose tiles face left.
Canvas sideBack(int frameW, int frameH, float topBottom, bool ivoryLeft) {
  Body b(frameW, frameH);
  const float split = ivoryLeft ? b.w * 0.58f : b.w * 0.42f;
  Shape ivoryPart = ivoryLeft ? band(-1, -1, split + 1, b.h + 2) : band(split, -1, b.w, b.h + 2);
  Shape greenPart = ivoryLeft ? band(split, -1, b.w, b.h + 2) : band(-1, -1, split + 1, b.h + 2);
  auto part = [&](const Shape& side, float y0, float y1, Color top, Color bottom) {
    b.canvas.fill(intersect(intersect(b.inside, side), band(-1, y0, b.w + 2, y1 - y0)),
                  paints::vertical(top, bottom, y0, y1));
  };
  part(ivoryPart, 0, topBottom, kIvoryTop, kIvoryBottom);
  part(greenPart, 0, topBottom, kGreenTop, kGreenBottom);
  part(ivoryPart, topBottom, b.h, kIvorySideTop, kIvorySideBottom);
  part(greenPart, topBottom, b.h, kGreenBottom, kGreenSide);
  b.canvas.fill(band(1, topBottom - 0.6f, b.w - 2, 1.2f), kEdge.withAlpha(0.5f));
  b.canvas.fill(intersect(b.inside, band(0, 1, b.w, 1.5f)), Color{1, 1, 1, 0.5f});
  return std::move(b.canvas);
}

// --- Faces -------------------------------------------------------------------------------------

void dot(Canvas& c, float cx, float cy, float r, Color color) {
  c.fill(circle(cx, cy, r), paints::radial(color.shade(0.15f), color.shade(-0.2f), cx, cy, r));
  c.fill(circle(cx, cy, r * 0.74f), kIvoryTop);
  c.fill(circle(cx, cy, r * 0.56f), color);
  c.fill(outline(circle(cx, cy, r * 0.34f), std::max(0.8f, r * 0.1f)), kIvoryTop);
  c.fill(circle(cx, cy, r * 0.14f), kIvoryTop);
}

void bigDot(Canvas& c) {
  const float cx = kFaceW / 2.0f, cy = kFaceH / 2.0f;
  c.fill(circle(cx, cy, 28), paints::radial(kBlue.shade(0.1f), kBlue.shade(-0.25f), cx, cy, 28));
  c.fill(circle(cx, cy, 24.5f), kIvoryTop);
  for (int i = 0; i < 12; ++i) {
    float a = static_cast<float>(i) * 30.0f;
    float rad = a * 3.14159265f / 180.0f;
    c.fill(ellipse(cx + 19.5f * std::sin(rad), cy - 19.5f * std::cos(rad), 2.6f, 4.6f, a), kGreen);
  }
  dot(c, cx, cy, 14, kRed);
}

Canvas dotsFace(int n) {
  Canvas c(kFaceW, kFaceH);
  struct D {
    float x, y;
    Color color;
  };
  std::vector<D> dots;
  float r = 12;
  switch (n) {
    case 1: bigDot(c); return c;
    case 2: r = 17, dots = {{30, 21, kGreen}, {30, 63, kBlue}}; break;
    case 3: r = 13, dots = {{14, 15, kBlue}, {30, 42, kRed}, {46, 69, kGreen}}; break;
    case 4: r = 13.5f, dots = {{16, 22, kBlue}, {44, 22, kGreen}, {16, 62, kGreen}, {44, 62, kBlue}}; break;
    case 5:
      r = 12, dots = {{14, 15, kBlue}, {46, 15, kGreen}, {30, 42, kRed}, {14, 69, kGreen}, {46, 69, kBlue}};
      break;
    case 6:
      r = 11.5f, dots = {{17, 13, kGreen}, {43, 13, kGreen}, {17, 47, kRed}, {43, 47, kRed}, {17, 71, kRed}, {43, 71, kRed}};
      break;
    case 7:
      r = 9.5f, dots = {{12, 11, kGreen}, {30, 21, kGreen}, {48, 31, kGreen}, {17, 53, kRed},
                        {43, 53, kRed},  {17, 73, kRed},   {43, 73, kRed}};
      break;
    case 8:
      r = 10;
      for (float y : {11.0f, 31.0f, 53.0f, 73.0f}) dots.push_back({17, y, kBlue}), dots.push_back({43, y, kBlue});
      break;
    default:
      r = 9;
      for (float x : {11.0f, 30.0f, 49.0f}) {
        dots.push_back({x, 14, kBlue}), dots.push_back({x, 42, kRed}), dots.push_back({x, 70, kGreen});
      }
      break;
  }
  for (const D& d : dots) dot(c, d.x, d.y, r, d.color);
  return c;
}

// One bamboo stick from a to b: a rounded green rod with knots at its ends and middle.
void stick(Canvas& c, Point a, Point b, float width, Color color) {
  const Color dark = color.shade(-0.45f);
  c.fill(capsule(a, b, width), dark);
  c.fill(capsule(a, b, width - 2.2f), paints::solid(color));
  // A light streak down the rod, a little left of its middle.
  float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
  float nx = -dy / len, ny = dx / len;  // the rod's left
  float off = width * 0.18f;
  c.fill(capsule({a.x + nx * off + dx * 0.12f, a.y + ny * off + dy * 0.12f},
                 {b.x + nx * off - dx * 0.12f, b.y + ny * off - dy * 0.12f}, std::max(1.2f, width * 0.2f)),
         color.shade(0.45f).withAlpha(0.9f));
  for (float t : {0.0f, 0.5f, 1.0f}) {
    float x = a.x + dx * t, y = a.y + dy * t;
    c.fill(capsule({x - nx * width * 0.62f, y - ny * width * 0.62f}, {x + nx * width * 0.62f, y + ny * width * 0.62f},
                   std::max(2.0f, width * 0.3f)),
           dark);
  }
}

void upright(Canvas& c, float x, float cy, float length, float width, Color color) {
  stick(c, {x, cy - length / 2 + width / 2}, {x, cy + length / 2 - width / 2}, width, color);
}

Canvas bambooFace(int n) {
  Canvas c(kFaceW, kFaceH);
  const float L = 37, W = 10;
  switch (n) {
    case 1:
      stick(c, {30, 8}, {30, 76}, 17, kGreen);
      c.fill(circle(30, 42, 5.5f), kRed);
      c.fill(circle(30, 42, 2.2f), kIvoryTop);
      break;
    case 2: upright(c, 30, 22, L, W + 2, kGreen), upright(c, 30, 62, L, W + 2, kGreen); break;
    case 3:
      upright(c, 30, 22, L, W + 1, kGreen);
      upright(c, 17, 62, L, W + 1, kGreen), upright(c, 43, 62, L, W + 1, kGreen);
      break;
    case 4:
      for (float x : {17.0f, 43.0f}) upright(c, x, 22, L, W + 1, kGreen), upright(c, x, 62, L, W + 1, kGreen);
      break;
    case 5:
      for (float x : {11.0f, 49.0f}) upright(c, x, 22, L, W, kGreen), upright(c, x, 62, L, W, kGreen);
      upright(c, 30, 42, L, W, kRed);
      break;
    case 6:
      for (float x : {11.0f, 30.0f, 49.0f}) upright(c, x, 22, L, W, kGreen), upright(c, x, 62, L, W, kGreen);
      break;
    case 7:
      upright(c, 30, 13, 24, 9, kRed);
      for (float x : {11.0f, 30.0f, 49.0f}) upright(c, x, 41, 27, 9, kGreen), upright(c, x, 70, 27, 9, kGreen);
      break;
    case 8:
      // The outer sticks stand; the inner two lean together, as an arch above and a V below.
      for (float x : {7.0f, 53.0f}) upright(c, x, 22, L, 8, kGreen), upright(c, x, 62, L, 8, kGreen);
      stick(c, {19, 37}, {27, 7}, 8, kGreen), stick(c, {41, 37}, {33, 7}, 8, kGreen);
      stick(c, {19, 47}, {27, 77}, 8, kGreen), stick(c, {41, 47}, {33, 77}, 8, kGreen);
      break;
    default:
      for (float y : {14.0f, 42.0f, 70.0f}) {
        upright(c, 11, y, 25, 9, kGreen), upright(c, 30, y, 25, 9, kRed), upright(c, 49, y, 25, 9, kGreen);
      }
      break;
  }
  return c;
}

const std::array<const char*, 9> kNumerals = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};

Canvas charactersFace(int n) {
  Canvas c(kFaceW, kFaceH);
  c.drawText(kNumerals[static_cast<std::size_t>(n - 1)], 5, 3, 50, 34, kInk, {.weight = 1.4f});
  c.drawText("萬", 3, 41, 54, 41, kRed, {.weight = 0.7f});
  return c;
}

Canvas wordFace(const char* word, Color color, float weight) {
  Canvas c(kFaceW, kFaceH);
  c.drawText(word, 2, 4, 56, 76, color, {.weight = weight});
  return c;
}

// The white dragon: an empty blue frame, a heavy line inside a fine one.
Canvas whiteDragonFace() {
  Canvas c(kFaceW, kFaceH);
  c.fill(outline(roundedRect(7, 6, 46, 72, 4), 4.0f), kBlue);
  c.fill(outline(roundedRect(13.5f, 12.5f, 33, 59, 2), 1.6f), kBlue);
  return c;
}

void blossom(Canvas& c, float cx, float cy, float r, Color color) {
  for (int i = 0; i < 5; ++i) {
    float a = static_cast<float>(i) * 72.0f;
    float rad = a * 3.14159265f / 180.0f;
    c.fill(ellipse(cx + r * 0.55f * std::sin(rad), cy - r * 0.55f * std::cos(rad), r * 0.36f, r * 0.55f, a),
           paints::radial(color.shade(0.35f), color, cx, cy, r));
  }
  c.fill(circle(cx, cy, r * 0.26f), Color::rgb(250, 210, 60));
  c.fill(circle(cx, cy, r * 0.1f), Color::rgb(170, 90, 20));
}

Canvas flowerFace(const char* word, int number, Color color) {
  Canvas c(kFaceW, kFaceH);
  c.drawText(word, 9, 2, 48, 50, color.shade(-0.35f), {.weight = 1.0f});
  c.drawText(std::to_string(number), 1, 2, 9, 14, kRed, {.weight = 0.5f});
  // A sprig: two leaves and the flower.
  c.fill(ellipse(19, 70, 3.2f, 8, -55), kGreen);
  c.fill(ellipse(41, 70, 3.2f, 8, 55), kGreen);
  blossom(c, 30, 67, 14, color);
  return c;
}

// --- Marks -------------------------------------------------------------------------------------

// The wild mark over a tile's face area (x, y, w, h): a golden glaze and rim, with a star badge in
// the top right corner on a tile large enough to carry it.
Canvas wildMark(int frameW, int frameH, float x, float y, float w, float h, bool badge) {
  Canvas c(frameW, frameH);
  const float rim = std::max(2.0f, w * 0.045f);
  c.fill(roundedRect(x, y, w, h, w * 0.1f), kGold.withAlpha(0.16f));
  c.fill(outline(roundedRect(x + rim / 2, y + rim / 2, w - rim, h - rim, w * 0.1f), rim), kGold);
  if (badge) {
    const float r = w * 0.12f, cx = x + w - r - rim, cy = y + r + rim;
    c.fill(circle(cx, cy, r), paints::radial(kGold.shade(0.3f), kGold.shade(-0.15f), cx, cy, r));
    c.fill(star(cx, cy, r * 0.8f, 0.425f), kRed);
  }
  return c;
}

// The backing of the enlarged discard: a dark glass panel with a golden rim.
Canvas bigOutBacking() {
  Canvas c(112, 150);
  c.fill(roundedRect(1, 1, 110, 148, 14), Color::rgb(0, 0, 0, 0.35f));
  c.fill(roundedRect(0, 0, 110, 147, 14), paints::vertical(Color::rgb(30, 60, 44, 0.82f), Color::rgb(14, 34, 24, 0.88f), 0, 147));
  c.fill(outline(roundedRect(1.5f, 1.5f, 107, 144, 13), 3.0f), kGold);
  return c;
}

// --- The group ---------------------------------------------------------------------------------

struct FaceSuit {
  char letter;  // the frame name's suit letter: "1w.png"
  Canvas (*draw)(int);
};

}  // namespace

void drawMjTiles(ArtOutput& out) {
  Atlas tiles;
  for (FaceSuit suit : {FaceSuit{'w', charactersFace}, FaceSuit{'t', bambooFace}, FaceSuit{'b', dotsFace}}) {
    for (int n = 1; n <= 9; ++n) tiles.add(std::to_string(n) + suit.letter + ".png", suit.draw(n));
  }
  tiles.add("f_dong.png", wordFace("东", kInk, 1.4f));
  tiles.add("f_nan.png", wordFace("南", kInk, 1.3f));
  tiles.add("f_xi.png", wordFace("西", kInk, 1.4f));
  tiles.add("f_bei.png", wordFace("北", kInk, 1.4f));
  tiles.add("f_zhong.png", wordFace("中", kRed, 1.7f));
  tiles.add("f_fa.png", wordFace("發", kGreen, 1.0f));
  tiles.add("f_bai.png", whiteDragonFace());

  // Bodies. Each face area is centred on the frame's centre raised by the widget's lift for it.
  tiles.add("self_poker.png", standingFront(85, 120, 12, 25));
  tiles.add("self_out_poker.png", lyingFaceUp(38, 56, 42));
  tiles.add("other_out_poker.png", lyingFaceUp(38, 56, 42));
  tiles.add("self_peng_poker.png", lyingFaceUp(48, 70, 50));
  tiles.add("other_peng_poker.png", lyingFaceUp(38, 56, 42));
  tiles.add("self_poker_tang.png", lyingFaceUp(61, 58, 36));
  tiles.add("other_poker_tang.png", lyingFaceUp(43, 40, 26));
  tiles.add("left_peng_poker.png", lyingFaceUp(48, 44, 27));
  tiles.add("right_peng_poker.png", lyingFaceUp(48, 44, 27));
  tiles.add("left_out_poker.png", lyingFaceUp(48, 40, 25));
  tiles.add("right_out_poker.png", lyingFaceUp(48, 40, 25));
  tiles.add("left_poker_tang.png", lyingFaceUp(36, 50, 34));
  tiles.add("right_poker_tang.png", lyingFaceUp(36, 50, 33));

  // Backs: the concealed kongs and deal stacks lie face down; the hands stand.
  tiles.add("self_gang_poker.png", lyingFaceDown(48, 70, 50));
  tiles.add("other_gang_poker.png", lyingFaceDown(38, 56, 42));
  tiles.add("left_gang_poker.png", lyingFaceDown(48, 44, 27));
  tiles.add("right_gang_poker.png", lyingFaceDown(48, 44, 27));
  tiles.add("other_poker.png", standingBack(38, 56, 10));
  tiles.add("left_poker.png", sideBack(34, 52, 30, true));
  tiles.add("right_poker.png", sideBack(34, 52, 30, false));

  // The wall: stacks along the bottom and top rows, and along the sides.
  tiles.add("shupaidun.png", lyingFaceDown(24, 34, 24));
  tiles.add("hengpaidun.png", lyingFaceDown(34, 32, 20));

  tiles.add("xuanzhonglaizi.png", wildMark(85, 120, 1, 25, 83, 94, true));
  out.writeAtlas("games/common/mj/majiang_pai.plist", tiles);

  // Each flower twice: "h_chun.png" the face the tile widgets put on a body, "chun.png" the whole
  // laid-aside tile of the flower displays and the result windows (a discard-sized tile lying
  // face up, the face at half size).
  struct Flower {
    const char* name;
    const char* word;
    int number;
    Color color;
  };
  const Flower kFlowers[] = {
      {"chun", "春", 1, Color::rgb(232, 96, 140)}, {"xia", "夏", 2, Color::rgb(222, 58, 52)},
      {"qiu", "秋", 3, Color::rgb(232, 134, 28)},  {"dong", "冬", 4, Color::rgb(64, 126, 210)},
      {"mei", "梅", 1, Color::rgb(212, 48, 96)},   {"lan", "兰", 2, Color::rgb(150, 76, 186)},
      {"ju", "菊", 3, Color::rgb(226, 168, 18)},   {"zhu", "竹", 4, Color::rgb(36, 150, 72)},
  };
  Atlas flowers;
  for (const Flower& f : kFlowers) {
    Canvas face = flowerFace(f.word, f.number, f.color);
    Canvas laid = lyingFaceUp(38, 56, 42);
    Canvas small = face.shrunk(2);
    laid.paste(small, (37 - small.width()) / 2, 0);
    flowers.add(std::string(f.name) + ".png", std::move(laid));
    flowers.add("h_" + std::string(f.name) + ".png", std::move(face));
  }
  out.writeAtlas("games/common/mj/flow.plist", flowers);

  // The wild marks of the side seats' standing tiles and of the opposite seat's meld tiles.
  out.writeImage("games/common/mj_shadow_1.png", wildMark(48, 44, 1, 1, 46, 26, false));
  out.writeImage("games/common/mj_shadow_2.png", wildMark(38, 56, 1, 1, 36, 41, false));
  out.writeImage("games/common/mj/games/bg_big_out_poker.png", bigOutBacking());
}

}  // namespace art

// The pictures of the table itself: the felt backdrop and its faint pattern, the discard
// pointer, the ting mark, the menu button, the pao selector's buttons and captions ("不下",
// "1嘴", "2嘴"), the ready mark ("准备"), the match-loading panel and the status bar (its panel,
// the battery, the Wi-Fi and mobile icons with four bars each).
//
// Sizes the table depends on:
// - "game_bg.png" is 1280 x 720, the landscape design size; a lighter square of cloth marks the
//   middle of the table, where the clock, the discards and the wall stand;
// - the pao buttons are 180 x 34 (three stand 230 px apart, the changzhou table's two 240 px),
//   their captions 96 x 28 centred on them: the row is centred 30 px below the rule label, so
//   a taller button would cover it;
// - the ting mark is 46 x 17: it stands 70 px from the centre towards its seat, and the hand
//   label and the rule label are centred 100 px from it, so the mark keeps clear of both only
//   when it is at most 17 px tall;
// - the status bar's panel is stretched to 200 x 44 from its nine-slice picture; in it the
//   battery outline (44 x 22) holds its 36 x 14 level 4 px in from the left, the Wi-Fi icon
//   (28 x 26) has its bars centred 6 px apart from 3 px above its bottom, and the mobile icon
//   (52 x 22) has its 9 px bars 13 px apart on its bottom edge;
// - the pointer (26 x 30) points down onto the latest discard.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/ArtGroup.h"
#include "art/Pieces.h"

namespace art {

namespace {

using namespace shapes;

const Color kGold = Color::rgb(244, 196, 64);
const Color kWhite = Color::rgb(255, 255, 255);
const Color kInk = Color::rgb(30, 20, 14);
const Color kShadow = Color::rgb(0, 0, 0, 0.35f);

// --- The cloth -----------------------------------------------------------------------------------

Canvas backdrop() {
  constexpr int w = 1280, h = 720;
  Canvas c(w, h);
  c.fill(band(0, 0, w, h), paints::radial(Color::rgb(44, 134, 92), Color::rgb(10, 62, 42), w / 2.0f, h / 2.0f, 760));
  // The middle of the table: a lighter square with a thin gold seam.
  c.fill(roundedRect(330, 150, 620, 420, 36), Color::rgb(255, 255, 255, 0.05f));
  c.fill(outline(roundedRect(330, 150, 620, 420, 36), 2.0f), kGold.withAlpha(0.22f));
  c.fill(outline(roundedRect(340, 160, 600, 400, 30), 1.0f), kGold.withAlpha(0.12f));
  // A darker rim along the screen's edges, as the table's edge.
  c.fill(subtract(band(0, 0, w, h), roundedRect(14, 14, w - 28, h - 28, 40)), Color::rgb(0, 0, 0, 0.22f));
  return c;
}

constexpr float kLatticeStep = 48;

// A diamond lattice; the layer shows it at a tenth of its strength.
Canvas pattern() {
  constexpr int w = 1280, h = 720;
  Canvas c(w, h);
  c.fill(pieces::lattice(kLatticeStep, 0.8f), kWhite.withAlpha(0.9f));
  return c;
}

Canvas pointer() {
  Canvas c(26, 30);
  Shape arrow = polygon({{3, 4}, {23, 4}, {13, 27}});
  c.fill(polygon({{4, 6}, {24, 6}, {14, 29}}), kShadow);
  c.fill(arrow, paints::vertical(Color::rgb(255, 232, 120), Color::rgb(236, 120, 20), 4, 27));
  c.fill(outline(arrow, 1.4f), Color::rgb(120, 50, 0));
  return c;
}

// A red tag with "听", flat enough to sit between the clock and the table's labels.
Canvas tingMark() {
  Canvas c(46, 17);
  c.fill(roundedRect(1, 1, 45, 16, 7.5f), kShadow);
  c.fill(roundedRect(0, 0, 45, 16, 7.5f), paints::vertical(Color::rgb(250, 110, 80), Color::rgb(176, 26, 24), 0, 16));
  c.fill(outline(roundedRect(0.8f, 0.8f, 43.4f, 14.4f, 6.8f), 1.2f), kGold);
  c.drawText("听", 15, 2.5f, 15, 11, kWhite, {.weight = 0.8f});
  return c;
}

Canvas menuButton() {
  Canvas c(72, 72);
  c.fill(roundedRect(3, 4, 66, 66, 16), kShadow);
  c.fill(roundedRect(2, 2, 66, 66, 16), paints::vertical(Color::rgb(70, 96, 84), Color::rgb(26, 44, 36), 2, 68));
  c.fill(outline(roundedRect(3, 3, 64, 64, 15), 2.0f), kGold.withAlpha(0.85f));
  for (int i = 0; i < 3; ++i) {
    const float y = 22 + 13.0f * static_cast<float>(i);
    c.fill(capsule({20, y}, {50, y}, 6), Color::rgb(255, 240, 200));
  }
  return c;
}

// --- The pao selector ----------------------------------------------------------------------------

Canvas paoButton(Color top, Color bottom) {
  Canvas c(180, 34);
  c.fill(roundedRect(2, 2, 177, 32, 15), kShadow);
  c.fill(roundedRect(0, 0, 177, 32, 15), paints::vertical(top, bottom, 0, 32));
  c.fill(roundedRect(8, 2, 161, 12, 6), kWhite.withAlpha(0.18f));
  c.fill(outline(roundedRect(1, 1, 175, 30, 14), 1.8f), kGold.withAlpha(0.9f));
  return c;
}

Canvas caption(const std::string& text) {
  Canvas c(96, 28);
  // A dark edge under light words, so the caption reads on either button.
  c.drawText(text, 4, 3, 88, 22, kInk, {.weight = 2.0f});
  c.drawText(text, 4, 3, 88, 22, paints::vertical(Color::rgb(255, 255, 240), Color::rgb(255, 220, 120), 3, 25),
             {.weight = 0.8f});
  return c;
}

Canvas readyMark() {
  Canvas c(120, 52);
  c.fill(roundedRect(2, 3, 116, 48, 14), kShadow);
  c.fill(roundedRect(0, 0, 116, 48, 14), Color::rgb(20, 40, 30, 0.8f));
  c.fill(outline(roundedRect(1.5f, 1.5f, 113, 45, 12), 2.0f), kGold);
  c.drawText("准备", 16, 7, 84, 34, paints::vertical(Color::rgb(255, 246, 190), kGold, 7, 41), {.weight = 1.2f});
  return c;
}

Canvas matchPanel() {
  Canvas c(560, 120);
  c.fill(roundedRect(0, 0, 560, 120, 26), Color::rgb(0, 0, 0, 0.62f));
  c.fill(outline(roundedRect(3, 3, 554, 114, 23), 2.0f), kGold.withAlpha(0.7f));
  return c;
}

// --- The status bar ------------------------------------------------------------------------------

Canvas statusPanel() {
  Canvas c(40, 30);
  c.fill(roundedRect(0, 0, 40, 30, 12), Color::rgb(0, 0, 0, 0.45f));
  c.fill(outline(roundedRect(0.5f, 0.5f, 39, 29, 11.5f), 1.0f), Color::rgb(255, 255, 255, 0.25f));
  return c;
}

Canvas batteryOutline() {
  Canvas c(44, 22);
  c.fill(outline(roundedRect(1.5f, 2.5f, 38, 17, 3.5f), 1.8f), Color::rgb(235, 235, 235));
  c.fill(roundedRect(40, 7.5f, 3.5f, 7, 1.2f), Color::rgb(235, 235, 235));
  return c;
}

Canvas batteryLevel() {
  Canvas c(36, 14);
  c.fill(roundedRect(0, 0, 32, 12, 2), paints::vertical(Color::rgb(150, 240, 120), Color::rgb(50, 170, 60), 0, 12));
  return c;
}

// A curved bar of the Wi-Fi fan, `w` wide, in a strip 6 high: part of a ring whose top touches
// the strip's top.
Canvas wifiBar(int w, const Color& color) {
  Canvas c(w, 6);
  if (w <= 8) {
    c.fill(circle(w / 2.0f, 3, 2.6f), color);
    return c;
  }
  const float half = w / 2.0f - 1;
  const float radius = (half * half + 12.25f) / 7.0f;
  c.fill(outline(circle(w / 2.0f, 1.5f + radius, radius - 1.2f), 2.4f), color);
  return c;
}

constexpr int kWifiW = 28, kWifiH = 26;
constexpr int wifiBarWidth(int i) { return i == 1 ? 8 : 8 + 6 * (i - 1); }

Canvas wifiIcon() {
  Canvas c(kWifiW, kWifiH);
  for (int i = 1; i <= 4; ++i) {
    const Canvas bar = wifiBar(wifiBarWidth(i), kWhite.withAlpha(0.22f));
    // Bar i is centred (i - 1) x 6 + 3 above the icon's bottom.
    c.paste(bar, (kWifiW - bar.width()) / 2, kWifiH - ((i - 1) * 6 + 3) - 3);
  }
  return c;
}

constexpr int kSignalW = 52, kSignalH = 22, kBarW = 9;
constexpr int signalBarHeight(int i) { return 2 + 4 * i; }

Canvas signalBar(int i, const Color& color) {
  Canvas c(kBarW, signalBarHeight(i));
  c.fill(roundedRect(0.5f, 0.5f, kBarW - 1, static_cast<float>(signalBarHeight(i)) - 1, 1.5f), color);
  return c;
}

Canvas signalIcon() {
  Canvas c(kSignalW, kSignalH);
  for (int i = 1; i <= 4; ++i) {
    const Canvas bar = signalBar(i, kWhite.withAlpha(0.22f));
    c.paste(bar, (i - 1) * 13, kSignalH - bar.height());
  }
  return c;
}

}  // namespace

void drawMjTable(ArtOutput& out) {
  const std::string games = "games/common/mj/games/";
  const std::string common = "games/common/mj/common/";
  out.writeImage(games + "game_bg.png", backdrop());
  out.writeImage(games + "game_bg_wenli_1.png", pattern());
  out.writeImage(games + "out_poker_point.png", pointer());
  out.writeImage(games + "icon_ting.png", tingMark());
  out.writeImage(games + "menu_btn_menu.png", menuButton());
  out.writeImage(games + "match_bg.png", matchPanel());
  out.writeImage(games + "game_gray_bg.png", statusPanel());

  out.writeImage(common + "btn_buxia.png", paoButton(Color::rgb(96, 150, 206), Color::rgb(36, 78, 140)));
  out.writeImage(common + "btn_xiapao.png", paoButton(Color::rgb(250, 166, 60), Color::rgb(196, 70, 20)));
  out.writeImage(common + "text_buxia.png", caption("不下"));
  out.writeImage(common + "text_1zui.png", caption("1嘴"));
  out.writeImage(common + "text_2zui.png", caption("2嘴"));
  out.writeImage(common + "text_ready.png", readyMark());

  out.writeImage(common + "bat_bg.png", batteryOutline());
  out.writeImage(common + "bat_pro.png", batteryLevel());
  out.writeImage(common + "wifi.png", wifiIcon());
  out.writeImage(common + "xinhao_bg.png", signalIcon());
  for (int i = 1; i <= 4; ++i) {
    out.writeImage(common + "wifi_" + std::to_string(i) + ".png", wifiBar(wifiBarWidth(i), kWhite));
    out.writeImage(common + "xinhao_" + std::to_string(i) + ".png", signalBar(i, Color::rgb(150, 240, 120)));
  }
}

}  // namespace art

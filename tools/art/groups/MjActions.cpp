// The own seat's answers: the action bar's round buttons (吃, 碰, 杠, 补杠, 听, 不听, 胡, 自摸,
// 过, 加倍), the backgrounds of its chi options and gang choices, and the trusteeship overlay's
// panel, yellow button and caption ("取消托管").
//
// Sizes the bar and the overlay depend on:
// - the buttons are 132 x 68 pills: they stand 190 px apart in a row, and the lower row is
//   centred 185 px up the screen, between the top of the own hand (150) and the bottom of the
//   right seat's discards (228), so a taller button would cover one or the other; the pass
//   button's right end stays left of the table's chat button;
// - the chi option background is 218 x 82 (its three tiles, 52 x 70, stand centred at x 55, 109
//   and 163, and the options 220 px apart), the gang choice's 100 x 82 (choices 160 px apart):
//   just room for the tiles, which overlap the top of the own hand by their own height;
// - the overlay's panel is 1280 x 340 and is centred on the screen's bottom edge, so its upper
//   170 px show and cover the own hand; the cancel button is 220 x 78, its caption 170 x 52.
#include <string>

#include "art/ArtGroup.h"

namespace art {

namespace {

using namespace shapes;

const Color kGold = Color::rgb(244, 196, 64);
const Color kWhite = Color::rgb(255, 255, 255);
const Color kInk = Color::rgb(30, 20, 14);
const Color kShadow = Color::rgb(0, 0, 0, 0.35f);

// A pill button of one colour with its word.
Canvas pillButton(const std::string& word, Color top, Color bottom) {
  constexpr int w = 132, h = 68;
  Canvas c(w, h);
  c.fill(roundedRect(2, 4, w - 3, h - 4, 31), kShadow);
  c.fill(roundedRect(0, 0, w - 3, h - 4, 31), paints::vertical(top, bottom, 2, h - 6));
  c.fill(roundedRect(14, 4, w - 31, 22, 11), kWhite.withAlpha(0.16f));
  c.fill(outline(roundedRect(1.5f, 1.5f, w - 6, h - 7, 29.5f), 2.6f), kGold);
  const float box = word.size() > 3 ? 84 : 46;  // two characters set smaller than one
  const float cx = (w - 3) / 2.0f, top0 = (h - 4) / 2.0f - 23;
  c.drawText(word, cx - box / 2, top0, box, 46, kInk.withAlpha(0.6f), {.weight = 2.6f});
  c.drawText(word, cx - box / 2, top0, box, 46, paints::vertical(Color::rgb(255, 255, 236), Color::rgb(255, 226, 150), top0, top0 + 46),
             {.weight = 1.0f});
  return c;
}

// The panel the option tiles stand on.
Canvas optionBackground(int w, int h) {
  Canvas c(w, h);
  c.fill(roundedRect(2, 4, static_cast<float>(w) - 4, static_cast<float>(h) - 4, 14), kShadow);
  c.fill(roundedRect(1, 1, static_cast<float>(w) - 4, static_cast<float>(h) - 4, 14),
         paints::vertical(Color::rgb(66, 110, 92), Color::rgb(24, 54, 42), 1, static_cast<float>(h) - 3));
  c.fill(outline(roundedRect(2, 2, static_cast<float>(w) - 6, static_cast<float>(h) - 6, 13), 2.4f), kGold);
  return c;
}

Canvas robotPanel() {
  constexpr int w = 1280, h = 340;
  Canvas c(w, h);
  // Only the upper half shows: a dark band with a gold edge, and its words left of the button.
  c.fill(band(0, 8, w, h - 8), paints::vertical(Color::rgb(10, 20, 16, 0.72f), Color::rgb(0, 0, 0, 0.86f), 8, 170));
  c.fill(band(0, 6, w, 3), kGold.withAlpha(0.85f));
  c.drawText("系统托管中", 90, 54, 300, 56, Color::rgb(255, 236, 170), {.weight = 1.0f});
  c.drawText("点击任意处取消托管", 860, 64, 330, 40, Color::rgb(220, 220, 220), {.weight = 0.4f});
  return c;
}

Canvas yellowButton() {
  Canvas c(220, 78);
  c.fill(roundedRect(3, 6, 214, 70, 26), kShadow);
  c.fill(roundedRect(1, 2, 214, 70, 26), paints::vertical(Color::rgb(255, 222, 92), Color::rgb(226, 146, 20), 2, 72));
  c.fill(roundedRect(10, 6, 196, 26, 14), kWhite.withAlpha(0.25f));
  c.fill(outline(roundedRect(2, 3, 212, 68, 25), 2.0f), Color::rgb(150, 80, 0));
  return c;
}

Canvas cancelCaption() {
  Canvas c(170, 52);
  c.drawText("取消托管", 4, 4, 162, 44, Color::rgb(255, 250, 230), {.weight = 3.0f});
  c.drawText("取消托管", 4, 4, 162, 44, Color::rgb(120, 50, 0), {.weight = 1.0f});
  return c;
}

}  // namespace

void drawMjActions(ArtOutput& out) {
  const std::string games = "games/common/mj/games/";
  const Color green = Color::rgb(96, 200, 110), greenDark = Color::rgb(24, 110, 50);
  const Color blue = Color::rgb(96, 160, 236), blueDark = Color::rgb(28, 70, 160);
  const Color violet = Color::rgb(190, 120, 236), violetDark = Color::rgb(90, 34, 150);
  const Color orange = Color::rgb(255, 170, 70), orangeDark = Color::rgb(200, 80, 10);
  const Color red = Color::rgb(255, 100, 80), redDark = Color::rgb(170, 20, 20);
  const Color grey = Color::rgb(170, 180, 176), greyDark = Color::rgb(70, 82, 78);
  out.writeImage(games + "game_btn_chi.png", pillButton("吃", green, greenDark));
  out.writeImage(games + "game_btn_peng.png", pillButton("碰", blue, blueDark));
  out.writeImage(games + "game_btn_gang.png", pillButton("杠", violet, violetDark));
  out.writeImage(games + "game_btn_bugang.png", pillButton("补杠", violet, violetDark));
  out.writeImage(games + "game_btn_ting.png", pillButton("听", orange, orangeDark));
  out.writeImage(games + "game_btn_buting.png", pillButton("不听", grey, greyDark));
  out.writeImage(games + "game_btn_hu.png", pillButton("胡", red, redDark));
  out.writeImage(games + "game_btn_zimo.png", pillButton("自摸", red, redDark));
  out.writeImage(games + "game_btn_qi.png", pillButton("过", grey, greyDark));
  out.writeImage(games + "btn_jiabei.png", pillButton("加倍", orange, orangeDark));
  out.writeImage(games + "bg_action_chi.png", optionBackground(218, 82));
  out.writeImage(games + "bg_action_gang.png", optionBackground(100, 82));
  out.writeImage(games + "robot_bg.png", robotPanel());
  out.writeImage(games + "robot_text_cancel.png", cancelCaption());
  out.writeImage("games/common/mj/common/game_btn_yellow.png", yellowButton());
}

}  // namespace art

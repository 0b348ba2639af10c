// The pictures of the table's effects: the turn clock (dial, the four wind labels and their
// lights, the countdown's digit strip, the wait spinner), the wild-tile reveal's labels and the
// winning-hand show's panel.
//
// The clock's dial is a dark lacquered square; each wind label is the character alone, in pale
// jade, and its light the same character in gold on a soft glow, so a pulsing light reads as the
// label lighting up. The digit strip has ten 15 x 22 cells, "0" first, as the clock's char-map
// label expects. The reveal's labels are two characters stacked on a narrow red seal.
#include <cmath>
#include <string>
#include <utility>

#include "art/ArtGroup.h"

namespace art {

namespace {

using namespace shapes;

const Color kLacquerTop = Color::rgb(58, 40, 34);
const Color kLacquerBottom = Color::rgb(30, 20, 18);
const Color kRim = Color::rgb(196, 150, 72);
const Color kJade = Color::rgb(170, 214, 190);
const Color kGold = Color::rgb(255, 214, 80);
const Color kDigit = Color::rgb(255, 236, 170);
const Color kSeal = Color::rgb(186, 32, 34);

// The dial reaches 70 px from the table's centre, where the ting marks begin, and so keeps clear
// of the hand label and the rule label 100 px above and below the centre; its winds stand 28 px
// in from its edges, clear of the countdown's window.
constexpr int kDial = 140;
constexpr int kWind = 32;

Canvas dial() {
  Canvas c(kDial, kDial);
  const float s = kDial;
  c.fill(roundedRect(3, 3, s - 4, s - 4, 22), Color::rgb(0, 0, 0, 0.4f));
  c.fill(roundedRect(0, 0, s - 4, s - 4, 22), kRim);
  c.fill(roundedRect(4, 4, s - 12, s - 12, 18), paints::vertical(kLacquerTop, kLacquerBottom, 4, s - 8));
  // The countdown's window in the middle.
  const float m = (s - 4) / 2;
  c.fill(roundedRect(m - 23, m - 16, 46, 32, 7), Color::rgb(12, 8, 8));
  c.fill(outline(roundedRect(m - 23, m - 16, 46, 32, 7), 1.5f), kRim.withAlpha(0.8f));
  // A thin inner ring joining the four winds.
  c.fill(outline(roundedRect(14, 14, s - 32, s - 32, 12), 1.2f), kRim.withAlpha(0.45f));
  return c;
}

Canvas windLabel(const std::string& word) {
  Canvas c(kWind, kWind);
  c.drawText(word, 3, 3, kWind - 6, kWind - 6, kJade, {.weight = 1.0f});
  return c;
}

Canvas windLight(const std::string& word) {
  Canvas c(kWind, kWind);
  const float m = kWind / 2.0f;
  c.fill(circle(m, m, m - 1), paints::radial(kGold.withAlpha(0.75f), kGold.withAlpha(0.0f), m, m, m - 1));
  c.drawText(word, 3, 3, kWind - 6, kWind - 6, Color::rgb(255, 250, 220), {.weight = 1.6f});
  return c;
}

Canvas digitStrip() {
  Canvas c(15 * 10, 22);
  for (int d = 0; d < 10; ++d) c.drawText(std::to_string(d), 15.0f * d + 1.5f, 2, 12, 18, kDigit, {.weight = 1.2f});
  return c;
}

Canvas spinner() {
  Canvas c(44, 44);
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f / 4.0f;
    const Point from{22 + 9 * std::cos(a), 22 + 9 * std::sin(a)};
    const Point to{22 + 18 * std::cos(a), 22 + 18 * std::sin(a)};
    c.fill(capsule(from, to, 4.5f), kDigit.withAlpha(0.25f + 0.75f * static_cast<float>(i) / 7.0f));
  }
  return c;
}

// Two characters stacked on a narrow seal: the label stands just right of the revealed tile,
// which rests at half size, so it must be no wider than the tile's half-width gap.
Canvas sealLabel(const std::string& first, const std::string& second) {
  Canvas c(28, 58);
  c.fill(roundedRect(1, 1, 27, 57, 7), Color::rgb(0, 0, 0, 0.35f));
  c.fill(roundedRect(0, 0, 26, 56, 7), kSeal);
  c.fill(outline(roundedRect(2.5f, 2.5f, 21, 51, 5), 1.1f), kGold.withAlpha(0.8f));
  c.drawText(first, 4, 5, 18, 22, Color::rgb(255, 244, 214), {.weight = 1.0f});
  c.drawText(second, 4, 29, 18, 22, Color::rgb(255, 244, 214), {.weight = 1.0f});
  return c;
}

Canvas showPanel() {
  Canvas c(1240, 180);
  c.fill(roundedRect(0, 0, 1240, 180, 24), Color::rgb(8, 30, 20, 0.78f));
  c.fill(outline(roundedRect(4, 4, 1232, 172, 20), 2.0f), kRim.withAlpha(0.9f));
  return c;
}

}  // namespace

void drawMjTableEffects(ArtOutput& out) {
  out.writeImage("games/common/mj/games/clock_bg.png", dial());
  const std::pair<const char*, const char*> winds[] = {{"dong", "东"}, {"nan", "南"}, {"xi", "西"}, {"bei", "北"}};
  for (const auto& [name, word] : winds) {
    out.writeImage(std::string("games/common/mj/games/clock_text_") + name + ".png", windLabel(word));
    out.writeImage(std::string("games/common/mj/games/clock_light_") + name + ".png", windLight(word));
  }
  out.writeImage("games/common/mj/games/game_num_clock.png", digitStrip());
  out.writeImage("games/common/mj/common/time_wait.png", spinner());
  out.writeImage("games/common/mj/games/fanpai.png", sealLabel("翻", "牌"));
  out.writeImage("games/common/mj/games/fanzi.png", sealLabel("翻", "子"));
  out.writeImage("games/common/mj/games/pezi.png", sealLabel("配", "子"));
  out.writeImage("games/common/mj/games/laizifjaowijef.png", sealLabel("癞", "子"));
  out.writeImage("games/common/mj/games/paopei_bg.png", showPanel());
}

}  // namespace art

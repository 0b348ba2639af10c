// The pictures of the seat widgets: the head badge (its backing, the frame over the head picture,
// the banker's 庄, the pao mark 嘴, the offline word 离线, the friend-room default head), the
// fortune's bitmap font "jifenNumber.fnt", the chat bubble and the voice indicator. (The chat
// faces are the chat window's, drawn with it.)
//
// Sizes the widgets depend on:
// - the badge backing and its frame are 88 x 88; the head picture is stretched to 82 x 82 over it;
//   the fortune straddles the bottom edge under the frame, so the frame is open there and the
//   figures carry a dark edge that reads on the picture and on the cloth;
// - "chat_bg.png" is 132 x 85, the smallest bubble, with a stretchable 1 x 1 centre at (51, 42);
//   its body fills the upper 70 rows and the tail points down and left from the lower 15, so the
//   tail stays whole however the bubble is stretched, and mirrored bubbles point right;
// - "speaking_bg.png" is 160 x 80 with its centre at (42, 40), drawn at that size: a round pill
//   without a tail, as the icon alone tells the side;
// - "speak_voice_0.png" points its sound waves left (the widget mirrors it for the left seats).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/ArtGroup.h"

namespace art {

namespace {

using namespace shapes;

const Color kGold = Color::rgb(244, 196, 64);
const Color kGoldDark = Color::rgb(150, 98, 20);
const Color kInk = Color::rgb(40, 30, 24);
const Color kRed = Color::rgb(204, 40, 36);
const Color kWhite = Color::rgb(255, 255, 255);
const Color kShadow = Color::rgb(0, 0, 0, 0.35f);

constexpr float kPi = 3.14159265f;

// A band: the part of a ring between two angles (degrees, clockwise from the right, y down).
Shape arc(float cx, float cy, float radius, float width, float fromDeg, float toDeg) {
  Shape ring = outline(circle(cx, cy, radius), width);
  const float a0 = fromDeg * kPi / 180.0f, a1 = toDeg * kPi / 180.0f;
  const float mid = (a0 + a1) / 2, half = (a1 - a0) / 2;
  return intersect(ring, [=](float x, float y) {
    float a = std::atan2(y - cy, x - cx) - mid;
    while (a > kPi) a -= 2 * kPi;
    while (a < -kPi) a += 2 * kPi;
    return (std::fabs(a) - half) * radius;  // outside the angle range: positive
  });
}

// --- The badge ---------------------------------------------------------------------------------

constexpr int kBadge = 88;

Canvas badgeBacking() {
  Canvas c(kBadge, kBadge);
  c.fill(roundedRect(1, 2, 86, 86, 12), kShadow);
  c.fill(roundedRect(0, 0, 86, 86, 12), paints::vertical(Color::rgb(56, 46, 40), Color::rgb(24, 20, 18), 0, 86));
  return c;
}

// The frame over the head picture: a golden rim, open along the middle of the bottom edge where
// the fortune stands (the frame lies over it).
Canvas badgeFrame() {
  Canvas c(kBadge, kBadge);
  Shape rim = subtract(roundedRect(0, 0, 86, 86, 12), roundedRect(5, 5, 76, 76, 8));
  Shape gap = roundedRect(7, 70, 72, 20, 0);
  c.fill(subtract(rim, gap), paints::vertical(kGold.shade(0.35f), kGoldDark, 0, 86));
  c.fill(subtract(outline(roundedRect(5, 5, 76, 76, 8), 1.0f), gap), Color::rgb(90, 56, 10, 0.8f));
  c.fill(subtract(outline(roundedRect(0.5f, 0.5f, 85, 85, 12), 1.0f), gap), Color::rgb(255, 240, 190, 0.7f));
  return c;
}

Canvas roundBadge(int size, const char* word, Color fill, Color text) {
  Canvas c(size, size);
  const float r = static_cast<float>(size) / 2 - 1.5f;
  const float m = static_cast<float>(size) / 2 - 0.5f;
  c.fill(circle(m + 1, m + 1.2f, r), kShadow);
  c.fill(circle(m, m, r), paints::radial(fill.shade(0.3f), fill.shade(-0.25f), m * 0.7f, m * 0.6f, r * 1.4f));
  c.fill(outline(circle(m, m, r - 1.2f), 1.6f), kGold);
  const float box = static_cast<float>(size) * 0.58f;
  c.drawText(word, m - box / 2, m - box / 2, box, box, text, {.weight = 0.8f});
  return c;
}

Canvas offlineWord() {
  Canvas c(76, 30);
  c.fill(roundedRect(0, 0, 76, 30, 8), Color::rgb(0, 0, 0, 0.72f));
  c.fill(outline(roundedRect(1, 1, 74, 28, 7), 1.2f), Color::rgb(200, 200, 200, 0.8f));
  c.drawText("离线", 12, 5, 52, 20, Color::rgb(230, 230, 230), {.weight = 0.6f});
  return c;
}

// The friend room's default head: a light figure on a warm disc.
Canvas friendRoomHead() {
  Canvas c(120, 120);
  c.fill(circle(60, 60, 58), paints::radial(Color::rgb(250, 226, 170), Color::rgb(214, 162, 86), 46, 40, 80));
  Shape figure = unite(circle(60, 46, 20), ellipse(60, 104, 38, 30));
  c.fill(intersect(figure, circle(60, 60, 58)), Color::rgb(255, 250, 236, 0.95f));
  c.fill(outline(circle(60, 60, 57), 2.0f), Color::rgb(168, 112, 40));
  return c;
}

// --- The fortune's font ------------------------------------------------------------------------

constexpr int kDigitH = 24;

Canvas glyphBox(int w) { return Canvas(w, kDigitH); }

// Light gold with a dark edge, so the figures read on the badge's strip and on the cloth.
Paint goldFill() { return paints::vertical(Color::rgb(255, 246, 190), Color::rgb(246, 186, 40), 3, 21); }

Canvas numberGlyph(const std::string& text, int w) {
  Canvas c = glyphBox(w);
  c.drawText(text, 1, 2, static_cast<float>(w) - 2, 20, Color::rgb(50, 24, 0), {.weight = 3.0f});
  c.drawText(text, 1, 2, static_cast<float>(w) - 2, 20, goldFill(), {.weight = 0.6f});
  return c;
}

Canvas dotGlyph() {
  Canvas c = glyphBox(8);
  c.fill(circle(4, 19, 3.2f), Color::rgb(70, 36, 4));
  c.fill(circle(4, 19, 2.0f), kGold);
  return c;
}

Canvas minusGlyph() {
  Canvas c = glyphBox(12);
  c.fill(roundedRect(1, 10, 10, 5, 2), Color::rgb(70, 36, 4));
  c.fill(roundedRect(2, 11, 8, 3, 1.5f), kGold);
  return c;
}

void drawFortuneFont(ArtOutput& out) {
  Atlas glyphs;
  std::vector<std::pair<std::string, std::string>> chars;  // character, frame
  for (int d = 0; d <= 9; ++d) {
    const std::string name = "jifen_" + std::to_string(d) + ".png";
    glyphs.add(name, numberGlyph(std::to_string(d), 13));
    chars.emplace_back(std::to_string(d), name);
  }
  glyphs.add("jifen_dot.png", dotGlyph());
  chars.emplace_back(".", "jifen_dot.png");
  glyphs.add("jifen_minus.png", minusGlyph());
  chars.emplace_back("-", "jifen_minus.png");
  glyphs.add("jifen_wan.png", numberGlyph("万", 21));
  chars.emplace_back("万", "jifen_wan.png");
  glyphs.add("jifen_yi.png", numberGlyph("亿", 21));
  chars.emplace_back("亿", "jifen_yi.png");
  out.writeAtlas("games/common/mj/games/jifenNumber.plist", glyphs);

  std::string fnt = "{\n  \"atlas\": \"games/common/mj/games/jifenNumber.plist\",\n  \"chars\": {\n";
  for (std::size_t i = 0; i < chars.size(); ++i) {
    fnt += "    \"" + chars[i].first + "\": \"" + chars[i].second + "\"" + (i + 1 < chars.size() ? ",\n" : "\n");
  }
  fnt += "  },\n  \"spacing\": 0,\n  \"lineHeight\": " + std::to_string(kDigitH) + "\n}\n";
  out.writeText("games/common/mj/games/jifenNumber.fnt", fnt);
}

// --- Chat --------------------------------------------------------------------------------------

// The speech bubble: a white body on the upper 70 rows and a tail down to the lower-left corner.
Canvas chatBubble() {
  Canvas c(132, 85);
  Shape body = roundedRect(2, 2, 128, 68, 16);
  Shape tail = polygon({{14, 60}, {40, 60}, {6, 83}});
  Shape whole = unite(body, tail);
  c.fill([=](float x, float y) { return whole(x - 1, y - 1.5f); }, Color::rgb(0, 0, 0, 0.25f));
  c.fill(whole, paints::vertical(Color::rgb(255, 255, 255), Color::rgb(236, 240, 246), 0, 85));
  c.fill(outline(whole, 1.6f), Color::rgb(120, 130, 150));
  return c;
}

Canvas speakingPill() {
  Canvas c(160, 80);
  c.fill(roundedRect(1, 3, 158, 76, 34), kShadow);
  c.fill(roundedRect(0, 0, 158, 76, 34), paints::vertical(Color::rgb(66, 70, 82, 0.92f), Color::rgb(28, 30, 38, 0.92f), 0, 76));
  c.fill(outline(roundedRect(1, 1, 156, 74, 33), 1.5f), Color::rgb(150, 210, 120));
  return c;
}

// A speaker on the right with three sound waves to its left.
Canvas speakerIcon() {
  Canvas c(40, 40);
  const Color green = Color::rgb(140, 226, 100);
  c.fill(unite(roundedRect(28, 14, 9, 12, 2), polygon({{30, 20}, {20, 8}, {20, 32}})), green);
  for (int i = 0; i < 3; ++i) {
    const float r = 6.0f + 6.0f * static_cast<float>(i);
    c.fill(arc(24, 20, r, 3.0f, 135, 225), green.withAlpha(1.0f - 0.2f * static_cast<float>(i)));
  }
  return c;
}

}  // namespace

void drawMjSeats(ArtOutput& out) {
  out.writeImage("games/common/mj/games/game_bg_player.png", badgeBacking());
  out.writeImage("games/common/mj/games/game_player_box.png", badgeFrame());
  out.writeImage("games/common/mj/games/icon_zhuang.png", roundBadge(34, "庄", kRed, kWhite));
  out.writeImage("games/common/mj/common/icon_zui.png", roundBadge(28, "嘴", Color::rgb(40, 120, 200), kWhite));
  out.writeImage("hall/friendRoom/text_offline.png", offlineWord());
  out.writeImage("games/common/mj/friendRoom/headbg.png", friendRoomHead());
  drawFortuneFont(out);

  out.writeImage("games/common/chat_bg.png", chatBubble());
  out.writeImage("games/common/speaking_bg.png", speakingPill());
  out.writeImage("games/common/speak_voice_0.png", speakerIcon());
}

}  // namespace art

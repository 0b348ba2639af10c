// The pictures and clips of the table's second half: the chat and voice buttons, the marquee
// banner, the action clips and their words (吃 碰 杠 听 胡 补花, 点炮, 一炮多响, 流局), the two
// lasting win marks in their own small atlas ("hu.png", "dianpao.png"), and the five magic faces.
//
// Clips are armatures of the project's descriptor format (engine/anim/Armature.h): a descriptor
// names the animations and their lengths, and the table puts the clip's word picture on the
// armature, so the descriptor and the word picture together are the clip.
//
// Sizes the table depends on:
// - the marquee banner is 1014 x 42 (the table shows it 808 wide);
// - the table buttons are 72 x 72, like the settings button of the table group.
#include <string>
#include <vector>

#include "art/ArtGroup.h"

namespace art {

namespace {

using namespace shapes;

const Color kGold = Color::rgb(244, 196, 64);
const Color kWhite = Color::rgb(255, 255, 255);
const Color kInk = Color::rgb(30, 20, 14);
const Color kShadow = Color::rgb(0, 0, 0, 0.35f);

Canvas roundButton(void (*glyph)(Canvas&)) {
  Canvas c(72, 72);
  c.fill(roundedRect(3, 4, 66, 66, 16), kShadow);
  c.fill(roundedRect(2, 2, 66, 66, 16), paints::vertical(Color::rgb(70, 96, 84), Color::rgb(26, 44, 36), 2, 68));
  c.fill(outline(roundedRect(3, 3, 64, 64, 15), 2.0f), kGold.withAlpha(0.85f));
  glyph(c);
  return c;
}

void chatGlyph(Canvas& c) {
  // A speech bubble with three dots.
  c.fill(roundedRect(15, 18, 42, 28, 10), Color::rgb(255, 240, 200));
  c.fill(polygon({{22, 44}, {32, 44}, {20, 54}}), Color::rgb(255, 240, 200));
  for (int i = 0; i < 3; ++i) c.fill(circle(26 + 10.0f * static_cast<float>(i), 32, 3), Color::rgb(40, 70, 56));
}

void voiceGlyph(Canvas& c) {
  // A microphone.
  c.fill(capsule({36, 18}, {36, 34}, 8), Color::rgb(255, 240, 200));
  c.fill(outline(roundedRect(22, 22, 28, 22, 12), 2.4f), Color::rgb(255, 240, 200));
  c.fill(band(34, 44, 4, 9), Color::rgb(255, 240, 200));
  c.fill(band(27, 52, 18, 3), Color::rgb(255, 240, 200));
}

Canvas noticeBanner() {
  constexpr int w = 1014, h = 42;
  Canvas c(w, h);
  c.fill(roundedRect(0, 0, w, h, 20), Color::rgb(0, 0, 0, 0.55f));
  c.fill(outline(roundedRect(1, 1, w - 2, h - 2, 19), 1.6f), kGold.withAlpha(0.6f));
  // A small loudspeaker at the left end.
  c.fill(polygon({{14, 15}, {22, 15}, {32, 7}, {32, 35}, {22, 27}, {14, 27}}), kGold);
  return c;
}

// A word in gold with a dark edge on a soft glow, as the action clips show it.
Canvas word(const std::string& text, int w, int h, Color top, Color bottom) {
  Canvas c(w, h);
  c.fill(ellipse(w / 2.0f, h / 2.0f, w / 2.0f - 2, h / 2.0f - 2), Color::rgb(0, 0, 0, 0.28f));
  c.drawText(text, 6, 6, static_cast<float>(w - 12), static_cast<float>(h - 12), kInk, {.weight = 4.0f});
  c.drawText(text, 6, 6, static_cast<float>(w - 12), static_cast<float>(h - 12),
             paints::vertical(top, bottom, 6, static_cast<float>(h - 6)), {.weight = 1.2f});
  return c;
}

Canvas goldWord(const std::string& text, int w, int h) {
  return word(text, w, h, Color::rgb(255, 250, 200), Color::rgb(240, 160, 30));
}
Canvas redWord(const std::string& text, int w, int h) {
  return word(text, w, h, Color::rgb(255, 190, 160), Color::rgb(210, 40, 30));
}

// A round stamp with a word, for the lasting marks.
Canvas stamp(const std::string& text, Color fill) {
  Canvas c(96, 96);
  c.fill(circle(49, 50, 44), kShadow);
  c.fill(circle(48, 48, 44), fill);
  c.fill(outline(circle(48, 48, 39), 3.0f), kGold);
  c.drawText(text, 16, 16, 64, 64, kWhite, {.weight = 1.4f});
  return c;
}

// A magic face: a round token with its word, flying between the badges.
Canvas faceToken(const std::string& text, Color fill) {
  Canvas c(110, 110);
  c.fill(circle(56, 57, 50), kShadow);
  c.fill(circle(55, 55, 50), paints::radial(fill.withAlpha(1.0f), fill.withAlpha(0.7f), 40, 38, 70));
  c.fill(outline(circle(55, 55, 46), 3.0f), kWhite.withAlpha(0.9f));
  c.drawText(text, 16, 26, 78, 58, kWhite, {.weight = 1.4f});
  return c;
}

std::string descriptor(const std::string& name, int w, int h,
                       const std::vector<std::pair<std::string, double>>& animations) {
  std::string text = "{ \"armature\": \"" + name + "\", \"size\": [" + std::to_string(w) + ", " + std::to_string(h) +
                     "],\n  \"animations\": [";
  for (std::size_t i = 0; i < animations.size(); ++i) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", animations[i].second);
    text += std::string(i ? ",\n                  " : " ") + "{ \"name\": \"" + animations[i].first +
            "\", \"duration\": " + seconds + ", \"loop\": false }";
  }
  return text + " ] }\n";
}

}  // namespace

void drawMjTableOverlays(ArtOutput& out) {
  const std::string games = "games/common/mj/games/";
  const std::string armature = "games/common/mj/armature/";
  out.writeImage(games + "menu_btn_chat.png", roundButton(chatGlyph));
  out.writeImage(games + "menu_btn_yuyin.png", roundButton(voiceGlyph));
  out.writeImage("games/common/mj/common/notice_bg.png", noticeBanner());

  // The action clips: one armature "hu" with six animations, each with its word.
  out.writeText(armature + "hu.json", descriptor("hu", 200, 120,
                                                 {{"AnimationCHI", 1.0},
                                                  {"AnimationPENG", 1.0},
                                                  {"AnimationGANG", 1.0},
                                                  {"AnimationTING", 1.0},
                                                  {"AnimationHU", 1.0},
                                                  {"AnimationBUHUA", 1.0}}));
  const std::vector<std::pair<std::string, std::string>> clips = {
      {"AnimationCHI", "吃"},  {"AnimationPENG", "碰"}, {"AnimationGANG", "杠"},
      {"AnimationTING", "听"}, {"AnimationHU", "胡"},   {"AnimationBUHUA", "补花"}};
  for (const auto& [name, text] : clips) {
    out.writeImage(armature + "hu/" + name + ".png", goldWord(text, text.size() > 3 ? 200 : 140, 120));
  }
  out.writeText(armature + "dianpao.json", descriptor("dianpao", 160, 100, {{"Animation1", 0.8}}));
  out.writeImage(armature + "dianpao/Animation1.png", redWord("点炮", 180, 100));
  out.writeText(armature + "yipaoduoxiang.json", descriptor("yipaoduoxiang", 320, 120, {{"Animation1", 0.7}}));
  out.writeImage(armature + "yipaoduoxiang/Animation1.png", redWord("一炮多响", 340, 120));
  out.writeText(armature + "liuju.json", descriptor("liuju", 220, 120, {{"Animation1", 0.7}}));
  out.writeImage(armature + "liuju/Animation1.png", goldWord("流局", 220, 120));

  // The lasting marks, as frames of the table's atlases.
  Atlas marks;
  marks.add("hu.png", stamp("胡", Color::rgb(200, 30, 30)));
  marks.add("dianpao.png", stamp("炮", Color::rgb(90, 60, 160)));
  out.writeAtlas("games/common/mj/mj_marks.plist", marks);

  // The magic faces: folder, file and armature share the name.
  struct Face {
    const char* name;
    const char* text;
    Color fill;
    int animations;
  };
  const Face faces[] = {{"mf_rose", "玫瑰", Color::rgb(220, 40, 90), 3},
                        {"mf_kiss", "飞吻", Color::rgb(240, 100, 150), 2},
                        {"mf_egg", "鸡蛋", Color::rgb(230, 180, 60), 2},
                        {"mf_beer", "干杯", Color::rgb(220, 150, 20), 2},
                        {"mf_bomb", "炸弹", Color::rgb(60, 60, 70), 2}};
  for (const Face& face : faces) {
    const std::string folder = "hall/gameCommon/anim/magicface/" + std::string(face.name) + "/";
    std::vector<std::pair<std::string, double>> animations = {{"Animation1", 0.4}, {"Animation2", 1.0}};
    if (face.animations == 3) animations.push_back({"Animation3", 1.0});
    out.writeText(folder + face.name + ".json", descriptor(face.name, 110, 110, animations));
    out.writeImage(folder + face.name + ".png", faceToken(face.text, face.fill));
  }
}

}  // namespace art

// The pictures of the player-info centre and the windows it opens: the built-in heads 1 and 3
// to 7 (1-4 men, 5-7 women; head 2, the hall's default silhouette, is the lobby's), the gender
// buttons, the nickname's modify and save captions, the eight action icons, the head highlight,
// the WeChat-binding instructions, the ranking medals, the bankruptcy tabs and their captions, and
// the phone change's "下一步" and "提交" captions.
#include <string>
#include <vector>

#include "art/ArtGroup.h"

namespace art {

namespace {

using namespace shapes;

// Draws a set of hall pictures as separate canvases at fixed pixel sizes and writes each one under
// its own path. drawPlayerInfo is the entry point: it holds the colours, words and paths, while
// the helpers above it turn them into a Canvas. The helpers paint back to front, so a later fill
// covers an earlier one and reordering fills changes the picture. Buttons and captions build on
// pill, which returns a canvas that they draw on further. Nothing is shared between pictures but
// the colour constants, so the order of the writes does not affect any image.
const Color kWhite = Color::rgb(255, 255, 255);
const Color kBrown = Color::rgb(120, 60, 10);
const Color kGold = Color::rgb(255, 214, 90);

// A built-in head: a round ground, a face, the shoulders and the hair of its kind.
struct HeadLook {
  // The heads table fills these fields by position. Four colours in a row have the same type, so
  // swapping two of them still compiles and only shows in the picture.
  Color ground;
  Color skin;
  Color hair;
  Color shirt;
  bool woman;
  // Picks the hair drawn over the forehead in head(): 0 a plain cap, 1 a cap with a side lock, 2
  // spikes. Any other value, such as the 3 of head 5, takes the default, a shorter cap.
  int hairStyle;
};

// Paints from back to front: ground, long hair, shoulders, neck, face, front hair, features. The
// face must follow the neck because it covers the neck's top: the neck spans rows 74 to 90 and the
// face ends at row 81, which leaves 81 to 90 visible.
Canvas head(const HeadLook& look) {
  Canvas c(120, 120);
  // The darker disc is 3 pixels larger in radius than the ground over it, and that difference is
  // the rim.
  c.fill(circle(60, 60, 59), look.ground.shade(-0.15f));
  c.fill(circle(60, 60, 56), paints::radial(look.ground.shade(0.2f), look.ground, 60, 46, 60));
  // Everything of the figure stays inside the round ground.
  const Shape ground = circle(60, 60, 56);
  // Clips each part to the radius 56 ground. The shoulders need it: their ellipse reaches down to
  // row 154, far below the 120-pixel canvas, and would otherwise paint over the rim.
  auto draw = [&](const Shape& shape, Color color) { c.fill(intersect(shape, ground), color); };
  if (look.woman) draw(roundedRect(30, 30, 60, 62, 26), look.hair);  // long hair behind the face
  draw(ellipse(60, 122, 44, 32), look.shirt);
  draw(roundedRect(52, 74, 16, 16, 4), look.skin.shade(-0.08f));
  draw(ellipse(60, 56, 22, 25), look.skin);
  // Each style ends at row 48 or higher, while the eyes begin near row 55, so a new style should
  // stay above that to keep the face clear.
  switch (look.hairStyle) {
    case 0: draw(intersect(ellipse(60, 46, 25, 20), band(0, 0, 120, 46)), look.hair); break;
    case 1: draw(unite(intersect(ellipse(60, 44, 25, 18), band(0, 0, 120, 44)), ellipse(44, 40, 10, 8)), look.hair); break;
    case 2: draw(polygon({{36, 48}, {44, 24}, {56, 34}, {62, 20}, {72, 32}, {84, 26}, {84, 48}}), look.hair); break;
    default: draw(intersect(ellipse(60, 48, 24, 22), band(0, 0, 120, 42)), look.hair); break;
  }
  draw(ellipse(52, 58, 2.6f, 3.4f), Color::rgb(50, 40, 30));
  draw(ellipse(68, 58, 2.6f, 3.4f), Color::rgb(50, 40, 30));
  // The band keeps only the part of the ring from row 66 down, below the circle's centre at 64,
  // which leaves a smile.
  draw(intersect(outline(circle(60, 64, 8), 2.2f), band(40, 66, 40, 10)), Color::rgb(170, 80, 70));
  if (look.woman) draw(circle(83, 44, 6), Color::rgb(240, 90, 120));  // a hair flower
  return c;
}

// The rim is a full pill with a smaller one laid over it. The inner radius shrinks by the same 3
// pixels as the inset, so the rim keeps an even width round the corners: at height 64 the radii
// are 28.8 and 25.8. Both sides must be well over 6 pixels for an inside to remain.
Canvas pill(int w, int h, Color fill, Color rim) {
  Canvas c(w, h);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  c.fill(roundedRect(0, 0, fw, fh, fh * 0.45f), rim);
  c.fill(roundedRect(3, 3, fw - 6, fh - 6, fh * 0.45f - 3), paints::vertical(fill.shade(0.15f), fill, 3, fh - 3));
  return c;
}

// A gender button: a radio dot and the word.
Canvas genderButton(const char* word, bool chosen, Color tint) {
  // The tint counts only when chosen is true; unchosen buttons share the same greys and differ
  // just in their word.
  Canvas c = pill(150, 64, chosen ? tint : Color::rgb(226, 220, 208), chosen ? tint.shade(-0.3f) : Color::rgb(170, 160, 140));
  c.fill(circle(34, 32, 14), kWhite);
  c.fill(outline(circle(34, 32, 14), 2.5f), chosen ? tint.shade(-0.3f) : Color::rgb(150, 140, 120));
  if (chosen) c.fill(circle(34, 32, 8), tint.shade(-0.2f));
  c.drawText(word, 60, 14, 70, 36, chosen ? kWhite : Color::rgb(110, 100, 90), {.weight = 1.0f});
  return c;
}

// The words get the pill less 14 pixels at each side and 8 above and below, so 120 x 56 leaves a
// 92 x 40 box. The width must exceed 28 and the height 16.
Canvas caption(const char* words, int w, int h, Color fill, Color ink) {
  Canvas c = pill(w, h, fill, fill.shade(-0.3f));
  c.drawText(words, 14, 8, static_cast<float>(w - 28), static_cast<float>(h - 16), ink, {.weight = 1.0f});
  return c;
}

// The background stays unpainted, so the words can lie over another picture.
Canvas wordsOnly(const char* words, int w, int h, Color ink) {
  Canvas c(w, h);
  c.drawText(words, 0, 0, static_cast<float>(w), static_cast<float>(h), ink, {.weight = 1.0f});
  return c;
}

// An action icon: a rounded tile of its colour and one character.
Canvas actionIcon(const char* word, Color tint) {
  Canvas c(80, 80);
  // The dark tile reaches row 80 and the lighter one over it row 76, which leaves a 4-pixel lip at
  // the bottom.
  c.fill(roundedRect(2, 4, 76, 76, 18), tint.shade(-0.35f));
  c.fill(roundedRect(2, 2, 76, 74, 18), paints::vertical(tint.shade(0.2f), tint, 2, 76));
  c.drawText(word, 16, 14, 48, 48, kWhite, {.weight = 1.5f});
  return c;
}

Canvas medal(const char* digit, Color metal) {
  Canvas c(64, 72);
  // Both ribbon strips narrow in on columns 26 to 38 at row 26 and cross there. The disc starts at
  // row 18 and is drawn after them, so it hides their ends.
  c.fill(polygon({{18, 0}, {30, 0}, {38, 26}, {26, 26}}), Color::rgb(210, 50, 50));
  c.fill(polygon({{34, 0}, {46, 0}, {38, 26}, {26, 26}}), Color::rgb(60, 110, 210));
  c.fill(circle(32, 44, 26), metal.shade(-0.3f));
  c.fill(circle(32, 44, 23), paints::radial(metal.shade(0.35f), metal, 26, 38, 26));
  c.drawText(digit, 20, 30, 24, 28, Color::rgb(110, 70, 10), {.weight = 2.0f});
  return c;
}

Canvas highlight() {
  Canvas c(136, 136);
  // The strong ring covers radii 59 to 65 and the faint one 65 to 67, so they meet without a gap
  // and stay inside the 136-pixel canvas, whose centre is 68 from each edge.
  c.fill(outline(circle(68, 68, 62), 6), kGold);
  c.fill(outline(circle(68, 68, 66), 2), kGold.withAlpha(0.5f));
  return c;
}

Canvas weChatSteps() {
  Canvas c(600, 640);
  c.fill(roundedRect(0, 0, 600, 640, 24), Color::rgb(255, 250, 238));
  c.fill(outline(roundedRect(0, 0, 600, 640, 24), 3), Color::rgb(222, 200, 168));
  c.fill(roundedRect(40, 36, 520, 84, 16), Color::rgb(60, 180, 80));
  c.drawText("微信绑定步骤", 60, 54, 480, 48, kWhite, {.weight = 1.5f});
  const std::vector<std::string> steps = {"1. 关注官方微信公众号", "2. 进入公众号点击“绑定账号”", "3. 输入游戏ID和验证信息",
                                          "4. 绑定成功后奖励自动到账"};
  // Rows start at 170, 270, 370 and 470, and the last ends at 514. A fifth would start at 570, on
  // top of the bonus line, so adding a step means changing the spacing or the panel.
  float y = 170;
  for (const std::string& step : steps) {
    // The bullet's centre is 22 below y, half of the 44-pixel text box, so it lines up with the
    // words. It carries no digit because the step strings hold their own numbers.
    c.fill(circle(70, y + 22, 16), Color::rgb(60, 180, 80));
    c.drawText(step, 100, y, 440, 44, kBrown, {.weight = 0.8f});
    y += 100;
  }
  c.drawText("首次绑定即送4000金豆+2开房卡", 60, 570, 480, 40, Color::rgb(210, 80, 20), {.weight = 1.0f});
  return c;
}

}  // namespace

void drawPlayerInfo(ArtOutput& out) {
  const std::vector<std::pair<int, HeadLook>> heads = {
      {1, {Color::rgb(120, 180, 230), Color::rgb(250, 214, 180), Color::rgb(50, 40, 35), Color::rgb(40, 90, 170), false, 0}},
      {3, {Color::rgb(150, 210, 150), Color::rgb(240, 200, 160), Color::rgb(120, 70, 30), Color::rgb(200, 80, 40), false, 2}},
      {4, {Color::rgb(200, 190, 160), Color::rgb(236, 196, 156), Color::rgb(90, 90, 90), Color::rgb(70, 70, 80), false, 1}},
      {5, {Color::rgb(245, 180, 200), Color::rgb(252, 220, 196), Color::rgb(40, 30, 30), Color::rgb(230, 90, 130), true, 3}},
      {6, {Color::rgb(200, 170, 230), Color::rgb(250, 214, 186), Color::rgb(110, 60, 30), Color::rgb(120, 80, 180), true, 0}},
      {7, {Color::rgb(255, 210, 150), Color::rgb(248, 210, 176), Color::rgb(160, 90, 40), Color::rgb(240, 150, 50), true, 1}},
  };
  // The number goes only into the file name; the look alone decides the drawing, so the gap at 2
  // needs no special case.
  for (const auto& [number, look] : heads) {
    out.writeImage("hall/Common/default_head_" + std::to_string(number) + ".png", head(look));
  }
  const Color blue = Color::rgb(70, 140, 230), pink = Color::rgb(236, 100, 150);
  out.writeImage("hall/playerInfo/btn_male_choose.png", genderButton("男", true, blue));
  out.writeImage("hall/playerInfo/btn_male_unchoose.png", genderButton("男", false, blue));
  out.writeImage("hall/playerInfo/btn_female_choose.png", genderButton("女", true, pink));
  out.writeImage("hall/playerInfo/btn_female_unchoose.png", genderButton("女", false, pink));
  out.writeImage("hall/playerInfo/text_modify.png", caption("修改", 120, 56, Color::rgb(240, 150, 40), kWhite));
  out.writeImage("hall/playerInfo/text_save.png", caption("保存", 120, 56, Color::rgb(60, 170, 80), kWhite));
  out.writeImage("hall/playerInfo/icon_phone_active.png", actionIcon("激", Color::rgb(60, 160, 230)));
  out.writeImage("hall/playerInfo/icon_comm_active.png", actionIcon("活", Color::rgb(90, 120, 220)));
  out.writeImage("hall/playerInfo/icon_upload_head.png", actionIcon("像", Color::rgb(240, 140, 40)));
  out.writeImage("hall/playerInfo/icon_weixin_bind.png", actionIcon("微", Color::rgb(60, 180, 80)));
  out.writeImage("hall/playerInfo/icon_modify_pwd.png", actionIcon("密", Color::rgb(200, 90, 70)));
  out.writeImage("hall/playerInfo/icon_change_phone.png", actionIcon("换", Color::rgb(150, 90, 200)));
  out.writeImage("hall/playerInfo/icon_phone_bind.png", actionIcon("机", Color::rgb(30, 170, 170)));
  out.writeImage("hall/playerInfo/icon_id_bind.png", actionIcon("证", Color::rgb(180, 140, 40)));
  out.writeImage("hall/playerInfo/head_light.png", highlight());
  out.writeImage("hall/playerInfo/wx_bind.png", weChatSteps());
  const std::vector<std::pair<const char*, const char*>> tabs = {{"time", "按时间"}, {"bean", "按金豆"}, {"num", "按次数"}};
  // Each stem gives two pictures with the same words and size, for example text_rank_time1.png in
  // white and text_rank_time2.png in brown.
  for (const auto& [stem, words] : tabs) {
    out.writeImage(std::string("hall/playerInfo/text_rank_") + stem + "1.png", wordsOnly(words, 120, 40, kWhite));
    out.writeImage(std::string("hall/playerInfo/text_rank_") + stem + "2.png",
                   wordsOnly(words, 120, 40, Color::rgb(140, 100, 60)));
  }
  out.writeImage("hall/Common/btn_choose.png", pill(200, 70, Color::rgb(236, 130, 40), Color::rgb(170, 80, 20)));
  out.writeImage("hall/Common/btn_unchoose.png", pill(200, 70, Color::rgb(244, 232, 208), Color::rgb(200, 176, 140)));
  out.writeImage("hall/Common/rank_icon1.png", medal("1", Color::rgb(250, 200, 50)));
  out.writeImage("hall/Common/rank_icon2.png", medal("2", Color::rgb(200, 206, 214)));
  out.writeImage("hall/Common/rank_icon3.png", medal("3", Color::rgb(214, 140, 80)));
  out.writeImage("hall/Common/nextSetpImage.png", wordsOnly("下一步", 150, 46, kWhite));
  out.writeImage("hall/Common/text_submit.png", wordsOnly("提交", 110, 46, kWhite));
}

}  // namespace art

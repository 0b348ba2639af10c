// The pictures of the in-room windows: the chat panel's 24 faces ("hall/gameCommon/face/
// face_1.png" to "face_24.png", which the seats' chat bubbles show too) and its phrase strip;
// the hand result's titles (胜利, 失败, 流局), row marks (胡牌, 放炮), the winning tile's 胡
// badge and the button captions (下一局, 总成绩); the final standings' owner and big-winner marks;
// the game scene's message box panel and button.
//
// Faces are round cartoon heads of 96 x 96 on a transparent ground, each a different mood, drawn
// from a few parts (eyes, mouth, an extra) so the set reads as one family.
#include <cmath>
#include <string>
#include <vector>

#include "art/ArtGroup.h"

namespace art {

namespace {

using namespace shapes;

const Color kInk = Color::rgb(70, 40, 20);
// The heart eyes, the kissing mouth's heart and the big-winner seal share this red, so changing it
// alters both the faces and the standings mark.
const Color kRed = Color::rgb(210, 40, 40);
const Color kWhite = Color::rgb(255, 255, 255);
// One blue serves the sweat drop, the crying streaks and the tears of joy, so the wet extras match
// across the set.
const Color kTear = Color::rgb(90, 170, 240);
const Color kYellow = Color::rgb(255, 206, 60);

// The arc of a circle's outline below (smile) or above (frown) its centre.
Shape arc(float cx, float cy, float r, float width, bool lower) {
  // The half is cut from a full ring by a rectangle that starts or ends at the centre's height.
  // The rectangle reaches one stroke width past the radius, so the stroke is not clipped at its
  // sides or its far end. The smile arc(48, 54, 16, 3.5f, true) keeps x 28.5 to 67.5 and y 54 to
  // 73.5, so its lowest point lies near y 70.
  return intersect(outline(circle(cx, cy, r), width), lower ? band(cx - r - width, cy, 2 * r + 2 * width, r + width)
                                                            : band(cx - r - width, cy - r - width, 2 * r + 2 * width, r + width));
}

Shape heart(float cx, float cy, float s) {
  // The lobes' radius (0.55 s) exceeds their distance from the axis (0.5 s), so they overlap in
  // the middle. The triangle's upper corners at 1.02 s fall on the lobes' outer edges, which lets
  // the sides run into the tip without a step.
  return unite(unite(circle(cx - s * 0.5f, cy - s * 0.2f, s * 0.55f), circle(cx + s * 0.5f, cy - s * 0.2f, s * 0.55f)),
               polygon({{cx - s * 1.02f, cy - s * 0.02f}, {cx + s * 1.02f, cy - s * 0.02f}, {cx, cy + s * 1.1f}}));
}

// drawEyes() has a case for each of these and no default, so a value added here without its own
// case leaves the face without eyes. The same holds for Mouth in drawMouth() and Extra in
// drawExtra().
enum class Eyes { Dots, Happy, Wink, Sleepy, Round, Hearts, Stars, Angry, Shades, Dizzy, Sad, Side };
enum class Mouth { Smile, Laugh, Frown, Oh, Flat, Tongue, Grin, Wavy, Kiss, Small };
enum class Extra { None, Blush, Sweat, Tears, Anger, Sleep, JoyTears, Sparkle };

// One face as a recipe, combined by face(). The table in moods() fills the fields by position, so
// their order here must match the order of its columns.
struct Mood {
  // The base tone only; face() derives the lit centre, the darker edge and the rim from it.
  Color skin;
  Eyes eyes;
  Mouth mouth;
  Extra extra;
};

// Draws both eyes at fixed places on the 96 x 96 face. The centres 34 and 62 lie 14 to either side
// of the middle, x = 48, so paired shapes mirror each other. The y axis runs downwards, so `y -
// 10` is above the eye.
void drawEyes(Canvas& c, Eyes eyes) {
  const float lx = 34, rx = 62, y = 40;
  switch (eyes) {
    case Eyes::Dots:
      for (float x : {lx, rx}) c.fill(ellipse(x, y, 4.5f, 6.5f), kInk);
      break;
    case Eyes::Happy:
      // The upper half of a ring gives eyes squeezed shut by a smile. Its centre is moved down by
      // 4 so that the arch, peaking near y 37, stays around the eye line; Sleepy uses the lower
      // half and moves up instead.
      for (float x : {lx, rx}) c.fill(arc(x, y + 4, 7, 3.2f, false), kInk);
      break;
    case Eyes::Wink:
      c.fill(ellipse(lx, y, 4.5f, 6.5f), kInk);
      c.fill(capsule({rx - 7, y + 1}, {rx + 7, y + 1}, 3.2f), kInk);
      break;
    case Eyes::Sleepy:
      for (float x : {lx, rx}) c.fill(arc(x, y - 2, 7, 3.0f, true), kInk);
      break;
    case Eyes::Round:
      for (float x : {lx, rx}) {
        // The order matters: white first, then the rim over its edge, then the pupil, which the
        // white would otherwise hide.
        c.fill(circle(x, y, 9), kWhite);
        c.fill(outline(circle(x, y, 9), 2.0f), kInk);
        c.fill(circle(x, y + 1, 4), kInk);
      }
      break;
    case Eyes::Hearts:
      for (float x : {lx, rx}) c.fill(heart(x, y - 1, 7), kRed);
      break;
    case Eyes::Stars:
      for (float x : {lx, rx}) c.fill(star(x, y, 9), Color::rgb(255, 240, 120).shade(-0.1f));
      for (float x : {lx, rx}) c.fill(outline(star(x, y, 9), 1.5f), Color::rgb(200, 120, 20));
      break;
    case Eyes::Angry:
      for (float x : {lx, rx}) c.fill(ellipse(x, y + 3, 4.5f, 5.5f), kInk);
      // The brows' inner ends are the lower ones: the left runs from (25, 30) down to (41, 36),
      // and the right mirrors it. Sad turns this round, with the inner ends raised from y 34 to y
      // 29, and that slope is what tells the two moods apart.
      c.fill(capsule({lx - 9, y - 10}, {lx + 7, y - 4}, 3.5f), kInk);
      c.fill(capsule({rx + 9, y - 10}, {rx - 7, y - 4}, 3.5f), kInk);
      break;
    case Eyes::Shades:
      c.fill(roundedRect(20, y - 9, 26, 17, 6), Color::rgb(30, 30, 40));
      c.fill(roundedRect(50, y - 9, 26, 17, 6), Color::rgb(30, 30, 40));
      // The lenses span x 20 to 46 and 50 to 76. The bridge runs from 44 to 52, so it overlaps
      // both and closes the gap of 4 between them.
      c.fill(capsule({44, y - 5}, {52, y - 5}, 3), Color::rgb(30, 30, 40));
      c.fill(capsule({25, y - 5}, {31, y - 7}, 2), Color::rgb(255, 255, 255, 0.6f));
      c.fill(capsule({55, y - 5}, {61, y - 7}, 2), Color::rgb(255, 255, 255, 0.6f));
      break;
    case Eyes::Dizzy:
      for (float x : {lx, rx}) {
        c.fill(capsule({x - 6, y - 6}, {x + 6, y + 6}, 3.2f), kInk);
        c.fill(capsule({x - 6, y + 6}, {x + 6, y - 6}, 3.2f), kInk);
      }
      break;
    case Eyes::Sad:
      for (float x : {lx, rx}) c.fill(ellipse(x, y + 2, 4.5f, 6), kInk);
      c.fill(capsule({lx - 8, y - 6}, {lx + 6, y - 11}, 3), kInk);
      c.fill(capsule({rx + 8, y - 6}, {rx - 6, y - 11}, 3), kInk);
      break;
    case Eyes::Side:
      for (float x : {lx, rx}) {
        c.fill(ellipse(x, y, 9, 7), kWhite);
        c.fill(outline(ellipse(x, y, 9, 7), 2.0f), kInk);
        // The shift of 4 gives the sideways look. With its radius of 3.5 the pupil reaches 7.5
        // from the centre, still inside the eye's half width of 9.
        c.fill(circle(x + 4, y, 3.5f), kInk);
      }
      break;
  }
}

// Draws the mouth about x = 48, the middle of the face, with y = 64 as the line the variants are
// placed around. Filled mouths are painted from the inside out, with the outline last so that it
// covers the edges of the parts beneath it.
void drawMouth(Canvas& c, Mouth mouth) {
  const float cx = 48, y = 64;
  switch (mouth) {
    case Mouth::Smile: c.fill(arc(cx, y - 10, 16, 3.5f, true), kInk); break;
    case Mouth::Laugh: {
      // The circle's centre and the band's top are both at y 58, so what remains is a half disc
      // with a flat upper edge, reaching down to y 76.
      Shape open = intersect(circle(cx, y - 6, 18), band(cx - 20, y - 6, 40, 22));
      c.fill(open, Color::rgb(120, 30, 30));
      // The tongue is a circle around y 78, below the mouth's lower edge. Intersecting it with the
      // opening leaves only the bump from y 69 to 76 and keeps it off the chin.
      c.fill(intersect(open, circle(cx, y + 14, 9)), Color::rgb(240, 100, 110));
      c.fill(outline(open, 2.0f), kInk);
      break;
    }
    case Mouth::Frown: c.fill(arc(cx, y + 12, 14, 3.5f, false), kInk); break;
    case Mouth::Oh:
      c.fill(ellipse(cx, y + 2, 8, 10), Color::rgb(120, 30, 30));
      c.fill(outline(ellipse(cx, y + 2, 8, 10), 2.0f), kInk);
      break;
    case Mouth::Flat: c.fill(capsule({cx - 12, y + 2}, {cx + 12, y + 2}, 3.5f), kInk); break;
    case Mouth::Tongue:
      c.fill(arc(cx, y - 10, 16, 3.5f, true), kInk);
      // Drawn after the smile so that it covers part of the line and seems to hang from it. It is
      // centred on x 53, to the right of the middle, and the crease below uses the same x.
      c.fill(roundedRect(cx - 2, y + 4, 14, 14, 7), Color::rgb(236, 90, 110));
      c.fill(capsule({cx + 5, y + 7}, {cx + 5, y + 14}, 1.5f), Color::rgb(190, 50, 70));
      break;
    case Mouth::Grin: {
      Shape teeth = roundedRect(cx - 17, y - 4, 34, 15, 7);
      c.fill(teeth, kWhite);
      c.fill(capsule({cx - 15, y + 3.5f}, {cx + 15, y + 3.5f}, 1.5f), kInk);
      // Three upright lines and the level one at half height split the teeth into four columns and
      // two rows. Their ends stop just short of the border, which is stroked afterwards.
      for (float x : {cx - 8, cx, cx + 8}) c.fill(capsule({x, y - 3}, {x, y + 10}, 1.2f), kInk);
      c.fill(outline(teeth, 2.0f), kInk);
      break;
    }
    case Mouth::Wavy:
      for (int i = 0; i < 4; ++i) {
        const float x0 = cx - 16 + static_cast<float>(i) * 8;
        // Even steps rise from y 68 to 63 and odd ones fall back, so each stroke starts where the
        // previous one ended: (32, 68) to (40, 63), then (40, 63) to (48, 68), and so on to x 64.
        c.fill(capsule({x0, y + (i % 2 == 0 ? 4.0f : -1.0f)}, {x0 + 8, y + (i % 2 == 0 ? -1.0f : 4.0f)}, 3), kInk);
      }
      break;
    case Mouth::Kiss:
      c.fill(arc(cx - 1, y - 2, 5, 3, false), kInk);
      c.fill(arc(cx - 1, y + 6, 5, 3, false), kInk);
      c.fill(heart(cx + 22, y - 8, 6), kRed);
      break;
    case Mouth::Small: c.fill(arc(cx, y - 4, 7, 3, true), kInk); break;
  }
}

// Adds the one accent that goes over the finished face. The places suit the eye positions in
// drawEyes() and the head's size in face(), so moving either means adjusting these numbers too.
void drawExtra(Canvas& c, Extra extra) {
  switch (extra) {
    case Extra::None: break;
    case Extra::Blush:
      for (float x : {24.0f, 72.0f}) c.fill(ellipse(x, 56, 8, 5), Color::rgb(250, 110, 120, 0.55f));
      break;
    case Extra::Sweat:
      // A round drop with a pointed top. The triangle's base, 5.5 to either side at y 28, lies
      // just inside the circle, which is about 5.66 wide to either side there, so the join shows
      // no corners.
      c.fill(unite(circle(76, 30, 6), polygon({{70.5f, 28}, {81.5f, 28}, {76, 16}})), kTear);
      c.fill(circle(74, 31, 2), Color::rgb(255, 255, 255, 0.7f));
      break;
    case Extra::Tears:
      // The streaks are centred 4 outside the eye centres and start at y 46, above the lower edge
      // of the Sad eyes at y 48, so the tears touch the eyes instead of floating below them.
      for (float x : {30.0f, 66.0f}) c.fill(roundedRect(x - 3, 46, 6, 34, 3), kTear.withAlpha(0.9f));
      break;
    case Extra::Anger: {
      const Color vein = Color::rgb(220, 30, 40);
      // Four short strokes mirrored about (77, 22). They stop before that point, and the open
      // middle makes the bulging-vein sign of comics rather than a plain cross.
      c.fill(capsule({70, 14}, {76, 20}, 3), vein);
      c.fill(capsule({84, 14}, {78, 20}, 3), vein);
      c.fill(capsule({70, 30}, {76, 24}, 3), vein);
      c.fill(capsule({84, 30}, {78, 24}, 3), vein);
      break;
    }
    case Extra::Sleep:
      c.drawText("Z", 70, 4, 18, 18, Color::rgb(80, 110, 200), {.weight = 1.5f});
      c.drawText("z", 82, 20, 11, 11, Color::rgb(80, 110, 200), {.weight = 1.0f});
      break;
    case Extra::JoyTears:
      // The same drop as for Sweat, one on each side, but with the tips moved to x 24 and 72 so
      // that they lean towards the eyes.
      c.fill(unite(circle(18, 50, 6), polygon({{12.5f, 48}, {23.5f, 48}, {24, 38}})), kTear);
      c.fill(unite(circle(78, 50, 6), polygon({{72.5f, 48}, {83.5f, 48}, {72, 38}})), kTear);
      break;
    case Extra::Sparkle:
      c.fill(star(80, 16, 8), kWhite);
      c.fill(star(14, 24, 5), kWhite);
      break;
  }
}

// Builds one face from back to front: shadow, head, rim, gloss, then the mood's parts. The extra
// comes last because tears have to lie over the eyes. The parts use fixed coordinates, so the
// canvas cannot be resized on its own.
Canvas face(const Mood& mood) {
  Canvas c(96, 96);
  // The shadow is shifted by (1, 2) and ends at x 93 and y 94, which still fits the canvas. A
  // larger head or shift would soon be cut off.
  c.fill(circle(49, 50, 44), Color::rgb(0, 0, 0, 0.25f));
  c.fill(circle(48, 48, 44), paints::radial(mood.skin.shade(0.35f), mood.skin.shade(-0.18f), 36, 32, 60));
  c.fill(outline(circle(48, 48, 43), 2.5f), mood.skin.shade(-0.45f));
  c.fill(ellipse(34, 20, 14, 7, -20), Color::rgb(255, 255, 255, 0.35f));
  drawEyes(c, mood.eyes);
  drawMouth(c, mood.mouth);
  drawExtra(c, mood.extra);
  return c;
}

// The position in this table decides the file number: the first entry becomes face_1.png and the
// last face_24.png. Inserting, removing or reordering entries therefore changes which mood a
// number shows; new moods belong at the end.
const std::vector<Mood>& moods() {
  const Color pink = Color::rgb(255, 170, 150), red = Color::rgb(240, 90, 70), green = Color::rgb(170, 220, 110);
  const Color blue = Color::rgb(150, 200, 250);
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for the caller.
  static const std::vector<Mood> all = {
      {kYellow, Eyes::Dots, Mouth::Smile, Extra::None},        // 1 smile
      {kYellow, Eyes::Happy, Mouth::Laugh, Extra::None},       // 2 laugh
      {kYellow, Eyes::Happy, Mouth::Laugh, Extra::JoyTears},   // 3 tears of joy
      {kYellow, Eyes::Wink, Mouth::Tongue, Extra::None},       // 4 cheeky
      {kYellow, Eyes::Hearts, Mouth::Smile, Extra::Blush},     // 5 in love
      {kYellow, Eyes::Shades, Mouth::Grin, Extra::None},       // 6 cool
      {kYellow, Eyes::Sad, Mouth::Frown, Extra::Tears},        // 7 crying
      {red, Eyes::Angry, Mouth::Frown, Extra::Anger},          // 8 angry
      {kYellow, Eyes::Round, Mouth::Oh, Extra::None},          // 9 surprised
      {kYellow, Eyes::Sleepy, Mouth::Small, Extra::Sleep},     // 10 sleepy
      {green, Eyes::Dizzy, Mouth::Wavy, Extra::None},          // 11 dizzy
      {kYellow, Eyes::Dots, Mouth::Flat, Extra::Sweat},        // 12 awkward
      {kYellow, Eyes::Stars, Mouth::Laugh, Extra::Sparkle},    // 13 dazzled
      {pink, Eyes::Happy, Mouth::Kiss, Extra::Blush},          // 14 kiss
      {kYellow, Eyes::Side, Mouth::Flat, Extra::None},         // 15 side-eye
      {kYellow, Eyes::Sad, Mouth::Wavy, Extra::Sweat},         // 16 worried
      {kYellow, Eyes::Happy, Mouth::Grin, Extra::Blush},       // 17 beaming
      {blue, Eyes::Round, Mouth::Wavy, Extra::Sweat},          // 18 scared
      {kYellow, Eyes::Wink, Mouth::Smile, Extra::Sparkle},     // 19 wink
      {red, Eyes::Angry, Mouth::Grin, Extra::None},            // 20 furious grin
      {kYellow, Eyes::Sleepy, Mouth::Flat, Extra::None},       // 21 unimpressed
      {kYellow, Eyes::Dots, Mouth::Tongue, Extra::Blush},      // 22 playful
      {pink, Eyes::Hearts, Mouth::Kiss, Extra::None},          // 23 smitten
      {kYellow, Eyes::Shades, Mouth::Smile, Extra::Sparkle},   // 24 proud
  };
  return all;
}

// The strip of a quick-phrase row: a light rounded band with a thin rim (nine-sliced by the row).
Canvas phraseStrip() {
  // The rounded corners end 13 pixels from the left edge and at x 107 on the right. The columns
  // between are identical because the gradient runs only downwards, so that part can be stretched
  // sideways without a visible change.
  Canvas c(120, 58);
  c.fill(roundedRect(1, 1, 118, 56, 12), paints::vertical(Color::rgb(255, 250, 232), Color::rgb(240, 228, 196), 0, 58));
  c.fill(outline(roundedRect(1.5f, 1.5f, 117, 55, 11), 1.5f), Color::rgb(196, 170, 120));
  return c;
}

// The owner mark on the standings' first card: a red tab with "房主".
Canvas hostMark() {
  // The tab is 74 x 36 in the top left corner; the extra width and height hold the shadow, which
  // ends at x 75.5 and y 39. The caption is centred on the tab, not on the canvas.
  Canvas c(76, 40);
  c.fill(roundedRect(1.5f, 2, 74, 37, 9), Color::rgb(0, 0, 0, 0.3f));
  c.fill(roundedRect(0, 0, 74, 36, 9), paints::vertical(Color::rgb(236, 72, 56), Color::rgb(176, 30, 26), 0, 36));
  c.fill(outline(roundedRect(1.5f, 1.5f, 71, 33, 8), 1.6f), Color::rgb(255, 214, 120));
  c.drawText("房主", 10, 6, 54, 24, kWhite, {.weight = 1.0f});
  return c;
}

// The big-winner mark: a tilted golden seal with "大赢家" in red.
Canvas bigWinnerMark() {
  Canvas c(128, 76);
  const Color gold = Color::rgb(248, 196, 48);
  // Shadow, seal and inner ring share the tilt of -8 and must change together. The text box stays
  // level and is centred on the seal's middle, (64, 38).
  c.fill(ellipse(65, 40, 60, 33, -8), Color::rgb(0, 0, 0, 0.3f));
  c.fill(ellipse(64, 38, 60, 33, -8), paints::radial(gold.shade(0.45f), gold.shade(-0.2f), 50, 26, 70));
  c.fill(outline(ellipse(64, 38, 55, 28, -8), 2.5f), kRed);
  c.fill(star(14, 14, 8), Color::rgb(255, 250, 210));
  c.drawText("大赢家", 22, 22, 84, 32, kRed, {.weight = 1.6f});
  return c;
}

// A title word of the hand result: big strokes in a gradient with a dark rim and a soft glow.
Canvas titleWord(const std::string& word, Color top, Color bottom, Color rim) {
  // The rim is the same word drawn heavier in a box 6 larger on each side. It gets its own canvas
  // so that the fade affects the rim alone and not the soft ellipse behind it.
  Canvas glow(300, 120);
  glow.drawText(word, 10, 8, 280, 104, rim, {.weight = 3.0f});
  glow.fade(0.9f);
  Canvas c(300, 120);
  c.fill(ellipse(150, 62, 146, 50), Color::rgb(0, 0, 0, 0.22f));
  c.paste(glow, 0, 0);
  // The gradient runs from 14 to 106, the top and bottom of the text box, so the word shows the
  // full range from `top` to `bottom`. Moving the box means moving these limits too.
  c.drawText(word, 16, 14, 268, 92, paints::vertical(top, bottom, 14, 106), {.weight = 1.6f});
  return c;
}

// A button caption: white words with a dark rim, to sit on the gold button.
Canvas caption(const std::string& word) {
  Canvas c(200, 56);
  // The dark word goes first, heavier and in a box larger by 4 at the sides and 3 above and below,
  // so it shows as a rim around the light word drawn over it.
  c.drawText(word, 4, 4, 192, 48, Color::rgb(110, 56, 10), {.weight = 3.0f});
  c.drawText(word, 8, 7, 184, 42, paints::vertical(kWhite, Color::rgb(255, 236, 200), 7, 49), {.weight = 1.2f});
  return c;
}

// A small round badge with one or two characters.
Canvas badge(const std::string& word, int size, Color fill, Color ink) {
  // The shapes follow from `size`, but the margins are fixed pixels. The ring's radius is r - 3.5,
  // so `size` has to be well above 7; the 34 used below gives r = 17 and a ring of 13.5.
  Canvas c(size, size);
  const float r = static_cast<float>(size) / 2;
  // The shadow's lowest point is 2r + 1.2 - 1.5, or 0.3 less than `size`, so it fits the canvas at
  // any size.
  c.fill(circle(r + 0.8f, r + 1.2f, r - 1.5f), Color::rgb(0, 0, 0, 0.3f));
  c.fill(circle(r, r, r - 1.5f), paints::radial(fill.shade(0.3f), fill.shade(-0.2f), r * 0.7f, r * 0.6f, r * 1.4f));
  c.fill(outline(circle(r, r, r - 3.5f), 1.5f), ink.withAlpha(0.7f));
  c.drawText(word, r * 0.42f, r * 0.42f, r * 1.16f, r * 1.16f, ink, {.weight = 1.2f});
  return c;
}

// A row mark: a word on a tilted stamp-like plate.
Canvas plate(const std::string& word, Color fill) {
  // Plate, inner line and text box share the centre (58, 26), slightly up and left of the canvas
  // middle, which leaves room for the shadow at the lower right.
  Canvas c(120, 56);
  c.fill(roundedRect(3, 5, 114, 48, 12), Color::rgb(0, 0, 0, 0.3f));
  c.fill(roundedRect(1, 2, 114, 48, 12), paints::vertical(fill.shade(0.2f), fill.shade(-0.15f), 2, 50));
  c.fill(outline(roundedRect(5, 6, 106, 40, 9), 2.0f), kWhite.withAlpha(0.85f));
  c.drawText(word, 14, 10, 88, 32, kWhite, {.weight = 1.4f});
  return c;
}

// The game scene's message box: a green baize panel with a golden rim.
Canvas tipPanel() {
  Canvas c(640, 360);
  c.fill(roundedRect(4, 6, 634, 352, 26), Color::rgb(0, 0, 0, 0.35f));
  // The gold is a full plate, not a stroke: the green one laid over it is 8 smaller on each side,
  // and what stays visible is the rim. The corner radii shrink inwards (26, 20, 15) to keep the
  // borders looking parallel.
  c.fill(roundedRect(0, 0, 634, 350, 26), paints::vertical(Color::rgb(214, 170, 80), Color::rgb(150, 100, 40), 0, 350));
  c.fill(roundedRect(8, 8, 618, 334, 20),
         paints::radial(Color::rgb(44, 120, 84), Color::rgb(20, 70, 48), 317, 140, 380));
  c.fill(outline(roundedRect(16, 16, 602, 318, 15), 1.5f), Color::rgb(236, 204, 120, 0.6f));
  return c;
}

// The message box's button: an orange pill, nine-sliceable.
Canvas dialogButton() {
  // In all four layers the columns from x 37 to 180 are straight, so a slice taken between them
  // stretches sideways without bending the round ends. The gloss and the gradient change from row
  // to row, so stretching the height would distort them.
  Canvas c(220, 84);
  c.fill(roundedRect(3, 5, 214, 76, 34), Color::rgb(0, 0, 0, 0.35f));
  c.fill(roundedRect(0, 0, 214, 76, 34), Color::rgb(150, 70, 10));
  c.fill(roundedRect(3, 3, 208, 70, 31), paints::vertical(Color::rgb(255, 190, 90), Color::rgb(232, 110, 20), 3, 73));
  c.fill(roundedRect(14, 8, 186, 24, 12), Color::rgb(255, 255, 255, 0.28f));
  return c;
}

}  // namespace

// Writes each picture straight from the function that draws it; the pictures do not depend on one
// another, so their order is free. The paths are the names they are looked up by, so renaming one
// here means renaming it wherever it is loaded.
void drawRoomWindows(ArtOutput& out) {
  const std::vector<Mood>& all = moods();
  for (std::size_t i = 0; i < all.size(); ++i) {
    // The table counts from 0 and the file names from 1, so entry 0 goes to face_1.png. The loop
    // follows the table's length, so an appended mood gets its file without a change here.
    out.writeImage("hall/gameCommon/face/face_" + std::to_string(i + 1) + ".png", face(all[i]));
  }
  out.writeImage("hall/gameCommon/chat_txt_bg.png", phraseStrip());
  // A clear picture: the odd phrase rows show no strip but keep their size and their tap.
  out.writeImage("games/ddz/common/blank.png", Canvas(8, 8));

  const std::string over = "games/common/mj/friendRoom/mjOver/";
  out.writeImage(over + "text_win.png",
                 titleWord("胜利", Color::rgb(255, 244, 150), Color::rgb(236, 150, 20), Color::rgb(150, 40, 10)));
  out.writeImage(over + "text_fail.png",
                 titleWord("失败", Color::rgb(220, 230, 245), Color::rgb(130, 150, 180), Color::rgb(30, 40, 70)));
  out.writeImage(over + "text_bureau.png",
                 titleWord("流局", Color::rgb(240, 240, 230), Color::rgb(170, 180, 170), Color::rgb(50, 60, 55)));
  out.writeImage(over + "text_next_round.png", caption("下一局"));
  out.writeImage(over + "text_total_point.png", caption("总成绩"));
  out.writeImage(over + "text_hupai.png", plate("胡牌", Color::rgb(220, 50, 40)));
  out.writeImage(over + "text_fangpao.png", plate("放炮", Color::rgb(70, 110, 170)));
  out.writeImage("games/common/mj/common/icon_hu.png", badge("胡", 34, Color::rgb(226, 40, 36), kWhite));

  out.writeImage("games/common/mj/games/tip_bg.png", tipPanel());
  out.writeImage("games/common/mj/common/btn_dilog.png", dialogButton());

  out.writeImage("games/common/mj/friendRoom/mjTotalOver/icon_host.png", hostMark());
  out.writeImage("games/common/mj/friendRoom/mjTotalOver/icon_dyj.png", bigWinnerMark());
}

}  // namespace art

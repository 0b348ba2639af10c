/*
 * Turns a tile's number into picture names and assembles the tile's sprites under a widget.
 * buildMjTile asks mjFaceFrame for the face, hangs the background on the widget and the face on
 * the background, so the face moves with it. mjFlowerFrame is a separate lookup that covers only
 * 51 to 58.
 */
#include "app/games/common/mj/MjFace.h"

#include <fmt/format.h>

#include <array>

#include "app/common/Log.h"

namespace app {

namespace {

// Rows 1 to 5 by value / 10, columns by value % 10 (from 1).
constexpr std::array<std::array<const char*, 9>, 5> kFaces = {{
    {"1w.png", "2w.png", "3w.png", "4w.png", "5w.png", "6w.png", "7w.png", "8w.png", "9w.png"},
    {"1t.png", "2t.png", "3t.png", "4t.png", "5t.png", "6t.png", "7t.png", "8t.png", "9t.png"},
    {"1b.png", "2b.png", "3b.png", "4b.png", "5b.png", "6b.png", "7b.png", "8b.png", "9b.png"},
    {"f_dong.png", "f_nan.png", "f_xi.png", "f_bei.png", "f_zhong.png", "f_fa.png", "f_bai.png", nullptr, nullptr},
    {"h_chun.png", "h_xia.png", "h_qiu.png", "h_dong.png", "h_mei.png", "h_lan.png", "h_ju.png", "h_zhu.png", nullptr},
}};

constexpr std::array<const char*, 8> kFlowers{"chun.png", "xia.png", "qiu.png", "dong.png",
                                              "mei.png",  "lan.png", "ju.png",  "zhu.png"};

}  // namespace

const char* mjFaceFrame(int value) {
  const int row = value / 10, column = value % 10;
  // The value 35 has row 3 and column 5 and gives "5b.png". Values under 11, negative ones
  // included, and multiples of ten are refused here, while 48, 49 and 59 pass and meet the table's
  // null entries, so callers get null either way.
  if (value < 11 || row > 5 || column == 0) return nullptr;
  return kFaces[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

const char* mjFlowerFrame(int value) {
  if (value < 51 || value > 58) return nullptr;
  return kFlowers[static_cast<std::size_t>(value - 51)];
}

engine::SpritePtr buildMjTile(engine::Node& widget, std::string_view widgetName, int value, const MjLook& look,
                              engine::SpritePtr* face) {
  // The face is looked up first, so a value without one never reaches the frame cache.
  const char* faceFrame = mjFaceFrame(value);

  auto background = engine::Sprite::create(look.background);
  // A colour set on the background thereby reaches the face, its child, and the tile is tinted as
  // a whole.
  background->setCascadeColorEnabled(true);
  widget.addChild(background);
  widget.setContentSize(background->getContentSize());
  // Cleared before the early return below, so a caller never keeps a face from an earlier build.
  if (face != nullptr) *face = nullptr;

  if (faceFrame == nullptr) {
    Log::print(fmt::format("{}: tile value {} has no face; drawing its background alone", widgetName, value));
    return background;
  }
  auto picture = engine::Sprite::createWithSpriteFrameName(faceFrame);
  const engine::Size& size = background->getContentSize();
  // The position is in the background's coordinates: at 80 by 120 with a lift of 10 the face is
  // placed at (40, 70).
  picture->setPosition(size.width / 2, size.height / 2 + look.lift);
  picture->setScale(look.scaleX, look.scaleY);
  picture->setRotation(look.rotation);
  background->addChild(picture);
  if (face != nullptr) *face = picture;
  return background;
}

}  // namespace app

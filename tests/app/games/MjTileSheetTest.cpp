// The tile sheet: every tile value in every kind and side of both tile widgets, the backs, the wall
// stacks, the dice and the wild marks, rendered headless and compared with the golden picture
// tests/app/games/data/mj_tile_sheet.png (MJ_UPDATE_GOLDEN=1 rewrites it). Open the picture to
// judge the art as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../../engine/ImageCompare.h"
#include "app/games/common/mj/LaiziMark.h"
#include "app/games/rizirave/mediator/game/model/Mj.h"
#include "app/games/rizirave/mediator/game/model/MjSide.h"
#include "app/games/rizirave/mediator/game/model/TableAtlases.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

namespace app::rizirave {
namespace {

// The width is fixed while the height grows with the rows. Tiles start at kLabelWidth and must end
// by kSheetWidth - 4, so one line of a row has 1980 - 180 - 4 = 1796 to fill. Changing any of
// these three constants moves the whole picture away from the golden one.
constexpr float kSheetWidth = 1980;
constexpr float kLabelWidth = 180;
constexpr float kRowGap = 10;

// Gives 42 values: suit * 10 + rank for 11-19, 21-29 and 31-39, then 41-47 and 51-58. Multiples of
// ten are left out, as ranks start at 1.
std::vector<int> everyValue() {
  std::vector<int> values;
  for (int suit = 1; suit <= 3; ++suit) {
    for (int rank = 1; rank <= 9; ++rank) values.push_back(suit * 10 + rank);
  }
  for (int v = 41; v <= 47; ++v) values.push_back(v);
  for (int v = 51; v <= 58; ++v) values.push_back(v);
  return values;
}

// Lays rows of nodes from the top of the sheet down; y is known only at the end.
class Sheet {
 public:
  // One row of tiles side by side (touching, as the table lays them), wrapped to the sheet.
  void row(const std::string& label, const std::vector<engine::NodePtr>& tiles, float gap = 0) {
    addLabel(label);
    float x = kLabelWidth, lineHeight = 0;
    for (const engine::NodePtr& tile : tiles) {
      const engine::Size size = drawnSize(*tile);
      // Wraps before placing, so no tile is cut. Tiles 90 wide without a gap fit 19 to a line: the
      // 20th would end at 180 + 20 * 90 = 1980, past 1976. The new line starts 2 below the tallest
      // tile of the one before.
      if (x + size.width > kSheetWidth - 4) {
        m_top += lineHeight + 2;
        x = kLabelWidth, lineHeight = 0;
      }
      // The point handed on is the tile's centre, so this suits nodes anchored in the middle.
      place(tile, x + size.width / 2, m_top + size.height / 2);
      x += size.width + gap;
      lineHeight = std::max(lineHeight, size.height);
    }
    // An empty tile list leaves lineHeight at 0, and the next row's label then starts only kRowGap
    // further down.
    m_top += lineHeight + kRowGap;
  }
  // A free arrangement `height` high: `build` places nodes by offsets from the row's top left.
  void block(const std::string& label, float height,
             const std::function<void(const std::function<void(engine::NodePtr, float, float)>&)>& build) {
    addLabel(label);
    // The callback runs within this call, while m_top still marks the row's top; m_top moves only
    // afterwards. `height` is taken on trust, so a node placed deeper than that runs into the next
    // row, and nothing here wraps.
    build([this](engine::NodePtr node, float x, float y) { place(std::move(node), kLabelWidth + x, m_top + y); });
    m_top += height + kRowGap;
  }

  // Turns the distances from the top into the scene's upward y, which needs the final height, so
  // call it after the last row. With m_top at 500 the height is 510, and a node 60 below the top
  // lands at y 450.
  engine::NodePtr finish() {
    const float height = m_top + kRowGap;
    auto root = engine::LayerColor::create(engine::Color4B(22, 70, 86, 255), kSheetWidth, height);
    for (auto& [node, x, yTop] : m_placed) {
      node->setPosition(x, height - yTop);
      // Children are added in the order they were placed; the overlapping pieces of a block count
      // on the later ones being drawn in front.
      root->addChild(node);
    }
    m_height = height;
    return root;
  }
  float height() const { return m_height; }

 private:
  // The content size ignores the node's own scale, so it is multiplied in: 85 at scale 0.8 takes
  // 68. Children that stick out of the node are not counted; a row with such tiles needs a gap.
  static engine::Size drawnSize(const engine::Node& node) {
    const engine::Size& s = node.getContentSize();
    return {s.width * node.getScaleX(), s.height * node.getScaleY()};
  }
  void addLabel(const std::string& text) {
    auto label = engine::Label::createWithSystemFont(text, "", 15);
    // Anchored at its top left corner, unlike the tiles, so the 8 and the m_top + 2 below are
    // where the text begins.
    label->setAnchorPoint(engine::Vec2(0, 1));
    label->setTextColor(engine::Color4B(235, 240, 220, 255));
    m_placed.push_back({label, 8, m_top + 2});
  }
  void place(engine::NodePtr node, float x, float yTop) { m_placed.push_back({std::move(node), x, yTop}); }

  // A node waiting for finish(), with yTop counted downwards from the sheet's top edge.
  struct Placed {
    engine::NodePtr node;
    float x;
    float yTop;
  };
  std::vector<Placed> m_placed;
  float m_top = kRowGap;
  float m_height = 0;
};

// The atlases must be loaded and the store's wild tile set before this runs. The order of the rows
// is part of the golden picture: a row added in the middle shifts everything below it.
engine::NodePtr buildSheet() {
  Sheet sheet;
  struct MjRow {
    const char* label;
    int type;
    // Empty means the tile is created without a side. An empty value never equals e_side_other, so
    // those rows get no gap below.
    std::optional<int> side;
  };
  const MjRow mjRows[] = {
      {"Mj hand / self", Mj::e_type_normal, Mj::e_side_self},
      {"Mj discard / self", Mj::e_type_out, Mj::e_side_self},
      {"Mj meld / self", Mj::e_type_action, Mj::e_side_self},
      {"Mj lying / self", Mj::e_type_action_tang, Mj::e_side_self},
      {"Mj hand / other", Mj::e_type_normal, Mj::e_side_other},
      {"Mj discard / other", Mj::e_type_out, Mj::e_side_other},
      {"Mj meld / other", Mj::e_type_action, Mj::e_side_other},
      {"Mj lying / other", Mj::e_type_action_tang, Mj::e_side_other},
      {"Mj hand / no side", Mj::e_type_normal, std::nullopt},
      {"Mj discard / no side", Mj::e_type_out, std::nullopt},
      {"Mj meld / no side", Mj::e_type_action, std::nullopt},
      {"Mj lying / no side", Mj::e_type_action_tang, std::nullopt},
  };
  for (const MjRow& r : mjRows) {
    std::vector<engine::NodePtr> tiles;
    for (int v : everyValue()) tiles.push_back(Mj::create(v, r.type, r.side));
    // The opposite hand's body is a back that no face-up tile uses; its unscaled face overhangs.
    const bool overhangs = r.type == Mj::e_type_normal && r.side == Mj::e_side_other;
    sheet.row(r.label, tiles, overhangs ? 24 : 0);
  }
  struct SideRow {
    const char* label;
    int type;
    int side;
  };
  const SideRow sideRows[] = {
      {"MjSide standing / left", MjSide::e_type_normal, MjSide::e_side_left},
      {"MjSide discard / left", MjSide::e_type_out, MjSide::e_side_left},
      {"MjSide lying / left", MjSide::e_type_action_tang, MjSide::e_side_left},
      {"MjSide standing / right", MjSide::e_type_normal, MjSide::e_side_right},
      {"MjSide discard / right", MjSide::e_type_out, MjSide::e_side_right},
      {"MjSide lying / right", MjSide::e_type_action_tang, MjSide::e_side_right},
  };
  for (const SideRow& r : sideRows) {
    std::vector<engine::NodePtr> tiles;
    for (int v : everyValue()) tiles.push_back(MjSide::create(v, r.type, r.side));
    sheet.row(r.label, tiles);
  }
  // The fallback of the declared kind nobody makes: an unscaled face, turned by side.
  std::vector<engine::NodePtr> fallback;
  // A few values stand for the rest here. Each goes in twice, left then right, so the two turns of
  // one face are neighbours.
  for (int v : {11, 23, 35, 41, 45, 51}) {
    fallback.push_back(MjSide::create(v, MjSide::e_type_action_out, MjSide::e_side_left));
    fallback.push_back(MjSide::create(v, MjSide::e_type_action_out, MjSide::e_side_right));
  }
  sheet.row("MjSide kind 13 / left, right", fallback, 40);

  std::vector<engine::NodePtr> backs;
  // These are frame names looked up in the sprite frame cache, not paths of picture files.
  for (const char* frame : {"self_gang_poker.png", "other_gang_poker.png", "left_gang_poker.png", "right_gang_poker.png",
                            "other_poker.png", "left_poker.png", "right_poker.png", "shupaidun.png", "hengpaidun.png",
                            "000001.png", "000002.png", "000003.png", "000004.png", "000005.png", "000006.png"}) {
    backs.push_back(engine::Sprite::createWithSpriteFrameName(frame));
  }
  sheet.row("backs, wall, dice", backs, 12);

  // Wild marks (the store's wild tile is 15), a greyed tile, a lifted one, a value without a face.
  std::vector<engine::NodePtr> marks;
  auto own = Mj::create(15, Mj::e_type_normal, Mj::e_side_self);
  markLaizi(*own);
  marks.push_back(own);
  auto greyed = Mj::create(15, Mj::e_type_normal, Mj::e_side_self);
  markLaizi(*greyed);
  // The state changes after the mark is on, so the picture shows how greying treats a tile that is
  // already marked.
  greyed->setMjState(Mj::e_state_touch_invalid);
  marks.push_back(greyed);
  auto opposite = Mj::create(15, Mj::e_type_action, Mj::e_side_other);
  markLaizi(*opposite, kLaiziMarkOther);
  marks.push_back(opposite);
  auto left = MjSide::create(15, MjSide::e_type_normal, MjSide::e_side_left);
  markLaizi(*left, kLaiziMarkSide);
  marks.push_back(left);
  auto right = MjSide::create(15, MjSide::e_type_normal, MjSide::e_side_right);
  markLaizi(*right, kLaiziMarkSide);
  marks.push_back(right);
  auto slot = Mj::create(15, Mj::e_type_normal, Mj::e_side_self);  // a result window's 60 px slot
  markLaizi(*slot);
  // About 0.71. drawnSize() multiplies the scale in, so the row also gives this tile less room.
  slot->setScale(60.0f / 85.0f);
  marks.push_back(slot);
  // 48 falls between the 41-47 and 51-58 of everyValue(), so no other row shows it.
  marks.push_back(Mj::create(48, Mj::e_type_normal, Mj::e_side_self));
  sheet.row("wild marks, grey, bad value", marks, 12);

  // Pieces of a table as the seats lay them: a left hand column of backs (pitch 24 at 0.8, lower
  // in front), a right discard column (pitch 32), a bottom wall (stacks of two, the upper 9 px
  // up), a side wall (pitch 20, the upper 15 px up), the enlarged discard.
  sheet.block("table pieces", 330, [](const auto& put) {
    for (int k = 0; k < 10; ++k) {
      auto back = engine::Sprite::createWithSpriteFrameName("left_poker.png");
      back->setScale(0.8f);
      // Each back lies 24 below the one before and is placed after it, which puts the lower one in
      // front.
      put(back, 30, 30 + 24.0f * static_cast<float>(k));
    }
    for (int k = 0; k < 8; ++k) {
      auto back = engine::Sprite::createWithSpriteFrameName("right_poker.png");
      back->setScale(0.8f);
      put(back, 80, 30 + 24.0f * static_cast<float>(k));
    }
    // The three columns share these values but not their pitch, so equal tiles drift apart going
    // down: the last ones sit at 233, 254 and 247.
    int values[] = {11, 25, 33, 41, 45, 47, 52, 19};
    for (int k = 0; k < 8; ++k) {
      put(MjSide::create(values[k], MjSide::e_type_out, MjSide::e_side_left), 160, 30 + 29.0f * static_cast<float>(k));
      put(MjSide::create(values[k], MjSide::e_type_out, MjSide::e_side_right), 230, 30 + 32.0f * static_cast<float>(k));
      put(MjSide::create(values[k], MjSide::e_type_normal, MjSide::e_side_left), 300, 30 + 31.0f * static_cast<float>(k));
    }
    for (int k = 0; k < 12; ++k) {
      auto lower = engine::Sprite::createWithSpriteFrameName("shupaidun.png");
      auto upper = engine::Sprite::createWithSpriteFrameName("shupaidun.png");
      put(lower, 380 + 24.0f * static_cast<float>(k), 60);
      // The upper tile follows its lower one at once, so it covers it: 60 - 9 = 51.
      put(upper, 380 + 24.0f * static_cast<float>(k), 51);
    }
    for (int k = 0; k < 8; ++k) {
      auto lower = engine::Sprite::createWithSpriteFrameName("hengpaidun.png");
      auto upper = engine::Sprite::createWithSpriteFrameName("hengpaidun.png");
      // Stack by stack, not all lower tiles first: the next stack's lower tile, 20 further down,
      // must come after this stack's upper one to lie in front of it.
      put(lower, 720, 40 + 20.0f * static_cast<float>(k));
      put(upper, 720, 25 + 20.0f * static_cast<float>(k));
    }
    int discards[] = {11, 12, 13, 27, 28, 29, 35, 36, 41, 42, 45, 46, 47, 53, 58, 39, 31, 24};
    for (int k = 0; k < 18; ++k) {
      put(Mj::create(discards[k], Mj::e_type_out, Mj::e_side_self), 800 + 38.0f * static_cast<float>(k % 9),
          40 + 56.0f * static_cast<float>(k / 9));
    }
    auto big = engine::Sprite::create("games/common/mj/games/bg_big_out_poker.png");
    auto shown = Mj::create(45, Mj::e_type_normal, Mj::e_side_self);
    // A position inside the background, in its own coordinates, so half its size centres the tile.
    // Only the background goes through `put`; the tile moves with it as a child.
    shown->setPosition(big->getContentSize().width / 2, big->getContentSize().height / 2);
    big->addChild(shown);
    put(big, 1220, 90);
    for (int k = 0; k < 3; ++k) {
      put(Mj::create(26, Mj::e_type_action, Mj::e_side_self), 1330 + 48.0f * static_cast<float>(k), 80);
    }
    // 144 is the width of the three meld tiles before it (3 * 48); the lying tile is centred 31
    // beyond that and 7 lower.
    put(Mj::create(26, Mj::e_type_action_tang, Mj::e_side_self), 1330 + 144 + 31, 87);
    for (int k = 0; k < 3; ++k) {
      auto back = engine::Sprite::createWithSpriteFrameName("self_gang_poker.png");
      put(back, 1560 + 48.0f * static_cast<float>(k), 80);
    }
    // Put after the three backs, over the middle one and 10 higher, so it shows on top of them.
    put(Mj::create(34, Mj::e_type_action, Mj::e_side_self), 1560 + 48, 70);
    for (int k = 0; k < 6; ++k) put(engine::Sprite::createWithSpriteFrameName("other_poker.png"), 1300 + 38.0f * k, 200);
    int hand[] = {12, 13, 14, 22, 22};
    for (int k = 0; k < 5; ++k) {
      auto tile = Mj::create(hand[k], Mj::e_type_normal, Mj::e_side_self);
      // Offsets grow downwards, so subtracting 20 lifts the fourth tile out of the hand.
      put(tile, 380 + 85.0f * static_cast<float>(k), 260 - (k == 3 ? 20.0f : 0.0f));
    }
  });
  return sheet.finish();
}

TEST(MjTileSheet, EveryTileInEveryKindAndSideMatchesTheGoldenSheet) {
  // Frames left by an earlier test must not stand in for those the atlases are about to load.
  engine::SpriteFrameCache::getInstance().removeSpriteFrames();
  ASSERT_TRUE(loadTableAtlases());
  MjProxy::create().setLaizi(15);
  engine::NodePtr sheet = buildSheet();
  const engine::Size size = sheet->getContentSize();
  auto image = engine::renderNodeToImage(*sheet, size);
  // Released only after rendering, yet before the assertion that may leave the test, so the store
  // does not outlive a failed render.
  MjProxy::releaseInstance();
  ASSERT_TRUE(image.has_value());

  const std::string golden = std::string(MJ_SOURCE_DIR) + "/tests/app/games/data/mj_tile_sheet.png";
  const std::string failed = (std::filesystem::temp_directory_path() / "mj_tile_sheet_actual.png").string();
  engine::testing::expectMatchesGolden(*image, golden, failed);
  engine::SpriteFrameCache::getInstance().removeSpriteFrames();
}

}  // namespace
}  // namespace app::rizirave

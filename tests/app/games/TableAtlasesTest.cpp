#include "app/games/rizirave/mediator/game/model/TableAtlases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace app::rizirave {
namespace {

class TableAtlasesTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::SpriteFrameCache::getInstance().removeSpriteFrames(); }
  void TearDown() override { engine::SpriteFrameCache::getInstance().removeSpriteFrames(); }
};

// Every frame the tile widgets, the seats, the wall and the dice name.
const std::vector<std::string>& namedFrames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const char* suit : {"w", "t", "b"}) {
      for (int rank = 1; rank <= 9; ++rank) n.push_back(std::to_string(rank) + suit + ".png");
    }
    for (const char* f : {"f_dong.png", "f_nan.png", "f_xi.png", "f_bei.png", "f_zhong.png", "f_fa.png", "f_bai.png",
                          "h_chun.png", "h_xia.png", "h_qiu.png", "h_dong.png", "h_mei.png", "h_lan.png", "h_ju.png",
                          "h_zhu.png",
                          // bodies of the upright and the side widget
                          "self_poker.png", "other_poker.png", "self_out_poker.png", "other_out_poker.png",
                          "self_peng_poker.png", "other_peng_poker.png", "self_poker_tang.png", "other_poker_tang.png",
                          "left_peng_poker.png", "left_out_poker.png", "left_poker_tang.png", "right_peng_poker.png",
                          "right_poker_tang.png", "right_out_poker.png",
                          // backs, wall stacks, the wild mark, the dice
                          "self_gang_poker.png", "other_gang_poker.png", "left_gang_poker.png", "right_gang_poker.png",
                          "left_poker.png", "right_poker.png", "shupaidun.png", "hengpaidun.png", "xuanzhonglaizi.png",
                          "000001.png", "000002.png", "000003.png", "000004.png", "000005.png", "000006.png"}) {
      n.emplace_back(f);
    }
    return n;
  }();
  return names;
}

TEST_F(TableAtlasesTest, EveryNamedFrameLoadsWithPixelsAndASize) {
  ASSERT_TRUE(loadTableAtlases());
  auto& cache = engine::SpriteFrameCache::getInstance();
  for (const std::string& name : namedFrames()) {
    auto frame = cache.getSpriteFrameByName(name);
    ASSERT_NE(frame, nullptr) << "missing frame " << name;
    EXPECT_TRUE(frame->hasPixels()) << name << " has no picture";
    EXPECT_GT(frame->getWidth(), 0) << name;
    EXPECT_GT(frame->getHeight(), 0) << name;
  }
}

// The bodies' sizes follow the table's layout steps: hand tiles stand 85 apart, own and opposite
// discards 38 a column and 56 a row, side discards are 48 wide, own melds step 48 standing and
// 61 lying, and the side seats' hand backs step 24 at a scale of 0.8.
TEST_F(TableAtlasesTest, BodiesFitTheTableLayout) {
  ASSERT_TRUE(loadTableAtlases());
  struct Expected {
    const char* frame;
    int width;
    int height;  // 0: any
  };
  const Expected table[] = {
      {"self_poker.png", 85, 120},     {"self_out_poker.png", 38, 56}, {"other_out_poker.png", 38, 56},
      {"left_out_poker.png", 48, 40},  {"right_out_poker.png", 48, 40}, {"self_peng_poker.png", 48, 0},
      {"self_gang_poker.png", 48, 0},  {"self_poker_tang.png", 61, 0},  {"other_peng_poker.png", 38, 0},
      {"other_poker.png", 38, 0},
  };
  auto& cache = engine::SpriteFrameCache::getInstance();
  for (const Expected& e : table) {
    auto frame = cache.getSpriteFrameByName(e.frame);
    ASSERT_NE(frame, nullptr) << e.frame;
    EXPECT_EQ(frame->getWidth(), e.width) << e.frame;
    if (e.height > 0) {
      EXPECT_EQ(frame->getHeight(), e.height) << e.frame;
    }
  }
  for (const char* back : {"left_poker.png", "right_poker.png"}) {
    EXPECT_GE(cache.getSpriteFrameByName(back)->getHeight() * 0.8, 24) << back << " leaves gaps in a side hand";
  }
}

TEST_F(TableAtlasesTest, TheTablesPlainImagesLoad) {
  for (const char* path : {"games/common/mj_shadow_1.png", "games/common/mj_shadow_2.png",
                           "games/common/mj/games/bg_big_out_poker.png"}) {
    auto texture = engine::TextureCache::getInstance().addImage(path);
    ASSERT_NE(texture, nullptr) << path;
    EXPECT_GT(texture->getPixelsWide(), 0) << path;
  }
}

// A second entry into a game loads the atlases again: nothing doubles, and it still succeeds.
TEST_F(TableAtlasesTest, LoadingAgainKeepsTheFrames) {
  ASSERT_TRUE(loadTableAtlases());
  std::size_t count = engine::SpriteFrameCache::getInstance().getSpriteFrameCount();
  ASSERT_TRUE(loadTableAtlases());
  EXPECT_EQ(engine::SpriteFrameCache::getInstance().getSpriteFrameCount(), count);
}

}  // namespace
}  // namespace app::rizirave

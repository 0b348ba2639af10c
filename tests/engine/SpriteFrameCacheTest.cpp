#include <gtest/gtest.h>

#include <string>

#include "engine/render/ResourcePath.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

const std::string kData = std::string(MJ_SOURCE_DIR) + "/tests/engine/data/";

class SpriteFrameCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    SpriteFrameCache::getInstance().removeSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
    setResourceResolver({});
  }
  SpriteFrameCache& frames = SpriteFrameCache::getInstance();
  TextureCache& textures = TextureCache::getInstance();
};

TEST_F(SpriteFrameCacheTest, LoadsFramesWithTheirSizesAndPixels) {
  ASSERT_TRUE(frames.addSpriteFramesWithFile(kData + "atlas_test.plist"));
  EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded(kData + "atlas_test.plist"));
  EXPECT_EQ(frames.getSpriteFrameCount(), 3u);

  struct Expected {
    const char* name;
    PixelRect rect;
  };
  for (const Expected& e : {Expected{"green.png", {0, 0, 32, 32}}, Expected{"ring.png", {32, 0, 32, 32}},
                            Expected{"half.png", {0, 32, 64, 16}}}) {
    SCOPED_TRACE(e.name);
    auto frame = frames.getSpriteFrameByName(e.name);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->hasPixels());
    EXPECT_EQ(frame->getRect(), e.rect);
    EXPECT_EQ(frame->getWidth(), e.rect.width);
    EXPECT_EQ(frame->getHeight(), e.rect.height);
  }
  // All frames of one atlas share its one texture.
  EXPECT_EQ(frames.getSpriteFrameByName("green.png")->getTexture(),
            frames.getSpriteFrameByName("ring.png")->getTexture());
  EXPECT_EQ(textures.getTextureCount(), 1u);
}

TEST_F(SpriteFrameCacheTest, ANameFoundOnceSkipsTheDiskWhileItsTextureStays) {
  int asked = 0;
  bool present = false;
  setResourceResolver([&](const std::string& name) {
    ++asked;
    return name == "hall/head.png" && present ? kData + "atlas_test.png" : std::string();
  });
  // Missing: asked every time, so a file that arrives later is found.
  EXPECT_EQ(textures.addImage("hall/head.png"), nullptr);
  present = true;
  auto texture = textures.addImage("hall/head.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(asked, 2);

  EXPECT_EQ(textures.addImage("hall/head.png"), texture);
  EXPECT_EQ(textures.getTextureForKey("hall/head.png"), texture);
  EXPECT_EQ(textures.addImage(kData + "atlas_test.png"), texture);
  EXPECT_EQ(asked, 2);

  // Dropped by its name, or unused and swept, the texture is looked up afresh.
  textures.removeTextureForKey("hall/head.png");
  EXPECT_EQ(textures.getTextureCount(), 0u);
  texture = textures.addImage("hall/head.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(asked, 3);
  texture.reset();
  textures.removeUnusedTextures();
  present = false;
  EXPECT_EQ(textures.addImage("hall/head.png"), nullptr);
  EXPECT_EQ(asked, 4);
}

TEST_F(SpriteFrameCacheTest, ExistenceTestAnswersForMissingFrames) {
  ASSERT_TRUE(frames.addSpriteFramesWithFile(kData + "atlas_test.plist"));
  EXPECT_TRUE(frames.hasSpriteFrame("ring.png"));
  EXPECT_FALSE(frames.hasSpriteFrame("nothing.png"));
  EXPECT_FALSE(frames.hasSpriteFrame("#ring.png"));  // the "#" belongs to sprite creation only
  EXPECT_EQ(frames.getSpriteFrameByName("nothing.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, DescriptorWithoutImageGivesSizedPlaceholderFrames) {
  // Callers name atlases by their ".plist" paths; the resolver finds the descriptor.
  setResourceResolver([](const std::string& name) {
    return name == "hall/common.plist" ? kData + "atlas_sizes_only.plist" : std::string();
  });
  ASSERT_TRUE(frames.addSpriteFramesWithFile("hall/common.plist"));
  auto frame = frames.getSpriteFrameByName("bg_top.png");
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->hasPixels());
  EXPECT_EQ(frame->getWidth(), 720);
  EXPECT_EQ(frame->getHeight(), 88);
  EXPECT_EQ(textures.getTextureCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, MissingImageKeepsFrameSizes) {
  ASSERT_TRUE(frames.addSpriteFramesWithJson(
      R"({"image": "no_such_image.png", "frames": {"a.png": {"x": 4, "y": 4, "w": 10, "h": 20}}})",
      "x/missing_image.plist"));
  auto frame = frames.getSpriteFrameByName("a.png");
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->hasPixels());
  EXPECT_EQ(frame->getWidth(), 10);
  EXPECT_EQ(frame->getHeight(), 20);
}

TEST_F(SpriteFrameCacheTest, RejectsBrokenDescriptorsAndSkipsBrokenFrames) {
  struct Case {
    const char* json;
    bool accepted;
    std::size_t frames;
  };
  const Case cases[] = {
      {"not json", false, 0},
      {"[1, 2]", false, 0},
      {R"({"image": "a.png"})", false, 0},
      {R"({"frames": []})", false, 0},
      {R"({"frames": {}})", true, 0},
      // Frames without a positive size, or not records, are skipped; the rest load.
      {R"({"frames": {"ok.png": {"w": 5, "h": 6}, "flat.png": {"w": 5, "h": 0},
                      "neg.png": {"w": -1, "h": 3}, "text.png": "x", "nosize.png": {"x": 1},
                      "big.png": {"w": 1e300, "h": 2}}})",
       true, 2},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    frames.removeSpriteFrames();
    EXPECT_EQ(frames.addSpriteFramesWithJson(c.json, "case" + std::to_string(index++) + ".plist"),
              c.accepted);
    EXPECT_EQ(frames.getSpriteFrameCount(), c.frames);
  }
  EXPECT_FALSE(frames.addSpriteFramesWithFile(kData + "no_such_atlas.plist"));
}

TEST_F(SpriteFrameCacheTest, FrameOutsideItsImageHasSizeButNoPixels) {
  ASSERT_TRUE(frames.addSpriteFramesWithJson(
      R"({"image": "atlas_test.png", "frames": {"out.png": {"x": 200, "y": 0, "w": 16, "h": 16},
                                                "edge.png": {"x": 48, "y": 40, "w": 32, "h": 32}}})",
      kData + "inline.plist"));
  auto out = frames.getSpriteFrameByName("out.png");
  ASSERT_NE(out, nullptr);
  EXPECT_FALSE(out->hasPixels());
  EXPECT_EQ(out->getWidth(), 16);
  // A frame overrunning the image samples only the pixels that exist, at its stated size.
  auto edge = frames.getSpriteFrameByName("edge.png");
  ASSERT_NE(edge, nullptr);
  EXPECT_TRUE(edge->hasPixels());
  EXPECT_EQ(edge->getRect(), (PixelRect{48, 40, 16, 8}));
  EXPECT_EQ(edge->getWidth(), 32);
}

TEST_F(SpriteFrameCacheTest, RemovingAnAtlasRemovesOnlyItsFrames) {
  ASSERT_TRUE(frames.addSpriteFramesWithFile(kData + "atlas_test.plist"));
  ASSERT_TRUE(frames.addSpriteFramesWithFile(kData + "atlas_sizes_only.plist"));
  // A later atlas that reuses a name takes the name over.
  ASSERT_TRUE(frames.addSpriteFramesWithJson(R"({"frames": {"ring.png": {"w": 8, "h": 8}}})",
                                             "other.plist"));
  EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded(kData + "atlas_test.plist"));

  frames.removeSpriteFramesFromFile(kData + "atlas_test.plist");
  EXPECT_FALSE(frames.hasSpriteFrame("green.png"));
  EXPECT_FALSE(frames.hasSpriteFrame("half.png"));
  ASSERT_TRUE(frames.hasSpriteFrame("ring.png"));
  EXPECT_EQ(frames.getSpriteFrameByName("ring.png")->getWidth(), 8);
  EXPECT_TRUE(frames.hasSpriteFrame("btn_ok.png"));

  // Loading the atlas again restores it.
  ASSERT_TRUE(frames.addSpriteFramesWithFile(kData + "atlas_test.plist"));
  EXPECT_TRUE(frames.hasSpriteFrame("green.png"));
  EXPECT_EQ(frames.getSpriteFrameByName("ring.png")->getWidth(), 32);
}

TEST_F(SpriteFrameCacheTest, UnusedFramesThenUnusedTexturesAreRemoved) {
  ASSERT_TRUE(frames.addSpriteFramesWithFile(kData + "atlas_test.plist"));
  auto held = frames.getSpriteFrameByName("ring.png");
  auto sprite = textures.addImage(kData + "render_sprite.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(textures.getTextureCount(), 2u);

  frames.removeUnusedSpriteFrames();
  EXPECT_EQ(frames.getSpriteFrameCount(), 1u);
  EXPECT_TRUE(frames.hasSpriteFrame("ring.png"));
  // An atlas with frames removed is no longer loaded, so it can be loaded again in full.
  EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded(kData + "atlas_test.plist"));

  // The atlas texture is still used by the held frame; the sprite image by `sprite`.
  textures.removeUnusedTextures();
  EXPECT_EQ(textures.getTextureCount(), 2u);

  held.reset();
  sprite.reset();
  frames.removeUnusedSpriteFrames();
  EXPECT_EQ(frames.getSpriteFrameCount(), 0u);
  textures.removeUnusedTextures();
  EXPECT_EQ(textures.getTextureCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, TexturesAreSharedByFullPath) {
  setResourceResolver([](const std::string& name) {
    return name == "alias.png" ? kData + "render_sprite.png" : defaultResolveResourcePath(name);
  });
  auto a = textures.addImage("alias.png");
  auto b = textures.addImage(kData + "render_sprite.png");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->getPixelsWide(), 48);
  EXPECT_EQ(a->getPixelsHigh(), 32);
  EXPECT_EQ(textures.addImage("missing/nothing.png"), nullptr);
  EXPECT_EQ(textures.getTextureCount(), 1u);
}

}  // namespace
}  // namespace engine

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ImageCompare.h"
#include "RecordingContext.h"
#include "engine/action/Animation.h"
#include "engine/input/Menu.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WindowRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Drawables.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

using testing::DrawCall;
using testing::RecordingContext;

const std::string kData = std::string(MJ_SOURCE_DIR) + "/tests/engine/data/";
const std::string kSpriteImage = kData + "render_sprite.png";  // 48×32: yellow top band, red left, blue right

constexpr std::uint32_t kYellow = 0xFFFFDC00;
constexpr std::uint32_t kRed = 0xFFDC1E1E;
constexpr std::uint32_t kBlue = 0xFF1E3CDC;
constexpr std::uint32_t kBackground = 0xFF1E5A3C;

std::filesystem::path scratchDir() {
  auto dir = std::filesystem::temp_directory_path() / ("mj_render_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override {
    reset();
    std::error_code ec;
    std::filesystem::remove_all(scratchDir(), ec);
  }
  static void reset() {
    Director::reset();
    SpriteFrameCache::getInstance().removeSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
    setResourceResolver({});
  }

  // Reads a pixel of a picture by design coordinates (y up), as a scene places things.
  static std::uint32_t pixelAt(const PixelImage& image, int x, int y) { return image.at(x, image.height - 1 - y); }
};

// The fixed scene of the golden picture: 320×200 design points.
ScenePtr buildGoldenScene() {
  SpriteFrameCache::getInstance().addSpriteFramesWithFile(kData + "atlas_test.plist");
  auto scene = Scene::create();
  scene->setContentSize(Size(320, 200));
  scene->addChild(LayerColor::create(Color4B(30, 90, 60, 255), 320, 200), -10);

  auto plain = Sprite::create(kSpriteImage);
  plain->setPosition(40, 160);
  scene->addChild(plain);

  auto turned = Sprite::create(kSpriteImage);
  turned->setPosition(110, 160);
  turned->setRotation(30);
  scene->addChild(turned);

  auto mirrored = Sprite::create(kSpriteImage);
  mirrored->setPosition(180, 160);
  mirrored->setScaleX(-1);
  scene->addChild(mirrored);

  auto flipped = Sprite::create(kSpriteImage);
  flipped->setPosition(250, 160);
  flipped->setFlippedX(true);
  flipped->setScale(1.25f);
  scene->addChild(flipped);

  auto ring = Scale9Sprite::createWithSpriteFrameName("ring.png", Rect(4, 4, 24, 24));
  ring->setPreferredSize(Size(90, 30));
  ring->setPosition(60, 100);
  scene->addChild(ring);

  auto bar = ProgressTimer::create(Sprite::create(kSpriteImage));
  bar->setType(ProgressTimer::Type::BAR);
  bar->setPercentage(50);
  bar->setPosition(160, 100);
  scene->addChild(bar);

  auto digits = LabelAtlas::create("0123", kData + "digits.png", 10, 14, '0');
  digits->setPosition(215, 93);
  scene->addChild(digits);

  auto text = Label::createWithSystemFont("你好，麻将", "Arial", 22);
  text->setTextColor(Color4B(255, 230, 80, 255));
  text->enableShadow();
  text->setPosition(85, 40);
  scene->addChild(text);

  auto missing = Sprite::create("missing/nothing.png");
  missing->setPosition(250, 45);
  scene->addChild(missing);

  auto dim = LayerColor::create(Color4B(255, 0, 0, 128), 30, 30);
  scene->addChild(dim, 5);
  auto child = Sprite::createWithSpriteFrameName("green.png");  // not faded by the dim layer
  child->setScale(0.5f);
  child->setPosition(15, 15);
  dim->addChild(child);
  return scene;
}

TEST_F(RenderTest, FixedSceneMatchesTheGoldenPicture) {
  ScenePtr scene = buildGoldenScene();
  auto image = renderNodeToImage(*scene, Size(320, 200));
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->width, 320);
  ASSERT_EQ(image->height, 200);

  // Position, anchor and y-up: the plain sprite's centre at (40, 160), yellow band on top.
  EXPECT_EQ(pixelAt(*image, 40 - 20, 160 + 12), kYellow);
  EXPECT_EQ(pixelAt(*image, 40 - 20, 160 - 12), kRed);
  EXPECT_EQ(pixelAt(*image, 40 + 20, 160 - 12), kBlue);
  // A negative x scale and a horizontal flip both put the blue half on the left.
  EXPECT_EQ(pixelAt(*image, 180 - 20, 160 - 12), kBlue);
  EXPECT_EQ(pixelAt(*image, 180 + 20, 160 - 12), kRed);
  EXPECT_EQ(pixelAt(*image, 250 - 25, 160 - 15), kBlue);
  EXPECT_EQ(pixelAt(*image, 250 + 25, 160 - 15), kRed);
  EXPECT_EQ(pixelAt(*image, 250 - 25, 160 + 17), kYellow);
  // Turned 30° clockwise about its centre: the top-left corner moves right and up is gone.
  EXPECT_EQ(pixelAt(*image, 110 - 22, 160 + 14), kBackground);
  EXPECT_EQ(pixelAt(*image, 110, 160 + 14), kYellow);
  // The bar at half shows only the left (red) half.
  EXPECT_EQ(pixelAt(*image, 160 - 12, 100 - 8), kRed);
  EXPECT_EQ(pixelAt(*image, 160 + 12, 100 - 8), kBackground);
  // The placeholder tints what lies under it.
  std::uint32_t tinted = pixelAt(*image, 250 - 20, 45 - 20);
  EXPECT_NE(tinted, kBackground);
  EXPECT_GT(PixelImage::red(tinted), PixelImage::red(kBackground) + 40);
  // The half-opaque red layer blends; its child stays fully green.
  std::uint32_t dimmed = pixelAt(*image, 3, 3);
  EXPECT_NEAR(PixelImage::red(dimmed), (255 + 30) / 2, 3);
  EXPECT_EQ(pixelAt(*image, 15, 15), 0xFF00C800);
  // The Chinese label drew glyphs: some pixels in its box are bright yellow.
  int lit = 0;
  for (int y = 30; y < 50; ++y) {
    for (int x = 35; x < 135; ++x) lit += PixelImage::red(pixelAt(*image, x, y)) > 200 ? 1 : 0;
  }
  EXPECT_GT(lit, 100);

  testing::expectMatchesGolden(*image, kData + "render_golden.png", (scratchDir() / "render_actual.png").string());
}

TEST_F(RenderTest, SpriteGeometryFollowsTheNode) {
  auto sprite = Sprite::create(kSpriteImage);
  EXPECT_EQ(sprite->getContentSize(), Size(48, 32));
  EXPECT_EQ(sprite->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
  EXPECT_TRUE(sprite->hasPicture());
  sprite->setPosition(100, 50);
  sprite->setScale(-2, 1);
  RecordingContext context;
  visitTree(*sprite, context);
  ASSERT_EQ(context.calls.size(), 1u);
  const DrawCall& call = context.calls[0];
  EXPECT_EQ(call.source, Rect(0, 0, 48, 32));
  // The local bottom-left corner lands right of the position, mirrored by the negative scale.
  EXPECT_EQ(call.corners[0], Vec2(148, 34));
  EXPECT_EQ(call.corners[2], Vec2(52, 66));

  sprite->setFlippedX(true);
  sprite->setOpacity(100);
  sprite->setColor(Color3B(10, 20, 30));
  context.calls.clear();
  visitTree(*sprite, context);
  ASSERT_EQ(context.calls.size(), 1u);
  EXPECT_TRUE(context.calls[0].flipX);
  EXPECT_EQ(context.calls[0].color, Color4B(10, 20, 30, 100));

  sprite->setVisible(false);
  context.calls.clear();
  visitTree(*sprite, context);
  EXPECT_TRUE(context.calls.empty());
}

TEST_F(RenderTest, SpritesFromFramesSwapInPlace) {
  ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(kData + "atlas_test.plist"));
  auto sprite = Sprite::create("#green.png");
  EXPECT_EQ(sprite->getImageName(), "green.png");
  EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
  sprite->setSpriteFrame("half.png");
  EXPECT_EQ(sprite->getContentSize(), Size(64, 16));
  EXPECT_EQ(sprite->getDisplayFrameName(), "half.png");
  sprite->setTexture(kSpriteImage);
  EXPECT_EQ(sprite->getContentSize(), Size(48, 32));

  // An unknown frame keeps the geometry and shows a placeholder named after it.
  sprite->setSpriteFrame("gone.png");
  EXPECT_EQ(sprite->getContentSize(), Size(48, 32));
  EXPECT_FALSE(sprite->hasPicture());
  RecordingContext context;
  visitTree(*sprite, context);
  EXPECT_EQ(context.count(DrawCall::Kind::Fill), 5u);  // the tint and four edges
  EXPECT_EQ(context.count(DrawCall::Kind::Texture), 1u);  // the name

  // A sprite of a frame nobody loaded, or of a missing image, is placeholder-sized.
  for (const char* name : {"#never_loaded.png", "no/such/image.png"}) {
    SCOPED_TRACE(name);
    auto stand = Sprite::create(name);
    EXPECT_FALSE(stand->hasPicture());
    EXPECT_EQ(stand->getContentSize(), kPlaceholderSize);
  }
  // An empty sprite has the size it is given and draws nothing.
  auto empty = Sprite::createWithSize(Size(30, 40));
  EXPECT_EQ(empty->getContentSize(), Size(30, 40));
  context.calls.clear();
  visitTree(*empty, context);
  EXPECT_TRUE(context.calls.empty());
}

TEST_F(RenderTest, FrameAnimationSwapsTheSpriteFrameAndRestoresIt) {
  ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(kData + "atlas_test.plist"));
  auto scene = Scene::create();
  Director::getInstance().runWithScene(scene);
  auto sprite = Sprite::createWithSpriteFrameName("half.png");
  scene->addChild(sprite);
  auto animation = Animation::create({"green.png", "ring.png"}, 0.1);
  animation->setRestoreOriginalFrame(true);
  sprite->runAction(Animate::create(animation));
  Director::getInstance().stepFrames(1);
  EXPECT_EQ(sprite->getDisplayFrameName(), "green.png");
  EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
  Director::getInstance().stepFrames(4);
  EXPECT_EQ(sprite->getDisplayFrameName(), "ring.png");
  Director::getInstance().stepFrames(8);
  EXPECT_EQ(sprite->getDisplayFrameName(), "half.png");
  EXPECT_EQ(sprite->getContentSize(), Size(64, 16));
}

TEST_F(RenderTest, MenuItemsShowSprites) {
  ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(kData + "atlas_test.plist"));
  installDrawables();
  auto item = MenuItemImage::create("#half.png", "#ring.png", kSpriteImage);
  MenuItemImage::setImageFactory({});
  auto* normal = dynamic_cast<Sprite*>(item->getNormalImage());
  ASSERT_NE(normal, nullptr);
  EXPECT_EQ(normal->getImageName(), "half.png");
  EXPECT_EQ(item->getContentSize(), Size(64, 16));
  auto* disabled = dynamic_cast<Sprite*>(item->getDisabledImage());
  ASSERT_NE(disabled, nullptr);
  EXPECT_TRUE(disabled->hasPicture());
}

TEST_F(RenderTest, NineSliceKeepsCornersAndItsSize) {
  ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(kData + "atlas_test.plist"));
  auto ring = Scale9Sprite::createWithSpriteFrameName("ring.png", Rect(4, 6, 24, 20));
  EXPECT_EQ(ring->getContentSize(), Size(32, 32));
  ring->setPreferredSize(Size(100, 50));
  ring->setSpriteFrame("green.png");
  EXPECT_EQ(ring->getContentSize(), Size(100, 50));  // a new picture keeps the given size

  ring->setSpriteFrame("ring.png");
  ring->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
  RecordingContext context;
  visitTree(*ring, context);
  ASSERT_EQ(context.calls.size(), 9u);
  // Top-left corner: 4×6 of the picture, unstretched, at the node's top-left.
  EXPECT_EQ(context.calls[0].source, Rect(32, 0, 4, 6));
  EXPECT_EQ(context.calls[0].dest, Rect(0, 44, 4, 6));
  // Centre: the stretchable 24×20 over what the corners leave.
  EXPECT_EQ(context.calls[4].source, Rect(36, 6, 24, 20));
  EXPECT_EQ(context.calls[4].dest, Rect(4, 6, 92, 38));
  // Bottom-right corner: 4×6 at the node's bottom-right.
  EXPECT_EQ(context.calls[8].dest, Rect(96, 0, 4, 6));

  // Smaller than its corners: they shrink in proportion and the middle goes.
  ring->setPreferredSize(Size(4, 6));
  context.calls.clear();
  visitTree(*ring, context);
  ASSERT_EQ(context.calls.size(), 4u);
  EXPECT_EQ(context.calls[0].dest, Rect(0, 3, 2, 3));
}

TEST_F(RenderTest, BarProgressFillsFromTheLeft) {
  auto bar = ProgressTimer::create(Sprite::create(kSpriteImage));
  EXPECT_EQ(bar->getContentSize(), Size(48, 32));
  struct Case {
    float percent;
    Rect shown;
  };
  for (const Case& c : {Case{-5, Rect(0, 0, 0, 1)}, Case{0, Rect(0, 0, 0, 1)}, Case{25, Rect(0, 0, 0.25f, 1)},
                        Case{100, Rect(0, 0, 1, 1)}, Case{140, Rect(0, 0, 1, 1)}}) {
    SCOPED_TRACE(c.percent);
    bar->setPercentage(c.percent);
    EXPECT_EQ(bar->getShownFraction(), c.shown);
  }
  bar->setPercentage(25);
  bar->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
  RecordingContext context;
  visitTree(*bar, context);
  ASSERT_EQ(context.calls.size(), 1u);
  EXPECT_EQ(context.calls[0].source, Rect(0, 0, 12, 32));
  EXPECT_EQ(context.calls[0].dest, Rect(0, 0, 12, 32));
  bar->setPercentage(0);
  context.calls.clear();
  visitTree(*bar, context);
  EXPECT_TRUE(context.calls.empty());

  // From the bottom, as a vertical bar is set up.
  bar->setMidpoint(Vec2(0.5f, 0));
  bar->setBarChangeRate(Vec2(0, 1));
  bar->setPercentage(50);
  EXPECT_EQ(bar->getShownFraction(), Rect(0, 0, 1, 0.5f));
}

TEST_F(RenderTest, ClonesDrawTheSame) {
  ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(kData + "atlas_test.plist"));
  auto bar = ProgressTimer::create(Sprite::create(kSpriteImage));
  bar->setPercentage(40);
  auto nine = Scale9Sprite::createWithSpriteFrameName("ring.png");
  nine->setPreferredSize(Size(70, 40));
  const std::vector<NodePtr> originals = {
      Sprite::create("#ring.png"), nine, LayerColor::create(Color4B(1, 2, 3, 4), 10, 20),
      Label::createWithSystemFont("复制", "Arial", 20, Size(80, 0), TextHAlignment::CENTER),
      LabelAtlas::create("42", kData + "digits.png", 10, 14, '0'), bar};
  for (const NodePtr& original : originals) {
    SCOPED_TRACE(original->getTypeName());
    original->setPosition(12, 34);
    original->setRotation(15);
    NodePtr copy = original->clone();
    EXPECT_STREQ(copy->getTypeName(), original->getTypeName());
    EXPECT_EQ(copy->getContentSize(), original->getContentSize());
    RecordingContext a;
    RecordingContext b;
    visitTree(*original, a);
    visitTree(*copy, b);
    ASSERT_EQ(a.calls.size(), b.calls.size());
    for (std::size_t i = 0; i < a.calls.size(); ++i) {
      EXPECT_EQ(a.calls[i].corners, b.calls[i].corners);
      EXPECT_EQ(a.calls[i].source, b.calls[i].source);
    }
  }
}

TEST_F(RenderTest, HeadlessRendererDrawsNothingUntilAsked) {
  Director& director = Director::getInstance();
  director.setDesignResolutionSize(320, 200, ResolutionPolicy::SHOW_ALL);
  HeadlessRenderer renderer;
  director.setRenderer(&renderer);
  director.runWithScene(buildGoldenScene());
  director.stepFrames(3);
  EXPECT_EQ(renderer.getFrameCount(), 1u);  // the scene stood still after its first frame
  auto image = renderer.renderRunningScene();
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 320);
  EXPECT_EQ(image->height, 200);
  EXPECT_EQ(pixelAt(*image, 40 - 20, 160 + 12), kYellow);
}

TEST_F(RenderTest, CaptureWritesTheFileAndCallsBackNextFrame) {
  Director& director = Director::getInstance();
  director.setDesignResolutionSize(320, 200, ResolutionPolicy::SHOW_ALL);
  HeadlessRenderer renderer;
  director.setRenderer(&renderer);
  director.runWithScene(buildGoldenScene());

  for (const char* name : {"screen.png", "sub/screen.jpg"}) {
    SCOPED_TRACE(name);
    const std::string path = (scratchDir() / name).string();
    int calls = 0;
    bool ok = false;
    std::string told;
    captureScreen(path, [&](bool success, const std::string& written) {
      ++calls;
      ok = success;
      told = written;
    });
    EXPECT_EQ(calls, 0);  // never inside the call
    director.stepFrames(1);
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(told, path);
    auto written = loadPixelImage(path);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->width, 320);
    EXPECT_EQ(written->height, 200);
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    director.stepFrames(2);
    EXPECT_EQ(calls, 1);
  }
  // A JPEG is a JPEG, a PNG a PNG.
  auto magic = [](const std::filesystem::path& p) {
    std::FILE* f = std::fopen(p.c_str(), "rb");
    unsigned char bytes[2] = {0, 0};
    if (f != nullptr) {
      std::fread(bytes, 1, 2, f);
      std::fclose(f);
    }
    return (bytes[0] << 8) | bytes[1];
  };
  EXPECT_EQ(magic(scratchDir() / "screen.png"), 0x8950);
  EXPECT_EQ(magic(scratchDir() / "sub/screen.jpg"), 0xFFD8);
}

TEST_F(RenderTest, CaptureFailsSoftly) {
  Director& director = Director::getInstance();
  int calls = 0;
  bool ok = true;
  captureScreen((scratchDir() / "none.png").string(), [&](bool success, const std::string&) {
    ++calls;
    ok = success;
  });
  director.stepFrames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(ok);  // no running scene

  director.runWithScene(Scene::create());
  calls = 0;
  ok = true;
  // A folder where the file should go cannot be written over.
  std::filesystem::create_directories(scratchDir() / "taken.png");
  captureScreen((scratchDir() / "taken.png").string(), [&](bool success, const std::string&) {
    ++calls;
    ok = success;
  });
  director.stepFrames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(ok);
}

TEST_F(RenderTest, WindowRendererDrawsFramesWithoutADisplay) {
  Director& director = Director::getInstance();
  director.setFrameSize(160, 100);
  director.setDesignResolutionSize(320, 200, ResolutionPolicy::SHOW_ALL);
  auto window = WindowRenderer::create("render test");
  if (!window) GTEST_SKIP() << "no video driver here";
  director.setRenderer(window.get());
  director.runWithScene(buildGoldenScene());
  director.stepFrames(2);
  EXPECT_EQ(window->getFrameCount(), 1u);  // the scene stood still after its first frame
  director.setFrameSize(100, 160);  // a screen turn resizes the window
  director.stepFrames(1);
  EXPECT_EQ(window->getFrameCount(), 2u);
  EXPECT_TRUE(window->pumpEvents());
  director.setRenderer(nullptr);
}

// The window's minimise, restore and focus events reach the program as they come; mapped as the
// desktop program maps them, each change of the window's state raises one background or
// foreground notice, not one per event.
TEST_F(RenderTest, WindowStateEventsBecomeOneBackgroundAndOneForegroundNotice) {
  Director& director = Director::getInstance();
  director.setFrameSize(160, 100);
  auto window = WindowRenderer::create("render test");
  if (!window) GTEST_SKIP() << "no video driver here";
  struct Notices : AppLifecycleListener {
    std::vector<std::string> said;
    void applicationDidEnterBackground() override { said.push_back("background"); }
    void applicationWillEnterForeground() override { said.push_back("foreground"); }
  } notices;
  director.addLifecycleListener(&notices);
  std::vector<WindowRenderer::WindowState> states;
  window->setWindowStateHandler([&](WindowRenderer::WindowState state) {
    states.push_back(state);
    director.setInBackground(state == WindowRenderer::WindowState::Minimized ||
                             state == WindowRenderer::WindowState::FocusLost);
  });
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  const auto push = [](std::uint8_t event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  };
  push(SDL_WINDOWEVENT_MINIMIZED);
  push(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_TRUE(window->pumpEvents());
  EXPECT_EQ(notices.said, std::vector<std::string>{"background"});
  push(SDL_WINDOWEVENT_RESTORED);
  push(SDL_WINDOWEVENT_FOCUS_GAINED);
  push(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_TRUE(window->pumpEvents());
  EXPECT_EQ(states.size(), 5u);
  EXPECT_EQ(notices.said, (std::vector<std::string>{"background", "foreground", "background"}));
  EXPECT_TRUE(director.isInBackground());
  director.removeLifecycleListener(&notices);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A node that clips keeps its children's pixels inside its own rectangle; nested clips
// intersect, and the clip ends with the clipping node's subtree.
class ClippingNode : public Node {
 public:
  bool isClippingEnabled() const override { return true; }
};

TEST(RenderClipTest, ChildrenOfAClippingNodeAreDrawnOnlyInsideIt) {
  Director::reset();
  auto scene = Scene::create();
  Director::getInstance().runWithScene(scene);

  auto clip = std::make_shared<ClippingNode>();
  clip->setContentSize(Size(40, 40));
  clip->setPosition(Vec2(10, 10));
  scene->addChild(clip);
  auto inner = LayerColor::create(Color4B{255, 0, 0, 255}, 100, 100);  // overflows the clip
  clip->addChild(inner);
  auto after = LayerColor::create(Color4B{0, 0, 255, 255}, 20, 20);  // a sibling drawn later
  after->setPosition(Vec2(70, 70));
  scene->addChild(after);

  auto image = renderNodeToImage(*scene, Size(100, 100));
  ASSERT_TRUE(image);
  auto red = [&](int x, int y) { return PixelImage::red(image->at(x, image->height - 1 - y)); };
  auto blue = [&](int x, int y) { return PixelImage::blue(image->at(x, image->height - 1 - y)); };
  EXPECT_EQ(red(20, 20), 255);  // inside the clip
  EXPECT_EQ(red(60, 20), 0);    // where the overflowing layer would otherwise be
  EXPECT_EQ(red(20, 60), 0);
  EXPECT_EQ(blue(80, 80), 255);  // the clip ended with its subtree: the later sibling is drawn
  Director::reset();
}

}  // namespace
}  // namespace engine

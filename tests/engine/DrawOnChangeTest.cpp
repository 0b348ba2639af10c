// Frames draw only when something on screen changed: a still scene is drawn once, however many
// frames run; each kind of change draws the frame it happens in; a running action draws every
// frame until it ends; a window event draws. Images are decoded once, and the window does not
// keep their pixels beside its own copy.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "RecordingContext.h"
#include "engine/action/ActionInterval.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/TextRender.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WindowRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

using testing::RecordingContext;

const std::string kData = std::string(MJ_SOURCE_DIR) + "/tests/engine/data/";
const std::string kSpriteImage = kData + "render_sprite.png";  // 48×32: yellow top band
const std::string kOtherImage = kData + "digits.png";
constexpr std::uint32_t kYellow = 0xFFFFDC00;

// Draws each frame it is asked to through a recording context, and counts the walks that drew
// something and the presents that followed.
class CountingRenderer : public Renderer {
 public:
  void render(const Scene& scene) override {
    RecordingContext context;
    visitTree(scene, context);
    if (!context.calls.empty()) ++draws;
    ++presents;
  }
  int draws = 0;
  int presents = 0;
};

class DrawOnChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::reset();
    TextureCache::getInstance().removeAllTextures();
    Director& director = Director::getInstance();
    director.setDesignResolutionSize(320, 200, ResolutionPolicy::SHOW_ALL);
    m_scene = Scene::create();
    m_scene->addChild(LayerColor::create(Color4B(30, 90, 60, 255), 320, 200), -10);
    m_sprite = Sprite::create(kSpriteImage);
    m_sprite->setPosition(40, 160);
    m_scene->addChild(m_sprite);
    m_label = Label::createWithSystemFont("东风", "Arial", 22);
    m_label->setPosition(100, 40);
    m_scene->addChild(m_label);
    director.setRenderer(&m_renderer);
    director.runWithScene(m_scene);
  }
  void TearDown() override {
    Director::reset();
    TextureCache::getInstance().removeAllTextures();
  }

  static Director& director() { return Director::getInstance(); }
  // Runs `change` inside the next frame, as the client's own code changes the tree (a timer, a
  // packet's handler), and answers how many frames of `frames` presented.
  static void runInAFrame(const std::function<void()>& change) {
    director().getScheduler().scheduleOnce(change, 0);
    director().stepFrames(1);
  }
  int presentsAfter(const std::function<void()>& change, int frames = 1) {
    director().getScheduler().scheduleOnce(change, 0);
    const int before = m_renderer.presents;
    director().stepFrames(frames);
    return m_renderer.presents - before;
  }

  CountingRenderer m_renderer;
  ScenePtr m_scene;
  SpritePtr m_sprite;
  LabelPtr m_label;
};

TEST_F(DrawOnChangeTest, AStillSceneDrawsAndPresentsOnceWhileTheFrameKeepsRunning) {
  int timerRuns = 0;
  int polls = 0;
  director().getScheduler().scheduleRepeat([&] { ++timerRuns; }, 0);
  director().addIoPoller([&] { ++polls; });
  director().stepFrames(100);
  EXPECT_EQ(m_renderer.draws, 1);
  EXPECT_EQ(m_renderer.presents, 1);
  EXPECT_EQ(director().getDrawnFrames(), 1u);
  // The scheduler and the pollers ran every frame all the same.
  EXPECT_EQ(timerRuns, 100);
  EXPECT_EQ(polls, 100);

  // A capture (the driver's `shot`) draws whatever the frames did.
  auto image = renderNodeToImage(*m_scene, Size(320, 200));
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->at(40 - 20, image->height - 1 - (160 + 12)), kYellow);
}

TEST_F(DrawOnChangeTest, EachChangeOnScreenDrawsItsFrameAndAChangeToNothingDoesNot) {
  auto holder = Node::create();
  auto held = Sprite::create(kOtherImage);
  holder->addChild(held);
  m_scene->addChild(holder);
  director().stepFrames(3);
  auto spare = Sprite::create(kOtherImage);
  struct Case {
    const char* what;
    std::function<void()> change;
    int presents;  // of the frame it happens in
  };
  const std::vector<Case> cases = {
      {"label text", [&] { m_label->setString("南风"); }, 1},
      {"the same label text", [&] { m_label->setString("南风"); }, 0},
      {"label colour", [&] { m_label->setTextColor(Color4B(255, 0, 0, 255)); }, 1},
      {"moved", [&] { m_sprite->setPosition(50, 150); }, 1},
      {"moved to where it is", [&] { m_sprite->setPosition(50, 150); }, 0},
      {"scaled", [&] { m_sprite->setScale(2); }, 1},
      {"turned", [&] { m_sprite->setRotation(15); }, 1},
      {"hidden", [&] { m_sprite->setVisible(false); }, 1},
      {"hidden again", [&] { m_sprite->setVisible(false); }, 0},
      {"shown", [&] { m_sprite->setVisible(true); }, 1},
      {"recoloured", [&] { m_sprite->setColor(Color3B(10, 20, 30)); }, 1},
      {"faded", [&] { m_sprite->setOpacity(100); }, 1},
      {"re-textured", [&] { m_sprite->setTexture(kOtherImage); }, 1},
      {"flipped", [&] { m_sprite->setFlippedX(true); }, 1},
      {"reordered", [&] { m_sprite->setLocalZOrder(4); }, 1},
      {"added", [&] { m_scene->addChild(spare); }, 1},
      {"moved once added", [&] { spare->setPosition(5, 5); }, 1},
      {"removed", [&] { spare->removeFromParent(); }, 1},
      {"changed off the tree", [&] { spare->setPosition(9, 9); }, 0},
      {"a timer that changes nothing", [] {}, 0},
      {"a holder hidden", [&] { holder->setVisible(false); }, 1},
      {"moved under a hidden holder", [&] { held->setPosition(30, 30); }, 0},
      {"hidden under a hidden holder", [&] { held->setVisible(false); }, 0},
      {"a hidden holder shown", [&] { holder->setVisible(true); }, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(presentsAfter(c.change), c.presents) << c.what;
    // The change is drawn once: the frames after it are still again.
    EXPECT_EQ(presentsAfter([] {}, 5), 0) << c.what;
  }
}

TEST_F(DrawOnChangeTest, ARunningActionDrawsEveryFrameUntilItEnds) {
  director().stepFrames(3);
  // 0.1 s at 0.025 s frames: four frames of movement, the last one landing on the end.
  EXPECT_EQ(presentsAfter([&] { m_sprite->runAction(MoveBy::create(0.1f, Vec2(40, 0))); }, 8), 4);
  EXPECT_FLOAT_EQ(m_sprite->getPositionX(), 80);
  // A delay moves nothing, but a running action may change its node at any step.
  EXPECT_EQ(presentsAfter([&] { m_sprite->runAction(DelayTime::create(0.1f)); }, 8), 4);
  // Under a hidden node it changes nothing on screen.
  m_sprite->setVisible(false);
  director().stepFrames(1);
  EXPECT_EQ(presentsAfter([&] { m_sprite->runAction(MoveBy::create(0.1f, Vec2(40, 0))); }, 8), 0);
}

TEST_F(DrawOnChangeTest, ASceneSwitchAndANewViewDraw) {
  director().stepFrames(3);
  EXPECT_EQ(presentsAfter([&] { director().replaceScene(Scene::create()); }), 1);
  EXPECT_EQ(presentsAfter([&] { director().setFrameSize(640, 400); }), 1);
  EXPECT_EQ(presentsAfter([] {}, 5), 0);
}

TEST(TextureDecodeTest, AnImageLoadedTwiceIsDecodedOnce) {
  TextureCache& cache = TextureCache::getInstance();
  cache.removeAllTextures();
  const auto before = Texture::getFileDecodeCount();
  auto first = cache.addImage(kSpriteImage);
  auto second = cache.addImage(kSpriteImage);
  auto sprite = Sprite::create(kSpriteImage);
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  EXPECT_EQ(sprite->getTexture(), first);
  EXPECT_EQ(Texture::getFileDecodeCount(), before + 1);
  cache.removeAllTextures();
}

TEST(TextRenderOnceTest, ALabelSetToTheSameTextTwiceRendersOnce) {
  detail::clearTextCache();
  RecordingContext context;
  auto label = Label::createWithSystemFont("一万", "Arial", 20);
  const auto before = detail::textRenderCount();
  for (int round = 0; round < 2; ++round) {
    label->setString("二万");
    label->setTextColor(Color4B(255, 255, 255, 255));  // the colour it has
    label->draw(context, Transform::identity(), DrawState{});
  }
  EXPECT_EQ(detail::textRenderCount(), before + 1);
  // Back to a text already rendered: the picture is the one made before.
  label->setString("一万");
  label->draw(context, Transform::identity(), DrawState{});
  label->setString("二万");
  label->draw(context, Transform::identity(), DrawState{});
  EXPECT_EQ(detail::textRenderCount(), before + 2);
  EXPECT_EQ(context.calls.front().texture, context.calls.back().texture);
}

class WindowDrawTest : public DrawOnChangeTest {
 protected:
  void SetUp() override {
    DrawOnChangeTest::SetUp();
    director().setFrameSize(320, 200);  // one window pixel a design point, as a capture draws
    m_window = WindowRenderer::create("draw test");
    if (!m_window) GTEST_SKIP() << "no video driver here";
    director().setRenderer(m_window.get());
  }
  void TearDown() override {
    director().setRenderer(nullptr);
    m_window.reset();
    DrawOnChangeTest::TearDown();
  }
  // Queues a window event for the window, as the system would send it.
  static void pushWindowEvent(SDL_WindowEventID event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(event);
    e.window.windowID = 1;
    SDL_PushEvent(&e);
  }
  std::unique_ptr<WindowRenderer> m_window;
};

TEST_F(WindowDrawTest, AStillWindowPresentsOnceAndAWindowEventDrawsAgain) {
  for (int frame = 0; frame < 100; ++frame) {
    ASSERT_TRUE(m_window->pumpEvents());
    director().stepFrames(1);
  }
  EXPECT_EQ(m_window->getFrameCount(), 1u);
  for (SDL_WindowEventID event : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
    const auto before = m_window->getFrameCount();
    pushWindowEvent(event);
    ASSERT_TRUE(m_window->pumpEvents());
    director().stepFrames(3);
    EXPECT_EQ(m_window->getFrameCount(), before + 1) << event;
  }
  // An event that changes nothing on screen draws nothing.
  pushWindowEvent(SDL_WINDOWEVENT_ENTER);
  ASSERT_TRUE(m_window->pumpEvents());
  const auto before = m_window->getFrameCount();
  director().stepFrames(3);
  EXPECT_EQ(m_window->getFrameCount(), before);
}

TEST_F(WindowDrawTest, TheWindowKeepsNoSecondCopyOfAnImageAndACaptureStillReadsIt) {
  director().stepFrames(1);
  ASSERT_EQ(m_window->getFrameCount(), 1u);
  const auto texture = m_sprite->getTexture();
  ASSERT_TRUE(texture);
  EXPECT_FALSE(texture->holdsPixels());
  const auto decodes = Texture::getFileDecodeCount();

  // The capture decodes the image again for itself and lets it go afterwards.
  auto image = renderNodeToImage(*m_scene, Size(320, 200));
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->at(40 - 20, image->height - 1 - (160 + 12)), kYellow);
  EXPECT_EQ(Texture::getFileDecodeCount(), decodes + 1);
  EXPECT_FALSE(texture->holdsPixels());

  // A label's picture is rendered again for the capture the same way: text shows in it.
  const auto renders = detail::textRenderCount();
  bool textShown = false;
  const Rect box = m_label->getBoundingBox();
  for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y) {
    for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x) {
      const std::uint32_t p = image->at(x, image->height - 1 - y);
      textShown = textShown || (PixelImage::red(p) > 200 && PixelImage::green(p) > 200);
    }
  }
  EXPECT_TRUE(textShown);
  EXPECT_EQ(detail::textRenderCount(), renders);  // painted again, not a new cache entry
}

// The software window paints again only where the walk changed, and shows what a full draw of
// the same tree shows.
TEST_F(WindowDrawTest, APartialRedrawShowsWhatAFullDrawShows) {
  if (!m_window->isSoftware()) GTEST_SKIP() << "an accelerated renderer draws everything";
  director().stepFrames(1);
  const PixelRect whole = m_window->getLastDrawnArea();
  EXPECT_EQ(whole, (PixelRect{0, 0, 320, 200}));

  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const std::vector<Case> cases = {
      {"a sprite moved", [&] { m_sprite->setPosition(60, 150); }},
      {"a label faded", [&] { m_label->setOpacity(120); }},
      {"a label's text", [&] { m_label->setString("西风北风"); }},
      {"a sprite turned and scaled", [&] {
         m_sprite->setRotation(30);
         m_sprite->setScale(0.7f);
       }},
      {"a sprite hidden", [&] { m_sprite->setVisible(false); }},
  };
  for (const Case& c : cases) {
    const auto before = m_window->getFrameCount();
    runInAFrame(c.change);
    EXPECT_EQ(m_window->getFrameCount(), before + 1) << c.what;
    const PixelRect area = m_window->getLastDrawnArea();
    EXPECT_GT(area.width, 0) << c.what;
    EXPECT_LT(area.width * area.height, 320 * 200 / 2) << c.what;
    auto shown = m_window->readPixels();
    auto full = renderNodeToImage(*m_scene, Size(320, 200));
    ASSERT_TRUE(shown && full);
    ASSERT_EQ(shown->pixels.size(), full->pixels.size());
    std::size_t differing = 0;
    // The colours, not the alpha: the window's pixels have none, a capture's keep the blend's.
    for (std::size_t i = 0; i < full->pixels.size(); ++i) {
      differing += (shown->pixels[i] & 0xFFFFFFu) != (full->pixels[i] & 0xFFFFFFu) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u) << c.what;
  }
  // A change that shows the same (a node moved and back within the frame) presents nothing.
  const auto before = m_window->getFrameCount();
  runInAFrame([&] {
    m_label->setPositionX(m_label->getPositionX() + 10);
    m_label->setPositionX(m_label->getPositionX() - 10);
  });
  EXPECT_EQ(m_window->getFrameCount(), before);
}

}  // namespace
}  // namespace engine

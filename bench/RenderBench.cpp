// What drawing costs: an offscreen capture of a full design-size table, and a label's text work.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/render/ScreenCapture.h"
#include "engine/render/TextRender.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace engine;

// Taken from the path this source was compiled under, so the picture is found without any search
// path; if the compiler was given a relative path, it resolves against the working directory.
const std::string kImage =
    (std::filesystem::path(__FILE__).parent_path().parent_path() / "tests/engine/data/render_sprite.png").string();

// A portrait hall screen's worth: a backdrop, 120 sprites (some turned) and 20 labels.
ScenePtr buildScene() {
  auto scene = Scene::create();
  scene->addChild(LayerColor::create(Color4B(20, 80, 50, 255), 720, 1280));
  // Twelve columns by ten rows: sprite 119 sits in column 11, row 9, at x 668, y 1120, inside the
  // 720 by 1280 backdrop.
  for (int i = 0; i < 120; ++i) {
    auto sprite = Sprite::create(kImage);
    sprite->setPosition(static_cast<float>(30 + (i % 12) * 58), static_cast<float>(40 + (i / 12) * 120));
    // Of the 24 multiples of five, the first keeps rotation 0, so 23 sprites are turned, by 5 to
    // 115 degrees.
    if (i % 5 == 0) sprite->setRotation(static_cast<float>(i));
    scene->addChild(sprite);
  }
  for (int i = 0; i < 20; ++i) {
    // The number makes each label's text different, so no label can reuse another's rendered text.
    auto label = Label::createWithSystemFont("房间号 " + std::to_string(100000 + i), "Arial", 26);
    label->setPosition(360, static_cast<float>(60 + i * 60));
    scene->addChild(label);
  }
  return scene;
}

void BM_CaptureFullScreen(benchmark::State& state) {
  // Built once before the loop: every iteration captures the same unchanged tree, and creating the
  // nodes is not timed.
  ScenePtr scene = buildScene();
  for (auto _ : state) {
    auto image = renderNodeToImage(*scene, Size(720, 1280));
    benchmark::DoNotOptimize(image);
  }
}
BENCHMARK(BM_CaptureFullScreen)->Unit(benchmark::kMillisecond);

void BM_LabelSetStringMeasures(benchmark::State& state) {
  auto label = Label::createWithSystemFont("", "Arial", 24, Size(300, 0));
  int n = 0;
  for (auto _ : state) {
    // The count runs from 0 to 143 and starts over, so each text differs from the one before it;
    // asking for the size afterwards brings the measuring into the timed work.
    label->setString("剩余 " + std::to_string(n++ % 144) + " 张    第 3 局");
    benchmark::DoNotOptimize(label->getContentSize());
  }
}
BENCHMARK(BM_LabelSetStringMeasures)->Unit(benchmark::kMicrosecond);

void BM_TextRenderUncached(benchmark::State& state) {
  detail::TextRequest request;
  request.fontSize = 24;
  request.shadow = true;
  int n = 0;
  for (auto _ : state) {
    request.text = "你好，麻将 " + std::to_string(n++);
    // Both the clearing and the building of the text are timed along with the rendering.
    detail::clearTextCache();
    benchmark::DoNotOptimize(detail::renderText(request));
  }
}
BENCHMARK(BM_TextRenderUncached)->Unit(benchmark::kMicrosecond);

void BM_TextRenderCached(benchmark::State& state) {
  detail::TextRequest request;
  request.text = "你好，麻将";
  request.fontSize = 24;
  // Fills the cache before timing, so the loop measures repeated requests for one text.
  detail::renderText(request);
  for (auto _ : state) benchmark::DoNotOptimize(detail::renderText(request));
}
BENCHMARK(BM_TextRenderCached)->Unit(benchmark::kMicrosecond);

}  // namespace

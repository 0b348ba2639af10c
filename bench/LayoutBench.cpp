// Loading a layout and filling a list: the work a window does when it opens.
#include "engine/render/ResourcePath.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// Benchmarks are built without the source-dir define; the data sits beside the tests.
const std::string kData =
    (std::filesystem::path(__FILE__).parent_path().parent_path() / "tests/engine/data").string();

void useTestData() {
  engine::ui::setLayoutFileReader(engine::ui::layoutFileReaderForFolder(kData + "/layouts"));
  engine::setResourceResolver([](const std::string& name) {
    const std::string full = kData + "/" + name;
    return std::filesystem::is_regular_file(full) ? full : std::string();
  });
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("ui/ui.plist");
}

void BM_ParseLayout(benchmark::State& state) {
  useTestData();
  const auto text = engine::ui::layoutFileReaderForFolder(kData + "/layouts")("all_kinds.json");
  for (auto _ : state) benchmark::DoNotOptimize(engine::ui::parseLayout(*text, "all_kinds.json"));
}
BENCHMARK(BM_ParseLayout);

void BM_LoadLayout(benchmark::State& state) {
  useTestData();
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::ui::LayoutLoader::load("all_kinds", engine::Size(720, 1280)));
}
BENCHMARK(BM_LoadLayout);

// Items appended one by one, each relayouting the list, as a chat list grows.
void BM_ListViewPushBack(benchmark::State& state) {
  const auto items = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto list = engine::ui::ListView::create();
    list->setContentSize({600, 400});
    for (int i = 0; i < items; ++i) {
      auto item = engine::ui::Widget::create();
      item->setContentSize({600, 40});
      list->pushBackCustomItem(item);
    }
    benchmark::DoNotOptimize(list->getInnerContainerSize());
  }
}
BENCHMARK(BM_ListViewPushBack)->Arg(20)->Arg(100)->Arg(500);

void BM_CloneItemTemplate(benchmark::State& state) {
  useTestData();
  auto loaded = engine::ui::LayoutLoader::load("all_kinds", engine::Size(720, 1280));
  for (auto _ : state) benchmark::DoNotOptimize(loaded.root->clone());
}
BENCHMARK(BM_CloneItemTemplate);

}  // namespace

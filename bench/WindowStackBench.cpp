// What opening and closing the hall's common windows costs: a message dialog pushed and popped
// (its layout read, checked and built each time), a toast shown, and one frame of a window
// sliding in over another.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/hall/common/CommonDialog.h"
#include "app/hall/common/GameConst.h"
#include "app/hall/common/LoadingView.h"
#include "app/hall/common/Toast.h"
#include "app/hall/common/TouchCaptureView.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/main/HallMain.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

void setUpScene() {
  engine::setLogSink([](std::string_view) {});
  engine::Director::reset();
  auto& files = engine::FileUtils::getInstance();
  // The project's res/ beside this file's folder.
  files.setDefaultResourceRootPath(std::filesystem::path(__FILE__).parent_path().parent_path().string() + "/");
  files.setSearchPaths({"res/"});
  engine::Director::getInstance().runWithScene(engine::Scene::create());
}

void tearDownScene() {
  app::UIManager::releaseInstance();
  app::Toast::releaseInstance();
  app::LoadingView::releaseInstance();
  app::TouchCaptureView::release();
  engine::Director::reset();
}

void BM_PushAndPopDialog(benchmark::State& state) {
  setUpScene();
  auto& stack = app::UIManager::getInstance();
  stack.pushWnd<app::HallMain>();
  for (auto _ : state) {
    app::CommonDialogData data;
    data.content = "网络异常，请检查您的网络是否正常再进入游戏";
    stack.pushWnd<app::CommonDialog>(std::move(data));
    stack.popWnd();
  }
  tearDownScene();
}
BENCHMARK(BM_PushAndPopDialog);

void BM_ShowToast(benchmark::State& state) {
  setUpScene();
  for (auto _ : state) app::Toast::getInstance().show("重连成功");
  tearDownScene();
}
BENCHMARK(BM_ShowToast);

void BM_FrameWhileAWindowSlides(benchmark::State& state) {
  setUpScene();
  auto& stack = app::UIManager::getInstance();
  stack.pushWnd<app::HallMain>();
  for (auto _ : state) {
    state.PauseTiming();
    stack.pushWndwithAnim<app::HallMain>(app::TRAN_RIGHT_TO_LEFT);
    state.ResumeTiming();
    engine::Director::getInstance().stepFrames(1);
    state.PauseTiming();
    engine::Director::getInstance().advance(0.3);
    stack.popWnd();
    engine::Director::getInstance().advance(0.3);
    state.ResumeTiming();
  }
  tearDownScene();
}
BENCHMARK(BM_FrameWhileAWindowSlides);

}  // namespace

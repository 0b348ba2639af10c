#pragma once
// A fresh shell for each test: the engine's Director, the file service looking into the
// project's res/, a scratch writable folder for the key-value stores, default build settings,
// and none of the shell's singletons (window stack, overlays, bridge, application object).
// Time is the Director's virtual clock: tests step frames, never sleep.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScratchStore.h"
#include "app/AppEntry.h"
#include "app/MyApp.h"
#include "app/common/DevicePlatform.h"
#include "app/common/Display.h"
#include "app/common/GameArmatureCfg.h"
#include "app/common/NativeCall.h"
#include "app/common/config.h"
#include "app/hall/HallConfig.h"
#include "app/hall/common/CommonAnimManager.h"
#include "app/hall/common/LoadingView.h"
#include "app/common/Log.h"
#include "app/hall/common/SoundManager.h"
#include "app/hall/common/Toast.h"
#include "app/hall/common/TouchCaptureView.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/data/SettingInfo.h"
#include "app/hall/network/ISocketManager.h"
#include "app/hall/socket/HallRecordHooks.h"
#include "app/common/Singletons.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "../support/LogCapture.h"

namespace app::test {

// A socket manager whose status the test sets; it counts the client's closes.
class StatusSocketManager : public ISocketManager {
 public:
  int status = 0;
  int closes = 0;
  std::shared_ptr<SocketProcesser> userDataProcesser;

  int getNetWorkStatus() override { return status; }
  void closeSocket() override { ++closes; }
  void setUserDataProcesser(std::shared_ptr<SocketProcesser> processer) override {
    userDataProcesser = std::move(processer);
  }
};

// Drops every singleton and hook of the client, so that the next use creates it afresh.
inline void resetShell() {
  Singletons::releaseAll();
  engine::setCaughtErrorHandler({});
}

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetShell();
    engine::Director::reset();
    auto& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(std::string(MJ_SOURCE_DIR) + "/");
    files.setSearchPaths({"res/"});
    display().refresh();
  }

  void TearDown() override {
    resetShell();
    engine::Director::reset();
    display().refresh();
  }

  // A plain running scene for the tests that need no main scene.
  engine::ScenePtr runScene() {
    auto scene = engine::Scene::create();
    engine::Director::getInstance().runWithScene(scene);
    return scene;
  }

  static engine::Director& director() { return engine::Director::getInstance(); }
  static UIManager& stack() { return UIManager::getInstance(); }
  static void step(double seconds) { director().advance(seconds); }
  static void frames(int n) { director().stepFrames(n); }

  // The back key as the platform delivers it: released, then a frame for the input step.
  static void pressBack() {
    director().getEventDispatcher().dispatchKeyReleased(engine::KeyCode::KEY_BACK);
    frames(1);
  }

  // A tap at a point in world (design) coordinates, down and up in two frames.
  static void tapAt(engine::Vec2 point) {
    director().getEventDispatcher().dispatchTouchBegan(1, point);
    frames(1);
    director().getEventDispatcher().dispatchTouchEnded(1, point);
    frames(1);
  }
  static void tap(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    tapAt(node.convertToWorldSpace(engine::Vec2{size.width / 2, size.height / 2}));
  }

  ScratchStore m_store;
  testsupport::LogCapture m_log;
};

}  // namespace app::test

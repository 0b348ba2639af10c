#include "app/scenes/MainScene.h"

#include "app/common/DevicePlatform.h"
#include "app/common/GameArmatureCfg.h"
#include "app/games/GameModules.h"
#include "app/hall/HallConfig.h"
#include "app/hall/HallLinks.h"
#include "app/hall/common/GameConst.h"
#include "app/hall/common/LoadingView.h"
#include "app/hall/common/Log.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/data/LoginInfo.h"
#include "app/hall/data/RecordHooks.h"
#include "app/hall/data/SettingInfo.h"
#include "app/hall/main/HallLogin.h"
#include "app/hall/main/HallMain.h"
#include "app/hall/network/ISocketManager.h"
#include "app/hall/socket/UserDataProcesser.h"
#include "engine/anim/Armature.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/util/Json.h"

namespace app {
namespace {

// The record hooks of the hall processors, with the one hook that belongs to the shell: the
// room-state message hides the loading view.
class ShellRecordHooks : public RecordHooks {
 public:
  void hideLoadingView() override { LoadingView::getInstance().hide(); }
};

ShellRecordHooks& shellRecordHooks() {
  static ShellRecordHooks hooks;
  return hooks;
}

}  // namespace

MainScene::MainScene() {
  HallConfig::load();
  HallLinks::install();
  GameModules::registerAll();
  m_userDataProcesser = std::make_shared<UserDataProcesser>();
  ISocketManager::current().setUserDataProcesser(m_userDataProcesser);
  LoginInfo::installLoginRequest();
  HallRecordHooks::install(&shellRecordHooks());
  engine::Director::getInstance().setAnimationInterval(kFrameInterval);
}

MainScene::~MainScene() = default;

void MainScene::onEnter() {
  if (!m_add) {
    firstEnter();
  } else {
    returnFromGame();
  }
}

void MainScene::portraitIfLandscapeFrame() {
  const engine::Size frame = engine::Director::getInstance().getFrameSize();
  if (frame.width > frame.height) UIManager::getInstance().changeToPortrait();
}

void MainScene::firstEnter() {
  // A portrait frame is left alone, and the orientation state stays 0.
  portraitIfLandscapeFrame();
  m_add = true;
  m_keyListener = engine::EventListenerKeyboard::create();
  m_keyListener->onKeyReleased = [this](engine::KeyCode code, engine::Event& event) { onKeyboard(code, event); };
  engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(m_keyListener, this);
  UIManager::getInstance().setCurScene(this);
  // No data: the login window may log in by itself.
  UIManager::getInstance().pushWnd<HallLogin>();
  initConfig();
}

void MainScene::returnFromGame() {
  portraitIfLandscapeFrame();
  UIManager::getInstance().changeToPortrait();

  if (ISocketManager::current().getNetWorkStatus() == NETWORK_NORMAL) {
    UIManager::getInstance().replaceWnd<HallMain>();
  } else {
    UIManager::getInstance().replaceWnd<HallLogin>(engine::Json{{"isExit", true}});
  }

  if (const auto& armatures = gameArmatureFileInfoCfg()) {
    for (const auto& [name, file] : *armatures) engine::ArmatureDataManager::getInstance().removeArmatureFileInfo(file);
  }

  // Phones free the table's atlases and whatever no node uses; desktops keep them cached.
  if (!isDesktopPlatform()) {
    auto& frames = engine::SpriteFrameCache::getInstance();
    frames.removeSpriteFramesFromFile("games/common/mj/flow.plist");
    frames.removeSpriteFramesFromFile("games/common/mj/majiang_pai.plist");
    frames.removeUnusedSpriteFrames();
    engine::TextureCache::getInstance().removeUnusedTextures();
  }
}

void MainScene::onKeyboard(engine::KeyCode code, engine::Event& event) {
  Log::i("MainScene:onKeyboard", static_cast<int>(code));
  if (code == engine::KeyCode::KEY_BACK) UIManager::getInstance().disPatchKeyBackEvent();
}

void MainScene::initConfig() {
  auto& audio = engine::AudioEngine::getInstance();
  audio.setEffectsVolume(static_cast<float>(kSettingInfo().getGameSoundValue() / 100.0));
  audio.setBackgroundMusicVolume(static_cast<float>(kSettingInfo().getGameMusicValue() / 100.0));
}

void MainScene::onEnterBackGround() { Log::i("MainScene", "onEnterBackGround"); }

void MainScene::onEnterForeground() { Log::i("MainScene", "onEnterForeground"); }

}  // namespace app

/*
 * Holds a table's scene for one visit. The entry data is kept from construction until the first
 * enter, which hands it to the mediator to build the table. Each enter then restarts packet
 * dispatch, and the exit ends a running replay and disposes of the friend-room controller.
 */
#include "app/games/rizirave/mediator/MjGameScene.h"

#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/mediator/MjRoomTable.h"
#include "app/games/rizirave/mediator/game/GameLayer.h"
#include "app/common/Log.h"
#include "app/hall/data/SettingInfo.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "app/games/common/wnd/OpenRoomGame.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/videotape/VideotapeManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/util/Json.h"

namespace app::rizirave {

namespace {
constexpr const char* kTag = "MjGameScene";
}

// Takes its own copy of the entry data, because firstEnter reads it only after the scene has been
// pushed.
MjGameScene::MjGameScene(const engine::Json& data) : m_date(std::make_unique<engine::Json>(data)) {
  setName(kName);
  engine::Director::getInstance().setAnimationInterval(kSceneFrameInterval);
}

MjGameScene::~MjGameScene() = default;

std::shared_ptr<MjGameScene> MjGameScene::create(const engine::Json& data) {
  return std::make_shared<MjGameScene>(data);
}

void MjGameScene::onEnter() {
  if (!m_add) firstEnter();
  SocketManager::getInstance().reStartReceivePacket();
}

void MjGameScene::firstEnter() {
  // Never cleared again, so a scene that is entered a second time restarts the packets but does
  // not rebuild the table.
  m_add = true;
  if (kFriendRoomInfo().isFriendRoom()) {
    m_friendOpenRoom = std::make_shared<OpenRoomGame>(
        OpenRoomGame::Setup{StartGameType::FIRENDROOM, this, FriendRoomGameType::MJ, std::make_shared<MjRoomTable>()});
  }
  if (MjMediator* mediator = MjMediator::current()) {
    mediator->onGameEntryComplete(*m_date);
  } else {
    Log::i(kTag, "entered without a mediator");
  }
  m_keyListener = engine::EventListenerKeyboard::create();
  m_keyListener->onKeyReleased = [this](engine::KeyCode code, engine::Event& event) { onKeyboard(code, event); };
  engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(m_keyListener, this);
}

void MjGameScene::onExit() {
  // A replay lasts as long as its table's scene, whatever table roots it went through.
  if (VideotapeManager& player = VideotapeManager::getInstance(); player.isPlayingVideo()) player.deactivate();
  if (m_friendOpenRoom) {
    m_friendOpenRoom->dtor();
    m_friendOpenRoom.reset();
  }
}

void MjGameScene::onKeyboard(engine::KeyCode code, engine::Event& event) {
  if (code != engine::KeyCode::KEY_BACK) return;
  // The back key is consumed even when no layer is running, so later listeners do not receive it
  // from here.
  event.stopPropagation();
  if (GameLayer* layer = getRunningLayer()) layer->onKeyboard();
}

void MjGameScene::onEnterBackGround() {
  if (!kSettingInfo().getMusicStatus()) return;
  auto& audio = engine::AudioEngine::getInstance();
  // Read before the pause, which would otherwise hide whether music was sounding.
  m_musicPausedInBackground = audio.isBackgroundMusicPlaying();
  audio.pauseBackgroundMusic();
}

void MjGameScene::onEnterForeground() {
  if (!kSettingInfo().getMusicStatus()) return;
  auto& audio = engine::AudioEngine::getInstance();
  // Music that was sounding continues from where it paused. If the flag is false, the looped table
  // track is started instead.
  if (m_musicPausedInBackground) {
    audio.resumeBackgroundMusic();
  } else {
    audio.playBackgroundMusic(kBgMusic, true);
  }
  m_musicPausedInBackground = false;
}

}  // namespace app::rizirave

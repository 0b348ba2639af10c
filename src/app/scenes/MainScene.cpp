#include "app/scenes/MainScene.h"

#include "app/common/DevicePlatform.h"
#include "app/common/GameArmatureCfg.h"
#include "app/common/NativeCall.h"
#include "app/games/GameModules.h"
#include "app/games/common/wnd/RoomChargeView.h"
#include "app/hall/HallConfig.h"
#include "app/hall/common/CommonTipsDialog.h"
#include "app/hall/common/GameConst.h"
#include "app/hall/common/GameManager.h"
#include "app/hall/common/LibFont.h"
#include "app/hall/common/LoadingView.h"
#include "app/common/Log.h"
#include "app/hall/common/SoundManager.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/common/UIWndBase.h"
#include "app/hall/data/ChargeListInfo.h"
#include "app/hall/data/LoginInfo.h"
#include "app/hall/data/RecordHooks.h"
#include "app/hall/data/SettingInfo.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/data/regionConfig.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "app/hall/friendRoom/FriendRoomSocketProcesser.h"
#include "app/hall/main/HallLogin.h"
#include "app/hall/main/HallMain.h"
#include "app/hall/network/HttpManager.h"
#include "app/hall/network/ISocketManager.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/socket/UserDataProcesser.h"
#include "engine/anim/Armature.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Director.h"
#include "engine/util/Json.h"

namespace app {
namespace {

// The record hooks of the hall processors: the records' own, the friend-room model's setters,
// and the one hook that belongs to the shell: the room-state message hides the loading view.
class ShellRecordHooks : public RecordHooks {
 public:
  void setRoomBaseInfo(const nlohmann::json& body) override { kFriendRoomInfo().setRoomBaseInfo(body); }
  void setRoomInfo(const nlohmann::json& body) override { kFriendRoomInfo().setRoomInfo(body); }
  void setMoneyInfo(const nlohmann::json& body) override { kFriendRoomInfo().setMoneyInfo(body); }
  void setSelectRoomInfo(const nlohmann::json& body) override { kFriendRoomInfo().setSelectRoomInfo(body); }
  void hideLoadingView() override { LoadingView::getInstance().hide(); }
};

ShellRecordHooks& shellRecordHooks() {
  static ShellRecordHooks hooks;
  return hooks;
}

}  // namespace

void MainScene::wireShell(const AppLink& app) {
  HallConfig::load();
  // The games this client carries, linked in.
  GameModules::registerAll();
  // The desktop program and the tests run the real socket manager; a test may have put a
  // stand-in in its place first.
  if (!ISocketManager::isInstalled()) ISocketManager::install(&SocketManager::getInstance());

  // Every hook below finds its services afresh each time it runs, so it outlives a release of
  // either side (tests release them between runs).
  SocketManager& socket = SocketManager::getInstance();
  socket.setEntryCompleteQuery([] { return kGameManager().isEntryComplete(); });
  socket.setEntryUnderWayQuery([] { return kGameManager().isEntryUnderWay(); });
  socket.setRequestLogin([] { kLoginInfo().requestLogin(); });

  GameManager& games = kGameManager();
  games.setSocketLink(GameManager::SocketLink{
      [](int code, int cmd, const engine::Json& body) { SocketManager::getInstance().send(code, cmd, body); },
      [] { SocketManager::getInstance().releaseHold(); }});
  games.setHallRecords(GameManager::HallRecords{
      [] { return kFriendRoomInfo().getGameType(); },
      [](bool on) { kFriendRoomInfo().setStartGameType(on ? StartGameType::FIRENDROOM : StartGameType::NONE); },
      [] { return kUserInfo().getMoney(); },
      [] { return kChargeListInfo().getChargeList(); },
      [](std::int64_t gameId, std::int64_t roomId) {
        kChargeListInfo().setChargeEnvironment(ChargeListInfo::RECHARGE_PATH_FAST, gameId, roomId);
      },
      [] {
        const ChargeListInfo& charge = kChargeListInfo();
        return engine::Json{{"gaI", charge.getGameId()}, {"roI", charge.getRoomId()}, {"paW", charge.getChargePath()}};
      }});

  // The bean-room entry's charge prompt.
  games.setChargePromptOpener(
      [](const engine::Json& data) { UIManager::getInstance().pushWnd<RoomChargeView>(data); });

  HallRecordHooks::install(&shellRecordHooks());
  if (app.exit) kLoginInfo().setAppExit(app.exit);
  HttpManager::setSignInLink(HttpManager::SignInLink{
      [](const engine::Json& reply) { kLoginInfo().recordWeChatTokens(reply); },
      [] { kLoginInfo().clearRefreshToken(); },
      [] { kLoginInfo().getPhoneInfoAndLink(); }});
  NativeCall::getInstance().setHallContext(NativeCall::HallContext{
      [] { return REGION; },
      [] {
        const engine::Json& roomId = kFriendRoomInfo().getRoomInfo().roI();
        if (roomId.is_null()) return engine::Json();
        return engine::Json{{"usI", kUserInfo().getUserId()}, {"niN", kUserInfo().getUserName()}, {"roI", roomId}};
      }});
  // An uploaded voice message goes to the room as chat, from the waiting room and the table.
  NativeCall::getInstance().setSayMsgSender([](const engine::Json& body) { FriendRoomSocketProcesser::sendSayMsg(body); });

  // Text cut to a width (the waiting room's chat lines) measures a sample label per character
  // class, font and size, as the label will draw it.
  LibFont::setMeasurer([](std::string_view sample, std::string_view fontName, int fontSize) {
    auto label = engine::Label::createWithSystemFont(std::string(sample), std::string(fontName),
                                                     static_cast<float>(fontSize));
    const engine::Size size = label->getContentSize();
    return LibFont::CharSize{size.width, size.height};
  });

  // The bold face: the default CJK font in the text renderer's bold style, under both names
  // the windows use.
  engine::Label::addBoldFace(UIWndBase::kBoldFont);
  engine::Label::addBoldFace(CommonTipsDialog::kFont);

  UIWndBase::setLoginWindowOpener(
      [](const engine::Json& data) { UIManager::getInstance().replaceWnd<HallLogin>(data); });

  // The settings answer "the running game" with the sound manager's folder, and the sound
  // manager asks the settings whether a sound may play.
  SettingInfo::setGameFolderSource([] { return _gameAudioEffectPath; });
  SoundManager::installSettings(SoundManager::Settings{
      [] { return kSettingInfo().getSoundStatus(); },
      [](std::string_view folder) { return kSettingInfo().getGameSoundStatus(folder); },
      [](std::string_view folder) { return kSettingInfo().getGameDubStatus(folder); }});
}

MainScene::MainScene(AppLink app) {
  wireShell(app);
  m_userDataProcesser = std::make_shared<UserDataProcesser>();
  ISocketManager::current().setUserDataProcesser(m_userDataProcesser);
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

/*
 * Turns the shared records (user, login, server and friend-room data) into the hall's widgets, and
 * the server's pushes into changes on those widgets or on the window stack. The constructor binds
 * commands to handlers and registers the processor, so pushes can arrive before or after onInit
 * has bound the widgets; widget pointers are therefore tested before use. Handlers that refresh
 * the panel read the records, not the message. Resuming a game is a chain: recvPlayerGameState
 * keeps the ids and asks for the start, recvFriendRoomStartGame asks for the resume, and
 * repResumeGame joins the kept ids to the reply.
 */
#include "app/hall/main/HallMain.h"

#include <cmath>

#include <fmt/format.h>

#include "app/common/NativeCall.h"
#include "app/common/config.h"
#include "app/hall/common/CommonDialog.h"
#include "app/hall/common/GameConst.h"
#include "app/hall/common/GameManager.h"
#include "app/hall/common/LoadingView.h"
#include "app/common/Log.h"
#include "app/hall/common/SoundManager.h"
#include "app/hall/common/Toast.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/data/LoginInfo.h"
#include "app/hall/data/PlaybackInfo.h"
#include "app/hall/data/ServerInfo.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/friendRoom/FriendRoomCode.h"
#include "app/hall/friendRoom/FriendRoomCreate.h"
#include "app/hall/friendRoom/FriendRoomCreate_HongZhong.h"
#include "app/hall/friendRoom/FriendRoomCreate_VuVidi.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "app/hall/friendRoom/FriendRoomRedPacket.h"
#include "app/hall/friendRoom/FriendRoomScene.h"
#include "app/hall/friendRoom/FriendRoomSocketProcesser.h"
#include "app/hall/main/HallLogin.h"
#include "app/hall/network/HttpManager.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/network/socketCmd.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "app/hall/socket/HallSocketProcesser.h"
#include "app/hall/wnds/NewerTipsWnd.h"
#include "app/hall/wnds/record/RecordDialog.h"
#include "app/hall/wnds/rule/RuleDialog.h"
#include "app/hall/wnds/set/HallSetDialog.h"
#include "app/hall/wnds/share/ShareDialog.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/core/Ticks.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/util/Json.h"
#include "engine/util/Utf8.h"

namespace app {

using engine::Json;
using engine::ui::Widget;
using namespace HallSocketCmd;

namespace {

// A function-local static, so the reference handed out stays valid for the rest of the run and
// callers can hold it without owning anything.
const Json& nullJson() {
  static const Json value;
  return value;
}

// Lets the getters return a reference even before an id was kept. A reference to a kept value dies
// when the next gaT 5 message replaces the pointer, so copy it if it must last.
const Json& orNull(const std::unique_ptr<Json>& value) { return value ? *value : nullJson(); }

// Diamonds are whole numbers in practice; a fraction the server might send is shown as it is.
std::string diamondText(double diamonds) {
  // The tests guard the cast: converting NaN, an infinity or a value beyond the int64 range is
  // undefined behaviour. Below 1e15 a whole double also converts exactly. So 6.0 gives "6", while
  // 2.5 fails the floor test and goes to fmt as "2.5".
  if (std::isfinite(diamonds) && std::floor(diamonds) == diamonds && std::fabs(diamonds) < 1e15) {
    return std::to_string(static_cast<std::int64_t>(diamonds));
  }
  return fmt::format("{}", diamonds);
}

}  // namespace

// The handlers and the processor hold a plain pointer to this window, so the processor must leave
// the SocketManager before the window is destroyed. Registration comes last, when the commands are
// already bound.
HallMain::HallMain(const Json* data)
    : UIWndBase(kLayout, data), m_socketProcesser(std::make_shared<HallSocketProcesser>(this)) {
  bindSocketCmd(CODE_USERDATA_USERINFO, [this](const Json& b) { repUserInfo1(b); });
  bindSocketCmd(CODE_USERDATA_EXT, [this](const Json& b) { repUserInfo2(b); });
  bindSocketCmd(CODE_USERDATA_POINT, [this](const Json& b) { repUserInfo3(b); });
  bindSocketCmd(CODE_REC_SERVERINFO, [this](const Json& b) { repServerInfo(b); });
  bindSocketCmd(CODE_RECV_FRIEND_ROOM_CONFIG, [this](const Json& b) { recvRoomConfig(b); });
  bindSocketCmd(CODE_RECV_FRIEND_ROOM_INFO, [this](const Json& b) { recvRoomSceneInfo(b); });
  bindSocketCmd(CODE_PLAYER_ROOM_STATE, [this](const Json& b) { recvPlayerGameState(b); });
  bindSocketCmd(CODE_RECV_FRIEND_ROOM_START, [this](const Json& b) { recvFriendRoomStartGame(b); });
  bindSocketCmd(CODE_REC_RESUMEGAME, [this](const Json& b) { repResumeGame(b); });
  bindSocketCmd(CODE_REC_GAMESTART, [this](const Json& b) { repGameStart(b); });
  bindSocketCmd(CODE_REC_BROCAST, [this](const Json& b) { repBrocast(b); });
  bindSocketCmd(CODE_REC_AD_TXT, [this](const Json& b) { repAdTxt(b); });
  bindSocketCmd(CODE_REC_CHARGERESULT, [this](const Json& b) { recChargeResult(b); });
  SocketManager::getInstance().addSocketProcesser(m_socketProcesser);
}

// Covers a window destroyed without onClose. After a normal close this is a second removal of the
// same processor, since onClose leaves the pointer set.
HallMain::~HallMain() {
  if (m_socketProcesser) SocketManager::getInstance().removeSocketProcesser(m_socketProcesser.get());
}


const Json& HallMain::getResumeGameId() const { return orNull(m_gaI); }
const Json& HallMain::getResumeRoomId() const { return orNull(m_roI); }
const Json& HallMain::getResumePlayId() const { return orNull(m_plI); }

// --- lifecycle ---------------------------------------------------------------------------------

void HallMain::onInit() {
  m_nickName = bindWidget<engine::ui::Text>("nickName");
  m_lbId = bindWidget<engine::ui::Text>("lb_id");
  m_money = bindWidget<engine::ui::Text>("money");
  m_imgHead = bindWidget<engine::ui::ImageView>("img_head");
  m_activeLable = bindWidget<engine::ui::Text>("activeLable");
  m_title = bindWidget<engine::ui::ImageView>("title");
  m_labNotice = bindWidget<engine::ui::Text>("lab_notice");
  m_btnAd = bindWidget<engine::ui::Button>("btn_ad");
  m_btnNew = bindWidget<engine::ui::Button>("btn_new");
  m_btnJoin = bindWidget<engine::ui::Button>("btn_join");
  m_btnRecord = bindWidget<engine::ui::Button>("btn_record");
  m_btnHelp = bindWidget<engine::ui::Button>("btn_help");
  m_btnShare = bindWidget<engine::ui::Button>("btn_share");
  m_btnSetting = bindWidget<engine::ui::Button>("btn_setting");
  m_btnMoney = bindWidget<engine::ui::Button>("btn_money");

  auto onTap = [this](Widget* sender, Widget::TouchEventType type) { onClickButton(sender, type); };
  for (engine::ui::Button* button : {m_btnAd, m_btnNew, m_btnJoin, m_btnRecord, m_btnHelp, m_btnShare,
                                     m_btnSetting, m_btnMoney}) {
    // A widget the layout lacks is skipped here, and its null pointer never equals the tapped
    // button in onClickButton.
    if (button) button->addTouchEventListener(onTap);
  }

  // Needs the widgets bound above; called earlier it would find null pointers and fill nothing.
  updateUserInfo();
  if (m_btnAd) {
    const auto& type = kFriendRoomInfo().getGameType();
    // The type is optional: an unset one takes the same picture as any type other than "rizirave".
    m_btnAd->loadTextureNormal(type && *type == "rizirave" ? kAdRizirave : kAdOther);
  }
  if (m_title && G().CONFIG_GAEMID == 10008) m_title->loadTexture(kChangzhouTitle);
  // updateUserInfo above may just have shown this label. It is hidden again until the next
  // updateUserInfo, from onShow for instance, or the room configuration sets it by
  // isFreeActivities.
  if (m_activeLable) m_activeLable->setVisible(false);

  // The flag marks a return from a replay. It is cleared as soon as the reopening is scheduled, so
  // a hall created later does not open the record list again.
  if (kPlaybackInfo().getVideoReturn()) {
    engine::Director::getInstance().getScheduler().scheduleOnce(
        whileOpen(std::function<void()>([] { UIManager::getInstance().pushWnd<RecordDialog>(); })),
        engine::secondsToTicks(kRecordReopenDelay));
    kPlaybackInfo().setVideoReturn(false);
  }
}

void HallMain::onShow() {
  updateUserInfo();
  // Cleared before the push, so the tips open once and not on a later onShow.
  if (kLoginInfo().getIsNewer()) {
    kLoginInfo().setIsNewer(false);
    UIManager::getInstance().pushWnd<NewerTipsWnd>();
  }
  // Picks up a notice that was stored before this window was shown; with no text stored the line
  // stays as it is.
  if (kServerInfo().getAdTxt()) showBrocast();
}

void HallMain::onResume() { updateUserInfo(); }

void HallMain::onClose() {
  if (m_socketProcesser) SocketManager::getInstance().removeSocketProcesser(m_socketProcesser.get());
}

void HallMain::keyBack() {
  // The callback captures nothing, so it does not depend on this window still being alive when the
  // player answers. The isExit mark keeps the login window from signing a saved account straight
  // back in.
  CommonDialog::askToQuit([] {
    SocketManager::getInstance().closeSocket();
    UIManager::getInstance().replaceWnd<HallLogin>(Json{{"isExit", true}});
  });
}

// --- the player's panel ------------------------------------------------------------------------

void HallMain::updateUserInfo() {
  UserInfo& user = kUserInfo();
  if (m_nickName) m_nickName->setString(user.getUserName());
  if (m_money) m_money->setString(diamondText(user.getPrivateRoomDiamond()));
  if (m_lbId) m_lbId->setString("ID:" + std::to_string(user.getUserId()));

  // The shared loader: the cached picture now, a fresh one when its download saves it.
  HttpManager::HeadPicture picture = HttpManager::getHeadPicture(
      user.getUserId(), user.getHeadImg(), [this](const std::string& file) {
        if (m_imgHead) m_imgHead->loadTexture(file);
      });
  // The download callback uses this window, so the request is kept as a member of it. Each refresh
  // puts its new request in place of the previous one.
  m_headRequest = std::move(picture.request);
  if (m_imgHead) m_imgHead->loadTexture(picture.file.empty() ? std::string(kDefaultHead) : picture.file);
  if (m_activeLable) m_activeLable->setVisible(kFriendRoomInfo().isFreeActivities());
}

void HallMain::showBrocast() {
  if (!m_labNotice) return;
  const auto& text = kServerInfo().getAdTxt();
  // Without this the earlier endless action would go on moving the label alongside the new one,
  // and the two would fight over its position.
  m_labNotice->stopAllActions();
  // The server's text goes on the label as it is.
  m_labNotice->setString(text ? *text : std::string());
  // Measured after setString, because the distance depends on the width of the new text.
  const float width = m_labNotice->getContentSize().width;
  const float distance = kNoticeStartX + width;
  engine::ui::Text* label = m_labNotice;
  // Each pass puts the label back at the start, then moves it left by the start x plus its own
  // width. A text 400 wide travels 600 + 400 = 1000 units in 1000 / 100 = 10 s and ends at x =
  // -400. Longer texts take longer but move at the same speed.
  auto pass = engine::Sequence::create(
      engine::CallFunc::create([label] { label->setPosition(engine::Vec2{kNoticeStartX, kNoticeY}); }),
      engine::MoveBy::create(distance / kNoticeSpeed, engine::Vec2{-distance, 0}));
  m_labNotice->runAction(engine::RepeatForever::create(pass));
}

// --- buttons -----------------------------------------------------------------------------------

void HallMain::onClickButton(Widget* button, Widget::TouchEventType type) {
  // One tap reports several touch phases; acting on the release alone makes it count once.
  if (type != Widget::TouchEventType::ENDED) return;
  // A button may replace the stack, which drops this window.
  auto self = shared_from_this();
  SoundManager::playEffect("btn", "hall");
  UIManager& stack = UIManager::getInstance();
  if (button == m_btnNew) {
    // The review gate for this button sits inside onCreateRoom, whereas the join button is checked
    // right here.
    onCreateRoom();
  } else if (button == m_btnJoin) {
    if (reviewGate()) stack.pushWnd<FriendRoomCode>();
  } else if (button == m_btnRecord) {
    stack.pushWnd<RecordDialog>();
  } else if (button == m_btnHelp) {
    stack.pushWnd<RuleDialog>();
  } else if (button == m_btnShare) {
    stack.pushWnd<ShareDialog>();
  } else if (button == m_btnSetting) {
    stack.pushWnd<HallSetDialog>(Json(1));
  } else if (button == m_btnMoney) {
    onMoney();
  } else if (button == m_btnAd) {
    stack.pushWnd<FriendRoomRedPacket>();
  }
}

bool HallMain::reviewGate() {
  // Passes when the review flag is unset or an account is saved. Only the flag together with no
  // saved account falls through, and then the hall is already replaced when false comes back, so
  // callers must stop at once.
  if (!kLoginInfo().getIsReview() || kLoginInfo().getLastAccount()) return true;
  SocketManager::getInstance().closeSocket();
  UIManager::getInstance().replaceWnd<HallLogin>(Json{{"isExit", true}});
  Toast::getInstance().show(std::string(kWeChatOnlyText));
  return false;
}

void HallMain::onCreateRoom() {
  if (!reviewGate()) return;
  // The gate goes first, as it may leave the hall altogether. A free activity waives the diamond
  // check: with 0 diamonds the create window still opens while one runs, otherwise the recharge
  // text appears.
  if (kUserInfo().getPrivateRoomDiamond() < 1 && !kFriendRoomInfo().isFreeActivities()) {
    showRechargeText();
    return;
  }
  pushCreateWindow();
}

void HallMain::pushCreateWindow() {
  const auto& type = kFriendRoomInfo().getGameType();
  UIManager& stack = UIManager::getInstance();
  // The type is tested before it is dereferenced. An unset or unlisted type is only logged and
  // opens no window, so a new game type needs its own branch here.
  if (!type) {
    Log::i("HallMain", "no create window for an unknown game type");
  } else if (*type == "rizirave") {
    stack.pushWnd<FriendRoomCreate_VuVidi>();
  } else if (*type == "doziriruzid") {
    stack.pushWnd<FriendRoomCreate>();
  } else if (*type == "rerovazizid") {
    stack.pushWnd<FriendRoomCreate_HongZhong>();
  } else {
    Log::i("HallMain", "no create window for the game type", *type);
  }
}

void HallMain::showRechargeText() {
  CommonDialogData dialog;
  dialog.type = 1;
  dialog.content = kServerInfo().getRechargeInfo();
  UIManager::getInstance().pushWnd<CommonDialog>(std::move(dialog));
}

void HallMain::onMoney() {
  // The purchase dialog is for iOS with the review flag unset; in all other cases the player gets
  // the server's recharge text.
  if (!(G().IS_IOS && !kLoginInfo().getIsReview())) {
    showRechargeText();
    return;
  }
  CommonDialogData dialog;
  dialog.type = 2;
  dialog.content = kBuyText;
  // Runs on confirmation only. The loading view goes up before the native call and recChargeResult
  // takes it down when the server reports the charge; the native reply itself is passed on to
  // sendIOSCharge.
  dialog.yesCallback = [] {
    LoadingView::getInstance().show(std::string(kPayInfoText));
    const char* product = G().CONFIG_GAEMID == 10008 ? "10071" : "10070";
    NativeCall::getInstance().callNative(Json{{"cmd", NativeCall::CMD_CHARGE}, {"type", 4}, {"product", product}},
                                         [](const Json& reply) { kGameManager().sendIOSCharge(reply); });
  };
  UIManager::getInstance().pushWnd<CommonDialog>(std::move(dialog));
}

// --- commands ----------------------------------------------------------------------------------

void HallMain::repUserInfo1(const Json&) { updateUserInfo(); }
void HallMain::repUserInfo2(const Json&) {}
// Reads the record and not the message, so the record must already hold the new count when this
// runs.
void HallMain::repUserInfo3(const Json&) {
  if (m_money) m_money->setString(diamondText(kUserInfo().getPrivateRoomDiamond()));
}
void HallMain::repServerInfo(const Json&) {}

void HallMain::recvRoomConfig(const Json&) {
  if (m_activeLable) m_activeLable->setVisible(kFriendRoomInfo().isFreeActivities());
  // A configuration naming no review version differs from every client version.
  const auto reviewVersion = kFriendRoomInfo().getReViewVersion();
  // An equal version leaves the flag as it was; nothing here clears it.
  if (!reviewVersion || *reviewVersion != G().VERSION) kLoginInfo().setIsReview();
}

void HallMain::recvRoomSceneInfo(const Json&) { LoadingView::getInstance().show(std::string(kEnterRoomText)); }

void HallMain::recvPlayerGameState(const Json& body) {
  // Keeps the window alive to the end of the handler, since changing the stack may drop the
  // stack's own reference.
  auto self = shared_from_this();
  const int state = engine::jsonInt(body, "gaT", 0);
  if (state == 4) {
    UIManager& stack = UIManager::getInstance();
    // Popping back to the hall first keeps a second waiting room from being stacked on the old
    // one.
    if (stack.getWnd<FriendRoomScene>()) stack.popToWnd(*this);
    stack.pushWnd<FriendRoomScene>();
  } else if (state == 5) {
    // The ids are stored before the request goes out because repResumeGame needs them later. A
    // missing id is stored as null, so none is left over from an earlier game.
    m_gaI = std::make_unique<Json>(engine::jsonHas(body, "gaI") ? body["gaI"] : Json());
    m_roI = std::make_unique<Json>(engine::jsonHas(body, "roI") ? body["roI"] : Json());
    m_plI = std::make_unique<Json>(engine::jsonHas(body, "plI") ? body["plI"] : Json());
    FriendRoomSocketProcesser::sendFriendRoomStartGame(Json::object());
  }
}

void HallMain::recvFriendRoomStartGame(const Json& body) {
  kFriendRoomInfo().setStartGameType(StartGameType::FIRENDROOM);
  Json request = Json::object();
  // The id comes from this message, not from the kept m_plI; without it the request goes out as an
  // empty object.
  if (engine::jsonHas(body, "plI")) request["plI"] = body["plI"];
  SocketManager::getInstance().send(CODE_TYPE_GAME, CODE_SEND_RESUMEGAME, request);
}

void HallMain::repResumeGame(const Json& body) {
  auto self = shared_from_this();
  // Hidden before the result is checked, so a refused resume does not leave the player behind the
  // loading view. A reply without "re" reads as 0 and counts as refused.
  LoadingView::getInstance().hide();
  if (engine::jsonInt(body, "re", 0) != 1) {
    Toast::getInstance().show(std::string(kResumeFailedText));
    return;
  }
  // Works on a copy of the reply, then sets the kept room and game ids over any it carries. A
  // reply that is not an object is replaced by an empty one, so the keyed writes below cannot
  // fail.
  Json record = body.is_object() ? body : Json::object();
  record["roI"] = getResumeRoomId();
  record["gaI"] = getResumeGameId();
  record["isRusumeGame"] = true;
  kGameManager().enterFriendRoomGame(record);
}

// A coin-room start: this build's game list is empty, so no game is ever found for it.
void HallMain::repGameStart(const Json& body) {
  // A missing "ty" reads as -1, so it cannot pass for type 0.
  if (engine::jsonInt(body, "ty", -1) == 0 && engine::jsonInt(body, "re", 0) == 1) {
    if (auto game = kGameManager().getGameInfo(engine::jsonInt64(body, "gaI", 0))) {
      Log::i("HallMain", "coin-room start for a listed game");
    }
  }
  LoadingView::getInstance().hide();
}

void HallMain::repBrocast(const Json& body) {
  auto self = shared_from_this();
  const int kind = engine::jsonInt(body, "ti", 0);
  // A missing or non-text "co" becomes an empty optional; calling get on another JSON type would
  // throw. Kinds other than 3, 4 and 5, and a message with no "ti", do nothing.
  const bool hasText = engine::jsonHas(body, "co") && body["co"].is_string();
  const std::optional<std::string> text =
      hasText ? std::optional<std::string>(body["co"].get<std::string>()) : std::nullopt;
  if (kind == 3) {
    Toast::getInstance().show(text);
  } else if (kind == 4) {
    LoadingView::getInstance().hide();
    // The connection is closed at once, but the hall stays under the dialog until the player
    // closes it.
    SocketManager::getInstance().closeSocket();
    CommonDialogData dialog;
    dialog.type = 1;
    dialog.title = "提示";
    dialog.contentType = COMNONDIALOG_TYPE_KICKED;
    dialog.content = kKickedText;
    dialog.closeCallback = [] {
      UIManager& stack = UIManager::getInstance();
      // The stack may have changed while the dialog was open; if the hall is no longer on it, the
      // stack is left alone.
      if (stack.getWnd<HallMain>()) stack.replaceWnd<HallLogin>(Json{{"isExit", true}});
    };
    UIManager::getInstance().pushWnd<CommonDialog>(std::move(dialog));
  } else if (kind == 5) {
    CommonDialogData dialog;
    dialog.type = 1;
    dialog.title = "提示";
    dialog.content = text;
    UIManager::getInstance().pushWnd<CommonDialog>(std::move(dialog));
  }
}

void HallMain::repAdTxt(const Json& body) {
  // Stored first because showBrocast takes its text from the record, as a later onShow does.
  kServerInfo().setAdTxt(engine::jsonString(body, "co"));
  showBrocast();
}

void HallMain::recChargeResult(const Json&) {
  LoadingView::getInstance().hide();
  Toast::getInstance().show(std::string(kBoughtText));
}

}  // namespace app

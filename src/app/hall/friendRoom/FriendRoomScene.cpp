/*
 * Runs the waiting room: seats, chat, push-to-talk, invitations and the ways out. Socket messages
 * reach the recv methods through the bindings made in the constructor, and seats are drawn from
 * what kFriendRoomInfo holds at that moment. Asking to leave only sends a message; the window
 * closes when the quit message is handled. Voice messages go through m_voices, which calls back to
 * start and stop a seat's speaking animation. onInit has to build the seat panels before it draws
 * them, and onClose detaches the window from the socket and the native bridge.
 */
#include "app/hall/friendRoom/FriendRoomScene.h"

#include <nlohmann/json.hpp>

#include "app/common/NativeCall.h"
#include "app/common/config.h"
#include "app/hall/common/CommonDialog.h"
#include "app/hall/common/GameManager.h"
#include "app/hall/common/LibFont.h"
#include "app/hall/common/LoadingView.h"
#include "app/common/Log.h"
#include "app/hall/common/Toast.h"
#include "app/hall/common/ToolKit.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/common/Util.h"
#include "app/hall/data/SettingInfo.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/friendRoom/FriendRoomEnterInfo.h"
#include "app/hall/friendRoom/FriendRoomEnterInfo_HongZhong.h"
#include "app/hall/friendRoom/FriendRoomEnterInfo_VuVidi.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "app/hall/friendRoom/FriendRoomRedPacket.h"
#include "app/hall/friendRoom/FriendRoomSocketProcesser.h"
#include "app/hall/main/HallMain.h"
#include "app/hall/network/HttpManager.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace app {

using engine::Color3B;
using engine::ui::Button;
using engine::ui::EditBox;
using engine::ui::ImageView;
using engine::ui::ListView;
using engine::ui::Text;
using engine::ui::Widget;

namespace {

// Green is more than a colour here: addChatLine compares against it to decide on the shadow, so
// any other line drawn in it would get one too.
constexpr Color3B kGreen{0, 255, 0};
constexpr Color3B kChatColour{66, 28, 0};
constexpr int kSignTag = 0x51a1;
constexpr int kRedPackTag = 0x51a2;
constexpr int kMicTag = 0x51a3;

// Covers the same windows that onShowOptions can open. A new options window has to be added in
// both places, or closeOptionsWindows will not notice it.
bool isOptionsWindowOpen() {
  auto& ui = UIManager::getInstance();
  return ui.getWnd(FriendRoomEnterInfo_VuVidi::kClassName) || ui.getWnd(FriendRoomEnterInfo::kClassName) ||
         ui.getWnd(FriendRoomEnterInfo_HongZhong::kClassName);
}

// A user id as a message carries it: a number, or the text of one.
std::optional<std::int64_t> userIdOf(const engine::Json& value) {
  if (auto n = engine::jsonAsInt64(value)) return n;
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    // Eighteen digits is the longest text accepted: 999999999999999999 still fits a signed 64-bit
    // integer, so the loop below cannot overflow. Longer or empty text gives no id.
    if (s.empty() || s.size() > 18) return std::nullopt;
    std::int64_t n = 0;
    for (char c : s) {
      if (c < '0' || c > '9') return std::nullopt;
      // For "407" n goes 4, 40, 407. A sign, a space or a decimal point is no digit and rejects
      // the whole text.
      n = n * 10 + (c - '0');
    }
    return n;
  }
  return std::nullopt;
}

std::optional<std::int64_t> userIdIn(const engine::Json& body, const char* key) {
  if (!body.is_object()) return std::nullopt;
  auto it = body.find(key);
  if (it == body.end()) return std::nullopt;
  return userIdOf(*it);
}

}  // namespace

// The callbacks given to the voice queue and the command bindings hold the bare this pointer, and
// the processor is given it as well. The processor must therefore leave the socket manager before
// the window goes, in onClose or at the latest in the destructor.
FriendRoomScene::FriendRoomScene(const engine::Json* data)
    : UIWndBase(kLayout, data),
      m_voices([this](std::int64_t userId) { return showSpeaker(userId); },
               [this](std::int64_t userId) { hideSpeaker(userId); }) {
  m_socketProcesser = std::make_shared<FriendRoomSocketProcesser>(this);
  SocketManager::getInstance().addSocketProcesser(m_socketProcesser);
  using namespace HallSocketCmd;
  bindSocketCmd(CODE_RECV_FRIEND_ROOM_INFO, [this](const engine::Json& b) { recvRoomSceneInfo(b); });
  bindSocketCmd(CODE_FRIEND_ROOM_INFO_QUIT, [this](const engine::Json& b) { recvRoomQuit(b); });
  bindSocketCmd(CODE_RECV_FRIEND_ROOM_END, [this](const engine::Json& b) { recvRoomEnd(b); });
  bindSocketCmd(CODE_RECV_FRIEND_ROOM_START, [this](const engine::Json& b) { recvFriendRoomStartGame(b); });
  bindSocketCmd(CODE_RECV_FRIEND_ROOM_ADDPLAYER, [this](const engine::Json& b) { recvAddPlayer(b); });
  bindSocketCmd(CODE_FRIEND_ROOM_SAYMSG, [this](const engine::Json& b) { recvSayMsg(b); });
}

FriendRoomScene::~FriendRoomScene() {
  if (m_socketProcesser) SocketManager::getInstance().removeSocketProcesser(m_socketProcesser.get());
}

// --- opening ------------------------------------------------------------------------------------

void FriendRoomScene::onInit() {
  m_roomInfo = kFriendRoomInfo().getRoomInfo();

  if (auto* btn = bindWidget<Button>("cancleBtn")) btn->addClickEventListener([this](Widget*) { onLeaveOrDismiss(); });
  if (auto* btn = bindWidget<Button>("btn_sure")) btn->addClickEventListener([this](Widget*) { onShowOptions(); });
  if (auto* btn = bindWidget<Button>("shardBtn")) btn->addClickEventListener([this](Widget*) { onShare(2); });
  if (auto* btn = bindWidget<Button>("redPackBtn")) {
    btn->addClickEventListener([](Widget*) { UIManager::getInstance().pushWnd<FriendRoomRedPacket>(); });
    auto pulse = engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.5, 0.9f), engine::ScaleTo::create(0.5, 1.2f), engine::ScaleTo::create(0.5, 1.0f)));
    pulse->setTag(kRedPackTag);
    btn->runAction(pulse);
  }
  m_sendPanel = bindWidget<Widget>("sendPanel");
  m_soundPanel = bindWidget<Widget>("soundPanel");
  if (m_soundPanel) m_soundPanel->setVisible(false);
  if (auto* btn = bindWidget<Button>("sayBtn")) {
    btn->addClickEventListener([this](Widget*) {
      if (m_sendPanel) m_sendPanel->setVisible(true);
      if (m_soundPanel) m_soundPanel->setVisible(false);
    });
  }
  if (auto* btn = bindWidget<Button>("soundBtn")) {
    btn->setVisible(false);
    btn->addClickEventListener([this](Widget*) {
      if (m_soundPanel) m_soundPanel->setVisible(true);
      if (m_sendPanel) m_sendPanel->setVisible(false);
    });
  }
  if (auto* btn = bindWidget<Button>("sendMsgBtn")) btn->addClickEventListener([this](Widget*) { onSendText(); });
  if (auto* btn = bindWidget<Button>("beginSayBtn")) {
    m_talkLabel = dynamic_cast<Text*>(btn->findByName("txt"));
    if (m_talkLabel) m_talkLabel->setString(kTalkText);
    // The touch phases are needed because recording spans the press: BEGAN starts it, ENDED sends
    // it and CANCELED ends it unsent. A click is reported only after the release, too late to
    // start.
    btn->addTouchEventListener([this](Widget*, Widget::TouchEventType type) {
      switch (type) {
        case Widget::TouchEventType::BEGAN: onTalkBegan(); break;
        case Widget::TouchEventType::ENDED: onTalkEnded(true); break;
        case Widget::TouchEventType::CANCELED: onTalkEnded(false); break;
        case Widget::TouchEventType::MOVED: break;
      }
    });
  }
  m_mic = bindWidget<ImageView>("mic");
  if (m_mic) m_mic->setVisible(false);

  if (G().CONFIG_GAEMID == 10008)
    if (auto* title = bindWidget<ImageView>("title")) title->loadTexture("hall/loginUI/title_changzhou.png");

  if (auto* sign = bindWidget<ImageView>("signImg")) {
    auto swing = engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.3, engine::Vec2{15, 0}), engine::MoveBy::create(0.3, engine::Vec2{-15, 0})));
    swing->setTag(kSignTag);
    sign->runAction(swing);
  }

  m_sayListView = bindWidget<ListView>("sayListView");
  if (m_sayListView) m_sayListView->removeAllItems();
  if (getRoot()) {
    if (auto* field = getWidget(nullptr, "sayTextField")) m_sayTextField = dynamic_cast<EditBox*>(field);
  }

  m_playerListView = bindWidget<ListView>("playerListView");
  auto* templatePanel = bindWidget<Widget>("playerHeadPanel");
  if (m_playerListView) m_playerListView->removeAllItems();
  // Seats count from 1 as in the room data, the arrays from 0, hence seat - 1. If the template,
  // the list or a copy is missing the loop ends early, and getPlayerHead returns null for the
  // seats not built.
  for (std::size_t seat = 1; seat <= kSeats; ++seat) {
    if (!templatePanel || !m_playerListView) break;
    auto copy = std::dynamic_pointer_cast<Widget>(templatePanel->clone());
    if (!copy) break;
    copy->setVisible(true);
    m_playerListView->pushBackCustomItem(copy);
    // The window keeps its own reference to the copy, since the FriendRoomPlayerHead made next
    // stores only plain pointers to the panel and its widgets.
    m_seatPanels.push_back(copy);
    m_playerHeadList[seat - 1] = std::make_unique<FriendRoomPlayerHead>(this, copy.get());
  }

  const std::int64_t me = kUserInfo().getUserId();
  if (auto* label = bindWidget<Text>("exitRoomLabel"))
    label->setString(kFriendRoomInfo().isRoomMain(me) ? "解散房间" : "退出房间");
  if (auto* label = bindWidget<Text>("roomNumberLabel")) label->setString(std::to_string(m_roomInfo.pa()));
  // Has to follow the loop above: drawSeat skips a seat without a head, so an earlier call would
  // draw nothing.
  drawSeats();
  m_voices.setHost(getRoot().get());

  // The end of a playback reaches this window through the native bridge while it is open.
  std::weak_ptr<UIWndBase> weak = shared_from_this();
  // Set here and not in the constructor, since shared_from_this works only once a shared_ptr owns
  // the window. The callback uses this, so it is wrapped by whileOpen, and onClose removes the
  // listener.
  NativeCall::getInstance().setSpeakingListener(
      NativeCall::SpeakingListener::WaitingRoom,
      whileOpen(std::function<void(std::int64_t)>([this](std::int64_t userId) { hideSpeaking(userId); })),
      NativeCall::Owner(std::static_pointer_cast<const void>(shared_from_this())));
}

void FriendRoomScene::onShow() {
  const engine::Json& data = getData();
  const bool firstEnter = data.is_object() && engine::jsonBool(data, "isFirstEnter", false);
  const auto owner = kFriendRoomInfo().getRoomMainID();
  // The options open by themselves only on a first entrance, and only if the user is not the
  // room's main user. Data that is no object counts as a later entrance.
  if (firstEnter && owner != kUserInfo().getUserId()) onShowOptions();
}

void FriendRoomScene::onClose() {
  if (m_socketProcesser) {
    SocketManager::getInstance().removeSocketProcesser(m_socketProcesser.get());
    m_socketProcesser.reset();
  }
  NativeCall::getInstance().removeSpeakingListener(NativeCall::SpeakingListener::WaitingRoom);
  NativeCall::getInstance().callNative(nlohmann::json{{"cmd", NativeCall::CMD_CLOSEEDITBOX}});
}

void FriendRoomScene::keyBack() { onLeaveOrDismiss(); }

// --- seats --------------------------------------------------------------------------------------

FriendRoomPlayerHead* FriendRoomScene::getPlayerHead(std::size_t seat) const {
  // The range is tested before the subtraction because seat is unsigned: 0 - 1 would wrap to a
  // huge index.
  if (seat < 1 || seat > kSeats) return nullptr;
  return m_playerHeadList[seat - 1].get();
}

// Reads the stored room anew, which is why recvRoomSceneInfo can ignore its message body. The list
// is copied, so the pointer handed to drawSeat stays valid for the whole pass. If two entries
// claim one seat the first wins, and an entry with a seat number outside 1 to kSeats is not drawn.
void FriendRoomScene::drawSeats() {
  const std::vector<FriendRoomPlayer> players = kFriendRoomInfo().getRoomInfo().pl();
  for (std::size_t seat = 1; seat <= kSeats; ++seat) {
    const FriendRoomPlayer* found = nullptr;
    for (const auto& p : players) {
      if (p.we == static_cast<int>(seat)) {
        found = &p;
        break;
      }
    }
    drawSeat(seat, found);
  }
}

void FriendRoomScene::drawSeat(std::size_t seat, const FriendRoomPlayer* player) {
  FriendRoomPlayerHead* head = getPlayerHead(seat);
  if (!head) return;
  ImageView* headImg = head->getHeadImg();
  Text* name = head->getPlayerName();
  ImageView* leave = head->getLeaveImg();
  if (!player) {
    m_headRequests[seat - 1].reset();
    if (headImg) headImg->setVisible(false);
    if (name) name->setVisible(false);
    if (leave) leave->setVisible(false);
    head->hideSpeaking();
    return;
  }
  if (name) {
    name->setString(ToolKit::subUtfStrByCn(player->niN, 0, 5, ""));
    name->setVisible(true);
  }
  if (leave) leave->setVisible(player->isAway());
  if (!headImg) return;
  headImg->setVisible(true);
  // The shared loader; a seat drawn again drops the request of its last drawing, so a picture
  // that comes late never lands on the seat's next player.
  HttpManager::HeadPicture picture =
      HttpManager::getHeadPicture(player->usI, player->heI, [headImg](const std::string& file) {
        headImg->loadTexture(file);
      });
  m_headRequests[seat - 1] = std::move(picture.request);
  headImg->loadTexture(picture.file.empty() ? std::string(kDefaultHead) : picture.file);
}

std::optional<FriendRoomPlayer> FriendRoomScene::seatedPlayer(std::int64_t userId) const {
  return kFriendRoomInfo().getRoomInfo().findPlayer(userId);
}

// --- leave, dismiss, options ----------------------------------------------------------------------

void FriendRoomScene::onLeaveOrDismiss() {
  const std::int64_t me = kUserInfo().getUserId();
  CommonDialogData dialog;
  dialog.type = 2;
  dialog.content = kFriendRoomInfo().isRoomMain(me) ? "您是否要解散房间?" : "退出房间后如本房间仍有座位可重新进入房间!";
  // The same quit message goes out whether the room is dismissed or just left; only the question
  // differs. Nothing closes here, as leaving waits for recvRoomQuit. The id is captured by value,
  // so the callback does not depend on this window.
  dialog.yesCallback = [me] { FriendRoomSocketProcesser::sendRoomQuit(nlohmann::json{{"usI", me}}); };
  UIManager::getInstance().pushWnd<CommonDialog>(std::move(dialog));
}

void FriendRoomScene::onShowOptions() {
  // The type may be absent. An empty optional never equals a text, so that case ends at the log
  // line, as an unfamiliar type does.
  const auto& type = kFriendRoomInfo().getGameType();
  if (type == "rizirave") {
    UIManager::getInstance().pushWnd<FriendRoomEnterInfo_VuVidi>();
  } else if (type == "doziriruzid") {
    UIManager::getInstance().pushWnd<FriendRoomEnterInfo>();
  } else if (type == "rerovazizid") {
    UIManager::getInstance().pushWnd<FriendRoomEnterInfo_HongZhong>();
  } else {
    Log::i("FriendRoomScene", "no options window for the game type", type.value_or(""));
  }
}

void FriendRoomScene::closeOptionsWindows() {
  if (isOptionsWindowOpen()) UIManager::getInstance().popToWnd(*this);
}

void FriendRoomScene::leaveRoom() {
  // The local reference keeps the window alive through popWnd, which may release the last other
  // owner. The hall is then pushed only if no window of that class exists, so it is not stacked
  // twice.
  auto self = shared_from_this();
  UIManager::getInstance().popWnd(*this);
  if (!UIManager::getInstance().getWnd(HallMain::kClassName)) UIManager::getInstance().pushWnd<HallMain>();
}

// --- messages -----------------------------------------------------------------------------------

void FriendRoomScene::recvRoomSceneInfo(const engine::Json&) { drawSeats(); }

void FriendRoomScene::recvRoomQuit(const engine::Json& body) {
  if (engine::jsonInt64(body, "re", 0) != 1) return;
  const auto leaver = userIdIn(body, "usI");
  if (!leaver) return;
  const std::int64_t me = kUserInfo().getUserId();
  auto self = shared_from_this();
  // isRoomMain has to be asked before any clearData, because it depends on the stored room. When
  // the main user leaves, the room is over for everyone: that user goes straight to the hall,
  // while the others first get a dialog.
  if (kFriendRoomInfo().isRoomMain(*leaver)) {
    closeOptionsWindows();
    if (*leaver == me) {
      kFriendRoomInfo().clearData();
      leaveRoom();
      return;
    }
    CommonDialogData dialog;
    dialog.content = "房间已解散";
    std::weak_ptr<UIWndBase> weak = self;
    // The room data is kept until the dialog closes. The weak pointer does not prolong the
    // window's life; if the room has closed in the meantime, the callback only makes sure that a
    // hall window exists.
    dialog.closeCallback = [weak] {
      kFriendRoomInfo().clearData();
      if (auto wnd = std::dynamic_pointer_cast<FriendRoomScene>(weak.lock()); wnd && wnd->isOpen()) {
        wnd->leaveRoom();
      } else if (!UIManager::getInstance().getWnd(HallMain::kClassName)) {
        UIManager::getInstance().pushWnd<HallMain>();
      }
    };
    UIManager::getInstance().pushWnd<CommonDialog>(std::move(dialog));
    return;
  }
  if (*leaver == me) {
    kFriendRoomInfo().clearData();
    leaveRoom();
    return;
  }
  // Neither this line nor the one in recvAddPlayer touches the seats; those change when
  // recvRoomSceneInfo redraws them.
  addChatLine(engine::jsonString(body, "niN") + "已退出房间", kGreen);
}

void FriendRoomScene::recvRoomEnd(const engine::Json& body) {
  // The processor passes this body on as it came; anything but a record reads as an empty one.
  const std::string ti = body.is_object() ? engine::jsonString(body, "ti") : std::string();
  CommonDialogData dialog;
  dialog.content = ti;
  std::weak_ptr<UIWndBase> weak = shared_from_this();
  dialog.closeCallback = [weak] {
    // The room is gone on the server: nothing of it is kept here either.
    kFriendRoomInfo().clearData();
    if (auto wnd = std::dynamic_pointer_cast<FriendRoomScene>(weak.lock()); wnd && wnd->isOpen()) {
      wnd->leaveRoom();
    } else if (!UIManager::getInstance().getWnd(HallMain::kClassName)) {
      UIManager::getInstance().pushWnd<HallMain>();
    }
  };
  UIManager::getInstance().pushWnd<CommonDialog>(std::move(dialog));
}

void FriendRoomScene::recvFriendRoomStartGame(const engine::Json& body) {
  // The order matters: the options windows stand above the room and go first, then the room, and
  // only then is the game entered. The local reference keeps this object valid after popWnd.
  auto self = shared_from_this();
  closeOptionsWindows();
  UIManager::getInstance().popWnd(*this);
  kGameManager().enterFriendRoomGame(body);
}

void FriendRoomScene::recvAddPlayer(const engine::Json& body) {
  addChatLine("系统:玩家(" + engine::jsonString(body, "niN") + ")坐下", kGreen);
}

void FriendRoomScene::recvSayMsg(const engine::Json& body) {
  const auto sender = userIdIn(body, "usI");
  const auto player = sender ? seatedPlayer(*sender) : std::nullopt;
  if (!player) {
    Log::i("FriendRoomScene", "chat from a user not seated here is dropped");
    return;
  }
  if (engine::jsonInt64(body, "ty", 0) != 1) {
    addChatLine(player->niN + ": " + engine::jsonString(body, "co"), kChatColour);
    return;
  }
  // Presence is tested first because the const subscript of a JSON object must not be used with an
  // absent key. A missing co becomes null and fails the string test.
  const engine::Json& co = body.contains("co") ? body["co"] : engine::Json();
  if (!co.is_string()) return;
  const bool mine = *sender == kUserInfo().getUserId();
  // With the voice status set, recordings of other players are dropped, while the user's own still
  // go to the queue.
  if (kSettingInfo().getGameVoiceStatus() && !mine) return;
  m_voices.push(*sender, co.get<std::string>());
}

// --- chat list ----------------------------------------------------------------------------------

std::vector<std::string> FriendRoomScene::cutLines(const std::string& text, const std::string& fontName) {
  std::vector<std::string> lines;
  std::string rest = text;
  // Each pass takes the head that LibFont cuts for kLineWidth and goes on with the rest. The stop
  // on an empty head is needed: with nothing taken off, the text might not get shorter and the
  // loop might not end.
  while (!rest.empty()) {
    auto cut = LibFont::subString(rest, kLineWidth, fontName, kLineFontSize);
    if (!cut || cut->head.empty()) break;
    lines.push_back(cut->head);
    if (!cut->rest) break;
    rest = *cut->rest;
  }
  return lines;
}

void FriendRoomScene::addChatLine(const std::string& text, const Color3B& color) {
  if (!m_sayListView) return;
  // This Text is made only to learn which font an empty name resolves to, so that the lines are
  // measured in the font they are drawn with.
  auto probe = Text::create("", "", kLineFontSize);
  const std::vector<std::string> lines = cutLines(text, probe->getFontName());
  if (lines.empty()) return;
  std::vector<engine::ui::WidgetPtr> items;
  for (const auto& line : lines) {
    auto item = Text::create(line, "", kLineFontSize);
    item->setTextColor(color);
    // The room's lines stand on the light paper of the chat panel, where the system's bright
    // green reads only with a dark edge under it.
    if (color == kGreen) item->enableShadow();
    item->setAnchorPoint(engine::Vec2{0, 0.5f});
    items.push_back(item);
  }
  // The last line first at the top, so the message reads downward above the older ones.
  for (auto it = items.rbegin(); it != items.rend(); ++it) m_sayListView->insertCustomItem(*it, 0);
  m_sayListView->doLayout();
  // One queue entry holds all lines of a message, so kMaxMessages counts messages and not lines: a
  // message cut into three lines also leaves as three items at once.
  m_sayQueue.pushFront(items);
  while (m_sayQueue.size() > kMaxMessages) {
    auto oldest = m_sayQueue.back();
    m_sayQueue.popBack();
    if (!oldest) break;
    for (const auto& item : *oldest) {
      // The index is looked up for each item because a removal shifts the items behind it. A
      // negative index means the item is no longer in the list.
      const auto index = m_sayListView->getIndex(item.get());
      if (index >= 0) m_sayListView->removeItem(index);
    }
  }
}

std::string FriendRoomScene::getContent() const {
  const FriendRoomSceneInfo& roomInfo = kFriendRoomInfo().getRoomInfo();
  std::string text = "房间号:" + std::to_string(roomInfo.pa());
  for (const auto& p : roomInfo.pl()) text += " " + p.niN;
  return text;
}

std::vector<std::string> FriendRoomScene::getChatLines() const {
  std::vector<std::string> lines;
  if (!m_sayListView) return lines;
  for (const auto& item : m_sayListView->getItems())
    if (auto* text = dynamic_cast<Text*>(item.get())) lines.push_back(text->getString());
  return lines;
}

void FriendRoomScene::onSendText() {
  const std::string text = m_sayTextField ? m_sayTextField->getText() : std::string();
  if (text.empty()) {
    Toast::getInstance().show(std::string("请输入聊天内容"));
    return;
  }
  nlohmann::json body{{"usI", kUserInfo().getUserId()},
                      {"niN", kUserInfo().getUserName()},
                      {"roI", kFriendRoomInfo().getRoomInfo().roI()},
                      {"ty", 0},
                      {"co", text}};
  FriendRoomSocketProcesser::sendSayMsg(body);
  m_sayTextField->setText("");
}

// --- push to talk -------------------------------------------------------------------------------

void FriendRoomScene::onTalkBegan() {
  NativeCall::getInstance().callNative(nlohmann::json{{"cmd", NativeCall::CMD_VOICE_START}});
  startMic();
  if (m_talkLabel) m_talkLabel->setString(kReleaseText);
}

void FriendRoomScene::onTalkEnded(bool send) {
  // The stop command goes out in both cases, with send 1 for a finished press and 0 for a
  // cancelled one.
  NativeCall::getInstance().callNative(nlohmann::json{{"cmd", NativeCall::CMD_VOICE_STOP}, {"send", send ? 1 : 0}});
  stopMic();
  if (m_talkLabel) m_talkLabel->setString(kTalkText);
}

void FriendRoomScene::startMic() {
  if (!m_mic) return;
  // Stopping the old action first keeps a second press from running two loops that would both
  // advance m_micFrame.
  m_mic->stopActionByTag(kMicTag);
  m_mic->setVisible(true);
  m_micFrame = 1;
  auto steps = engine::RepeatForever::create(
      engine::Sequence::create(engine::DelayTime::create(kMicStep), engine::CallFunc::create([this] {
                                 m_mic->loadTexture("hall/friendRoom/mic/" + std::to_string(m_micFrame) + ".png");
                                 // The pictures go 1, 2, 3, 4, 0, 1 and so on. The first is loaded
                                 // only after kMicStep; until then the image shows what it last
                                 // held.
                                 m_micFrame = (m_micFrame + 1) % 5;
                               })));
  steps->setTag(kMicTag);
  m_mic->runAction(steps);
}

void FriendRoomScene::stopMic() {
  if (!m_mic) return;
  m_mic->stopActionByTag(kMicTag);
  m_mic->setVisible(false);
}

// --- voice messages -----------------------------------------------------------------------------

bool FriendRoomScene::isVoiceAddress(const std::string& address) { return VoiceQueue::isVoiceAddress(address); }

// Tells the voice queue whether the user has a seat. The animation is optional, so the result is
// true even if the seat's panel was not built. The range is tested before the cast, since a
// negative we would become a huge unsigned seat.
bool FriendRoomScene::showSpeaker(std::int64_t userId) {
  const auto player = seatedPlayer(userId);
  if (!player || player->we < 1 || player->we > static_cast<int>(kSeats)) return false;
  if (auto* head = getPlayerHead(static_cast<std::size_t>(player->we))) head->showSpeaking();
  return true;
}

// Looks the seat up again by user id, so it acts on the seat the user has now. If the user is no
// longer in the room, nothing happens here; drawing the empty seat stops its animation.
void FriendRoomScene::hideSpeaker(std::int64_t userId) {
  if (auto player = seatedPlayer(userId); player && player->we >= 1 && player->we <= static_cast<int>(kSeats))
    if (auto* head = getPlayerHead(static_cast<std::size_t>(player->we))) head->hideSpeaking();
}

void FriendRoomScene::hideSpeaking(std::int64_t userId) { m_voices.ended(userId); }

// --- invitation ---------------------------------------------------------------------------------

std::optional<FriendRoomScene::Invitation> FriendRoomScene::buildInvitation() {
  const FriendRoomBaseInfo& config = kFriendRoomInfo().getRoomBaseInfo();
  const engine::Json& data = config.data();
  auto hasText = [&](const char* key) {
    return data.is_object() && data.contains(key) && data[key].is_string();
  };
  if (!hasText("shareTitle") || !hasText("shareDesc")) return std::nullopt;

  const std::string number = std::to_string(kFriendRoomInfo().getRoomInfo().pa());
  const auto& select = kFriendRoomInfo().getSelectRoomInfo();
  std::vector<std::string> values;
  std::string rules;
  if (select) {
    // Each title that has a row adds its ch and a comma, so rows "A" and "B" give "A,B," with the
    // last comma kept. Other titles add nothing.
    for (const auto& title : select->wa())
      if (const auto* row = FriendRoomInfo::getPlayingInfoByTitle(title)) rules += std::string(row->ch) + ",";
  }
  const bool hasTitles = select && !select->wa().empty();
  // The order of the values has to match the placeholders in shareDesc: the rules, or the room
  // number if there are no titles, then roS, and for one game type a third text.
  values.push_back(hasTitles ? rules : number);
  values.push_back(std::to_string(select ? select->roS() : 0));
  if (kFriendRoomInfo().getGameType() == "doziriruzid") {
    std::string ji;
    if (select) {
      const auto& value = select->ji();
      if (value.is_string()) ji = value.get<std::string>();
      else if (value.is_number()) ji = value.dump();
    }
    // A numeric ji of 5 gives "胡牌加5底"; a value that is neither text nor number leaves the gap
    // empty.
    values.push_back("胡牌加" + ji + "底");
  }
  Invitation inv;
  inv.title = Util::replaceFindInfo(config.shareTitle(), "d", {number});
  inv.desc = Util::replaceFindInfo(config.shareDesc(), "d", values);
  inv.url = config.shareLink();
  return inv;
}

void FriendRoomScene::onShare(int kind) {
  const auto inv = buildInvitation();
  if (!inv) {
    Toast::getInstance().show(std::string(kNoShareText));
    return;
  }
  nlohmann::json args{{"cmd", NativeCall::CMD_WECHAT_SHARE},
                      {"url", inv->url},
                      {"title", inv->title},
                      {"desc", inv->desc},
                      {"type", kind}};
  NativeCall::getInstance().callNative(
      args, whileOpen(std::function<void(const engine::Json&)>([this](const engine::Json& r) { shareResult(r); })));
}

void FriendRoomScene::shareResult(const engine::Json& reply) {
  LoadingView::getInstance().hide();
  // A reply without errCode reads as 0, which counts as success and shows nothing.
  const std::int64_t code = engine::jsonInt64(reply, "errCode", 0);
  if (code == 0 || !getRoot()) return;
  const std::string text = code == -8 ? "您手机未安装微信" : "邀请失败";
  // The text is captured by value because the lambda runs 0.1 s later, after this function has
  // returned.
  getRoot()->scheduleOnce([text] { Toast::getInstance().show(text); }, 0.1, "share_toast");
}

}  // namespace app

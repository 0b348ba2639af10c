// The table root's social and housekeeping handlers: the table buttons, chat, voice messages and
// the room notices.
#include "app/common/NativeCall.h"
#include "app/games/common/wnd/RoomChatView.h"
#include "app/games/rizirave/custom/MJToast.h"
#include "app/games/rizirave/mediator/game/BgLayer.h"
#include "app/games/rizirave/mediator/game/GameLayer.h"
#include "app/games/rizirave/mediator/game/TableWidgets.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/data/SeatTile.h"
#include "app/games/rizirave/mediator/game/model/PlayerChat.h"
#include "app/games/rizirave/mediator/game/sound/CommonSound.h"
#include "app/games/rizirave/mediator/game/sound/Sound.h"
#include "app/games/rizirave/proxy/MjMessages.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/hall/common/CommonAnimManager.h"
#include "app/hall/common/GameConst.h"
#include "app/common/Log.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/data/SettingInfo.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/wnds/set/HallSetDialog.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Menu.h"
#include "engine/ui/Button.h"
#include "engine/util/Json.h"

#include <fmt/format.h>

namespace app::rizirave {

namespace {

// Builds the table's buttons and answers the messages that are not moves of the game. Outgoing
// chat is packed with the game id and the user id of seat 1 and sent over the socket. Incoming
// chat is read from the record already filled in the store, matched to seats by user id and handed
// to the chat display or the background layer. Voice messages are pushed to m_voices, which is
// told by user id when one has ended. The room notices turn user ids into seats where they need
// them and do nothing while there is no background layer.
constexpr const char* kTag = "GameLayer";
constexpr int kMicTag = 0x3151;


// The seats whose player has that user id, in seat order.
std::vector<int> seatsOf(const MjProxy& table, std::int64_t userId) {
  // A list rather than one seat: an id found at seats 2 and 4 gives {2, 4}. An id at no seat gives
  // an empty list, so the callers' loops simply do nothing.
  std::vector<int> seats;
  const MjProxy* store = &table;
  for (int seat = 1; seat <= 4; ++seat) {
    const Player* player = store->getPlayer(seat);
    if (player && player->getUserId() == userId) seats.push_back(seat);
  }
  return seats;
}

// The user id of seat 1, the sender of the own chat.
std::int64_t ownSeatUser(const MjProxy& store) {
  // With nobody on seat 1 the store's own user id stands in, so a message can be built before the
  // seat is filled.
  const Player* own = store.getPlayer(Define::site_self);
  return own ? own->getUserId() : store.getMyUserId();
}

}  // namespace

// Without a store the list is empty, so a caller need not test for one.
std::vector<std::string> GameLayer::phrasesOf(int sex) const {
  const MjProxy* store = m_store;
  return store ? store->chatPhrases(sex) : std::vector<std::string>{};
}

// --- table buttons ------------------------------------------------------------------------------

void GameLayer::showMenu() {
  // m_menu doubles as the sign that the buttons exist: a second call adds nothing, and does not
  // look at the replay state again either.
  if (m_menu) return;
  const float w = kDefine().visibleWidth, h = kDefine().visibleHeight;
  auto chat = imageButton(kChatButton, [this](engine::MenuItem&) { openChat(); });
  chat->setName("btn_chat");
  // Half the button's width plus 31 keeps its right edge 31 from the right side of the table: 60
  // wide on a table of 1280, it is placed at 1219 and ends at 1249.
  chat->setPosition(w - chat->getContentSize().width / 2 - 31, 200);
  auto settings = imageButton(kMenuButton, [this](engine::MenuItem&) { openSettings(); });
  settings->setName("btn_set");
  settings->setPosition(w - settings->getContentSize().width / 2 - 31, h - 70);
  auto menu = engine::Menu::create(chat, settings);
  menu->setName("table_menu");
  // With the menu at the origin, the positions given to its buttons are table positions.
  menu->setPosition(0, 0);
  addChild(menu, 0);
  m_menu = menu;

  // The microphone picture is made hidden with frame 0; showMic reveals it and updateMic changes
  // its frame.
  img_mic = engine::Sprite::create(fmt::format("{}0.png", kMicFrame));
  img_mic->setName("img_mic");
  img_mic->setPosition(w / 2, h / 2);
  img_mic->setVisible(false);
  addChild(img_mic, 0);

  // Nothing shows the voice button: recording cannot be started from the table.
  auto voice = engine::ui::Button::create(kVoiceButton);
  voice->setName("btn_yuyin");
  voice->setPosition({w - voice->getContentSize().width / 2 - 31, 285});
  voice->addTouchEventListener(
      [this](engine::ui::Widget*, engine::ui::Widget::TouchEventType type) { onTouchSayButton(type); });
  voice->setVisible(false);
  addChild(voice, 0);
  m_voiceButton = voice;

  if (hidesMenuInReplay() && isReplaying()) {
    chat->setVisible(false);
    settings->setVisible(false);
    voice->setVisible(false);
  }
}

void GameLayer::openChat() {
  MjProxy& store = *m_store;
  auto view = UIManager::getInstance().pushWnd<RoomChatView>(store.get_gameChatTxtCfg());
  // The window reports back to this layer, which keeps only a weak reference to it, so
  // onTouchBegan must lock that before use.
  view->setDelegate(this);
  m_chatView = view;
  CommonSound::playSound("anniu");
}

void GameLayer::openSettings() {
  auto view = UIManager::getInstance().pushWnd<HallSetDialog>(HallSetDialog::kGameMode);
  view->setDelegate(this);
  m_setView = view;
  CommonSound::playSound("anniu");
}

bool GameLayer::onTouchBegan() {
  // Closes the chat window if it is still alive. The reference is reset before keyBack, so a call
  // that comes back here while the window closes finds nothing to close again.
  if (auto view = m_chatView.lock()) {
    m_chatView.reset();
    view->keyBack();
  }
  return false;
}

void GameLayer::onKeyboard() {
  record("onKeyboard");
  // A key does what a touch does: it closes an open chat window.
  onTouchBegan();
}

// --- recording (the voice button, which nothing shows) -------------------------------------------

void GameLayer::onTouchSayButton(engine::ui::Widget::TouchEventType type) {
  using Type = engine::ui::Widget::TouchEventType;
  // Lifting the finger and a cancelled touch both stop the recording; only the send flag tells
  // them apart, 1 for the first and 0 for the second. Both also call hideMic, so that the music
  // paused by showMic can come back. Other touch events change nothing.
  switch (type) {
    case Type::BEGAN:
      NativeCall::getInstance().callNative(engine::Json{{"cmd", NativeCall::CMD_VOICE_START}});
      showMic();
      break;
    case Type::ENDED:
      NativeCall::getInstance().callNative(engine::Json{{"cmd", NativeCall::CMD_VOICE_STOP}, {"send", 1}});
      hideMic();
      break;
    case Type::CANCELED:
      NativeCall::getInstance().callNative(engine::Json{{"cmd", NativeCall::CMD_VOICE_STOP}, {"send", 0}});
      hideMic();
      break;
    default: break;
  }
}

void GameLayer::showMic() {
  // Leaves before the music is paused when there is no picture to show.
  if (!img_mic) return;
  engine::AudioEngine::getInstance().pauseBackgroundMusic();
  // Ends any step still pending from an earlier press. Otherwise two chains of updateMic would run
  // side by side and the frames would change too often.
  img_mic->stopAllActions();
  img_mic->setVisible(true);
  img_mic_index = 0;
  // The step runs once; updateMic queues the next one itself, which keeps the animation going.
  auto step = engine::Sequence::create(engine::DelayTime::create(kMicStep),
                                       engine::CallFunc::create([this] { updateMic(); }));
  step->setTag(kMicTag);
  img_mic->runAction(step);
}

void GameLayer::updateMic() {
  if (!img_mic) return;
  // The index runs 0, 1, 2, 3, 4 and back to 0, so the pictures numbered 0 to 4 must all exist.
  img_mic_index = img_mic_index >= 4 ? 0 : img_mic_index + 1;
  img_mic->setTexture(fmt::format("{}{}.png", kMicFrame, img_mic_index));
  auto step = engine::Sequence::create(engine::DelayTime::create(kMicStep),
                                       engine::CallFunc::create([this] { updateMic(); }));
  step->setTag(kMicTag);
  img_mic->runAction(step);
}

void GameLayer::hideMic() {
  // As after a playback: the music comes back when it is on.
  if (kSettingInfo().getMusicStatus()) engine::AudioEngine::getInstance().resumeBackgroundMusic();
  if (img_mic) img_mic->setVisible(false);
}

// --- settings, charge ---------------------------------------------------------------------------

void GameLayer::setSoundLanguage(int language) {
  // A number other than 1 or 2 leaves the loaded effect table as it is.
  if (language == 1) {
    Sound::loadEffectTable("p_", m_store);
  } else if (language == 2) {
    Sound::loadEffectTable("", m_store);
  }
}

void GameLayer::recChargeResult(const engine::Json&) {
  // The message is not read: each call shows the winning animation and the success notice, so the
  // caller must already know that the charge went through.
  CommonAnimManager::getInstance().showMoneyWinAnim();
  MJToast::getInstance().show("充值成功");
}

// --- chat ---------------------------------------------------------------------------------------

engine::Json GameLayer::userChatBody(const std::string& text) const {
  const MjProxy& store = *m_store;
  return chatBody(store.getGameId(), ownSeatUser(store), text);
}

void GameLayer::sendUserChat(const std::string& text) {
  SocketManager::getInstance().send(CODE_TYPE_GAME, msgSendId::msgSend_user_chat, userChatBody(text));
}

void GameLayer::sendDefaultChat(int kind, int number) {
  const MjProxy& store = *m_store;
  SocketManager::getInstance().send(CODE_TYPE_GAME, msgSendId::msgSend_default_char,
                                    defaultCharBody(store.getGameId(), ownSeatUser(store), kind, number, std::nullopt));
}

void GameLayer::on_msgChat() {
  record("on_msgChat");
  const MjProxy& store = *m_store;
  // Nothing is shown without a stored chat and a display for it, or when showsChat turns the
  // message down.
  if (!store._chatData || !_playerChat || !showsChat(*store._chatData)) return;
  // From here on this local hides the method record(), which is why that call comes first.
  const engine::Json record{{"usI", store._chatData->usI}, {"co", store._chatData->co}};
  for (int seat : seatsOf(*m_store, store._chatData->usI)) {
    _playerChat->showChat(record, seat);
    // Unless chatAtEverySeat says otherwise, the first matching seat is enough: for seats {2, 4}
    // the text appears at 2 alone.
    if (!chatAtEverySeat()) break;
  }
}

void GameLayer::on_msgDefaultChar() {
  record("on_msgDefaultChar");
  const MjProxy& store = *m_store;
  if (!store._defaultChar) return;
  const MjDefaultChar& chat = *store._defaultChar;
  // The number is checked before any path is built from it.
  const int limit = chat.ty == 1 ? 24 : chat.ty == 2 ? PlayerChat::kPhraseCount : chat.ty == 3 ? 5 : 0;
  // Numbers count from 1 up to the limit of their kind. Kind 3 takes 5 and drops 6; an unknown
  // kind has the limit 0, so no number of it passes.
  if (chat.emI < 1 || chat.emI > limit) {
    Log::i(kTag, "a quick chat that names nothing; dropped", chat.ty, chat.emI);
    return;
  }
  // A receiver of 0 means that the message named none.
  const int receiver = chat.reI ? store.getPlayerIndexById(*chat.reI) : 0;
  for (int seat : seatsOf(*m_store, chat.usI)) {
    // Kind 3 needs two seats, the sender's and the receiver's, and goes to the background layer.
    // The other kinds need the sender's seat alone and go to the chat display. Unlike in
    // on_msgChat, the loop covers each seat with the sender's id.
    if (chat.ty == 3) {
      if (_bgLayer) _bgLayer->showMoFaBiaoQing(receiver, chat.emI, seat);
    } else if (_playerChat) {
      _playerChat->showDefaultChat(engine::Json{{"usI", chat.usI}, {"ty", chat.ty}, {"emI", chat.emI}}, seat);
    }
  }
}

// --- voice messages -----------------------------------------------------------------------------

void GameLayer::on_speaking(const engine::Json& message) {
  record("on_speaking");
  // The shape is tested first, so a message that is not an object is never indexed. An optional
  // keeps a missing sender apart from a user id of 0.
  const std::optional<std::int64_t> sender =
      message.is_object() && message.contains("usI") ? engine::jsonAsInt64(message["usI"]) : std::nullopt;
  if (!sender) {
    Log::i(kTag, "a voice message without a sender; dropped");
    return;
  }
  // With the voice setting on only the player's own messages play.
  const MjProxy& store = *m_store;
  if (kSettingInfo().getGameVoiceStatus() && *sender != store.getMyUserId()) return;
  m_voices.push(*sender, engine::jsonString(message, "co"));
}

void GameLayer::on_hideSpeaking(std::int64_t userId) {
  record("on_hideSpeaking");
  m_voices.ended(userId);
}

// --- room notices -------------------------------------------------------------------------------

void GameLayer::on_continueReady(const std::vector<std::int64_t>& userIds) {
  record("on_continueReady");
  if (!_bgLayer) return;
  const MjProxy& store = *m_store;
  std::vector<int> seats;
  seats.reserve(userIds.size());
  // An id found at no seat still adds what the lookup returns, so the list keeps the length and
  // order of the ids.
  for (std::int64_t id : userIds) seats.push_back(store.getPlayerIndexById(id));
  _bgLayer->showContinueReady(seats);
}

void GameLayer::on_removeContinueReady() {
  record("on_removeContinueReady");
  if (_bgLayer) _bgLayer->removeContinueReadyUi();
}

void GameLayer::on_showPaoMaDeng(const std::string& text) {
  record("on_showPaoMaDeng");
  if (_bgLayer) _bgLayer->on_showPaoMaDeng(text);
}

void GameLayer::on_updateTakenCash(const engine::Json& message) {
  record("on_updateTakenCash");
  // A message without a user id is dropped here, before a default id could be looked up as a seat.
  if (!_bgLayer || !engine::jsonHas(message, "usI")) return;
  const int seat = m_store->getPlayerIndexById(engine::jsonInt64(message, "usI"));
  _bgLayer->setMoney(seat, engine::jsonInt64(message, "ca"));
}

void GameLayer::on_dismissDesk(const engine::Json&) {
  record("on_dismissDesk");
  if (_bgLayer) _bgLayer->on_dismissDesk();
}

void GameLayer::handleLeaveStatus(const engine::Json& message) {
  record("handleLeaveStatus");
  if (!_bgLayer) return;
  const int seat = m_store->getPlayerIndexById(engine::jsonInt64(message, "plI"));
  // Testing for more than 1 leaves out both the own seat and the 0 of an unknown user. A leS of 1
  // turns the mark on; another number, or none, turns it off.
  if (seat > 1 && isSeat(seat)) _bgLayer->showHeadSubstitute(seat, engine::jsonInt(message, "leS", 0) == 1);
}

}  // namespace app::rizirave

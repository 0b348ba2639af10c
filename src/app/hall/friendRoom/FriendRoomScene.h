#pragma once
// The waiting room: the players of a friend room gather here until the server starts the game.
//
// Opened by the keypad with {isFirstEnter = true}, by the create windows and by the main hall
// (a player seated in a room after a login) without data. While open, its own friend-room
// processor takes every friend-room command; the window handles:
//   22006 room info        redraw the seats
//   22007 leave/dismiss    {re, usI, niN}: only re 1 counts (the matrix below)
//   22010 room closed      {ti}: a dialog; closing it ends the room here and leaves
//   22016 start            the whole body to the game manager
//   22017 player sat down  {niN}: a green chat line
//   23000 room chat        {usI, niN, roI, ty, co}: a chat line (ty 0) or a voice message (ty 1)
//
// Seats. Seat i (1..4) shows the first player of the room's `pl` whose `we` is i: head,
// name (cut to five units) and the away mark when `st` is 1. A head address longer than four
// characters is the picture "<usI>.jpg" of the download cache, fetched when missing; otherwise
// the built-in head shows. A room without a player list shows four empty seats.
//
// Leave and dismiss (22007 with re 1, u its usI):
//   u owns the room, u is the player     options windows closed, room data cleared, leave
//   u owns the room, u is another        options windows closed, "房间已解散", then as above
//   u is the player (a guest)            room data cleared, leave
//   u is another guest                   the line "<niN>已退出房间" in green
// Leaving closes the waiting room and opens the main hall when none is open.
//
// Chat. Only players seated in the room are heard: a text or voice message from anyone else is
// dropped, and the name shown is the seat list's. A line is cut at 550 px (font size 32) and
// put on top of the list, so the newest message reads first; the list keeps 20 messages,
// whatever their line counts. Texts from the server are shown as they are, never read as a
// format.
//
// Voice. A voice message plays when its sender holds a seat 1..4, its address is an http or
// https address, and the voice setting allows it (the player's own messages always play). One
// plays at a time; the others wait in arrival order. A message that cannot be played is
// skipped and the next one taken at once, and a playback whose end is never reported is given
// up after kVoiceTimeout, so the queue never stalls.
//
// Invitation. The configuration's share templates are filled literally: the title's first "d"
// with the room number, the text's letters "d" in turn with the rule names (or the room
// number), the round count and, for changzhou, "胡牌加<ji>底". Without a template the share is
// refused with a toast.
#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/common/VoiceQueue.h"
#include "app/hall/network/HttpManager.h"
#include "app/hall/common/Deque.h"
#include "app/hall/common/UIWndBase.h"
#include "app/hall/friendRoom/FriendRoomPlayerHead.h"
#include "app/hall/friendRoom/FriendRoomSceneInfo.h"

namespace engine::ui {
class Button;
class EditBox;
class ImageView;
class ListView;
class Text;
}  // namespace engine::ui

namespace app {

class FriendRoomSocketProcesser;

class FriendRoomScene : public UIWndBase {
 public:
  static constexpr const char* kClassName = "FriendRoomScene";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/friendRoomScene";

  static constexpr std::size_t kSeats = 4;
  static constexpr const char* kDefaultHead = "hall/Common/default_head_2.png";
  static constexpr std::size_t kMaxMessages = 20;
  static constexpr float kLineWidth = 550;
  static constexpr int kLineFontSize = 32;
  static constexpr double kMicStep = 0.2;
  // A voice message lasts a minute at most; a playback not reported ended by then is given up.
  static constexpr double kVoiceTimeout = VoiceQueue::kTimeout;
  static constexpr const char* kTalkText = "按住 说话";
  static constexpr const char* kReleaseText = "松开 发送";
  static constexpr const char* kNoShareText = "暂无邀请信息,请稍后再试";

  explicit FriendRoomScene(const engine::Json* data = nullptr);
  explicit FriendRoomScene(const engine::Json& data) : FriendRoomScene(&data) {}
  ~FriendRoomScene() override;

  void onInit() override;
  void onShow() override;
  void onClose() override;
  void keyBack() override;

  // --- actions of the controls ------------------------------------------------------------
  void onLeaveOrDismiss();
  void onShowOptions();
  void onShare(int kind);
  void onSendText();
  void onTalkBegan();
  void onTalkEnded(bool send);

  // The end of a playback, told by the native bridge (user id as a number or as text).
  void hideSpeaking(std::int64_t userId);

  // --- what the window shows (tests and the driver) -----------------------------------------
  FriendRoomPlayerHead* getPlayerHead(std::size_t seat) const;  // seat 1..4
  // The room as one line of text: its number and the names of its players as listed.
  std::string getContent() const;
  // The chat list's lines from the top, and the messages it holds.
  std::vector<std::string> getChatLines() const;
  std::size_t getMessageCount() const { return m_sayQueue.size(); }
  bool isSpeaking() const { return m_voices.isSpeaking(); }
  std::size_t getWaitingVoiceCount() const { return m_voices.waiting(); }
  std::optional<std::int64_t> getSpeakingUser() const { return m_voices.speakingUser(); }

  // The chat text cut into lines for the list.
  static std::vector<std::string> cutLines(const std::string& text, const std::string& fontName);
  // The invitation of the current room; absent when the configuration has no share template.
  struct Invitation {
    std::string title;
    std::string desc;
    std::string url;
  };
  static std::optional<Invitation> buildInvitation();
  // True for an http or https address.
  static bool isVoiceAddress(const std::string& address);

 private:
  void drawSeats();
  void drawSeat(std::size_t seat, const FriendRoomPlayer* player);
  void addChatLine(const std::string& text, const engine::Color3B& color);
  void leaveRoom();
  void closeOptionsWindows();
  std::optional<FriendRoomPlayer> seatedPlayer(std::int64_t userId) const;

  // The voice queue's two calls: the sender's seat shows it speaking (false without a seat), and
  // the indicator of whoever reported an end goes.
  bool showSpeaker(std::int64_t userId);
  void hideSpeaker(std::int64_t userId);
  void startMic();
  void stopMic();

  void recvRoomSceneInfo(const engine::Json& body);
  void recvRoomQuit(const engine::Json& body);
  void recvRoomEnd(const engine::Json& body);
  void recvFriendRoomStartGame(const engine::Json& body);
  void recvAddPlayer(const engine::Json& body);
  void recvSayMsg(const engine::Json& body);
  void shareResult(const engine::Json& reply);

  std::shared_ptr<FriendRoomSocketProcesser> m_socketProcesser;
  std::array<std::unique_ptr<FriendRoomPlayerHead>, kSeats> m_playerHeadList;
  // Each seat's head-picture download, while one runs.
  std::array<HttpManager::HeadRequest, kSeats> m_headRequests;
  std::vector<engine::ui::WidgetPtr> m_seatPanels;
  Deque<std::vector<engine::ui::WidgetPtr>> m_sayQueue;
  VoiceQueue m_voices;
  FriendRoomSceneInfo m_roomInfo;
  int m_micFrame = 1;

  engine::ui::ListView* m_sayListView = nullptr;
  engine::ui::ListView* m_playerListView = nullptr;
  engine::ui::EditBox* m_sayTextField = nullptr;
  engine::ui::Text* m_talkLabel = nullptr;
  engine::ui::ImageView* m_mic = nullptr;
  engine::ui::Widget* m_sendPanel = nullptr;
  engine::ui::Widget* m_soundPanel = nullptr;
};

}  // namespace app

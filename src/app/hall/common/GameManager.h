#pragma once
// The hall's one door into a game (global alias `kGameManager()`).
//
// Friend-room games: the lobby hands the server's start (or resume) record to
// enterFriendRoomGame, which loads the build's game type afresh through the registry of game
// variants (GameModuleRegistry.h), marks the room as a friend room and calls the variant's
// entry with the record. A type the client does not carry, and a loader or entry step that
// fails (the game's entry takes back whatever it made), shows "请先下载此游戏！", takes the
// friend-room mark down and releases any hold of the packet dispatch, so that a game-start
// packet held for the game that never came does not stop the client for good.
//
// The entry flag tells the socket manager whether the game scene is ready for the game-start
// and game-resume packets: absent (not ready) until the mediator first sets it. An entry is
// under way from a successful enterFriendRoomGame until the mediator sets the flag (true once
// the scene is ready, false when the game is left or the entry abandoned); only then is a
// game-start packet held, since only then will a game scene restart the dispatch.
//
// Payments: reCharge forwards the server's payment order (90002) to the host's payment service
// (native command 1010); sendIOSCharge reports a store purchase to the server (90005).
// shareScreen captures the screen to the cache folder and asks the host to share the file.
//
// The bean-room path (game and room lists, the best room for the player's beans, entering such
// a room) is complete but nothing in this client fills its lists or starts it.
//
// Links to services built elsewhere, all installed by the shell's wiring (MainScene::wireShell)
// but the charge prompt: the socket manager's send and the dispatch's hold release
// (setSocketLink; the socket manager asks isEntryComplete itself), the hall's records that the
// entry and the bean-room path read and write (setHallRecords), and the charge prompt, which
// the in-room windows install (setChargePromptOpener).
#include "engine/util/JsonFwd.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace app {

struct CommonDialogData;

class GameManager {
 public:
  // What the game manager needs of the socket manager.
  struct SocketLink {
    // Sends one message: code type, command number, body.
    std::function<void(int codeType, int cmd, const engine::Json& body)> send;
    // Releases a hold of the dispatch (PacketDispatcher::releaseHold).
    std::function<void()> releaseHold;
  };
  // What the game manager reads and writes of the hall's records. Without them there is no game
  // type (a start shows the missing-game toast), no beans and no charge list.
  struct HallRecords {
    // The friend-room model's game type ("rizirave" in this build).
    std::function<std::optional<std::string>()> gameType;
    // Marks the room about to be entered as a friend room (true), or takes the mark down again
    // (false) when the entry failed.
    std::function<void(bool on)> markFriendRoom;
    // The player's beans.
    std::function<double()> beans;
    // The charge list's items.
    std::function<engine::Json()> chargeList;
    // A charge asked for by the bean-room path for that game and room.
    std::function<void(std::int64_t gameId, std::int64_t roomId)> setFastChargeEnvironment;
    // The charge environment as the store report carries it: {`gaI`, `roI`, `paW`}.
    std::function<engine::Json()> chargeEnvironment;
  };
  // Opens the charge prompt `RoomChargeView` with its window data.
  using ChargePromptOpener = std::function<void(const engine::Json& data)>;

  static constexpr const char* kMissingGameToast = "请先下载此游戏！";
  static constexpr const char* kNoWeChatToast = "您手机未安装微信";
  static constexpr const char* kPayFailedToast = "支付失败";
  static constexpr const char* kAddingBeansText = "正在为您加豆,请稍后...";
  static constexpr const char* kScreenFile = "screen.jpg";

  // Commands of the payment and bean-room messages.
  static constexpr int CODE_SEND_IOSCHARGE = 90005;
  static constexpr int kBeansItemId = 10001;

  static GameManager& getInstance();
  static void releaseInstance();

  GameManager();
  ~GameManager();
  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

  // --- friend-room games ----------------------------------------------------------------------
  // The record is a start message body with `re`; the hall's resume and the replay add `roI`,
  // `gaI` and `isRusumeGame`. Anything but `re` 1 is ignored without a message. True when the
  // variant's entry ran (the game scene is on its way); false when nothing was entered.
  bool enterFriendRoomGame(const engine::Json& record);

  // Absent counts as not ready.
  bool isEntryComplete() const { return m_GameEntryComplete.value_or(false); }
  bool hasEntryFlag() const { return m_GameEntryComplete.has_value(); }
  // Ends an entry under way either way; a game left before its scene was ready releases a
  // hold of the dispatch, which that scene would have ended.
  void setEntryComplete(bool complete);
  bool isEntryUnderWay() const { return m_entryUnderWay; }

  // --- payments -------------------------------------------------------------------------------
  // Pay ways 1, 2 (WeChat payment) and 3 go to the host; any other does nothing.
  void reCharge(const engine::Json& order);
  // The answer of native command 1010 type 4: `errCode` 0 reports the purchase (90005).
  void sendIOSCharge(const engine::Json& reply);
  void shareScreen();

  // --- links ----------------------------------------------------------------------------------
  void setSocketLink(SocketLink link);
  void setHallRecords(HallRecords records);
  void setChargePromptOpener(ChargePromptOpener opener);

  // --- bean-room path -------------------------------------------------------------------------
  void setGameListInfo(const engine::Json& list);
  const engine::Json& getGameListInfo() const;
  void setOpenGameListInfo(const engine::Json& list);
  const engine::Json& getOpenGameListInfo() const;
  void setFunctionOpenList(const engine::Json& list);
  bool IsFriendRoomOpen() const;
  std::optional<engine::Json> getGameInfo(std::int64_t gameId) const;
  std::optional<std::string> getGameNameById(std::int64_t gameId) const;
  std::optional<std::string> getGameRule(std::int64_t gameId) const;
  bool isHaveGame(const engine::Json& record) const;
  void setRoomListInfo(std::int64_t gameId, const engine::Json& list);
  engine::Json getRoomListInfo(std::int64_t gameId) const;
  std::optional<engine::Json> getRoomInfo(std::int64_t gameId, std::int64_t roomId) const;
  std::optional<engine::Json> getFastRoomInfo(std::int64_t gameId) const;
  std::optional<engine::Json> getChargeItem(double beans) const;
  // The offer of `room` (a fitting room for beans above the current room's most): a yes-and-cancel
  // dialog, "提示", "去" / "不去", "您的金豆已超过本房间最高要求，将进入<na>游戏"; the caller adds the actions.
  static CommonDialogData fittingRoomOffer(const engine::Json& room);
  void enterGame(std::int64_t gameId, std::optional<std::int64_t> roomId = std::nullopt);

 private:
  void releaseDispatchHold();
  // A game that could not be entered: the missing-game toast, no friend-room mark, no hold.
  void failEntry();
  void send(int codeType, int cmd, const engine::Json& body);
  double playerBeans() const;
  bool loadsGameConfig(const engine::Json& game) const;
  void sendGameStart(std::int64_t gameId, const engine::Json& room);
  void openChargePrompt(const engine::Json& data);

  std::optional<bool> m_GameEntryComplete;
  bool m_entryUnderWay = false;
  std::unique_ptr<engine::Json> m_gameListInfo;
  std::unique_ptr<engine::Json> m_openGameListInfo;
  std::unique_ptr<engine::Json> m_RoomListInfo;  // game id (as text) -> room list
  std::unique_ptr<engine::Json> m_functionOpenList;
  SocketLink m_socket;
  HallRecords m_records;
  ChargePromptOpener m_chargePromptOpener;
  // Native answers and screen captures arrive later; they find nothing once this is gone.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

// Global alias of the game manager.
GameManager& kGameManager();

}  // namespace app

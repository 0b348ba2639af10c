#pragma once
// The table's state store: one instance per visit to a table.
//
// The entry to a table installs a new instance (`create`, or a variant's subclass through
// `install`) and leaving releases it (`releaseInstance`), so no record of one visit reaches the
// next. `getInstance` creates a plain store when none is installed (first use); `current` never
// creates one and answers null between visits, for callers that may arrive late.
//
// The variant's loader names the kind of store its entry makes (setFactory); without one it is
// the plain store.
//
// It holds the per-seat records, the record of the last game message of each kind (MjRecords.h),
// the flower queue, the message cache kept while the own hand is dealt, and the round's values.
// The processor fills the records; the table layers and seats read them and write some fields
// in place. Its own logic is the cache replay (popAllMsgCache) and the per-round reset.
#include "app/games/rizirave/mediator/game/data/Player.h"
#include "app/games/rizirave/proxy/MjRecords.h"
#include "engine/util/JsonFwd.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app::rizirave {

class MjProxy {
 public:
  using Factory = std::function<std::shared_ptr<MjProxy>()>;

  static MjProxy& getInstance();
  static MjProxy* current();
  static std::weak_ptr<MjProxy> weakInstance();
  // A new store of the factory's kind replaces any installed one.
  static MjProxy& create();
  static void install(std::shared_ptr<MjProxy> store);
  static void releaseInstance();
  // The kind of store getInstance and create make from now on; empty: the plain store.
  static void setFactory(Factory factory);

  MjProxy();
  virtual ~MjProxy();
  MjProxy(const MjProxy&) = delete;
  MjProxy& operator=(const MjProxy&) = delete;

  // Seat index (1 own, 2 right, 3 opposite, 4 left) -> the seat's record for this round.
  std::map<int, std::shared_ptr<Player>> _players;
  // Seat index -> user id.
  std::map<int, std::int64_t> _userIds;

  // The last message of each kind; absent until one came, and again after clearHandRecords.
  std::optional<MjGameStartData> _gameStartData;
  std::optional<MjPlayCardData> _playCardData = MjPlayCardData{};  // an empty record at first
  std::optional<MjActionData> _actionData = MjActionData{};
  std::optional<MjGameOverData> _gameOverData;
  std::optional<MjSubstituteData> _substituteData;
  std::optional<MjChatData> _chatData;
  std::optional<MjDefaultChar> _defaultChar;  // kept between hands
  // Flower replacements, oldest first; the head is the one on show. Whoever shows it removes it.
  std::vector<FlowActionData> _flowActionData;
  // Discards, actions and draws held back while the own hand is dealt, oldest first.
  std::vector<MjCachedMessage> _msgCache;

  // The per-round reset: game-over and trusteeship flags off, the result record empty, and each
  // seat's round fields (Player::resetForRound).
  void initAuxiliaryData();
  // Marks the own seat dealt and replays the cache in arrival order: a discard becomes
  // _playCardData and goes to the mediator's on_playCard, a flower action joins the flower
  // queue, another action becomes _actionData and goes to on_action, a draw goes to the
  // mediator (after queued flowers + 0.1 s on the running scene while flowers are queued); the
  // same road a paced table's records take, one at a time. The cache stays.
  void popAllMsgCache();
  // Hands a draw to whichever mediator runs when it is due (delayed draws outlive the table);
  // with none, the draw is dropped with a log line.
  static void deliverDraw(const MjDispenseData& record);
  // A draw that waits `seconds` (on the running scene) for the flower replacements on show.
  // Whatever the server sent after it waits for it: the next discard, action, flower or draw
  // delivers the waiting draws first (`flushDelayedDraws`), so a draw never lands after the turn
  // that followed it. The waiting draws belong to the hand on show and go with `dropPending`.
  void delayDraw(const MjDispenseData& record, double seconds);
  void flushDelayedDraws();
  void setBuHuaAction(const MjActionData& record) { _flowActionData.push_back(flowActionOf(record)); }
  // The message records and the cache go; the seats too unless `keepSeats`. The flower queue,
  // `_userIds`, `_defaultChar` and the values stay.
  void clearHandRecords(bool keepSeats);
  // Empties the cache and the flower queue (a new hand, a snapshot, a new table root, a resume).
  virtual void dropPending();

  // The seat's record, or null when the seat has none.
  Player* getPlayer(int seat) const;
  // A new record of the variant's kind (the processor builds the seats with it).
  virtual std::shared_ptr<Player> newPlayer() const { return std::make_shared<Player>(); }

  // The seat whose user id is `userId`, 0 when no seat has it.
  int getPlayerIndexById(std::int64_t userId) const;
  // The signed-in user's id, 0 when nobody is signed in.
  std::int64_t getMyUserId() const;
  int getPlayerCount() const { return 4; }
  void setPlayerCount(int) {}
  // The seat record of that user, searching seats 1, 2, ...; null when none.
  Player* getPlayerInfoByID(std::int64_t userId) const;
  // The seat whose user is the hand record's banker (`bankPlay`); 1 when none is.
  int getBanPosition() const;
  // The signed-in user's sex, 0 when nobody is signed in.
  int getUserSex() const;
  // The eleven quick-chat phrases of a sex (0 selects the first list, any other value the
  // second; the two differ in their first phrase), phrase n at index n - 1. Variant.
  virtual std::vector<std::string> chatPhrases(int sex) const;
  // Fills `_gameChatTxtCfg` with the phrases for the own sex and returns it.
  const std::vector<std::string>& get_gameChatTxtCfg();
  // The quick-chat phrases of the own sex, filled at each hand's start and before the chat
  // window opens.
  std::vector<std::string> _gameChatTxtCfg;

  // The play id of the hand (the resync request's `plID`); absent before the first hand.
  void setPlayId(std::optional<PlayId> playId) { m_playId = std::move(playId); }
  const std::optional<PlayId>& getPlayId() const { return m_playId; }
  void setBankerId(std::int64_t id) { m_bankerId = id; }
  std::int64_t getBankerId() const { return m_bankerId; }
  // The winning tile of the hand, 0 for none.
  void setHuMj(int tile) { m_huMj = tile; }
  int getHuMj() const { return m_huMj; }
  void setGameOver(bool on) { m_gameOver = on; }
  bool getGameOver() const { return m_gameOver; }
  void setDeskDismiss(bool on) { m_deskDismiss = on; }
  bool getDeskDismiss() const { return m_deskDismiss; }
  // While set, the processor drops game messages; nothing sets it, the resume answer clears it.
  void setIsEnterBackground(bool on) { m_isEnterBackground = on; }
  bool getIsEnterBackground() const { return m_isEnterBackground; }
  bool getShowFlow() const { return true; }

  // Pao stage: the hand has one (its start or snapshot listed pao bets); every seat has bet
  // (after a bet's echo or a snapshot); the snapshot found the betting over.
  void setNeedXiaPao(bool on) { m_needXiaPao = on; }
  bool getNeedXiaPao() const { return m_needXiaPao; }
  void setAllPlayerHasXiaPao(bool on) { m_allPlayerHasXiaPao = on; }
  bool getAllPlayerHasXiaPao() const { return m_allPlayerHasXiaPao; }
  void setXiaPaoFinished(bool on) { m_xiaPaoFinished = on; }
  bool getXiaPaoFinished() const { return m_xiaPaoFinished; }

  // The wild tile; 1 means none.
  void setLaizi(int laizi) { m_laizi = laizi; }
  int getLaizi() const { return m_laizi; }
  // The wild tile's indicator (see MjTool::fanZiOf).
  std::optional<int> getFanZi() const;

  // Set at entry: the build's game id (0 before) and the friend room's number.
  void setGameId(int gameId) { m_gameId = gameId; }
  int getGameId() const { return m_gameId; }
  void setRoomId(std::int64_t roomId) { m_roomId = roomId; }
  std::int64_t getRoomId() const { return m_roomId; }
  // The hall's room record of the entry (absent in friend rooms): an empty record then.
  void setRoomInfo(const engine::Json* roomInfo);
  const engine::Json& getRoomInfo() const;

  // Claim and discard time-outs in seconds.
  void setActionTimeOut(int seconds) { m_actionTimeOut = seconds; }
  int getActionTimeOut() const { return m_actionTimeOut; }
  void setPlayTimeOut(int seconds) { m_playTimeOut = seconds; }
  int getPlayTimeOut() const { return m_playTimeOut; }

  // The own trusteeship (auto-play) flag; while set the own hand takes no touch.
  void setSubstitute(bool on) { m_substitute = on; }
  bool getSubstitute() const { return m_substitute; }
  // The one-tap discard setting of the running game (off by default).
  bool getSinglePlaying() const;
  void setSinglePlaying(bool on);
  // The table's audio settings ("music_status", "sound_status", "dialect_status").
  bool getMusicPlaying() const;
  void setMusicPlaying(bool on);
  bool getSoundPlaying() const;
  void setSoundPlaying(bool on);
  bool getDialectPlaying() const;
  // Reloads the voice table for the language (the dialect, or Mandarin), then stores it; a
  // table whose voice scheme reads the setting at each clip only stores it.
  virtual void setDialectPlaying(bool on);
  // Whether play went on after the latest discard (an action or a draw came): its offers are
  // over then, answered or decided by the server, and ending trusteeship passes none of them.
  void setDiscardOfferOver(bool over) { m_discardOfferOver = over; }
  bool getDiscardOfferOver() const { return m_discardOfferOver; }
  // The own flower replacement is running.
  void setBuHua(bool on) { m_buhua = on; }
  bool getBuHua() const { return m_buhua; }

 private:
  int m_laizi = 1;
  int m_gameId = 0;
  std::int64_t m_roomId = 0;
  std::unique_ptr<engine::Json> m_roomInfo;
  int m_actionTimeOut = 10;
  int m_playTimeOut = 15;
  bool m_substitute = false;
  bool m_buhua = false;
  bool m_discardOfferOver = false;
  // The draws waiting for the flower replacements, oldest first, each with its serial number.
  std::vector<std::pair<std::uint64_t, MjDispenseData>> m_delayedDraws;
  std::optional<PlayId> m_playId;
  std::int64_t m_bankerId = 0;
  int m_huMj = 0;
  bool m_gameOver = false;
  bool m_deskDismiss = false;
  bool m_isEnterBackground = false;
  bool m_needXiaPao = false;
  bool m_allPlayerHasXiaPao = false;
  bool m_xiaPaoFinished = false;
};

}  // namespace app::rizirave

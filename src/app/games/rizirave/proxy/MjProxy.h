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
// This holds the per-seat records, the round's message records the seats read (round start,
// discard, action) and the values the table reads while it is built; the other message records
// and the message cache join as the game's message handling grows.
#include "app/games/rizirave/mediator/game/data/Player.h"
#include "app/games/rizirave/proxy/MjRecords.h"
#include "engine/util/JsonFwd.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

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

  // The round record: absent before the first round start or snapshot of the visit.
  std::optional<GameStartData> _gameStartData;
  // The last discard: an empty record at first, absent once the round's records are cleared.
  std::optional<PlayCardData> _playCardData = PlayCardData{};
  // The last action: an empty record at first.
  ActionData _actionData;

  // The seat's record, or null when the seat has none.
  Player* getPlayer(int seat) const;
  // A new record of the variant's kind (the processor builds the seats with it).
  virtual std::shared_ptr<Player> newPlayer() const { return std::make_shared<Player>(); }

  // The seat whose user id is `userId`, 0 when no seat has it.
  int getPlayerIndexById(std::int64_t userId) const;
  // The signed-in user's id, 0 when nobody is signed in.
  std::int64_t getMyUserId() const;
  int getPlayerCount() const { return 4; }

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
};

}  // namespace app::rizirave

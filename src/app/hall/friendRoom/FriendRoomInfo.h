#pragma once
// Everything the client knows about friend rooms, and the friend-room vocabulary.
//
// `FriendRoomInfo` has one shared instance for the whole run, reached through the global
// alias `kFriendRoomInfo()` (the same pattern as every record: `getInstance` creates it on
// first use, `releaseInstance` drops it, the alias follows). It keeps:
// - the game type of this build, fixed at construction from the build's `CONFIG_GAEMID`;
// - the server's room configuration (22013), the options of the player's room (22004 or
//   22005 reply, or a replay), the current room (22006) and the room money (22018);
// - the friend-room flag (`StartGameType`) and the room-ended flag.
// The friend-room messages fill it through the hall and friend-room processors before any
// window sees them.
//
// The options of the player's room exist only after a create or enter reply in this run. Until
// then (for instance in a game resumed right after a login) the room reads as 0 rounds in
// total, 0 left and no rule names, so the table can still draw its labels.
#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/hall/friendRoom/FriendRoomBaseInfo.h"
#include "app/hall/friendRoom/FriendRoomPlayer.h"
#include "app/hall/friendRoom/FriendRoomSceneInfo.h"
#include "app/hall/friendRoom/FriendRoomSelectInfo.h"

namespace app {

enum class StartGameType { NONE = 0, FIRENDROOM = 1, MATCH = 2 };

// The kind of game that hosts the friend-room controller; the mahjong scene passes `MJ`.
enum class FriendRoomGameType { DDZ = 1, MJ = 2 };

enum class FriendRoomPlayerState { EnterState = 1, ExitState = 2, playingState = 3 };

// One rule option: its protocol value (sent and received in `wa` lists) and display name.
struct FriendRoomPlayingRow {
  std::string_view title;
  std::string_view ch;
};

inline constexpr std::array<FriendRoomPlayingRow, 18> FriendRoomGamePalyingName{{
    {"dingque", "定缺"},
    {"huansanzhang", "换三张"},
    {"zimojiadi", "自摸加底"},
    {"zimojiafan", "自摸加番"},
    {"yaojiujiangdui", "幺九将对"},
    {"jingougou", "金钩钩"},
    {"zhigangcagua", "直杠擦挂"},
    {"jishiyu", "及时雨"},
    {"sanhuaqihu", "三花起胡"},
    {"yifanqihu", "一番起胡"},
    {"kechi", "可吃"},
    {"xiazui", "下嘴"},
    {"buxiazui", "不下嘴"},
    {"zhuangjia2di", "庄加2底"},
    {"wuhongzhongjiayidi", "无红中加1底"},
    {"qianggangbaosanjia", "抢杠包三家"},
    {"wumasuanquanma", "无马算全马"},
    {"quanmajia1ma", "全马加1马"},
}};

struct FriendRoomPlayerRankingRow {
  std::string_view title;
  int r;
  int g;
  int b;
};

inline constexpr std::array<FriendRoomPlayerRankingRow, 4> FriendRoomPlayerRankingStruct{{
    {"第一名", 255, 227, 0},
    {"第二名", 206, 206, 206},
    {"第三名", 140, 85, 65},
    {"第四名", 130, 130, 130},
}};

// Key-value store key of the last room number the player entered.
inline constexpr std::string_view kRoomNumberKey = "roomNumberKey";

class FriendRoomInfo {
 public:
  FriendRoomInfo();
  ~FriendRoomInfo();
  FriendRoomInfo(const FriendRoomInfo&) = delete;
  FriendRoomInfo& operator=(const FriendRoomInfo&) = delete;

  static FriendRoomInfo& getInstance();
  static void releaseInstance();

  // Set when a player is sent back to the room; nothing reads it.
  static inline bool g_isReturnFriendRoom = false;

  // "rizirave" (10007), "doziriruzid" (10008), "anqingmj" (10019), "rerovazizid" (10006);
  // absent for any other game id.
  const std::optional<std::string>& getGameType() const;
  std::optional<int> getGameID() const;

  // Ends a room on the client side: not a friend room any more, the room-ended flag down, the
  // room emptied. The configuration and the options of the player's room are kept.
  void clearData();

  // The 22013 body: its `coI` text is decoded and kept whole. A `coI` that is absent, not a
  // text, not JSON or not a JSON object gives an empty configuration.
  void setRoomBaseInfo(const nlohmann::json& body);
  const FriendRoomBaseInfo& getRoomBaseInfo() const;
  // The configuration, whatever the id.
  const FriendRoomBaseInfo& getRoomInfoByGameID(std::int64_t gameId) const;
  std::optional<std::string> getReViewVersion() const;
  // True only when the configuration's `isNeedRoomFee` is exactly the text "N".
  bool isFreeActivities() const;
  // {`roS`, `roS0`: the round count of the player's room (0 without one), `an`: the
  // configuration's `difen` as sent}.
  nlohmann::json getCurRoomBaseInfo() const;

  void setRoomInfo(const nlohmann::json& body);
  const FriendRoomSceneInfo& getRoomInfo() const;
  std::int64_t getRoomId() const;  // the room's `pa`
  void setRoomId(std::int64_t roomNumber);
  bool isRoomMain(std::int64_t userId) const;
  std::optional<std::int64_t> getRoomMainID() const;
  std::optional<FriendRoomPlayer> getRoomPlayerListInfo(std::int64_t userId) const;
  std::optional<std::string> getPalyerNameByID(std::int64_t userId) const;
  std::size_t getRoomPlayerNum() const;
  void removeRoomPlayerInfo(std::int64_t userId);
  // Sorts the room's `pl` by rank (`ra`, ascending; equal ranks keep their order) and
  // returns it.
  std::vector<FriendRoomPlayer> sortPlayerInfo();

  void setSelectRoomInfo(const nlohmann::json& body);
  const std::optional<FriendRoomSelectInfo>& getSelectRoomInfo() const;
  // The room's rule names in the order of `wa`, each two blanks and the option's `ch`. A
  // title the option table lacks (an empty item included) is left out.
  std::vector<std::string> getPlayingInfo() const;
  // The round count of the player's room; 0 without one or without `roS`.
  std::int64_t getTotalCount() const;
  // Rounds left: the total less the room's `noRS` (0 when absent); 0 without the options of
  // the player's room.
  std::int64_t getShengYuCount() const;

  void setMoneyInfo(const nlohmann::json& body);
  const nlohmann::json& getMoneyInfo() const;

  bool isFriendRoom() const;
  StartGameType getStartGameType() const;
  // Written by the game manager when a friend-room game is entered and by the main hall when
  // one is resumed.
  void setStartGameType(StartGameType type);
  bool isGameEnd() const;
  void setGameEnd(bool ended);
  bool getRoomConfigSucess() const;

  // Keeps the room number as the player typed it (six digits, as text), so that a number
  // with a leading zero is offered again as it was.
  void saveNumber(std::string_view roomNumber);
  // The last saved room number; "" when none.
  std::string getSavedNumber() const;

  static const FriendRoomPlayingRow* getPlayingInfoByTitle(std::string_view title);
  static const FriendRoomPlayingRow* getPlayingInfoByChina(std::string_view name);

 private:
  std::optional<std::string> m_gameType;
  FriendRoomBaseInfo m_roomBaseInfo;
  FriendRoomSceneInfo m_roomInfo;
  std::optional<FriendRoomSelectInfo> m_selectRoomInfo;
  std::unique_ptr<nlohmann::json> m_moneyInfo;
  StartGameType m_isFriendRoom = StartGameType::NONE;
  bool m_gameEnd = false;
  bool m_getRoomConfigSucess = false;
};

// Global alias of the record.
FriendRoomInfo& kFriendRoomInfo();

}  // namespace app

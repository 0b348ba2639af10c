/*
 * Holds the friend-room state that the windows read and the server messages fill. Message bodies
 * replace whole sub-records, while edits to the current room copy its JSON, change the copy and
 * rebuild the record, so the parsed fields and the raw data stay in step. The two static lookups
 * at the end translate between a rule's protocol title and its display name.
 */
#include "app/hall/friendRoom/FriendRoomInfo.h"

#include "app/common/Singletons.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/common/config.h"
#include "app/common/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Json.h"

namespace app {
namespace {

// The holder is a function-local static, so it is built on first use and does not depend on the
// initialisation order of other files.
Singleton<FriendRoomInfo>& instance() {
  static Singleton<FriendRoomInfo> record;
  return record;
}

struct GameRow {
  int id;
  std::string_view type;
};

// Links game ids and type names in both directions: the constructor goes from id to type,
// `getGameID` from type back to id. Both columns must stay free of duplicates for the round trip
// to give the same id.
constexpr std::array<GameRow, 4> kGames{{
    {10007, "rizirave"},
    {10008, "doziriruzid"},
    {10019, "anqingmj"},
    {10006, "rerovazizid"},
}};

}  // namespace

// The money record starts as an empty object, so `getMoneyInfo` can dereference the pointer before
// any message has arrived.
FriendRoomInfo::FriendRoomInfo()
    : m_moneyInfo(std::make_unique<nlohmann::json>(nlohmann::json::object())) {
  const int gameId = G().CONFIG_GAEMID;
  for (const GameRow& row : kGames) {
    if (row.id == gameId) m_gameType = std::string(row.type);
  }
  // An unlisted id is only logged; the type stays absent and `getGameID` then returns nothing.
  if (!m_gameType) Log::i("FriendRoomInfo", fmt::format("不存在当前游戏ID:{},配置错误", gameId));
}

// Defined here because the header only forward-declares the JSON type, and destroying the
// `unique_ptr` needs the complete one.
FriendRoomInfo::~FriendRoomInfo() = default;

FriendRoomInfo& FriendRoomInfo::getInstance() {
  return instance().get();
}

// The next `getInstance` builds a new record, so a reference taken earlier must not be kept across
// this call.
void FriendRoomInfo::releaseInstance() { instance().release(); }

FriendRoomInfo& kFriendRoomInfo() { return FriendRoomInfo::getInstance(); }

const std::optional<std::string>& FriendRoomInfo::getGameType() const { return m_gameType; }

std::optional<int> FriendRoomInfo::getGameID() const {
  if (!m_gameType) return std::nullopt;
  for (const GameRow& row : kGames) {
    if (row.type == *m_gameType) return row.id;
  }
  return std::nullopt;
}

void FriendRoomInfo::clearData() {
  Log::i("FriendRoomInfo", "clearData");
  m_isFriendRoom = StartGameType::NONE;
  m_gameEnd = false;
  // Rebuilding the room from nothing drops its number, owner and players together.
  m_roomInfo = FriendRoomSceneInfo();
}

void FriendRoomInfo::setRoomBaseInfo(const nlohmann::json& body) {
  const std::string text = engine::jsonString(body, "coI");
  std::optional<nlohmann::json> config = engine::decodeJson(text);
  // Valid JSON that is not an object, such as a list or a bare number, is turned away here too.
  if (!config || !config->is_object()) {
    // A broken configuration must not leave the last one in place looking current.
    Log::i("FriendRoomInfo", "room configuration coI unreadable");
    m_roomBaseInfo = FriendRoomBaseInfo();
    return;
  }
  m_roomBaseInfo = FriendRoomBaseInfo(*config);
}

const FriendRoomBaseInfo& FriendRoomInfo::getRoomBaseInfo() const { return m_roomBaseInfo; }

// The id is ignored, since one configuration is held at a time.
const FriendRoomBaseInfo& FriendRoomInfo::getRoomInfoByGameID(std::int64_t) const {
  return m_roomBaseInfo;
}

std::optional<std::string> FriendRoomInfo::getReViewVersion() const {
  return m_roomBaseInfo.reviewVersion();
}

// An absent value or any text other than "N" means that rooms cost a fee.
bool FriendRoomInfo::isFreeActivities() const { return m_roomBaseInfo.isNeedRoomFee() == "N"; }

nlohmann::json FriendRoomInfo::getCurRoomBaseInfo() const {
  const std::int64_t rounds = getTotalCount();
  return nlohmann::json{{"roS", rounds}, {"roS0", rounds}, {"an", m_roomBaseInfo.difen()}};
}

void FriendRoomInfo::setRoomInfo(const nlohmann::json& body) {
  m_roomInfo = FriendRoomSceneInfo(body);
}

const FriendRoomSceneInfo& FriendRoomInfo::getRoomInfo() const { return m_roomInfo; }

std::int64_t FriendRoomInfo::getRoomId() const { return m_roomInfo.pa(); }

void FriendRoomInfo::setRoomId(std::int64_t roomNumber) {
  // Starts from the present room so that its other fields survive, or from an empty object when
  // there is no room data, since a key can only be set on an object.
  nlohmann::json room =
      m_roomInfo.data().is_object() ? m_roomInfo.data() : nlohmann::json::object();
  room["pa"] = roomNumber;
  m_roomInfo = FriendRoomSceneInfo(room);
}

// An absent owner compares unequal to every id, so nobody is the owner until the room names one.
bool FriendRoomInfo::isRoomMain(std::int64_t userId) const { return m_roomInfo.owI() == userId; }

std::optional<std::int64_t> FriendRoomInfo::getRoomMainID() const { return m_roomInfo.owI(); }

std::optional<FriendRoomPlayer> FriendRoomInfo::getRoomPlayerListInfo(std::int64_t userId) const {
  return m_roomInfo.findPlayer(userId);
}

std::optional<std::string> FriendRoomInfo::getPalyerNameByID(std::int64_t userId) const {
  if (auto player = m_roomInfo.findPlayer(userId)) return player->niN;
  return std::nullopt;
}

std::size_t FriendRoomInfo::getRoomPlayerNum() const { return m_roomInfo.playerCount(); }

void FriendRoomInfo::removeRoomPlayerInfo(std::int64_t userId) {
  const nlohmann::json& players = engine::jsonArray(m_roomInfo.data(), "pl");
  auto it = std::find_if(players.begin(), players.end(), [userId](const nlohmann::json& entry) {
    // The presence check comes first because `at` throws on a missing key.
    return engine::jsonHas(entry, "usI") && engine::jsonAsInt64(entry.at("usI")) == userId;
  });
  // Also covers a room without a `pl` list, so `room["pl"]` below never creates one.
  if (it == players.end()) return;
  nlohmann::json room = m_roomInfo.data();
  // The iterator belongs to the stored list, not to the copy, so it is turned into an index: a
  // match on the third player erases element 2 of the copy.
  room["pl"].erase(static_cast<std::size_t>(it - players.begin()));
  m_roomInfo = FriendRoomSceneInfo(room);
}

std::vector<FriendRoomPlayer> FriendRoomInfo::sortPlayerInfo() {
  // With no players the sort is skipped, which also keeps `room["pl"]` from adding a null entry to
  // the room.
  if (!engine::jsonArray(m_roomInfo.data(), "pl").empty()) {
    nlohmann::json room = m_roomInfo.data();
    nlohmann::json& players = room["pl"];
    std::stable_sort(players.begin(), players.end(),
                     [](const nlohmann::json& a, const nlohmann::json& b) {
                       // A player without `ra` counts as rank 0 and comes first: ranks 2, none, 1
                       // are ordered none, 1, 2.
                       return engine::jsonInt64(a, "ra", 0) < engine::jsonInt64(b, "ra", 0);
                     });
    // The sorted order is stored, so later readers of the room see it as well, not just this
    // caller.
    m_roomInfo = FriendRoomSceneInfo(room);
  }
  return m_roomInfo.pl();
}

void FriendRoomInfo::setSelectRoomInfo(const nlohmann::json& body) {
  // Replaces the options of an earlier room completely; nothing is merged.
  m_selectRoomInfo.emplace(body);
}

const std::optional<FriendRoomSelectInfo>& FriendRoomInfo::getSelectRoomInfo() const {
  return m_selectRoomInfo;
}

std::vector<std::string> FriendRoomInfo::getPlayingInfo() const {
  std::vector<std::string> names;
  if (!m_selectRoomInfo) return names;
  for (const std::string& title : m_selectRoomInfo->wa()) {
    const FriendRoomPlayingRow* row = getPlayingInfoByTitle(title);
    if (row == nullptr) {
      // A newer server may offer options this client does not know; they are left out
      // rather than shown as protocol words.
      Log::i("FriendRoomInfo", "unknown rule title", title);
      continue;
    }
    names.push_back(fmt::format("  {}", row->ch));
  }
  return names;
}

std::int64_t FriendRoomInfo::getTotalCount() const {
  return m_selectRoomInfo ? m_selectRoomInfo->roS() : 0;
}

std::int64_t FriendRoomInfo::getShengYuCount() const {
  // Without the room's options there is no total to count down from.
  if (!m_selectRoomInfo) return 0;
  // With 8 rounds in total and `noRS` at 3, 5 are left.
  return getTotalCount() - m_roomInfo.noRS();
}

void FriendRoomInfo::setMoneyInfo(const nlohmann::json& body) { *m_moneyInfo = body; }

const nlohmann::json& FriendRoomInfo::getMoneyInfo() const { return *m_moneyInfo; }

// A `MATCH` game is not a friend room, so this is false for it as for `NONE`.
bool FriendRoomInfo::isFriendRoom() const { return m_isFriendRoom == StartGameType::FIRENDROOM; }

StartGameType FriendRoomInfo::getStartGameType() const { return m_isFriendRoom; }

void FriendRoomInfo::setStartGameType(StartGameType type) { m_isFriendRoom = type; }

bool FriendRoomInfo::isGameEnd() const { return m_gameEnd; }

void FriendRoomInfo::setGameEnd(bool ended) { m_gameEnd = ended; }

bool FriendRoomInfo::getRoomConfigSucess() const { return m_getRoomConfigSucess; }

void FriendRoomInfo::saveNumber(std::string_view roomNumber) {
  engine::KeyValueStore::getInstance().setStringForKey(kRoomNumberKey, roomNumber);
}

std::string FriendRoomInfo::getSavedNumber() const {
  return engine::KeyValueStore::getInstance().getStringForKey(kRoomNumberKey, "");
}

// Needs an exact match. The pointer leads into the constant table, so it stays valid for the whole
// run and must not be freed; an unknown title gives null, which callers have to check.
const FriendRoomPlayingRow* FriendRoomInfo::getPlayingInfoByTitle(std::string_view title) {
  for (const FriendRoomPlayingRow& row : FriendRoomGamePalyingName) {
    if (row.title == title) return &row;
  }
  return nullptr;
}

// Matches the bare display name: "换三张" finds its row, but a line from `getPlayingInfo` does not,
// because of its two leading blanks.
const FriendRoomPlayingRow* FriendRoomInfo::getPlayingInfoByChina(std::string_view name) {
  for (const FriendRoomPlayingRow& row : FriendRoomGamePalyingName) {
    if (row.ch == name) return &row;
  }
  return nullptr;
}

}  // namespace app

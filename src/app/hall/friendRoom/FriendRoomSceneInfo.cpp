/*
 * Gives typed read access to one friend-room record. The accessors look their fields up at the
 * time of the call in an immutable JSON document behind a shared pointer; nothing is parsed ahead
 * or cached. Copies of an object share that document, so a changed room needs a new object.
 */
#include "app/hall/friendRoom/FriendRoomSceneInfo.h"

#include "engine/util/Json.h"

namespace app {

FriendRoomSceneInfo::FriendRoomSceneInfo()
    : m_data(std::make_shared<const nlohmann::json>(nlohmann::json::object())) {}

FriendRoomSceneInfo::FriendRoomSceneInfo(const nlohmann::json& body)
    : m_data(std::make_shared<const nlohmann::json>(body)) {}

std::int64_t FriendRoomSceneInfo::pa() const { return engine::jsonInt64(*m_data, "pa", 0); }

const nlohmann::json& FriendRoomSceneInfo::roI() const {
  // The static null gives the reference a target that outlives the call; the other branch points
  // into m_data and lasts only as long as that document.
  static const nlohmann::json kAbsent;
  return engine::jsonHas(*m_data, "roI") ? m_data->at("roI") : kAbsent;
}

std::optional<std::int64_t> FriendRoomSceneInfo::owI() const {
  if (!engine::jsonHas(*m_data, "owI")) return std::nullopt;
  return engine::jsonAsInt64(m_data->at("owI"));
}

std::int64_t FriendRoomSceneInfo::noRS() const { return engine::jsonInt64(*m_data, "noRS", 0); }

std::vector<FriendRoomPlayer> FriendRoomSceneInfo::pl() const {
  std::vector<FriendRoomPlayer> players;
  for (const nlohmann::json& entry : engine::jsonArray(*m_data, "pl")) {
    if (entry.is_object()) players.push_back(FriendRoomPlayer::fromJson(entry));
  }
  return players;
}

std::size_t FriendRoomSceneInfo::playerCount() const {
  std::size_t count = 0;
  for (const nlohmann::json& entry : engine::jsonArray(*m_data, "pl")) {
    // The same test as in pl(), so the count equals pl().size() without building the players.
    if (entry.is_object()) ++count;
  }
  return count;
}

std::optional<FriendRoomPlayer> FriendRoomSceneInfo::findPlayer(std::int64_t userId) const {
  for (const nlohmann::json& entry : engine::jsonArray(*m_data, "pl")) {
    // Entries without a usI are passed over, and the first match in list order wins.
    if (engine::jsonHas(entry, "usI") && engine::jsonAsInt64(entry.at("usI")) == userId) {
      return FriendRoomPlayer::fromJson(entry);
    }
  }
  return std::nullopt;
}

const nlohmann::json& FriendRoomSceneInfo::data() const { return *m_data; }

}  // namespace app

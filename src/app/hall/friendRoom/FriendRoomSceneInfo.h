#pragma once
// The friend room the player sits in: the body of message 22006, kept whole and replaced by
// each new one. Empty until the first 22006 and after `clearData`.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "app/hall/friendRoom/FriendRoomPlayer.h"

namespace app {

class FriendRoomSceneInfo {
 public:
  FriendRoomSceneInfo();  // the empty room
  explicit FriendRoomSceneInfo(const nlohmann::json& body);

  std::int64_t pa() const;                  // six-digit room number; 0 when absent
  const nlohmann::json& roI() const;        // room id as received (null when absent)
  std::optional<std::int64_t> owI() const;  // owner's user id
  std::int64_t noRS() const;                // rounds played so far; 0 when absent

  // The seated players in the order received; entries that are not records are skipped.
  std::vector<FriendRoomPlayer> pl() const;
  std::size_t playerCount() const;
  // The first player whose `usI` is the number `userId`.
  std::optional<FriendRoomPlayer> findPlayer(std::int64_t userId) const;

  const nlohmann::json& data() const;

 private:
  std::shared_ptr<const nlohmann::json> m_data;
};

}  // namespace app

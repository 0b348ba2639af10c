#pragma once
// The server's friend-room configuration: the JSON object carried as text in the `coI` of
// message 22013, kept whole. Until the first 22013 (and after one whose `coI` cannot be read)
// it is an empty record: every list empty, every text "".
//
// The bar-list fields ("8|16", the round counts, fees, option titles and base scores) are
// split at "|": an absent or empty text gives no item, empty items are kept.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace app {

class FriendRoomBaseInfo {
 public:
  FriendRoomBaseInfo();  // the empty record
  explicit FriendRoomBaseInfo(const nlohmann::json& config);

  // Round counts a room may be created with, in display order.
  std::vector<std::string> roundSum() const;
  // The diamond fee of each round count (item i belongs to item i of `roundSum`).
  std::vector<std::string> RoomFeeSum() const;
  // Titles of the rule options offered at creation.
  std::vector<std::string> wanfa() const;
  // Base scores offered.
  std::vector<std::string> jiadi() const;
  // The room's base score as sent (null when absent).
  const nlohmann::json& difen() const;
  std::optional<std::string> reviewVersion() const;
  std::optional<std::string> isNeedRoomFee() const;
  std::optional<std::int64_t> gameId() const;
  std::string shareTitle() const;  // the letter "d" marks where the room number goes
  std::string shareDesc() const;   // each letter "d" takes the next value in turn
  std::string shareLink() const;
  std::string downloadLink() const;
  std::string dwShareTitle() const;
  std::string dwShareDesc() const;

  bool empty() const;
  const nlohmann::json& data() const;

 private:
  std::shared_ptr<const nlohmann::json> m_data;
};

}  // namespace app

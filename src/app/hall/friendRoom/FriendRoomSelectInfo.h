#pragma once
// The options of the player's friend room: the body of the create reply (22004) or the enter
// reply (22005), kept whole as received (a replay stores its first recorded message here).
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace app {

class FriendRoomSelectInfo {
 public:
  explicit FriendRoomSelectInfo(const nlohmann::json& body);

  // The reply's result.
  std::optional<std::int64_t> re() const;
  // The round count, sent as a number or as the text of one ("8"); 0 when absent or
  // unreadable. A fraction is cut toward zero.
  std::int64_t roS() const;
  // The room's rule-option titles (the bar-list `wa`).
  std::vector<std::string> wa() const;
  // The base score (changzhoumj rooms), as sent; null when absent.
  const nlohmann::json& ji() const;
  // The owner's nickname.
  std::string niN() const;

  const nlohmann::json& data() const;

 private:
  std::shared_ptr<const nlohmann::json> m_data;
};

}  // namespace app

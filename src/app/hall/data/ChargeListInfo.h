#pragma once
// The charge items and the charge environment (where a purchase was started, for which game
// and room).
//
// Nothing in this build fills the charge list or the open charge list, so `getChargeInfo`
// finds nothing; the environment is set by the game manager and the table's prompts.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace app {

class ChargeListInfo {
 public:
  // Where a charge was started.
  static constexpr int RECHARGE_PATH_FAST = 1;
  static constexpr int RECHARGE_PATH_STORE = 2;
  static constexpr int RECHARGE_PATH_BREAK = 3;
  static constexpr int RECHARGE_PATH_ROOM = 4;

  ChargeListInfo();
  ~ChargeListInfo();
  ChargeListInfo(const ChargeListInfo&) = delete;
  ChargeListInfo& operator=(const ChargeListInfo&) = delete;

  static ChargeListInfo& getInstance();
  static void releaseInstance();

  // Items {`Id` product id, `pa0` price in yuan, `trI` "type:amount,..."}; a value that is
  // not a list leaves the list empty.
  void setChargeList(const nlohmann::json& list);
  const nlohmann::json& getChargeList() const;
  // The open charge list, absent (null) until set.
  void setOpenChargeList(const nlohmann::json& list);
  const nlohmann::json* getOpenChargeList() const;
  // The first item whose `Id` equals `id` (same JSON type and value), or null.
  const nlohmann::json* getChargeInfo(const nlohmann::json& id) const;

  void setChargeEnvironment(int path, std::int64_t gameId, std::int64_t roomId);
  int getChargePath() const;       // RECHARGE_PATH_STORE until set
  std::int64_t getGameId() const;  // 0 until set
  std::int64_t getRoomId() const;  // 0 until set

 private:
  std::unique_ptr<nlohmann::json> m_dataList;
  std::unique_ptr<nlohmann::json> m_gameOpenList;  // null while absent
  std::optional<int> m_path;
  std::optional<std::int64_t> m_gameId;
  std::optional<std::int64_t> m_roomId;
};

// Global alias of the record.
ChargeListInfo& kChargeListInfo();

}  // namespace app

/*
 * Holds one shared record of charge items plus the path, game id and room id of a purchase, and
 * answers lookups on them. The item list exists from construction and stays an array whatever is
 * passed in, so readers can loop over it unchecked, while the open list is null until set.
 */
#include "app/hall/data/ChargeListInfo.h"

#include "app/common/Singletons.h"

#include "engine/util/Json.h"

namespace app {
namespace {

Singleton<ChargeListInfo>& instance() {
  static Singleton<ChargeListInfo> record;
  return record;
}

}  // namespace

ChargeListInfo::ChargeListInfo()
    : m_dataList(std::make_unique<nlohmann::json>(nlohmann::json::array())) {}

ChargeListInfo::~ChargeListInfo() = default;

ChargeListInfo& ChargeListInfo::getInstance() {
  return instance().get();
}

void ChargeListInfo::releaseInstance() { instance().release(); }

ChargeListInfo& kChargeListInfo() { return ChargeListInfo::getInstance(); }

void ChargeListInfo::setChargeList(const nlohmann::json& list) {
  *m_dataList = list.is_array() ? list : nlohmann::json::array();
}

const nlohmann::json& ChargeListInfo::getChargeList() const { return *m_dataList; }

void ChargeListInfo::setOpenChargeList(const nlohmann::json& list) {
  // Each call builds a new object, so a pointer obtained earlier from getOpenChargeList is no
  // longer valid afterwards.
  m_gameOpenList = std::make_unique<nlohmann::json>(list);
}

const nlohmann::json* ChargeListInfo::getOpenChargeList() const { return m_gameOpenList.get(); }

const nlohmann::json* ChargeListInfo::getChargeInfo(const nlohmann::json& id) const {
  for (const nlohmann::json& item : *m_dataList) {
    // The comparison is between JSON values, so the text "5" does not match the number 5. The
    // returned pointer refers into the list and lasts until the list is next replaced.
    if (engine::jsonHas(item, "Id") && item.at("Id") == id) return &item;
  }
  return nullptr;
}

void ChargeListInfo::setChargeEnvironment(int path, std::int64_t gameId, std::int64_t roomId) {
  m_path = path;
  m_gameId = gameId;
  m_roomId = roomId;
}

int ChargeListInfo::getChargePath() const { return m_path.value_or(RECHARGE_PATH_STORE); }

std::int64_t ChargeListInfo::getGameId() const { return m_gameId.value_or(0); }

std::int64_t ChargeListInfo::getRoomId() const { return m_roomId.value_or(0); }

}  // namespace app

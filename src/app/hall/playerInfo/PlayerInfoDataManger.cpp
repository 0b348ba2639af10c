/*
 * Keeps the ranking lists in a singleton created on first use and hands out references, so callers
 * read and overwrite the JSON in place. The constructor runs the reset, which gives each pointer a
 * value, so the accessors dereference without a null test. A reset replaces the objects
 * themselves: a reference taken before it dangles afterwards.
 */
#include "app/hall/playerInfo/PlayerInfoDataManger.h"

#include "app/common/Singletons.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace app {
namespace {

using Json = nlohmann::json;

// A function-local static, so the holder exists whenever the first caller needs it, whatever the
// order of static initialisation.
Singleton<PlayerInfoDataManger>& instance() {
  static Singleton<PlayerInfoDataManger> cache;
  return cache;
}

std::unique_ptr<Json> emptyList() { return std::make_unique<Json>(Json::array()); }

}  // namespace

PlayerInfoDataManger::PlayerInfoDataManger() { resetPlayerInfoData(); }

// Defined here because the header only forward-declares the JSON type, and unique_ptr needs it
// complete to delete it.
PlayerInfoDataManger::~PlayerInfoDataManger() = default;

PlayerInfoDataManger& PlayerInfoDataManger::getInstance() {
  return instance().get();
}

void PlayerInfoDataManger::releaseInstance() {
  if (PlayerInfoDataManger* cache = instance().find()) cache->resetPlayerInfoData();
  instance().release();
}

PlayerInfoDataManger& kPlayerInfoDataManger() { return PlayerInfoDataManger::getInstance(); }

void PlayerInfoDataManger::resetPlayerInfoData() {
  m_winRateRankRecord = emptyList();
  m_gradeRankRecord = emptyList();
  m_fortuneRankRecord = emptyList();
  m_selfFortuneRankRecord = std::make_unique<Json>(Json::object());
  m_pokerTypeRankRecord = emptyList();
  for (auto& list : m_selfBrokeRankRecord) list = emptyList();
  for (auto& list : m_otherBrokeRankRecord) list = emptyList();
  m_reqSelfBrokeRankRecord.fill(false);
  m_reqOtherBrokeRankRecord.fill(false);
}

// Orders count from 1 and slots from 0: order 3 is slot 2, while 0 and 4 give null. The test must
// come before the indexing, which checks no bounds.
Json* PlayerInfoDataManger::selfBrokeRankRecord(int orderType) {
  return validOrder(orderType) ? m_selfBrokeRankRecord[orderType - 1].get() : nullptr;
}

Json* PlayerInfoDataManger::otherBrokeRankRecord(int orderType) {
  return validOrder(orderType) ? m_otherBrokeRankRecord[orderType - 1].get() : nullptr;
}

bool PlayerInfoDataManger::reqSelfBrokeRankRecord(int orderType) const {
  return validOrder(orderType) && m_reqSelfBrokeRankRecord[orderType - 1];
}

bool PlayerInfoDataManger::reqOtherBrokeRankRecord(int orderType) const {
  return validOrder(orderType) && m_reqOtherBrokeRankRecord[orderType - 1];
}

void PlayerInfoDataManger::setReqSelfBrokeRankRecord(int orderType, bool received) {
  if (validOrder(orderType)) m_reqSelfBrokeRankRecord[orderType - 1] = received;
}

void PlayerInfoDataManger::setReqOtherBrokeRankRecord(int orderType, bool received) {
  if (validOrder(orderType)) m_reqOtherBrokeRankRecord[orderType - 1] = received;
}

// A bankruptcy list that arrived empty still makes this false through its flag.
bool PlayerInfoDataManger::isEmpty() const {
  auto empty = [](const std::unique_ptr<Json>& list) { return list->empty(); };
  return empty(m_winRateRankRecord) && empty(m_gradeRankRecord) && empty(m_fortuneRankRecord) &&
         empty(m_selfFortuneRankRecord) && empty(m_pokerTypeRankRecord) &&
         std::all_of(m_selfBrokeRankRecord.begin(), m_selfBrokeRankRecord.end(), empty) &&
         std::all_of(m_otherBrokeRankRecord.begin(), m_otherBrokeRankRecord.end(), empty) &&
         std::none_of(m_reqSelfBrokeRankRecord.begin(), m_reqSelfBrokeRankRecord.end(), [](bool b) { return b; }) &&
         std::none_of(m_reqOtherBrokeRankRecord.begin(), m_reqOtherBrokeRankRecord.end(), [](bool b) { return b; });
}

}  // namespace app

#pragma once
// The ranking cache of the player-info centre: the ranking lists the centre fetched during one
// visit, read again by the statistics windows it opens, so a second tap on a ranking button
// opens its window without asking the server again.
//
//   list                          filled from               content
//   winRateRankRecord             50004 `li`                win-rate rows
//   gradeRankRecord               50006 `li`                grade rows
//   fortuneRankRecord             50012 `li`, every page    bean-ranking rows, merged in
//                                                           arrival order, own rows excluded
//   selfFortuneRankRecord         the last row of a page    the player's own row (a record)
//   pokerTypeRankRecord           50010 `li`                best-hand rows
//   otherBrokeRankRecord(t)       50202 `li` of order t     players the player bankrupted
//   selfBrokeRankRecord(t)        50204 `li` of order t     the player's own bankruptcies
//   reqOther/SelfBrokeRankRecord(t)                         that list has arrived
//
// Order types t of the bankruptcy lists: 1 by time, 2 by beans, 3 by count. The lists are JSON
// arrays holding the server's rows as they came (the own row is an object); the caller decides
// what a row means.
//
// `resetPlayerInfoData` empties every list and clears the six flags; it runs when the cache is
// created, when it is released, and each time the centre is shown, so a cache never outlives
// the visit that filled it.
#include <array>
#include <memory>

#include <nlohmann/json_fwd.hpp>

namespace app {

class PlayerInfoDataManger {
 public:
  static constexpr int kOrderTypes = 3;

  PlayerInfoDataManger();
  ~PlayerInfoDataManger();
  PlayerInfoDataManger(const PlayerInfoDataManger&) = delete;
  PlayerInfoDataManger& operator=(const PlayerInfoDataManger&) = delete;

  static PlayerInfoDataManger& getInstance();
  // Empties the cache and drops it; the next use creates it anew.
  static void releaseInstance();

  void resetPlayerInfoData();

  nlohmann::json& winRateRankRecord() { return *m_winRateRankRecord; }
  nlohmann::json& gradeRankRecord() { return *m_gradeRankRecord; }
  nlohmann::json& fortuneRankRecord() { return *m_fortuneRankRecord; }
  nlohmann::json& selfFortuneRankRecord() { return *m_selfFortuneRankRecord; }
  nlohmann::json& pokerTypeRankRecord() { return *m_pokerTypeRankRecord; }

  // The list of an order type 1 to 3; null for any other order type (a reply the server
  // numbered wrongly has nowhere to go).
  nlohmann::json* selfBrokeRankRecord(int orderType);
  nlohmann::json* otherBrokeRankRecord(int orderType);
  // Received flags; false for an order type outside 1 to 3, whose setter does nothing.
  bool reqSelfBrokeRankRecord(int orderType) const;
  bool reqOtherBrokeRankRecord(int orderType) const;
  void setReqSelfBrokeRankRecord(int orderType, bool received);
  void setReqOtherBrokeRankRecord(int orderType, bool received);

  // True when every list is empty and no flag is set (a fresh visit).
  bool isEmpty() const;

 private:
  static bool validOrder(int orderType) { return orderType >= 1 && orderType <= kOrderTypes; }

  std::unique_ptr<nlohmann::json> m_winRateRankRecord;
  std::unique_ptr<nlohmann::json> m_gradeRankRecord;
  std::unique_ptr<nlohmann::json> m_fortuneRankRecord;
  std::unique_ptr<nlohmann::json> m_selfFortuneRankRecord;
  std::unique_ptr<nlohmann::json> m_pokerTypeRankRecord;
  std::array<std::unique_ptr<nlohmann::json>, kOrderTypes> m_selfBrokeRankRecord;
  std::array<std::unique_ptr<nlohmann::json>, kOrderTypes> m_otherBrokeRankRecord;
  std::array<bool, kOrderTypes> m_reqSelfBrokeRankRecord{};
  std::array<bool, kOrderTypes> m_reqOtherBrokeRankRecord{};
};

// Global alias of the cache.
PlayerInfoDataManger& kPlayerInfoDataManger();

}  // namespace app

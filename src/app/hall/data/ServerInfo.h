#pragma once
// What the server tells the client about itself at sign-in (message 10005), and the hall's
// scrolling notice (message 60011).
//
// Each 10005 replaces the whole record; a body that is not a record leaves an empty one, so
// every getter gives its default.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace app {

class ServerInfo {
 public:
  ServerInfo();
  ~ServerInfo();
  ServerInfo(const ServerInfo&) = delete;
  ServerInfo& operator=(const ServerInfo&) = delete;

  static ServerInfo& getInstance();
  static void releaseInstance();

  void setData(const nlohmann::json& body);

  // `syT`, the server's time in milliseconds; before any 10005 (or without `syT`) the
  // device's time in whole seconds times 1000.
  std::int64_t getServerTime() const;
  // `heIURL`, where head images are downloaded from; "" when absent.
  std::string getHeadUrl() const;
  std::optional<std::string> getImgUrl() const;        // `imURL`
  std::optional<std::string> getZipUrl() const;        // `gaZURL`
  std::optional<std::string> getRechargeInfo() const;  // `reT`, the diamond button's text
  std::optional<std::string> getMainAdUrl() const;     // `adURL`, the hall's advertisement
  std::optional<std::string> getRecordUrl() const;     // `reURL`, base of recorded games
  // The whole 10005 record (an empty record before the first).
  const nlohmann::json& getChargeList() const;

  void setAdTxt(std::string text);
  const std::optional<std::string>& getAdTxt() const;

 private:
  std::unique_ptr<nlohmann::json> m_data;
  std::optional<std::string> m_adTxt;
};

// Global alias of the record.
ServerInfo& kServerInfo();

}  // namespace app

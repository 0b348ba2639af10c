#pragma once
// The server's system configuration (the list `li` of message 50208): records
// {`ke`: key text, `va`: value}, replaced whole by each message.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace app {

class SystemConfig {
 public:
  SystemConfig();
  ~SystemConfig();
  SystemConfig(const SystemConfig&) = delete;
  SystemConfig& operator=(const SystemConfig&) = delete;

  static SystemConfig& getInstance();
  static void releaseInstance();

  // Keeps `li` as given when it is a list; anything else (an absent `li` included) leaves
  // the configuration absent.
  void setSystemConfigList(const nlohmann::json& list);
  // The list, or null while absent. An empty list before the first message.
  const nlohmann::json* getSystemConfigList() const;

  // `va` of the first entry whose `ke` is `key`, or null.
  const nlohmann::json* getValue(std::string_view key) const;
  // The same as display text: a text as it is, a number in decimal, "" for anything else
  // and for a missing key (the award amounts next to the profile's binding items).
  std::string getValueText(std::string_view key) const;

 private:
  std::unique_ptr<nlohmann::json> m_dataList;  // null while absent
};

// Global alias of the record.
SystemConfig& kSystemConfig();

}  // namespace app

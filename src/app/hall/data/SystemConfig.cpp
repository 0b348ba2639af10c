/*
 * Holds a private copy of the server's configuration list and searches it from the front on each
 * lookup. The list pointer is null after a message without a usable list, so the lookups check it
 * before walking the entries.
 */
#include "app/hall/data/SystemConfig.h"

#include "app/common/Singletons.h"

#include <fmt/format.h>

#include "engine/util/Json.h"

namespace app {
namespace {

Singleton<SystemConfig>& instance() {
  static Singleton<SystemConfig> record;
  return record;
}

}  // namespace

SystemConfig::SystemConfig()
    : m_dataList(std::make_unique<nlohmann::json>(nlohmann::json::array())) {}

SystemConfig::~SystemConfig() = default;

SystemConfig& SystemConfig::getInstance() {
  return instance().get();
}

void SystemConfig::releaseInstance() { instance().release(); }

SystemConfig& kSystemConfig() { return SystemConfig::getInstance(); }

void SystemConfig::setSystemConfigList(const nlohmann::json& list) {
  if (list.is_array()) {
    // A new object replaces the old one, so pointers handed out earlier by `getSystemConfigList`
    // or `getValue` end here.
    m_dataList = std::make_unique<nlohmann::json>(list);
  } else {
    m_dataList.reset();
  }
}

const nlohmann::json* SystemConfig::getSystemConfigList() const { return m_dataList.get(); }

const nlohmann::json* SystemConfig::getValue(std::string_view key) const {
  if (!m_dataList) return nullptr;
  for (const nlohmann::json& entry : *m_dataList) {
    if (!engine::jsonHas(entry, "ke") || !entry.at("ke").is_string()) continue;
    if (engine::jsonString(entry, "ke") != key) continue;
    // The first entry with the key settles the lookup: if it lacks `va` the answer is null, even
    // when a later entry repeats the key with a value.
    return engine::jsonHas(entry, "va") ? &entry.at("va") : nullptr;
  }
  return nullptr;
}

std::string SystemConfig::getValueText(std::string_view key) const {
  const nlohmann::json* value = getValue(key);
  if (value == nullptr) return "";
  if (value->is_string()) return value->get<std::string>();
  // Integers are tried before the double form so that large ones keep all their digits.
  if (auto whole = engine::jsonAsInt64(*value)) return fmt::format("{}", *whole);
  if (value->is_number()) return fmt::format("{}", value->get<double>());
  return "";
}

}  // namespace app

/*
 * Keeps the last sign-in record as raw JSON and reads fields out of it on demand, so a getter
 * reflects whatever `setData` stored last. The scrolling notice is held beside that record and is
 * not touched when the record is replaced.
 */
#include "app/hall/data/ServerInfo.h"

#include "app/common/Singletons.h"

#include <cmath>
#include <ctime>

#include "engine/util/Json.h"

namespace app {
namespace {

Singleton<ServerInfo>& instance() {
  static Singleton<ServerInfo> record;
  return record;
}

// A text field, or absent when the field is missing or not a text.
std::optional<std::string> optText(const engine::Json& record, std::string_view key) {
  // The order matters: `at` throws for a missing key, so presence is tested before the type.
  if (!engine::jsonHas(record, key) || !record.at(key).is_string()) return std::nullopt;
  return engine::jsonString(record, key);
}

}  // namespace

// Starting from an empty object lets the getters dereference `m_data` with no null check.
ServerInfo::ServerInfo() : m_data(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}

// Defined here because the header only forward-declares the JSON type, which must be complete for
// `unique_ptr` to destroy it.
ServerInfo::~ServerInfo() = default;

ServerInfo& ServerInfo::getInstance() {
  return instance().get();
}

void ServerInfo::releaseInstance() { instance().release(); }

ServerInfo& kServerInfo() { return ServerInfo::getInstance(); }

void ServerInfo::setData(const nlohmann::json& body) {
  *m_data = body.is_object() ? body : nlohmann::json::object();
}

std::int64_t ServerInfo::getServerTime() const {
  // A millisecond count with a fraction is cut to whole milliseconds.
  if (engine::jsonHas(*m_data, "syT")) {
    // The bound stays below the 64-bit limit of about 9.22e18, so the cast is defined. For example
    // 1700000000123.7 becomes 1700000000123; the stored value does not advance between calls.
    if (auto time = engine::jsonAsDouble(m_data->at("syT"));
        time && std::isfinite(*time) && std::fabs(*time) < 9.0e18) {
      return static_cast<std::int64_t>(*time);
    }
  }
  // Widening before the multiplication keeps the product in 64 bits: 1700000000 seconds gives
  // 1700000000000.
  return static_cast<std::int64_t>(std::time(nullptr)) * 1000;
}

std::string ServerInfo::getHeadUrl() const { return engine::jsonString(*m_data, "heIURL", ""); }

std::optional<std::string> ServerInfo::getImgUrl() const { return optText(*m_data, "imURL"); }

std::optional<std::string> ServerInfo::getZipUrl() const { return optText(*m_data, "gaZURL"); }

std::optional<std::string> ServerInfo::getRechargeInfo() const { return optText(*m_data, "reT"); }

std::optional<std::string> ServerInfo::getMainAdUrl() const { return optText(*m_data, "adURL"); }

std::optional<std::string> ServerInfo::getRecordUrl() const { return optText(*m_data, "reURL"); }

const nlohmann::json& ServerInfo::getChargeList() const { return *m_data; }

void ServerInfo::setAdTxt(std::string text) { m_adTxt = std::move(text); }

const std::optional<std::string>& ServerInfo::getAdTxt() const { return m_adTxt; }

}  // namespace app

#include "app/hall/data/ServerInfo.h"

#include "app/hall/data/RecordFields.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <ctime>

namespace app {
namespace {

std::unique_ptr<ServerInfo>& instance() {
  static std::unique_ptr<ServerInfo> record;
  return record;
}

}  // namespace

ServerInfo::ServerInfo() : m_data(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}

ServerInfo::~ServerInfo() = default;

ServerInfo& ServerInfo::getInstance() {
  if (!instance()) instance() = std::make_unique<ServerInfo>();
  return *instance();
}

void ServerInfo::releaseInstance() { instance().reset(); }

ServerInfo& kServerInfo() { return ServerInfo::getInstance(); }

void ServerInfo::setData(const nlohmann::json& body) {
  *m_data = body.is_object() ? body : nlohmann::json::object();
}

std::int64_t ServerInfo::getServerTime() const {
  if (auto time = record::optNumber(m_data.get(), "syT"); time && std::isfinite(*time) &&
                                                          std::fabs(*time) < 9.0e18) {
    return static_cast<std::int64_t>(*time);
  }
  return static_cast<std::int64_t>(std::time(nullptr)) * 1000;
}

std::string ServerInfo::getHeadUrl() const { return record::text(m_data.get(), "heIURL", ""); }

std::optional<std::string> ServerInfo::getImgUrl() const {
  return record::optText(m_data.get(), "imURL");
}

std::optional<std::string> ServerInfo::getZipUrl() const {
  return record::optText(m_data.get(), "gaZURL");
}

std::optional<std::string> ServerInfo::getRechargeInfo() const {
  return record::optText(m_data.get(), "reT");
}

std::optional<std::string> ServerInfo::getMainAdUrl() const {
  return record::optText(m_data.get(), "adURL");
}

std::optional<std::string> ServerInfo::getRecordUrl() const {
  return record::optText(m_data.get(), "reURL");
}

const nlohmann::json& ServerInfo::getChargeList() const { return *m_data; }

void ServerInfo::setAdTxt(std::string text) { m_adTxt = std::move(text); }

const std::optional<std::string>& ServerInfo::getAdTxt() const { return m_adTxt; }

}  // namespace app

#include "app/hall/friendRoom/FriendRoomBaseInfo.h"

#include "app/hall/common/Util.h"
#include "engine/util/Json.h"

namespace app {
namespace {

std::vector<std::string> barList(const nlohmann::json& record, std::string_view key) {
  if (!engine::jsonHas(record, key) || !record.at(key).is_string()) {
    return Util::analyzeString_2(std::nullopt);
  }
  return Util::analyzeString_2(record.at(key).get_ref<const std::string&>());
}

std::optional<std::string> optText(const nlohmann::json& record, std::string_view key) {
  if (!engine::jsonHas(record, key) || !record.at(key).is_string()) return std::nullopt;
  return record.at(key).get<std::string>();
}

}  // namespace

FriendRoomBaseInfo::FriendRoomBaseInfo()
    : m_data(std::make_shared<const nlohmann::json>(nlohmann::json::object())) {}

FriendRoomBaseInfo::FriendRoomBaseInfo(const nlohmann::json& config)
    : m_data(std::make_shared<const nlohmann::json>(
          config.is_object() ? config : nlohmann::json::object())) {}

std::vector<std::string> FriendRoomBaseInfo::roundSum() const {
  return barList(*m_data, "roundSum");
}
std::vector<std::string> FriendRoomBaseInfo::RoomFeeSum() const {
  return barList(*m_data, "RoomFeeSum");
}
std::vector<std::string> FriendRoomBaseInfo::wanfa() const { return barList(*m_data, "wanfa"); }
std::vector<std::string> FriendRoomBaseInfo::jiadi() const { return barList(*m_data, "jiadi"); }

const nlohmann::json& FriendRoomBaseInfo::difen() const {
  static const nlohmann::json kAbsent;
  return engine::jsonHas(*m_data, "difen") ? m_data->at("difen") : kAbsent;
}

std::optional<std::string> FriendRoomBaseInfo::reviewVersion() const {
  return optText(*m_data, "reviewVersion");
}
std::optional<std::string> FriendRoomBaseInfo::isNeedRoomFee() const {
  return optText(*m_data, "isNeedRoomFee");
}
std::optional<std::int64_t> FriendRoomBaseInfo::gameId() const {
  if (!engine::jsonHas(*m_data, "gameId")) return std::nullopt;
  return engine::jsonAsInt64(m_data->at("gameId"));
}
std::string FriendRoomBaseInfo::shareTitle() const {
  return engine::jsonString(*m_data, "shareTitle");
}
std::string FriendRoomBaseInfo::shareDesc() const {
  return engine::jsonString(*m_data, "shareDesc");
}
std::string FriendRoomBaseInfo::shareLink() const {
  return engine::jsonString(*m_data, "shareLink");
}
std::string FriendRoomBaseInfo::downloadLink() const {
  return engine::jsonString(*m_data, "downloadLink");
}
std::string FriendRoomBaseInfo::dwShareTitle() const {
  return engine::jsonString(*m_data, "dwShareTitle");
}
std::string FriendRoomBaseInfo::dwShareDesc() const {
  return engine::jsonString(*m_data, "dwShareDesc");
}

bool FriendRoomBaseInfo::empty() const { return m_data->empty(); }
const nlohmann::json& FriendRoomBaseInfo::data() const { return *m_data; }

}  // namespace app

#include "app/hall/playerInfo/RecordText.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/hall/common/NumberReader.h"
#include "app/hall/common/ToolKit.h"

namespace app::RecordText {

using Json = nlohmann::json;

namespace {

const Json* find(const Json& record, const char* key) {
  if (!record.is_object()) return nullptr;
  auto it = record.find(key);
  return it == record.end() ? nullptr : &*it;
}

}  // namespace

std::string of(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return value.dump();
  if (value.is_number_float()) {
    const double number = value.get<double>();
    if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e15) {
      return std::to_string(static_cast<long long>(number));
    }
    return value.dump();
  }
  return {};
}

std::string field(const Json& record, const char* key) {
  const Json* value = find(record, key);
  return value ? of(*value) : std::string();
}

std::string money(const Json& record, const char* key) {
  const Json* value = find(record, key);
  if (!value) return {};
  if (value->is_number_integer()) return ToolKit::formatMoney(value->get<std::int64_t>());
  if (value->is_number()) return ToolKit::formatMoney(value->get<double>());
  if (value->is_string()) return ToolKit::formatMoney(std::string_view(value->get_ref<const std::string&>()));
  return {};
}

std::optional<long long> integer(const Json& record, const char* key) {
  const Json* value = find(record, key);
  if (!value) return std::nullopt;
  std::optional<double> number;
  if (value->is_number()) number = value->get<double>();
  if (value->is_string()) number = NumberReader::read(value->get_ref<const std::string&>());
  if (!number || !std::isfinite(*number) || *number != std::floor(*number) || std::fabs(*number) > 9e15) {
    return std::nullopt;
  }
  return static_cast<long long>(*number);
}

const Json* list(const Json& record, const char* key) {
  const Json* value = find(record, key);
  return value && value->is_array() ? value : nullptr;
}

std::string rank(const Json& record, const char* key) {
  const std::optional<long long> place = integer(record, key);
  if (!place || *place == -1) return "未上榜";
  return std::to_string(*place);
}

}  // namespace app::RecordText

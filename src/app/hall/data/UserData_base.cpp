/*
 * Applies insert, update and delete packets to a map ordered by the JSON value of `keyID`. `keyOf`
 * filters the records for all three operations, so each stored value is an object with a usable
 * key. Records are applied in list order, and lookups return pointers into the map instead of
 * copies.
 */
#include "app/hall/data/UserData_base.h"

#include <string>

#include "app/common/Log.h"
#include "app/hall/network/socketCmd.h"
#include "engine/util/Json.h"

namespace app {
namespace {

// The key of a record as the table stores it, or null when the record has none it can use.
const nlohmann::json* keyOf(const nlohmann::json& record) {
  if (!record.is_object()) return nullptr;
  auto it = record.find("keyID");
  if (it == record.end()) return nullptr;
  if (!it->is_string() && !it->is_number()) return nullptr;
  return &*it;
}

}  // namespace

UserData_base::UserData_base() : m_userData(std::make_unique<Records>()) {}

UserData_base::~UserData_base() = default;

void UserData_base::syncData(int codeType, const nlohmann::json& records) {
  if (!records.is_array()) {
    // A body that is not a list would otherwise be half-applied by whatever shape it has.
    Log::i("UserData_base", "sync body is not a list, code type", codeType);
    return;
  }
  switch (codeType) {
    case CODE_TYPE_INSERT:
      for (const nlohmann::json& record : records) {
        if (const nlohmann::json* key = keyOf(record)) {
          (*m_userData)[*key] = record;
        }
      }
      break;
    case CODE_TYPE_UPDATE:
      for (const nlohmann::json& record : records) {
        const nlohmann::json* key = keyOf(record);
        if (key == nullptr) continue;
        auto it = m_userData->find(*key);
        if (it == m_userData->end()) continue;
        // Merges at the top level only: {a: 1, b: 2} updated with {b: 3} becomes {a: 1, b: 3}, but
        // a nested object is replaced whole. `keyID` is copied as well, which is harmless since it
        // equals the map key.
        for (auto item = record.begin(); item != record.end(); ++item) {
          it->second[item.key()] = item.value();
        }
      }
      break;
    case CODE_TYPE_DELETE:
      for (const nlohmann::json& record : records) {
        if (const nlohmann::json* key = keyOf(record)) {
          // Only `keyID` matters here, and erasing a key that is not stored does nothing.
          m_userData->erase(*key);
        }
      }
      break;
    default:
      Log::i("UserData_base", "unknown sync code type", codeType);
      break;
  }
}

// The map object itself stays, so a reference from `getUserData` remains valid and sees an empty
// table, while pointers to single records do not survive.
void UserData_base::release() { m_userData->clear(); }

const UserData_base::Records& UserData_base::getUserData() const { return *m_userData; }

std::size_t UserData_base::size() const { return m_userData->size(); }

const nlohmann::json* UserData_base::getUserDataByKeyID(std::string_view id) const {
  // The id is wrapped as a JSON text because the map compares JSON values, and a text never equals
  // a number. Looking up 7 therefore searches for "7".
  auto it = m_userData->find(nlohmann::json(std::string(id)));
  if (it == m_userData->end()) return nullptr;
  return &it->second;
}

const nlohmann::json* UserData_base::getUserDataByKeyID(std::int64_t id) const {
  return getUserDataByKeyID(std::to_string(id));
}

}  // namespace app

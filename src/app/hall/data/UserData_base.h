#pragma once
// A keyed table of the signed-in user's data, kept in step with the server.
//
// The server sends sync packets: a code type (20 insert, 21 update, 22 delete), a command
// naming the table, and a JSON list of records. Every record carries `keyID`; the user's own
// record in each table has the user id written in decimal as text ("7" for user 7).
//
// Keys keep their JSON type: a record keyed by the number 7 and one keyed by the text "7"
// are two different records, and the lookups by id only ever find text keys. A `keyID`
// that is neither a text nor a number makes the record a stranger with no key; it is
// skipped like a record without `keyID`.
//
// Record singletons (this table's subclasses and the other records of this folder) follow
// one pattern: `X::getInstance()` creates the record on first use, `X::releaseInstance()`
// drops it, and the global alias is a function `kX()` answering `X::getInstance()`. The alias
// is a function, not a stored reference, so it follows a released and recreated record.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace app {

class UserData_base {
 public:
  // The stored records by key, each as received (all of its keys).
  using Records = std::map<nlohmann::json, nlohmann::json>;

  UserData_base();
  virtual ~UserData_base();
  UserData_base(const UserData_base&) = delete;
  UserData_base& operator=(const UserData_base&) = delete;

  // Applies one sync packet:
  // - 20 insert: each record is stored under its `keyID`, replacing one with that key (of two
  //   records with one key in the same list, the later stays);
  // - 21 update: each record whose key is already stored has every one of its keys copied
  //   onto the stored record (keys it lacks keep their values); unknown keys are ignored;
  // - 22 delete: the stored record with each record's `keyID` is removed, if any;
  // - any other code type, or a body that is not a list: nothing changes.
  // Elements of the list that are not records are skipped.
  void syncData(int codeType, const nlohmann::json& records);

  // Empties the table (the login reply does this before a new user's records arrive).
  void release();

  const Records& getUserData() const;
  std::size_t size() const;

  // The record whose key is the text `id`, or null. A number is looked up as its decimal
  // text. The pointer stays valid until the table next changes.
  const nlohmann::json* getUserDataByKeyID(std::string_view id) const;
  const nlohmann::json* getUserDataByKeyID(std::int64_t id) const;

 private:
  std::unique_ptr<Records> m_userData;
};

}  // namespace app

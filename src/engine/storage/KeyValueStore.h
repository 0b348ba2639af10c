#pragma once
// Key-value store for settings and flags: booleans, integers, decimals and texts, each read
// with the caller's default for a missing key. Every set is written through at once as its
// own SQLite transaction (WAL journal), so a value set before the process is killed is there
// at the next start. A store file that cannot be opened or is corrupt is renamed aside with a
// ".corrupt-<time>" suffix, one line is logged, and a fresh file is used; if even that fails,
// the store lives in memory for the rest of the run.
// A key once read is answered from memory until this store sets or deletes it: the file is
// this process's alone, and a second store open on the same file does not see its changes.
//
// Each value keeps the type it was set with. Reading it as another type converts like this:
// - as bool: a number is true when non-zero; the text "true" or "1" is true, "false" or "0"
//   is false, any other text gives the default.
// - as integer: a bool is 0 or 1; a decimal is cut toward zero (clamped to the range; NaN
//   gives the default); a text must be a whole decimal integer ("42", "-7"), else the default.
// - as float/double: a bool is 0 or 1, an integer its value; a text must be a whole decimal
//   number ("2.5", "1e3"), else the default.
// - as text: a bool is "true" or "false", an integer in decimal, a decimal in the shortest
//   form that reads back to the same value.
//
// Values never reach the log; failures name the key at most. One thread uses a store.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore {
 public:
  // The ordinary store in the writable folder of FileUtils, opened on first use.
  static KeyValueStore& getInstance();
  // Closes the process-wide store (tests); the next getInstance() opens it again.
  static void destroyInstance();
  static constexpr const char* kFileName = "UserDefault.sqlite";

  // Opens (or creates) the store in this file.
  explicit KeyValueStore(std::string path);
  virtual ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  bool getBoolForKey(std::string_view key, bool def = false);
  void setBoolForKey(std::string_view key, bool value);
  int getIntegerForKey(std::string_view key, int def = 0);
  void setIntegerForKey(std::string_view key, int value);
  std::int64_t getInt64ForKey(std::string_view key, std::int64_t def = 0);
  void setInt64ForKey(std::string_view key, std::int64_t value);
  float getFloatForKey(std::string_view key, float def = 0.0f);
  void setFloatForKey(std::string_view key, float value);
  double getDoubleForKey(std::string_view key, double def = 0.0);
  void setDoubleForKey(std::string_view key, double value);
  std::string getStringForKey(std::string_view key, std::string_view def = {});
  void setStringForKey(std::string_view key, std::string_view value);

  bool hasKey(std::string_view key);
  void deleteValueForKey(std::string_view key);

  const std::string& getPath() const;
  // False when the file could not be used and the values live only in memory.
  bool isPersistent() const;

 protected:
  struct Options {
    bool ownerOnly = false;  // create the file 0600 (and its folder 0700) before any data
    bool fullSync = false;   // flush to the disk at each commit, not only to the OS
    const char* label = "store";
  };
  KeyValueStore(std::string path, Options options);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace engine

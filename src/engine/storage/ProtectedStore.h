#pragma once
// The store for credentials (saved accounts, sign-in tokens): the same calls as the ordinary
// store, in a separate SQLite file that only the user can read. On desktops it stands in for
// the phone's keychain: the file is created with mode 0600 before anything is written to it,
// its folder with 0700 when the store creates the folder, and every commit is flushed to disk.
// A file found with looser permissions is tightened and a line is logged. Values never reach
// the log; lines name keys at most.
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace engine {

class ProtectedStore final : public KeyValueStore {
 public:
  // <writable folder>/protected/credentials.sqlite, opened on first use.
  static ProtectedStore& getInstance();
  static void destroyInstance();
  static constexpr const char* kFolderName = "protected";
  static constexpr const char* kFileName = "credentials.sqlite";

  explicit ProtectedStore(std::string path);
};

}  // namespace engine

#pragma once
// A writable folder of its own for one test: the engine's key-value stores open their files
// in it, so every test starts from a fresh install and leaves nothing behind.
#include "engine/files/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/ProtectedStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace app::test {

class ScratchStore {
 public:
  ScratchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mj-records-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "no scratch folder";
      return;
    }
    m_folder = pattern;
    closeStores();
    EXPECT_TRUE(engine::FileUtils::getInstance().setWritablePath(m_folder + "/"));
  }
  ~ScratchStore() {
    closeStores();
    engine::FileUtils::destroyInstance();
    std::error_code ignored;
    if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
  }
  ScratchStore(const ScratchStore&) = delete;
  ScratchStore& operator=(const ScratchStore&) = delete;

  // Closes the stores, as a restart of the client would; the next use opens the files again.
  static void closeStores() {
    engine::KeyValueStore::destroyInstance();
    engine::ProtectedStore::destroyInstance();
  }

  engine::KeyValueStore& store() { return engine::KeyValueStore::getInstance(); }
  // The scratch folder itself (the writable folder, without its trailing "/").
  const std::string& path() const { return m_folder; }

 private:
  std::string m_folder;
};

}  // namespace app::test

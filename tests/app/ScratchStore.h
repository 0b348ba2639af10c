#pragma once
// A writable folder of its own for one test: the engine's key-value stores open their files
// in it, so every test starts from a fresh install and leaves nothing behind.
#include "engine/files/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/ProtectedStore.h"

#include <gtest/gtest.h>

#include <string>

#include "../support/TempDir.h"

namespace app::test {

class ScratchStore {
 public:
  ScratchStore() : m_dir("mj-records"), m_folder(m_dir.path().string()) {
    if (!m_dir.made()) {
      ADD_FAILURE() << "no scratch folder";
      return;
    }
    closeStores();
    EXPECT_TRUE(engine::FileUtils::getInstance().setWritablePath(m_folder + "/"));
  }
  // The stores are closed before the folder under them goes.
  ~ScratchStore() {
    closeStores();
    engine::FileUtils::destroyInstance();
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
  testsupport::TempDir m_dir;
  std::string m_folder;
};

}  // namespace app::test

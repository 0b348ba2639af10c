#include "app/hall/network/ISocketManager.h"

#include "app/common/Singletons.h"
#include "app/hall/common/GameConst.h"
#include "app/hall/network/SocketProcesser.h"

namespace app {
namespace {

// Before the socket manager exists the client is simply not connected.
class OfflineSocketManager : public ISocketManager {
 public:
  int getNetWorkStatus() override { return NETWORK_EXCEPTION; }
  void closeSocket() override {}
  void setUserDataProcesser(std::shared_ptr<SocketProcesser> processer) override {
    m_userDataProcesser = std::move(processer);
  }

 private:
  std::shared_ptr<SocketProcesser> m_userDataProcesser;
};

OfflineSocketManager& offline() {
  static OfflineSocketManager manager;
  return manager;
}

ISocketManager*& installed() {
  static ProcessValue<ISocketManager*> manager(nullptr);
  return manager.get();
}

}  // namespace

ISocketManager& ISocketManager::current() {
  return installed() ? *installed() : offline();
}

void ISocketManager::install(ISocketManager* manager) { installed() = manager; }

bool ISocketManager::isInstalled() { return installed() != nullptr; }

}  // namespace app

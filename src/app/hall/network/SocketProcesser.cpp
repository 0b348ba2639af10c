#include "app/hall/network/SocketProcesser.h"

#include <utility>

#include <nlohmann/json.hpp>

namespace app {

SocketProcesser::SocketProcesser(SocketProcesserDelegate* delegate) : m_delegate(delegate) {}

SocketProcesser::~SocketProcesser() = default;

void SocketProcesser::bindCmd(int cmd, Handler handler) {
  m_severCmdEventFuncMap[cmd] = std::move(handler);
}

bool SocketProcesser::onReceivePacket(int cmd, const nlohmann::json& data) {
  const auto it = m_severCmdEventFuncMap.find(cmd);
  if (it == m_severCmdEventFuncMap.end()) return false;
  if (it->second) it->second(cmd, data);
  return true;
}

bool SocketProcesser::onSyncData(int cmd, int code, const nlohmann::json& content) {
  const auto it = m_severCmdEventFuncMap.find(cmd);
  if (it == m_severCmdEventFuncMap.end()) return false;
  if (it->second) it->second(code, content);
  return true;
}

void SocketProcesser::onNetWorkConnected() {
  if (m_delegate) m_delegate->onNetWorkConnected();
}
void SocketProcesser::onNetWorkReconnected() {
  if (m_delegate) m_delegate->onNetWorkReconnected();
}
void SocketProcesser::onNetWorkReconnect() {
  if (m_delegate) m_delegate->onNetWorkReconnect();
}
void SocketProcesser::onNetWorkClosed() {
  if (m_delegate) m_delegate->onNetWorkClosed();
}
void SocketProcesser::onNetWorkClose() {
  if (m_delegate) m_delegate->onNetWorkClose();
}
void SocketProcesser::onNetWorkConnectFail() {
  if (m_delegate) m_delegate->onNetWorkConnectFail();
}
void SocketProcesser::onNetWorkConnectException() {
  if (m_delegate) m_delegate->onNetWorkConnectException();
}
void SocketProcesser::onNetWorkConnectWeak() {
  if (m_delegate) m_delegate->onNetWorkConnectWeak();
}

}  // namespace app

#pragma once
// Base of every packet processor: a table from command number to handler, and the
// forwarders of connection events to the delegate.
//
// The table decides routing: a processor takes every command its table lists, even one with
// no handler or whose window has no handler for it, and older processors never see that
// packet. Handlers are registered in the subclass's constructor.
#include <functional>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "app/hall/network/SocketProcesserDelegate.h"

namespace app {

class SocketProcesser {
 public:
  // Called with (command number, data) for a routed packet, and with (code type, content)
  // for a sync packet offered through onSyncData.
  using Handler = std::function<void(int, const nlohmann::json&)>;

  // The delegate is not owned: it owns the processor (windows create theirs when opened).
  explicit SocketProcesser(SocketProcesserDelegate* delegate = nullptr);
  virtual ~SocketProcesser();
  SocketProcesser(const SocketProcesser&) = delete;
  SocketProcesser& operator=(const SocketProcesser&) = delete;

  SocketProcesserDelegate* getDelegate() const { return m_delegate; }

  bool holdsCommand(int cmd) const { return m_severCmdEventFuncMap.contains(cmd); }

  // True when the table holds the command: its handler, if any, has run with (cmd, data) and
  // the packet counts as taken. False, with nothing run, otherwise.
  bool onReceivePacket(int cmd, const nlohmann::json& data);
  // The same test; the handler runs with (code type, content).
  bool onSyncData(int cmd, int code, const nlohmann::json& content);

  // Connection events, passed to the delegate.
  void onNetWorkConnected();
  void onNetWorkReconnected();
  void onNetWorkReconnect();
  void onNetWorkClosed();
  void onNetWorkClose();
  void onNetWorkConnectFail();
  void onNetWorkConnectException();
  void onNetWorkConnectWeak();

 protected:
  // Lists a command; without a handler the processor still takes it.
  void bindCmd(int cmd, Handler handler = {});
  // Lists a command with a member function of the subclass as its handler.
  template <class T>
  void bindCmd(int cmd, void (T::*handler)(int, const nlohmann::json&)) {
    bindCmd(cmd, [this, handler](int c, const nlohmann::json& d) {
      (static_cast<T*>(this)->*handler)(c, d);
    });
  }

 private:
  SocketProcesserDelegate* m_delegate;
  std::unordered_map<int, Handler> m_severCmdEventFuncMap;
};

}  // namespace app

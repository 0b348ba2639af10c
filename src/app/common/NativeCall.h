#pragma once
// The bridge to the app's native host layer, as far as start-up and the window stack use it:
// commands are records with a `cmd` number and their fields; a caller that wants the answer
// gives a callback, kept per command number (a new one replaces the old) and run 0.1 s after
// the host's reply, then cleared.
//
// This build carries no host layer, so nothing leaves the process: a command is recorded (for
// tests and the log) and its callback waits for a reply handed to `callReply`. The desktop's
// simulated answers and the phone routes come with the full bridge.
//
// Callbacks run from the engine's global timer service, not from any window: a window that
// registers one wraps it with its own lifetime (`UIWndBase::whileOpen`), so that the answer
// never reaches a window that has closed.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Scheduler.h"
#include "engine/util/JsonFwd.h"

namespace app {

class NativeCall {
 public:
  static constexpr int CMD_CHANGE_ORIENTAION = 1002;  // `orient`: 1 landscape, 2 portrait
  static constexpr int CMD_GETCACHE = 1004;           // reply: `path`, the host's writable root
  static constexpr int CMD_IS_PORTRAIT = 1011;        // reply: `portrait`

  using Callback = std::function<void(const engine::Json& reply)>;

  static NativeCall& getInstance();
  static void releaseInstance();
  ~NativeCall();
  NativeCall(const NativeCall&) = delete;
  NativeCall& operator=(const NativeCall&) = delete;

  // Sends a command record (its `cmd` and fields); an absent record counts as empty.
  void callNative(const engine::Json& args, Callback callback = {});
  // The host's answer, as a record or its JSON text: runs the pending callback of its `cmd`
  // 0.1 s later and clears the slot. A reply that does not decode, has no `cmd` or meets no
  // pending callback is dropped.
  void callReply(const engine::Json& reply);
  void callReply(const std::string& replyText);

  // The commands sent so far, as JSON texts, oldest first.
  const std::vector<std::string>& getSentCommands() const { return m_sent; }
  bool hasPendingCallback(int cmd) const { return m_callbacks.contains(cmd); }

 private:
  NativeCall() = default;

  std::map<int, Callback> m_callbacks;
  std::vector<std::string> m_sent;
  std::vector<engine::TimerHandle> m_timers;
};

}  // namespace app

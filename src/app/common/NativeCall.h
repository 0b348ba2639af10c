#pragma once
// The one bridge between the client and the app's native host layer.
//
// Callers send numbered commands (1001 to 1021, the CMD_ constants below) as records
// {`cmd`, fields...}. A caller that wants the answer gives a callback; the bridge keeps one
// pending entry per command number, a newer registration replacing the older. When the host
// answers (the global entry `NativeCallReply`), the entry of the answer's `cmd` runs 0.1 s
// later from the global timer service, and its slot is then emptied, unless a newer
// registration took the slot meanwhile: that one stays for the next answer. Two answers within
// the same 0.1 s both find the entry, so its callback runs twice.
//
// Owners. A callback may name its owner (a weak lifetime token, or the object itself through
// the member-function form). When the owner has gone by the time the answer's delay runs out,
// the callback is dropped and never called on a dead object; the slot is emptied all the same.
//
// The host. Which form of the host layer gets the commands (NativeHost.h) follows the platform
// the client runs on (`devicePlatform`): Android, iOS, or a development desktop, whose
// simulation answers 1001, 1005, 1007, 1014 and 1020 (only when a callback waits) and drops
// everything else. Tests may install their own form with setHost.
//
// The host's own calls. Besides the answers, the host calls two global entries on its own:
// `NativeActiveCallUpLoad` (a recorded voice message was uploaded; sent to the room as chat
// message 23000 after 0.01 s) and `NativeCallPlayerFinish` (a voice message stopped playing;
// told after 0.1 s to the waiting room while it is open, else to the running game). The shell's
// wiring (MainScene) installs the chat sender, the friend-room processor's `sendSayMsg`, and the
// waiting room and the game's mediator register their speaking listeners; the bridge never
// creates any of them.
//
// Credentials. Every record the bridge writes to the log goes through maskForLog first, the
// one masking of every log line (SecretMask.h), with the record's `cmd` as its command.
#include "engine/core/Scheduler.h"
#include "engine/util/JsonFwd.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace app {

class NativeHost;

// What the host hands to an entry: a record, or its JSON text. Either converts implicitly, so
// `NativeCallReply(record)` and `NativeCallReply(text)` both read naturally.
class NativeMessage {
 public:
  NativeMessage(const engine::Json& record);  // NOLINT: implicit on purpose
  NativeMessage(std::string_view text);       // NOLINT
  NativeMessage(const char* text);            // NOLINT
  NativeMessage(const std::string& text);     // NOLINT
  ~NativeMessage();
  NativeMessage(const NativeMessage& other);
  NativeMessage& operator=(const NativeMessage& other);

  // The record: the one given, or the text decoded (a record that is itself a JSON text is
  // decoded too). Absent for text that is not JSON.
  std::optional<engine::Json> record() const;
  // The message as a log line may show it: the masked record, or a byte count for text that is
  // not JSON (it cannot be masked field by field, so it is not shown).
  std::string logText() const;

 private:
  std::unique_ptr<engine::Json> m_record;  // null when given as text
  std::string m_text;
};

class NativeCall {
 public:
  static constexpr int CMD_GET_PHONEINFO = 1001;
  static constexpr int CMD_CHANGE_ORIENTAION = 1002;
  static constexpr int CMD_CHANGE_HEADIMG = 1003;
  static constexpr int CMD_GETCACHE = 1004;
  static constexpr int CMD_GETBATTERY = 1005;
  static constexpr int CMD_SHAKE = 1006;
  static constexpr int CMD_WECHAT_SHARE = 1007;
  static constexpr int CMD_USER_AGREEMENT = 1008;
  static constexpr int CMD_CLIPBOARD_COPY = 1009;
  static constexpr int CMD_CHARGE = 1010;
  static constexpr int CMD_IS_PORTRAIT = 1011;
  static constexpr int CMD_WECHAT_LOGIN = 1012;
  static constexpr int CMD_WECHAT_SHARE_SCREEN = 1013;
  static constexpr int CMD_WECHAT_SIGNAL = 1014;
  static constexpr int CMD_VOICE_LOGIN = 1015;
  static constexpr int CMD_VOICE_START = 1016;
  static constexpr int CMD_VOICE_STOP = 1017;
  static constexpr int CMD_VOICE_PLAY = 1018;
  static constexpr int CMD_VOICE_UPLOAD_SUCCESS = 1019;
  static constexpr int CMD_LOCATION = 1020;
  static constexpr int CMD_CLOSEEDITBOX = 1021;

  // Delays of the deferred steps, in seconds.
  static constexpr double kReplyDelay = 0.1;
  static constexpr double kUploadDelay = 0.01;
  static constexpr double kPlayerFinishDelay = 0.1;

  using Callback = std::function<void(const engine::Json& reply)>;
  // A weak lifetime token of whoever the callback belongs to.
  using Owner = std::weak_ptr<const void>;
  using SayMsgSender = std::function<void(const engine::Json& body)>;
  using SpeakingCallback = std::function<void(std::int64_t userId)>;
  // What the bridge reads of the hall's records; installed by the shell's wiring.
  struct HallContext {
    // The province code the phone reports (the desktop host's phone information).
    std::function<int()> region;
    // The sender of an uploaded voice message: {`usI`, `niN`, `roI`} of the player in the room
    // the message belongs to, or null outside a room.
    std::function<engine::Json()> speaker;
  };

  // Who is told that a voice message finished playing.
  enum class SpeakingListener { WaitingRoom, Game };

  static NativeCall& getInstance();
  // Drops the bridge with its pending entries (tests); answers still on their way find nothing.
  static void releaseInstance();

  NativeCall();
  ~NativeCall();
  NativeCall(const NativeCall&) = delete;
  NativeCall& operator=(const NativeCall&) = delete;

  // --- sending --------------------------------------------------------------------------------
  // Sends the command record (null counts as an empty record); with a callback, registers it
  // under the record's `cmd` first. A record without a whole-number `cmd` is logged and dropped.
  void callNative(const engine::Json& args);
  void callNative(const engine::Json& args, Callback callback);
  void callNative(const engine::Json& args, Callback callback, Owner owner);
  // The receiver form: `method` is called on `obj` while it lives.
  template <class T>
  void callNative(const engine::Json& args, const std::shared_ptr<T>& obj,
                  void (T::*method)(const engine::Json&)) {
    std::weak_ptr<T> weak = obj;
    callNative(
        args,
        [weak, method](const engine::Json& reply) {
          if (auto self = weak.lock()) ((*self).*method)(reply);
        },
        Owner(std::static_pointer_cast<const void>(obj)));
  }

  // --- answers --------------------------------------------------------------------------------
  // Runs the pending entry of the answer's `cmd` after kReplyDelay. An answer that does not
  // decode, has no `cmd`, or finds no entry is dropped.
  void callReply(const NativeMessage& reply);
  // The desktop simulation: builds the simulated answer of the command and hands it, as JSON
  // text, to NativeCallReply at once. Commands without a simulated answer get none.
  void windowsCallReply(const engine::Json& args);
  // The simulated answer of the desktop table, or nothing for a command that has none.
  static std::optional<engine::Json> simulatedReply(const engine::Json& args);

  // --- host -----------------------------------------------------------------------------------
  // Installs a form of the host in place of the platform's; null goes back to the platform's.
  void setHost(std::unique_ptr<NativeHost> host);
  // The installed form, else the one of the platform the client runs on now.
  NativeHost& host();
  static std::unique_ptr<NativeHost> makePlatformHost();

  // --- the host's own calls -------------------------------------------------------------------
  // Sends one chat message 23000 with the body given (the friend-room processor's `sendSayMsg`).
  void setSayMsgSender(SayMsgSender sender);
  void setHallContext(HallContext context);
  // Registers the listener of finished voice playback (replacing any earlier one of that kind);
  // with an owner, it is dropped once the owner has gone. An empty callback removes it.
  void setSpeakingListener(SpeakingListener who, SpeakingCallback callback, Owner owner = {});
  void removeSpeakingListener(SpeakingListener who);
  // The deferred steps of the two entries (NativeActiveCallUpLoad, NativeCallPlayerFinish).
  void onVoiceUploaded(const NativeMessage& data);
  void onPlayerFinished(const NativeMessage& data);

  // --- inspection -----------------------------------------------------------------------------
  bool hasPendingCallback(int cmd) const;
  std::size_t pendingCount() const { return m_callbacks.size(); }
  // The latest commands sent (up to kSentKept), as JSON texts, oldest first; kept in memory for
  // tests and the test driver, never logged.
  const std::deque<std::string>& getSentCommands() const { return m_sent; }
  static constexpr std::size_t kSentKept = 256;

  // A copy of the record safe to log: credential values replaced by "***", at any depth.
  static engine::Json maskForLog(const engine::Json& record);

 private:
  struct Entry {
    Callback func;
    Owner owner;
    bool owned = false;  // an owner was named: the callback runs only while it lives
    std::uint64_t id = 0;
  };
  struct Listener {
    SpeakingCallback func;
    Owner owner;
    bool owned = false;
  };

  void runEntry(int cmd, const Entry& entry, const engine::Json& reply);
  // Schedules fn on the global timer service; it does not run if the bridge is gone by then.
  void later(double seconds, std::function<void(NativeCall&)> fn);
  bool tellListener(SpeakingListener who, std::int64_t userId);

  std::map<int, Entry> m_callbacks;
  std::uint64_t m_nextEntryId = 1;
  std::unique_ptr<NativeHost> m_host;  // installed by setHost
  std::unique_ptr<NativeHost> m_platformHost;
  int m_platformHostFor = -1;  // the DevicePlatform m_platformHost was made for
  std::deque<std::string> m_sent;
  SayMsgSender m_sayMsgSender;
  HallContext m_hallContext;
  std::map<SpeakingListener, Listener> m_speakingListeners;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

// --- Global entries the host layer calls by name --------------------------------------------
// The answer to a command: logged (masked) and passed to callReply.
void NativeCallReply(const NativeMessage& reply);
// A recorded voice message has been uploaded; holds `fileUrl`.
void NativeActiveCallUpLoad(const NativeMessage& data);
// Playback of a voice message has ended; holds `usI`, the speaker.
void NativeCallPlayerFinish(const NativeMessage& data);

}  // namespace app

#pragma once
// The table's private event bus: named events with an argument list, delivered at once.
//
// One instance lives for the whole process (`kVAViroru()`); every variant uses it. The
// display's own events (touches, keys) never pass through it. Delivery rules:
// - dispatchCustomEvent calls, before it returns, every listener that was registered for the
//   name when the raise began, in registration order;
// - a listener may raise again (any name, the same one too): the inner raise is delivered
//   completely before the outer one goes on (depth first);
// - a listener registered during a raise is first called at the next raise of its name; one
//   removed during a raise is never called again, not even later in that raise;
// - a name without listeners is dropped.
// A listener's own failure is its business: the bus adds no protection.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace app::rizirave {

// One argument of an event: a number, a text or a tile list.
using MjEventValue = std::variant<std::monostate, std::int64_t, double, std::string, std::vector<int>>;

class MjCustomEvent {
 public:
  MjCustomEvent(std::string name, std::vector<MjEventValue> userdata)
      : m_name(std::move(name)), _userdata(std::move(userdata)) {}

  const std::string& getEventName() const { return m_name; }
  std::size_t argCount() const { return _userdata.size(); }
  const std::vector<MjEventValue>& getUserData() const { return _userdata; }
  // The argument at `index` (0 for the first), with the default when it is absent or of
  // another kind; a whole double counts as an integer and an integer as a number.
  std::int64_t intAt(std::size_t index, std::int64_t def = 0) const;
  double numberAt(std::size_t index, double def = 0) const;
  std::string textAt(std::size_t index) const;
  std::vector<int> listAt(std::size_t index) const;
  bool has(std::size_t index) const;

 private:
  std::string m_name;
  std::vector<MjEventValue> _userdata;
};

class VAViroru {
 public:
  using Callback = std::function<void(const MjCustomEvent&)>;

  // A registration; the only way to remove it.
  class Listener {
   public:
    const std::string& getEventName() const { return m_name; }

   private:
    friend class VAViroru;
    Listener(std::string name, Callback callback) : m_name(std::move(name)), m_callback(std::move(callback)) {}
    std::string m_name;
    Callback m_callback;
    bool m_removed = false;
  };
  using ListenerPtr = std::shared_ptr<Listener>;

  static constexpr const char* kEmptyNameLine = "<VAViroru | registerEvent -- eventName is empty.";

  VAViroru() = default;
  VAViroru(const VAViroru&) = delete;
  VAViroru& operator=(const VAViroru&) = delete;

  // Null, with a printed line, for an empty name.
  ListenerPtr addCustomEventListener(std::string_view eventName, Callback callback);
  void removeEventListener(const ListenerPtr& listener);
  void dispatchCustomEvent(std::string_view eventName, std::vector<MjEventValue> args = {});
  // Delivery on or off; on from the start and nothing turns it off.
  void setEventDispatcherEnabled(bool enabled) { m_enabled = enabled; }

  std::size_t listenerCount(std::string_view eventName) const;
  std::size_t listenerCount() const;

 private:
  std::map<std::string, std::vector<ListenerPtr>, std::less<>> m_listeners;
  bool m_enabled = true;
};

// The process's one bus.
VAViroru& kVAViroru();

}  // namespace app::rizirave

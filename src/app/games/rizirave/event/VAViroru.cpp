/*
 * Delivers named events synchronously to per-name listener lists and reads their loosely typed
 * arguments with defaults. Registration hands out a shared pointer, which is also what removal
 * takes. Dispatch walks a copy of the list, while removal edits the stored list and marks the
 * listener; together these let a callback add, remove or raise in the middle of a delivery.
 * Nothing here locks, so calls must not overlap from several threads.
 */
#include "app/games/rizirave/event/VAViroru.h"

#include "app/common/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace app::rizirave {

// A monostate value counts as absent, although it still takes up a position in argCount().
bool MjCustomEvent::has(std::size_t index) const {
  return index < _userdata.size() && !std::holds_alternative<std::monostate>(_userdata[index]);
}

std::int64_t MjCustomEvent::intAt(std::size_t index, std::int64_t def) const {
  if (index >= _userdata.size()) return def;
  const MjEventValue& v = _userdata[index];
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* d = std::get_if<double>(&v)) {
    // The size limit keeps the cast in range and among the integers a double holds exactly: 3.0
    // gives 3, while 3.5 or NaN falls through to the default.
    if (std::isfinite(*d) && std::trunc(*d) == *d && std::fabs(*d) < 9.0e15) return static_cast<std::int64_t>(*d);
  }
  return def;
}

double MjCustomEvent::numberAt(std::size_t index, double def) const {
  if (index >= _userdata.size()) return def;
  const MjEventValue& v = _userdata[index];
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  return def;
}

std::string MjCustomEvent::textAt(std::size_t index) const {
  if (index >= _userdata.size()) return {};
  if (const auto* s = std::get_if<std::string>(&_userdata[index])) return *s;
  return {};
}

std::vector<int> MjCustomEvent::listAt(std::size_t index) const {
  if (index >= _userdata.size()) return {};
  if (const auto* l = std::get_if<std::vector<int>>(&_userdata[index])) return *l;
  return {};
}

VAViroru::ListenerPtr VAViroru::addCustomEventListener(std::string_view eventName, Callback callback) {
  if (eventName.empty()) {
    Log::print(kEmptyNameLine);
    return nullptr;
  }
  ListenerPtr listener(new Listener(std::string(eventName), std::move(callback)));
  auto it = m_listeners.find(eventName);
  if (it == m_listeners.end()) it = m_listeners.emplace(std::string(eventName), std::vector<ListenerPtr>{}).first;
  it->second.push_back(listener);
  return listener;
}

void VAViroru::removeEventListener(const ListenerPtr& listener) {
  if (!listener || listener->m_removed) return;
  // A dispatch under way walks its own copy of the list, so only this mark keeps it from calling
  // the listener. The mark also turns a second removal into a no-op.
  listener->m_removed = true;
  auto it = m_listeners.find(listener->m_name);
  if (it == m_listeners.end()) return;
  std::erase(it->second, listener);
  // Dropping the entry does not disturb a dispatch of this name, which no longer uses its iterator
  // once the list is copied.
  if (it->second.empty()) m_listeners.erase(it);
}

void VAViroru::dispatchCustomEvent(std::string_view eventName, std::vector<MjEventValue> args) {
  if (!m_enabled) return;
  auto it = m_listeners.find(eventName);
  if (it == m_listeners.end()) return;
  // The listeners of the moment: a registration made during the raise waits for the next one,
  // and a removal marks the listener, which is then skipped.
  const std::vector<ListenerPtr> listeners = it->second;
  const MjCustomEvent event(std::string(eventName), std::move(args));
  for (const ListenerPtr& listener : listeners) {
    // Checked right before each call: with listeners A, B and C, if A removes C, then B runs and C
    // is skipped. An empty callback is passed over because calling it would throw.
    if (listener->m_removed || !listener->m_callback) continue;
    // The snapshot keeps the listener, and so its callback, alive even when the callback
    // removes it.
    listener->m_callback(event);
  }
}

std::size_t VAViroru::listenerCount(std::string_view eventName) const {
  auto it = m_listeners.find(eventName);
  return it == m_listeners.end() ? 0 : it->second.size();
}

std::size_t VAViroru::listenerCount() const {
  std::size_t n = 0;
  for (const auto& [name, list] : m_listeners) n += list.size();
  return n;
}

VAViroru& kVAViroru() {
  // Never destroyed: whatever still holds a listener at the program's end may remove it.
  static VAViroru* bus = new VAViroru();
  return *bus;
}

}  // namespace app::rizirave

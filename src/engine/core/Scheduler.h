#pragma once
// The frame's clock work: global per-frame callbacks, global timers and node-hosted timers.
//
// Time is integer ticks. A global timer is due at an absolute tick (`now + delay`), and a
// repeating one advances its due tick by exactly its interval after each firing, so it keeps its
// phase for ever (no summed doubles, no drift). A node-hosted timer counts only the time during
// which its node is in the running tree, so it pauses while the node is detached; it is bound to
// the node by a weak handle and is dropped when the node is cleaned up or destroyed.
//
// Order inside one frame's `runTimers`: global timers by due tick (ties in scheduling order),
// then node-hosted timers in scheduling order. Anything scheduled while callbacks run is first
// considered in the next frame. A handle cancelled by an earlier callback of the same frame never
// fires, even if it was already due.
//
// A callback that throws is logged and dropped (a repeating timer is cancelled).
#include "engine/core/Ticks.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

// 0 is never a valid handle, so a default-constructed handle means "nothing scheduled".
using TimerHandle = std::uint64_t;
inline constexpr TimerHandle kNoTimer = 0;

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Called once per frame with the frame's dt, in registration order.
  TimerHandle addFrameCallback(std::function<void(Ticks dt)> fn);

  // Fires once, in the first frame at which `delay` ticks have passed (a delay of 0 means the
  // next frame).
  TimerHandle scheduleOnce(std::function<void()> fn, Ticks delay);
  // Fires every `interval` ticks, first after `firstDelay` (the interval when negative). An
  // interval of 0 fires once per frame. When a frame spans several intervals the timer fires once
  // for each, up to kMaxCatchUp; beyond that it skips to the next due tick on its grid.
  TimerHandle scheduleRepeat(std::function<void()> fn, Ticks interval, Ticks firstDelay = -1);

  // Node-hosted forms; `key` (optional) names the timer on its node: scheduling a key again on
  // the same node replaces the old timer.
  TimerHandle scheduleOnce(Node& host, std::function<void()> fn, Ticks delay, std::string key = {});
  TimerHandle scheduleRepeat(Node& host, std::function<void()> fn, Ticks interval,
                             std::string key = {});

  // Returns true when the handle was scheduled. Safe from inside any callback, including the
  // cancelled timer's own.
  bool cancel(TimerHandle handle);
  bool cancel(const Node& host, const std::string& key);
  void cancelAllFor(const Node& host);
  bool isScheduled(TimerHandle handle) const;
  bool isScheduled(const Node& host, const std::string& key) const;

  // Frame steps, called by the Director.
  void runFrameCallbacks(Ticks dt);
  void runTimers(Ticks now, Ticks dt);

  // The tick of the current frame (what `now` of the last runTimers was, or set by the Director).
  Ticks now() const { return m_now; }
  void setNow(Ticks now) { m_now = now; }

  // Drops every callback and timer.
  void clear();
  std::size_t size() const { return m_live; }

  static constexpr int kMaxCatchUp = 64;

 private:
  enum class Kind : std::uint8_t { Frame, Global, Hosted };
  struct Slot {
    std::function<void()> fn;
    std::function<void(Ticks)> frameFn;
    std::weak_ptr<Node> host;
    const Node* hostRaw = nullptr;
    std::string key;
    Ticks due = 0;       // global: absolute due tick; hosted: running time still to wait
    Ticks interval = 0;  // repeat interval
    std::uint32_t generation = 1;
    Kind kind = Kind::Global;
    bool live = false;
    bool repeat = false;
  };
  struct HeapEntry {
    Ticks due;
    std::uint64_t seq;
    std::uint32_t slot;
    std::uint32_t generation;
  };
  struct Ref {
    std::uint32_t slot;
    std::uint32_t generation;
  };

  TimerHandle allocate(Kind kind);
  static TimerHandle makeHandle(std::uint32_t slot, std::uint32_t generation);
  Slot* resolve(TimerHandle handle);
  const Slot* resolve(TimerHandle handle) const;
  void release(std::uint32_t slot);
  void pushHeap(Ticks due, std::uint32_t slot);
  bool isCurrent(const Ref& ref) const;

  std::vector<Slot> m_slots;
  std::vector<std::uint32_t> m_free;
  std::vector<HeapEntry> m_heap;
  std::vector<Ref> m_frameCallbacks;
  std::vector<Ref> m_hosted;
  std::uint64_t m_seq = 0;
  std::size_t m_live = 0;
  Ticks m_now = 0;
};

}  // namespace engine

/*
 * Runs frame callbacks and timers out of one table of reusable slots. Global timers wait in a heap
 * by absolute due time; node timers sit in a list and count down while their host runs. Cancelling
 * only frees the slot and raises its generation; the heap and the lists drop outdated entries when
 * they next meet them. Callbacks are moved out of their slot before they run, so they may cancel
 * themselves or schedule more.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {
namespace {

// Min-heap order: earlier due first, then earlier scheduling.
template <class E>
bool later(const E& a, const E& b) {
  // True when a fires after b. The standard heap keeps its greatest element in front, so this
  // reversed order puts the earliest there; seq keeps timers with equal due times in scheduling
  // order.
  return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}

}  // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

TimerHandle Scheduler::makeHandle(std::uint32_t slot, std::uint32_t generation) {
  // The generation fills the high half and slot + 1 the low half, so a valid handle never has a
  // zero low half. Slot 2 in generation 3 gives 0x300000003.
  return (static_cast<TimerHandle>(generation) << 32) | (static_cast<TimerHandle>(slot) + 1);
}

TimerHandle Scheduler::allocate(Kind kind) {
  std::uint32_t index;
  if (!m_free.empty()) {
    index = m_free.back();
    m_free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(m_slots.size());
    // May move the whole table, so a Slot reference must not be used after anything that can
    // schedule, which includes running a callback.
    m_slots.emplace_back();
  }
  Slot& s = m_slots[index];
  s.kind = kind;
  s.live = true;
  ++m_live;
  return makeHandle(index, s.generation);
}

// Gives null for a handle that is empty, out of range, released, or from an earlier use of the
// slot.
Scheduler::Slot* Scheduler::resolve(TimerHandle handle) {
  if (handle == kNoTimer) return nullptr;
  const auto low = static_cast<std::uint32_t>(handle & 0xffffffffu);
  const auto generation = static_cast<std::uint32_t>(handle >> 32);
  if (low == 0 || low > m_slots.size()) return nullptr;
  Slot& s = m_slots[low - 1];
  return s.live && s.generation == generation ? &s : nullptr;
}

const Scheduler::Slot* Scheduler::resolve(TimerHandle handle) const {
  return const_cast<Scheduler*>(this)->resolve(handle);
}

bool Scheduler::isCurrent(const Ref& ref) const {
  // No range check is needed: the table never shrinks, not even in clear.
  const Slot& s = m_slots[ref.slot];
  return s.live && s.generation == ref.generation;
}

void Scheduler::release(std::uint32_t index) {
  Slot& s = m_slots[index];
  if (!s.live) return;
  s.live = false;
  // Makes existing handles and Refs to this slot outdated at once, before the slot can be given to
  // another timer.
  ++s.generation;
  // Drop captured state now; a callback releasing itself runs from a moved-out copy.
  s.fn = nullptr;
  s.frameFn = nullptr;
  s.host.reset();
  s.hostRaw = nullptr;
  s.key.clear();
  m_free.push_back(index);
  --m_live;
}

void Scheduler::pushHeap(Ticks due, std::uint32_t slot) {
  // The entry remembers the generation, so cancelling need not search the heap; runTimers discards
  // the entry when it comes up.
  m_heap.push_back(HeapEntry{due, m_seq++, slot, m_slots[slot].generation});
  std::push_heap(m_heap.begin(), m_heap.end(), later<HeapEntry>);
}

TimerHandle Scheduler::addFrameCallback(std::function<void(Ticks)> fn) {
  const TimerHandle h = allocate(Kind::Frame);
  const auto index = static_cast<std::uint32_t>((h & 0xffffffffu) - 1);
  m_slots[index].frameFn = std::move(fn);
  m_frameCallbacks.push_back(Ref{index, m_slots[index].generation});
  return h;
}

TimerHandle Scheduler::scheduleOnce(std::function<void()> fn, Ticks delay) {
  const TimerHandle h = allocate(Kind::Global);
  const auto index = static_cast<std::uint32_t>((h & 0xffffffffu) - 1);
  Slot& s = m_slots[index];
  s.fn = std::move(fn);
  s.repeat = false;
  // At least one tick, so that nothing scheduled now fires inside the current frame.
  s.due = m_now + std::max<Ticks>(delay, 1);
  pushHeap(s.due, index);
  return h;
}

TimerHandle Scheduler::scheduleRepeat(std::function<void()> fn, Ticks interval, Ticks firstDelay) {
  const TimerHandle h = allocate(Kind::Global);
  const auto index = static_cast<std::uint32_t>((h & 0xffffffffu) - 1);
  Slot& s = m_slots[index];
  s.fn = std::move(fn);
  s.repeat = true;
  s.interval = std::max<Ticks>(interval, 0);
  // A negative firstDelay means one interval. At tick 100 with interval 5 the first call is due at
  // 105; with firstDelay 0 it is due at 101.
  const Ticks first = firstDelay < 0 ? s.interval : firstDelay;
  s.due = m_now + std::max<Ticks>(first, 1);
  pushHeap(s.due, index);
  return h;
}

TimerHandle Scheduler::scheduleOnce(Node& host, std::function<void()> fn, Ticks delay, std::string key) {
  // A key names at most one timer per host, so scheduling again replaces the old one. Timers with
  // an empty key do not replace each other.
  if (!key.empty()) cancel(host, key);
  const TimerHandle h = allocate(Kind::Hosted);
  const auto index = static_cast<std::uint32_t>((h & 0xffffffffu) - 1);
  Slot& s = m_slots[index];
  s.fn = std::move(fn);
  s.repeat = false;
  // Here due is the running time still left, not a point in time as for global timers.
  s.due = std::max<Ticks>(delay, 0);
  // The weak pointer lets the node die while a timer is pending. A node not owned by a shared_ptr
  // leaves it empty, and runTimers then drops the timer. hostRaw is only compared, never followed.
  s.host = host.weak_from_this();
  s.hostRaw = &host;
  s.key = std::move(key);
  m_hosted.push_back(Ref{index, s.generation});
  ++host.m_hostedTimers;
  return h;
}

TimerHandle Scheduler::scheduleRepeat(Node& host, std::function<void()> fn, Ticks interval, std::string key) {
  const TimerHandle h = scheduleOnce(host, std::move(fn), interval, std::move(key));
  Slot* s = resolve(h);
  s->repeat = true;
  s->interval = std::max<Ticks>(interval, 0);
  return h;
}

bool Scheduler::cancel(TimerHandle handle) {
  Slot* s = resolve(handle);
  if (!s) return false;
  release(static_cast<std::uint32_t>(s - m_slots.data()));
  return true;
}

bool Scheduler::cancel(const Node& host, const std::string& key) {
  // A quick way out for nodes without timers. Single cancels and expired timers do not lower the
  // count, so a nonzero value only means that there may be some.
  if (host.m_hostedTimers == 0) return false;
  for (const Ref& ref : m_hosted) {
    if (!isCurrent(ref)) continue;
    const Slot& s = m_slots[ref.slot];
    if (s.hostRaw == &host && s.key == key) {
      release(ref.slot);
      return true;
    }
  }
  return false;
}

// Frees the slots but leaves the Refs in m_hosted, so a callback may call this while runTimers
// walks that list.
void Scheduler::cancelAllFor(const Node& host) {
  if (host.m_hostedTimers == 0) return;
  for (const Ref& ref : m_hosted) {
    if (isCurrent(ref) && m_slots[ref.slot].hostRaw == &host) release(ref.slot);
  }
  const_cast<Node&>(host).m_hostedTimers = 0;
}

bool Scheduler::isScheduled(TimerHandle handle) const { return resolve(handle) != nullptr; }

bool Scheduler::isScheduled(const Node& host, const std::string& key) const {
  if (host.m_hostedTimers == 0) return false;
  for (const Ref& ref : m_hosted) {
    if (!isCurrent(ref)) continue;
    const Slot& s = m_slots[ref.slot];
    if (s.hostRaw == &host && s.key == key) return true;
  }
  return false;
}

void Scheduler::runFrameCallbacks(Ticks dt) {
  // Callbacks added during this pass lie beyond count and first run in the next one.
  const std::size_t count = m_frameCallbacks.size();
  bool holes = false;
  for (std::size_t i = 0; i < count; ++i) {
    const Ref ref = m_frameCallbacks[i];
    if (!isCurrent(ref)) {
      holes = true;
      continue;
    }
    // Running from a local copy keeps the function alive if it cancels itself. It is put back only
    // if its slot is still current and it did not throw.
    auto fn = std::move(m_slots[ref.slot].frameFn);
    const bool ok = guardedCall("frame callback", [&] { fn(dt); });
    if (!isCurrent(ref)) {
      holes = true;  // cancelled itself
    } else if (!ok) {
      release(ref.slot);
      holes = true;
    } else {
      m_slots[ref.slot].frameFn = std::move(fn);
    }
  }
  if (holes) {
    // Erased after the loop, so the indexes above stay valid.
    std::erase_if(m_frameCallbacks, [this](const Ref& r) { return !isCurrent(r); });
  }
}

void Scheduler::runTimers(Ticks now, Ticks dt) {
  // Set first, so delays asked for inside callbacks count from this frame.
  m_now = now;

  // Global timers. Timers scheduled while firing are due after `now` (delays are at least one
  // tick); repeats re-armed on their grid may fire again in this frame, up to the catch-up limit.
  while (!m_heap.empty() && m_heap.front().due <= now) {
    std::pop_heap(m_heap.begin(), m_heap.end(), later<HeapEntry>);
    const HeapEntry entry = m_heap.back();
    m_heap.pop_back();
    const Ref ref{entry.slot, entry.generation};
    if (!isCurrent(ref)) continue;  // cancelled
    Slot& s = m_slots[entry.slot];
    if (s.due != entry.due) continue;  // stale entry of a re-armed timer
    auto fn = std::move(s.fn);
    const bool repeat = s.repeat;
    // Released before the call, so inside its own callback a one-shot timer already reads as not
    // scheduled.
    if (!repeat) release(entry.slot);
    const bool ok = guardedCall("timer", fn);
    if (!repeat || !isCurrent(ref)) continue;
    if (!ok) {
      release(entry.slot);
      continue;
    }
    Slot& again = m_slots[entry.slot];
    again.fn = std::move(fn);
    if (again.interval == 0) {
      again.due = now + 1;  // once per frame
    } else {
      // Counts from the planned time, not from now, so late frames do not make the timer drift.
      again.due += again.interval;
      // A frame longer than kMaxCatchUp intervals (a stall, a long background) would fire the
      // timer without end; past the limit it skips ahead on its own grid.
      const Ticks behind = now - again.due;
      if (behind >= again.interval * (kMaxCatchUp - 1)) {
        // With interval 10 and a limit of 5, a timer due at 100 and run at 200 moves to 110 and is
        // 90 behind, over the bound of 40. It gains 10 * 10 and lands on 210, the first grid point
        // after now.
        again.due += (behind / again.interval + 1) * again.interval;
      }
    }
    pushHeap(again.due, entry.slot);
  }

  // Node-hosted timers count running time only.
  const std::size_t count = m_hosted.size();
  bool holes = false;
  for (std::size_t i = 0; i < count; ++i) {
    const Ref ref = m_hosted[i];
    if (!isCurrent(ref)) {
      holes = true;
      continue;
    }
    // The lock keeps the node alive through its callbacks, even if one drops the last other owner.
    std::shared_ptr<Node> host = m_slots[ref.slot].host.lock();
    if (!host) {
      release(ref.slot);
      holes = true;
      continue;
    }
    // The remaining time is left as it is while the host does not run.
    if (!host->isRunning()) continue;
    Slot* s = &m_slots[ref.slot];
    s->due -= dt;
    int rounds = 0;
    // Checked each round, because a callback may stop its own host.
    while (s->due <= 0 && rounds < kMaxCatchUp && host->isRunning()) {
      ++rounds;
      auto fn = std::move(s->fn);
      const bool repeat = s->repeat;
      if (!repeat) release(ref.slot);
      const bool ok = guardedCall("node timer", fn);
      if (!repeat || !isCurrent(ref)) break;
      s = &m_slots[ref.slot];
      if (!ok) {
        release(ref.slot);
        break;
      }
      s->fn = std::move(fn);
      if (s->interval == 0) {
        s->due = 0;
        break;  // once per frame; due again next frame
      }
      s->due += s->interval;
    }
    if (isCurrent(ref) && m_slots[ref.slot].due <= 0 && m_slots[ref.slot].interval > 0) {
      // Caught up to the limit: skip ahead on the grid.
      Slot& late = m_slots[ref.slot];
      // With 7 ticks overdue and interval 5, due goes from -7 by (1 + 1) * 5 to 3. The result lies
      // between 1 and the interval.
      late.due += (-late.due / late.interval + 1) * late.interval;
    }
    if (!isCurrent(ref)) holes = true;
  }
  if (holes) {
    std::erase_if(m_hosted, [this](const Ref& r) { return !isCurrent(r); });
  }
}

void Scheduler::clear() {
  // Callbacks may own nodes whose destruction calls back into the scheduler: take them out
  // first and destroy them once the tables are consistent. Slots are kept (with new
  // generations) so that handles from before never match a later timer.
  std::vector<std::function<void()>> fns;
  std::vector<std::function<void(Ticks)>> frameFns;
  for (std::uint32_t i = 0; i < m_slots.size(); ++i) {
    Slot& s = m_slots[i];
    if (!s.live) continue;
    if (s.fn) fns.push_back(std::move(s.fn));
    if (s.frameFn) frameFns.push_back(std::move(s.frameFn));
    if (auto host = s.host.lock()) host->m_hostedTimers = 0;
    // Also returns the slot to the free list, so the cleared scheduler can be used again.
    release(i);
  }
  // The functions taken out above are destroyed when the local vectors go out of scope, after
  // these lists are empty.
  m_heap.clear();
  m_frameCallbacks.clear();
  m_hosted.clear();
}

}  // namespace engine

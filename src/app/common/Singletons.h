#pragma once
// One registry of the client's singletons and process-wide hooks, so that a test starts from a
// fresh client with one call, `Singletons::releaseAll()`, and a singleton added later is reset
// by every test without anyone adding it to a list.
//
// How a singleton joins: keep its one instance in a `Singleton<T>` slot and hand it out through
// the slot. The slot enrols itself the first time it creates the instance, so that a class that
// was never used in a test is never touched by the reset:
//
//   namespace { Singleton<Toast> g_toast; }
//   Toast& Toast::getInstance() { return g_toast.get(); }
//   void Toast::releaseInstance() { g_toast.release(); }
//   bool Toast::hasInstance() { return g_toast.has(); }
//
// (A class with a private constructor names `friend class Singleton<Toast>;`.) A process-wide
// value that is not an object of its own (an installed hook, a flag, the build settings) is kept
// in a `ProcessValue<T>`, which returns to its start value on the reset:
//
//   ISocketManager*& installed() {
//     static ProcessValue<ISocketManager*> manager(nullptr);
//     return manager.get();
//   }
//
// State of another shape enrols its own reset where it is first touched:
//
//   Singletons::enrol(&g_tables, [] { resetTables(); });
//
// Releasing runs the enrolled releases newest first, so a singleton goes before the ones that
// existed when it was made (a window stack before the socket manager its windows leave). A
// release that brings a singleton back (a destructor asking for another one) enrols it again,
// and it is released in the same call.
//
// The program itself never calls releaseAll except at its very end: the singletons live for
// the whole run.
#include <functional>
#include <memory>
#include <utility>

namespace app {

class Singletons {
 public:
  // Enrols `release` under `key`; a key already enrolled keeps its place and its release.
  static void enrol(const void* key, std::function<void()> release);
  // Takes the key out without running its release (the owner released itself).
  static void withdraw(const void* key);
  static bool isEnrolled(const void* key);
  // Runs every enrolled release, newest first, until none is left.
  static void releaseAll();
};

template <class T>
class Singleton {
 public:
  Singleton() = default;
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

  // The instance, made on first use.
  T& get() {
    if (!m_instance) {
      m_instance.reset(new T());
      Singletons::enrol(this, [this] { release(); });
    }
    return *m_instance;
  }
  bool has() const { return m_instance != nullptr; }
  // Null when there is none; never makes one.
  T* find() const { return m_instance.get(); }
  // Drops the instance; the slot is empty while its destructor runs.
  void release() {
    Singletons::withdraw(this);
    std::unique_ptr<T> gone = std::move(m_instance);
    gone.reset();
  }

 private:
  std::unique_ptr<T> m_instance;
};

// A value with a start; the first `get()` after a reset enrols it again.
template <class T>
class ProcessValue {
 public:
  explicit ProcessValue(T start = T{}) : m_start(start), m_value(std::move(start)) {}
  ProcessValue(const ProcessValue&) = delete;
  ProcessValue& operator=(const ProcessValue&) = delete;

  T& get() {
    if (!m_enrolled) {
      m_enrolled = true;
      Singletons::enrol(this, [this] {
        m_value = m_start;
        m_enrolled = false;
      });
    }
    return m_value;
  }

 private:
  T m_start;
  T m_value;
  bool m_enrolled = false;
};

}  // namespace app

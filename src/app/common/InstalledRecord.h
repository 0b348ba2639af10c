#pragma once
// One of several constant records, chosen for the whole process (a game's rules, installed by
// its loader), with the record that stands when none is chosen. The choice returns to none at
// the singletons' reset, so a test starts without any game's records.
//
//   const Rules& Rules::current() { return installed().get(); }
//   void Rules::setCurrent(const Rules* rules) { installed().set(rules); }
#include "app/common/Singletons.h"

namespace app {

template <class T>
class InstalledRecord {
 public:
  explicit InstalledRecord(const T& fallback) : m_fallback(fallback) {}
  InstalledRecord(const InstalledRecord&) = delete;
  InstalledRecord& operator=(const InstalledRecord&) = delete;

  const T& get() {
    const T* chosen = m_chosen.get();
    return chosen != nullptr ? *chosen : m_fallback;
  }
  // Null: none chosen.
  void set(const T* record) { m_chosen.get() = record; }

 private:
  const T& m_fallback;
  ProcessValue<const T*> m_chosen{nullptr};
};

}  // namespace app

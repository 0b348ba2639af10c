#include "app/common/Singletons.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace app {
namespace {

struct Entry {
  const void* key;
  std::function<void()> release;
};

// Never destroyed: singletons released at the program's end may still withdraw or enrol.
std::vector<Entry>& entries() {
  static auto* list = new std::vector<Entry>();
  return *list;
}

}  // namespace

void Singletons::enrol(const void* key, std::function<void()> release) {
  if (isEnrolled(key)) return;
  entries().push_back(Entry{key, std::move(release)});
}

void Singletons::withdraw(const void* key) {
  auto& list = entries();
  list.erase(std::remove_if(list.begin(), list.end(), [key](const Entry& e) { return e.key == key; }),
             list.end());
}

bool Singletons::isEnrolled(const void* key) {
  const auto& list = entries();
  return std::any_of(list.begin(), list.end(), [key](const Entry& e) { return e.key == key; });
}

void Singletons::releaseAll() {
  // A bound on the rounds, in case two releases kept making each other again.
  for (int round = 0; round < 10000 && !entries().empty(); ++round) {
    Entry last = std::move(entries().back());
    entries().pop_back();
    last.release();
  }
}

}  // namespace app

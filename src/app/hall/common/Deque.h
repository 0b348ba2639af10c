#pragma once
// A double-ended queue with the front at position 1, as the waiting room keeps its chat lines.
#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

namespace app {

template <class T>
class Deque {
 public:
  void pushFront(T value) { m_elements.push_front(std::move(value)); }
  void pushBack(T value) { m_elements.push_back(std::move(value)); }
  // Removing from an empty queue does nothing.
  void popFront() {
    if (!m_elements.empty()) m_elements.pop_front();
  }
  void popBack() {
    if (!m_elements.empty()) m_elements.pop_back();
  }
  // The element at that end, or nothing when the queue is empty.
  std::optional<T> front() const {
    if (m_elements.empty()) return std::nullopt;
    return m_elements.front();
  }
  std::optional<T> back() const {
    if (m_elements.empty()) return std::nullopt;
    return m_elements.back();
  }
  std::size_t size() const { return m_elements.size(); }
  bool empty() const { return m_elements.empty(); }
  void clear() { m_elements.clear(); }
  // Calls fn(element, position) from front to back, positions counted from 1.
  template <class Fn>
  void walk(Fn&& fn) const {
    std::size_t position = 1;
    for (const T& element : m_elements) fn(element, position++);
  }

 private:
  std::deque<T> m_elements;
};

}  // namespace app

#include "app/hall/common/Deque.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace app {
namespace {

std::vector<std::pair<std::string, std::size_t>> walked(const Deque<std::string>& queue) {
  std::vector<std::pair<std::string, std::size_t>> seen;
  queue.walk([&](const std::string& element, std::size_t position) { seen.emplace_back(element, position); });
  return seen;
}

TEST(DequeTest, EmptyQueueGivesNothingAndIgnoresPops) {
  Deque<std::string> queue;
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(queue.front(), std::nullopt);
  EXPECT_EQ(queue.back(), std::nullopt);
  queue.popFront();
  queue.popBack();
  EXPECT_EQ(queue.size(), 0u);
  EXPECT_TRUE(walked(queue).empty());
}

TEST(DequeTest, BothEndsAndWalkFromFront) {
  Deque<std::string> queue;
  queue.pushBack("b");
  queue.pushBack("c");
  queue.pushFront("a");
  EXPECT_EQ(queue.size(), 3u);
  EXPECT_EQ(queue.front(), "a");
  EXPECT_EQ(queue.back(), "c");
  EXPECT_EQ(walked(queue), (std::vector<std::pair<std::string, std::size_t>>{{"a", 1}, {"b", 2}, {"c", 3}}));

  queue.popFront();
  queue.popBack();
  EXPECT_EQ(queue.front(), "b");
  EXPECT_EQ(queue.back(), "b");
  queue.clear();
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(queue.front(), std::nullopt);
}

}  // namespace
}  // namespace app

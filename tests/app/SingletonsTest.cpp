// The one registry of the client's singletons: a slot joins it when it first makes its
// instance, a reset releases the newest first, and an instance brought back by a release is
// released in the same reset.
#include "app/common/Singletons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

std::vector<std::string>& journal() {
  static std::vector<std::string> lines;
  return lines;
}

struct First {
  ~First() { journal().push_back("first"); }
};
struct Second;
Singleton<Second>& second();
struct Second {
  ~Second() { journal().push_back("second"); }
};
// Its destructor asks for `Second` again, as a window leaving a released socket manager does.
struct Needy {
  ~Needy() {
    journal().push_back("needy");
    second().get();
  }
};

Singleton<First>& first() {
  static Singleton<First> slot;
  return slot;
}
Singleton<Second>& second() {
  static Singleton<Second> slot;
  return slot;
}
Singleton<Needy>& needy() {
  static Singleton<Needy> slot;
  return slot;
}

class SingletonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Singletons::releaseAll();
    journal().clear();
  }
  void TearDown() override { Singletons::releaseAll(); }
};

TEST_F(SingletonsTest, ResetReleasesEveryInstanceNewestFirst) {
  first().get();
  second().get();
  Singletons::releaseAll();
  EXPECT_EQ(journal(), (std::vector<std::string>{"second", "first"}));
  EXPECT_FALSE(first().has());
  EXPECT_FALSE(second().has());
}

TEST_F(SingletonsTest, ASlotNeverUsedIsNotTouchedAndAReleasedOneJoinsAgain) {
  first().get();
  first().release();
  EXPECT_EQ(journal(), (std::vector<std::string>{"first"}));
  Singletons::releaseAll();
  EXPECT_EQ(journal().size(), 1u);  // already gone: not released twice
  first().get();
  Singletons::releaseAll();
  EXPECT_EQ(journal(), (std::vector<std::string>{"first", "first"}));
}

TEST_F(SingletonsTest, AnInstanceMadeAgainDuringTheResetIsReleasedByIt) {
  needy().get();
  second().get();
  Singletons::releaseAll();
  EXPECT_EQ(journal(), (std::vector<std::string>{"second", "needy", "second"}));
  EXPECT_FALSE(second().has());
}

TEST_F(SingletonsTest, ProcessValuesReturnToTheirStart) {
  static ProcessValue<std::string> path("src/");
  path.get() = "elsewhere/";
  Singletons::releaseAll();
  EXPECT_EQ(path.get(), "src/");
}

}  // namespace
}  // namespace app

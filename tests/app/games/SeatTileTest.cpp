#include "app/games/rizirave/mediator/game/data/SeatTile.h"

#include <gtest/gtest.h>

#include "app/games/common/mj/MjFace.h"

namespace app::rizirave {
namespace {

// The message parser and the views check tile values with the one predicate: it must agree with
// the face table the views draw from, or a parsed tile would show blank.
TEST(SeatTileTest, ATileIsExactlyAValueWithAFace) {
  for (int value = -120; value <= 120; ++value) EXPECT_EQ(isTile(value), mjFaceFrame(value) != nullptr) << value;
  for (int value : {11, 19, 21, 29, 31, 39, 41, 47, 51, 58}) EXPECT_TRUE(isTile(value)) << value;
  for (int value : {0, 10, 20, 30, 40, 48, 49, 50, 59, 61, -11}) EXPECT_FALSE(isTile(value)) << value;
}

}  // namespace
}  // namespace app::rizirave

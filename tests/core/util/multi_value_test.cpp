/*
 * Checks that a MultiValue gives its items back by typed member and by index, and that an index
 * past its last item throws.
 */
#include "core/util/multi_value.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace qv {
namespace {

TEST(MultiValueTest, IndexerReturnsItemsInOrderAndRejectsOthers) {
  MultiValue<int, std::string> pair(4, "four");
  // any_cast needs the exact stored type, so an item kept as another type would throw here and not
  // convert.
  EXPECT_EQ(std::any_cast<int>(pair[0]), 4);
  EXPECT_EQ(std::any_cast<std::string>(pair[1]), "four");
  for (int bad : {2, -1}) EXPECT_THROW(pair[bad], std::out_of_range) << bad;

  MultiValue<bool, bool, bool, bool, int> five(true, false, true, false, 5);
  EXPECT_EQ(std::any_cast<int>(five[4]), 5);
  EXPECT_EQ(std::any_cast<bool>(five[1]), false);
  EXPECT_THROW(five[5], std::out_of_range);
}

TEST(MultiValueTest, BuilderInfersTypesAndStoresTextAsString) {
  auto v = MultiValueBuilder::Create("word", std::vector<int>{1, 2}, 3.5f);
  // Checked while compiling: the literal is stored as a std::string, so the value owns its text
  // and does not point at the caller's.
  static_assert(std::is_same_v<decltype(v), MultiValue<std::string, std::vector<int>, float>>);
  EXPECT_EQ(v.Item1, "word");
  EXPECT_EQ(v.Item2.size(), 2u);
  EXPECT_EQ(v.Item3, 3.5f);
  auto one = MultiValueBuilder::Create(7);
  static_assert(std::is_same_v<decltype(one), MultiValue<int>>);
  EXPECT_EQ(one.Item1, 7);
  EXPECT_THROW(one[1], std::out_of_range);
}

}  // namespace
}  // namespace qv

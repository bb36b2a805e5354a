/*
 * Runs the collection helpers and the random picks on small literal inputs. Where the outcome is
 * fixed, whole results are compared; where it depends on chance, the tests check what must hold
 * for any draw, such as being a permutation, having distinct items or staying in a range. One
 * shuffle test replays the draws with its own Random to pin the exact order. Seeds are passed
 * where a result has to repeat.
 */
#include "core/util/collection_ext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/util/random_util.h"

namespace qv {
namespace {

TEST(CollectionExtTest, NullOrEmptyAndAdd) {
  // The helper takes a pointer or a reference, and a null pointer counts as empty just as an empty
  // vector does.
  const std::vector<int>* absent = nullptr;
  std::vector<int> empty, one{1};
  EXPECT_TRUE(CollectionExt::IsNullOrEmpty(absent));
  EXPECT_TRUE(CollectionExt::IsNullOrEmpty(&empty));
  EXPECT_FALSE(CollectionExt::IsNullOrEmpty(one));

  std::optional<std::vector<int>> first;
  std::optional<std::vector<int>> none;
  CollectionExt::Add(first, none);
  EXPECT_FALSE(first.has_value());  // absent stays absent
  // Adding a present but empty list does not create the target either; it comes into being with
  // the first real items, 4 and 5.
  CollectionExt::Add(first, std::optional<std::vector<int>>(std::vector<int>{}));
  EXPECT_FALSE(first.has_value());
  CollectionExt::Add(first, std::optional<std::vector<int>>(std::vector<int>{4, 5}));
  EXPECT_EQ(first, (std::vector<int>{4, 5}));
  std::vector<int> base{1};
  // Add hands back the very list it was given, so the addresses are compared and not just the
  // contents.
  EXPECT_EQ(&CollectionExt::Add(base, std::vector<int>{2, 3}), &base);
  EXPECT_EQ(base, (std::vector<int>{1, 2, 3}));
}

TEST(CollectionExtTest, ShuffleIsAPermutationThatKeepsThePrefix) {
  for (int seed = 0; seed < 50; ++seed) {
    std::vector<int> v{0, 1, 2, 3, 4, 5, 6};
    // Start index 1 pins position 0 and leaves the other six elements free to move.
    CollectionExt::Shuffle(v, 1, seed);
    EXPECT_EQ(v[0], 0) << seed;
    std::vector<int> sorted = v;
    // Sorting a copy shows that no element was lost or doubled, whatever order the seed produced.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  }
  std::vector<int> single{9};
  CollectionExt::Shuffle(single);
  EXPECT_EQ(single, std::vector<int>{9});
  std::vector<int> v{1, 2, 3};
  CollectionExt::Shuffle(v, 5);  // start beyond the end: unchanged
  EXPECT_EQ(v, (std::vector<int>{1, 2, 3}));
}

TEST(CollectionExtTest, ShuffleFollowsTheBackToFrontDraws) {
  // Same seed, same order; and the order is the one the draws dictate from the back.
  std::vector<int> a{0, 1, 2, 3, 4}, b = a;
  CollectionExt::Shuffle(a, 0, 77);
  CollectionExt::Shuffle(b, 0, 77);
  EXPECT_EQ(a, b);
  Random rnd(77);
  std::vector<int> expect{0, 1, 2, 3, 4};
  // n is the size of the part not yet settled. Each round moves its pick to the last open slot, n
  // - 1, and then closes that slot. The round with n = 1 can only swap an element with itself.
  for (int n = 5; n > 0; --n) {
    // The upper bound has to be exclusive: a draw of 5 in the first round would index past the
    // five elements.
    int j = rnd.Range(0, n);
    std::swap(expect[j], expect[n - 1]);
  }
  EXPECT_EQ(a, expect);
}

TEST(CollectionExtTest, ShuffleReachesEveryOrder) {
  std::set<std::vector<int>> seen;
  // Three distinct items have 3 * 2 * 1 = 6 orders. The seeds are fixed, so the set of orders seen
  // is the same on each run and the test does not depend on luck.
  for (int seed = 0; seed < 400; ++seed) {
    std::vector<int> v{1, 2, 3};
    CollectionExt::Shuffle(v, 0, seed);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 6u);
}

TEST(CollectionExtTest, RandomPicks) {
  std::vector<std::string> words{"ant", "bee", "cat", "dog", "eel"};
  for (int i = 0; i < 30; ++i) {
    auto three = CollectionExt::GetRandomItems(words, 3);
    ASSERT_EQ(three.size(), 3u);
    // A set drops repeats, so a size of 3 means that the three picks were different words.
    EXPECT_EQ(std::set<std::string>(three.begin(), three.end()).size(), 3u);
  }
  EXPECT_TRUE(CollectionExt::GetRandomItems(words, 0).empty());
  // More than the distinct items: all of them, not an endless draw.
  std::vector<int> dup{1, 1, 2};
  // Items count as distinct by value, not by position: dup has three elements but two values, so a
  // request for 5 yields 2.
  auto all = CollectionExt::GetRandomItems(dup, 5);
  EXPECT_EQ(std::set<int>(all.begin(), all.end()), (std::set<int>{1, 2}));
  EXPECT_EQ(all.size(), 2u);

  EXPECT_EQ(CollectionExt::GetRandomItem(words, 3), CollectionExt::GetRandomItem(words, 3));
  // An empty list gives the element type's default value instead of failing.
  EXPECT_EQ(CollectionExt::GetRandomItem(std::vector<int>{}), 0);
  std::map<std::string, int> map{{"a", 10}, {"b", 20}};
  for (int i = 0; i < 10; ++i) {
    // Despite its name, GetRandomKey returns one of the map's values, 10 or 20, and not "a" or
    // "b".
    int v = CollectionExt::GetRandomKey(map);
    EXPECT_TRUE(v == 10 || v == 20);
  }
}

TEST(CollectionExtTest, FindFamily) {
  std::vector<int> v{5, 8, 3, 8, 1};
  auto is8 = [](const int& x) { return x == 8; };
  EXPECT_TRUE(CollectionExt::Exists(v, is8));
  EXPECT_EQ(CollectionExt::Find(v, [](const int& x) { return x < 4; }), 3);
  // No match gives the default value, so for ints a caller cannot tell it from a 0 that was found.
  EXPECT_EQ(CollectionExt::Find(v, [](const int& x) { return x > 100; }), 0);
  EXPECT_EQ(CollectionExt::FindAll(v, is8), (std::vector<int>{8, 8}));
  EXPECT_EQ(CollectionExt::FindIndex(v, is8), 1);
  // The numbers are a start and a count. From index 2, three elements cover 2 to 4, and the hit is
  // reported by its place in the whole list. With a count of 1, index 2 alone is looked at, and it
  // holds 3.
  EXPECT_EQ(CollectionExt::FindIndex(v, 2, 3, is8), 3);
  EXPECT_EQ(CollectionExt::FindIndex(v, 2, 1, is8), -1);
  // A start equal to the size is still accepted with a count of 0; one step further, {6, 0},
  // throws below.
  EXPECT_EQ(CollectionExt::FindIndex(v, 5, 0, is8), -1);

  struct BadRange {
    int start, count;
  };
  // The list has five elements: start 6 lies beyond the end, the next two ranges hold a negative
  // number, and {3, 3} would need index 5.
  for (auto r : {BadRange{6, 0}, BadRange{-1, 1}, BadRange{0, -1}, BadRange{3, 3}}) {
    EXPECT_THROW(CollectionExt::FindIndex(v, r.start, r.count, is8), std::out_of_range)
        << r.start << "," << r.count;
  }
  CollectionExt::Match<int> none;
  try {
    CollectionExt::FindIndex(v, none);
    // Reached when nothing was thrown; without it the test would pass silently in that case.
    ADD_FAILURE() << "no predicate must fail";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "match");
  }
  EXPECT_THROW(CollectionExt::FindAll(v, none), std::invalid_argument);

  std::map<std::string, int> m{{"a", 1}, {"b", 2}, {"c", 2}};
  // Searching a map returns an optional entry, so a miss is distinct from a default value. Both
  // "b" and "c" hold 2, and the key order of std::map puts "b" first.
  auto hit = CollectionExt::Find(m, [](const int& x) { return x == 2; });
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->first, "b");
  EXPECT_FALSE(CollectionExt::Find(m, [](const int& x) { return x == 9; }).has_value());
  EXPECT_EQ(CollectionExt::FindAll(m, [](const int& x) { return x == 2; }).size(), 2u);
}

TEST(CollectionExtTest, ExchangeSorts) {
  struct Case {
    std::vector<int> keys;
    std::vector<int> ascending, descending;
  };
  const Case cases[] = {
      {{1, 3, 2}, {1, 2, 3}, {3, 2, 1}},
      {{}, {}, {}},
      {{4}, {4}, {4}},
      {{2, 2, 1, 5, 0}, {0, 1, 2, 2, 5}, {5, 2, 2, 1, 0}},
  };
  auto id = [](const int& x) { return x; };
  for (const auto& c : cases) {
    // The sorts work in place, so each direction needs its own copy of the keys.
    auto a = c.keys, d = c.keys;
    CollectionExt::mOrderBy(a, id);
    CollectionExt::mOrderByDescending(d, id);
    EXPECT_EQ(a, c.ascending);
    EXPECT_EQ(d, c.descending);
  }
  std::vector<std::string> words{"pear", "fig", "banana"};
  // The keys are the lengths 3, 4 and 6. Sorting by the words themselves would put banana first,
  // so a sort that ignored the key would show.
  CollectionExt::mOrderBy(words, [](const std::string& s) { return s.size(); });
  EXPECT_EQ(words, (std::vector<std::string>{"fig", "pear", "banana"}));
}

TEST(RandomUtilTest, ItemWithExcludedIndexes) {
  std::vector<std::string> items{"a", "b", "c"};
  for (int i = 0; i < 20; ++i) {
    // No pick can yield -5, so reading 1 afterwards proves that the index was written. The 7
    // further down serves the same end.
    int index = -5;
    // Leaving out indexes 0 and 2 makes index 1 the sole candidate, which turns a random pick into
    // a certain one.
    EXPECT_EQ(RandomUtil::GetRandomItem(items, std::vector<int>{0, 2}, &index), "b");
    EXPECT_EQ(index, 1);
  }
  struct Case {
    std::vector<std::string> items;
    std::vector<int> excluded;
  };
  // Nothing left to pick: index -1 and a default item.
  const Case none_left[] = {
      {{"a", "b"}, {0, 1}},
      {{"a"}, {0, 3, 4}},  // more exclusions than items
      {{}, {}},
  };
  for (const auto& c : none_left) {
    int index = 7;
    EXPECT_EQ(RandomUtil::GetRandomItem(c.items, c.excluded, &index), "");
    EXPECT_EQ(index, -1);
  }
  int index = -1;
  // With nullptr for the exclusions all three items stay open, so just the range of the index can
  // be checked.
  RandomUtil::GetRandomItem(items, nullptr, &index);
  EXPECT_GE(index, 0);
  EXPECT_LT(index, 3);
}

TEST(RandomUtilTest, IntsAndBools) {
  for (int i = 0; i < 100; ++i) {
    int v = RandomUtil::GetRandomInt(0, 100);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 100);
  }
  Random rnd(5);
  for (int i = 0; i < 100; ++i) {
    // Chances of 0 and 1 have certain outcomes; a value between them could not be checked one draw
    // at a time.
    EXPECT_FALSE(RandomUtil::GetBool(rnd, 0.0f));
    EXPECT_TRUE(RandomUtil::GetBool(rnd, 1.0f));
  }
  EXPECT_FALSE(RandomUtil::GetBool(0.0f));
}

}  // namespace
}  // namespace qv

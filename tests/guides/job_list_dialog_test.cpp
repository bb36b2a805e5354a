// Where the job list opens: on a whole row, the one above the current title, without scrolling
// past the list's end.
#include "guides/job_list_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace qv {
namespace {

TEST(JobListOpening, OpensOnTheRowAboveTheCurrentTitleWithWholeRowsAtTheTop) {
  constexpr float kShort = JobListDialog::NORMAL_ITEM_HEIGHT;
  constexpr float kTall = JobListDialog::TITLE_ITEM_HEIGHT;
  std::vector<float> ladder = {kShort, kShort, kTall};
  ladder.resize(12, kShort);
  struct Case {
    const char* name;
    std::vector<float> heights;
    int current;
    float expected;
  };
  const Case cases[] = {
      {"first row current", ladder, 0, 0},
      {"second row current", ladder, 1, 0},
      {"third row current", ladder, 2, kShort},
      {"past a tall row", ladder, 4, 2 * kShort + kTall},
      // The list would run past its end: the last row top that still fills it.
      {"near the end", ladder, 11, 5 * kShort + kTall},
      {"shorter than the list", {kShort, kShort}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float offset = JobListDialog::OpeningOffset(c.heights, c.current, 1100);
    EXPECT_FLOAT_EQ(offset, c.expected);
    // Always a row's top, and never past the end.
    float top = 0, total = 0;
    bool onRow = false;
    for (float h : c.heights) {
      onRow = onRow || top == offset;
      top += h;
    }
    total = top;
    EXPECT_TRUE(onRow);
    EXPECT_LE(offset, std::max(0.0f, total - 1100));
  }
}

}  // namespace
}  // namespace qv

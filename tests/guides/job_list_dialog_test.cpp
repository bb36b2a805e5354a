// The job list: the ladder reversed, a title row or a level row for each title, what each row
// shows by its place against the player's current title, the bars that join from row to row, and
// where the list opens.
#include "guides/job_list_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/player/user_items.h"
#include "core/scene_fixture.h"
#include "engine/scene/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "guides/level_list_dialog.h"
#include "guides/title_manager.h"
#include "levels/level_controller.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/widgets/dynamic_scroll_view.h"

namespace qv::test {
namespace {

// Rows 1 and 4 start a job title; 10 stars each.
constexpr const char* kLadder = R"({"data":[
  {"id":1,"name":"Clerk","level":1,"star":10,"picture":"1","levelCount":5},
  {"id":2,"name":"Clerk","level":2,"star":10,"picture":"1","levelCount":5},
  {"id":3,"name":"Clerk","level":3,"star":10,"picture":"1","levelCount":5},
  {"id":4,"name":"Manager","level":1,"star":10,"picture":"2","levelCount":5},
  {"id":5,"name":"Manager","level":2,"star":10,"picture":"2","levelCount":5}]})";

// Loads a five-title ladder, gives the player a number of stars, opens the job list and reads what
// its rows show. The stars decide the current title, and each row's look follows from whether its
// title is passed, current or ahead. The list runs from the highest title down, so row index 0 is
// title 5 and index 4 is title 1. Rows are scrolled into sight before they are read, because the
// list need not hold a view for a row outside it. The last test checks the opening offset as a
// plain formula, without a dialog.
bool Shown(const SceneObject* object) { return object && object->activeSelf(); }
// An empty reference counts as not shown. Like the overload above, it asks for the object's own
// active flag and not for that of its parents.
template <class T>
bool Shown(const Ref<T>& part) {
  return part && part->gameObject()->activeSelf();
}

class JobListDialogTest : public SceneFixture {
 protected:
  // Stars and levels are global, so they are reloaded and reset before the ladder is loaded;
  // otherwise an earlier test's progress could decide the current title.
  void SetUp() override {
    SceneFixture::SetUp();
    JobListDialog::RegisterTemplate();
    LevelListDialog::RegisterTemplate();
    UserItems::ReloadFromStore();
    LevelController::ResetInstance();
    TitleManager::LoadTablesFrom(kLadder, "", "", "");
  }
  void TearDown() override {
    TitleManager::Reset();
    LevelController::ResetInstance();
    SceneFixture::TearDown();
  }
  // The stars have to be set and the titles updated before the dialog is shown, since the rows and
  // the opening position depend on the current title. At 10 stars a title, 25 stars pass titles 1
  // and 2 and leave 5 of 10 in title 3.
  JobListDialog* Open(int stars) {
    UserItems::SetAmount(UserItems::star(), stars, false, false);
    TitleManager::Update();
    return dynamic_cast<JobListDialog*>(
        DialogManager::ShowDialog(DialogNames::JobListDialog, nullptr, DialogShowMode::kStack));
  }
  // The view of row `index`, scrolled into sight.
  static JobListItem* Row(JobListDialog& dialog, int index) {
    DynamicScrollView* list = dialog.scrollView.get();
    const Rect rect = list->ItemRect(index);
    // Content positions grow as the list scrolls down while item rects lie below zero, so the
    // negated top edge brings the row to the top of the view. A rect from -416 up to -208 gives an
    // offset of 208.
    list->SetContentAnchoredPosition({0, -(rect.y + rect.height)});
    // Forces the list to refresh its views now, without waiting for a frame, so that ItemViewAt
    // can find the row. It may still be null, which is why the result is asserted by the callers.
    list->UpdateData(true);
    RectTransform* view = list->ItemViewAt(index);
    return view ? view->gameObject()->GetComponent<JobListItem>() : nullptr;
  }
};

TEST_F(JobListDialogTest, RowsOfASmallLadderByTheirPlace) {
  // 25 stars: the current title is 3, halfway through its 10.
  JobListDialog* dialog = Open(25);
  ASSERT_NE(dialog, nullptr);
  Frames(40);
  struct Case {
    int id;
    bool titleRow;
    std::string stars;
    float bar;
    float barBottom;
    bool lock, current, clickable;
    bool gift, reward;  // level rows
    bool flag;          // title rows
  };
  // Stars are running totals, so title 3 shows 3 * 10 = 30, and its bar is (25 - 20) / 10 = 0.5.
  // The bar's lower edge depends on the row beneath: -104 when that is a level row, -184 when it
  // is a title row or there is none. Unpassed level rows show the gift box; the passed one shows
  // the reward image instead.
  const Case cases[] = {
      {5, false, "?", 0, -184, true, false, false, true, false, false},
      {4, true, "?", 0, -104, true, false, false, false, false, true},
      {3, false, "30", 0.5f, -104, false, true, true, true, false, false},
      {2, false, "20", 1, -184, false, false, true, false, true, false},
      {1, true, "10", 1, -184, false, false, true, false, false, true},
  };
  for (int i = 0; i < 5; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("row " + std::to_string(i));
    JobListItem* item = Row(*dialog, i);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->gameObject()->name(), "Title" + std::to_string(c.id));
    EXPECT_EQ(Shown(item->unlockTitleItem), c.titleRow);
    EXPECT_EQ(Shown(item->normalItem), !c.titleRow);
    // An item carries both kinds of view and shows one. The checks that are common to both go
    // through their shared base, so the visible one is picked here.
    JobListRowView* view = c.titleRow ? static_cast<JobListRowView*>(item->unlockTitleItem.get())
                                      : item->normalItem.get();
    EXPECT_EQ(view->starsCount->text(), c.stars);
    EXPECT_FLOAT_EQ(view->slider->value(), c.bar);
    EXPECT_FLOAT_EQ(view->sliderRectTransform->offsetMin().y, c.barBottom);
    EXPECT_EQ(Shown(view->lockImg.get()), c.lock);
    EXPECT_EQ(Shown(view->currentStarContainer.get()), c.current);
    // The text is filled in on every row, although its container is shown on the current one
    // alone.
    EXPECT_EQ(view->currentStarsCount->text(), "25");
    EXPECT_EQ(view->btn->interactable(), c.clickable);
    if (c.titleRow) {
      // The flag is on for title rows both ahead and passed; it does not depend on the player's
      // place.
      const JobListItemTitle& title = *item->unlockTitleItem;
      EXPECT_EQ(Shown(title.starFlag.get()), c.flag);
      EXPECT_EQ(title.jobLevel->text(), "Chapter 1");  // both start their job
      EXPECT_EQ(title.jobTitle->text(), c.id == 1 ? "Clerk" : "Manager");
      // Titles ahead are greyed.
      EXPECT_EQ(title.womanPic->color() == Color::white(), c.clickable);
    } else {
      const JobListItemNormal& level = *item->normalItem;
      EXPECT_EQ(Shown(level.giftBox), c.gift);
      EXPECT_EQ(Shown(level.rewardImg), c.reward);
      // The highlight colour marks the current title's row; passed rows and rows ahead must have
      // another one.
      EXPECT_EQ(level.bgImg->color() == level.currentBg, c.current);
    }
  }
}

TEST_F(JobListDialogTest, AReachedRowOpensItsLevelsAndOneAheadDoesNot) {
  JobListDialog* dialog = Open(25);
  ASSERT_NE(dialog, nullptr);
  Frames(40);
  JobListItem* ahead = Row(*dialog, 0);
  ASSERT_NE(ahead, nullptr);
  // Invoke runs the click listeners directly instead of going through the button's Press, so the
  // row's own handler is tested too: it must open nothing for a title still ahead.
  ahead->normalItem->btn->onClick().Invoke();
  EXPECT_EQ(DialogManager::GetTopDialog(), dialog);
  // Index 2 is title 3, the current one, and it counts as reached.
  JobListItem* current = Row(*dialog, 2);
  ASSERT_NE(current, nullptr);
  current->normalItem->btn->Press();
  DialogBase* top = DialogManager::GetTopDialog();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->DialogName(), DialogNames::LevelListDialog);
}

// The expected offset adds the heights from the top row down to the current title, that one
// included, plus 1100, less the screen height. Level rows are 208 high and title rows 368: for
// title 3 this is 784 + 1100 - 1920 = -36. With 45 stars the current title is 5, the top row,
// which gives 208 + 1100 - 1920 = -612.
TEST_F(JobListDialogTest, OpensByTheRowsDownToTheCurrentTitle) {
  // The screen's height in the canvas's units: a half-size screen opens the same.
  struct Case {
    int width, height, stars;
    float expected;
  } cases[] = {
      {1080, 1920, 25, 208 + 368 + 208 + 1100 - 1920},
      {540, 960, 25, 208 + 368 + 208 + 1100 - 1920},
      {1080, 2340, 25, 208 + 368 + 208 + 1100 - 2340},
      {1080, 1920, 45, 208 + 1100 - 1920},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.height) + " " + std::to_string(c.stars));
    // The size must be set before the dialog opens. The canvas is 1080 units wide, so 540 x 960
    // scales by 2 to a height of 1920.
    Screen::SetSize(c.width, c.height);
    JobListDialog* dialog = Open(c.stars);
    ASSERT_NE(dialog, nullptr);
    // Read straight after opening, before any frame, so the list must already stand at its place
    // when it first appears.
    RectTransform* content = dialog->scrollView->content();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, c.expected);
    // Without closing, the next row would open on top of this dialog, as the list is shown in
    // stack mode.
    DialogManager::Clear();
    Frames(2);
  }
}

TEST(JobListOpening, TheFormulaOnLadders) {
  // Only the id and the title flag are filled in, which is all the formula needs here: the id
  // finds the current row, the flag picks its height of 368 or 208.
  auto row = [](int id, bool title) {
    auto info = std::make_shared<TitleInfo>();
    info->id = id;
    info->IsNewTitle = title;
    return info;
  };
  // Top down, as the list shows them.
  const std::vector<std::shared_ptr<TitleInfo>> ladder = {
      row(5, false), row(4, true), row(3, false), row(2, false), row(1, true)};
  // With title 1 current all five rows count: 3 * 208 + 2 * 368 = 1360, and 1360 + 1100 - 1920 =
  // 540. In the two-row ladder the current title is on top, so the row beneath adds nothing: 368 +
  // 1100 - 1920 = -452.
  struct Case {
    std::vector<std::shared_ptr<TitleInfo>> rows;
    int current;
    float expected;
  } cases[] = {
      {ladder, 3, 208 + 368 + 208 + 1100 - 1920},
      {ladder, 5, 208 + 1100 - 1920},
      {ladder, 1, 208 + 368 + 208 + 208 + 368 + 1100 - 1920},
      {{row(4, true), row(3, false)}, 4, 368 + 1100 - 1920},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    EXPECT_FLOAT_EQ(JobListDialog::OpeningOffset(c.rows, c.current, 1920), c.expected);
  }
}

}  // namespace
}  // namespace qv::test

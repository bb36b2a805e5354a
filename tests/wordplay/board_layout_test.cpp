// Pages, columns and cell sizes of the board, the slide to a found or hinted answer's page, the
// appear animation and the page turner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"
#include "engine/ui/button.h"
#include "wordplay/page_turning_anim.h"

namespace qv::test {
namespace {

class BoardLayoutTest : public BoardFixture {
 public:
  // n distinct three-letter words, in board order.
  static std::vector<std::string> Words(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
      out.push_back(std::string("A") + static_cast<char>('A' + i / 26) +
                    static_cast<char>('A' + i % 26));
    }
    return out;
  }
  NormalDisplayZoneLayout<AnswerInfo>& L() { return *board_->NormalLayout(); }
  RectTransform& Container() {
    return *RectTransform::Of(*page_->FindPath("BoardArea/Viewport/Container"));
  }
};

TEST_F(BoardLayoutTest, AnswersSplitIntoPagesAndColumns) {
  struct Case {
    int answers;
    std::vector<int> pageSizes;
    std::vector<int> lineCounts;
    std::vector<int> columns;
  };
  const std::vector<Case> cases = {
      {5, {5}, {5}, {1}},
      {6, {6}, {3}, {2}},
      {8, {8}, {4}, {2}},
      {9, {9}, {5}, {2}},
      {12, {8, 4}, {4, 4}, {2, 1}},
      {16, {8, 8}, {4, 4}, {2, 2}},
      {17, {10, 7}, {5, 4}, {2, 2}},
      {20, {10, 10}, {5, 5}, {2, 2}},
      {40, {10, 10, 10, 10}, {5, 5, 5, 5}, {2, 2, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    TearDown();
    SetUp();
    Play(Level(Words(c.answers)));
    const auto& pages = L().pageLayoutInfos();
    ASSERT_EQ(pages.size(), c.pageSizes.size());
    for (size_t p = 0; p < pages.size(); ++p) {
      EXPECT_EQ(pages[p].wordCount, c.pageSizes[p]);
      EXPECT_EQ(pages[p].lineCount, c.lineCounts[p]);
      EXPECT_EQ(pages[p].columnCount, c.columns[p]);
    }
    // Every row stays inside its page and the board's height.
    for (const auto& ref : L().wordLines()) {
      RectTransform* rt = RectTransform::Of(*ref);
      const int page = static_cast<int>(rt->anchoredPosition().x / 920);
      EXPECT_LE(rt->anchoredPosition().x + ref->LineWidth(), 920.f * (page + 1) + 0.5f);
      EXPECT_GE(-rt->anchoredPosition().y, 0.f);
      EXPECT_LE(-rt->anchoredPosition().y + ref->cellSize(), MainBoardBuilder::kBoardHeight + 0.5f);
    }
  }
}

TEST_F(BoardLayoutTest, SlidesToTheFoundAnswersPage) {
  Play(Level(Words(5)));
  EXPECT_EQ(L().MoveAnim("AAA"), 0.f);

  TearDown();
  SetUp();
  Play(Level(Words(40)));
  auto* turner = page_->FindPath("BoardArea")->GetComponent<PageTurningAnim>();
  EXPECT_EQ(turner->pageText->text(), "1 / 4");
  EXPECT_FLOAT_EQ(L().MoveAnim("AAA"), 0.f);
  EXPECT_FLOAT_EQ(L().MoveAnim(Words(40)[35]), 0.9f);
  EXPECT_EQ(turner->pageText->text(), "4 / 4");
  Seconds(1);
  EXPECT_NEAR(Container().anchoredPosition().x, -2760, 0.5f);
  EXPECT_FLOAT_EQ(L().MoveAnim(Words(40)[15]), 0.6f);
  Seconds(1);
  // A found word on another page flies in once the board is there.
  log_.clear();
  Swipe(Words(40)[0], 0.2f);
  EXPECT_EQ(Count("answerMatched"), 0);
  Seconds(0.6f);
  EXPECT_EQ(Count("answerMatched"), 1);
  EXPECT_NEAR(Container().anchoredPosition().x, 0, 0.5f);
}

TEST_F(BoardLayoutTest, LastHiddenCellHintWaitsBeforeSliding) {
  Play(Level(Words(12)));
  const auto words = Words(12);
  for (size_t i = 0; i < words.size(); ++i) {
    auto s = Slot(words[i]);
    for (int k = 0; k < s->CellCount(); ++k) {
      if (!(i == 0 && k == 2)) s->BoardCell(k)->TryRestore(ShowType::Answer);
    }
  }
  L().MoveAnim(words[11]);
  Seconds(0.5f);
  ASSERT_NEAR(Container().anchoredPosition().x, -920, 0.5f);
  float posted = -1;
  AppGlobals::EventDispatcher().AddEventListener(
      EventNames::PLAY_NORMAL_HINT,
      MakeTokenHandler<AppEvent<SceneObject*, float>>(
          &posted, [&posted](AppEvent<SceneObject*, float>& e) { posted = e.Value().Item2; }));
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::SHOW_HINT, 0);
  EXPECT_FLOAT_EQ(posted, 0.3f);
  Seconds(1.2f);
  EXPECT_NEAR(Container().anchoredPosition().x, -920, 0.5f);
  Seconds(0.5f);
  EXPECT_NEAR(Container().anchoredPosition().x, 0, 0.5f);
  // The relay brings the letter in after the slide.
  Seconds(2);
  EXPECT_EQ(Shown(words[0]), words[0]);
}

TEST_F(BoardLayoutTest, ShortSwipeTurnsNoPage) {
  Play(Level(Words(20)));
  auto* turner = page_->FindPath("BoardArea")->GetComponent<PageTurningAnim>();
  struct Case {
    float d;
    int page;
  };
  // In turn: a short swipe left, a long one left, a long one left at the last page, a short one
  // right, a long one right.
  for (const Case& c :
       {Case{-20000, 0}, Case{-20001, 1}, Case{-30000, 1}, Case{20000, 1}, Case{20001, 0}}) {
    SCOPED_TRACE(c.d);
    turner->direction = PageTurningAnim::DirectionOf(100, 100 + c.d);
    turner->TurnPage();
    EXPECT_EQ(turner->CurIndex, c.page);
  }
  EXPECT_FALSE(turner->leftButton->gameObject()->activeSelf());
  EXPECT_TRUE(turner->rightButton->gameObject()->activeSelf());
  EXPECT_EQ(turner->pageText->text(), "1 / 2");
}

TEST_F(BoardLayoutTest, CellsPopInOneAfterAnotherAndGivenLettersShowFromTheStart) {
  auto level = Level({"STARE", "ART"});
  level->answerInfos()[0].second->letterInfos[0].bonusType = BonusType::Letter;
  level_ = level;
  board_->Init(level, 1);
  auto slot = Slot("STARE");
  EXPECT_EQ(slot->BoardCell(0)->GetShowType(), ShowType::Placeholder);
  EXPECT_EQ(Shown("STARE"), "S....");
  EXPECT_EQ(slot->BoardCell(0)->transform().localScale().x, 0.f);
  Seconds(2);
  EXPECT_EQ(slot->BoardCell(4)->transform().localScale().x, 1.f);

  // A found word: cell i pops 0.06 * i s after the slot's delay, and a hint on a popping cell
  // does nothing.
  slot->ShowAnswer(nullptr, 0, Ref<Component>(board_));
  Frames(1);
  Seconds(0.1f);
  EXPECT_TRUE(slot->BoardCell(0)->isAnimating());
  const ShowType before = slot->BoardCell(1)->GetShowType();
  slot->BoardCell(1)->ShowHint();
  EXPECT_EQ(slot->BoardCell(1)->GetShowType(), before);
  Seconds(0.2f);
  EXPECT_GT(slot->BoardCell(4)->frameImage->transform().localScale().x, 0.f);
}

}  // namespace
}  // namespace qv::test

/*
 * Turns a level's answers into rows and places them on pages that lie side by side on one wide
 * board. SetParent comes first, then BuildAnswers, which sorts the answers, cuts them into pages,
 * settles one cell size and fetches the rows. Layout then turns the page data into row positions
 * and shrinks the cells to nothing, and an appear call scales them up. MoveAnim and the hint
 * events later look up a word's page and slide the board's parent. Recycle hands the rows back to
 * the pool.
 */
#pragma once
// The main mode's board layout: answers split into pages of up to ten rows in one or two
// columns, one cell size for the whole board, rows taken from the row pool, the appear animation,
// and the slide to the page of a found or hinted answer.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/events/event_names.h"
#include "core/player/play_stats_game_type.h"
#include "core/util/app_globals.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_sequence.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/rect_transform.h"
#include "wordplay/display_zone_layout.h"
#include "wordplay/mono_util.h"
#include "wordplay/page_turning_anim.h"
#include "wordplay/word_line.h"

namespace qv {

template <class T>
class NormalDisplayZoneLayout : public IDisplayZoneLayout<T> {
 public:
  static constexpr float MAX_CELL_SIZE = 198;
  // The three gap factors are fractions of the cell size: at the full 198 units they give about 11
  // between letters, 22 between rows and 168 between columns.
  static constexpr float CELL_GAP_COEF_X = 0.055555f;
  static constexpr float CELL_GAP_COEF_Y = 0.11111f;
  static constexpr float COL_GAP_COEF = 0.85f;
  static constexpr int MAX_LINE = 5;
  static constexpr float PAGE_STRIDE = 920;
  static constexpr float ONE_PAGE_WIDTH = 900;
  static constexpr float PAGED_WIDTH = 880;
  static constexpr float HINT_LAST_WAIT = 1.3f;
  static constexpr float PAGE_TIME = 0.3f;

  explicit NormalDisplayZoneLayout(std::shared_ptr<LevelInfo<T>> level)
      : levelInfo_(std::move(level)) {}
  ~NormalDisplayZoneLayout() override { Dispose(); }

  void SetParent(RectTransform* board) override {
    parentTransform_ = Ref<SceneObject>(board ? board->gameObject() : nullptr);
    if (SceneObject* up = board ? board->gameObject()->Ancestor(3) : nullptr) {
      pageTurning_ = Ref<PageTurningAnim>(up->GetComponent<PageTurningAnim>());
    }
    auto& d = AppGlobals::EventDispatcher();
    // The tokens, this and the address of bigToken_, identify the two handlers, so Dispose can
    // remove them with empty lambdas that carry the same tokens.
    d.AddEventListener(EventNames::HINT_PLAY_ONE,
                       MakeTokenHandler<Event>(this, [this](Event& e) { HintMoveAnim(e, false); }));
    d.AddEventListener(
        EventNames::HINT_PLAY_MORE,
        MakeTokenHandler<Event>(&bigToken_, [this](Event& e) { HintMoveAnim(e, true); }));
    listening_ = true;
  }

  void Dispose() override {
    // The flag turns a second call into a no-op, which matters because the destructor calls
    // Dispose again.
    if (!listening_) return;
    listening_ = false;
    auto& d = AppGlobals::EventDispatcher();
    d.RemoveEventListener(EventNames::HINT_PLAY_ONE, MakeTokenHandler<Event>(this, [](Event&) {}));
    d.RemoveEventListener(EventNames::HINT_PLAY_MORE,
                          MakeTokenHandler<Event>(&bigToken_, [](Event&) {}));
  }

  void SetGameMode(PlayStatsGameType type) { mType_ = type; }

  void BuildAnswers() override {
    for (const auto& entry : levelInfo_->answerInfos()) answerInfos_.push_back(entry.second);
    std::stable_sort(answerInfos_.begin(), answerInfos_.end(), AnswerInfoComparer{});
    // CalcCellSizeInPage can only lower cellSize_, so it has to start from the maximum. The column
    // gap and ConfigLine need the final value and therefore come after InitPageInfos.
    cellSize_ = MAX_CELL_SIZE;
    InitPageInfos();
    columnGap_ = COL_GAP_COEF * cellSize_;
    MonoUtil* pools = MonoUtil::instance();
    for (const auto& answer : answerInfos_) {
      Ref<WordLine> ref = pools && pools->linePooler ? pools->linePooler->Get() : Ref<WordLine>();
      WordLine* line = ref.get();
      if (!line) continue;
      line->SetInfo(answer);
      line->SetGameType(mType_);
      line->object().SetParent(parentTransform_.get(), false);
      if (RectTransform* rt = RectTransform::Of(*line)) {
        // Anchors and pivot at the top left let LayoutPage give a row's place as a distance right
        // of and below the board's top-left corner.
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetPivot({0, 1});
      }
      line->object().SetName("Row" + std::to_string(wordAnswers_.size()));
      line->ConfigLine(cellSize_, CELL_GAP_COEF_X);
      wordAnswers_.push_back(ref);
    }
    if (PageTurningAnim* turner = pageTurning_.get()) turner->ShowDots(pageCount_);
    if (RectTransform* board = BoardRect()) {
      // The board is as wide as all its pages together, so three pages make 2760 units. Its
      // parent, the part that slides, takes the same size.
      board->SetSizeDelta({PAGE_STRIDE * static_cast<float>(pageCount_), board->sizeDelta().y});
      if (RectTransform* container = Container()) container->SetSizeDelta(board->sizeDelta());
    }
  }

  void Layout() override {
    for (PageLayoutInfo& page : pageLayoutInfos_) LayoutPage(page);
  }

  void Recycle() override {
    MonoUtil* pools = MonoUtil::instance();
    for (Ref<WordLine>& ref : wordAnswers_) {
      if (WordLine* line = ref.get()) {
        line->Recycle();
        if (pools && pools->linePooler) pools->linePooler->Put(ref);
      }
    }
    wordAnswers_.clear();
  }

  std::vector<std::shared_ptr<AnswerSlot>> GetAnswers() const override {
    std::vector<std::shared_ptr<AnswerSlot>> out;
    for (const Ref<WordLine>& ref : wordAnswers_) {
      if (const WordLine* line = ref.get()) out.push_back(line->answer());
    }
    return out;
  }

  std::shared_ptr<LevelInfo<T>> GetLevelInfo() const override { return levelInfo_; }

  void PlayAppearAnimation(std::function<void()> done) override { Appear(std::move(done), false); }
  void PlayJackpotAppearAnimation(std::function<void()> done) override {
    Appear(std::move(done), true);
  }

  // Returns the slide time in seconds, 0.3 for each page crossed: from page 0 to page 2 it is 0.6,
  // with the container sent to x = -1840. A one-page board returns 0 and moves nothing.
  float MoveAnim(const std::string& word) override {
    if (pageCount_ <= 1) return 0;
    const int page = PageOf(word);
    if (PageTurningAnim* turner = pageTurning_.get()) turner->ChangeDots(page);
    const float d = static_cast<float>(std::abs(page - CurrentPage())) * PAGE_TIME;
    if (RectTransform* c = Container()) {
      DOAnchorPosX(*c, -PAGE_STRIDE * static_cast<float>(page), d);
    }
    return d;
  }

  bool IsPagedLayout() const override { return true; }

  // Read by the board and the tests.
  int pageCount() const { return pageCount_; }
  float cellSize() const { return cellSize_; }
  bool hasLongLine() const { return hasLongLine_; }
  const std::vector<PageLayoutInfo>& pageLayoutInfos() const { return pageLayoutInfos_; }
  const std::vector<Ref<WordLine>>& wordLines() const { return wordAnswers_; }
  int CurrentPage() const {
    RectTransform* c = Container();
    const float x = c ? c->anchoredPosition().x : 0;
    // Adding 5 before the division accepts a container that stopped slightly short: 919.6 units
    // becomes 924, which counts as page 1.
    return static_cast<int>(std::trunc(std::trunc(std::fabs(x) + 5) / PAGE_STRIDE));
  }

  // Page size of a board of n answers.
  static int PageSize(int n) {
    // Takes eight to a page when that leaves the last page fuller: 12 answers give 8 and 4 instead
    // of 10 and 2, while 19 stay at 10 and 9. A multiple of ten keeps ten; other multiples of
    // eight fill their pages exactly.
    if (n % 10 != 0 && (n % 8 == 0 || n % 8 > n % 10)) return 8;
    return 10;
  }
  // Rows in column 1 and columns, for w answers on a page.
  static void LinesAndColumns(int w, int* lines, int* columns) {
    if (w <= MAX_LINE) {
      *lines = w;
      *columns = 1;
    } else {
      *lines = (w + 1) / 2;
      *columns = 2;
    }
  }

 private:
  using Event = AppEvent<SceneObject*, std::string>;

  RectTransform* BoardRect() const {
    SceneObject* b = parentTransform_.get();
    return b ? RectTransform::Of(*b) : nullptr;
  }
  RectTransform* Container() const {
    SceneObject* board = parentTransform_.get();
    SceneObject* parent = board ? board->parent() : nullptr;
    return parent ? RectTransform::Of(*parent) : nullptr;
  }

  float BoardHeight() const {
    RectTransform* board = BoardRect();
    return board ? board->rect().height : 1000;
  }

  int PageOf(const std::string& word) const {
    // A word that is not on the board keeps index -1, which no page range contains, so the result
    // is page 0.
    int index = -1;
    for (size_t i = 0; i < answerInfos_.size(); ++i) {
      if (answerInfos_[i]->word == word) {
        index = static_cast<int>(i);
        break;
      }
    }
    for (const PageLayoutInfo& p : pageLayoutInfos_) {
      if (index >= p.startWordIdx && index < p.startWordIdx + p.wordCount) return p.pageNo;
    }
    return 0;
  }

  void InitPageInfos() {
    const int n = static_cast<int>(answerInfos_.size());
    const int m = PageSize(n);
    const float width = n > m ? PAGED_WIDTH : ONE_PAGE_WIDTH;
    pageLayoutInfos_.clear();
    for (int p = 0; p * m < n; ++p) {
      PageLayoutInfo info;
      info.pageNo = p;
      info.startWordIdx = p * m;
      info.wordCount = std::min(p * m + m, n) - p * m;
      LinesAndColumns(info.wordCount, &info.lineCount, &info.columnCount);
      CalcCellSizeInPage(info, width);
      pageLayoutInfos_.push_back(info);
    }
    pageCount_ = static_cast<int>(pageLayoutInfos_.size());
  }

  // Page width measured in cells: the letters, the gaps between them and the column gap. Columns
  // of 5 and 6 letters give 11 + 10 * 0.055555 + 0.85, about 12.41, so a 900-unit page allows
  // cells of about 72.5.
  float PageUnits(const PageLayoutInfo& p) const {
    const float l = static_cast<float>(p.maxLetterCountPerLine);
    return (l - 1) * CELL_GAP_COEF_X + l + static_cast<float>(p.columnCount - 1) * COL_GAP_COEF;
  }

  void CalcCellSizeInPage(PageLayoutInfo& p, float width) {
    // Just the last answer of a column is measured, so this relies on the sort placing the longest
    // answer of each column at its end.
    const int last = p.startWordIdx + p.wordCount - 1;
    p.maxLetterCountPerLine = answerInfos_[static_cast<size_t>(last)]->NumLetters();
    if (p.columnCount == 2) {
      p.maxLetterCountPerLine +=
          answerInfos_[static_cast<size_t>(p.startWordIdx + p.lineCount - 1)]->NumLetters();
    }
    const float byWidth = width / PageUnits(p);
    const float rows = static_cast<float>(p.lineCount);
    // The rows and the gaps above, between and below them must fit: five rows on a 1000-unit board
    // allow about 176, while four would allow about 219 and are capped at 198.
    const float byHeight =
        std::min(BoardHeight() / ((rows + 1) * CELL_GAP_COEF_Y + rows), MAX_CELL_SIZE);
    const float size = std::min(byWidth, byHeight);
    // The tightest page sets the size for the whole board, and hasLongLine_ records whether width
    // was what limited that page.
    if (size < cellSize_) {
      cellSize_ = size;
      hasLongLine_ = byWidth < byHeight;
    }
    p.startFromX = PAGE_STRIDE * static_cast<float>(p.pageNo);
  }

  void LayoutPage(PageLayoutInfo& p) {
    const int e = p.startWordIdx + p.lineCount - 1;
    float x2 = 0;
    const bool centredPage = p.columnCount == 2 || pageCount_ > 1;
    if (centredPage) {
      // Adds to the page's left edge the margin that centres its columns. Column 2 begins after
      // the bottom row of column 1, taken as its widest, plus the column gap.
      p.startFromX += (PAGE_STRIDE - cellSize_ * PageUnits(p)) / 2;
      const WordLine* bottom = wordAnswers_[static_cast<size_t>(e)].get();
      x2 = p.startFromX + (bottom ? bottom->LineWidth() : 0) + columnGap_;
    }
    const float h = BoardHeight();
    for (int i = p.startWordIdx; i < p.startWordIdx + p.wordCount; ++i) {
      WordLine* line = wordAnswers_[static_cast<size_t>(i)].get();
      if (!line) continue;
      const int r = (i - p.startWordIdx) % p.lineCount;
      float x;
      bool spread = hasLongLine_;
      // With one page and one column, each row is centred by itself and the rows spread over the
      // full height; hasLongLine() reports true from here on.
      if (!centredPage) {
        x = p.startFromX + (PAGE_STRIDE - line->LineWidth()) / 2;
        hasLongLine_ = true;
        spread = true;
      } else {
        x = i <= e ? p.startFromX : x2;
      }
      const float lines = static_cast<float>(p.lineCount);
      // Spreading shares the free height out evenly: four rows of 150 on a 1000-unit board leave
      // gaps of 80, which puts the second row at y = 310.
      const float g = spread ? (h - cellSize_ * lines) / (lines + 1) : CELL_GAP_COEF_Y * cellSize_;
      const float y = g + (cellSize_ + g) * static_cast<float>(r);
      RectTransform::Of(*line)->SetAnchoredPosition({x, -y});
      for (const Ref<LetterCell>& c : line->letterCells()) {
        if (LetterCell* cell = c.get()) cell->transform().SetLocalScale({0, 0, 1});
      }
    }
  }

  void Appear(std::function<void()> done, bool jackpot) {
    Sequence s = Sequence::Create();
    if (SceneObject* board = parentTransform_.get()) LinkTo(s, *board);
    for (size_t i = 0; i < wordAnswers_.size(); ++i) {
      WordLine* line = wordAnswers_[i].get();
      if (!line) continue;
      const auto& cells = line->letterCells();
      for (size_t k = 0; k < cells.size(); ++k) {
        LetterCell* cell = cells[k].get();
        if (!cell) continue;
        cell->transform().SetLocalScale({0, 0, 1});
        // Normal starts ripple down the rows and along the letters: row 2, letter 3, both counted
        // from 0, waits 0.75 s. On a jackpot board all cells start together.
        const float wait =
            jackpot ? 0.65f : 0.5f + 0.05f * static_cast<float>(i) + 0.05f * static_cast<float>(k);
        s.Insert(wait, DOScale(cell->transform(), 1, 0.15f));
      }
    }
    if (done) s.OnComplete(std::move(done));
  }

  void HintMoveAnim(Event& e, bool big) {
    SceneObject* cell = e.Value().Item1;
    const std::string& word = e.Value().Item2;
    const int page = std::max(0, PageOf(word));
    const float d = static_cast<float>(std::abs(page - CurrentPage())) * PAGE_TIME;
    if (PageTurningAnim* turner = pageTurning_.get()) turner->ChangeDots(page);
    bool allShown = true;
    for (const Ref<WordLine>& ref : wordAnswers_) {
      if (const WordLine* line = ref.get(); line && !line->answer()->IsShown()) allShown = false;
    }
    if (RectTransform* c = Container(); c && pageCount_ > 1) {
      Sequence s = Sequence::Create();
      LinkTo(s, c->object());
      // When every answer is already shown, a normal hint holds the board for 1.3 s before it
      // slides; the time sent with the event below covers the slide alone.
      if (!big && allShown) s.AppendInterval(HINT_LAST_WAIT);
      s.Append(DOAnchorPosX(*c, -PAGE_STRIDE * static_cast<float>(page), d));
    }
    AppGlobals::EventDispatcher().DispatchEventWith(
        big ? EventNames::PLAY_BIG_HINT : EventNames::PLAY_NORMAL_HINT, cell, d);
  }

  std::shared_ptr<LevelInfo<T>> levelInfo_;
  Ref<SceneObject> parentTransform_;
  Ref<PageTurningAnim> pageTurning_;
  int pageCount_ = 0;
  float cellSize_ = MAX_CELL_SIZE;
  float columnGap_ = 0;
  bool hasLongLine_ = false;
  std::vector<std::shared_ptr<T>> answerInfos_;
  std::vector<Ref<WordLine>> wordAnswers_;
  std::vector<PageLayoutInfo> pageLayoutInfos_;
  PlayStatsGameType mType_ = PlayStatsGameType::Main;
  bool listening_ = false;
  // Only its address is used, as the second handler token.
  char bigToken_ = 0;
};

}  // namespace qv

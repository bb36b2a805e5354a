// Taps on board cells (explanations bought with coins, the dictionary on a found word), the
// explanation mark, found-answer analytics, the guide word and the star collection; and the hint
// button's badge and relays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"
#include "core/storage/prefs_store.h"
#include "economy/purchase_data.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/port.h"
#include "game/user_records.h"
#include "platform/platform_bridge.h"
#include "ui/dialogs/dialog_manager.h"
#include "wordplay/compliment.h"
#include "wordplay/explain_panel.h"
#include "wordplay/hint_button.h"
#include "wordplay/ports.h"
#include "wordplay/show_hint_anim.h"
#include "wordplay/word_line.h"

namespace qv::test {
namespace {

// Flattens each report into one string in events, in the order it arrives. The two report methods
// use different shapes, "category/action/label" and "name:payload", so a prefix ending in a slash
// or a colon picks out one kind.
class RecordingBridge : public PlatformBridge {
 public:
  std::vector<std::string> events;
  // Answers true, so a caller that asks this before it logs does not skip the report.
  bool IsUserBehaviorLogEnable() override { return true; }
  void ReportEvent(std::string_view category, std::string_view action,
                   std::string_view label) override {
    events.push_back(std::string(category) + "/" + std::string(action) + "/" + std::string(label));
  }
  void ReportEventByFireBase(std::string_view name, std::string_view payload) override {
    events.push_back(std::string(name) + ":" + std::string(payload));
  }
  // Counts the events that start with the prefix: rfind with position 0 can only match at the very
  // start, and each comparison adds 0 or 1. An empty prefix counts every event.
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const auto& e : events) n += e.rfind(prefix, 0) == 0;
    return n;
  }
  // Returns the first event with the prefix, or an empty string when there is none. Searching the
  // empty string then finds nothing, so the caller's own check fails without a separate test for
  // presence.
  std::string Find(const std::string& prefix) const {
    for (const auto& e : events) {
      if (e.rfind(prefix, 0) == 0) return e;
    }
    return "";
  }
};

// Adds a recording bridge and a count of EXPLAIN_CLICK events to the board fixture. A test may
// call TearDown and SetUp itself to start afresh within its body, so both have to work repeatedly
// on the same object.
class BoardCellsTest : public BoardFixture {
 public:
  void SetUp() override {
    // The base goes first, since it resets the engine and builds the board. The bridge is put in
    // place only afterwards, so nothing reported during that set-up reaches events.
    BoardFixture::SetUp();
    explainClicks_ = 0;
    bridge_ = std::make_shared<RecordingBridge>();
    AppGlobals::PlatformAPI = bridge_;
    // This listener needs no removal of its own: the base TearDown clears the whole dispatcher
    // before the object that the lambda points to can go.
    AppGlobals::EventDispatcher().AddEventListener(
        EventNames::EXPLAIN_CLICK, MakeTokenHandler<AppEvent<WordLine*>>(
                                       this, [this](AppEvent<WordLine*>&) { ++explainClicks_; }));
  }
  void TearDown() override {
    // Takes the bridge out of the global before the scene is torn down. bridge_ still holds the
    // object, so its events stay readable until the next SetUp replaces it.
    AppGlobals::PlatformAPI.reset();
    BoardFixture::TearDown();
  }
  // Gives the word of the first explanation entry after Transfer, the form under which the boards
  // and HasExplain are asked about it. It is empty when there are no entries, which is why tests
  // assert on it before building a level.
  std::string Explained() const {
    const auto& entries = WordExplainManager::Instance().WordExplainInfos();
    return entries.empty() ? "" : LevelInfo<AnswerInfo>::Transfer(entries.front().word);
  }
  // Sets a balance by adding the difference, which is negative when the player holds more: to
  // reach 10 from 200 it adds -190.
  void SetCoins(int coins) { UserItems::AddCredits(coins - UserItems::GetCredits(), false, false); }
  // Invokes the click handlers directly, without a pointer or a hit test, so it says nothing about
  // whether the cell can be reached on screen.
  void Tap(LetterCell* cell) { cell->letterCellButton->onClick().Invoke(); }

  std::shared_ptr<RecordingBridge> bridge_;
  int explainClicks_ = 0;
};

// The word is explained but still open, so the mark belongs on its last cell only; ZZZ shows that
// a word without an explanation gets none. Revealing the marked cell, here by a hint, takes the
// mark away.
TEST_F(BoardCellsTest, ExplanationMarkStandsOnTheLastCellOfAnExplainedWord) {
  const std::string word = Explained();
  ASSERT_FALSE(word.empty());
  Play(Level({word, "ZZZ"}));
  auto slot = Slot(word);
  for (int i = 0; i < slot->CellCount(); ++i) {
    EXPECT_EQ(slot->BoardCell(i)->HasExplain(), i == slot->CellCount() - 1) << i;
  }
  EXPECT_FALSE(Slot("ZZZ")->BoardCell(2)->HasExplain());
  slot->BoardCell(slot->CellCount() - 1)->TryRestore(ShowType::Hint);
  EXPECT_FALSE(slot->BoardCell(slot->CellCount() - 1)->HasExplain());
}

// Whether `inner`'s rect lies within `outer`'s, in world space.
bool Inside(SceneObject& inner, SceneObject& outer) {
  // Corner 0 is read as the one with the smallest x and y and corner 2 as the one with the
  // largest. That holds only for rects that are neither rotated nor mirrored.
  Vector3 a[4], b[4];
  RectTransform::Of(inner)->GetWorldCorners(a);
  RectTransform::Of(outer)->GetWorldCorners(b);
  // The small tolerance absorbs float rounding, so a badge lying flush with the edge of its cell
  // still counts as inside.
  const float eps = 0.01f;
  return a[0].x >= b[0].x - eps && a[0].y >= b[0].y - eps && a[2].x <= b[2].x + eps &&
         a[2].y <= b[2].y + eps;
}

TEST_F(BoardCellsTest, ExplanationBadgeAndPriceStayInsideTheirCellAtEveryBoardSize) {
  const std::string word = Explained();
  ASSERT_FALSE(word.empty());
  // From a board of two rows with big cells to one of many rows with small ones.
  const std::vector<std::vector<std::string>> boards = {
      {word, "ZZZ"},
      {word, "ZZZ", "YYYY", "XXXXX", "WWWW", "VVV", "UUUU", "TTTTT"},
      {word, "AAB", "AAC", "AAD", "AAE", "AAF", "AAG", "AAH", "AAI", "AAJ", "AAK", "AAL"}};
  for (const auto& words : boards) {
    SCOPED_TRACE(words.size());
    Play(Level(words));
    Frames(1);
    // The slot is looked up again after each Play, because the new level brings its own answers.
    auto slot = Slot(word);
    LetterCell* marked = slot->BoardCell(slot->CellCount() - 1);
    ASSERT_TRUE(marked->HasExplain());
    EXPECT_TRUE(Inside(*marked->explainQuestion, marked->object()));
    EXPECT_TRUE(Inside(*marked->explainPrice, marked->object()));
  }
}

// With 10 coins the first tap pays and lists the word, and the second is free, so the balance ends
// at 0 after two click events. With 9 coins neither tap pays, lists the word or sends the event,
// yet the analytics still record both.
TEST_F(BoardCellsTest, ExplanationShowsItsPriceCostsTenCoinsOnceAndIsReportedEveryTime) {
  const std::string word = Explained();
  struct Case {
    int coins;
    int coinsAfterTwoTaps;
    int clicks;
    bool listed;
  };
  for (const Case& c : {Case{10, 0, 2, true}, Case{9, 9, 0, false}}) {
    SCOPED_TRACE(c.coins);
    // The framework has already run SetUp once, so each case tears that down first. The fresh
    // fixture brings a new bridge and a zero click count, which the exact counts below depend on;
    // word is a copy and survives.
    TearDown();
    SetUp();
    Play(Level({word, "ZZZ"}));
    SetCoins(c.coins);
    // The price shows on the marked cell before anything is spent, and goes once it is paid.
    auto slot = Slot(word);
    LetterCell* marked = slot->BoardCell(slot->CellCount() - 1);
    ASSERT_TRUE(marked->explainPrice.alive());
    EXPECT_TRUE(marked->explainPrice->activeInHierarchy());
    SceneObject* amount = marked->explainPrice->FindPath("Count");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->GetComponent<Text>()->text(), std::to_string(LetterCell::kExplainPrice));
    // The taps go to the first cell while the price stands on the last, so this also shows that
    // the explanation can be bought away from its mark.
    LetterCell* first = slot->BoardCell(0);
    Tap(first);
    Tap(first);
    EXPECT_EQ(marked->explainPrice->activeInHierarchy(), !c.listed);
    EXPECT_EQ(UserItems::GetCredits(), c.coinsAfterTwoTaps);
    EXPECT_EQ(explainClicks_, c.clicks);
    const auto& listed = *BoardServices::Get().ExplainedWords();
    // Expecting exactly one entry, not at least one, catches a second tap that lists the word
    // again.
    EXPECT_EQ(std::count(listed.begin(), listed.end(), word), c.listed ? 1 : 0);
    EXPECT_EQ(bridge_->Count("explain/click/" + word), 2);
    EXPECT_EQ(bridge_->Count("explain_click:"), 2);
  }
}

TEST_F(BoardCellsTest, FoundWordOpensTheDictionaryOnlyWithADefinition) {
  Play(Level({"ART", "STAR"}));
  Swipe("ART");
  Tap(Slot("ART")->BoardCell(0));
  // The definitions bundle has not been loaded here: no word has a definition.
  EXPECT_FALSE(DialogManager::IsDialogShowing("DictionaryDialog"));
  // STAR has not been swiped, so this covers a tap on a word that is still open.
  Tap(Slot("STAR")->BoardCell(0));
  EXPECT_FALSE(DialogManager::IsDialogShowing("DictionaryDialog"));
}

// Two wrong words come before ART, so the report must contain "ART@2", and the stored error count
// must be back at zero once the answer is found.
TEST_F(BoardCellsTest, FoundAnswerReportsTheMissesSinceTheLastOne) {
  Play(Level({"ART", "STAR"}));
  Swipe("QQQ", 0.2f);
  Swipe("XXX", 0.2f);
  Swipe("ART");
  const std::string ok = bridge_->Find("Play_ok:");
  EXPECT_NE(ok.find("ART@2"), std::string::npos) << ok;
  EXPECT_EQ(UserRecords::GetWordErrorCnt(), 0);
}

TEST_F(BoardCellsTest, GuideWordIsTheShortestOpenAnswerPlacedFirst) {
  Play(Level({"STARE", "RAT", "ART", "STAR"}));
  // ART and RAT tie at three letters. RAT comes first in the list handed to Level, so getting ART
  // shows that the tie is settled by placement on the board and not by the order of that list.
  EXPECT_EQ(board_->GetGuideWord(), "ART");
  Swipe("ART");
  EXPECT_EQ(board_->GetGuideWord(), "RAT");
}

TEST_F(BoardCellsTest, StarLetterPlaysItsCollectionOncePerCell) {
  auto level = Level({"ART", "STAR"});
  // The star has to be in the level data before Play, which hands the level to the board. Index 0
  // is taken to be ART, and letter 1 is the R that BoardCell(1) shows below.
  level->answerInfos()[0].second->letterInfos[1].bonusType = BonusType::Star;
  Play(level);
  LetterCell* star = Slot("ART")->BoardCell(1);
  EXPECT_TRUE(star->starImage->enabled());
  Swipe("ART");
  EXPECT_FALSE(star->isFirstShowCollectionAnim());
  EXPECT_FALSE(star->starImage->enabled());
  // The same pooled cell, given the star again in the next level, does not play it again.
  Play(level);
  Swipe("ART");
  int collections = 0;
  // At most one is accepted because the object of the first collection may still be there or may
  // already have gone; two would mean that the star played again.
  for (SceneObject* o : board_->gameObject()->Children()) collections += o->name() == "Collection";
  EXPECT_LE(collections, 1);
}

TEST_F(BoardCellsTest, HintShowsItsStockOrItsPriceNeverBoth) {
  struct Case {
    const char* name;
    int hints, coins;
    bool free, locked;
    bool badge, price, freeText;
  };
  // 49 and 50 coins lie on either side of the price of 50 and must look the same, so the view does
  // not depend on the balance. The locked case has 3 hints in stock and still shows the price
  // instead of the badge.
  const Case cases[] = {
      {"no stock, too few coins", 0, 49, false, false, false, true, false},
      {"no stock, coins enough", 0, 50, false, false, false, true, false},
      {"in stock", 3, 0, false, false, true, false, false},
      {"a large stock", 128, 500, false, false, true, false, false},
      {"boosters free", 3, 0, true, false, false, false, true},
      {"locked", 3, 500, false, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetCoins(c.coins);
    UserItems::AddHints(c.hints - UserItems::GetHints(), false, false);
    // Written in every pass, with 0 when boosters are not free, so that one case cannot leak into
    // the next.
    PrefsStore::SetInt(PurchaseData::kPropFreeLevelKey, c.free ? 1000 : 0);
    // The replacement lives for one pass of the loop. It may capture c by reference because the
    // table outlives it.
    ScopedPort lock(wordplay::ports().isHintLocked, [&c] { return c.locked; });
    HintButton* view = boosters_->FindPath("HintButton")->GetComponent<HintButton>();
    view->RefreshView();
    Frames(1);
    EXPECT_EQ(view->hintCountBg->activeInHierarchy(), c.badge);
    // The price mode object is expected to be active for the coin price and for the free label
    // alike; the checks after it tell which of the two is showing.
    EXPECT_EQ(view->hintPriceModeObj->activeInHierarchy(), c.price || c.freeText);
    EXPECT_EQ(view->hintCoinText->gameObject()->activeInHierarchy(), c.price);
    EXPECT_EQ(view->hintPriceImg->gameObject()->activeInHierarchy(), c.price);
    EXPECT_EQ(view->hintFreeText->gameObject()->activeInHierarchy(), c.freeText);
    if (c.price) {
      EXPECT_EQ(view->hintCoinText->text(), "50");
    }
    if (c.badge) {
      // The count stays inside its circle.
      Text* count = view->hintCountText.get();
      EXPECT_EQ(count->text(), std::to_string(c.hints));
      const float side = RectTransform::Of(*view->hintCountBg)->rect().width;
      // Scales the preferred width from the nominal font size to the fitted one. A text 60 wide at
      // size 40 that was fitted to size 30 is drawn 45 wide, and a circle 50 wide would allow
      // 42.5. The stock of 128 is the hard case.
      const float drawn = count->preferredWidth() * static_cast<float>(count->fittedFontSize()) /
                          static_cast<float>(count->fontSize());
      EXPECT_LE(drawn, side * 0.85f);
    }
  }
  PrefsStore::SetInt(PurchaseData::kPropFreeLevelKey, 0);
}

TEST_F(BoardCellsTest, RelaysNeedTheirTrailAndDieWithTheirButton) {
  // A button without its trail relays nothing.
  SceneObject* bare = UiKit::Node("Bare", page_);
  ShowHintAnim* quiet = bare->AddComponent<ShowHintAnim>();
  // One step gives the new component its chance to start before it is asked whether it listens.
  Frames(1);
  EXPECT_FALSE(quiet->listening());
  ShowHintAnim* relay = boosters_->FindPath("HintButton")->GetComponent<ShowHintAnim>();
  EXPECT_TRUE(relay->listening());

  // Twelve answers on two pages; the first page found, so the hint goes to the second page and
  // its effect waits for the slide.
  std::vector<std::string> words;
  // Runs from AAB to AAM, twelve different words of equal length.
  for (char c = 'B'; c <= 'M'; ++c) words.push_back(std::string("AA") + c);
  Play(Level(words));
  for (int i = 0; i < 8; ++i) {
    auto s = board_->GetWordAnswers()[static_cast<size_t>(i)];
    for (int k = 0; k < 3; ++k) s->BoardCell(k)->TryRestore(ShowType::Answer);
  }
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::SHOW_HINT, 0);
  // The button is destroyed while the hint's effect is still pending, and the wait after it is
  // long enough to expose a relay that outlived its button. boosters_ must not be used after this.
  SceneObject::Destroy(boosters_);
  Seconds(3);
  // The letter was chosen but no effect brought it in.
  int hinted = 0;
  for (int i = 8; i < 12; ++i) {
    auto s = board_->GetWordAnswers()[static_cast<size_t>(i)];
    // Shown reads the text drawn in the cells, while IsShown on Cell reads the answer's own state.
    // The hint has changed the state of one letter, but without the effect no text was drawn.
    EXPECT_EQ(Shown(s->word()), "...");
    for (int k = 0; k < 3; ++k) hinted += s->Cell(k)->IsShown();
  }
  EXPECT_EQ(hinted, 1);
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

class ComplimentTest : public BoardFixture {
 public:
  // Counts only direct children that carry a compliment item, so other children of the compliment
  // object do not disturb the number.
  int Items() const {
    int n = 0;
    for (SceneObject* o : Compliment::instance()->gameObject()->Children()) {
      n += o->GetComponent<ComplimentItemBase>() != nullptr;
    }
    return n;
  }
};

TEST_F(ComplimentTest, CloseComplimentsShowTogetherAndHideTakesTheLater) {
  Compliment* c = Compliment::instance();
  ASSERT_NE(c, nullptr);
  c->Show(ComplimentKind::Great);
  Seconds(0.4f);
  c->Show(ComplimentKind::Cool);
  // Ref can still be asked whether its object is alive after that object is destroyed, where a
  // plain pointer would dangle.
  Ref<ComplimentItemBase> later(c->currentItem());
  Frames(1);
  EXPECT_EQ(Items(), 2);
  c->Hide();
  Frames(1);
  EXPECT_EQ(Items(), 1);
  EXPECT_FALSE(later.alive());
  c->Hide();  // nothing shown: nothing happens
  // The earlier compliment is left alone by both calls to Hide and has to end by itself within
  // this wait.
  Seconds(1.5f);
  EXPECT_EQ(Items(), 0);
}

TEST_F(ComplimentTest, AKindWithoutTemplateShowsNothing) {
  Compliment* c = Compliment::instance();
  // The kind's entry is removed before Show, which must then create no item and leave currentItem
  // null.
  c->compliments.erase(c->compliments.begin());  // Yes
  c->Show(ComplimentKind::Yes);
  Frames(1);
  EXPECT_EQ(Items(), 0);
  EXPECT_EQ(c->currentItem(), nullptr);
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// Derives from the cell fixture for Explained, SetCoins and Tap. The tests of that fixture are not
// run again here, because each belongs to a class of its own.
class ExplainPanelTest : public BoardCellsTest {
 public:
  ExplainPanel* Panel() const {
    return page_->FindPath("BoardArea/ExplainPanel")->GetComponent<ExplainPanel>();
  }
  WordLine* Row(const std::string& word) {
    return Slot(word)->BoardCell(0)->gameObject()->parent()->GetComponent<WordLine>();
  }
};

TEST_F(ExplainPanelTest, FirstExplanationCarriesTheTipAndASwipeHidesIt) {
  const std::string word = Explained();
  Play(Level({word, "ZZZ"}));
  SetCoins(100);
  Tap(Slot(word)->BoardCell(0));
  Seconds(0.2f);
  ExplainPanel* p = Panel();
  EXPECT_EQ(p->content->text().rfind(ExplainPanel::kTipsLabel, 0), 0u);
  EXPECT_FLOAT_EQ(RectTransform::Of(*p)->sizeDelta().y, 169.f);
  EXPECT_FLOAT_EQ(p->_canvasGroup->alpha(), 1.f);
  EXPECT_TRUE(Slot(word)->BoardCell(0)->explainBorder->enabled());
  // The border goes at once, within the dispatch, while the panel needs time to fade; its alpha is
  // therefore checked only after 0.3 seconds.
  AppGlobals::EventDispatcher().DispatchEvent(EventNames::OPERATION_BEGAN);
  EXPECT_FALSE(Slot(word)->BoardCell(0)->explainBorder->enabled());
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(p->_canvasGroup->alpha(), 0.f);
  // Later explanations show the bare text.
  Tap(Slot(word)->BoardCell(0));
  Seconds(0.2f);
  EXPECT_EQ(p->content->text().find("Tips:"), std::string::npos);
  // No swipe follows this time: 3.4 seconds after the tap the panel must have hidden itself.
  Seconds(3.2f);
  EXPECT_FLOAT_EQ(p->_canvasGroup->alpha(), 0.f);
}

}  // namespace
}  // namespace qv::test

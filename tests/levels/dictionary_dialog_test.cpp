// The dictionary dialog pages through the definitions of the words it is given, and the board
// opens it for a found word that has a definition.
#include "levels/dictionary_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/frame_pump.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/kit/style.h"
#include "wordplay/board_fixture.h"

namespace qv::test {
namespace {

// Adds a registered dialog template and a loaded dictionary to the board fixture, so that a test
// can open the dialog directly or reach it through a tap on the board.
class DictionaryDialogTest : public BoardFixture {
 public:
  void SetUp() override {
    BoardFixture::SetUp();
    DictionaryDialog::RegisterTemplate();
    DictionaryManager::Instance().Start();
    // Loading goes on over several frames after Start, so frames are pumped, at most 600, until
    // the manager is ready. A failed assertion in SetUp makes gtest skip the test body, so no test
    // runs against a half-loaded dictionary.
    ASSERT_TRUE(PumpFramesUntil([] { return DictionaryManager::Instance().IsReady(); }, 600));
  }
  DictionaryDialog* Open(std::vector<std::string> words) {
    DialogBase* d = DialogManager::ShowDialog(
        "DictionaryDialog", std::make_shared<DictionaryDialogContext>(std::move(words)));
    Seconds(1);
    // The cast yields null when the dialog shown is of another type, which is why callers assert
    // on the result before they use it.
    return dynamic_cast<DictionaryDialog*>(d);
  }
};

TEST_F(DictionaryDialogTest, PagesThroughTheWordsThatHaveADefinition) {
  // These two lookups fix the premise: "star" has a definition and "qqqzz" has none. Without them
  // the page count below would not show that undefined words are dropped.
  ASSERT_TRUE(DictionaryManager::Instance().GetWordDefinition("star"));
  ASSERT_FALSE(DictionaryManager::Instance().GetWordDefinition("qqqzz"));
  DictionaryDialog* d = Open({"star", "qqqzz", "art"});
  ASSERT_NE(d, nullptr);
  // Three words go in and the middle one is dropped, so "star" is page 0, "art" is page 1 and the
  // pager reads "1 / 2".
  EXPECT_EQ(d->dicMoveArea->Count(), 2);
  EXPECT_EQ(d->ShownWord(), "star");
  EXPECT_EQ(d->dicPageArea->pageText->text(), "1 / 2");
  EXPECT_TRUE(d->dicPageArea->gameObject()->activeSelf());
  EXPECT_FALSE(d->dicPageArea->lastButton->gameObject()->activeSelf());
  EXPECT_EQ(d->dicMoveArea->items[0]->word->text(), "star");
  EXPECT_EQ(d->dicMoveArea->items[0]->text->text(),
            DictionaryManager::Instance().GetWordDefinition("star")->Definition);
  // The arguments are the horizontal and vertical travel: 40 to the left against 5 vertically
  // turns to the next page. The wait lets the turn finish before the page is read.
  d->dicMoveArea->OnSwipe(-40, 5);
  Seconds(0.6f);
  EXPECT_EQ(d->ShownWord(), "art");
  EXPECT_EQ(d->dicPageArea->pageText->text(), "2 / 2");
  EXPECT_FALSE(d->dicPageArea->nextButton->gameObject()->activeSelf());
  d->dicMoveArea->OnSwipe(5, 40);  // mostly vertical: no turn
  EXPECT_EQ(d->dicMoveArea->index, 1);
}

TEST_F(DictionaryDialogTest, ThePageIsSizedToItsWordAndWrappedDefinition) {
  // The definition wraps inside the margins, and the card and the dialog end below it.
  for (bool twoPages : {false, true}) {
    SCOPED_TRACE(twoPages);
    // The dialog of the previous pass has to be gone before the next one opens, or the second pass
    // could measure the first layout.
    DialogManager::Clear();
    Frames(2);
    DictionaryDialog* d =
        Open(twoPages ? std::vector<std::string>{"star", "art"} : std::vector<std::string>{"star"});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->dicPageArea->gameObject()->activeSelf(), twoPages);
    EXPECT_EQ(d->titleText->text(), DictionaryDialog::kTitle);
    Text* word = d->dicMoveArea->items[0]->word.get();
    Text* definition = d->dicMoveArea->items[0]->text.get();
    EXPECT_EQ(word->alignment(), TextAnchor::kMiddleCenter);
    EXPECT_GE(definition->fontSize(), 40) << "readable";
    const float inner = RectTransform::Of(*definition->gameObject())->sizeDelta().x;
    EXPECT_LE(inner, DicMoveArea::kPageWidth - 2 * DictionaryDialog::kPageMargin);
    // At font size 40 the bar is 60, more than one line of text should need, so passing it means
    // that the definition broke into several lines.
    EXPECT_GT(definition->preferredHeight(), definition->fontSize() * 1.5f) << "wrapped";
    // The pages share one card, so its height follows the longest definition among them, not that
    // of the page on show.
    float tallest = 0;
    for (const auto& item : d->dicMoveArea->items) {
      tallest = std::max(tallest, item->text->preferredHeight());
    }
    const float card = RectTransform::Of(*d->moveAreaTrans)->sizeDelta().y;
    EXPECT_FLOAT_EQ(card, DictionaryDialog::PageHeight(tallest));
    EXPECT_LT(card, DictionaryDialog::kTemplateHeight) << "no empty half-page under it";
    // The card lies inside the dialog's body, with the pager (if any) below it.
    RectTransform* body = RectTransform::Of(*d->viewTransform);
    RectTransform* area = RectTransform::Of(*d->moveAreaTrans);
    // The y position is negative going down from the top of the body, so negating it gives the
    // distance to the card's top. A card 300 high at y = -100 ends 400 below the top.
    const float bottom = -area->anchoredPosition().y + card;
    const float pager =
        twoPages ? RectTransform::Of(*d->dicPageArea->gameObject())->sizeDelta().y : 0;
    EXPECT_LE(bottom + pager, body->sizeDelta().y);
    // The check before this one proves that the content fits; this one limits the spare space to
    // two paddings plus 48.
    EXPECT_GT(bottom + pager + 2 * Style::kDialogPadding + 48, body->sizeDelta().y)
        << "the body ends close below its content";
  }
}

TEST_F(DictionaryDialogTest, FoundWordOpensItOnlyWithADefinition) {
  ASSERT_FALSE(DictionaryManager::Instance().GetWordDefinition("zzz").has_value());
  Play(Level({"STAR", "ZZZ"}));
  Swipe("STAR");
  // Both words are found before either is tapped, so the definition is the only difference between
  // the two taps. The undefined word is tapped first, since a dialog already open for "STAR" would
  // spoil the negative check.
  Swipe("ZZZ");
  Slot("ZZZ")->BoardCell(0)->letterCellButton->onClick().Invoke();
  Frames(2);
  EXPECT_FALSE(DialogManager::IsDialogShowing("DictionaryDialog"));
  Slot("STAR")->BoardCell(0)->letterCellButton->onClick().Invoke();
  Seconds(1);
  EXPECT_TRUE(DialogManager::IsDialogShowing("DictionaryDialog"));
}

}  // namespace
}  // namespace qv::test

// The dictionary dialog pages through the definitions of the words it is given, and the board
// opens it for a found word that has a definition.
#include "levels/dictionary_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "support/frame_pump.h"
#include "ui/dialogs/dialog_manager.h"
#include "wordplay/board_fixture.h"

namespace qv::test {
namespace {

class DictionaryDialogTest : public BoardFixture {
 public:
  void SetUp() override {
    BoardFixture::SetUp();
    DictionaryDialog::RegisterTemplate();
    DictionaryManager::Instance().Start();
    ASSERT_TRUE(PumpFramesUntil([] { return DictionaryManager::Instance().IsReady(); }, 600));
  }
  DictionaryDialog* Open(std::vector<std::string> words) {
    DialogBase* d = DialogManager::ShowDialog(
        "DictionaryDialog", std::make_shared<DictionaryDialogContext>(std::move(words)));
    Seconds(1);
    return dynamic_cast<DictionaryDialog*>(d);
  }
};

TEST_F(DictionaryDialogTest, PagesThroughTheWordsThatHaveADefinition) {
  ASSERT_TRUE(DictionaryManager::Instance().GetWordDefinition("star"));
  ASSERT_FALSE(DictionaryManager::Instance().GetWordDefinition("qqqzz"));
  DictionaryDialog* d = Open({"star", "qqqzz", "art"});
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->dicMoveArea->Count(), 2);
  EXPECT_EQ(d->titleText->text(), "star");
  EXPECT_EQ(d->dicPageArea->pageText->text(), "1 / 2");
  EXPECT_TRUE(d->dicPageArea->gameObject()->activeSelf());
  EXPECT_FALSE(d->dicPageArea->lastButton->gameObject()->activeSelf());
  EXPECT_NE(d->dicMoveArea->items[0]->text->text().find("<size=60>star</size>\n"),
            std::string::npos);
  d->dicMoveArea->OnSwipe(-40, 5);
  Seconds(0.6f);
  EXPECT_EQ(d->titleText->text(), "art");
  EXPECT_EQ(d->dicPageArea->pageText->text(), "2 / 2");
  EXPECT_FALSE(d->dicPageArea->nextButton->gameObject()->activeSelf());
  d->dicMoveArea->OnSwipe(5, 40);  // mostly vertical: no turn
  EXPECT_EQ(d->dicMoveArea->index, 1);
}

TEST_F(DictionaryDialogTest, OnePageUsesTheTallAreaWithoutPager) {
  DictionaryDialog* d = Open({"star"});
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->dicPageArea->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(RectTransform::Of(*d->moveAreaTrans)->sizeDelta().y,
                  DictionaryDialog::kTallHeight);
}

TEST_F(DictionaryDialogTest, FoundWordOpensItOnlyWithADefinition) {
  ASSERT_FALSE(DictionaryManager::Instance().GetWordDefinition("zzz").has_value());
  Play(Level({"STAR", "ZZZ"}));
  Swipe("STAR");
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

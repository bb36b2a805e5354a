// The extra-word button counts the level's extra words and its list shows them.
#include "wordplay/extra_words_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"
#include "engine/ui/button.h"
#include "ui/dialogs/dialog_contexts.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"

namespace qv::test {
namespace {

class ExtraWordsUiTest : public BoardFixture {
 public:
  void SetUp() override {
    BoardFixture::SetUp();
    ExtraWordDialog::RegisterTemplate();
  }
  std::string Count() const {
    return boosters_->FindPath("ExtraButton/Count")->GetComponent<Text>()->text();
  }
  ExtraWordDialog* OpenList() {
    // What the game page's extra button opens until the bank's dialog exists.
    DialogManager::ShowDialog(DialogNames::ExtraWordDialog,
                              std::make_shared<ExtraWordDialogContext>(false, false),
                              DialogShowMode::kToast);
    Seconds(0.5f);
    SceneObject* d = SceneObject::Find("ExtraWordDialog");
    return d ? d->GetComponent<ExtraWordDialog>() : nullptr;
  }
};

TEST_F(ExtraWordsUiTest, ButtonCountsAndDialogListsTheLevelsExtraWords) {
  Play(Level({"ART", "STAR"}));
  EXPECT_EQ(Count(), "0");
  Swipe("TAR");
  Swipe("RAT");
  Swipe("TAR");
  EXPECT_EQ(Count(), "2");
  ExtraWordDialog* d = OpenList();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->extraWords, (std::vector<std::string>{"TAR", "RAT"}));
  ASSERT_EQ(d->extraWordItems.size(), 2u);
  EXPECT_EQ(d->extraWordItems[0]->wordText->text(), "TAR");
  // Definitions are not loaded here: a tap opens nothing.
  d->extraWordItems[0]->OnClick();
  Frames(2);
  EXPECT_FALSE(DialogManager::IsDialogShowing("DictionaryDialog"));
}

TEST_F(ExtraWordsUiTest, LevelWithoutExtraWordsListsNothing) {
  Play(Level({"ART", "STAR"}));
  ExtraWordDialog* d = OpenList();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->extraWordItems.empty());
}

}  // namespace
}  // namespace qv::test

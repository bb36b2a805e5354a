// The remote switch "ext_anw": a dictionary word may take the place of an unrevealed answer of its
// length whose shown letters it matches, and takes the slot's word when the level is set up again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"
#include "platform/platform_bridge.h"

namespace qv::test {
namespace {

class ExtraAsAnswerBridge : public PlatformBridge {
 public:
  std::optional<std::string> GetConfigString(bool) override { return R"({"ext_anw": 1})"; }
};

class ExtraAnswerTest : public BoardFixture {
 public:
  void SetUp() override {
    AppGlobals::PlatformAPI = std::make_shared<ExtraAsAnswerBridge>();
    BoardFixture::SetUp();
  }
  void TearDown() override {
    BoardFixture::TearDown();
    AppGlobals::PlatformAPI.reset();
  }
  // An answer and another dictionary word of its letters, neither explained, differing in their
  // first letter.
  void PickPair() {
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"ARC", "CAR"}, {"APE", "PEA"}, {"NAP", "PAN"}, {"TAP", "PAT"}, {"TOP", "POT"},
        {"OWL", "LOW"}, {"ASP", "SAP"}, {"ERA", "EAR"}, {"ODE", "DOE"}, {"ELM", "MEL"}};
    BoardServices& s = BoardServices::Get();
    for (const auto& [a, b] : pairs) {
      if (!s.HasExplain(a) && !s.HasExplain(b) && !s.HasExplain("DIAL") &&
          WordDictionary::Instance().Exists(b)) {
        answer_ = a;
        other_ = b;
        return;
      }
    }
    FAIL() << "no pair of plain words";
  }
  std::string answer_, other_;
};

TEST_F(ExtraAnswerTest, DictionaryWordFillsAnOpenAnswerOfItsLength) {
  ASSERT_TRUE(FeatureConfig::IsNoExtra());
  PickPair();
  Play(Level({answer_, "DIAL"}));
  Swipe(other_);
  EXPECT_EQ(Count("answerMatched:" + answer_), 1);
  EXPECT_EQ(Shown(answer_), answer_);
  EXPECT_EQ(*BoardServices::Get().ExtraAnswers(), (std::vector<std::string>{other_}));
  // Swiped again it is a repeat.
  log_.clear();
  Swipe(other_);
  EXPECT_EQ(Count("comboChanged:0"), 1);
  EXPECT_EQ(Count("answerMatched"), 0);

  // A new run sets the level up again: the slot takes the extra answer's word.
  Restart();
  Play(Level({answer_, "DIAL"}));
  EXPECT_EQ(Slot(answer_), nullptr);
  ASSERT_NE(Slot(other_), nullptr);
  EXPECT_EQ(Shown(other_), other_);
}

TEST_F(ExtraAnswerTest, ShownLettersMustMatch) {
  PickPair();
  Play(Level({answer_, "DIAL"}));
  Slot(answer_)->BoardCell(0)->TryRestore(ShowType::Hint);  // a first letter the other word lacks
  Swipe(other_);
  EXPECT_EQ(Count("answerMatched"), 0);
  EXPECT_EQ(*BoardServices::Get().ExtraWords(), (std::vector<std::string>{other_}));
  EXPECT_TRUE(BoardServices::Get().ExtraAnswers()->empty());
}

}  // namespace
}  // namespace qv::test

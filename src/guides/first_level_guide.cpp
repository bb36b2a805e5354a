#include "guides/first_level_guide.h"

#include <cstdio>

#include "core/app_globals.h"
#include "core/event_names.h"
#include "wordplay/answer_info.h"
#include "wordplay/line_drawer.h"
#include "wordplay/pan.h"
#include "wordplay/swipe_to_form_a_word.h"
#include "wordplay/word_preview.h"

namespace qv {

void FirstLevelGuide::Awake() {
  AppGlobals::EventDispatcher().AddEventListener(EventNames::OPERATION_ENDED, this,
                                                 &FirstLevelGuide::OnOperationEnded);
}

void FirstLevelGuide::OnDestroy() {
  AppGlobals::EventDispatcher().RemoveEventListener(EventNames::OPERATION_ENDED, this,
                                                    &FirstLevelGuide::OnOperationEnded);
}

void FirstLevelGuide::Relay(const std::string& word, const std::vector<int>& positions) {
  AppEventDispatcher& bus = AppGlobals::EventDispatcher();
  // Until a board listens, the word is printed so that a person or a script can see it reached
  // the end of the wheel's road (the game's logger is off in play).
  if (bus.ListenerCount(EventNames::CHECK_ANSWER) == 0) {
    std::string joined;
    for (int p : positions) joined += (joined.empty() ? "" : ",") + std::to_string(p);
    std::fprintf(stderr, "[quorvel checkAnswer] %s %s\n", word.c_str(), joined.c_str());
    // Nobody judges the word: let the line and the preview go as after a verdict.
    if (LineDrawer* line = LineDrawer::instance()) line->End(Color::white());
    if (WordPreview* preview = WordPreview::instance()) preview->SetResult(WordPreviewResult::Normal);
  }
  bus.DispatchEventWith(EventNames::CHECK_ANSWER, std::string(word), std::vector<int>(positions));
}

void FirstLevelGuide::OnOperationEnded(SwipeWordEvent& event) {
  const std::string& word = event.Value().Item1;
  const std::vector<int>& positions = event.Value().Item2;
  if (!guideWord || guideWord->empty() || AnswerInfo::Equals(word, *guideWord)) {
    Relay(word, positions);
    return;
  }
  Relay(std::string(), positions);
  if (SwipeToFormAWord* demo = SwipeToFormAWord::instance()) {
    SwipeToFormAWordContext context;
    context.word = *guideWord;
    context.loops = 0;
    context.delay = 0.1f;
    if (Pan* pan = Pan::instance()) {
      context.GetLetterBoxesWithWord = [pan = Ref<Pan>(pan)](const std::string& w) {
        return pan.alive() ? pan->GetLetterBoxesWithWord(w) : std::vector<Ref<LetterBox>>{};
      };
    }
    demo->Show(context);
  }
}

}  // namespace qv

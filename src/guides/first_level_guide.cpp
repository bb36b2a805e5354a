#include "guides/first_level_guide.h"

#include "core/app_globals.h"
#include "core/event_names.h"
#include "wordplay/answer_info.h"
#include "wordplay/pan.h"
#include "wordplay/swipe_to_form_a_word.h"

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

/*
 * Listens for three events and turns them into one timed fade of the panel plus borders on the
 * letters of a row. A click replaces whatever is showing, while the other two events fade it out
 * early. The handlers share currentWordline, which records whose borders are lit, and seq_, the
 * running fade.
 */
#include "wordplay/explain_panel.h"

#include "core/events/event_names.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "wordplay/board_services.h"
#include "wordplay/word_line.h"

namespace qv {

void ExplainPanel::Start() {
  if (CanvasGroup* g = _canvasGroup.get()) g->SetAlpha(0);
  auto& d = AppGlobals::EventDispatcher();
  d.AddEventListener(EventNames::EXPLAIN_CLICK, this, &ExplainPanel::OnExplainClick);
  d.AddEventListener(EventNames::OPERATION_BEGAN,
                     MakeTokenHandler<AppEventBase>(this, [this](AppEventBase&) { Hide(); }));
  d.AddEventListener(EventNames::GAME_WILL_FINISH,
                     MakeTokenHandler<AppEvent<int>>(this, [this](AppEvent<int>&) { Hide(); }));
  listening_ = true;
}

void ExplainPanel::OnDestroy() {
  seq_.Kill();
  if (!listening_) return;
  listening_ = false;
  auto& d = AppGlobals::EventDispatcher();
  // Handlers are built again from the same `this` and event types to name the ones added in Start;
  // the empty bodies have no work to do.
  d.RemoveEventListener(EventNames::EXPLAIN_CLICK, this, &ExplainPanel::OnExplainClick);
  d.RemoveEventListener(EventNames::OPERATION_BEGAN,
                        MakeTokenHandler<AppEventBase>(this, [](AppEventBase&) {}));
  d.RemoveEventListener(EventNames::GAME_WILL_FINISH,
                        MakeTokenHandler<AppEvent<int>>(this, [](AppEvent<int>&) {}));
}

// Accepts null, so callers can pass a row reference that no longer resolves.
void ExplainPanel::SetBorders(WordLine* line, bool on) {
  if (!line) return;
  for (const Ref<LetterCell>& ref : line->letterCells()) {
    if (LetterCell* c = ref.get(); c && c->explainBorder) c->explainBorder->SetEnabled(on);
  }
}

void ExplainPanel::Hide() {
  seq_.Kill();
  if (CanvasGroup* g = _canvasGroup.get()) {
    Sequence s = Sequence::Create();
    LinkTo(s, *this);
    s.Append(DOFade(*g, 0, 0.2f));
  }
  SetBorders(currentWordline.get(), false);
}

void ExplainPanel::OnExplainClick(AppEvent<WordLine*>& e) {
  // The old sequence ends with a callback that reads currentWordline when it runs, so left alive
  // it would switch off the new row's borders.
  seq_.Kill();
  // Must come before currentWordline is overwritten, or the previous row would stay lit.
  SetBorders(currentWordline.get(), false);
  WordLine* line = e.data();
  currentWordline = Ref<WordLine>(line);
  SetBorders(line, true);
  const bool first = PrefsStore::GetBool(kFirstShowKey, true);
  const std::string word = line && line->answerInfo() ? line->answerInfo()->word : "";
  std::optional<std::string> text = BoardServices::Get().ExplainText(word);
  if (!text) return;
  gameObject()->SetActive(false);
  if (Text* t = content.get()) t->SetText(first ? std::string(kTipsLabel) + *text : *text);
  // Cleared only past the text check, so a word without an explanation does not use up the label.
  PrefsStore::SetBool(kFirstShowKey, false);
  PrefsStore::Save();
  gameObject()->SetActive(true);
  if (RectTransform* rt = RectTransform::Of(*this)) rt->SetSizeDelta({rt->sizeDelta().x, kHeight});
  CanvasGroup* g = _canvasGroup.get();
  if (!g) return;
  Sequence s = Sequence::Create();
  LinkTo(s, *this);
  // Fades in for 0.1 s, holds for 3 and fades out for 0.1, so the borders go off about 3.2 s after
  // the click.
  s.Append(DOFade(*g, 1, 0.1f));
  s.AppendInterval(kHold);
  s.Append(DOFade(*g, 0, 0.1f));
  Ref<ExplainPanel> self(this);
  s.AppendCallback([self] {
    if (ExplainPanel* p = self.get()) p->SetBorders(p->currentWordline.get(), false);
  });
  seq_ = s;
}

}  // namespace qv

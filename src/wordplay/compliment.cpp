/*
 * Pops up a praise word by copying a hidden template and letting the copy run its own fade and
 * removal. Build makes the templates, Show picks one by kind and plays its voice, and currentItem_
 * keeps the newest copy so that Hide or a swipe can remove it early. Awake and OnDestroy must stay
 * paired, since they add and remove the same swipe listener.
 */
#include "wordplay/compliment.h"

#include "core/events/event_names.h"
#include "core/util/app_globals.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "ui/audio/sound_helper.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {

void ComplimentItemBase::Awake() {
  if (!container) container = Ref<SceneObject>(gameObject());
}

void ComplimentItemBase::Show() { gameObject()->SetActive(true); }

void ComplimentItemBase::KillTween() {
  tween_.Kill();
  tween_ = Sequence();
}

// Reached from Hide, from the end of the animation, or from both; the flag lets only the first
// call destroy the object. The tween is killed before that check so that it cannot go on moving an
// object that is going away.
void ComplimentItemBase::DestroySelf() {
  KillTween();
  if (isDestroyed_) return;
  isDestroyed_ = true;
  SceneObject::Destroy(gameObject());
}

void ComplimentItem::Awake() {
  ComplimentItemBase::Awake();
  if (!canvasGroup) {
    CanvasGroup* g = GetComponent<CanvasGroup>();
    if (!g) g = gameObject()->AddComponent<CanvasGroup>();
    canvasGroup = Ref<CanvasGroup>(g);
  }
}

// Points the copy at its own parts; without this its tweens would move and fade the template.
void ComplimentItem::OnCloned(const CloneMap& map) {
  container = map.Map(container);
  canvasGroup = map.Map(canvasGroup);
}

void ComplimentItem::Show() {
  ComplimentItemBase::Show();
  CanvasGroup* g = canvasGroup.get();
  SceneObject* c = container.get();
  if (!g || !c) return;
  g->SetAlpha(0);
  RectTransform::Of(*c)->SetAnchoredPosition({0, 0});
  c->transform().SetLocalScale({0, 0, 1});
  Sequence s = Sequence::Create();
  LinkTo(s, *this);
  // It pops up at once and stays readable until it fades.
  s.Insert(0, DOScale(c->transform(), 1, kPopTime).SetEase(Ease::kOutBack));
  s.Insert(0, DOFade(*g, 1, 0.3f).SetEase(Ease::kFlash));
  // The fade-in ends at 0.3 s together with the pop, the fade-out runs from 1.2 s to 1.5 s, and
  // OnComplete then destroys the item, so the word stands fully visible for 0.9 s.
  s.Insert(1.2f, DOFade(*g, 0, 0.3f).SetEase(Ease::kFlash));
  s.OnComplete([this] { DestroySelf(); });
  tween_ = s;
}

void Compliment::Awake() {
  instance_ = Ref<Compliment>(this);
  if (!container) container = Ref<SceneObject>(gameObject());
  AppGlobals::EventDispatcher().AddEventListener(EventNames::OPERATION_BEGAN, this,
                                                 &Compliment::OnSwipeBegan);
}

// Cool is exempt and plays to its end; an item of another kind is removed by the next swipe.
void Compliment::OnSwipeBegan(AppEventBase& /*event*/) {
  // The word being swiped shows where the compliment stands.
  if (ComplimentItemBase* item = currentItem_.get(); item && item->type != ComplimentKind::Cool) {
    Hide();
  }
}

void Compliment::OnDestroy() {
  AppGlobals::EventDispatcher().RemoveEventListener(EventNames::OPERATION_BEGAN, this,
                                                    &Compliment::OnSwipeBegan);
  Hide();
  // A newer Compliment may have taken over instance_ in its Awake; only the one still registered
  // clears it.
  if (instance_.get() == this) instance_.reset();
}

void Compliment::Show(ComplimentKind kind) {
  // The voice number is the kind's enum value plus one: Yes plays 1, Awesome 3, and Cool, the
  // fall-through, 5.
  const int n = kind == ComplimentKind::Yes       ? 1
                : kind == ComplimentKind::Great   ? 2
                : kind == ComplimentKind::Awesome ? 3
                : kind == ComplimentKind::Amazing ? 4
                                                  : 5;
  SoundHelper::ComplimentSound(n);
  // The voice has already played, so a kind without a template is heard but not seen.
  for (const Ref<ComplimentItemBase>& t : compliments) {
    ComplimentItemBase* tpl = t.get();
    if (!tpl || tpl->type != kind) continue;
    // The copy goes under container, outside the inactive Templates node that Build keeps the
    // originals in.
    SceneObject* copy = SceneObject::Instantiate(tpl->object(), container.get());
    ComplimentItemBase* item = copy->GetComponent<ComplimentItemBase>();
    currentItem_ = Ref<ComplimentItemBase>(item);
    if (item) item->Show();
    return;
  }
}

void Compliment::Hide() {
  if (ComplimentItemBase* item = currentItem_.get()) item->Hide();
  currentItem_.reset();
}

Compliment* Compliment::Build(SceneObject* parent) {
  SceneObject* root = UiKit::Node("Compliment", parent, {900, kHeight});
  Compliment* compliment = root->AddComponent<Compliment>();
  SceneObject* templates = UiKit::Node("Templates", root);
  templates->SetActive(false);
  struct Word {
    ComplimentKind kind;
    const char* text;
    Color color;
  };
  const Word words[] = {{ComplimentKind::Yes, "Yes!", Style::kSuccess},
                        {ComplimentKind::Great, "Great!", Style::kSecondaryLight},
                        {ComplimentKind::Awesome, "Awesome!", Style::kAccent},
                        {ComplimentKind::Amazing, "Amazing!", Style::kCoinGold},
                        {ComplimentKind::Cool, "Cool!", Style::kPrimaryLight}};
  for (const Word& w : words) {
    SceneObject* item = UiKit::Node(w.text, templates, {900, kHeight});
    Text* label = UiKit::Label(item, "Word", w.text, TextStyle::kOnDark, {900, kHeight});
    label->SetFontSize(kFontSize);
    label->SetResizeTextMaxSize(kFontSize);
    label->SetFontStyle(FontStyle::kBold);
    label->SetColor(w.color);
    label->SetRaycastTarget(false);
    Shadow* shadow = label->gameObject()->AddComponent<Shadow>();
    shadow->SetEffectColor(Style::kShadow);
    shadow->SetEffectDistance({0, -8});
    ComplimentItem* c = item->AddComponent<ComplimentItem>();
    c->type = w.kind;
    c->container = Ref<SceneObject>(item);
    c->canvasGroup = Ref<CanvasGroup>(item->AddComponent<CanvasGroup>());
    compliment->compliments.push_back(Ref<ComplimentItemBase>(c));
  }
  return compliment;
}

}  // namespace qv

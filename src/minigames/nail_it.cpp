#include "minigames/nail_it.h"

#include <algorithm>
#include <utility>

#include "core/events/app_event_dispatcher.h"
#include "core/events/event_names.h"
#include "core/storage/prefs_store.h"
#include "core/time/delay_scheduler.h"
#include "core/util/app_globals.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/analytics/behavior_log.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

void Show(const Ref<Image>& image, bool shown) {
  if (Image* i = image.get()) i->gameObject()->SetActive(shown);
}

RectTransform* RectOf(const Component& c) { return RectTransform::Of(*c.gameObject()); }

const Color kPlateColors[] = {Color(1, 1, 1, 1), Color(0.78f, 0.95f, 0.84f, 1),
                              Color(0.98f, 0.8f, 0.82f, 1)};

}  // namespace

// ---- Nail ----

void Nail::OnDispose() {
  animTweener.Kill();
  crossTweener.Kill();
  MonoPoolObject::OnDispose();
}

void Nail::OnCloned(const CloneMap& map) {
  nailImage = map.Map(nailImage);
  wordBgImage = map.Map(wordBgImage);
  wordText = map.Map(wordText);
  shadowImage = map.Map(shadowImage);
  hitImage = map.Map(hitImage);
  errorImage = map.Map(errorImage);
  yesImage = map.Map(yesImage);
  myRectTransform = &transform();
  // The copy shows the state as it is; the original's running animations stay the original's.
  animTweener = Sequence();
  crossTweener = Sequence();
  IsInteractable = false;
}

void Nail::SetLook(int index) {
  look = std::clamp(index, 0, 2);
  if (Image* n = nailImage.get()) n->SetColor(kNailColors[look]);
  if (Image* bg = wordBgImage.get()) bg->SetColor(kPlateColors[look]);
  if (Image* n = nailImage.get()) {
    // Driven in: shorter; bent: tilted.
    RectTransform* rt = RectOf(*n);
    rt->SetSizeDelta({rt->sizeDelta().x, look == 1 ? 120.f : 260.f});
    n->transform().SetLocalEulerAngles({0, 0, look == 2 ? 18.f : 0.f});
  }
}

void Nail::SetData(const CandidateWord& word) {
  animTweener.Kill();
  crossTweener.Kill();
  AnswerInfo = word;
  IsInteractable = false;
  if (Text* t = wordText.get()) t->SetText(word.Word);
  Show(hitImage, false);
  Show(errorImage, false);
  Show(yesImage, false);
  if (Image* s = shadowImage.get()) {
    s->gameObject()->SetActive(true);
    s->transform().SetLocalScale({1, 1, 1});
  }
  SetLook(0);
}

void Nail::ShowYesMark(bool show) {
  Show(yesImage, show);
  if (show) Show(errorImage, false);
}

void Nail::OnPointerClick(PointerEventData& /*data*/) {
  if (!IsInteractable) return;
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::MISC_ITEM_CLICKED, this);
}

void Nail::PerformSuccessAction(Image& hammer) {
  animTweener.Kill();
  RectTransform* h = RectOf(hammer);
  Transform& ht = hammer.transform();
  const Vector2 p = RectOf(*this)->anchoredPosition();
  Image* hit = hitImage.get();
  if (hit) {
    hit->SetAlpha(0.3f);
    hit->transform().SetLocalScale({0.3f, 0.3f, 1});
  }
  Ref<Nail> self(this);
  Sequence s = Sequence::Create();
  s.Append(DOAnchorPos(*h, p + Vector2{450, 330}, 0.05f));
  s.Append(DOLocalRotate(ht, {0, 0, -15}, 0.02f));
  s.Append(DOLocalRotate(ht, {0, 0, 18}, 0.05f));
  s.Join(DOAnchorPos(*h, p + Vector2{450, 330}, 0.045f));
  s.Append(DOLocalRotate(ht, {0, 0, 45}, 0.01f));
  s.Join(DOAnchorPos(*h, p + Vector2{160, 135}, 0.01f));
  s.AppendCallback([self] {
    if (!self) return;
    SoundHelper::HammerNail();
    self->SetLook(1);
    Show(self->hitImage, true);
  });
  if (Image* shadow = shadowImage.get()) s.Append(DOScale(shadow->transform(), 0.f, 0.01f));
  s.Join(DOAnchorPos(*h, p + Vector2{160, 100}, 0.015f));
  if (hit) {
    s.Join(DOScale(hit->transform(), 0.8f, 0.015f));
    s.Join(DOFade(*hit, 1, 0.015f));
  }
  s.Append(DOAnchorPos(*h, p + Vector2{160, 130}, 0.05f));
  if (hit) s.Join(DOScale(hit->transform(), 1.f, 0.02f));
  s.AppendCallback([self] {
    if (self) self->ShowYesMark(true);
  });
  s.Append(DOAnchorPos(*h, p + Vector2{160, 150}, 0.05f));
  if (hit) {
    s.Join(DOScale(hit->transform(), 0.1f, 0.05f));
    s.Join(DOFade(*hit, 0, 0.05f));
  }
  s.AppendCallback([self] {
    if (self) Show(self->hitImage, false);
  });
  s.Append(DOLocalRotate(ht, {0, 0, 0}, 0.1f));
  s.Join(DOAnchorPos(*h, p + Vector2{450, 330}, 0.1f));
  s.AppendCallback(
      [] { AppGlobals::EventDispatcher().DispatchEvent(EventNames::MISC_ITEM_DISAPPEAR); });
  animTweener = s;
  LinkTo(animTweener, *this);
}

void Nail::PerformFailedAction(Image& hammer) {
  animTweener.Kill();
  RectTransform* h = RectOf(hammer);
  Transform& ht = hammer.transform();
  const Vector2 p = RectOf(*this)->anchoredPosition();
  Image* hit = hitImage.get();
  Image* cross = errorImage.get();
  if (cross) {
    cross->transform().SetLocalScale({0, 0, 1});
    cross->SetAlpha(1);
  }
  if (hit) {
    hit->SetAlpha(0.3f);
    hit->transform().SetLocalScale({0.3f, 0.3f, 1});
  }
  Ref<Nail> self(this);
  Sequence s = Sequence::Create();
  s.Append(DOAnchorPos(*h, p + Vector2{450, 330}, 0.05f));
  s.Append(DOLocalRotate(ht, {0, 0, 18}, 0.02f));
  s.Join(DOAnchorPos(*h, p + Vector2{300, 330}, 0.02f));
  s.Append(DOLocalRotate(ht, {0, 0, 30}, 0.015f));
  s.Append(DOAnchorPos(*h, p + Vector2{175, 280}, 0.015f));
  s.AppendCallback([self] {
    if (!self) return;
    Show(self->hitImage, true);
    SoundHelper::HammerError();
  });
  if (hit) {
    s.Append(DOScale(hit->transform(), 2.f, 0.08f));
    s.Join(DOFade(*hit, 1, 0.05f));
  }
  if (Image* shadow = shadowImage.get()) s.Append(DOScale(shadow->transform(), 1.1f, 0.05f));
  s.AppendCallback([self] {
    if (self) self->SetLook(2);
  });
  if (hit) s.Append(DOFade(*hit, 0, 0.05f));
  s.AppendCallback([self] {
    if (self) Show(self->hitImage, false);
  });
  s.Append(DOLocalRotate(ht, {0, 0, 0}, 0.1f));
  s.Join(DOAnchorPos(*h, p + Vector2{450, 330}, 0.1f));
  s.AppendCallback(
      [] { AppGlobals::EventDispatcher().DispatchEvent(EventNames::MISC_ITEM_DISAPPEAR); });
  animTweener = s;
  LinkTo(animTweener, *this);
  if (cross) {
    crossTweener = Sequence::Create();
    crossTweener.AppendInterval(0.25f);
    crossTweener.AppendCallback([self] {
      if (self) Show(self->errorImage, true);
    });
    crossTweener.Append(DOScale(cross->transform(), 2.f, 0.25f));
    crossTweener.Join(DOFade(*cross, 0, 0.4f));
    LinkTo(crossTweener, *this);
  }
}

// ---- NailItDisplayLayout ----

void NailItDisplayLayout::Initialize(const std::vector<Ref<Nail>>& all) {
  nails = all;
  for (const Ref<Nail>& n : nails) {
    if (n) n->OnInit();
  }
}

void NailItDisplayLayout::BuildAnswers() {
  if (!level) return;
  std::vector<CandidateWord>& words = level->GetAllAnswerInfos();
  ShuffleWords(words);
  if (!PrefsStore::GetBool(NailItOperatingZone::kGuideKey, false) && words.size() > 1 &&
      !words[1].IsAnswer) {
    for (size_t i = words.size(); i-- > 0;) {
      if (words[i].IsAnswer) {
        std::swap(words[i], words[1]);
        break;
      }
    }
  }
  for (size_t i = 0; i < nails.size(); ++i) {
    Nail* nail = nails[i].get();
    if (!nail) continue;
    // Nails without a word are hidden (a short set never leaves an old word in play).
    nail->gameObject()->SetActive(i < words.size());
    if (i < words.size()) nail->SetData(words[i]);
  }
}

void NailItDisplayLayout::Dispose() {
  for (const Ref<Nail>& n : nails) {
    if (n) n->OnDispose();
  }
  nails.clear();
  container = Ref<SceneObject>();
  level.reset();
}

// ---- NailItOperatingZone ----

std::unique_ptr<Component> NailItOperatingZone::Clone() const {
  auto copy = std::make_unique<NailItOperatingZone>();
  copy->itemsContainerTransform = itemsContainerTransform;
  copy->nails = nails;
  copy->hammerImage = hammerImage;
  copy->guideHammerImage = guideHammerImage;
  copy->allNails = allNails;
  copy->levelInfo = levelInfo;
  copy->isHiding = isHiding;
  copy->tryCount = tryCount;
  copy->success = success;
  copy->hammerTargetAnchoredPosition = hammerTargetAnchoredPosition;
  return copy;
}

void NailItOperatingZone::OnCloned(const CloneMap& map) {
  itemsContainerTransform = map.Map(itemsContainerTransform);
  for (Ref<Nail>& n : nails) n = map.Map(n);
  for (Ref<Nail>& n : allNails) n = map.Map(n);
  hammerImage = map.Map(hammerImage);
  guideHammerImage = map.Map(guideHammerImage);
}

void NailItOperatingZone::Later(float seconds, std::function<void()> action) {
  pending_.push_back(DelayScheduler::Schedule(
      seconds,
      [self = Ref<NailItOperatingZone>(this), action = std::move(action)] {
        if (self) action();
      },
      Ref<Component>(this)));
}

void NailItOperatingZone::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  displayLayout = std::make_unique<NailItDisplayLayout>();
  displayLayout->Initialize(nails);
  displayLayout->SetParent(itemsContainerTransform.get());
  auto& bus = AppGlobals::EventDispatcher();
  bus.AddEventListener(EventNames::MISC_ITEM_CLICKED, this, &NailItOperatingZone::OnNailClicked);
  bus.AddEventListener(EventNames::MISC_ITEM_DISAPPEAR, this,
                       &NailItOperatingZone::OnNailDisappear);
}

void NailItOperatingZone::Deinitialize() {
  if (initialized_) {
    auto& bus = AppGlobals::EventDispatcher();
    bus.RemoveEventListener(EventNames::MISC_ITEM_CLICKED, this,
                            &NailItOperatingZone::OnNailClicked);
    bus.RemoveEventListener(EventNames::MISC_ITEM_DISAPPEAR, this,
                            &NailItOperatingZone::OnNailDisappear);
  }
  initialized_ = false;
  if (displayLayout) displayLayout->Dispose();
  displayLayout.reset();
  hammerTweener.Kill();
  for (TaskHandle& h : pending_) h.Stop();
  pending_.clear();
  allNails.clear();
  levelInfo.reset();
}

void NailItOperatingZone::OnDestroy() { Deinitialize(); }

void NailItOperatingZone::SetData(std::shared_ptr<CandidateWordSet> level, bool immediate) {
  isHiding = false;
  tryCount = 0;
  success = false;
  levelInfo = std::move(level);
  if (Image* hammer = hammerImage.get()) {
    hammerTweener.Kill();
    RectOf(*hammer)->SetAnchoredPosition(hammerTargetAnchoredPosition);
    hammer->transform().SetLocalEulerAngles({0, 0, 0});
    hammer->gameObject()->SetActive(true);
  }
  if (!displayLayout) return;
  displayLayout->SetLevelInfo(levelInfo);
  displayLayout->BuildAnswers();
  allNails.clear();
  for (const Ref<Nail>& n : displayLayout->GetNails()) {
    if (n && n->gameObject()->activeSelf()) allNails.push_back(n);
  }
  auto ready = [] { AppGlobals::EventDispatcher().DispatchEvent(EventNames::GAME_IS_READY); };
  if (immediate) {
    ready();
  } else {
    Later(0.3f, ready);
  }
}

void NailItOperatingZone::ShowItems() {
  for (const Ref<Nail>& n : allNails) {
    if (n) n->IsInteractable = true;
  }
}

void NailItOperatingZone::HideItems() {
  if (success) return;
  isHiding = true;
  Later(0.35f, [this] {
    for (const Ref<Nail>& n : allNails) {
      if (n) n->IsInteractable = false;
    }
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::ROUND_WILL_FINISH, success);
  });
  Later(0.5f, [this] {
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::ROUND_FINISHED, success);
  });
}

void NailItOperatingZone::HideHammer() {
  hammerTweener.Complete();
  for (const Ref<Nail>& n : allNails) {
    if (n) n->animTweener.Complete();
  }
  if (Image* hammer = hammerImage.get()) hammer->gameObject()->SetActive(false);
}

void NailItOperatingZone::ShowGuide() {
  if (SceneObject* g = guideHammerImage.get()) g->SetActive(true);
}

void NailItOperatingZone::OnNailClicked(AppEvent<Nail*>& event) {
  Nail* nail = event.data();
  if (!nail || std::find(allNails.begin(), allNails.end(), Ref<Nail>(nail)) == allNails.end()) {
    return;
  }
  if (!PrefsStore::GetBool(kGuideKey, false)) {
    if (SceneObject* g = guideHammerImage.get()) g->SetActive(false);
    PrefsStore::SetBool(kGuideKey, true);
  }
  auto& bus = AppGlobals::EventDispatcher();
  if (isHiding) {
    if (!nail->AnswerInfo.IsAnswer) return;
    success = true;
    nail->ShowYesMark(true);
    for (const Ref<Nail>& n : allNails) {
      if (n) n->IsInteractable = false;
    }
    return;
  }
  success = nail->AnswerInfo.IsAnswer;
  if (!success) ++tryCount;
  for (const Ref<Nail>& n : allNails) {
    if (n) n->IsInteractable = false;
  }
  bus.DispatchEventWith(EventNames::ROUND_WILL_FINISH, success);
  hammerTweener.Kill();
  if (Image* hammer = hammerImage.get()) {
    if (success) {
      nail->PerformSuccessAction(*hammer);
    } else {
      nail->PerformFailedAction(*hammer);
    }
  }
  Later(1.f, [this] {
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::ROUND_FINISHED, success);
  });
}

void NailItOperatingZone::OnNailDisappear(AppEventBase& /*event*/) {
  Image* hammer = hammerImage.get();
  if (!hammer) return;
  hammerTweener.Kill();
  hammerTweener = DOAnchorPos(*RectOf(*hammer), hammerTargetAnchoredPosition, 0.05f);
  LinkTo(hammerTweener, *this);
}

// ---- NailItController ----

float NailItController::GetRoundDuration(int round) const {
  static const std::vector<RoundStep> kSteps = {{4, 5.2f},  {9, 4.5f},  {14, 3.8f},
                                                {19, 2.7f}, {29, 2.2f}, {49, 1.9f},
                                                {79, 1.7f}, {99, 1.5f}, {149, 1.3f}};
  return RoundDurationFrom(kSteps, 1.25f, round);
}

void NailItController::Initialize() {
  HookCommon();
  if (!listening_) {
    listening_ = true;
    auto& bus = AppGlobals::EventDispatcher();
    bus.AddEventListener(EventNames::GAME_IS_READY, this, &NailItController::OnAllReady);
    bus.AddEventListener(EventNames::ROUND_WILL_FINISH, this, &NailItController::OnRoundWillFinish);
    bus.AddEventListener(EventNames::ROUND_FINISHED, this, &NailItController::OnRoundFinished);
  }
  if (NailItOperatingZone* zone = operatingZone.get()) zone->Initialize();
}

void NailItController::Deinitialize() {
  UnhookCommon();
  if (listening_) {
    listening_ = false;
    auto& bus = AppGlobals::EventDispatcher();
    bus.RemoveEventListener(EventNames::GAME_IS_READY, this, &NailItController::OnAllReady);
    bus.RemoveEventListener(EventNames::ROUND_WILL_FINISH, this,
                            &NailItController::OnRoundWillFinish);
    bus.RemoveEventListener(EventNames::ROUND_FINISHED, this, &NailItController::OnRoundFinished);
  }
  slide_.Kill(true);
  if (NailItOperatingZone* zone = operatingZone.get()) zone->Deinitialize();
}

void NailItController::WillLoad() { ResetGame(); }

void NailItController::DidLoad() {
  if (!loadError.empty()) {
    ShowLoadError();
    return;
  }
  RefreshLevel(false, true);
}

void NailItController::ContinueLoad() {
  if (FrameTimer* timer = frameTimer.get()) timer->Stop();
  roundLevel = 1;
  remainingRounds = totalRounds;
  if (Text* t = guideText.get()) t->gameObject()->SetActive(false);
  RefreshHearts();
  if (SceneObject* mask = maskImage.get()) mask->SetActive(false);
  RefreshLevel(false, false);
}

void NailItController::RefreshLevel(bool next, bool animate) {
  if (TimeProgress* bar = progressBar.get()) bar->Reset();
  if (Image* heart = heartInProgressBar.get()) heart->SetAlpha(1);
  const bool first = !levelInfo;
  if (next || !levelInfo) levelInfo = MiscLevelManager::GetNextLevel();
  if (!levelInfo) {
    loadError = "no word set to deal";
    ShowLoadError();
    return;
  }
  if (Text* t = guideText.get()) t->gameObject()->SetActive(roundLevel <= 1);
  NailItOperatingZone* zone = operatingZone.get();
  if (!zone) return;
  // The board as it stands, old words and all, slides out while the board deals the next set.
  SceneObject* copy = nullptr;
  slide_.Kill(true);
  if (animate && !first) copy = SceneObject::CloneLive(*zone->gameObject());
  zone->SetData(levelInfo, roundLevel > 1);
  if (!copy) return;
  slidingCopy = Ref<SceneObject>(copy);
  NailItOperatingZone* outgoing = copy->GetComponent<NailItOperatingZone>();
  if (outgoing) outgoing->HideHammer();
  RectTransform* live = RectTransform::Of(*zone->gameObject());
  RectTransform* old = RectTransform::Of(*copy);
  const float width = live->rect().width;
  const Vector2 at = live->anchoredPosition();
  live->SetAnchoredPosition({width, at.y});
  slide_ = Sequence::Create();
  slide_.Append(DOAnchorPosX(*old, -width, kSlideOut));
  slide_.Join(DOAnchorPosX(*live, 0, kSlideIn));
  slide_.OnKill([copyRef = Ref<SceneObject>(copy)] {
    if (!copyRef) return;
    if (auto* z = copyRef->GetComponent<NailItOperatingZone>()) z->Deinitialize();
    SceneObject::Destroy(copyRef.get());
  });
  LinkTo(slide_, *this);
}

void NailItController::OnAllReady(AppEventBase& /*event*/) {
  NailItOperatingZone* zone = operatingZone.get();
  if (!zone) return;
  zone->ShowItems();
  if (!PrefsStore::GetBool(NailItOperatingZone::kGuideKey, false)) zone->ShowGuide();
  if (roundLevel > 1) StartRoundTimer();
}

void NailItController::OnRoundTimeUp() {
  if (NailItOperatingZone* zone = operatingZone.get()) zone->HideItems();
}

void NailItController::OnRoundWillFinish(AppEvent<bool>& event) {
  // Only the live board's verdicts count (the sliding copy listens to nothing).
  ScoreRound(event.data());
}

void NailItController::OnRoundFinished(AppEvent<bool>& event) {
  if (FinishRound(event.data())) {
    ShowGameOverDialog();
    return;
  }
  RefreshLevel(true, true);
}

void NailItController::RegisterScene() {
  SceneManager::RegisterScene(kSceneName, [] {
    ClubSceneParts parts = BuildClubScene(kSceneName, "Hammer the nail whose word stands apart!");
    SceneObject* root = SceneObject::Create("NailItController");
    NailItController* c = root->AddComponent<NailItController>();
    c->BindParts(parts);

    SceneObject* board = parts.board;
    NailItOperatingZone* zone = board->AddComponent<NailItOperatingZone>();
    SceneObject* row = UiKit::Node("Nails", board, {1080, 700});
    zone->itemsContainerTransform = Ref<SceneObject>(row);
    Image* plank = UiKit::Picture(board, "Plank", "Sprites/rounded", {1000, 120}, {0, -330});
    plank->SetType(Image::Type::kSliced);
    plank->SetColor(Color::FromBytes(0xA8, 0x72, 0x3C));
    for (int i = 0; i < 4; ++i) {
      SceneObject* slot = UiKit::Node("Nail" + std::to_string(i), row, {230, 520});
      RectTransform::Of(*slot)->SetAnchoredPosition({-375.f + 250.f * static_cast<float>(i), -40});
      Image* hitArea = slot->AddComponent<Image>();
      hitArea->SetColor(Color(1, 1, 1, 0));
      Image* shadow = UiKit::Picture(slot, "Shadow", "Sprites/circle", {160, 50}, {0, -250});
      shadow->SetColor(Color(0, 0, 0, 0.3f));
      Image* nailImage = UiKit::Picture(slot, "NailBody", "Sprites/rounded", {40, 260}, {0, -250});
      RectTransform::Of(*nailImage->gameObject())->SetPivot({0.5f, 0});
      Image* head = UiKit::Picture(nailImage->gameObject(), "Head", "Sprites/rounded", {110, 30});
      head->SetType(Image::Type::kSliced);
      head->SetColor(Color(0.45f, 0.47f, 0.55f, 1));
      // On the nail's top end, so that it follows the nail as it is driven in.
      RectTransform::Of(*head->gameObject())->SetAnchors({0.5f, 1}, {0.5f, 1});
      RectTransform::Of(*head->gameObject())->SetAnchoredPosition({0, 0});
      Image* plate = UiKit::Picture(slot, "Plate", "Sprites/rounded", {220, 100}, {0, 150});
      plate->SetType(Image::Type::kSliced);
      Text* word = UiKit::PlacedLabel(slot, "Word", TextStyle::kHeading, {210, 90}, {0, 150});
      Image* hit = UiKit::Picture(slot, "Hit", "Sprites/circle", {140, 140}, {0, 35});
      hit->SetColor(Color(1, 1, 0.6f, 1));
      Image* error = UiKit::Picture(slot, "Error", "Sprites/btn_close", {90, 90}, {0, 260});
      Image* yes = UiKit::Picture(slot, "Yes", "Sprites/circle", {90, 90}, {0, 260});
      yes->SetColor(Style::kSuccess);
      Nail* nail = slot->AddComponent<Nail>();
      nail->nailImage = Ref<Image>(nailImage);
      nail->wordBgImage = Ref<Image>(plate);
      nail->wordText = Ref<Text>(word);
      nail->shadowImage = Ref<Image>(shadow);
      nail->hitImage = Ref<Image>(hit);
      nail->errorImage = Ref<Image>(error);
      nail->yesImage = Ref<Image>(yes);
      for (SceneObject* o : {hit->gameObject(), error->gameObject(), yes->gameObject()}) {
        o->SetActive(false);
      }
      zone->nails.emplace_back(nail);
    }
    Image* hammer = UiKit::Picture(board, "Hammer", "Sprites/hammer", {220, 220});
    zone->hammerImage = Ref<Image>(hammer);
    Image* guide = UiKit::Picture(board, "GuideHammer", "Sprites/hammer", {160, 160}, {-40, 260});
    guide->gameObject()->SetActive(false);
    zone->guideHammerImage = Ref<SceneObject>(guide->gameObject());
    c->operatingZone = Ref<NailItOperatingZone>(zone);
  });
}

}  // namespace qv

/*
 * Adds the main mode's own behaviour around the generic board, mostly by running the base step and
 * then its own. The swipe timer shares one field: a negative currentTime_ means stopped, and zero
 * or more means counting. Hints and checked answers decide again whether it runs, while the start
 * of a player operation stops it.
 */
#include "wordplay/word_region.h"

#include "engine/scene/clone_map.h"
#include "engine/scene/time.h"
#include "engine/ui/image.h"
#include "ui/audio/sound_helper.h"
#include "wordplay/ports.h"

namespace qv {
namespace {
int WordErrors() { return wordplay::ports().wordErrors(); }
}  // namespace

RectTransform* Collection::CollectionRect() const {
  SceneObject* o = collectionRect.get();
  return o ? RectTransform::Of(*o) : nullptr;
}

void Collection::OnCloned(const CloneMap& map) {
  collectionImage = map.Map(collectionImage);
  collectionRect = map.Map(collectionRect);
}

void WordRegion::OnCreated() {
  instance_ = Ref<WordRegion>(this);
  gameType = PlayStatsGameType::Main;
  DisplayZone<AnswerInfo>::OnCreated();
}

void WordRegion::Deinitialize() {
  DisplayZone<AnswerInfo>::Deinitialize();
  ReportCurrentMiss();
  if (instance_.get() == this) instance_.reset();
}

void WordRegion::Init(std::shared_ptr<LevelInfo<AnswerInfo>> level, int levelNumber) {
  if (!level) return;
  Initialize();
  // The level id is read here, before the level is moved into the layout below.
  BoardServices::Get().BeginLevel(levelNumber, level->id);
  SetLayout(std::make_shared<NormalDisplayZoneLayout<AnswerInfo>>(std::move(level)));
  CheckRevealedAnswers();
  ShowSwipeToFormAWord();
}

void WordRegion::OnMatchAnswers(const SlotList& slots) {
  DisplayZone<AnswerInfo>::OnMatchAnswers(slots);
  const std::string word = slots.empty() || !slots.front() ? "" : slots.front()->word();
  // The error count is part of the record, so it has to be read before the reset: "CAT" found
  // after two errors gives "CAT@2".
  BehaviorLog::recordUserBehavior("Play_ok", word + "@" + std::to_string(WordErrors()), "");
  wordplay::ports().resetWordErrors();
}

void WordRegion::OnHint() {
  DisplayZone<AnswerInfo>::OnHint();
  // Comes after the base step, so the decision sees the rows as the hint left them.
  ShowSwipeToFormAWord();
}

void WordRegion::OnOperationBegan() {
  DisplayZone<AnswerInfo>::OnOperationBegan();
  currentTime_ = -1;
  if (swipeDemonstrationDone) swipeDemonstrationDone();
}

void WordRegion::OnCheckAnswer(CheckEvent& e) {
  DisplayZone<AnswerInfo>::OnCheckAnswer(e);
  ShowSwipeToFormAWord();
}

void WordRegion::SaveLevelProgress() {
  SavedRows rows;
  for (const auto& slot : wordAnswers_) rows.push_back(slot->GetSaveData());
  BoardServices::Get().SaveRows(std::move(rows));
}

void WordRegion::ClearLevelProgress() { BoardServices::Get().ClearRows(); }

void WordRegion::ShowSwipeToFormAWord() {
  BoardServices& services = BoardServices::Get();
  const bool hidden = !IsAllShown();
  // With the last unlocked level at 1 and answers still hidden, the timer is left exactly as it
  // was.
  if (services.IsInLastUnlockedLevel(1) && hidden) return;
  currentTime_ = -1;
  if (services.IsUnlockedLevelBeforeTwo()) currentTime_ = hidden ? 0 : -1;
}

void WordRegion::Update() {
  if (currentTime_ < 0) return;
  currentTime_ += Time::deltaTime();
  // Wraps to 0 instead of stopping, so the count repeats every 5 s until something sets it
  // negative.
  if (currentTime_ >= kWaitTime) currentTime_ = 0;
}

std::string WordRegion::GetGuideWord() const {
  std::shared_ptr<AnswerSlot> best;
  for (const auto& s : wordAnswers_) {
    // The strict comparison keeps the first of equally short words: hidden TREE, CAT, DOG give
    // CAT. With nothing hidden the result is empty.
    if (!s->IsShown() && (!best || s->NumLetters() < best->NumLetters())) best = s;
  }
  return best ? best->word() : "";
}

void WordRegion::ShowCollectionAnim(Vector2 size, Vector3 position, Vector3 scale) {
  Collection* tpl = collection.get();
  if (!tpl) return;
  SceneObject* copy = SceneObject::Instantiate(tpl->object(), gameObject());
  copy->SetActive(true);
  Collection* c = copy->GetComponent<Collection>();
  RectTransform* rt = c ? c->CollectionRect() : RectTransform::Of(*copy);
  Image* image = c ? c->CollectionImage() : nullptr;
  if (!rt) return;
  rt->SetPosition(position);
  rt->SetSizeDelta(size);
  rt->SetLocalScale({0, 0, 0});
  Sequence s = Sequence::Create();
  LinkTo(s, *copy);
  if (image) {
    image->SetAlpha(0);
    s.Append(DOFade(*image, 1, 0.25f));
  }
  // Each factor multiplies the requested scale, so a scale of 2 goes 2.4, 1.8, 2.1 and settles at
  // 2.
  for (float k : {1.2f, 0.9f, 1.05f, 1.f}) s.Append(DOScale(*rt, scale * k, 0.2f));
  s.AppendCallback([] { SoundHelper::MissionPostCardPop(); });
  s.Append(DOAnchorPosY(*rt, 100, 0.45f));
  // Joined to the rise, so both start at 1.05 s. The rise ends at 1.5 s and the fade at 1.7 s,
  // which is when the copy is destroyed.
  if (image) s.Join(DOFade(*image, 0, 0.65f));
  Ref<SceneObject> ref(copy);
  s.OnComplete([ref] {
    if (SceneObject* o = ref.get()) SceneObject::Destroy(o);
  });
}

}  // namespace qv

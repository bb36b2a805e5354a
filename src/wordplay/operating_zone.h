/*
 * Deals a level's letters onto the wheel and runs later changes as tweens whose callbacks start
 * the next step. SetInfo deals without the decoys and AnimBoxes flies the boxes out; then either
 * GAME_IS_READY is sent or ShowRemovableLetters and AddRemovableLettersAnim bring in the decoys
 * and deal again. Shuffles and the decoy deal share BoxexCollapsedAnim, which ends in
 * OnExitShuffle. The steps share indexes, the letter order by wheel place, and tweener, the
 * running animation. Initialize comes before SetInfo, and Deinitialize returns the boxes to the
 * pool.
 */
#pragma once
// The letter wheel for levels of answer type T. It lays the level's letter boxes on a ring,
// animates them (in from the centre at the start, bigger while picked, a shake on a miss, out at
// the end) and owns their order: shuffles persist with the level's progress, so coming back to a
// level shows the ring as it was left. It also adds the level's decoy letters and holds chained
// letters locked until every hidden answer needs one of them.
//
// Distances are canvas units for anchored positions and world units (100 canvas units each) for
// world positions. The main mode's wheel is Pan; the timed events derive their own.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/app_event.h"
#include "core/events/event_names.h"
#include "core/objects/object_pooler.h"
#include "core/util/app_globals.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_sequence.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/log.h"
#include "engine/util/math_types.h"
#include "engine/util/random.h"
#include "services/analytics/behavior_log.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"
#include "wordplay/answer_slot.h"
#include "wordplay/chain.h"
#include "wordplay/letter_box.h"
#include "wordplay/level_info.h"
#include "wordplay/mono_util.h"
#include "wordplay/pan_recognizer.h"
#include "wordplay/ports.h"
#include "wordplay/word_preview.h"

namespace qv {

// "answerMatched": the board's slots of the words just placed.
using AnswerMatchedEvent = AppListEvent<std::shared_ptr<AnswerSlot>>;

// What the wheel reads of the saved progress of the level in play. The level progress record is
// owned above the word-play layer; the game page hands the wheel a view of it.
class IPanProgress {
 public:
  virtual ~IPanProgress() = default;
  virtual int currentLevel() const = 0;
  virtual std::string removedLetters() const = 0;
  virtual std::string unfrozenLetters() const = 0;
};

template <class T>
class OperatingZone : public Component {
 public:
  static constexpr float kDefaultRadius = 260;
  static constexpr float kFirstShowPause = 0.5f;
  static constexpr float kReshowPause = 0.15f;
  static constexpr float kFlyOut = 0.3f;
  static constexpr float kSelectScale = 1.1f;
  static constexpr float kSelectTime = 0.1f;
  static constexpr float kShakeStep = 0.09f;
  static constexpr float kChainScale = 1.08f;
  static constexpr float kCollapse = 0.2f;
  static constexpr int kShuffleAttempts = 16;
  static constexpr int kStageMatchAnswer = 64;
  static constexpr int kStageIllusoryLettersWillShow = 256;
  static constexpr const char* kIllusoryGuideKey = "illusory_letters";

  Ref<SceneObject> centerPoint;  // a UI object
  Ref<PanRecognizer> recognizer;
  // Boxes by wheel place: position p here goes with position p in letterPositions,
  // letterAnchoredPositions and indexes.
  std::vector<Ref<LetterBox>> letterBoxes;
  std::vector<Ref<LetterBox>> visibleLetterBoxes;
  std::vector<Vector3> letterAnchoredPositions;
  // World positions read back from the placed boxes; the fly-out tweens aim at them.
  std::vector<Vector3> letterPositions;
  // Maps a wheel place to a position in currentLetters. With the letters CAT and the order 2, 0, 1
  // the wheel reads T, C, A counter-clockwise from the top.
  std::vector<int> indexes;
  std::shared_ptr<IPanProgress> progressInfo;
  int currentLevelOrdinal = 0;
  std::shared_ptr<LevelInfo<T>> levelInfo;
  int numLetters = 0;
  float Radius = 0;
  // World position of the wheel's centre, where boxes wait before flying out and gather in a
  // shuffle.
  Vector3 originPosition;
  bool isRefreshed = false;
  // The sequence that moves the wheel. Code that starts a new wheel animation stores it here so
  // that KillTween can stop it.
  Sequence tweener;
  std::string currentLetters;
  Ref<LetterBox> RemoveableBoxRepresent;
  float letterBoxMultiple = 1;
  Vector2 boxSize{239, 240};

  virtual float DefaultRadius() const { return kDefaultRadius; }

  void Awake() override {
    if (!recognizer.alive()) recognizer = Ref<PanRecognizer>(GetComponent<PanRecognizer>());
  }

  virtual void Initialize() {
    // These lists are emptied without returning boxes to the pool, so a wheel in use has to go
    // through Deinitialize first.
    letterBoxes.clear();
    visibleLetterBoxes.clear();
    letterAnchoredPositions.clear();
    letterPositions.clear();
    indexes.clear();
    AppEventDispatcher& bus = AppGlobals::EventDispatcher();
    bus.AddEventListener(EventNames::GAME_WILL_FINISH, this, &OperatingZone::OnGameWillFinishEvent);
    bus.AddEventListener(EventNames::CHANGE_WORDPREVIEW_INDEXES, this,
                         &OperatingZone::OnWordPreviewIndexesChange);
    bus.AddEventListener(EventNames::CHANGE_LETTER_STATE, this, &OperatingZone::OnLetterStateEvent);
    bus.AddEventListener(EventNames::CLEAR_LETTER_SELECTION_STATE, this,
                         &OperatingZone::ClearLettersSelection);
    bus.AddEventListener(EventNames::REQUEST_SHUFFLE, this, &OperatingZone::OnRequestShuffle);
    bus.AddEventListener(EventNames::HAMMER_SELECTING, this, &OperatingZone::OnHammerSelect);
    bus.AddEventListener(EventNames::IS_HAMMER_HINT_OVER_PAN_REC, this,
                         &OperatingZone::IsCurrentHammerHintOver);
    bus.AddEventListener(EventNames::CHECK_ANSWER_FAILED, this,
                         &OperatingZone::OnCheckAnswerFailedEvent);
    bus.AddEventListener(EventNames::ANSWER_MATCHED, this, &OperatingZone::OnAnswerMatchedEvent);
    bus.AddEventListener(EventNames::EXTRA_WORD_REPEAT, this, &OperatingZone::OnExtraWordRepeat);
    bus.AddEventListener(EventNames::FIND_EXTRA_WORD, this, &OperatingZone::OnFindExtraWordEvent);
    if (PanRecognizer* r = recognizer.get()) r->Initialize();
    initialized_ = true;
  }

  virtual void Deinitialize() {
    // The tween stops before the boxes are released, so it cannot move a box that the pool has
    // already handed out again.
    KillTween();
    AppEventDispatcher& bus = AppGlobals::EventDispatcher();
    bus.RemoveEventListener(EventNames::GAME_WILL_FINISH, this,
                            &OperatingZone::OnGameWillFinishEvent);
    bus.RemoveEventListener(EventNames::CHANGE_WORDPREVIEW_INDEXES, this,
                            &OperatingZone::OnWordPreviewIndexesChange);
    bus.RemoveEventListener(EventNames::CHANGE_LETTER_STATE, this,
                            &OperatingZone::OnLetterStateEvent);
    bus.RemoveEventListener(EventNames::CLEAR_LETTER_SELECTION_STATE, this,
                            &OperatingZone::ClearLettersSelection);
    bus.RemoveEventListener(EventNames::REQUEST_SHUFFLE, this, &OperatingZone::OnRequestShuffle);
    bus.RemoveEventListener(EventNames::HAMMER_SELECTING, this, &OperatingZone::OnHammerSelect);
    bus.RemoveEventListener(EventNames::IS_HAMMER_HINT_OVER_PAN_REC, this,
                            &OperatingZone::IsCurrentHammerHintOver);
    bus.RemoveEventListener(EventNames::CHECK_ANSWER_FAILED, this,
                            &OperatingZone::OnCheckAnswerFailedEvent);
    bus.RemoveEventListener(EventNames::ANSWER_MATCHED, this, &OperatingZone::OnAnswerMatchedEvent);
    bus.RemoveEventListener(EventNames::EXTRA_WORD_REPEAT, this, &OperatingZone::OnExtraWordRepeat);
    bus.RemoveEventListener(EventNames::FIND_EXTRA_WORD, this,
                            &OperatingZone::OnFindExtraWordEvent);
    if (PanRecognizer* r = recognizer.get()) r->Deinitialize();
    ReleaseUselessBoxes();
    for (const Ref<LetterBox>& box : letterBoxes) PutBox(box);
    letterBoxes.clear();
    initialized_ = false;
  }
  bool IsInitialized() const { return initialized_; }

  void SetInfo(std::shared_ptr<IPanProgress> progress, std::shared_ptr<LevelInfo<T>> level,
               bool refreshed) {
    // The old level's tween and decoy boxes go first, since its callbacks would otherwise deal
    // letters into the new level.
    KillTween();
    ReleaseUselessBoxes();
    matchedWords_.clear();
    progressInfo = std::move(progress);
    levelInfo = std::move(level);
    isRefreshed = refreshed;
    currentLevelOrdinal = progressInfo ? progressInfo->currentLevel() : 0;
    SetIsShuffling(false);
    // Set before ChangeLetters, which parks the boxes at this point.
    if (SceneObject* c = centerPoint.get())
      originPosition = c->transform().TransformPoint({0, 0, 1});
    ChangeLetters(false, true, false);
  }

  // Deals again with the decoys that are not yet removed. newOrder asks for a fresh shuffle
  // instead of the saved order; without show the boxes stay parked at the centre.
  virtual void UpdateLetters(bool newOrder, bool show) {
    KillTween();
    SetIsShuffling(false);
    ChangeLetters(newOrder, false, false);
    if (show) ShowBoxes(false);
  }

  void AnimBoxes() { ShowBoxes(true); }

  // The flag lives on the recognizer, so a wheel without one does not count as shuffling.
  bool IsShuffling() const { return recognizer.alive() && recognizer->IsShuffling; }
  void SetIsShuffling(bool on) {
    if (PanRecognizer* r = recognizer.get()) r->IsShuffling = on;
  }

  // Turns wheel places into the letters there: with CAT in the order 2, 0, 1, places 1 and 2 give
  // CA. Places or indexes out of range are left out.
  std::string GetSubLettersWithIndexes(const std::vector<int>& positions) const {
    std::string out;
    const int numLevel = levelInfo ? levelInfo->NumLetters() : 0;
    for (int p : positions) {
      if (p < 0 || p >= static_cast<int>(indexes.size())) continue;
      const int i = indexes[static_cast<size_t>(p)];
      if (i >= 0 && i < numLevel && i < static_cast<int>(currentLetters.size())) {
        out += currentLetters[static_cast<size_t>(i)];
      }
    }
    return out;
  }

  std::vector<Ref<LetterBox>> GetLetterBoxesWithWord(const std::string& word) const {
    std::vector<Ref<LetterBox>> out;
    // Marks boxes already used, so a double letter gets two different boxes. A letter without a
    // free box is skipped, which can make the result shorter than the word.
    std::vector<bool> taken(letterBoxes.size(), false);
    for (char c : word) {
      for (size_t p = 0; p < letterBoxes.size(); ++p) {
        const LetterBox* box = letterBoxes[p].get();
        if (taken[p] || !box || box->letter.size() != 1 || box->letter[0] != c) continue;
        taken[p] = true;
        out.push_back(letterBoxes[p]);
        break;
      }
    }
    return out;
  }

  std::vector<Ref<LetterBox>> GetSelectedLetterBoxes() const {
    std::vector<Ref<LetterBox>> out;
    if (!recognizer.alive()) return out;
    // CurrentIndexes holds wheel places, which index letterBoxes directly without going through
    // indexes.
    for (int p : recognizer->CurrentIndexes) {
      if (p >= 0 && p < static_cast<int>(letterBoxes.size())) {
        out.push_back(letterBoxes[static_cast<size_t>(p)]);
      }
    }
    return out;
  }

  float GetRadios(int /*count*/) const {
    // With the default 260 this is 230 below six letters and 240 from six up. The argument is not
    // used; numLetters decides.
    return numLetters < 6 ? DefaultRadius() - 30 : DefaultRadius() - 20;
  }

  // ---- Shuffle and special letters ----

  void OnShuffleClicked() {
    SoundHelper::PlaySound(SoundNames::SHUFFLE);
    OnEnterShuffle();
    Shuffle();
    BehaviorLog::recordUserBehavior("Play_shuffle", std::string_view{}, std::string_view{});
  }

  void Shuffle() {
    // Stays set until OnBoxesExpanded clears it at the end of the fly-out.
    SetIsShuffling(true);
    // The places stay in wheel order: the new order alone decides which letter lands where, so
    // the wheel shows the order that is saved.
    if (tweener.IsActive()) tweener.Complete();
    tweener = Sequence::Create();
    for (size_t p = 0; p < indexes.size() && p < letterBoxes.size(); ++p) {
      const int i = indexes[p];
      if (i < 0 || i >= static_cast<int>(letterBoxes.size())) continue;
      LetterBox* box = letterBoxes[static_cast<size_t>(i)].get();
      if (!box) continue;
      tweener.Insert(0, DOMove(box->transform(), originPosition, kCollapse));
      tweener.Insert(0, DOBlendableRotateBy(box->transform(), {0, 0, 720}, kCollapse));
    }
    // The letters change once the boxes lie on top of each other at the centre, and the second
    // half of the shuffle starts from there.
    tweener.AppendCallback([this] { OnBoxesCollapsed(); });
    LinkTo(tweener, object());
  }

  // A new order whose letters read differently round the wheel (unchanged when every letter is
  // the same, or below two letters), saved.
  void GetShuffleWord() {
    // ShuffledOrder needs at least one entry for its turn by one place, and a single letter has no
    // other order.
    if (indexes.size() < 2) return;
    indexes = ShuffledOrder(indexes, currentLetters);
    SavePanWordIndexes();
  }

  // `order` shuffled so that the letters it spells differ from before when at least two of
  // them differ; else a new order of the same (identical) letters, or the same order.
  static std::vector<int> ShuffledOrder(const std::vector<int>& order, const std::string& letters) {
    auto spelled = [&letters](const std::vector<int>& o) {
      std::string s;
      for (int i : o) s += i >= 0 && i < static_cast<int>(letters.size()) ? letters[i] : '?';
      return s;
    };
    const std::string before = spelled(order);
    std::vector<int> next = order;
    // When the letters are identical the spelling cannot change, so the attempts compare the
    // orders themselves.
    const bool alike = std::all_of(before.begin(), before.end(),
                                   [&before](char c) { return c == before.front(); });
    // With the letters AAB in the order 0, 1, 2, a shuffle to 1, 0, 2 still spells AAB and is
    // refused. The limit ends an unlucky run, and the turn below, which makes AAB read ABA,
    // settles it.
    for (int attempt = 0; attempt < kShuffleAttempts; ++attempt) {
      ShuffleInPlace(next);
      if (alike ? next != order : spelled(next) != before) return next;
    }
    // Turning by one place always reads differently unless every letter is the same.
    next = order;
    std::rotate(next.begin(), next.begin() + 1, next.end());
    return next;
  }

  // Shows one decoy box at the centre as an announcement and then has the decoys dealt. The level
  // must have at least one decoy, because the first decoy letter is read without a test;
  // OnLetterBoxShowCompleted checks this through UselessLeft.
  void ShowRemovableLetters() {
    MonoUtil* util = MonoUtil::instance();
    Ref<LetterBox> box;
    if (util && util->boxPooler && levelInfo) box = util->boxPooler->Get();
    LetterBox* b = box.get();
    if (!b) {
      // Without the stand-alone box the decoys still have to reach the wheel, or the level
      // never starts.
      Log::Error("letter wheel: no box for the useless letters; dealing them at once");
      AddRemovableLettersAnim(true);
      return;
    }
    // The box gets an index one past the wheel's last letter. Loops that use indexes to find a box
    // skip it, since letterBoxes has no such entry, and the next deal rebuilds the list without
    // it.
    indexes.push_back(static_cast<int>(indexes.size()));
    b->SetIndex(indexes.back());
    b->SetLetter(std::string(1, levelInfo->removableLetters()[0]), numLetters);
    b->AdjustBoxSize();
    b->transform().SetLocalScale({0, 0, 1});
    ParentToCenter(*b);
    if (RectTransform* rt = b->rect()) rt->SetAnchoredPosition({0, 0});
    b->BeforeRemoveableLettersAppear();
    if (CanvasGroup* g = b->canvasGroup.get()) g->SetAlpha(0.1f);
    b->ShowEmoji();
    RemoveableBoxRepresent = box;
    const bool guideDone = wordplay::ports().isGuideCompleted(kIllusoryGuideKey);
    KillTween();
    tweener = Sequence::Create();
    // With a canvas group the fade runs from 0.2 to 0.5 s and the growth from 0.5 to 0.8 s, so the
    // sound falls on the start of the growth.
    tweener.AppendInterval(0.2f);
    if (CanvasGroup* g = b->canvasGroup.get()) tweener.Append(DOFade(*g, 1, 0.3f));
    tweener.Append(DOScale(b->transform(), 1, 0.3f).SetEase(Ease::kOutSine));
    tweener.InsertCallback(0.5f, [] { SoundHelper::PlaySound(SoundNames::USELESS_WORD_SHOW); });
    LinkTo(tweener, object());
    // With the guide done, the deal joins this sequence. Otherwise the guide is asked at 0.7 s; if
    // it accepts, nothing is dealt here, and if not, the letters are dealt at once so that the
    // level can start.
    if (guideDone) {
      AddRemovableLettersAnim(false);
    } else {
      tweener.InsertCallback(0.7f, [this] {
        if (wordplay::ports().guideStage(kStageIllusoryLettersWillShow)) return;
        Log::Warning("letter wheel: the useless-letter guide did not start; dealing the letters");
        AddRemovableLettersAnim(true);
      });
    }
  }

  Ref<LetterBox> GetRemoveableBoxRepresent() const { return RemoveableBoxRepresent; }

  // Useless letters not removed yet.
  int UselessLeft() const {
    if (!levelInfo || levelInfo->removableLetters().empty()) return 0;
    const std::string removed = progressInfo ? progressInfo->removedLetters() : std::string();
    return static_cast<int>(levelInfo->removableLetters().size()) -
           static_cast<int>(removed.size());
  }

  // Shows the decoys as copies of the stand-alone box, gathers everything at the centre and deals
  // the full wheel. restart replaces the running sequence; without it the steps join a sequence
  // that is still active, or start one if there is none.
  void AddRemovableLettersAnim(bool restart) {
    if (restart) {
      KillTween();
      tweener = Sequence::Create();
      tweener.AppendInterval(0.2f);
      LinkTo(tweener, object());
    } else if (!tweener.IsActive()) {
      tweener = Sequence::Create();
      LinkTo(tweener, object());
    }
    const int u = std::max(0, UselessLeft());
    LetterBox* represent = RemoveableBoxRepresent.get();
    ReleaseUselessCopies();
    std::vector<Ref<LetterBox>>* copies = &uselessCopies_;
    if (represent) {
      // One copy per decoy still in play, cloned under the same parent as the stand-alone box; the
      // original is hidden and goes back to the pool after the gathering.
      for (int j = 0; j < u; ++j) {
        SceneObject* copyObject =
            SceneObject::Instantiate(represent->object(), represent->object().parent());
        LetterBox* copy = copyObject ? copyObject->GetComponent<LetterBox>() : nullptr;
        if (!copy) continue;
        copyObject->SetActive(true);
        SizeBox(*copy);
        if (CanvasGroup* g = copy->canvasGroup.get()) g->SetAlpha(1);
        copies->push_back(Ref<LetterBox>(copy));
      }
      represent->object().SetActive(false);
    }
    if (!copies->empty()) {
      LetterBox* first = (*copies)[0].get();
      Transform& t0 = first->transform();
      const float w = first->rect() ? first->rect()->rect().width : 0;
      const float x0 = t0.localPosition().x;
      t0.SetLocalScale({0, 0, 1});
      tweener.Append(DOScale(t0, 1, 0.2f));
      const float xs[] = {x0 - 20, x0 + 20, x0 - 20, x0 + 20, x0};
      const float rs[] = {12, -12, 12, -12, 0};
      for (int k = 0; k < 5; ++k) {
        tweener.Append(DOLocalMoveX(t0, xs[k], 0.07f));
        tweener.Join(DOLocalRotate(t0, {0, 0, rs[k]}, 0.07f));
      }
      // Just the first two copies take part here, and both begin at the same spot. With a width w
      // of 200 the second starts 160 to the left and ends 110 left, while the first ends 100
      // right, so they stand side by side 10 units apart.
      if (copies->size() > 1) {
        Transform& t1 = (*copies)[1]->transform();
        t1.SetLocalPosition(t1.localPosition() - Vector3(0.75f * w + 10, 0, 0));
        t1.SetLocalScale({0, 0, 1});
        const float x1 = t1.localPosition().x;
        tweener.Append(DOScale(t1, 0.5f, 0.2f));
        tweener.Append(DOScale(t1, 0.85f, 0.35f).SetEase(Ease::kOutBack));
        tweener.Join(DOLocalMoveX(t0, x0 + w / 3, 0.35f).SetEase(Ease::kOutBack));
        tweener.Join(DOLocalMoveX(t1, x1 + w / 6, 0.35f).SetEase(Ease::kOutBack));
        tweener.AppendInterval(0.03f);
        tweener.Append(DOScaleX(t1, 0.5f, 0.15f).SetEase(Ease::kInSine));
        tweener.Join(DOLocalMoveX(t0, x0, 0.15f).SetEase(Ease::kInSine));
        tweener.Join(DOLocalMoveX(t1, x1, 0.15f).SetEase(Ease::kInSine));
        tweener.AppendInterval(0.1f);
        tweener.Append(DOScale(t1, 1, 0.35f).SetEase(Ease::kOutBack));
        tweener.Join(DOLocalMoveX(t0, x0 + w / 2, 0.35f).SetEase(Ease::kOutBack));
        tweener.Join(DOLocalMoveX(t1, x1 + w / 4, 0.35f).SetEase(Ease::kOutBack));
      }
      // First siblings are drawn first, so the copies slip beneath the wheel's boxes before
      // everything gathers.
      tweener.AppendCallback([this] {
        for (const Ref<LetterBox>& c : uselessCopies_) {
          if (LetterBox* box = c.get()) box->object().SetAsFirstSibling();
        }
      });
    }
    // Start of the gathering, later with more decoys: 1.95 s for one and 3.55 s for two. After the
    // 0.8 s lead-in from ShowRemovableLetters, the appearance of two copies ends at about 2.5 s,
    // so it is over by then.
    const float t = static_cast<float>(u) * 1.6f + 0.35f;
    for (size_t p = 0; p < indexes.size(); ++p) {
      const int i = indexes[p];
      if (i < 0 || i >= static_cast<int>(letterBoxes.size())) continue;
      LetterBox* box = letterBoxes[static_cast<size_t>(i)].get();
      if (!box) continue;
      // The callback holds a Ref and checks it, since the box may be gone by the time it runs.
      tweener.InsertCallback(t, [b = Ref<LetterBox>(box)] {
        if (LetterBox* x = b.get()) x->HideEmoji();
      });
      tweener.Insert(t, DOMove(box->transform(), originPosition, kCollapse));
      tweener.Insert(
          t, DOLocalRotate(box->transform(), {0, 0, Random::Global().Range(-5.f, 5.f)}, kCollapse));
      if (p < copies->size()) {
        if (LetterBox* c = (*copies)[p].get()) {
          tweener.Insert(t, DOMove(c->transform(), originPosition, kCollapse));
        }
      }
    }
    // The copies are at the centre now and can go. The stand-alone box goes at the same moment,
    // and the new deal waits another 0.2 s.
    tweener.InsertCallback(t + kCollapse, [this] { ReleaseUselessCopies(); });
    tweener.InsertCallback(t + 0.2f, [this] {
      PutBox(RemoveableBoxRepresent);
      RemoveableBoxRepresent = nullptr;
    });
    tweener.InsertCallback(t + 0.4f, [this] {
      // Deals again with the decoys in, and the boxes wait at the centre for the fly-out.
      // SetObstructLettersNum has to follow, because UselessOnWheel reads the new numLetters.
      ChangeLetters(false, false, false);
      if (PanRecognizer* r = recognizer.get()) r->SetObstructLettersNum(UselessOnWheel());
      BoxexCollapsedAnim(false);
      SoundHelper::PlaySound(SoundNames::SHUFFLE);
      // The useless letters stand on the wheel: the bomb's gift follows their tutorial.
      AppGlobals::EventDispatcher().DispatchEvent(EventNames::SHOW_REMOVE_USELESS_GUIDE);
      // A level with decoys becomes ready here; one without them does so in
      // OnLetterBoxShowCompleted.
      AppGlobals::EventDispatcher().DispatchEvent(EventNames::GAME_IS_READY);
    });
  }

  void ReshowBoxes() {
    // Keeps the present order, and each remaining letter starts from where it stood before it
    // moves to its place on the new ring.
    ChangeLetters(false, false, true);
    KillTween();
    tweener = Sequence::Create();
    tweener.InsertCallback(0, [this] {
      if (PanRecognizer* r = recognizer.get()) r->SetObstructLettersNum(UselessOnWheel());
      BoxexCollapsedAnim(true);
    });
    LinkTo(tweener, object());
  }

  // True when every answer still to find needs a chained letter. Answers matched in this level
  // count as found at once: their cells are revealed a moment later, and a quick player may
  // match the next word before that.
  bool IsShownAllUnFrozenWord() const {
    if (!levelInfo || levelInfo->frozenLetters.empty()) return true;
    const std::string& frozen = levelInfo->frozenLetters;
    // With R chained and CAT and CAR hidden, CAT can be spelled without R, so the result is false;
    // once CAT is matched it is true. Having no hidden answers also gives true.
    for (const std::string& word : HiddenAnswerWords()) {
      if (std::find(matchedWords_.begin(), matchedWords_.end(), word) != matchedWords_.end()) {
        continue;
      }
      if (word.find_first_of(frozen) == std::string::npos) return false;
    }
    return true;
  }

  bool TryGetBombLetter(Ref<LetterBox>* out) const {
    if (!levelInfo) return false;
    std::string left = levelInfo->removableLetters();
    if (left.empty()) return false;
    const std::string removed = progressInfo ? progressInfo->removedLetters() : std::string();
    for (char r : removed) std::erase(left, r);
    if (left.empty()) return false;
    const char want = static_cast<char>(std::toupper(static_cast<unsigned char>(left[0])));
    LetterBox* best = nullptr;
    for (const Ref<LetterBox>& ref : letterBoxes) {
      LetterBox* box = ref.get();
      if (!box || box->letter.size() != 1) continue;
      if (std::toupper(static_cast<unsigned char>(box->letter[0])) != want) continue;
      // The letter may occur among the real ones too. The highest Index is its last occurrence in
      // currentLetters, the same one RemoveLetters takes out.
      if (!best || box->Index > best->Index) best = box;
    }
    if (!best) return false;
    // out may be null, and it stays untouched when the result is false.
    if (out) *out = Ref<LetterBox>(best);
    return true;
  }

  bool TryBombFrozen(Ref<LetterBox>* out) const {
    if (!levelInfo || levelInfo->frozenLetters.empty()) return false;
    const std::string unfrozen = progressInfo ? progressInfo->unfrozenLetters() : std::string();
    if (unfrozen.size() >= levelInfo->frozenLetters.size()) return false;
    for (const Ref<LetterBox>& ref : letterBoxes) {
      if (ref.alive() && ref->IsFrozen) {
        if (out) *out = ref;
        return true;
      }
    }
    return false;
  }

  // Compares letters, not boxes, so an ordinary box with the same letter as a decoy also counts.
  bool IsRemovableLetter(const LetterBox& box) const {
    return levelInfo && !levelInfo->removableLetters().empty() && !box.letter.empty() &&
           levelInfo->removableLetters().find(box.letter) != std::string::npos;
  }

  bool IsShowHammerButton() const {
    for (const Ref<LetterBox>& ref : letterBoxes) {
      if (ref.alive() && ref->IsFrozen) return true;
    }
    return UselessLeft() > 0;
  }

  void BoxesJumpAnim(const LetterBox* except) {
    for (const Ref<LetterBox>& ref : letterBoxes) {
      LetterBox* box = ref.get();
      if (box && (!except || box->Index != except->Index)) box->JumpAnim();
    }
  }

  // ---- Event handlers ----

  virtual void OnGameWillFinish(int /*miss*/) {
    KillTween();
    HideBoxes();
    if (PanRecognizer* r = recognizer.get()) r->HideOobstructLettersTipText();
    // Runs apart from tweener, which HideBoxes has just filled, so the sound does not depend on
    // the boxes' sequence.
    Sequence win = Sequence::Create();
    win.InsertCallback(0.65f, [] { SoundHelper::PlaySound(SoundNames::GAME_WIN); });
    LinkTo(win, object());
  }
  virtual void OnFindExtraWord(const std::string& word) {
    BehaviorLog::recordUserBehavior("Play_extra_word", word, std::string_view{});
  }
  virtual void OnEnterShuffle() {}
  // Also reached after the decoys are dealt and after ReshowBoxes, since both go through
  // BoxexCollapsedAnim; MOVE_COMPLETED is sent then too.
  virtual void OnExitShuffle() {
    AppGlobals::EventDispatcher().DispatchEvent(EventNames::MOVE_COMPLETED);
  }
  virtual void OnLetterStateChanged(int position, bool selected) {
    if (position < 0 || position >= static_cast<int>(letterBoxes.size())) return;
    LetterBox* box = letterBoxes[static_cast<size_t>(position)].get();
    if (!box) return;
    LinkTo(DOScale(box->transform(), selected ? kSelectScale : 1.f, kSelectTime), box->object());
    box->SetSelected(selected);
  }
  virtual void OnCheckAnswerFailed(const std::string& word) {
    std::vector<Ref<LetterBox>> selected = GetSelectedLetterBoxes();
    tweener = Sequence::Create();
    for (const Ref<LetterBox>& ref : selected) {
      LetterBox* box = ref.get();
      if (!box || !box->bgImage.alive()) continue;
      // The shake moves the background image inside the box, not the box, so the box keeps its
      // wheel place.
      RectTransform* bg = RectTransform::Of(box->bgImage->object());
      if (!bg) continue;
      // Slides and tilts run side by side, each in four steps of 0.09 s, 0.36 s in all, and both
      // end at 0.
      Sequence moves = Sequence::Create();
      const float xs[] = {-5, 0, 5, 0};
      const float rs[] = {10, -2, 6, 0};
      for (int k = 0; k < 4; ++k) moves.Append(DOAnchorPosX(*bg, xs[k], kShakeStep));
      Sequence turns = Sequence::Create();
      for (int k = 0; k < 4; ++k) turns.Append(DOLocalRotate(*bg, {0, 0, rs[k]}, kShakeStep));
      tweener.Insert(0, moves);
      tweener.Insert(0, turns);
    }
    LinkTo(tweener, object());
    BehaviorLog::recordUserBehavior("Play_error", word, std::string_view{});
  }
  virtual void OnAnswerMatched() {
    wordplay::ports().guideStage(kStageMatchAnswer);
    ThawIfAllowed();
  }

  // A derived wheel returns its kept order here. ChangeLetters checks it and deals afresh if the
  // size is wrong or it is no permutation.
  virtual std::vector<int> GetPanWordIndexes() = 0;
  virtual void SavePanWordIndexes() = 0;

  void KillTween() {
    if (tweener.IsActive()) tweener.Kill();
    tweener = Sequence();
  }

  void ClearLettersSelection(AppEventBase& /*event*/) {
    for (const Ref<LetterBox>& ref : letterBoxes) {
      if (LetterBox* box = ref.get()) {
        LinkTo(DOScale(box->transform(), 1.f, kSelectTime), box->object());
        box->SetSelected(false);
      }
    }
  }

 protected:
  // Circle of the wheel positions from the top, counter-clockwise, evenly spaced.
  void CaluateLetterPositions() {
    letterAnchoredPositions.clear();
    Radius = GetRadios(numLetters);
    for (int k = 0; k < numLetters; ++k) {
      // Place 0 is at the top. With four letters and a radius of 230, place 1 is a quarter turn
      // on, at (-230, 0). The last factor turns degrees into radians.
      const float angle = 3.14159265f / 2 + static_cast<float>(k) *
                                                (360.f / static_cast<float>(numLetters)) *
                                                0.017453292f;
      letterAnchoredPositions.push_back({std::cos(angle) * Radius, std::sin(angle) * Radius, 0});
    }
  }

  std::string GetShowLetters(bool hideUseless, const std::string& letters) const {
    if (!levelInfo || levelInfo->removableLetters().empty()) return letters;
    // Before the decoys appear all of them are taken out; afterwards just the ones that progress
    // lists as removed.
    if (hideUseless) return RemoveLetters(letters, levelInfo->removableLetters());
    const std::string removed = progressInfo ? progressInfo->removedLetters() : std::string();
    return removed.empty() ? letters : RemoveLetters(letters, removed);
  }

  // Takes out one occurrence for each letter of remove, the last one: CATSA without A becomes
  // CATS. Letters that do not occur are ignored.
  static std::string RemoveLetters(std::string letters, const std::string& remove) {
    for (char c : remove) {
      const size_t at = letters.rfind(c);
      if (at != std::string::npos) letters.erase(at, 1);
    }
    return letters;
  }

  // Works out the letters to show and their order, then assigns boxes. newOrder shuffles afresh,
  // hideUseless leaves out the decoys, and keepBoxes carries the present order over instead of
  // reading the saved one. The boxes end up parked at the centre or at their old places; a later
  // tween brings them to the ring.
  void ChangeLetters(bool newOrder, bool hideUseless, bool keepBoxes) {
    if (!levelInfo) return;
    const int oldCount = numLetters;
    currentLetters = GetShowLetters(hideUseless, levelInfo->letters());
    numLetters = static_cast<int>(currentLetters.size());
    std::vector<Vector3> oldPlaces;
    if (keepBoxes) {
      // Must read the boxes before they go back to the pool further down.
      GetOldLetterboxesInfo(&oldPlaces);
    } else {
      indexes.clear();
      // Before the useless letters come in the wheel holds fewer letters than the order kept
      // for the level, which is left for the full wheel.
      const bool beforeUseless = hideUseless && !levelInfo->removableLetters().empty();
      if (newOrder) {
        FreshOrder(!beforeUseless);
      } else {
        // A level of five letters and one decoy keeps an order of six. While the decoy is hidden
        // five are wanted, so a temporary order is dealt and not saved; once the decoy is in, the
        // sizes match and the saved order returns.
        std::vector<int> saved = GetPanWordIndexes();
        if (static_cast<int>(saved.size()) == numLetters && IsPermutation(saved)) {
          indexes = std::move(saved);
        } else {
          // The kept order is the last level's, so one of another size is no fault; one that
          // is not an order at all is damaged.
          if (!saved.empty() && !IsPermutation(saved)) {
            Log::Warning(
                "letter wheel: the saved letter order is damaged; dealing the letters "
                "afresh");
          }
          FreshOrder(!beforeUseless);
        }
      }
    }
    letterPositions.clear();
    visibleLetterBoxes.clear();
    // Boxes are exchanged when the number changes; otherwise the same ones get new letters and the
    // ring places stay, as these follow from the count.
    const bool countChanged =
        oldCount != numLetters || static_cast<int>(letterBoxes.size()) != numLetters;
    if (countChanged) {
      for (const Ref<LetterBox>& box : letterBoxes) PutBox(box);
      CaluateLetterPositions();
      letterBoxes.clear();
      InitLetterBoxes(hideUseless, true, oldPlaces);
    } else {
      InitLetterBoxes(hideUseless, false, oldPlaces);
    }
    if (PanRecognizer* r = recognizer.get()) {
      r->ResetMe();
      r->SetLetterBoxes(visibleLetterBoxes);
    }
    // Comes last because InitLetterBoxes decides IsFrozen for the boxes.
    SetChainStatus();
  }

  void SetChainStatus() {
    for (const Ref<LetterBox>& ref : letterBoxes) {
      LetterBox* box = ref.get();
      if (box && box->chain.alive()) box->chain->object().SetActive(box->IsFrozen);
    }
  }

  // Old boxes keep their letters and places after a letter was taken away; an order entry per
  // letter that the old boxes could not fill takes the free letter indexes in rising order.
  void GetOldLetterboxesInfo(std::vector<Vector3>* oldPlaces) {
    std::vector<int> order;
    std::vector<bool> taken(currentLetters.size(), false);
    for (const Ref<LetterBox>& ref : letterBoxes) {
      const LetterBox* box = ref.get();
      if (!box || box->letter.size() != 1) continue;
      const size_t first = currentLetters.find(box->letter[0]);
      if (first == std::string::npos) continue;
      size_t at = first;
      // A second box with the same letter takes the last occurrence: boxes A, A, B over the
      // letters ABA give 0, 2, 1. Further copies are passed over and their indexes are filled in
      // below.
      if (taken[at]) {
        at = currentLetters.rfind(box->letter[0]);
        if (taken[at]) continue;
      }
      taken[at] = true;
      order.push_back(static_cast<int>(at));
      oldPlaces->push_back(box->transform().position());
    }
    // Completes the order to a permutation of all letters, with oldPlaces kept in step; the added
    // ones start at the centre.
    for (size_t i = 0; i < taken.size() && static_cast<int>(order.size()) < numLetters; ++i) {
      if (!taken[i]) {
        order.push_back(static_cast<int>(i));
        oldPlaces->push_back(originPosition);
      }
    }
    indexes = std::move(order);
  }

  void InitLetterBoxes(bool hideUseless, bool newBoxes, const std::vector<Vector3>& oldPlaces) {
    // A working copy, because SetBoxFrozenState crosses off each letter it has matched to a box.
    std::vector<char> frozen;
    if (levelInfo->HasFrozen)
      frozen.assign(levelInfo->frozenLetters.begin(), levelInfo->frozenLetters.end());
    MonoUtil* util = MonoUtil::instance();
    for (int p = 0; p < numLetters; ++p) {
      // Place p shows the letter at indexes[p]: the letter's position becomes the box's Index,
      // while p decides where the box stands.
      const int i = indexes[static_cast<size_t>(p)];
      Ref<LetterBox> ref;
      if (newBoxes) {
        if (!util || !util->boxPooler) {
          Log::Error("letter wheel: no letter-box pool in the scene");
          return;
        }
        ref = util->boxPooler->Get();
      } else {
        ref = letterBoxes[static_cast<size_t>(p)];
      }
      LetterBox* box = ref.get();
      if (!box) continue;
      box->SetIndex(i);
      SetBoxFrozenState(frozen, *box, i);
      box->SetLetter(std::string(1, currentLetters[static_cast<size_t>(i)]),
                     static_cast<int>(currentLetters.size()));
      box->AdjustBoxSize();
      box->transform().SetLocalScale({1, 1, 1});
      box->transform().SetLocalEulerAngles({0, 0, 0});
      ParentToCenter(*box);
      if (RectTransform* rt = box->rect()) {
        const Vector3& a = letterAnchoredPositions[static_cast<size_t>(p)];
        rt->SetAnchoredPosition({a.x, a.y});
      }
      const std::string removed = progressInfo ? progressInfo->removedLetters() : std::string();
      // True while the decoys are hidden and progress does not list all of them as removed, which
      // means some are still to come.
      if (hideUseless && !levelInfo->removableLetters().empty() &&
          (removed.empty() || removed.size() < levelInfo->removableLetters().size())) {
        box->BeforeRemoveableLettersAppear();
      } else {
        box->AfterRemoveableLettersAppear();
      }
      // The box has to stand on its ring place when its world position is recorded, before it is
      // moved to its starting point; the tweens use the recorded value as their target.
      letterPositions.push_back(box->transform().position());
      box->transform().SetPosition(p < static_cast<int>(oldPlaces.size())
                                       ? oldPlaces[static_cast<size_t>(p)]
                                       : originPosition);
      visibleLetterBoxes.push_back(ref);
      if (newBoxes) letterBoxes.push_back(ref);
    }
  }

  // Each entry in frozen goes to one box, so with A chained and two boxes showing A, the first in
  // wheel order gets it.
  void SetBoxFrozenState(std::vector<char>& frozen, LetterBox& box, int i) {
    bool chained = false;
    if (!frozen.empty() && i >= 0 && i < static_cast<int>(currentLetters.size())) {
      auto it = std::find(frozen.begin(), frozen.end(), currentLetters[static_cast<size_t>(i)]);
      if (it != frozen.end()) {
        frozen.erase(it);
        // One unfrozen letter in the progress is enough to lift the chains, as is having no hidden
        // answer that works without them.
        const std::string unfrozen = progressInfo ? progressInfo->unfrozenLetters() : std::string();
        chained = unfrozen.empty() && !IsShownAllUnFrozenWord();
      }
    }
    box.SetFrozenState(chained);
    if (!chained) box.IsFrozen = false;
  }

  // The first show pauses 0.5 s and a later one 0.15 s; the flight takes 0.3 s, so the end
  // callback comes at 0.8 or 0.45 s.
  Sequence ShowBoxes(bool isFirst) {
    KillTween();
    tweener = Sequence::Create();
    tweener.AppendInterval(isFirst ? kFirstShowPause : kReshowPause);
    tweener.AppendCallback([] { SoundHelper::GameStart(); });
    const float at = isFirst ? kFirstShowPause : kReshowPause;
    for (size_t p = 0; p < letterBoxes.size() && p < letterPositions.size(); ++p) {
      LetterBox* box = letterBoxes[p].get();
      if (!box) continue;
      SizeBox(*box);
      box->transform().SetPosition(originPosition);
      tweener.Insert(at, DOMove(box->transform(), letterPositions[p], kFlyOut));
    }
    tweener.AppendCallback([this, isFirst] { OnLetterBoxShowCompleted(isFirst); });
    LinkTo(tweener, object());
    return tweener;
  }

  void OnLetterBoxShowCompleted(bool isFirst) {
    tweener = Sequence();
    // The opening of a level leads on to the decoys or GAME_IS_READY; after UpdateLetters nothing
    // follows.
    if (!isFirst) return;
    if (UselessLeft() > 0) {
      ShowRemovableLetters();
    } else {
      AppGlobals::EventDispatcher().DispatchEvent(EventNames::GAME_IS_READY);
    }
  }

  void HideBoxes() {
    tweener = Sequence::Create();
    tweener.AppendInterval(0.9f);
    // Starts at the pause length so that GAME_DID_FINISH is sent even without boxes, at 1.1 s.
    // With seven boxes the last begins at 1.5, is gone at 1.65, and the event comes at 1.85 s.
    float end = 0.9f;
    for (size_t p = 0; p < letterBoxes.size(); ++p) {
      LetterBox* box = letterBoxes[p].get();
      if (!box) continue;
      const float start = 0.9f + static_cast<float>(p) * 0.1f;
      tweener.Insert(start, DOScale(box->transform(), Vector3(0, 0, 1), 0.15f));
      tweener.InsertCallback(start + 0.15f, [b = letterBoxes[p]] {
        if (LetterBox* x = b.get()) x->PlayClearParticle();
      });
      end = std::max(end, start + 0.15f);
    }
    tweener.InsertCallback(end + 0.2f, [] {
      AppGlobals::EventDispatcher().DispatchEvent(EventNames::GAME_DID_FINISH);
    });
    LinkTo(tweener, object());
  }

  void OnBoxesCollapsed() {
    GetShuffleWord();
    BoxexCollapsedAnim(false);
  }

  // Boxes return to the places they had and take new letters: box p now shows the letter at
  // indexes[p]. Also serves the decoy deal and ReshowBoxes. The argument is not used.
  void BoxexCollapsedAnim(bool /*flag*/) {
    tweener = Sequence::Create();
    std::vector<char> frozen;
    if (levelInfo && levelInfo->HasFrozen) {
      frozen.assign(levelInfo->frozenLetters.begin(), levelInfo->frozenLetters.end());
    }
    for (size_t p = 0; p < indexes.size() && p < letterBoxes.size() && p < letterPositions.size();
         ++p) {
      const int i = indexes[p];
      LetterBox* box = letterBoxes[p].get();
      if (!box || i < 0 || i >= static_cast<int>(currentLetters.size())) continue;
      box->HideEmoji();
      box->SetIndex(i);
      SetBoxFrozenState(frozen, *box, i);
      SizeBox(*box);
      box->SetLetter(std::string(1, currentLetters[static_cast<size_t>(i)]), numLetters);
      tweener.Insert(0, DOMove(box->transform(), letterPositions[p], kCollapse));
    }
    SetChainStatus();
    // The idle animation starts after SetChainStatus has switched the chains on.
    for (const Ref<LetterBox>& ref : letterBoxes) {
      if (ref.alive() && ref->IsFrozen && ref->chain.alive()) ref->chain->PlayIdelAni();
    }
    tweener.AppendCallback([this] { OnBoxesExpanded(); });
    LinkTo(tweener, object());
  }

  void OnBoxesExpanded() {
    tweener = Sequence();
    // The flag is cleared before the hook, so listeners to MOVE_COMPLETED find the wheel no longer
    // shuffling.
    SetIsShuffling(false);
    OnExitShuffle();
  }

  int UselessOnWheel() const {
    if (!levelInfo) return 0;
    // The level's letters include its decoys: with seven letters of which two are decoys, and six
    // on the wheel, 6 + 2 - 7 gives 1.
    return numLetters + static_cast<int>(levelInfo->removableLetters().size()) -
           levelInfo->NumLetters();
  }

  // The answers still to be found; a wheel without a board of its own counts every answer.
  virtual std::vector<std::string> HiddenAnswerWords() const {
    std::vector<std::string> words;
    if (levelInfo) {
      for (const auto& entry : levelInfo->answerInfos()) words.push_back(entry.first);
    }
    return words;
  }

  void ThawIfAllowed() {
    // The chains go together, once no hidden answer can be spelled without a chained letter.
    if (!IsShownAllUnFrozenWord()) return;
    for (const Ref<LetterBox>& ref : letterBoxes) {
      LetterBox* box = ref.get();
      if (!box || !box->IsFrozen) continue;
      box->SetFrozenState(false);
      box->DoFrozenBombAnim(true);
    }
  }

  // The stand-alone useless-letter box and its copies go back to the pool: a level left (or
  // dealt again) while they were on show must not leave them behind in the wheel.
  void ReleaseUselessBoxes() {
    ReleaseUselessCopies();
    if (RemoveableBoxRepresent.alive()) PutBox(RemoveableBoxRepresent);
    RemoveableBoxRepresent = nullptr;
  }
  // The copies were cloned, not taken from the pool, and join it here.
  void ReleaseUselessCopies() {
    for (const Ref<LetterBox>& c : uselessCopies_) {
      if (LetterBox* box = c.get()) {
        box->HideEmoji();
        PutBox(c);
      }
    }
    uselessCopies_.clear();
  }

  // The chain grows with the box and a little beyond it: at a multiple of 0.5 the box is 119.5 by
  // 120 and the chain scale 0.54.
  void SizeBox(LetterBox& box) {
    if (RectTransform* rt = box.rect()) rt->SetSizeDelta(boxSize * letterBoxMultiple);
    if (Chain* c = box.chain.get()) {
      const float s = letterBoxMultiple * kChainScale;
      c->transform().SetLocalScale({s, s, 1});
    }
  }

  void ParentToCenter(LetterBox& box) {
    if (SceneObject* c = centerPoint.get()) box.object().SetParent(c, false);
  }

  void PutBox(const Ref<LetterBox>& ref) {
    LetterBox* box = ref.get();
    if (!box) return;
    box->Recycle();
    MonoUtil* util = MonoUtil::instance();
    // The pool can be gone already, after MonoUtil has been deinitialized; the box is then just
    // switched off. The caller must drop its own reference afterwards.
    if (util && util->boxPooler) {
      util->boxPooler->Put(ref);
    } else {
      box->object().SetActive(false);
    }
  }

  // save is false while decoys are held back, so the order kept for the full wheel is not
  // overwritten by a shorter one.
  void FreshOrder(bool save) {
    indexes.resize(static_cast<size_t>(numLetters));
    for (int k = 0; k < numLetters; ++k) indexes[static_cast<size_t>(k)] = k;
    ShuffleInPlace(indexes);
    if (save) SavePanWordIndexes();
  }

  bool IsPermutation(const std::vector<int>& order) const {
    std::vector<bool> seen(order.size(), false);
    for (int v : order) {
      // 2, 0, 1 passes; 0, 0, 1 has a repeat and 1, 2, 3 goes out of range, so both fail. An empty
      // order passes, so ChangeLetters compares the size as well.
      if (v < 0 || v >= static_cast<int>(order.size()) || seen[static_cast<size_t>(v)])
        return false;
      seen[static_cast<size_t>(v)] = true;
    }
    return true;
  }

  template <class V>
  static void ShuffleInPlace(std::vector<V>& list) {
    Random& rnd = Random::Global();
    // Walks from the back and swaps each entry with a random one at or before it. The random bound
    // n has to be exclusive, as j is used as an index.
    for (int n = static_cast<int>(list.size()); n > 1; --n) {
      const int j = rnd.Range(0, n);
      std::swap(list[static_cast<size_t>(j)], list[static_cast<size_t>(n - 1)]);
    }
  }

 private:
  void OnGameWillFinishEvent(AppEvent<int>& event) { OnGameWillFinish(event.data()); }
  void OnWordPreviewIndexesChange(AppListEvent<int>& event) {
    if (WordPreview* preview = WordPreview::instance()) {
      preview->SetLetters(GetSubLettersWithIndexes(event.data()));
    }
  }
  void OnLetterStateEvent(AppEvent<int, bool>& event) {
    OnLetterStateChanged(event.Value().Item1, event.Value().Item2);
  }
  void OnRequestShuffle(AppEventBase& /*event*/) { OnShuffleClicked(); }
  void OnHammerSelect(AppEvent<bool>& event) {
    if (PanRecognizer* r = recognizer.get()) r->IsHammerSelecting = event.data();
  }
  void IsCurrentHammerHintOver(AppEvent<bool>& event) {
    if (PanRecognizer* r = recognizer.get()) r->IsCurrentHammerHintOver = event.data();
  }
  void OnCheckAnswerFailedEvent(SwipeWordEvent& event) { OnCheckAnswerFailed(event.Value().Item1); }
  void OnAnswerMatchedEvent(AnswerMatchedEvent& event) {
    // The words are recorded first, as OnAnswerMatched tests the chains against them.
    for (const std::shared_ptr<AnswerSlot>& slot : event.data()) {
      if (slot) matchedWords_.push_back(slot->word());
    }
    OnAnswerMatched();
  }
  void OnFindExtraWordEvent(AppEvent<Ref<SceneObject>, std::string>& event) {
    OnFindExtraWord(event.Value().Item2);
  }
  void OnExtraWordRepeat(AppEventBase& /*event*/) {
    BehaviorLog::recordUserBehavior("Play_extra_repeat", std::string_view{}, std::string_view{});
  }

  bool initialized_ = false;
  // Clones shown during the decoy deal, emptied by ReleaseUselessCopies.
  std::vector<Ref<LetterBox>> uselessCopies_;
  std::vector<std::string> matchedWords_;  // this level's, since it was dealt
};

}  // namespace qv

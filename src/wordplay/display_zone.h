/*
 * Turns swipes, hints and boosters into changes on one level's answer slots. SetLayout builds the
 * slots and restores the saved rows, and Initialize subscribes to the global events. A swiped word
 * goes through OnCheckAnswer and CheckAnswer to a correct, repeat, extra or error handler, while a
 * hint goes through Hints or HammerHints to FinishReveal. Both routes report finished slots in
 * MatchAnswers and end in ShowComplimentByCombo, which either saves the board or clears it and
 * finishes the game. A mode derives from this class and must supply SaveLevelProgress and
 * ClearLevelProgress.
 */
#pragma once
// The answer board of every crossword-style mode, over the answer type: it owns the answer slots of
// one level, judges each swiped word (correct, repeat, extra, wrong), counts combos and misses,
// picks compliments, reveals letters for hints and boosters, and signals when the level is done;
// the board is saved on each change so a restart resumes it exactly. It hears words as
// "checkAnswer" (text, letter positions).
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/event_names.h"
#include "core/player/play_stats_game_type.h"
#include "core/player/user_behavior_stats.h"
#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "core/time/delay_scheduler.h"
#include "core/util/app_globals.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_sequence.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "platform/platform_bridge.h"
#include "services/account/feature_config.h"
#include "services/analytics/behavior_log.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"
#include "wordplay/answer_slot.h"
#include "wordplay/board_feedback.h"
#include "wordplay/board_services.h"
#include "wordplay/compliment_kind.h"
#include "wordplay/display_zone_layout.h"
#include "wordplay/extra_word_store.h"
#include "wordplay/ports.h"

namespace qv {

using SlotList = std::vector<std::shared_ptr<AnswerSlot>>;

template <class T>
class DisplayZone : public Component {
 public:
  using CheckEvent = AppEvent<std::string, std::vector<int>>;

  static constexpr const char* kErrorCountKey = "coutinuation_error_count";
  // Stored copy of TotalMiss_, so misses made before a restart still lower the score.
  // UpdateLevelScore zeroes it once every slot is shown.
  static constexpr const char* kMissCountKey = "current_level_miss_count";
  static constexpr float kScoreDelay = 0.8f;
  static constexpr float kBigHintMatchDelay = 1.3f;
  static constexpr Color kGreen{0, 1, 0.1412f, 1};
  static constexpr Color kOrange{1, 0.60785f, 0, 1};
  static constexpr Color kRed{0.894f, 0.365f, 0.29f, 1};

  // Shared by all boards of the same T. SetLayout raises it and the first checked word lowers it,
  // so the platform bridge hears of one operation per layout.
  inline static bool isFirstOperation = true;

  DisplayZone() : feedback(std::make_shared<BoardFeedback>()) {}

  // Where the found letters fly; the board's own object when unset.
  Ref<SceneObject> flyLettersContainer;
  // The word preview and swipe line of the page.
  std::shared_ptr<BoardFeedback> feedback;
  // Shows a compliment on screen (and plays its voice).
  std::function<void(ComplimentKind)> showCompliment;
  PlayStatsGameType gameType = PlayStatsGameType::Main;

  // --- set-up ---
  void Awake() override { OnCreated(); }
  virtual void OnCreated() { myObject_ = Ref<SceneObject>(gameObject()); }

  // A second call does nothing, so no listener is added twice. Every token id and event type here
  // has to be repeated in Deinitialize, or that listener stays on the global dispatcher.
  virtual void Initialize() {
    if (initialized_) return;
    initialized_ = true;
    auto& d = AppGlobals::EventDispatcher();
    d.AddEventListener(EventNames::OPERATION_BEGAN,
                       Token<AppEventBase>(0, [this](AppEventBase&) { OnOperationBegan(); }));
    d.AddEventListener(EventNames::CHECK_ANSWER,
                       Token<CheckEvent>(1, [this](CheckEvent& e) { OnCheckAnswer(e); }));
    d.AddEventListener(EventNames::OPERATION_CANCELED,
                       Token<AppEventBase>(2, [this](AppEventBase&) { OnOperationCanceled(); }));
    d.AddEventListener(EventNames::SHOW_HINT,
                       Token<AppEvent<int>>(3, [this](AppEvent<int>& e) { ShowHint(e.data()); }));
    d.AddEventListener(EventNames::SHOW_BIG_HINT, Token<AppEvent<int>>(4, [this](AppEvent<int>& e) {
                         ShowBigHint(e.data());
                       }));
    d.AddEventListener(
        EventNames::SHOW_HAMMER_HINT,
        Token<AppEvent<char, SceneObject*>>(5, [this](AppEvent<char, SceneObject*>& e) {
          ShowHammerHint(e.Value().Item1, e.Value().Item2);
        }));
    d.AddEventListener("showCarAction", Token<AppEvent<int, int>>(6, [this](AppEvent<int, int>& e) {
                         ShowCarAction(e.Value().Item1, e.Value().Item2);
                       }));
  }

  // The layout is released even when Initialize never ran, because SetLayout does not depend on
  // it. A repeated call finds nothing left to do.
  virtual void Deinitialize() {
    if (initialized_) {
      initialized_ = false;
      auto& d = AppGlobals::EventDispatcher();
      d.RemoveEventListener(EventNames::OPERATION_BEGAN, Token<AppEventBase>(0, nullptr));
      d.RemoveEventListener(EventNames::CHECK_ANSWER, Token<CheckEvent>(1, nullptr));
      d.RemoveEventListener(EventNames::OPERATION_CANCELED, Token<AppEventBase>(2, nullptr));
      d.RemoveEventListener(EventNames::SHOW_HINT, Token<AppEvent<int>>(3, nullptr));
      d.RemoveEventListener(EventNames::SHOW_BIG_HINT, Token<AppEvent<int>>(4, nullptr));
      d.RemoveEventListener(EventNames::SHOW_HAMMER_HINT,
                            Token<AppEvent<char, SceneObject*>>(5, nullptr));
      d.RemoveEventListener("showCarAction", Token<AppEvent<int, int>>(6, nullptr));
    }
    if (layout_) {
      layout_->Recycle();
      layout_->Dispose();
      layout_.reset();
    }
  }

  void OnDestroy() override { Deinitialize(); }

  // Needs a non-null layout, and BoardServices must already hold the level in play, since
  // ProgressLevel and LoadRows read its current record. A previous layout is recycled and disposed
  // first. Restored slots are not announced here; CheckRevealedAnswers does that afterwards.
  void SetLayout(std::shared_ptr<IDisplayZoneLayout<T>> layout) {
    isFirstOperation = true;
    if (feedback) feedback->Hide();
    for (auto k : {ComplimentKind::Yes, ComplimentKind::Great, ComplimentKind::Cool}) {
      firstTypes_.push_back(k);
    }
    for (auto k : {ComplimentKind::Yes, ComplimentKind::Amazing, ComplimentKind::Awesome}) {
      secondTypes_.push_back(k);
    }
    PrefsStore::SetInt(kErrorCountKey, 0);
    if (layout_) {
      layout_->Recycle();
      layout_->Dispose();
    }
    layout_ = std::move(layout);
    layout_->SetParent(myObject_ ? RectTransform::Of(*myObject_) : nullptr);
    layout_->BuildAnswers();
    layout_->Layout();
    BoardServices& services = BoardServices::Get();
    currentLevelOrdinal_ = services.ProgressLevel();
    levelInfo_ = layout_->GetLevelInfo();
    numAnswers_ = levelInfo_ ? levelInfo_->NumAnswers() : 0;
    wordAnswers_ = layout_->GetAnswers();
    totalScore_ = 0;
    // An unpaged board is worth a flat 10 points; a paged one sums a score per answer from its
    // letter count. UpdateLevelScore later scales this total by the misses.
    if (!layout_->IsPagedLayout()) {
      totalScore_ = 10;
    } else if (levelInfo_) {
      for (const auto& entry : levelInfo_->answerInfos()) {
        totalScore_ += AnswerInfo::GetScores(entry.second->NumLetters(), 0, false, 0);
      }
    }
    Combo_ = comboMiss_ = miss_ = 0;
    TotalMiss_ = PrefsStore::GetInt(kMissCountKey, 0);
    std::optional<SavedRows> rows = services.LoadRows();
    // Rows are used only when there is exactly one per answer of the level: 7 saved rows against 8
    // answers start a new board. The loop below checks both sizes as well, because the slot list
    // comes from the layout and numAnswers_ from the level info.
    if (!rows || rows->empty() || static_cast<int>(rows->size()) != numAnswers_) {
      isNewProgress_ = true;
    } else {
      isNewProgress_ = false;
      for (size_t i = 0; i < wordAnswers_.size() && i < rows->size(); ++i) {
        wordAnswers_[i]->TryRestore((*rows)[i]);
      }
    }
    if (FeatureConfig::IsNoExtra() && gameType == PlayStatsGameType::Main) ReapplyExtraAnswers();
  }

  // Announces answers that are already complete after a restore. It dispatches ANSWER_MATCHED
  // itself instead of calling MatchAnswers, so StatsCorrect does not count these words a second
  // time.
  void CheckRevealedAnswers() {
    SlotList complete;
    for (const auto& s : wordAnswers_) {
      if (s->IsShown()) complete.push_back(s);
    }
    if (!complete.empty()) {
      AppGlobals::EventDispatcher().DispatchEventWith(EventNames::ANSWER_MATCHED, complete);
    }
    OnSetup();
    if (layout_) layout_->PlayAppearAnimation(nullptr);
  }

  // --- reads ---
  IDisplayZoneLayout<T>* Layout() const { return layout_.get(); }
  const SlotList& GetWordAnswers() const { return wordAnswers_; }
  int Combo() const { return Combo_; }
  int comboMiss() const { return comboMiss_; }
  int miss() const { return miss_; }
  int TotalMiss() const { return TotalMiss_; }
  int totalScore() const { return totalScore_; }
  bool isNewProgress() const { return isNewProgress_; }
  const std::vector<ComplimentKind>& firstTypes() const { return firstTypes_; }
  const std::vector<ComplimentKind>& secondTypes() const { return secondTypes_; }
  bool IsAllShown() const {
    for (const auto& s : wordAnswers_) {
      if (!s->IsShown()) return false;
    }
    return !wordAnswers_.empty();
  }
  virtual bool canShowMakeIt() { return IsAllShown(); }

  // The factor of the level score for n slots and m misses.
  static float ScoreFactor(int n, int m) {
    // With 5 slots, 0 to 2 misses give 0.8, 3 to 10 give 0.6 and 11 or more give 0.3. With 3 slots
    // the bounds tighten to 0 or 1, then 2 to 6, then 7 or more.
    if (m > 2 * n) return 0.3f;
    if (n > 3 ? m < 3 : m < 2) return 0.8f;
    return 0.6f;
  }

  // Ends the game from outside, whatever the board shows. A swipe in progress is asked to cancel
  // before the finish hook runs; the saved board is not cleared here, unlike in
  // ShowComplimentByCombo.
  void FinishGame() {
    AppGlobals::EventDispatcher().DispatchEvent(EventNames::REQUEST_CANCEL_OPERATION);
    OnFinishGame();
  }

  void ReportCurrentMiss() {
    if (gameType != PlayStatsGameType::Main || wordAnswers_.empty()) return;
    std::string word;
    for (const auto& s : wordAnswers_) {
      if (!s->IsShown()) {
        word = s->word();
        break;
      }
    }
    BoardServices::Get().StatsFirstHidden(word);
  }

  // --- hints (public: the events and the boosters reach them) ---
  void ShowHint(int price) {
    SlotList list = IncompleteSlots();
    if (list.empty()) return;
    if (list.size() > 1) {
      SlotList filtered;
      for (const auto& s : list) {
        // Leaves out an explained answer with only its last letter hidden, since a hint would
        // finish it. If every incomplete slot is of that sort, the full list stays in use, so the
        // hint still finds a slot.
        if (!(BoardServices::Get().HasExplain(s->word()) && OnlyLastHidden(*s))) {
          filtered.push_back(s);
        }
      }
      if (!filtered.empty()) list = std::move(filtered);
    }
    // Charged only after an incomplete slot is known to exist, so a hint on a finished board costs
    // nothing.
    if (price > 0) UserItems::AddCredits(-price, true, true);
    const auto& slot =
        list[static_cast<size_t>(Random::Global().Range(0, static_cast<int>(list.size())))];
    Hints({{slot, 1, 0}}, price, false, 1);
  }

  void ShowBigHint(int price) {
    BoardServices& services = BoardServices::Get();
    const bool free = services.ArePropsFree();
    if (!(UserItems::GetCredits() >= price || UserItems::GetBigHints() >= 1 || free)) return;
    SlotList candidates = PageCandidates(2, false);
    // Draws three different candidates by a partial shuffle, then sorts their indices to keep
    // board order. With five candidates, draws of 4, 4 and 2 give indices 4, 0, 2, which become 0,
    // 2, 4.
    if (candidates.size() > 3) {
      std::vector<int> idx(candidates.size());
      for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
      for (size_t i = 0; i < 3; ++i) {
        const int j = Random::Global().Range(static_cast<int>(i), static_cast<int>(idx.size()));
        std::swap(idx[i], idx[static_cast<size_t>(j)]);
      }
      std::sort(idx.begin(), idx.begin() + 3);
      SlotList chosen;
      for (size_t i = 0; i < 3; ++i) chosen.push_back(candidates[static_cast<size_t>(idx[i])]);
      candidates = std::move(chosen);
    }
    // Shares out up to three letters. Three slots get one each; of two slots the first takes two
    // if it has them, otherwise the second does; a lone slot takes up to three. The last number of
    // an entry is where its letters start in the running order, so shares of 2 and 1 start at 0
    // and 2.
    std::vector<Reveal> plan;
    int revealed = 0;
    if (candidates.size() == 3) {
      plan = {{candidates[0], 1, 0}, {candidates[1], 1, 1}, {candidates[2], 1, 2}};
      revealed = 3;
    } else if (candidates.size() == 2) {
      const int h0 = static_cast<int>(candidates[0]->HiddenCells().size());
      const int h1 = static_cast<int>(candidates[1]->HiddenCells().size());
      if (h0 > 1) {
        plan = {{candidates[0], 2, 0}, {candidates[1], 1, 2}};
        revealed = 3;
      } else if (h1 >= 2) {
        plan = {{candidates[0], 1, 0}, {candidates[1], 2, 1}};
        revealed = 3;
      } else {
        plan = {{candidates[0], 1, 0}, {candidates[1], 1, 1}};
        revealed = 2;
      }
    } else if (candidates.size() == 1) {
      revealed = std::min(3, static_cast<int>(candidates[0]->HiddenCells().size()));
      plan = {{candidates[0], revealed, 0}};
    }
    BoardServices::Get().StatsPropLetters(revealed);
    if (candidates.empty()) return;
    UserBehaviorStats* stats = UserBehaviorStats::Current();
    // Payment comes once the plan is known to hold something. An owned big hint is used up before
    // coins are touched, and free levels take neither.
    if (!free) {
      if (UserItems::GetBigHints() > 0) {
        UserItems::AddBigHints(-1, true, true);
        AppGlobals::EventDispatcher().DispatchEvent(EventNames::UPDATE_PROPS);
      } else {
        UserItems::AddCredits(-price, true, true);
        if (stats) stats->AddLevelCostCoins(price);
      }
    }
    if (stats) ++stats->BigHintUsedCount;
    BehaviorLog::recordUserBehavior("Play_use_superhint", "");
    Hints(plan, price, true, revealed);
  }

  // Hammer: every hidden cell of an incomplete answer showing `letter`.
  void ShowHammerHint(char letter, SceneObject* particle) {
    // All hits are collected before the first reveal, so the list is not affected by what
    // HammerHints changes. With two hidden E cells in one slot, HammerHints runs twice and only
    // the run that completes the slot reports it as matched.
    std::vector<std::pair<std::shared_ptr<AnswerSlot>, int>> hits;
    for (const auto& s : wordAnswers_) {
      if (s->IsShown() || !s->answerInfo) continue;
      for (int i = 0; i < s->NumLetters(); ++i) {
        ILetterCell* cell = s->Cell(i);
        if (s->answerInfo->letterInfos[static_cast<size_t>(i)].letterChar == letter && cell &&
            !cell->IsShown()) {
          hits.emplace_back(s, i);
        }
      }
    }
    for (const auto& [slot, pos] : hits) HammerHints(slot, particle, pos);
    BoardServices::Get().StatsPropLetters(static_cast<int>(hits.size()));
  }

  void ShowCarAction(int kind, int count) {
    if (!layout_ || !layout_->IsPagedLayout() || kind != 1) return;
    SlotList candidates = PageCandidates(3, false);
    if (candidates.empty() || count <= 0) return;
    Shuffle(candidates);
    std::vector<Reveal> plan;
    // Deals the reveals in rounds: each candidate is used once before the order is shuffled again.
    // Two candidates and a count of 5 give rounds of 2, 2 and 1, so one slot is picked three times
    // and the other twice.
    for (int k = 0; k < count; ++k) {
      const size_t c = static_cast<size_t>(k) % candidates.size();
      plan.push_back({candidates[c], 1, k});
      if (c + 1 == candidates.size()) Shuffle(candidates);
    }
    Hints(plan, 0, true, count);
  }

  // Reveals the shortest incomplete answer letter by letter, free.
  void ShowAnswerHint() {
    std::shared_ptr<AnswerSlot> best;
    for (const auto& s : wordAnswers_) {
      if (!s->IsShown() && (!best || s->CellCount() < best->CellCount())) best = s;
    }
    if (!best) return;
    // The number of hidden cells is read once, before the loop. Each pass is a full hint action of
    // its own, so the pass that completes the slot reports the match.
    for (size_t n = best->HiddenCells().size(); n > 0; --n) Hints({{best, 1, 0}}, 0, false, 1);
  }

  // True also when the letter is nowhere on the board. The test matches the one in ShowHammerHint,
  // so false means the hammer has at least one cell to hit.
  bool IsThisLetterAllShown(char letter) const {
    for (const auto& s : wordAnswers_) {
      if (s->IsShown() || !s->answerInfo) continue;
      for (int i = 0; i < s->NumLetters(); ++i) {
        ILetterCell* cell = s->Cell(i);
        if (cell && !cell->IsShown() &&
            s->answerInfo->letterInfos[static_cast<size_t>(i)].letterChar == letter) {
          return false;
        }
      }
    }
    return true;
  }

  int GetNewlyShownAnswersCount() {
    int n = 0;
    for (const auto& s : wordAnswers_) n += s->CheckAllShown(Ref<Component>(this)) ? 1 : 0;
    return n;
  }

 protected:
  // One slot's share of a reveal action: how many letters it gets, and the position of its first
  // letter in the whole action's order.
  struct Reveal {
    std::shared_ptr<AnswerSlot> slot;
    int count = 1;
    int firstIndex = 0;
  };

  // --- hooks ---
  virtual void OnSetup() {}
  virtual void OnCheckOperation() {}
  virtual void OnCorrect(ComplimentKind /*kind*/) {}
  // comboMiss_ counts misses since the last correct word or hint, miss_ those since SetLayout, and
  // TotalMiss_ those of the level across restarts. The total is stored at once so that leaving the
  // level does not lose it. An override that skips this base version stops all three counts.
  virtual void OnMiss(const std::string& word) {
    ++comboMiss_;
    ++miss_;
    ++TotalMiss_;
    PrefsStore::SetInt(kMissCountKey, TotalMiss_);
    if (gameType == PlayStatsGameType::Main) {
      BoardServices::Get().StatsError(static_cast<int>(word.size()));
    }
  }
  virtual void OnMatchAnswers(const SlotList& /*slots*/) {}
  virtual void OnFinishGame() {
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::GAME_WILL_FINISH, miss_);
  }
  virtual void OnHint() { AppGlobals::EventDispatcher().DispatchEvent(EventNames::MOVE_COMPLETED); }
  virtual void OnOperationBegan() {}
  virtual void OnCheckAnswer(CheckEvent& e) {
    const std::string& word = e.Value().Item1;
    auto& d = AppGlobals::EventDispatcher();
    // A single letter is not judged: the line is cleared and no miss is counted.
    if (word.size() >= 2) {
      d.DispatchEventWith(EventNames::RECOGNIZE_STATE_CHANGED, true);
      CheckAnswer(word, e.Value().Item2);
    } else {
      d.DispatchEventWith(EventNames::RECOGNIZE_STATE_CHANGED, false);
      if (feedback) {
        feedback->LineClear();
        feedback->FadeOut();
      }
    }
  }
  virtual void OnOperationCanceled() {
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::RECOGNIZE_STATE_CHANGED, true);
    if (feedback) {
      feedback->LineClear();
      feedback->FadeOut();
    }
  }
  virtual void OnUpdateRemainingTryCount() {}
  virtual void SaveLevelProgress() = 0;
  // Called once all slots are shown, before OnFinishGame, so that a finished board is not resumed.
  virtual void ClearLevelProgress() = 0;

  // --- the word check ---
  void CheckAnswer(const std::string& word, const std::vector<int>& positions) {
    if (isFirstOperation) {
      isFirstOperation = false;
      if (auto bridge = AppGlobals::PlatformAPI) bridge->RecordOperationInLevel();
    }
    OnCheckOperation();
    if (FeatureConfig::IsNoExtra() && gameType == PlayStatsGameType::Main) {
      ExtraAsAnswerCheck(word, positions);
    } else {
      StandardCheck(word, positions);
    }
  }

  std::shared_ptr<AnswerSlot> SlotOf(const std::string& word) const {
    for (const auto& s : wordAnswers_) {
      if (AnswerInfo::Equals(s->word(), word)) return s;
    }
    return nullptr;
  }
  bool AnySlotOfLength(size_t n) const {
    for (const auto& s : wordAnswers_) {
      if (static_cast<size_t>(s->NumLetters()) == n) return true;
    }
    return false;
  }
  static std::string Upper(const std::string& w) { return LevelInfo<T>::Transfer(w); }
  bool IsGuideLevel() const { return levelInfo_ && levelInfo_->isGuideLevel(); }

  // The order of the tests decides the verdict. A word whose length fits no slot is an error even
  // if the dictionary knows it: with slots of 3 and 5 letters, TREE is a miss, while a dictionary
  // word of 3 letters that is no answer is an extra.
  void StandardCheck(const std::string& word, const std::vector<int>& positions) {
    BoardServices& services = BoardServices::Get();
    if (auto slot = SlotOf(word)) {
      ShowAnswerByWordAnswer(slot);
    } else if (!AnySlotOfLength(word.size())) {
      HandleError(word, positions);
    } else if (services.IsOnlyExtra(Upper(word)) || services.DictionaryContains(word)) {
      HandleExtra(word);
    } else {
      HandleError(word, positions);
    }
  }

  // Variant in which a dictionary word can take the place of a hidden answer of the same length.
  // Real answers are tried first, then words already used, then words that count only as extras,
  // and only then the substitution; what is left is an extra or an error as in StandardCheck.
  void ExtraAsAnswerCheck(const std::string& word, const std::vector<int>& positions) {
    BoardServices& services = BoardServices::Get();
    std::vector<std::string>* extraAnswers = services.ExtraAnswers();
    std::vector<std::string>* extraWords = services.ExtraWords();
    auto has = [](std::vector<std::string>* v, const std::string& w) {
      return v && std::find(v->begin(), v->end(), w) != v->end();
    };
    if (auto slot = SlotOf(word)) {
      ShowAnswerByWordAnswer(slot);
      return;
    }
    // Must come before the slot search, or a word accepted earlier could fill a second slot of its
    // length.
    if (has(extraAnswers, word)) {
      EndLine(kOrange);
      if (!IsGuideLevel()) SetComboAndPost(0);
      auto slot = SlotOf(word);
      PreviewResult(WordPreviewResult::Repeat, [this, slot] {
        SoundHelper::PlaySoundEffect(SoundNames::OLDWORD);
        if (slot) ShowRepeatAnim(*slot);
      });
      return;
    }
    if (has(extraWords, word)) {
      EndLine(kOrange);
      PreviewResult(WordPreviewResult::Repeat, [] {
        SoundHelper::PlaySoundEffect(SoundNames::OLD_EXTRA_WORD);
        AppGlobals::EventDispatcher().DispatchEvent(EventNames::EXTRA_WORD_REPEAT);
      });
      return;
    }
    if (AnySlotOfLength(word.size()) && services.IsOnlyExtra(Upper(word))) {
      HandleExtra(word);
      return;
    }
    for (const auto& s : wordAnswers_) {
      if (services.HasExplain(s->word()) || services.HasExplain(word)) continue;
      if (static_cast<size_t>(s->NumLetters()) != word.size() || s->IsShown()) continue;
      if (!services.DictionaryContains(word)) continue;
      // Letters already on the board must agree by position, ignoring case. A slot showing C,
      // blank, T accepts CUT but not DOG; a slot with nothing shown rules out no word here.
      bool fits = true;
      for (int i = 0; i < s->CellCount() && fits; ++i) {
        ILetterCell* cell = s->Cell(i);
        if (!cell || !cell->IsShown()) continue;
        const char shown = s->answerInfo->letterInfos[static_cast<size_t>(i)].letterChar;
        fits = std::toupper(static_cast<unsigned char>(shown)) ==
               std::toupper(static_cast<unsigned char>(word[static_cast<size_t>(i)]));
      }
      if (!fits) continue;
      HandleCorrect(s);
      // Remembered for ReapplyExtraAnswers at the next SetLayout. A word that is itself an answer
      // of the level, or is already listed, is not added.
      if (extraAnswers && !has(extraAnswers, word) &&
          !(levelInfo_ && levelInfo_->ContainsAnswer(word))) {
        extraAnswers->push_back(word);
      }
      return;
    }
    if (AnySlotOfLength(word.size()) && services.DictionaryContains(word)) {
      HandleExtra(word);
    } else {
      HandleError(word, positions);
    }
  }

  void ShowAnswerByWordAnswer(const std::shared_ptr<AnswerSlot>& slot) {
    PrefsStore::SetInt(kErrorCountKey, 0);
    if (!slot->IsShown()) {
      HandleCorrect(slot);
    } else {
      HandleCorrectRepeat(slot);
    }
  }

  // The reveal waits for as many seconds as MoveAnim returns, and runs at once when that is 0 or
  // there is no layout. The timer is bound to this component, so it does not outlive the board.
  void HandleCorrect(const std::shared_ptr<AnswerSlot>& slot) {
    const float x = layout_ ? layout_->MoveAnim(slot->word()) : 0;
    UpdateLevelScore();
    if (x > 0) {
      DelayScheduler::Schedule(
          x, [this, slot] { ShowAnswer(slot); }, Ref<Component>(this));
    } else {
      ShowAnswer(slot);
    }
  }

  void ShowAnswer(const std::shared_ptr<AnswerSlot>& slot) {
    SoundHelper::PlaySoundEffect(SoundNames::TRUE_WORD);
    EndLine(kGreen);
    BoardServices& services = BoardServices::Get();
    services.StatsWordJudged(services.ProgressLevel(), gameType, true);
    PreviewResult(WordPreviewResult::Yes, [this, slot] { ShowCorrectAnim(slot); });
    AppGlobals::EventDispatcher().DispatchEvent(EventNames::ACTIVE_DIC_WORD);
  }

  void ShowCorrectAnim(const std::shared_ptr<AnswerSlot>& slot) {
    std::vector<Ref<SceneObject>> labels =
        feedback ? feedback->LetterLabels() : std::vector<Ref<SceneObject>>{};
    SceneObject* container = flyLettersContainer ? flyLettersContainer.get() : myObject_.get();
    Sequence s = Sequence::Create();
    LinkTo(s, *this);
    // Each cell starts 0.03 s after the one before it. The fifth (i = 4) starts at 0.12 s, its
    // copy lands at 0.32 s, shrinks back by 0.42 s and gives way to the real letter at 0.47 s.
    for (int i = 0; i < slot->CellCount(); ++i) {
      LetterCell* cell = slot->BoardCell(i);
      if (!cell) continue;
      const float t0 = 0.03f * static_cast<float>(i);
      SceneObject* copy = nullptr;
      SceneObject* label =
          i < static_cast<int>(labels.size()) ? labels[static_cast<size_t>(i)].get() : nullptr;
      if (label && container) {
        copy = SceneObject::Instantiate(*label, container);
        copy->transform().SetPosition(label->transform().position());
        copy->transform().SetLocalScale({1, 1, 1});
        if (Text* t = copy->GetComponent<Text>()) t->SetResizeTextMaxSize(145);
        const Vector3 target =
            cell->alphabet ? cell->alphabet->transform().position() : cell->transform().position();
        RectTransform* crt = RectTransform::Of(*copy);
        const Vector2 cellSize = RectTransform::Of(*cell)->sizeDelta();
        s.Insert(t0, DOMove(copy->transform(), target, 0.2f));
        s.Insert(t0, DOScale(copy->transform(), 1.3f, 0.2f));
        if (crt) s.Insert(t0, DOSizeDelta(*crt, {cellSize.x, cellSize.y - 20}, 0.2f));
        s.Insert(t0 + 0.2f, DOScale(copy->transform(), 1, 0.1f));
      }
      Ref<SceneObject> copyRef(copy);
      Ref<LetterCell> cellRef(cell);
      s.InsertCallback(t0 + 0.35f, [copyRef, cellRef] {
        if (SceneObject* c = copyRef.get()) {
          if (Text* t = c->GetComponent<Text>()) t->SetAlpha(0);
        }
        if (LetterCell* lc = cellRef.get()) {
          lc->SetShowAnswer();
          lc->AnimShowLetter(true, [copyRef] {
            if (SceneObject* c = copyRef.get()) SceneObject::Destroy(c);
          });
        }
      });
    }
    // Reported as soon as the flight is set up; the cells are marked shown only later, in the
    // callbacks above.
    MatchAnswers({slot});
    // Waits for the cell callbacks, since ShowComplimentByCombo asks IsAllShown to choose between
    // saving and finishing. Combo_ goes up first because the praise depends on it.
    s.OnComplete([this] {
      ++Combo_;
      ShowComplimentByCombo(false);
      comboMiss_ = 0;
    });
  }

  void HandleCorrectRepeat(const std::shared_ptr<AnswerSlot>& slot) {
    const float x = layout_ ? layout_->MoveAnim(slot->word()) : 0;
    if (x > 0) {
      DelayScheduler::Schedule(
          x, [this, slot] { ShowRepeatAnswer(slot); }, Ref<Component>(this));
    } else {
      ShowRepeatAnswer(slot);
    }
  }

  void ShowRepeatAnswer(const std::shared_ptr<AnswerSlot>& slot) {
    EndLine(kOrange);
    if (!IsGuideLevel()) SetComboAndPost(0);
    PreviewResult(WordPreviewResult::Repeat, [this, slot] {
      SoundHelper::PlaySoundEffect(SoundNames::OLDWORD);
      ShowRepeatAnim(*slot);
    });
  }

  void ShowRepeatAnim(AnswerSlot& slot) {
    sequence_.Kill();
    for (int i = 0; i < slot.CellCount(); ++i) {
      LetterCell* cell = slot.BoardCell(i);
      if (!cell) continue;
      Sequence s = Sequence::Create();
      LinkTo(s, *cell);
      const float x = RectTransform::Of(*cell)->anchoredPosition().x;
      if (Image* mask = cell->highlightBgImage.get()) {
        mask->SetEnabled(true);
        mask->SetAlpha(0);
        s.Append(DOFade(*mask, 0.24f, 0.05f));
        s.Insert(0.05f, DOFade(*mask, 1, 0.12f));
      }
      RectTransform& rt = *RectTransform::Of(*cell);
      for (float dx : {10.f, -10.f, 10.f}) s.Append(DOAnchorPosX(rt, x + dx, 0.06f));
      s.Append(DOAnchorPosX(rt, x, 0.06f));
      if (Image* mask = cell->highlightBgImage.get()) s.Append(DOFade(*mask, 0, 0.1f));
      sequence_ = s;
    }
  }

  // Keeps two records. The level's own list takes the word either way, while ExtraWordStore
  // decides between a repeat and a bonus, so a word the store already knows earns no second bonus.
  // The combo is left as it is.
  void HandleExtra(const std::string& word) {
    PrefsStore::SetInt(kErrorCountKey, 0);
    BoardServices& services = BoardServices::Get();
    if (std::vector<std::string>* extras = services.ExtraWords()) {
      if (std::find(extras->begin(), extras->end(), word) == extras->end()) extras->push_back(word);
    }
    ExtraWordStore& store = ExtraWordStore::Instance();
    if (store.Exists(word)) {
      EndLine(kOrange);
      PreviewResult(WordPreviewResult::Repeat, [] {
        SoundHelper::PlaySoundEffect(SoundNames::OLD_EXTRA_WORD);
        AppGlobals::EventDispatcher().DispatchEvent(EventNames::EXTRA_WORD_REPEAT);
      });
    } else {
      SoundHelper::PlaySoundEffect(SoundNames::EXTRA_WORD);
      EndLine(kGreen);
      store.AddExtraWord(word, currentLevelOrdinal_);
      PreviewResult(WordPreviewResult::Bonus, nullptr);
    }
  }

  void HandleError(const std::string& word, const std::vector<int>& positions) {
    PrefsStore::AddInt(kErrorCountKey, 1);
    Combo_ = 0;
    SoundHelper::Error();
    // OnMiss has to run before the events below, so that the counts they carry include this word.
    OnMiss(word);
    BoardServices& services = BoardServices::Get();
    services.StatsWordJudged(services.ProgressLevel(), gameType, false);
    wordplay::ports().addWordError();
    EndLine(kRed);
    auto& d = AppGlobals::EventDispatcher();
    d.DispatchEventWith(EventNames::GAME_TRY_WRONG_ANSWER, miss_, comboMiss_);
    d.DispatchEventWith(EventNames::CHECK_ANSWER_FAILED, word, positions);
    if (!AnySlotOfLength(word.size())) {
      d.DispatchEventWith(EventNames::ERROR_LENGTH_WORD, static_cast<int>(word.size()));
    }
    PreviewResult(WordPreviewResult::Wrong, nullptr);
  }

  void MatchAnswers(const SlotList& slots) {
    OnMatchAnswers(slots);
    if (gameType == PlayStatsGameType::Main) {
      for (const auto& s : slots) BoardServices::Get().StatsCorrect(s->word());
    }
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::ANSWER_MATCHED, slots);
  }

  // The common end of a correct word and of a hint that completed something. A hint gets no praise
  // and does not raise Combo_, but it still posts the combo and goes through the save-or-finish
  // test. The sound step is capped, so a combo of 8 sounds like 5.
  void ShowComplimentByCombo(bool fromHint) {
    SoundHelper::Correct(std::clamp(Combo_, 0, 5));
    if (!fromHint) {
      if (Combo_ == 1) {
        if (PrefsStore::GetInt(kErrorCountKey, 0) > 2) {
          ShowComplimentKind(Random::Global().Range(0, 2) == 0 ? ComplimentKind::Yes
                                                               : ComplimentKind::Great);
        }
      } else if (Combo_ == 2 || Combo_ == 3) {
        // Each draw removes the kind, and this pool is topped up only by SetLayout, so combos 2
        // and 3 go without praise once it is empty.
        if (!firstTypes_.empty()) ShowComplimentKind(TakeRandom(firstTypes_));
      } else if (Combo_ >= 4) {
        if (secondTypes_.empty()) {
          secondTypes_ = {ComplimentKind::Yes, ComplimentKind::Amazing, ComplimentKind::Awesome};
        }
        ShowComplimentKind(TakeRandom(secondTypes_));
      }
    }
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::COMBO_CHANGED, Combo_);
    if (IsAllShown()) {
      ClearLevelProgress();
      OnFinishGame();
    } else {
      SaveLevelProgress();
    }
  }

  // Returns early while a slot is still hidden. A total of 37 on 4 slots with 2 misses gives 37 x
  // 0.8 = 29.6, cut to 29. The stored miss count then goes back to 0, ready for the next level.
  void UpdateLevelScore() {
    int complete = 0;
    for (const auto& s : wordAnswers_) complete += s->IsShown() ? 1 : 0;
    const int n = static_cast<int>(wordAnswers_.size());
    if (complete < n) return;
    BoardServices::Get().SetScores(
        static_cast<int>(ScoreFactor(n, TotalMiss_) * static_cast<float>(totalScore_)));
    PrefsStore::SetInt(kMissCountKey, 0);
  }

  // The reveal steps of one hint action; matching runs once for the whole action.
  void Hints(const std::vector<Reveal>& plan, int price, bool isBig, int total) {
    // Taken before the reveals: FinishReveal uses it to tell the slots this action finished from
    // those that were complete already.
    SlotList noted = IncompleteSlots();
    BoardServices& services = BoardServices::Get();
    for (const Reveal& r : plan) {
      AppGlobals::EventDispatcher().DispatchEventWith(EventNames::HINT_SUCCEED, price, r.slot);
      if (!isBig) {
        services.StatsPropLetters(r.slot->NumLetters());
      }
      r.slot->ShowHint(isBig, r.count, r.firstIndex, total);
      if (r.slot->IsShown()) ScheduleScoreUpdate();
      services.StatsHint(r.slot->word(), isBig);
      OnHint();
    }
    // A big hint holds back the closing step for 1.3 s, which is later than the score update at
    // 0.8 s.
    FinishReveal(noted, isBig ? kBigHintMatchDelay : 0);
  }

  void HammerHints(const std::shared_ptr<AnswerSlot>& slot, SceneObject* particle, int position) {
    SlotList noted = IncompleteSlots();
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::HINT_SUCCEED, 0, slot);
    slot->ShowHammerHint(position, particle);
    if (slot->IsShown()) ScheduleScoreUpdate();
    BoardServices::Get().StatsBomb(slot->word());
    OnHint();
    FinishReveal(noted, 0);
  }

  // With nothing completed, the board is saved right here. Otherwise saving is left to
  // ShowComplimentByCombo, which may run after the delay. A hint also ends the run of misses, but
  // miss_ and TotalMiss_ keep their values.
  void FinishReveal(const SlotList& noted, float delay) {
    SlotList matched;
    for (const auto& s : noted) {
      if (s->IsShown()) matched.push_back(s);
    }
    if (matched.empty()) {
      SaveLevelProgress();
    } else {
      MatchAnswers(matched);
      if (delay > 0) {
        DelayScheduler::Schedule(
            delay, [this] { ShowComplimentByCombo(true); }, Ref<Component>(this));
      } else {
        ShowComplimentByCombo(true);
      }
    }
    comboMiss_ = 0;
  }

  void ScheduleScoreUpdate() {
    DelayScheduler::Schedule(
        kScoreDelay, [this] { UpdateLevelScore(); }, Ref<Component>(this));
  }

  SlotList IncompleteSlots() const {
    SlotList out;
    for (const auto& s : wordAnswers_) {
      if (!s->IsShown()) out.push_back(s);
    }
    return out;
  }

  // True for shown, shown, shown, hidden, and for a lone hidden cell; false for other patterns, a
  // complete slot included. A null cell counts as hidden.
  static bool OnlyLastHidden(const AnswerSlot& s) {
    const int n = s.CellCount();
    if (n == 0) return false;
    for (int i = 0; i < n; ++i) {
      ILetterCell* c = s.Cell(i);
      const bool shown = c && c->IsShown();
      if ((i < n - 1) != shown) return false;
    }
    return true;
  }

  // Incomplete slots of at least minCells cells on the page of the first such slot.
  SlotList PageCandidates(int minCells, bool) const {
    // Nine answers are paged by 6, other sizes by 8. With nine answers and the first usable slot
    // at index 7, 7 / 6 is page 1, so only indices 6 to 8 can be returned. Slots that are shown or
    // too short do not choose the page.
    const int pageSize = wordAnswers_.size() == 9 ? 6 : 8;
    int page = -1;
    SlotList out;
    for (size_t i = 0; i < wordAnswers_.size(); ++i) {
      const auto& s = wordAnswers_[i];
      if (s->IsShown() || s->CellCount() < minCells) continue;
      const int p = static_cast<int>(i) / pageSize;
      if (page < 0) page = p;
      if (p == page) out.push_back(s);
    }
    return out;
  }

  static void Shuffle(SlotList& list) {
    for (size_t i = list.size(); i > 1; --i) {
      const int j = Random::Global().Range(0, static_cast<int>(i));
      std::swap(list[i - 1], list[static_cast<size_t>(j)]);
    }
  }

  // The pool must not be empty; ShowComplimentByCombo checks or refills it before each call.
  static ComplimentKind TakeRandom(std::vector<ComplimentKind>& pool) {
    const int i = Random::Global().Range(0, static_cast<int>(pool.size()));
    ComplimentKind k = pool[static_cast<size_t>(i)];
    pool.erase(pool.begin() + i);
    return k;
  }

  void ShowComplimentKind(ComplimentKind kind) {
    OnCorrect(kind);
    if (showCompliment) showCompliment(kind);
  }

  void SetComboAndPost(int combo) {
    Combo_ = combo;
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::COMBO_CHANGED, Combo_);
  }

  void EndLine(Color c) {
    if (feedback) feedback->LineEnd(c);
  }
  // The follow-up may be null. Without feedback it runs at once, so reveals and repeat signals
  // still happen on a board with no preview.
  void PreviewResult(WordPreviewResult r, std::function<void()> then) {
    if (feedback) {
      feedback->SetResult(r, std::move(then), Ref<Component>(this));
    } else if (then) {
      then();
    }
  }

  void ReapplyExtraAnswers() {
    BoardServices& services = BoardServices::Get();
    std::vector<std::string>* extras = services.ExtraAnswers();
    if (!extras || extras->empty()) return;
    // One word serves one slot: with CUT and COT listed, neither an answer of the level, and two
    // eligible three-letter slots, the first takes CUT and the second COT.
    std::vector<bool> used(extras->size(), false);
    for (const auto& s : wordAnswers_) {
      if (services.HasExplain(s->word())) continue;
      bool plain = true;
      for (int i = 0; i < s->CellCount(); ++i) {
        ILetterCell* c = s->Cell(i);
        if (c && c->GetShowType() != ShowType::None && c->GetShowType() != ShowType::Answer)
          plain = false;
      }
      if (!plain) continue;
      for (size_t k = 0; k < extras->size(); ++k) {
        const std::string& w = (*extras)[k];
        if (used[k] || static_cast<int>(w.size()) != s->NumLetters()) continue;
        if (!(levelInfo_ && levelInfo_->ContainsAnswer(w))) {
          s->ReplaceWord(w, true);
          used[k] = true;
        }
        break;
      }
    }
  }

  template <class E>
  AppEventHandler<E> Token(int id, std::function<void(E&)> fn) {
    // Deinitialize passes no function, because a handler built only for removal is identified by
    // its token.
    if (!fn) fn = [](E&) {};
    AppEventHandler<E> h = MakeTokenHandler<E>(&tokens_[id], std::move(fn));
    // The dispatcher is global, so a handler must not call into a board that is gone.
    h.WhileAlive([self = Ref<Component>(this)] { return self.alive(); });
    return h;
  }

  Ref<SceneObject> myObject_;
  int currentLevelOrdinal_ = 0;
  std::shared_ptr<LevelInfo<T>> levelInfo_;
  std::shared_ptr<IDisplayZoneLayout<T>> layout_;
  SlotList wordAnswers_;
  int numAnswers_ = 0;
  int comboMiss_ = 0;
  int miss_ = 0;
  bool isNewProgress_ = false;
  std::vector<ComplimentKind> firstTypes_;
  std::vector<ComplimentKind> secondTypes_;
  Sequence sequence_;
  int totalScore_ = 0;
  int Combo_ = 0;
  int TotalMiss_ = 0;
  bool initialized_ = false;
  // Only the addresses matter, as listener identities; ids 0 to 6 fill the array, so one more
  // listener needs a larger one.
  char tokens_[7] = {};
};

}  // namespace qv

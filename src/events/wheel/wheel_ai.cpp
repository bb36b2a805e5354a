/*
 * Decides the robot's moves and holds the seats, the common panel switching and the stored
 * account. A robot turn runs from Thinking through GenerateNextAction, which asks the free
 * decision functions for a move and announces it as an event; the listeners carry it out. The
 * decision functions work on the config and board they are given, with chance as the other input.
 * The account saves each change it makes to its coins and hints.
 */
#include "events/wheel/wheel_ai.h"

#include <algorithm>

#include "core/storage/prefs_store.h"
#include "core/time/delay_scheduler.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "events/wheel/wheel_data_manager.h"

namespace qv {
namespace {

// Held by pointer so that ResetInstance can drop the account and the next Instance call reads the
// stored values again.
std::unique_ptr<AccountRecord>& LiveAccount() {
  static std::unique_ptr<AccountRecord> live;
  return live;
}

// A loaded texture wins over a picture path; with neither, the portrait stays as it was.
void ShowPortrait(const WheelPlayerInfo& p, const Ref<RawImage>& raw, const Ref<Image>& sprite) {
  if (p.headTexture) {
    if (RawImage* r = raw.get()) r->SetTexture(p.headTexture);
  } else if (!p.headPicture.empty()) {
    if (Image* i = sprite.get()) i->SetSpritePath(p.headPicture);
  }
}

void SetLight(const Ref<SceneObject>& light, bool on) {
  if (SceneObject* o = light.get()) o->SetActive(on);
}

}  // namespace

// Picks from the letters still open, and returns an empty string when there are none. If the
// ForceLetterRight draw succeeds, the first shuffled letter found in the phrase is taken: for the
// order Z, B, T and the text "TABLE" that is B. If the draw fails or no open letter is in the
// phrase, the weighted choice decides.
std::string PickWheelAiLetter(const WheelAiConfig& config, const WheelAiBoard& board) {
  std::vector<std::string> candidates;
  for (const auto& [letter, open] : board.letterStatus) {
    if (open) candidates.push_back(letter);
  }
  if (candidates.empty()) return std::string();
  if (WheelAiConfig::RandomResult(config.ForceLetterRight)) {
    std::vector<std::string> shuffled = candidates;
    Random& rnd = Random::Global();
    // Each round swaps a random place from 0 to n - 1 with the last unsettled one, so the index
    // stays inside the list.
    for (int n = static_cast<int>(shuffled.size()); n > 1; --n) {
      std::swap(shuffled[rnd.Range(0, n)], shuffled[n - 1]);
    }
    const std::string text = board.level ? board.level->Text : std::string();
    for (const std::string& letter : shuffled) {
      if (text.find(letter) != std::string::npos) return letter;
    }
  }
  std::string letter = config.GetRandomLetter(candidates);
  // Weights of nothing everywhere: any open letter rather than none.
  return letter.empty() ? candidates.front() : letter;
}

// Compares the share of hidden letters with the solve threshold. With 5 of 20 letters hidden the
// ratio is 0.25, so a StartSolveRate of 0.3 allows the draw for a solve. Without a level or
// letters the ratio is 1, as if nothing were open.
WheelAiDecision DecideWheelAiAction(const WheelAiConfig& config, const WheelAiBoard& board,
                                    bool spinFinish) {
  const int letters = board.level ? board.level->EffectiveLetterCount : 0;
  const float ratio =
      letters > 0 ? static_cast<float>(board.emptyCount) / static_cast<float>(letters) : 1.0f;
  if (ratio < config.StartSolveRate && WheelAiConfig::RandomResult(config.SelectSolveRate)) {
    return {WheelAiAction::Solve, {}};
  }
  // Comes after the solve check, so a robot that has had its spin may still solve but cannot spin
  // again.
  if (spinFinish) return {WheelAiAction::Pass, {}};
  return {WheelAiAction::Spin, PickWheelAiLetter(config, board)};
}

// The overloads with a context ignore it and forward to the shorter forms, so a panel that
// overrides Show() is reached through them too.
void PlayPanel::Show(const std::shared_ptr<WheelPanelContext>&, bool flag) { Show(flag); }
void PlayPanel::Show(const std::shared_ptr<WheelPanelContext>&) { Show(); }
void PlayPanel::Show() {
  gameObject()->SetActive(true);
  state = PlayPanelState::Enable;
}
void PlayPanel::Show(bool flag) {
  if (flag) {
    Show();
  } else {
    // Makes the object visible but leaves the panel state as it was.
    gameObject()->SetActive(true);
  }
}
void PlayPanel::Disable() {
  gameObject()->SetActive(false);
  state = PlayPanelState::Disable;
}

void PlayerController::Setup(const WheelPlayerInfo& participant) {
  // An empty name leaves the whole seat unchanged, portrait included.
  if (participant.userName.empty()) return;
  if (Text* t = nameTxt.get()) t->SetText(participant.userName);
  ShowPortrait(participant, headerImg, headerSprite);
}

// With refresh off the sum grows unseen until the next Refresh.
void PlayerController::AddStarCount(int n, bool refresh) {
  starCount_ += n;
  if (refresh) Refresh();
}

void PlayerController::Refresh() {
  if (Text* t = starCountTxt.get()) t->SetText(std::to_string(starCount_));
}

void PlayerController::Bankrupt() {
  starCount_ = 0;
  Refresh();
}

void AIController::Awake() {
  AiConfigInfo = WheelManager::Instance().GetLevelAiConfig();
  Refresh();
}

void AIController::Setup(const WheelPlayerInfo& participant) {
  AiUserInfo.Name = participant.userName;
  if (Text* t = nameTxt.get()) t->SetText(participant.userName);
  ShowPortrait(participant, headerImg, headerSprite);
}

void AIController::AddStarCount(int n) {
  starCount_ += n;
  Refresh();
}

void AIController::Bankrupt() {
  starCount_ = 0;
  Refresh();
}

void AIController::Refresh() {
  if (Text* t = starCountTxt.get()) t->SetText(std::to_string(starCount_));
}

// Prefers the name on screen and falls back to the stored one when the seat has no text object.
std::string AIController::DisplayName() const {
  const Text* t = nameTxt.get();
  return t ? t->text() : AiUserInfo.Name;
}

// Announces the thinking after half a second and decides 2 to 5 seconds later, so the move comes
// 2.5 to 5.5 seconds after this call.
void AIController::Thinking() {
  SetLight(frameLight, true);
  Ref<Component> self(this);
  DelayScheduler::Schedule(
      0.5f, [] { WheelGameEvents::AIThinking().Invoke(); }, self);
  const float think = Random::Global().Range(2.0f, 5.0f);
  Ref<AIController> me(this);
  DelayScheduler::Schedule(
      0.5f + think,
      [me] {
        if (AIController* ai = me.get()) ai->GenerateNextAction();
      },
      self);
}

void AIController::GenerateNextAction() {
  const WheelAiBoard board = boardSource ? boardSource() : WheelAiBoard{};
  const WheelAiDecision decision = DecideWheelAiAction(AiConfigInfo, board, SpinFinish);
  switch (decision.action) {
    case WheelAiAction::Solve:
      Log::Info(DisplayName() + "Solve");
      WheelGameEvents::AISolveAction().Invoke(AiConfigInfo);
      break;
    case WheelAiAction::Pass:
      WheelGameEvents::AIPassAction().Invoke();
      break;
    case WheelAiAction::Spin:
      // Set before the event goes out, so a later call in the same turn, such as the one after a
      // revealed vowel, ends in a solve or a pass.
      SpinFinish = true;
      Log::Info(DisplayName() + "Spin spinResult =  | selectedLetter = " + decision.letter);
      WheelGameEvents::AISpinResult().Invoke(std::nullopt, decision.letter);
      break;
  }
}

// The second arguments are the starting values for an account with nothing stored: 10000 coins and
// no hints.
AccountRecord::AccountRecord()
    : Coins(PrefsStore::GetInt(kCoinsKey, 10000)), Hints(PrefsStore::GetInt(kHintsKey, 0)) {}

AccountRecord& AccountRecord::Instance() {
  auto& live = LiveAccount();
  if (!live) live.reset(new AccountRecord());
  return *live;
}

void AccountRecord::ResetInstance() { LiveAccount().reset(); }

// Uses up an owned hint first and charges coins when none is left. False means that nothing was
// taken.
bool AccountRecord::TryUserHint() {
  if (Hints >= 1) {
    --Hints;
    Save();
    return true;
  }
  if (Coins < kHintCoins) {
    Log::Info(" not enough coins");
    return false;
  }
  AddCoins(-kHintCoins);
  return true;
}

bool AccountRecord::TryUserVowel() {
  // A balance equal to the price is enough and leaves 0 coins.
  if (Coins < kVowelCoins) {
    Log::Info(" not enough coins");
    return false;
  }
  AddCoins(-kVowelCoins);
  return true;
}

// Also takes negative amounts, which is how prices are charged. Saving comes before the event, so
// listeners run with the new balance already stored.
void AccountRecord::AddCoins(int n) {
  Coins += n;
  Save();
  OnCoinsChangeEvent.Invoke(Coins);
}

void AccountRecord::AddHint(int n) {
  Hints += n;
  Save();
  OnHintChangeEvent.Invoke(Hints);
}

void AccountRecord::Save() {
  PrefsStore::SetInt(kCoinsKey, Coins);
  PrefsStore::SetInt(kHintsKey, Hints);
  PrefsStore::Flush();
}

}  // namespace qv

/*
 * Runs the visible side of a Boggle match: the player slots, the countdown, the columns of found
 * words and the robots' moves. A match goes through Reset, InitPlayerInfo and OpenServer, after
 * which FixedUpdate drives Tick until the time is up and GameEnd ranks the players and stores the
 * outcome. A player's Order picks both the slot and the word column, and 0 is the user. The
 * players are shared objects, so a score changed here is the one the slots and the result dialog
 * get.
 */
#include "battles/boggle_display.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battles/battle_result_dialog.h"
#include "battles/boggle_game.h"
#include "core/storage/prefs_store.h"
#include "core/util/collection_ext.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "services/images/web_raw_image.h"
#include "ui/dialogs/dialog_contexts_battles.h"

namespace qv {

// ---- BoggleBattlePlayerItem ----

void BoggleBattlePlayerItem::Setup(const BoggleRobotPlayer& participant) {
  // The info may be null: the slot then shows "--" and no picture.
  const MatchPlayerInfo* info = participant.MatchPlayerInfo.get();
  if (WebRawImage* head = headImg.get()) {
    // The coloured disc stays behind until (and unless) the picture arrives.
    const bool hasPicture = info && !info->headUrl.empty();
    head->gameObject()->SetActive(hasPicture);
    if (hasPicture) {
      // The callback holds a Ref, which it tests before use, because the answer may come after the
      // picture object is gone.
      head->SetWebSprite(info->headUrl, [picture = Ref<WebRawImage>(head)](bool ok) {
        if (picture && !ok) picture->gameObject()->SetActive(false);
      });
    }
  }
  if (Text* t = nameText.get()) t->SetText(info ? info->playerName : std::string("--"));
  if (Text* t = scoreText.get()) t->SetText("0");
}

void BoggleBattlePlayerItem::Reset() {
  if (WebRawImage* head = headImg.get()) head->gameObject()->SetActive(false);
  if (Text* t = scoreText.get()) t->SetText("0");
  if (Text* t = nameText.get()) t->SetText("--");
}

// Expects the new total, not the points just won.
void BoggleBattlePlayerItem::OperationCorrect(int score) {
  if (Text* t = scoreText.get()) t->SetText(std::to_string(score));
}

// ---- BoggleUserArea ----

void BoggleUserArea::Setup(const std::vector<std::shared_ptr<BoggleRobotPlayer>>& participants) {
  for (size_t i = 0; i < battlePlayers.size(); ++i) {
    BoggleBattlePlayerItem* slot = battlePlayers[i].get();
    if (!slot) continue;
    // A match of fewer players leaves its last slots empty.
    if (i < participants.size()) {
      // Switched on again because an earlier, smaller match may have hidden this slot.
      slot->gameObject()->SetActive(true);
      slot->Setup(*participants[i]);
    } else {
      slot->Reset();
      slot->gameObject()->SetActive(false);
    }
  }
}

void BoggleUserArea::Reset() {
  for (auto& slot : battlePlayers) {
    if (BoggleBattlePlayerItem* s = slot.get()) s->Reset();
  }
}

void BoggleUserArea::RobotAction(const BoggleRobotPlayer& participant) {
  // A negative Order turns into a huge index here and is refused by the range check.
  const size_t i = static_cast<size_t>(participant.Order);
  if (i < battlePlayers.size()) {
    if (BoggleBattlePlayerItem* s = battlePlayers[i].get()) s->OperationCorrect(participant.score);
  }
}

void BoggleUserArea::ShowResult(const std::vector<std::shared_ptr<BoggleRobotPlayer>>& participants,
                                bool gameOver) {
  std::vector<std::shared_ptr<BattlePlayerInfo>> list(participants.begin(), participants.end());
  MoleOnlineResultDialog::ShowDialog(
      std::make_shared<MoleOnlineResultDialogContext>(std::move(list), gameOver, PlayMode::Boggle));
}

// ---- BoggleTopDisplayArea ----

void BoggleTopDisplayArea::Reset() {
  // Clearing `finished` is what lets GameEnd run again, so a new match has to pass through here,
  // and before InitPlayerInfo, whose list would otherwise be emptied.
  playerInfos.clear();
  isOpening = false;
  finished = false;
  overTime = maxtime;
  // This label is a literal and does not follow maxtime; a change of the match length has to be
  // made here too.
  if (Text* t = remainTimeText.get()) t->SetText("60");
  if (RectTransform* bar = progressMask ? RectTransform::Of(*progressMask) : nullptr)
    bar->SetSizeDelta({kBarWidth, bar->sizeDelta().y});
  if (BoggleUserArea* area = battlePerformer.get()) area->Reset();
  for (auto& column : foundWordsText) {
    if (Text* t = column.get()) t->SetText("");
  }
}

// Expects the user first in `players`; up to three more become robots. An empty list returns early
// and leaves the slots as they were.
void BoggleTopDisplayArea::InitPlayerInfo(
    const std::vector<std::shared_ptr<MatchPlayerInfo>>& players, int fullScore) {
  playerInfos.clear();
  if (players.empty()) return;
  playerInfos.push_back(std::make_shared<BoggleRobotPlayer>(0, players[0], fullScore));
  const std::vector<std::shared_ptr<const BoggleRobotProfile>> profiles =
      BoggleEventManager::Instance().PlanRobotProfiles(Random::Global());
  for (size_t i = 1; i < players.size() && i < 4; ++i) {
    auto robot = std::make_shared<BoggleRobotPlayer>(static_cast<int>(i), players[i], fullScore);
    // Profiles are counted without the user, so player 1 gets profile 0. A robot beyond the
    // planned profiles is given none.
    if (i - 1 < profiles.size()) robot->SetAbility(profiles[i - 1]);
    playerInfos.push_back(std::move(robot));
  }
  if (BoggleUserArea* area = battlePerformer.get()) area->Setup(playerInfos);
}

// Comes after InitPlayerInfo, since only robots already in the list get their start time.
void BoggleTopDisplayArea::OpenServer() {
  isOpening = true;
  for (auto& p : playerInfos) {
    if (p->Order != 0) p->SetStartTime();
  }
}

void BoggleTopDisplayArea::FixedUpdate() {
  if (isOpening) Tick(Time::fixedDeltaTime());
}

// Time runs down first, then the robots move, then the end is checked, so a word found by a robot
// in the last tick still counts.
void BoggleTopDisplayArea::Tick(float dt) {
  if (!isOpening) return;
  if (overTime >= 0) {
    overTime -= dt;
    if (Text* t = remainTimeText.get())
      t->SetText(std::to_string(std::max(0, static_cast<int>(overTime))));
    if (RectTransform* bar = progressMask ? RectTransform::Of(*progressMask) : nullptr) {
      // Comes to overTime / maxtime, held at 0 for the last tick, when overTime drops below zero:
      // with 15 of 60 left the bar keeps a quarter of its width.
      const float share = std::max(0.f, 1 - (maxtime - overTime) / maxtime);
      bar->SetSizeDelta({share * kBarWidth, bar->sizeDelta().y});
    }
    MoveRobots();
  }
  if (overTime < 0) GameEnd();
}

void BoggleTopDisplayArea::MoveRobots() {
  BoggleBoard* board = boggleBoard.get();
  const BoggleEventManager& manager = BoggleEventManager::Instance();
  const double now = Time::realtimeSinceStartup();
  for (auto& p : playerInfos) {
    if (p->Order == 0) continue;
    // After five losses in a row, robots are held back once they reach a limit drawn anew for each
    // robot on every tick. The lowest draw is 6, so a robot with 5 points is never held, and one
    // with 6 only when 6 is drawn. This comes before Seek, so a held robot is not asked for its
    // next step.
    if (manager.continuousLoseCount >= 5 && p->score >= Random::Global().Range(6, 9)) continue;
    if (!p->Seek(now)) continue;
    const int s = p->stepIndex - 1;
    const BoggleRobotProfile* profile = p->robotCapacity.get();
    // A robot whose profile has no entry left for this step finds nothing more.
    if (!profile || s >= static_cast<int>(profile->thinkTime.size()) ||
        s >= static_cast<int>(profile->wordLength.size()) || !board)
      continue;
    std::optional<ScoredWord> word =
        board->GetRobotoWordByLength(profile->wordLength[static_cast<size_t>(s)]);
    // With no word of the wanted length on offer, the robot's step passes without a score.
    if (!word) continue;
    // The order matters: TryPositioningAnswer looks the word up in the column's text, and
    // RobotAction shows the score as it stands after AddScore.
    AppendWord(p->Order, word->word);
    p->AddScore(word->score);
    if (BoggleUserArea* area = battlePerformer.get()) area->RobotAction(*p);
    TryPositioningAnswer(word->word, p->Order);
  }
}

// Relies on the user being at index 0, which holds from InitPlayerInfo until GameEnd sorts the
// list.
void BoggleTopDisplayArea::UserOperation(const ScoredWord& word) {
  if (playerInfos.empty()) return;
  BoggleRobotPlayer& user = *playerInfos[0];
  user.PreformOperation(word.score);
  if (BoggleUserArea* area = battlePerformer.get()) area->RobotAction(user);
  AppendWord(0, word.word);
  TryPositioningAnswer(word.word, 0);
}

void BoggleTopDisplayArea::AppendWord(int column, const std::string& word) {
  if (column < 0 || static_cast<size_t>(column) >= foundWordsText.size()) return;
  Text* t = foundWordsText[static_cast<size_t>(column)].get();
  if (!t) return;
  t->SetText(t->text().empty() ? word : t->text() + "\n" + word);
}

// Returns the line of the word's first appearance in the column, counted from 0, or -1 if the
// column or the word is not there.
int BoggleTopDisplayArea::TryPositioningAnswer(const std::string& word, int column) {
  if (column < 0 || static_cast<size_t>(column) >= foundWordsText.size()) return -1;
  Text* t = foundWordsText[static_cast<size_t>(column)].get();
  if (!t) return -1;
  std::vector<std::string> lines;
  size_t start = 0;
  const std::string& text = t->text();
  while (true) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  const auto it = std::find(lines.begin(), lines.end(), word);
  if (it == lines.end()) return -1;
  const int i = static_cast<int>(it - lines.begin());
  // The column scrolls so the newest lines stay in its window.
  RectTransform* rect = RectTransform::Of(*t->gameObject());
  const float lineHeight =
      rect->sizeDelta().y / static_cast<float>(std::max<size_t>(1, lines.size()));
  const float windowLines = 5;
  // Nothing scrolls while the word is within the first five lines. At index 7 the column moves by
  // 3 lines, which is 138 at the full line height of 46.
  const float y =
      std::max(0.f, (static_cast<float>(i) + 1 - windowLines)) * std::min(lineHeight, 46.f);
  DOAnchorPosY(*rect, y, 0.2f);
  return i;
}

// Breaks a tie at the top by one point. If the user leads the tie at 12, the user goes to 13; if
// another player leads it, the second one gets the point and the list is sorted again, so a user
// in second place wins.
void BoggleTopDisplayArea::RankParticipants(
    std::vector<std::shared_ptr<BoggleRobotPlayer>>& participants) {
  auto byScore = [](const std::shared_ptr<BoggleRobotPlayer>& p) { return p->score; };
  CollectionExt::mOrderByDescending(participants, byScore);
  if (participants.size() >= 2 && participants[0]->score == participants[1]->score) {
    if (participants[0]->Order != 0) {
      participants[1]->score += 1;
      CollectionExt::mOrderByDescending(participants, byScore);
    } else {
      participants[0]->score += 1;
    }
  }
}

void BoggleTopDisplayArea::GameEnd() {
  // Set before anything else so that the result is stored and shown once per match.
  if (finished) return;
  finished = true;
  isOpening = false;
  std::vector<std::shared_ptr<BoggleRobotPlayer>> ranked = playerInfos;
  RankParticipants(ranked);
  const bool win = !ranked.empty() && ranked[0]->Order == 0;
  int userScore = 0;
  for (const auto& p : ranked) {
    // The user is looked up because the list is now in rank order. The score read here includes a
    // point given for a tie.
    if (p->IsUser()) userScore = p->score;
  }
  BoggleEventManager::Instance().LevelFinish(win, userScore);
  // The enter page's win count and gift: a win counts, and every battle fills one gift step.
  if (win) PrefsStore::AddInt(BoggleGame::kWinCountKey, 1);
  // Stops at kGiftSteps, so further battles leave a full gift bar as it is.
  PrefsStore::SetInt(BoggleGame::kRewardProgressKey,
                     std::min(BoggleGame::kGiftSteps, BoggleGame::GiftProgress() + 1));
  PrefsStore::Save();
  // From here on the list is in rank order, and index 0 is the winner, who need not be the user.
  playerInfos = ranked;
  if (BoggleBoard* board = boggleBoard.get()) board->isYourTurn = false;
  if (BoggleUserArea* area = battlePerformer.get()) area->ShowResult(ranked, true);
}

}  // namespace qv

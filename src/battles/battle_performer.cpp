/*
 * Turns the battle state held in shared BattlePlayerInfo records into tracks, rank rows, a
 * progress bar and an end trophy. The records are read here, not changed: a participant's record
 * is updated first, then RobotAction picks the slot by Order, moves it and passes the completion
 * callback on. Slot index, list index and Order have to agree, with 0 for the player. A finish
 * opens the result dialog or, once an unfinished result has been shown, sends the final list out
 * as an event.
 */
#include "battles/battle_performer.h"

#include <string>
#include <utility>

#include "battles/battle_player_info.h"
#include "battles/battle_result_dialog.h"
#include "battles/mole_online_odds.h"
#include "battles/online_batter_server.h"
#include "battles/online_whac_a_mole.h"
#include "battles/portraits.h"
#include "core/events/app_event_dispatcher.h"
#include "core/events/event_names.h"
#include "core/time/delay_scheduler.h"
#include "core/util/app_globals.h"
#include "engine/fx/particle_system.h"
#include "engine/tween/tween_sequence.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/images/picture_manager.h"
#include "ui/dialogs/dialog_contexts_battles.h"

namespace qv {

namespace {

// The default portrait at once, then the player's own when it arrives.
void ShowHead(RawImage* head, const std::string& url) {
  if (!head) return;
  head->SetTexture(portraits::Default());
  if (url.empty()) return;
  PictureManager::Load(head, url, [self = Ref<RawImage>(head)](std::shared_ptr<Texture> picture) {
    // The load may end after the head is gone, so the Ref is checked again; an empty picture
    // leaves the default portrait in place.
    if (RawImage* h = self.get(); h && picture) h->SetTexture(std::move(picture));
  });
}

}  // namespace

// ---- BattlePlayer ----

void BattlePlayer::Setup(std::shared_ptr<BattlePlayerInfo> info) {
  playerInfo = std::move(info);
  if (!playerInfo) return;
  const auto& match = playerInfo->MatchPlayerInfo;
  ShowHead(headImg.get(), match ? match->headUrl : std::string());
  if (Text* t = nameTxt.get()) t->SetText(match ? match->playerName : std::string());
  // The chances held at this moment become the full heart bar, so Setup belongs before any chance
  // is lost: with 3 here, a later 2 fills two thirds.
  totalChance = playerInfo->chance;
  if (Text* t = proTxt.get()) t->SetText(std::to_string(playerInfo->MatchedCount));
  ChangeCompeteProgress(nullptr);
  RefreshMatchProImg();
}

// Slides the marker to the finished share of maxProSize: 3 of 10 matched with 560 gives x = 168.
// Without a marker the callback runs at once instead of after 0.2 s, so whoever waits on it still
// goes on.
void BattlePlayer::ChangeCompeteProgress(std::function<void()> callback) {
  RectTransform* marker = robotItem ? RectTransform::Of(*robotItem.get()) : nullptr;
  const float x = playerInfo ? playerInfo->FinishPro() * maxProSize : 0;
  if (!marker) {
    if (callback) callback();
    return;
  }
  DOAnchorPosX(*marker, x, 0.2f).OnComplete([callback = std::move(callback)] {
    if (callback) callback();
  });
}

void BattlePlayer::OperationCorrect(std::function<void()> callback) {
  ChangeCompeteProgress(std::move(callback));
  if (Text* t = proTxt.get(); t && playerInfo) t->SetText(std::to_string(playerInfo->MatchedCount));
}

// A wrong operation leaves MatchedCount alone, so the marker is sent to the x it already aims at;
// the call matters for its callback, which runs when the tween ends.
void BattlePlayer::OperationWrong(std::function<void()> callback) {
  ChangeCompeteProgress(std::move(callback));
  if (!playerInfo) return;
  if (playerInfo->IsFail()) Out();
  if (Image* hearts = heartProImg.get()) {
    // Both operands are ints, so one is cast before the division: 1 chance of 3 gives about 0.33,
    // not 0. Chances can drop below zero, hence the floor at 0.
    const float share = totalChance > 0 ? static_cast<float>(playerInfo->chance) / totalChance : 0;
    DOFillAmount(*hearts, share < 0 ? 0 : share, 0.3f);
  }
}

void BattlePlayer::Out() {
  if (Text* t = proTxt.get()) t->SetText("out");
  if (RawImage* head = headImg.get()) head->SetColor(failHeadColor);
  RefreshMatchProImg();
}

void BattlePlayer::RefreshMatchProImg() {
  Image* marker = matchProImg.get();
  if (!marker || matchProColors.size() < 3 || !playerInfo) return;
  // Being out outranks being the player: Order 0 with no chance left takes colour 2, not 0.
  const size_t look = playerInfo->IsFail() ? 2 : (playerInfo->Order == 0 ? 0 : 1);
  marker->SetColor(matchProColors[look]);
}

// Undoes the look of Out. The record's chance has to be restored first, since RefreshMatchProImg
// asks IsFail and would otherwise keep the out colour.
void BattlePlayer::Resume() {
  if (RawImage* head = headImg.get()) head->SetColor(Color(1, 1, 1, 1));
  if (Image* hearts = heartProImg.get()) hearts->SetFillAmount(1);
  if (Text* t = proTxt.get(); t && playerInfo) t->SetText(std::to_string(playerInfo->MatchedCount));
  RefreshMatchProImg();
}

// ---- BattleRankItem ----

void BattleRankItem::Setup(int rank, const std::shared_ptr<BattlePlayerInfo>& info) {
  if (!info) return;
  const bool user = info->MatchPlayerInfo && info->MatchPlayerInfo->isUser;
  if (Text* t = rankTxt.get()) {
    t->SetText(std::to_string(rank));
    // The two colour arrays are indexed opposite ways round: the player is 1 in txtColors but 0 in
    // rankBgColors.
    t->SetColor(txtColors[user ? 1 : 0]);
  }
  if (Text* t = nameTxt.get()) {
    t->SetText(info->MatchPlayerInfo ? info->MatchPlayerInfo->playerName : std::string());
    t->SetColor(txtColors[user ? 1 : 0]);
  }
  if (Image* bg = rankBgImg.get()) bg->SetColor(rankBgColors[user ? 0 : 1]);
}

// ---- RobotHead ----

void RobotHead::Awake() {
  if (Text* t = name.get()) t->SetText("Searching...");
}

void RobotHead::SetData(const std::string& userName, const std::string& pictureUrl) {
  if (Text* t = name.get()) t->SetText(userName);
  ShowHead(head.get(), pictureUrl);
}

// ---- BattlePerformer ----

void BattlePerformer::Setup(std::shared_ptr<BattlePlayers> list) {
  players = std::move(list);
  if (!players) return;
  for (size_t i = 0; i < battlePlayers.size(); ++i) {
    BattlePlayer* slot = battlePlayers[i].get();
    if (!slot) continue;
    slot->gameObject()->SetActive(i < players->size());
    if (i < players->size()) slot->Setup((*players)[i]);
  }
  RefreshRank();
  RefreshUserProgress();
}

// With a participant given, onShown goes to the slot's tween or is called at once when no slot has
// that Order, so a missing view doesn't block the caller. Rank and bar depend on MatchedCount,
// which a wrong operation doesn't change, so that path leaves them alone.
void BattlePerformer::RobotAction(const std::shared_ptr<BattlePlayerInfo>& participant,
                                  bool correct, std::function<void()> onShown) {
  if (!participant) return;
  const auto order = static_cast<size_t>(participant->Order);
  BattlePlayer* slot = order < battlePlayers.size() ? battlePlayers[order].get() : nullptr;
  if (correct) {
    if (slot) {
      slot->OperationCorrect(std::move(onShown));
      // Changes the sibling order in the scene; the index in battlePlayers, by which slots are
      // found, stays the same.
      slot->transform().SetAsLastSibling();
    } else if (onShown) {
      onShown();
    }
    RefreshUserProgress();
    RefreshRank();
  } else if (slot) {
    slot->OperationWrong(std::move(onShown));
  } else if (onShown) {
    onShown();
  }
  if (participant->Order > 0) {
    if (OnlineWhacAMoleController* c = moleController.get()) c->RobotOperation(correct);
  }
}

void BattlePerformer::RefreshGame(std::function<void()> onUnlock, bool /*byRobot*/) {
  DelayScheduler::Schedule(
      kRefreshDelay,
      [self = Ref<BattlePerformer>(this), onUnlock = std::move(onUnlock)] {
        if (!self) return;
        if (OnlineWhacAMoleController* c = self->moleController.get()) c->OnlineRefresh(onUnlock);
      },
      Ref<Component>(this));
}

void BattlePerformer::GameEnd() {
  if (OnlineWhacAMoleController* c = moleController.get()) c->GameEnd();
}

void BattlePerformer::GameFinish(const std::shared_ptr<BattlePlayers>& list, bool withAnimation) {
  if (!withAnimation) {
    ShowResult(list, false);
    // Set after ShowResult: set before, the first result would go out as an event and no dialog
    // would open. From here on, a later finish reaches the dialog through that event.
    notSelectResume = true;
    return;
  }
  GameFinishWithAnimation([self = Ref<BattlePerformer>(this), list] {
    if (self) self->ShowResult(list, true);
  });
}

void BattlePerformer::UserResume() {
  if (!battlePlayers.empty() && battlePlayers[0]) battlePlayers[0]->Resume();
}

void BattlePerformer::RefreshRank() {
  if (!players) return;
  // Sorts a copy of the pointers. The list in players must keep its order, since index 0 is read
  // as the player and indexes match slots.
  BattlePlayers ordered = *players;
  OnlineBatterServer::ExchangeSortByMatched(ordered);
  for (size_t k = 0; k < battleRanks.size() && k < ordered.size(); ++k) {
    if (BattleRankItem* row = battleRanks[k].get()) row->Setup(static_cast<int>(k) + 1, ordered[k]);
  }
}

void BattlePerformer::RefreshUserProgress() {
  RectTransform* bar = userMatchPro ? RectTransform::Of(*userMatchPro.get()) : nullptr;
  if (!bar || !players || players->empty()) return;
  bar->SetSizeDelta({(*players)[0]->FinishPro() * maxSize, bar->sizeDelta().y});
}

void BattlePerformer::ShowResult(const std::shared_ptr<BattlePlayers>& list, bool gameOver) {
  if (!list) return;
  if (notSelectResume) {
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::MOLE_ONLINE_ROBOT_FINISH, list);
    return;
  }
  MoleOnlineResultDialog::ShowDialog(
      std::make_shared<MoleOnlineResultDialogContext>(*list, gameOver, PlayMode::Mole));
}

// The callback comes after the growth, the settling and the pause, about 0.7 + 0.15 + 0.75 = 1.6 s
// in, or at once without a trophy so that the result still shows.
void BattlePerformer::GameFinishWithAnimation(std::function<void()> callback) {
  Image* trophy = trophyImg.get();
  if (!trophy) {
    if (callback) callback();
    return;
  }
  trophy->gameObject()->SetActive(true);
  trophy->transform().SetAsLastSibling();
  Transform& t = trophy->transform();
  t.SetLocalScale({0, 0, 1});
  Sequence seq = Sequence::Create();
  seq.Append(DOScale(t, 1.5f, 0.7f).SetEase(Ease::kOutQuad));
  seq.Append(DOScale(t, 1.0f, 0.15f).SetEase(Ease::kOutBack, 7));
  seq.AppendCallback([p = finishParticle] {
    if (ParticleSystem* fx = p.get()) fx->Play();
  });
  seq.AppendInterval(0.75f);
  seq.AppendCallback([callback = std::move(callback)] {
    if (callback) callback();
  });
  LinkTo(seq, *trophy->gameObject());
}

}  // namespace qv

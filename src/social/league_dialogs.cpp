// The dialogs of the weekly leagues: the chooser with the player's path, last week's reward, the
// promotion, the help page and the "Ranking Up" note.
#include <algorithm>
#include <charconv>

#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "core/time/delay_scheduler.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/account/user_session.h"
#include "services/server/level_api.h"
#include "social/rank_ui.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

// Builds and drives the league dialogs, and carries last week's coins from the reward dialog to
// the player's balance. Each RegisterTemplate lays out a dialog once and keeps references to its
// parts; SetContext then fills those parts and connects the buttons. RankRewardDialog puts the
// coins aside in the preferences and pays them on collect, unless the player went up a league:
// then GetNewLeagueDialog opens next and pays them when it is closed. The amount set aside is
// shared through rank_rules, and paying clears it, so a second payment finds nothing.
// SendRewardReceived marks the reward as received on the device before it tells the server.
constexpr const char* kIsGetRankReward = "is_get_rank_reward";
// Set while the server has not confirmed a received reward; the next reward check sends again.
constexpr const char* kRewardUnsent = "rank_reward_unsent";

using rank_rules::ParseInt;
using rank_rules::SetText;

// Old listeners are removed first, so a SetContext that runs again does not make one click call
// the handler twice. The listener holds a weak reference and does nothing once the dialog is gone.
template <class D>
void OnClick(const Ref<Button>& button, D* dialog, void (D::*handler)()) {
  Button* b = button.get();
  if (!b) return;
  b->onClick().RemoveAllListeners();
  b->onClick().AddListener([self = Ref<D>(dialog), handler] {
    if (D* d = self.get()) (d->*handler)();
  });
}

Text* Label(SceneObject* parent, const char* name, TextStyle style, Vector2 size, Vector2 at) {
  Text* t = UiKit::PlacedLabel(parent, name, style, size, at);
  // Without rich text, markup characters in a text are shown as they are.
  t->SetSupportRichText(false);
  return t;
}

}  // namespace

void rank_rules::SendRewardReceived(SceneObject* fallback) {
  // Both marks are saved before the request goes out. If the run ends or the request fails, the
  // device still knows that the reward was taken and that the server has to be told.
  PrefsStore::SetBool(kIsGetRankReward, true);
  PrefsStore::SetBool(kRewardUnsent, true);
  PrefsStore::Save();
  auto user = UserSession::GetLoginUserInfo();
  // With nobody logged in there is nothing to send, and the unsent mark stays set.
  // RankListController::OnApiSuccess reads it after a later reply and calls this method again.
  if (!user) return;
  // The request outlives the dialog on the kept host when there is one.
  Component* host = DelayScheduler::FallbackHost();
  RewardReceiveApi api(host ? host->gameObject() : fallback);
  // The callback captures nothing, so it can run after the dialog that started the request has
  // closed. Success clears the unsent mark alone; the received mark stays.
  api.OnSuccess = [](const std::string&) {
    PrefsStore::SetBool(kRewardUnsent, false);
    PrefsStore::Save();
  };
  api.Request(user.get());
}

bool rank_rules::RewardReceiveUnsent() { return PrefsStore::GetBool(kRewardUnsent, false); }

// --- ChooseLeagueDialog -----------------------------------------------------------------------

float ChooseLeagueDialog::ProgressOf(int league) {
  // Shares of the 760 unit path that are filled, by league. League 3 gives 0.49, a bar 372.4 units
  // long. RegisterTemplate places the hooks from the same numbers, so bar and hooks stay aligned
  // when a share is changed.
  static constexpr float kBars[] = {0.085f, 0.275f, 0.49f, 0.732f, 1.0f};
  return kBars[std::clamp(league, 1, 5) - 1];
}

void ChooseLeagueDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<ChooseLeagueDialogContext>::SetContext(context);
  // Clamped because the level drives the hooks as well as the bar; without a context the first
  // league is assumed.
  const int own = selfContext ? std::clamp(selfContext->SelfLevel, 1, 5) : 1;
  if (Image* p = progress.get()) {
    RectTransform::Of(*p->gameObject())->SetSizeDelta({760 * ProgressOf(own), 28});
  }
  for (int k = 0; k < 5; ++k) {
    // The hooks up to the own league are shown: for league 3 these are k = 0, 1 and 2.
    if (SceneObject* h = hooks[static_cast<size_t>(k)].get()) h->SetActive(k < own);
    Button* b = leagueButtons[static_cast<size_t>(k)].get();
    if (!b) continue;
    b->onClick().RemoveAllListeners();
    // The league number is captured by value, as k changes while the loop goes on.
    b->onClick().AddListener([self = Ref<ChooseLeagueDialog>(this), league = k + 1] {
      ChooseLeagueDialog* d = self.get();
      if (!d) return;
      // The action is copied before Close, so calling it afterwards does not depend on the dialog
      // or its context still being there.
      auto act = d->selfContext ? d->selfContext->Act : nullptr;
      d->Close(true, true);
      if (act) act(league);
    });
  }
  if (Button* b = closeButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self = Ref<ChooseLeagueDialog>(this)] {
      if (ChooseLeagueDialog* d = self.get()) d->Close(true, true);
    });
  }
}

void ChooseLeagueDialog::RegisterTemplate() {
  RegisterDialog<ChooseLeagueDialog>(
      DialogNames::ChooseLeagueDialog, DialogOptions::Modal("Leagues"),
      [](DialogFrame& frame, ChooseLeagueDialog& dialog) {
        dialog.closeButton = frame.closeButton();
        SceneObject* path = frame.AddBlock("Path", 90);
        Image* track = UiKit::Panel(path, "Track", {760, 28}, "Sprites/card");
        track->SetColor(Color::FromBytes(0xC8, 0xC2, 0xE6));
        Image* bar = UiKit::Panel(track->gameObject(), "Progress", {760, 28}, "Sprites/card");
        RectTransform* r = RectTransform::Of(*bar->gameObject());
        // Anchor and pivot sit on the left edge, so a new width set in SetContext makes the bar
        // grow to the right. With a centred pivot it would grow both ways and miss the hooks.
        r->SetAnchors({0, 0.5f}, {0, 0.5f});
        r->SetPivot({0, 0.5f});
        r->SetAnchoredPosition({0, 0});
        bar->SetColor(Style::kSuccess);
        dialog.progress = bar;
        for (int k = 0; k < 5; ++k) {
          // The path runs from -380 to 380, and a hook is centred 24 units before the end of its
          // league's share. League 5 gives -380 + 760 - 24 = 356.
          const float x = -380 + 760 * ProgressOf(k + 1) - 24;
          Text* hook = Label(path, ("Hook" + std::to_string(k + 1)).c_str(), TextStyle::kHeading,
                             {60, 60}, {x, 40});
          hook->SetText("✓");
          hook->SetColor(Style::kSuccess);
          dialog.hooks[static_cast<size_t>(k)] = hook->gameObject();
        }
        // Built from 5 down to 1 so that the highest league is the top row. The buttons are still
        // stored by league, at k - 1, which is the order SetContext expects.
        for (int k = 5; k >= 1; --k) {
          SceneObject* row = frame.AddBlock("Row" + std::to_string(k), 150);
          Button* b = UiKit::MakeButton(row, "League" + std::to_string(k), "",
                                        ButtonKind::kSecondary, {760, 136});
          UiKit::Picture(b->gameObject(), "Icon", LeagueIconPath(k), {110, 110}, {-300, 0});
          Text* name = Label(b->gameObject(), "Name", TextStyle::kHeading, {460, 80}, {60, 0});
          name->SetText(std::string(LeagueName(k)) + " League");
          name->SetColor(Style::kTextDark);
          dialog.leagueButtons[static_cast<size_t>(k - 1)] = b;
        }
      });
}

// --- RankRewardDialog -------------------------------------------------------------------------

void RankRewardDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<RankRewardDialogContext>::SetContext(context);
  OnClick(collectButton, this, &RankRewardDialog::OnCollectClicked);
  // The close button runs the collect handler too, so closing pays the coins or leads on to the
  // promotion just as "Collect" does.
  OnClick(closeButton, this, &RankRewardDialog::OnCollectClicked);
  // Without a result the texts stay as the template made them, nothing is set aside, and
  // OnCollectClicked just closes the dialog.
  if (!selfContext || !selfContext->UserLastRankInfo) return;
  const WeeklyLastResult& last = *selfContext->UserLastRankInfo;
  const int current = selfContext->UserItemInfo ? selfContext->UserItemInfo->LeagueLevel : 0;
  const int stars = ParseInt(last.Starts), place = ParseInt(last.Ranking);
  // A negative or unreadable amount counts as 0 and takes the branch without coins below.
  coins = std::max(0, ParseInt(last.RewardCoins));
  // Compares last week's league with the present one. The result picks the title here and decides
  // in OnCollectClicked which dialog pays.
  change = LeagueChangeOf(last.LeagueLevel, current);
  const std::string drop =
      "Drop back to " + std::string(LeagueName(current)) + " League, good luck!";
  const int medalIndex = LeagueRankMedal(place);
  if (Image* m = medal.get()) {
    // A negative index means the place has no medal. The pictures are numbered from 1, so index 0
    // shows "Leagues/Medal/1".
    m->gameObject()->SetActive(medalIndex >= 0);
    if (medalIndex >= 0) m->SetSpritePath("Leagues/Medal/" + std::to_string(medalIndex + 1));
  }
  SetText(starsText, std::to_string(stars));
  Text* title = titleText.get();
  Text* button = collectButton.get() ? UiKit::ButtonLabel(*collectButton.get()) : nullptr;
  // With coins the place and amount are shown and the amount is set aside, unless an earlier one
  // is still waiting, which is then left as it is. Having the dialog filled a second time
  // therefore does not add the coins twice.
  if (coins > 0) {
    if (title) title->SetColor(Color::FromBytes(0xD5, 0x35, 0x42));
    SetText(titleText, change == LeagueChange::Down ? drop : "Congratulation!");
    SetText(placeText, "#" + std::to_string(place));
    SetText(coinsText, std::to_string(coins));
    if (button) button->SetText("Collect");
    // Kept until handed out, so a run that ends first still pays them once.
    if (rank_rules::PendingRewardCoins() == 0) rank_rules::SetPendingRewardCoins(coins);
  } else {
    if (title) title->SetColor(Color::FromBytes(0xAE, 0x49, 0x1F));
    SetText(titleText, change == LeagueChange::Invariant ? "Good luck next time"
                       : change == LeagueChange::Down    ? drop
                                                         : "Congratulation!");
    SetText(placeText, "--");
    SetText(coinsText, "--");
    if (button) button->SetText("Continue");
    // There is nothing to pay, so the reward counts as handed out and neither the button nor
    // Dispose tries to pay it.
    handedOut = true;
  }
  // Told on opening, not on collecting: from here the reward check of this week answers "received"
  // and the dialog is not offered again. The coins themselves are protected by the amount set
  // aside above.
  rank_rules::SendRewardReceived(gameObject());
}

void RankRewardDialog::OnCollectClicked() {
  if (!selfContext || !selfContext->UserLastRankInfo) {
    Close(true, true);
    return;
  }
  const int medalIndex = LeagueRankMedal(ParseInt(selfContext->UserLastRankInfo->Ranking));
  const bool up = change == LeagueChange::Up;
  int granted = 0;
  // Set before paying, so that the Dispose which follows Close does not pay as well. When the
  // player went up, it also stops Dispose from paying ahead of the promotion dialog.
  if (!handedOut) {
    handedOut = true;
    // Going up: the promotion dialog hands the coins out when it closes.
    if (!up) granted = rank_rules::GrantPendingReward();
  }
  // Shared copies are taken before Close because the promotion dialog needs the data after this
  // one has gone.
  auto last = selfContext->UserLastRankInfo;
  auto own = selfContext->UserItemInfo;
  Close(true, true);
  if (up) {
    // Opened after a promotion even when no coins were won; AddCoin is then 0 and the next dialog
    // pays nothing.
    DialogManager::ShowDialog(
        DialogNames::GetNewLeague,
        std::make_shared<GetNewLeagueDialogContext>(last, own, medalIndex, coins > 0 ? coins : 0),
        DialogShowMode::kStack);
  }
  (void)granted;
}

void RankRewardDialog::Dispose() {
  // Going away without collecting hands the coins out at once; the promotion dialog owns them
  // when it was opened.
  if (!handedOut) {
    handedOut = true;
    rank_rules::GrantPendingReward();
  }
  DialogBaseT<RankRewardDialogContext>::Dispose();
}

void RankRewardDialog::RegisterTemplate() {
  RegisterDialog<RankRewardDialog>(
      DialogNames::RankRewardDialog, DialogOptions::Modal("Last week"),
      [](DialogFrame& frame, RankRewardDialog& dialog) {
        dialog.closeButton = frame.closeButton();
        Text* title = frame.AddText("", TextStyle::kTitle, 110);
        title->gameObject()->SetName("Message");
        title->SetResizeTextForBestFit(true);
        dialog.titleText = title;
        SceneObject* medal = frame.AddBlock("Medal", 170);
        dialog.medal = UiKit::Picture(medal, "Picture", "Leagues/Medal/1", {140, 140});
        SceneObject* facts = frame.AddBlock("Facts", 220);
        const char* captions[] = {"Stars", "Place", "Coins"};
        // Runs parallel to the captions, so the order of both arrays must be the same. The rows
        // sit at y = 70, 0 and -70.
        Ref<Text>* values[] = {&dialog.starsText, &dialog.placeText, &dialog.coinsText};
        for (int i = 0; i < 3; ++i) {
          const float y = 70 - 70.0f * i;
          Text* c = Label(facts, captions[i], TextStyle::kBody, {360, 64}, {-200, y});
          c->SetAlignment(TextAnchor::kMiddleLeft);
          c->SetText(captions[i]);
          c->SetColor(Style::kTextMuted);
          Text* v = Label(c->gameObject(), "Value", TextStyle::kHeading, {360, 64}, {380, 0});
          v->SetAlignment(TextAnchor::kMiddleRight);
          *values[i] = v;
        }
        frame.AddSpace(Style::kSpaceM);
        dialog.collectButton = frame.AddButton("Collect", ButtonKind::kPrimary);
        dialog.collectButton.get()->gameObject()->SetName("CollectButton");
      });
}

// --- GetNewLeagueDialog -----------------------------------------------------------------------

void GetNewLeagueDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<GetNewLeagueDialogContext>::SetContext(context);
  OnClick(closeButton, this, &GetNewLeagueDialog::OnCloseClicked);
  if (!selfContext) return;
  // A missing or out of range level still has to give a league with a name and an icon, hence the
  // clamp to 1..5.
  const int current =
      std::clamp(selfContext->UserItemInfo ? selfContext->UserItemInfo->LeagueLevel : 1, 1, 5);
  if (Image* i = icon.get()) i->SetSpritePath(LeagueIconPath(current));
  SetText(nameText, std::string(LeagueName(current)) + " League");
  // Indexes above 3 share the picture of index 3, "Leagues/Medal/4"; a negative index hides the
  // medal.
  const int medalIndex = std::min(selfContext->LeagueRankMedal, 3);
  if (Image* m = medal.get()) {
    m->gameObject()->SetActive(medalIndex >= 0);
    if (medalIndex >= 0) m->SetSpritePath("Leagues/Medal/" + std::to_string(medalIndex + 1));
  }
  rank_rules::SendRewardReceived(gameObject());
}

void GetNewLeagueDialog::OnCloseClicked() {
  Close(true, true);
  // AddCoin merely tells whether there is something to pay; the amount comes from the preferences.
  // Paying clears it, so a second click adds nothing. Coins still waiting when a rank screen next
  // starts are paid there.
  if (selfContext && selfContext->AddCoin > 0) rank_rules::GrantPendingReward();
}

void GetNewLeagueDialog::RegisterTemplate() {
  RegisterDialog<GetNewLeagueDialog>(
      DialogNames::GetNewLeague, DialogOptions::Modal("New league!"),
      [](DialogFrame& frame, GetNewLeagueDialog& dialog) {
        dialog.closeButton = frame.closeButton();
        SceneObject* block = frame.AddBlock("Emblem", 340);
        dialog.icon = UiKit::Picture(block, "Icon", LeagueIconPath(2), {300, 300}, {-60, 0});
        dialog.medal = UiKit::Picture(block, "Medal", "Leagues/Medal/1", {130, 130}, {200, -80});
        Text* name = frame.AddText("", TextStyle::kTitle, 100);
        name->gameObject()->SetName("Name");
        dialog.nameText = name;
        frame.AddText("You have been promoted. Keep collecting stars!", TextStyle::kBody, 90);
        frame.AddSpace(Style::kSpaceM);
        Button* ok = frame.AddButton("Great!", ButtonKind::kPrimary);
        ok->gameObject()->SetName("OkButton");
        // This button is connected once, in the template, while SetContext connects the close
        // button. Both run the same handler, so both ways out pay the coins.
        ok->onClick().AddListener([weak = Ref<GetNewLeagueDialog>(&dialog)] {
          if (GetNewLeagueDialog* d = weak.get()) d->OnCloseClicked();
        });
      });
}

// --- LeagueHelpDialog and RankingUpDialog -------------------------------------------------------

void LeagueHelpDialog::RegisterTemplate() {
  RegisterDialog<LeagueHelpDialog>(
      DialogNames::LeagueHelpDialog, DialogOptions::Modal("Leagues"),
      [](DialogFrame& frame, LeagueHelpDialog&) {
        frame.AddText(
            "Every star you earn this week counts in your league. Groups are ranked by stars; "
            "the top ten win coins when the week ends on Monday.",
            TextStyle::kBody, 200);
        frame.AddText(
            "The first three places move up a league, the last three move down. Last week's "
            "winner stands out at the top this week. Try to get the first place, you won't "
            "regret it.",
            TextStyle::kBody, 230);
      });
}

void RankingUpDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<RankingUpDialogContext>::SetContext(context);
  // Falls back to a fixed text, since the dialog can be filled without a context.
  SetText(messageText, selfContext ? selfContext->Message : std::string("Ranking Up"));
  // The note closes itself after two seconds. The weak reference covers the case that it was
  // closed earlier by other means.
  DelayScheduler::Schedule(
      2.0f,
      [self = Ref<RankingUpDialog>(this)] {
        if (RankingUpDialog* d = self.get()) d->Close(true, true);
      },
      Ref<Component>(this));
}

void RankingUpDialog::RegisterTemplate() {
  RegisterDialog<RankingUpDialog>(RankingUpDialog::kName, DialogOptions::Modal("", false),
                                  [](DialogFrame& frame, RankingUpDialog& dialog) {
                                    dialog.messageText =
                                        frame.AddText("Ranking Up", TextStyle::kTitle, 120);
                                  });
}

// Registers the templates under the names that ShowDialog is called with in the rank code, so it
// has to run before any of these dialogs is asked for.
void RegisterRankDialogs() {
  UserRankDialog::RegisterTemplate();
  ChooseLeagueDialog::RegisterTemplate();
  RankRewardDialog::RegisterTemplate();
  GetNewLeagueDialog::RegisterTemplate();
  LeagueHelpDialog::RegisterTemplate();
  RankingUpDialog::RegisterTemplate();
}

}  // namespace qv

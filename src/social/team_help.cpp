// Hint help between team members: the ask panel, its rows and the inbox of received helps.
#include <algorithm>
#include <cctype>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/time/delay_scheduler.h"
#include "core/util/app_globals.h"
#include "economy/add_credits_action.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/server/server_api.h"
#include "services/server/team_api.h"
#include "social/team_records.h"
#include "social/team_rules.h"
#include "social/team_ui.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

// Row geometry in UI units. The Help button's x offset is derived from the row width: 880 / 2 -
// 150 = 290, so widening the row carries the button along with it.
constexpr float kRowWidth = 880;
constexpr float kAskRowHeight = 150;
// Used for both the bar background and its fill, so a fill amount of 1 covers the background
// exactly.
constexpr float kBarWidth = 420;

// Takes its arguments by value because it lowercases them in place. Two empty strings compare
// equal, so a caller with no user id has to rule that case out first.
bool SameUser(std::string a, std::string b) {
  auto lower = [](std::string& s) {
    // The cast to unsigned char is required: std::tolower is undefined for negative values, which
    // bytes above 127 become where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  };
  lower(a);
  lower(b);
  return a == b;
}

}  // namespace

// --- TeamAskHelpItem ----------------------------------------------------------------------------

TeamAskHelpItem* TeamAskHelpItem::Create(SceneObject* content, int index) {
  // The index goes into the object's name and nowhere else; the row's identity for lookups is the
  // AskId in its record.
  Image* card = UiKit::Panel(content, "Ask" + std::to_string(index), {kRowWidth, kAskRowHeight},
                             "Sprites/card");
  SceneObject* row = card->gameObject();
  TeamAskHelpItem* item = row->AddComponent<TeamAskHelpItem>();
  Text* name = UiKit::PlacedLabel(row, "Name", TextStyle::kHeading, {460, 64}, {-170, 30});
  name->SetAlignment(TextAnchor::kMiddleLeft);
  // The name is player-chosen text, so markup typed into it is shown as plain characters instead
  // of being applied.
  name->SetSupportRichText(false);
  item->nameText = name;
  Image* bar = UiKit::Picture(row, "Progress", "Sprites/progress_bg", {kBarWidth, 32}, {-190, -34});
  bar->SetType(Image::Type::kSliced);
  Image* fill = UiKit::Picture(bar->gameObject(), "Fill", "Sprites/progress_fill", {kBarWidth, 32});
  fill->SetType(Image::Type::kFilled);
  // With a horizontal fill, ShowProgress needs to set just a fraction between 0 and 1; the image
  // itself is not resized.
  fill->SetFillMethod(FillMethod::kHorizontal);
  item->progressFill = fill;
  Text* count = UiKit::PlacedLabel(row, "Count", TextStyle::kCaption, {120, 44}, {90, -34});
  item->progressText = count;
  Button* help = UiKit::MakeButton(row, "HelpButton", "Help", ButtonKind::kPrimary,
                                   {Style::kButtonWidthSmall, Style::kButtonHeightSmall});
  RectTransform::Of(*help->gameObject())->SetAnchoredPosition({kRowWidth / 2 - 150, 0});
  item->helpBtn = help;
  return item;
}

// Binds a record and the click handler to the row. The record stays shared with the caller, so
// later changes to its counts are visible on both sides. With a null record the call stops after
// storing both arguments, leaving labels and button as they were.
void TeamAskHelpItem::SetAskHelpInfo(std::shared_ptr<AskHelpRecord> record,
                                     std::function<void(TeamAskHelpItem*)> onHelp) {
  askHelpInfo = std::move(record);
  callback = std::move(onHelp);
  if (!askHelpInfo) return;
  const std::string me = server_api::UserId();
  // While no user id is known, no row counts as the player's own. Without the empty check, a
  // record that has no UserId would be labelled "You" and lose its Help button.
  const bool mine = !me.empty() && SameUser(askHelpInfo->UserId, me);
  if (Button* b = helpBtn.get()) b->gameObject()->SetActive(!mine);
  if (Text* t = nameText.get()) t->SetText(mine ? "You" : askHelpInfo->Name);
  ShowProgress();
  // Status 1 is the value HelpedSuccess writes after a help goes through, so a record that arrives
  // with it gets the same greyed "Helped" look and ignores clicks.
  if (askHelpInfo->Status == 1) {
    isAbleHelpClick = false;
    ShowHelped();
  }
  if (Button* b = helpBtn.get()) {
    // Old listeners go first so that binding the row again does not make one click call
    // OnHelpClick twice.
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, &TeamAskHelpItem::OnHelpClick);
  }
}

void TeamAskHelpItem::ShowProgress() {
  if (!askHelpInfo) return;
  if (Text* t = progressText.get()) {
    t->SetText(std::to_string(askHelpInfo->HelpCount) + " / " +
               std::to_string(askHelpInfo->TotalCount));
  }
  if (Image* f = progressFill.get()) {
    const int total = askHelpInfo->TotalCount;
    // The cast makes this a float division: 2 of 5 gives 0.4, where integers would give 0. A total
    // of zero or less shows an empty bar instead of dividing by it.
    f->SetFillAmount(total > 0 ? static_cast<float>(askHelpInfo->HelpCount) / total : 0.0f);
  }
}

// Changes appearance only; the button object stays active. Clicks are stopped by isAbleHelpClick,
// which both callers clear before coming here.
void TeamAskHelpItem::ShowHelped() {
  if (Button* b = helpBtn.get()) {
    if (Image* img = b->GetComponent<Image>()) img->SetSpritePath("Sprites/btn_disabled");
    if (Text* label = UiKit::ButtonLabel(*b)) {
      label->SetText("Helped");
      label->SetColor(Color::FromBytes(0x56, 0x56, 0x56));
    }
  }
}

// Applies a successful help locally, without fetching the list again. The record must change
// before ShowProgress runs: at 2 / 5 the row then reads 3 / 5. HelpOthers also reads the raised
// HelpCount straight afterwards to decide whether the ask is complete.
void TeamAskHelpItem::HelpedSuccess() {
  if (askHelpInfo) {
    askHelpInfo->HelpCount += 1;
    askHelpInfo->Status = 1;
  }
  isAbleHelpClick = false;
  ShowHelped();
  ShowProgress();
  TeamDataStore::AddHelpCount();
}

// Reopens both click gates. HelpOthers uses it when it gives up before sending a request, since no
// reply will arrive to clear isAskClicked.
void TeamAskHelpItem::HelpFail() {
  isAskClicked = false;
  isAbleHelpClick = true;
}

// Two flags guard the click: isAskClicked means a help is in progress, isAbleHelpClick turns false
// once this ask has been helped. The daily limit is tested before isAskClicked is set, so hitting
// the limit does not leave the row locked.
void TeamAskHelpItem::OnHelpClick() {
  if (isAskClicked || !isAbleHelpClick) return;
  if (!TeamDataStore::MayHelpNow()) {
    team_ui::Toast("You have helped others 10 times today.");
    team_ui::Report(true, "team_page", "help", "10_today", "team_help_max");
    return;
  }
  // Set before the callback runs, because HelpOthers may call HelpFail, which has to be able to
  // clear it again.
  isAskClicked = true;
  if (callback) callback(this);
}

// --- TeamAskHelpPanel ---------------------------------------------------------------------------

void TeamAskHelpPanel::Init() {
  if (Button* b = askButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, &TeamAskHelpPanel::OnAskClicked);
  }
  if (Button* b = receivedBoxButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, &TeamAskHelpPanel::OnInboxClicked);
  }
  auto& events = AppGlobals::EventDispatcher();
  // The listening_ flag records whether a registration exists, so a repeated Init ends with one
  // event listener and OnDestroy knows if there is one to remove.
  if (listening_) {
    events.RemoveEventListener(EventNames::RECEIVE_HELP_SUCCESS, this,
                               &TeamAskHelpPanel::OnReceiveHelpSuccess);
  }
  events.AddEventListener(EventNames::RECEIVE_HELP_SUCCESS, this,
                          &TeamAskHelpPanel::OnReceiveHelpSuccess);
  listening_ = true;
  RefreshAskButton();
  if (SceneObject* l = loadingImg.get()) l->SetActive(true);
  // Cancels a load still waiting from an earlier Init, so that one delayed load is pending at
  // most. The task holds a Ref and does nothing if the panel is gone when the delay ends.
  StopAllTasks();
  StartTask(DelayScheduler::DoTask(
      [self = Ref<TeamAskHelpPanel>(this)] {
        if (TeamAskHelpPanel* p = self.get()) {
          p->LoadAskList();
          p->LoadReceivedCount();
        }
      },
      kLoadDelay));
}

// The clock-hand sequence loops without end and the dispatcher holds a pointer to this panel, so
// both have to be released here or they would go on using a destroyed object.
void TeamAskHelpPanel::OnDestroy() {
  StopAllTasks();
  hands_.Kill();
  if (listening_) {
    AppGlobals::EventDispatcher().RemoveEventListener(EventNames::RECEIVE_HELP_SUCCESS, this,
                                                      &TeamAskHelpPanel::OnReceiveHelpSuccess);
    listening_ = false;
  }
}

// The event carries the number of hints still waiting, sent by ReceivedHelpDialog whenever it
// rebuilds its rows. The value replaces the old count; 0 hides the badge.
void TeamAskHelpPanel::OnReceiveHelpSuccess(AppEvent<int>& event) {
  receivedCount = event.data();
  ShowReceivedCount(false);
}

void TeamAskHelpPanel::OnJoinTeam() {
  gameObject()->SetActive(true);
  Init();
}

// Besides blanking the view, this resets what the loaders test: LoadAskList skips its request
// while askItemList has rows, and LoadReceivedCount while receivedCount is above 0. Leftovers
// would keep the old team's data on screen after joining another.
void TeamAskHelpPanel::OnQuitTeam() {
  team_ui::ClearRows(content.get());
  askItemList.clear();
  askInfoList.clear();
  receivedCount = 0;
  if (Text* t = receivedCountText.get()) t->SetText("");
  if (SceneObject* c = receivedCountContainer.get()) c->SetActive(false);
}

// Ends the waiting state. Clearing isCountDown stops the work in FixedUpdate, and killing hands_
// stops the endless clock animation before its object is hidden.
void TeamAskHelpPanel::SetCanAskLook() {
  isAbleAskForHelp = true;
  isCountDown = false;
  hands_.Kill();
  if (Image* img = askButtonImage.get()) img->SetSpritePath("Sprites/btn_primary");
  if (Text* t = askLabel.get()) t->gameObject()->SetActive(true);
  if (Text* t = remainTime.get()) t->gameObject()->SetActive(false);
  if (SceneObject* h = timeHands.get()) h->SetActive(false);
}

// Chooses between the waiting and the ready look by comparing the clock with the stored next ask
// time. With a next time of 1000, a clock at 940 starts a countdown from 60, while a clock at
// exactly 1000 already allows asking.
void TeamAskHelpPanel::RefreshAskButton() {
  const int t = TeamDataStore::GetNextCanAskTime();
  if (TeamDataStore::Now() < t) {
    isAbleAskForHelp = false;
    endTime = t;
    isCountDown = true;
    if (Image* img = askButtonImage.get()) img->SetSpritePath("Sprites/btn_disabled");
    if (Text* l = askLabel.get()) l->gameObject()->SetActive(false);
    if (Text* r = remainTime.get()) {
      r->gameObject()->SetActive(true);
      r->SetText(team_rules::FormatRemainTime(endTime - TeamDataStore::Now()));
    }
    if (SceneObject* clock = timeHands.get()) clock->SetActive(true);
    if (SceneObject* h = timeHand.get()) {
      // A sequence from an earlier refresh must end first, or two of them would turn the same
      // hand. The angle is then reset so the new one starts from a known position.
      hands_.Kill();
      h->transform().SetLocalEulerAngles({0, 0, 1});
      hands_ = Sequence::Create();
      hands_.Append(DOLocalRotate(h->transform(), {0, 0, -90}, 0.3f));
      // A turn of 0.3 s plus a rest of 0.7 s makes the hand tick once per second.
      hands_.AppendInterval(0.7f);
      hands_.SetEase(Ease::kInOutBack);
      // A loop count of -1 repeats until hands_ is killed. The incremental mode lets a loop
      // continue from where the last one ended instead of snapping back.
      hands_.SetLoops(-1, LoopType::kIncremental);
    }
  } else {
    SetCanAskLook();
  }
}

void TeamAskHelpPanel::FixedUpdate() {
  if (!isCountDown) return;
  // The remainder is worked out from the clock on every step, not counted down, so skipped or late
  // steps cannot make the display drift.
  const int remaining = endTime - TeamDataStore::Now();
  if (remaining > 0) {
    if (Text* r = remainTime.get()) r->SetText(team_rules::FormatRemainTime(remaining));
    return;
  }
  if (Text* r = remainTime.get()) r->SetText("Ask");
  if (Button* b = askButton.get()) b->SetInteractable(true);
  SetCanAskLook();
}

bool TeamAskHelpPanel::CheckHasTeam() {
  if (TeamDataStore::HasTeam()) return true;
  team_ui::Toast("Please join a team first!");
  team_ui::Report(true, "team_page", "no_team", "", "team_help_unjoin");
  return false;
}

// isSendClicked blocks further taps until the request ends. SendAsk clears it on each of its ways
// out: full inbox, success and error. A new early return there must clear it as well, or the
// button stops responding.
void TeamAskHelpPanel::OnAskClicked() {
  if (isSendClicked) return;
  if (!CheckHasTeam()) return;
  if (!isAbleAskForHelp) {
    team_ui::Toast("You have to wait until you can request hints.");
    return;
  }
  isSendClicked = true;
  SendAsk();
  team_ui::Report(true, "team_page", "clk_ask", "");
}

void TeamAskHelpPanel::SendAsk() {
  // Checks the last known count before asking the server. No reply follows on this path, so the
  // click flag is released here.
  if (receivedCount >= team_rules::kInboxFull) {
    team_ui::Toast("Your inbox is full!");
    isSendClicked = false;
    ShowReceivedCount(false);
    team_ui::Report(true, "team_page", "ask_help", "box_full", "team_ask_help_full");
    return;
  }
  if (SceneObject* l = loadingImg.get()) l->SetActive(true);
  // The replies arrive later, when the panel may be gone, so the callbacks hold a Ref and check it
  // instead of capturing this.
  Ref<TeamAskHelpPanel> self(this);
  HelpSendApi api(gameObject());
  api.HoldWhileUnreachable = false;
  api.OnSuccess = [self](const std::string&) {
    TeamAskHelpPanel* p = self.get();
    if (!p) return;
    // Must come before RefreshAskButton, which reads the stored time to start the countdown; the
    // other way round the button would still look ready.
    TeamDataStore::SetNextCanAskTime();
    p->isSendClicked = false;
    p->RefreshAskButton();
    auto own = std::make_shared<AskHelpRecord>();
    own->Name = "You";
    own->TotalCount = HelpSendApi::HELP_COUNT;
    // The id is needed twice: AddMyAskHelpItem finds the player's earlier ask by it, and
    // SetAskHelpInfo uses it to show "You" and hide the Help button.
    own->UserId = server_api::UserId();
    p->AddMyAskHelpItem(own);
    if (SceneObject* l = p->loadingImg.get()) l->SetActive(false);
    team_ui::Report(true, "team_page", "ask_help", "succ", "team_ask_help_success");
    AppGlobals::EventDispatcher().DispatchEvent(EventNames::ASK_HELP_SUCCESS);
  };
  api.OnError = [self](const std::string&, int code) {
    TeamAskHelpPanel* p = self.get();
    if (!p) return;
    p->isSendClicked = false;
    if (SceneObject* l = p->loadingImg.get()) l->SetActive(false);
    team_ui::Toast(team_rules::AskError(code));
    // The server's answer overrides the local count. Raising it to kInboxFull makes the next ask
    // stop at the check in SendAsk without a request.
    if (code == team_rules::kCodeInboxFull) p->ShowReceivedCount(true);
    team_ui::Report(true, "team_page", "ask_help", "fail_" + std::to_string(code),
                    "team_ask_fail_" + std::to_string(code));
  };
  api.Request();
}

// With full set, receivedCount itself is overwritten with the limit, not just the label. Otherwise
// the stored count is shown, and anything below 1 hides the badge.
void TeamAskHelpPanel::ShowReceivedCount(bool full) {
  if (full) receivedCount = team_rules::kInboxFull;
  SceneObject* badge = receivedCountContainer.get();
  Text* text = receivedCountText.get();
  if (!full && receivedCount < 1) {
    if (text) text->SetText("");
    if (badge) badge->SetActive(false);
    return;
  }
  if (text) text->SetText(std::to_string(receivedCount));
  if (badge) badge->SetActive(true);
}

void TeamAskHelpPanel::OnInboxClicked() {
  if (!CheckHasTeam()) return;
  if (!DialogManager::IsDialogShowing(DialogNames::ReceivedHelpDialog)) {
    DialogManager::ShowDialog(DialogNames::ReceivedHelpDialog, nullptr, DialogShowMode::kStack);
    team_ui::Report(true, "team_page", "help_box", "", "team_help_box");
  }
  team_ui::Report(true, "team_page", "clk_inbox", "");
}

void TeamAskHelpPanel::LoadAskList() {
  // Rows already on screen are kept, so a repeated Init does not fetch the list again. Emptying
  // askItemList, as OnQuitTeam does, is what permits a new load.
  if (!askItemList.empty()) {
    if (SceneObject* l = loadingImg.get()) l->SetActive(false);
    return;
  }
  if (!gameObject()->activeInHierarchy()) return;
  Ref<TeamAskHelpPanel> self(this);
  HelpSendListApi api(gameObject());
  api.OnSuccess = [self](const std::string& reply) {
    TeamAskHelpPanel* p = self.get();
    if (!p) return;
    p->askInfoList = team_replies::Asks(reply);
    if (!p->askInfoList.empty()) {
      p->ShowDataList(p->askInfoList);
    } else {
      team_ui::Toast("No players asked help.");
    }
    if (SceneObject* l = p->loadingImg.get()) l->SetActive(false);
  };
  api.OnError = [self](const std::string&, int) {
    TeamAskHelpPanel* p = self.get();
    if (!p) return;
    if (SceneObject* l = p->loadingImg.get()) l->SetActive(false);
    team_ui::Toast("Get ask list failed, please retry later");
  };
  api.Request();
  if (SceneObject* l = loadingImg.get()) l->SetActive(false);
}

void TeamAskHelpPanel::LoadReceivedCount() {
  // A positive count counts as loaded and is kept. Zero cannot be told apart from "not loaded
  // yet", so it leads to a new request.
  if (receivedCount > 0) return;
  if (!gameObject()->activeInHierarchy()) return;
  Ref<TeamAskHelpPanel> self(this);
  HelpReceiveListApi api(gameObject());
  api.OnSuccess = [self](const std::string& reply) {
    TeamAskHelpPanel* p = self.get();
    if (!p) return;
    p->receivedCount = static_cast<int>(team_replies::Helps(reply).size());
    p->ShowReceivedCount(false);
  };
  api.OnError = [self](const std::string&, int) {
    TeamAskHelpPanel* p = self.get();
    if (!p) return;
    if (Text* t = p->receivedCountText.get()) t->SetText("");
    if (SceneObject* c = p->receivedCountContainer.get()) c->SetActive(false);
  };
  api.Request();
}

// Builds one row and records it in askItemList, but leaves askInfoList and the layout to the
// caller, so that ShowDataList can lay out once after adding all its rows.
TeamAskHelpItem* TeamAskHelpPanel::AddRow(const std::shared_ptr<AskHelpRecord>& record) {
  static int serial = 0;
  TeamAskHelpItem* row =
      TeamAskHelpItem::Create(content.get(), record->AskId > 0 ? record->AskId : --serial);
  Ref<TeamAskHelpPanel> self(this);
  row->SetAskHelpInfo(record, [self](TeamAskHelpItem* item) {
    if (TeamAskHelpPanel* p = self.get()) p->HelpOthers(item);
  });
  askItemList.emplace_back(row);
  return row;
}

void TeamAskHelpPanel::ShowDataList(const std::vector<std::shared_ptr<AskHelpRecord>>& records) {
  team_ui::ClearRows(content.get());
  askItemList.clear();
  for (const auto& record : records) AddRow(record);
  team_ui::LayoutRows(content.get());
}

// Puts the player's new ask in the list and retires the earlier one with the same UserId, if
// found. The old row is still shrinking while the new one grows in.
void TeamAskHelpPanel::AddMyAskHelpItem(const std::shared_ptr<AskHelpRecord>& record) {
  auto same = std::find_if(askInfoList.begin(), askInfoList.end(),
                           [&](const auto& r) { return r && r->UserId == record->UserId; });
  if (same != askInfoList.end()) RemoveAskItem(*same);
  TeamAskHelpItem* row = AddRow(record);
  askInfoList.push_back(record);
  team_ui::LayoutRows(content.get());
  // Starts the row at zero size after the layout has placed it, then grows it to full size over
  // half a second.
  row->transform().SetLocalScale({0, 0, 1});
  DOScale(row->transform(), 1, 0.5f).SetEase(Ease::kOutSine);
}

void TeamAskHelpPanel::RemoveAskItem(const std::shared_ptr<AskHelpRecord>& record) {
  if (!record) return;
  const int askId = record->AskId;
  std::erase(askInfoList, record);
  auto it =
      std::find_if(askItemList.begin(), askItemList.end(), [&](const Ref<TeamAskHelpItem>& r) {
        return r && r->askHelpInfo && r->askHelpInfo->AskId == askId;
      });
  if (it == askItemList.end()) return;
  // Copied out because erasing the list entry invalidates the iterator, while the animation below
  // still needs the row.
  Ref<TeamAskHelpItem> row = *it;
  // Removed from the list at once, though the object stays visible until the animation ends, so
  // searches and the empty test in LoadAskList no longer count it.
  askItemList.erase(it);
  // The row shrinks away, then the rows below close up.
  Ref<TeamAskHelpPanel> self(this);
  Sequence seq = Sequence::Create();
  seq.AppendInterval(0.25f);
  seq.Append(DOScale(row->transform(), 0, 0.3f).SetEase(Ease::kInSine));
  // Runs after 0.25 s of waiting and 0.3 s of shrinking. Row and panel are checked separately
  // since either may be gone by then, and the row is deactivated before the layout runs.
  seq.AppendCallback([self, row] {
    if (TeamAskHelpItem* r = row.get()) r->gameObject()->SetActive(false);
    if (TeamAskHelpPanel* p = self.get()) team_ui::LayoutRows(p->content.get());
  });
}

// Reached through the row's callback from OnHelpClick, with isAskClicked already set. Each outcome
// here has to clear that flag: HelpFail when there is no team, otherwise the success or error
// reply.
void TeamAskHelpPanel::HelpOthers(TeamAskHelpItem* row) {
  if (!row) return;
  if (!CheckHasTeam()) {
    row->HelpFail();
    return;
  }
  if (SceneObject* l = loadingImg.get()) l->SetActive(true);
  tryHelpItem = row;
  Ref<TeamAskHelpPanel> self(this);
  Ref<TeamAskHelpItem> item(row);
  HelpAskApi api(gameObject());
  api.HoldWhileUnreachable = false;
  api.OnSuccess = [self, item](const std::string&) {
    TeamAskHelpPanel* p = self.get();
    TeamAskHelpItem* r = item.get();
    if (!p) return;
    if (SceneObject* l = p->loadingImg.get()) l->SetActive(false);
    if (r) {
      r->HelpedSuccess();
      r->isAskClicked = false;
      // Relies on HelpedSuccess having raised the count just above: an ask at 4 of 5 becomes 5 of
      // 5 and its row is removed, while one at 3 of 5 stays, marked "Helped".
      if (r->askHelpInfo && r->askHelpInfo->HelpCount >= r->askHelpInfo->TotalCount) {
        p->RemoveAskItem(r->askHelpInfo);
      }
    }
    AddCreditsAction::AddCredits(1, "team_help", nullptr, nullptr, true);
    team_ui::Report(true, "team_page", "help", "succ", "team_help_success");
  };
  api.OnError = [self, item](const std::string&, int code) {
    TeamAskHelpPanel* p = self.get();
    TeamAskHelpItem* r = item.get();
    if (!p) return;
    if (SceneObject* l = p->loadingImg.get()) l->SetActive(false);
    if (r) r->isAskClicked = false;
    team_ui::Toast(team_rules::HelpError(code));
    // Passes the server's verdict to TeamDataStore, which OnHelpClick consults through MayHelpNow
    // before sending anything.
    if (code == team_rules::kCodeHelpedEnoughToday) TeamDataStore::FillTodaysHelps();
    // These two codes mean the ask can no longer take help, so its row goes. After other errors
    // the row stays and can be clicked again.
    if (r && (code == team_rules::kCodeAskGone || code == team_rules::kCodeAskHasEnough)) {
      p->RemoveAskItem(r->askHelpInfo);
    }
    team_ui::Report(true, "team_page", "help", "err_" + std::to_string(code),
                    "team_help_failed_" + std::to_string(code));
  };
  team_ui::Report(true, "team_page", "givehelp", "");
  const auto& record = row->askHelpInfo;
  api.Request(record ? record->AskId : 0, record ? record->UserId : std::string());
}

// --- inbox --------------------------------------------------------------------------------------

void TeamReceivedHelpItem::SetReceivedHelpInfo(std::shared_ptr<HelpRecord> record,
                                               std::function<void(TeamReceivedHelpItem*)> onClaim) {
  receiveHelpInfo = std::move(record);
  callback = std::move(onClaim);
  if (Text* t = nameText.get()) t->SetText(receiveHelpInfo ? receiveHelpInfo->Name : "");
  if (Button* b = receiveBtn.get()) {
    // Cleared first so that a rebound row reports one claim per click.
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, &TeamReceivedHelpItem::OnReceiveClicked);
  }
}

// The limit is tested before isBtnClick is set, so a player who is turned away can try again on
// the same row after using some hints. Once set, the flag blocks further clicks until the reply in
// Claim clears it.
void TeamReceivedHelpItem::OnReceiveClicked() {
  if (UserItems::GetHints() >= team_rules::kHintsHeldLimit) {
    team_ui::Toast("You already have more than 10 hints.");
    team_ui::Report(true, "team_page", "claim_hint", "full", "team_claim_hint_full");
    return;
  }
  if (isBtnClick) return;
  isBtnClick = true;
  if (callback) callback(this);
}

// Fetches the received helps anew each time a context is set. The reply ends in one of three
// views: the rows, a tip that there are none, or the same label used for an error message.
void ReceivedHelpDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<TeamInfoDialogContext>::SetContext(context);
  if (Button* b = closeButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self = Ref<ReceivedHelpDialog>(this)] {
      if (ReceivedHelpDialog* d = self.get()) d->Close(true, true);
    });
  }
  if (Text* t = noDataTip.get()) t->gameObject()->SetActive(false);
  if (SceneObject* l = loadingImage.get()) l->SetActive(true);
  Ref<ReceivedHelpDialog> self(this);
  HelpReceiveListApi api(gameObject());
  api.OnSuccess = [self](const std::string& reply) {
    ReceivedHelpDialog* d = self.get();
    if (!d) return;
    d->listData = team_replies::Helps(reply);
    if (!d->listData.empty()) {
      if (Text* t = d->noDataTip.get()) t->gameObject()->SetActive(false);
      d->SetListData();
    } else if (Text* t = d->noDataTip.get()) {
      t->SetText("You don't have any extra hints!");
      t->gameObject()->SetActive(true);
    }
    if (SceneObject* l = d->loadingImage.get()) l->SetActive(false);
  };
  api.OnError = [self](const std::string&, int) {
    ReceivedHelpDialog* d = self.get();
    if (!d) return;
    if (Text* t = d->noDataTip.get()) {
      t->SetText("Get received hints failed, please retry later!");
      t->gameObject()->SetActive(true);
    }
    if (SceneObject* l = d->loadingImage.get()) l->SetActive(false);
  };
  api.Request();
}

void ReceivedHelpDialog::Dispose() {
  if (Button* b = closeButton.get()) b->onClick().RemoveAllListeners();
  DialogBaseT<TeamInfoDialogContext>::Dispose();
}

// Rebuilds every row from listData, both after loading and after a claim, so listData must be up
// to date before the call.
void ReceivedHelpDialog::SetListData() {
  team_ui::ClearRows(content.get());
  itemList.clear();
  for (const auto& record : listData) {
    Image* card = UiKit::Panel(content.get(), "Help" + std::to_string(record->ReceiveHelpId),
                               {760, 130}, "Sprites/card");
    SceneObject* row = card->gameObject();
    TeamReceivedHelpItem* item = row->AddComponent<TeamReceivedHelpItem>();
    Text* name = UiKit::PlacedLabel(row, "Name", TextStyle::kBody, {440, 64}, {-130, 0});
    name->SetAlignment(TextAnchor::kMiddleLeft);
    name->SetSupportRichText(false);
    item->nameText = name;
    Button* claim = UiKit::MakeButton(row, "ClaimButton", "Claim", ButtonKind::kPrimary,
                                      {Style::kButtonWidthSmall, Style::kButtonHeightSmall});
    RectTransform::Of(*claim->gameObject())->SetAnchoredPosition({240, 0});
    item->receiveBtn = claim;
    Ref<ReceivedHelpDialog> self(this);
    item->SetReceivedHelpInfo(record, [self](TeamReceivedHelpItem* r) {
      if (ReceivedHelpDialog* d = self.get()) d->Claim(r);
    });
    // Has to follow SetReceivedHelpInfo, which writes the bare name into the same label and would
    // overwrite this sentence.
    if (Text* t = item->nameText.get()) t->SetText(record->Name + " sent you a hint");
    itemList.emplace_back(item);
  }
  team_ui::LayoutRows(content.get());
  // Tells TeamAskHelpPanel how many hints remain so its badge follows the dialog. Claiming the
  // last one sends 0, which hides the badge.
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::RECEIVE_HELP_SUCCESS,
                                                  static_cast<int>(itemList.size()));
}

void ReceivedHelpDialog::Claim(TeamReceivedHelpItem* row) {
  if (!row || !row->receiveHelpInfo) return;
  if (SceneObject* l = loadingImage.get()) l->SetActive(true);
  TryTeamReceivedHelpItem = row;
  // The id is copied now because the rows may be rebuilt before the reply arrives; the callback
  // then finds the record by id rather than through the row.
  const int helpId = row->receiveHelpInfo->ReceiveHelpId;
  Ref<ReceivedHelpDialog> self(this);
  Ref<TeamReceivedHelpItem> item(row);
  HelpReceiveApi api(gameObject());
  api.HoldWhileUnreachable = false;
  api.OnSuccess = [self, item, helpId](const std::string&) {
    ReceivedHelpDialog* d = self.get();
    if (!d) return;
    auto it = std::find_if(d->listData.begin(), d->listData.end(),
                           [&](const auto& r) { return r && r->ReceiveHelpId == helpId; });
    // Drops the claimed record locally in place of a new fetch. It has to happen before
    // SetListData, or the claimed hint would come back as a row and be counted in the event.
    if (it != d->listData.end()) d->listData.erase(it);
    UserItems::AddHints(1, true, true);
    d->SetListData();
    if (d->itemList.empty()) {
      if (Text* t = d->noDataTip.get()) {
        t->SetText("You don't have any extra hints!");
        t->gameObject()->SetActive(true);
      }
    }
    if (SceneObject* l = d->loadingImage.get()) l->SetActive(false);
    // SetListData has just cleared the old rows, so the claimed one may no longer exist; hence the
    // check through its Ref.
    if (TeamReceivedHelpItem* r = item.get()) r->isBtnClick = false;
    team_ui::Report(true, "team_page", "claim_hint", "succ", "team_claim_hint_sces");
  };
  api.OnError = [self, item](const std::string&, int) {
    ReceivedHelpDialog* d = self.get();
    // The record stays in listData and the row in place, so releasing the flag lets the player
    // claim the same hint again.
    if (TeamReceivedHelpItem* r = item.get()) r->isBtnClick = false;
    team_ui::Toast("Receive hint failed, please retry later");
    if (d) {
      if (SceneObject* l = d->loadingImage.get()) l->SetActive(false);
    }
    team_ui::Report(true, "team_page", "claim_hint", "err", "team_claim_hint_error");
  };
  team_ui::Report(true, "team_page", "receive_hint", "");
  api.Request(helpId);
}

// Ties the dialog name to a builder that creates the layout and fills the fields SetContext and
// SetListData work with: close button, row container, tip label and loading image.
void ReceivedHelpDialog::RegisterTemplate() {
  RegisterDialog<ReceivedHelpDialog>(
      DialogNames::ReceivedHelpDialog, DialogOptions::Modal("Hints from your team"),
      [](DialogFrame& frame, ReceivedHelpDialog& dialog) {
        dialog.closeButton = frame.closeButton();
        SceneObject* block = frame.AddBlock("List", 900);
        SceneObject* scroll = team_ui::ScrollList(block, "Scroll", {800, 900}, {0, 0});
        // Rows belong in the scroll view's inner content object, so content points there and not
        // at the scroll object itself.
        dialog.content = scroll->FindPath("Viewport/Content");
        Text* tip = UiKit::PlacedLabel(block, "NoData", TextStyle::kBody, {760, 120}, {0, 0});
        tip->SetAlignment(TextAnchor::kMiddleCenter);
        tip->gameObject()->SetActive(false);
        dialog.noDataTip = tip;
        dialog.loadingImage = team_ui::Loading(block);
      });
}

}  // namespace qv

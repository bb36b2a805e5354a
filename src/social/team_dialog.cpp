// The team page: its controller (the two views, membership flows) and the dialog that holds it.
#include "core/events/event_names.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "economy/add_credits_action.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "levels/level_controller.h"
#include "services/account/user_session.h"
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

// All sizes and positions here share one layout scale. A page is 904 wide (1000 - 96) and 1380
// high, so it reaches 690 either side of its middle; the 110-high tab row at 630 spans 575 to 685
// and stays just inside the top edge.
constexpr float kDialogWidth = 1000;
constexpr float kPagesHeight = 1380;
constexpr float kTabY = 630;

// Does nothing when the reference is empty, so callers may pass parts that were not set or are
// already gone.
void Show(const Ref<SceneObject>& object, bool on) {
  if (SceneObject* o = object.get()) o->SetActive(on);
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.get()) t->SetText(value);
}

// Takes both ids by value because it lowers them in place: "Ab1" and "aB1" both become "ab1" and
// match. The cast to unsigned char is required, since std::tolower has undefined behaviour for
// negative char values.
bool SameUserIgnoringCase(std::string a, std::string b) {
  for (std::string* s : {&a, &b}) {
    for (char& c : *s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return a == b;
}

// Selects tab `tab` of a tab row: its page on, its marker up, its button hidden.
void SelectTab(const std::vector<Ref<SceneObject>>& pages, const std::vector<Ref<Button>>& down,
               const std::vector<Ref<SceneObject>>& up, size_t tab) {
  // The three lists are matched by index, so tab 1 of three shows page 1 and marker 1, hides
  // button 1, and does the reverse for 0 and 2. The size checks let the button and marker lists be
  // shorter than the page list.
  for (size_t i = 0; i < pages.size(); ++i) {
    Show(pages[i], i == tab);
    if (i < up.size()) Show(up[i], i == tab);
    if (i < down.size() && down[i]) down[i]->gameObject()->SetActive(i != tab);
  }
}

}  // namespace

// --- TeamController -----------------------------------------------------------------------------

void TeamController::Start() {
  // The unlock is stored once the level is reached and is not taken back here, even if the highest
  // available level later reads lower.
  if (!PrefsStore::GetBool(kCreateUnlockedKey, false) &&
      LevelController::Instance().MaxAvailableLevel() >= kCreateUnlockLevel) {
    PrefsStore::SetBool(kCreateUnlockedKey, true);
  }
  // Whoever already belongs to a team never gets the join reward.
  if (TeamDataStore::GetClaimJoinReward() == 0 && TeamDataStore::GetJoinedTeam() > 0) {
    TeamDataStore::SetClaimJoinReward(1);
  }
  // Picks notice or view from stored state alone, before any server reply; the RefreshPage call at
  // the end then fills the chosen view.
  ShowEntryState();
  // Each listener added here has a matching removal in OnDestroy with the same event and method. A
  // new event needs a line in both places, or it would still point at this controller after it is
  // destroyed.
  auto& events = AppGlobals::EventDispatcher();
  events.AddEventListener(EventNames::TEAM_CREATE_SUCCESS, this, &TeamController::OnTeamCreated);
  events.AddEventListener(EventNames::TEAM_JOIN, this, &TeamController::JoinTeam);
  events.AddEventListener(EventNames::TEAM_QUIT, this, &TeamController::OnQuitEvent);
  events.AddEventListener(EventNames::LOGOUT_SETACTIVE, this, &TeamController::OnLogout);
  events.AddEventListener(EventNames::LOGIN_HAS_TEAM, this, &TeamController::OnLoginHasTeam);
  if (Button* b = myTeamInfo.get()) {
    b->onClick().AddListener(this, &TeamController::OnMyTeamInfoClicked);
  }
  if (Button* b = goJoinTeamBtn.get()) {
    b->onClick().AddListener(this, &TeamController::OnGoJoinClicked);
  }
  for (size_t i = 0; i < unjoinedDown.size(); ++i) {
    if (Button* b = unjoinedDown[i].get()) {
      // The index is captured by value because the loop variable is gone when the click comes, and
      // the controller through a Ref so that a late click finds null instead of a dead object.
      b->onClick().AddListener([self = Ref<TeamController>(this), i] {
        if (TeamController* c = self.get()) c->SelectUnjoinedTab(static_cast<int>(i));
      });
    }
  }
  // The order is fixed by BuildJoined: 0 is "My team", 1 is "Hints".
  if (joinedDown.size() == 2) {
    if (Button* b = joinedDown[0].get()) {
      b->onClick().AddListener(this, &TeamController::OnMyTeamClicked);
    }
    if (Button* b = joinedDown[1].get()) {
      b->onClick().AddListener(this, &TeamController::OnAskHelpClicked);
    }
  }
  // Both joined pages start hidden because the two tab handlers return early when their page is
  // already active; a page left on would make its first selection do nothing.
  for (const Ref<SceneObject>& page : joinedPages) Show(page, false);
  SelectUnjoinedTab(0);
  // Tells OnDestroy that there are listeners to remove; a controller destroyed before Start has
  // none.
  bound_ = true;
  // Not forced, yet the row lists are still empty on a first start, so this does ask the server.
  RefreshPage(false);
}

// Undoes what Start bound, and clearing bound_ first makes a second call harmless. The buttons
// lose their whole listener lists, so a handler added to them by other code would go as well.
void TeamController::OnDestroy() {
  if (!bound_) return;
  bound_ = false;
  auto& events = AppGlobals::EventDispatcher();
  events.RemoveEventListener(EventNames::TEAM_CREATE_SUCCESS, this, &TeamController::OnTeamCreated);
  events.RemoveEventListener(EventNames::TEAM_JOIN, this, &TeamController::JoinTeam);
  events.RemoveEventListener(EventNames::TEAM_QUIT, this, &TeamController::OnQuitEvent);
  events.RemoveEventListener(EventNames::LOGOUT_SETACTIVE, this, &TeamController::OnLogout);
  events.RemoveEventListener(EventNames::LOGIN_HAS_TEAM, this, &TeamController::OnLoginHasTeam);
  for (Button* b : {myTeamInfo.get(), goJoinTeamBtn.get()}) {
    if (b) b->onClick().RemoveAllListeners();
  }
  for (const auto& list : {unjoinedDown, joinedDown}) {
    for (const Ref<Button>& b : list) {
      if (b) b->onClick().RemoveAllListeners();
    }
  }
}

// Without a team, exactly one of the notice and the team-less view is shown, depending on whether
// the notice was dismissed before; OnGoJoinClicked stores that. With a team the notice is hidden
// whatever the stored flag says.
void TeamController::ShowEntryState() {
  if (!TeamDataStore::HasTeam()) {
    const bool noticeShown = PrefsStore::GetBool(kNoticeShownKey, false);
    Show(joinTeamNotice, !noticeShown);
    Show(UnJoinTeamContainer, noticeShown);
    Show(JoinedTeamContainer, false);
  } else {
    Show(joinTeamNotice, false);
    Show(JoinedTeamContainer, true);
    Show(UnJoinTeamContainer, false);
  }
}

// Switches the two views but leaves the notice alone, so callers that must get rid of it hide it
// themselves, as OnTeamCreated and OnLoginHasTeam do.
void TeamController::ShowViews(bool joined) {
  Show(JoinedTeamContainer, joined);
  Show(UnJoinTeamContainer, !joined);
}

void TeamController::SetLoading(bool on) { Show(loadingImg, on); }

void TeamController::SelectUnjoinedTab(int tab) {
  // A negative tab turns into a huge size_t, so the one range check below rejects both -1 and an
  // index past the end.
  const size_t i = static_cast<size_t>(tab);
  if (i >= unjoinedPages.size()) return;
  // Pressing the open tab again is ignored, except for tab 0: Start selects it while its page may
  // already be active, and the other pages still have to be hidden then.
  if (unjoinedPages[i] && unjoinedPages[i]->activeSelf() && tab != 0) return;
  SelectTab(unjoinedPages, unjoinedDown, unjoinedUp, i);
  // Tab 2 is "Hints" in the order BuildUnjoined adds them. Its panel is initialised on each switch
  // to the tab, not when the dialog opens.
  if (tab == 2) {
    if (TeamAskHelpPanel* p = unJoinedTeamHelpPanel.get()) p->Init();
  }
}

void TeamController::OnMyTeamClicked() {
  if (joinedPages.size() < 2) return;
  if (joinedPages[0] && joinedPages[0]->activeSelf()) return;
  SelectTab(joinedPages, joinedDown, joinedUp, 0);
}

void TeamController::OnAskHelpClicked() {
  if (joinedPages.size() < 2) return;
  // Skips only when the hints page is the sole one showing. If both pages were active, the
  // selection still runs and hides the first.
  if (joinedPages[1] && joinedPages[1]->activeSelf() && !joinedPages[0]->activeSelf()) return;
  SelectTab(joinedPages, joinedDown, joinedUp, 1);
  if (TeamAskHelpPanel* p = teamHelpPanel.get()) p->Init();
}

// Chooses the view from the stored team id: below 1 means no team and leads to the recommended
// list, anything else to the member list. Without force, rows that are already built are kept and
// nothing is asked again; force is for changes of membership, where the old rows belong to the
// wrong state.
void TeamController::RefreshPage(bool force) {
  const int id = TeamDataStore::GetJoinedTeam();
  if (id < 1) {
    // With rows present only the create form is initialised again. The views are not switched on
    // this path, so a caller that changed the stored team has to pass force.
    if (!force && !TeamsListItems.empty()) {
      if (TeamCreatePanel* p = teamCreatePanel.get()) p->Init();
      return;
    }
    ShowViews(false);
    SetLoading(true);
    RequestRecommendedTeams();
    if (TeamCreatePanel* p = teamCreatePanel.get()) p->Init();
    return;
  }
  // Even when the rows are reused, a player with a team lands on the hints tab; if that tab is
  // already open, the call returns without initialising the panel again.
  if (!force && !MemberListItems.empty()) {
    OnAskHelpClicked();
    return;
  }
  ShowViews(true);
  SetLoading(true);
  RequestMembers(id);
  OnAskHelpClicked();
}

void TeamController::RequestRecommendedTeams() {
  if (!gameObject()->activeInHierarchy()) return;
  // The reply may come after the dialog was destroyed, so the callbacks hold a Ref and check it
  // instead of capturing this.
  Ref<TeamController> self(this);
  TeamListApi api(gameObject());
  api.OnSuccess = [self](const std::string& reply) {
    TeamController* c = self.get();
    if (!c) return;
    c->SetLoading(false);
    std::vector<std::shared_ptr<TeamInfo>> teams = team_replies::Teams(reply);
    // The old row objects and the references to them are dropped together, so TeamsListItems
    // matches what is in the content and its emptiness can tell RefreshPage whether the list was
    // loaded.
    team_ui::ClearRows(c->teamsContent.get());
    c->TeamsListItems.clear();
    for (const auto& team : teams) {
      TeamsListItem* row = TeamsListItem::Create(c->teamsContent.get(), team->Id);
      row->Init(team, nullptr);
      c->TeamsListItems.emplace_back(row);
    }
    // Rows are placed once, after the last one is added.
    team_ui::LayoutRows(c->teamsContent.get());
    // The "no teams" text depends on a parsed reply, so it is not shown by a failed request, which
    // only raises a toast.
    Show(c->teamsEmpty, teams.empty());
  };
  api.OnError = [self](const std::string&, int) {
    team_ui::Toast("Recommend teams failed, please retry.");
    if (TeamController* c = self.get()) c->SetLoading(false);
  };
  api.Request();
  SetLoading(false);
}

void TeamController::RequestMembers(int teamId) {
  // An inactive controller sends nothing; the next RefreshPage that finds no member rows asks
  // again.
  if (!gameObject()->activeInHierarchy()) return;
  Ref<TeamController> self(this);
  TeamMemberListApi api(gameObject());
  api.OnSuccess = [self](const std::string& reply) {
    if (TeamController* c = self.get()) c->OnMembersReceived(reply);
  };
  api.OnError = [self](const std::string&, int code) {
    TeamController* c = self.get();
    if (!c) return;
    team_ui::Toast(team_rules::MemberListError(code));
    // The server no longer counts the player as a member, so the local state is cleared through
    // the quit path. Other errors keep the stored team, so a bad connection does not cost the
    // membership.
    if (code == team_rules::kCodeNotInTeam) {
      c->QuitTeam(nullptr);
    } else {
      c->SetLoading(false);
    }
  };
  api.Request(teamId, 1);
  SetLoading(false);
}

// Fills the header and goals, then checks that the player is really in the list before building
// rows. Each failed check goes to QuitTeam, which ends in the team-less view once the server
// confirms or says the player was no member.
void TeamController::OnMembersReceived(const std::string& reply) {
  // A null result leaves the page as it was: header, rows and stored team stay untouched.
  std::shared_ptr<TeamInfo> team = team_replies::MemberList(reply);
  if (!team) {
    SetLoading(false);
    return;
  }
  SetText(myTeamName, team->Name);
  if (Image* badge = myTeamBadge.get()) badge->SetSpritePath(team_ui::BadgePath(team->Badge));
  // Shown as count over limit: 12 members of at most 30 read "12/30".
  SetText(myTeamMemberCountText,
          std::to_string(team->MemberCount) + "/" + std::to_string(team->MemberLimit));
  // Kept for OnMyTeamInfoClicked, which hands this object to the team's details dialog; ApplyQuit
  // clears it.
  joinedTeamInfo = team;
  SetText(teamTargetValue, std::to_string(team->Progress) + "/" + std::to_string(team->Goal));
  SetText(teamTargetTips, "Below " + std::to_string(team->Goal) + " team will be disband");
  // A list without the player means the membership ended elsewhere (another device, a kick):
  // leave on the server too, so the stored team does not linger.
  if (!team->MemberInfos) {
    QuitTeam(nullptr);
    return;
  }
  // Without an id of their own the player cannot be looked up in the list, so this case is handled
  // before the search and gets its own message.
  const std::string me = server_api::UserId();
  if (me.empty()) {
    team_ui::Toast("Your account doesn't exist, please re-login.");
    QuitTeam(nullptr);
    return;
  }
  bool found = false;
  for (const auto& m : *team->MemberInfos) found = found || SameUserIgnoringCase(m->Id, me);
  if (!found) {
    QuitTeam(nullptr);
    return;
  }
  ShowMembers(*team->MemberInfos);
  SetLoading(false);
}

void TeamController::ShowMembers(const std::vector<std::shared_ptr<TeamMemberInfo>>& members) {
  // Called for every valid reply, so the rows of the previous one must go first or the members
  // would appear twice.
  team_ui::ClearRows(membersContent.get());
  MemberListItems.clear();
  const std::string me = server_api::UserId();
  int index = 0;
  for (const auto& member : members) {
    if (member->Id == me) {
      SetText(personTargetValue,
              std::to_string(member->Progress) + "/" + std::to_string(member->Goal));
      SetText(personTargetTips, "Below " + std::to_string(member->Goal) + " you will be kicked");
    }
    // The index passed to the row counts from 0 in the order of the reply, which is kept without
    // sorting.
    TeamMemberItem* row = TeamMemberItem::Create(membersContent.get(), index++);
    row->SetTeamMemberInfo(*member);
    MemberListItems.emplace_back(row);
  }
  team_ui::LayoutRows(membersContent.get(), 12);
}

// Runs when TEAM_JOIN is dispatched, so any part of the page can ask to join by sending the team.
// Nothing is stored until the server accepts; the work after that is in OnJoined.
void TeamController::JoinTeam(AppEvent<std::shared_ptr<TeamInfo>>& event) {
  std::shared_ptr<TeamInfo> team = event.data();
  if (!team) return;
  SetLoading(true);
  tryJoinTeamInfo = team;
  Ref<TeamController> self(this);
  TeamJoinApi api(gameObject());
  api.HoldWhileUnreachable = false;
  // The team itself is captured, so the reply is applied to the team it was asked for even if
  // tryJoinTeamInfo has been replaced by a later attempt.
  api.OnSuccess = [self, team](const std::string&) {
    if (TeamController* c = self.get()) c->OnJoined(team);
  };
  api.OnError = [self, team](const std::string&, int code) {
    // The toast and report do not need the controller, so the player still learns of the failure
    // after closing the page. With code 7 the report carries "failed_7" and "join_team_fail_7".
    team_ui::Toast(team_rules::JoinError(code, team->LevelLimit));
    team_ui::Report(true, "team_page", "join", "failed_" + std::to_string(code),
                    "join_team_fail_" + std::to_string(code));
    if (TeamController* c = self.get()) c->SetLoading(false);
  };
  api.Request(team->Id);
}

void TeamController::OnJoined(const std::shared_ptr<TeamInfo>& team) {
  SetLoading(false);
  // Stored before anything else reads it: a QuitTeam call without a team, such as one from the
  // member request below, takes its id from here.
  TeamDataStore::SaveJoinedTeam(team->Id);
  RequestMembers(team->Id);
  ShowViews(true);
  // The key defaults to true, so the very first join opens the "My team" tab to introduce the
  // team; later joins open the hints tab.
  if (PrefsStore::GetBool(kFirstJoinKey, true)) {
    PrefsStore::SetBool(kFirstJoinKey, false);
    OnMyTeamClicked();
  } else {
    if (TeamAskHelpPanel* p = teamHelpPanel.get()) p->OnJoinTeam();
    OnAskHelpClicked();
  }
  // 0 means the reward is still open and 1 that it is settled. The flag is not reset on quitting,
  // so leaving and joining again does not pay a second time. Start also sets it for players who
  // already had a team.
  if (TeamDataStore::GetClaimJoinReward() == 0) {
    AddCreditsAction::AddCredits(team_rules::kJoinRewardCoins, "team_join", nullptr, nullptr, true);
    TeamDataStore::SetClaimJoinReward(1);
  }
  // Sent after the new id is stored, so a listener that reads the stored team gets the new one.
  AppGlobals::EventDispatcher().DispatchEvent(EventNames::TEAM_ENTRY_UPDATE);
  team_ui::Report(true, "team_page", "join", "success_" + std::to_string(team->Id),
                  "join_team_success");
}

void TeamController::OnQuitEvent(AppEvent<std::shared_ptr<TeamInfo>>& event) {
  QuitTeam(event.data());
}

// Leaves the given team, or the stored one when called with null. Local state changes only in
// ApplyQuit, after the server's answer, so a failed call leaves the player in the team on both
// sides.
void TeamController::QuitTeam(const std::shared_ptr<TeamInfo>& team) {
  const int id = team ? team->Id : TeamDataStore::GetJoinedTeam();
  SetLoading(true);
  Ref<TeamController> self(this);
  TeamQuitApi api(gameObject());
  api.HoldWhileUnreachable = false;
  api.OnSuccess = [self](const std::string&) {
    if (TeamController* c = self.get()) c->ApplyQuit();
  };
  api.OnError = [self](const std::string&, int code) {
    TeamController* c = self.get();
    // Not being a member is the state that was wanted, so this error counts as success; treating
    // it as a failure would leave the stored team in place with no way to clear it.
    if (code == team_rules::kCodeNotInTeam) {
      if (c) c->ApplyQuit();
      return;
    }
    team_ui::Toast(team_rules::QuitError(code));
    team_ui::Report(true, "team_page", "quit", "failed_" + std::to_string(code), "quit_team_fail");
    if (c) c->SetLoading(false);
  };
  api.Request(id);
}

// Clears the membership on this side after the server agreed.
void TeamController::ApplyQuit() {
  SetLoading(false);
  ShowViews(false);
  // Must come before RefreshPage, which reads the stored id: with the old id still there it would
  // request the members of the team just left instead of the recommended teams.
  TeamDataStore::SaveJoinedTeam(0);
  if (TeamAskHelpPanel* p = teamHelpPanel.get()) p->OnQuitTeam();
  team_ui::ClearRows(membersContent.get());
  MemberListItems.clear();
  joinedTeamInfo = nullptr;
  // Forced, because recommended rows from before the join may still exist and would otherwise be
  // reused.
  RefreshPage(true);
  AppGlobals::EventDispatcher().DispatchEvent(EventNames::TEAM_ENTRY_UPDATE);
  team_ui::Report(true, "team_page", "quit", "succ", "quit_team_succ");
}

// The event carries only the new team's id, so the name, badge and members come from the member
// request that the forced refresh starts. No join reward is paid on this path.
void TeamController::OnTeamCreated(AppEvent<int>& event) {
  TeamDataStore::SaveJoinedTeam(event.data());
  Show(joinTeamNotice, false);
  RefreshPage(true);
  AppGlobals::EventDispatcher().DispatchEvent(EventNames::TEAM_ENTRY_UPDATE);
}

// Forgets the team on this device only. No quit request is sent, so the membership on the server
// is untouched by logging out.
void TeamController::OnLogout(AppEventBase&) {
  TeamDataStore::SaveJoinedTeam(0);
  if (TeamAskHelpPanel* p = teamHelpPanel.get()) p->OnQuitTeam();
  RefreshPage(true);
  AppGlobals::EventDispatcher().DispatchEvent(EventNames::TEAM_ENTRY_UPDATE);
}

// The event brings no team; the page relies on the id already being stored. RefreshPage reads it
// and has the last word on the view: with an id below 1 it would switch back to the team-less one.
void TeamController::OnLoginHasTeam(AppEventBase&) {
  ShowViews(true);
  Show(joinTeamNotice, false);
  AppGlobals::EventDispatcher().DispatchEvent(EventNames::TEAM_ENTRY_UPDATE);
  RefreshPage(true);
  DialogManager::ForceClose(DialogNames::TeamInfoDialog);
}

void TeamController::OnMyTeamInfoClicked() {
  if (!joinedTeamInfo || joinedTeamInfo->Name.empty()) {
    team_ui::Toast("Your team not exists, please join another!");
    QuitTeam(nullptr);
    return;
  }
  DialogManager::ShowDialog(DialogNames::TeamIntroduce,
                            std::make_shared<TeamInfoDialogContext>(joinedTeamInfo),
                            DialogShowMode::kStack);
}

void TeamController::OnGoJoinClicked() {
  Show(JoinedTeamContainer, false);
  Show(joinTeamNotice, false);
  Show(UnJoinTeamContainer, true);
  // Marks the notice as dismissed, so ShowEntryState goes straight to the team-less view from now
  // on, and saves at once so that the choice survives a run that ends abruptly.
  PrefsStore::SetBool(kNoticeShownKey, true);
  PrefsStore::Save();
  team_ui::Report(false, "team_page", "click_notice_join", "", "team_notice_join");
}

// --- TeamDialog ---------------------------------------------------------------------------------

void TeamDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  IpadAdaptedDialogBaseT<DialogContextBase>::SetContext(context);
  if (TeamController* c = teamController.get()) {
    // Not forced, so a dialog that gets a context again keeps rows it already has instead of
    // asking the server each time.
    if (c->isActiveAndEnabled()) c->RefreshPage(false);
  }
  if (Button* b = closeButton.get()) {
    // SetContext can run more than once on the same dialog; without this, every run would add
    // another close handler.
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self = Ref<TeamDialog>(this)] {
      if (TeamDialog* d = self.get()) d->Close(true, true);
    });
  }
}

void TeamDialog::Dispose() {
  if (Button* b = closeButton.get()) b->onClick().RemoveAllListeners();
  IpadAdaptedDialogBaseT<DialogContextBase>::Dispose();
}

namespace {

// One tab: its pressable button and, in the same place, the marker of the selected tab.
void AddTab(SceneObject* tabs, const std::string& name, const std::string& label, float x,
            float width, std::vector<Ref<Button>>& down, std::vector<Ref<SceneObject>>& up) {
  // The button and its marker lie exactly on each other, and SelectTab shows one of the two. As
  // each call appends to both lists, the order of the AddTab calls is the tab index and must match
  // the order in which the pages are listed.
  Button* b = UiKit::MakeButton(tabs, name + "Tab", label, ButtonKind::kSecondary, {width, 110});
  RectTransform::Of(*b->gameObject())->SetAnchoredPosition({x, 0});
  Image* on = UiKit::Picture(tabs, name + "TabOn", "Sprites/btn_accent", {width, 110}, {x, 0});
  on->SetType(Image::Type::kSliced);
  Text* t = UiKit::PlacedLabel(on->gameObject(), "Label", TextStyle::kButton, {width, 110}, {0, 0});
  t->SetAlignment(TextAnchor::kMiddleCenter);
  t->SetText(label);
  down.emplace_back(b);
  up.emplace_back(on->gameObject());
}

SceneObject* Page(SceneObject* parent, const char* name) {
  SceneObject* page = UiKit::Node(name, parent, {kDialogWidth - 96, kPagesHeight});
  return page;
}

Text* Caption(SceneObject* parent, const char* name, const std::string& text, TextStyle style,
              Vector2 size, Vector2 at, TextAnchor anchor = TextAnchor::kMiddleCenter) {
  Text* t = UiKit::PlacedLabel(parent, name, style, size, at);
  t->SetAlignment(anchor);
  t->SetText(text);
  return t;
}

// Builds the hints page for both views. Each call makes its own panel, so the joined and team-less
// versions keep separate buttons, lists and state, and the controller has to address the right
// one.
TeamAskHelpPanel* BuildHelpPanel(SceneObject* page) {
  TeamAskHelpPanel* panel = page->AddComponent<TeamAskHelpPanel>();
  // The hours, coins and daily limit are written out in this text, so a change to the actual rules
  // has to be repeated here.
  Caption(page, "About",
          "Ask your team for hints once every 6 hours. Helping a teammate earns you 1 coin, "
          "up to 10 times a day.",
          TextStyle::kCaption, {860, 120}, {0, 500});
  Button* ask = UiKit::MakeButton(page, "AskButton", "Ask for hints", ButtonKind::kPrimary,
                                  {440, Style::kButtonHeightLarge});
  RectTransform::Of(*ask->gameObject())->SetAnchoredPosition({-200, 340});
  panel->askButton = ask;
  panel->askButtonImage = ask->GetComponent<Image>();
  panel->askLabel = UiKit::ButtonLabel(*ask);
  Text* remain =
      Caption(ask->gameObject(), "RemainTime", "", TextStyle::kButton, {300, 100}, {40, 0});
  // The countdown and the clock start hidden, leaving only the button's label. Inside the 440-wide
  // button the clock spans -196 to -124 and the countdown -110 to 190, so they fit side by side
  // when shown.
  remain->gameObject()->SetActive(false);
  panel->remainTime = remain;
  // A small clock whose hand ticks round while the player waits.
  Image* clock = UiKit::Picture(ask->gameObject(), "Clock", "Sprites/circle", {72, 72}, {-160, 0});
  clock->SetColor(Style::kTextLight);
  SceneObject* hands = UiKit::Node("TimeHands", clock->gameObject(), {72, 72});
  // The hand sits 12 off the middle of its holder, and the holder is what the panel receives as
  // timeHand: rotating it sweeps the hand round, while rotating the picture would spin it in
  // place.
  Image* hand = UiKit::Picture(hands, "Hand", "Sprites/rounded", {10, 30}, {0, 12});
  hand->SetColor(Style::kDisabledDark);
  clock->gameObject()->SetActive(false);
  panel->timeHands = clock->gameObject();
  panel->timeHand = hands;
  Button* inbox = UiKit::MakeButton(page, "InboxButton", "Inbox", ButtonKind::kSecondary,
                                    {320, Style::kButtonHeightLarge});
  RectTransform::Of(*inbox->gameObject())->SetAnchoredPosition({230, 340});
  panel->receivedBoxButton = inbox;
  Image* badge =
      UiKit::Picture(inbox->gameObject(), "Badge", "Sprites/red_dot", {72, 72}, {150, 60});
  Text* count = Caption(badge->gameObject(), "Count", "", TextStyle::kCaption, {72, 72}, {0, 0});
  count->SetColor(Style::kTextLight);
  // Hidden with an empty count until the panel has a number to show.
  badge->gameObject()->SetActive(false);
  panel->receivedCountContainer = badge->gameObject();
  panel->receivedCountText = count;
  Caption(page, "ListHeading", "Teammates asking for hints", TextStyle::kHeading, {860, 80},
          {0, 200});
  SceneObject* list = team_ui::ScrollList(page, "List", {900, 780}, {0, -240});
  panel->content = list->FindPath("Viewport/Content");
  panel->loadingImg = team_ui::Loading(page);
  return panel;
}

void BuildUnjoined(SceneObject* container, TeamController& c) {
  SceneObject* tabs = UiKit::Node("Tabs", container, {kDialogWidth - 96, 110});
  RectTransform::Of(*tabs)->SetAnchoredPosition({0, kTabY});
  // The three 280-wide tabs at -300, 0 and 300 leave gaps of 20 and reach 440 either side, inside
  // the 904-wide row. Their order fixes the indices that SelectUnjoinedTab uses.
  AddTab(tabs, "Teams", "Teams", -300, 280, c.unjoinedDown, c.unjoinedUp);
  AddTab(tabs, "Create", "Create", 0, 280, c.unjoinedDown, c.unjoinedUp);
  AddTab(tabs, "Hints", "Hints", 300, 280, c.unjoinedDown, c.unjoinedUp);

  SceneObject* list = Page(container, "TeamList");
  TeamSearchPanel* search = list->AddComponent<TeamSearchPanel>();
  // The search row fits without overlap: the field spans -450 to 90, the button 110 to 320 and the
  // clear button 347 to 443.
  search->nameInputField =
      team_ui::MakeInput(list, "SearchInput", "Team name", {540, 110}, {-180, 500}, false);
  Button* find =
      UiKit::MakeButton(list, "SearchButton", "Search", ButtonKind::kPrimary, {210, 110});
  RectTransform::Of(*find->gameObject())->SetAnchoredPosition({215, 500});
  search->searchButton = find;
  Button* clear =
      UiKit::MakeButton(list, "ClearButton", "\u00d7", ButtonKind::kSecondary, {96, 96});
  RectTransform::Of(*clear->gameObject())->SetAnchoredPosition({395, 500});
  search->clearButton = clear;
  // Heading, recommended rows and the empty text share this parent, so the search panel, which
  // gets it below, can hide or show them as one. Its 1120 height around -130 ends at -690, the
  // bottom edge of the page.
  SceneObject* recommended = UiKit::Node("Recommended", list, {900, 1120});
  RectTransform::Of(*recommended)->SetAnchoredPosition({0, -130});
  Caption(recommended, "Heading", "Recommended teams", TextStyle::kHeading, {860, 80}, {0, 510});
  SceneObject* teams = team_ui::ScrollList(recommended, "List", {900, 1000}, {0, -50});
  c.teamsContent = teams->FindPath("Viewport/Content");
  Text* empty = Caption(recommended, "Empty", "No teams to join yet. Create the first one!",
                        TextStyle::kBody, {860, 100}, {0, 300});
  empty->SetColor(Style::kTextMuted);
  // Hidden until a reply arrives with no teams; otherwise it would claim there are none while the
  // list is still loading.
  empty->gameObject()->SetActive(false);
  c.teamsEmpty = empty->gameObject();
  search->recommended = recommended;
  // The results take the same area as the recommended list, so they are built hidden; both showing
  // at once would overlap.
  SceneObject* results = team_ui::ScrollList(list, "Results", {900, 1060}, {0, -140});
  results->SetActive(false);
  search->teamsScrollview = results;
  search->content = results->FindPath("Viewport/Content");
  Text* none =
      Caption(list, "NoResults", "No team has that name.", TextStyle::kBody, {860, 100}, {0, 300});
  none->gameObject()->SetActive(false);
  search->noResults = none->gameObject();
  Text* error = Caption(list, "ErrorTip", "The search failed, please retry.", TextStyle::kBody,
                        {860, 100}, {0, 300});
  error->gameObject()->SetActive(false);
  search->errorTip = error->gameObject();
  search->loadingImg = team_ui::Loading(list);

  SceneObject* create = Page(container, "Create");
  TeamCreatePanel* form = create->AddComponent<TeamCreatePanel>();
  Caption(create, "NameCaption", "Team name (3 to 18 characters)", TextStyle::kCaption, {840, 50},
          {0, 520}, TextAnchor::kMiddleLeft);
  form->nameInputField =
      team_ui::MakeInput(create, "NameInput", "Team name", {840, 110}, {0, 440}, false);
  Caption(create, "DescCaption", "Description (up to 120 characters)", TextStyle::kCaption,
          {840, 50}, {0, 350}, TextAnchor::kMiddleLeft);
  form->descInputField = team_ui::MakeInput(create, "DescInput", "What is your team about?",
                                            {840, 200}, {0, 220}, true);
  team_ui::Chooser stars = team_ui::MakeChooser(create, "Stars", "Stars to join", {0, 50});
  form->requireLevelLeft = stars.left;
  form->requireLevelRight = stars.right;
  form->requireLevelText = stars.value;
  team_ui::Chooser type = team_ui::MakeChooser(create, "Type", "Who may join", {0, -80});
  form->switchTypeLeft = type.left;
  form->switchTypeRight = type.right;
  form->switchTypeText = type.value;
  // Gives the chooser a value to show from the start; the stars chooser gets no text here.
  type.value->SetText("Open");
  // The price and the stars needed are literals, separate from whatever the form checks, so they
  // have to be changed together.
  Caption(create, "Cost", "Needs 1000 stars. Creating a team costs 500 coins.", TextStyle::kBody,
          {840, 100}, {0, -220});
  Button* make = UiKit::MakeButton(create, "CreateButton", "Create", ButtonKind::kPrimary,
                                   {Style::kButtonWidthLarge, Style::kButtonHeightLarge});
  RectTransform::Of(*make->gameObject())->SetAnchoredPosition({0, -380});
  form->createButton = make;
  form->loadingImg = team_ui::Loading(create);
  c.teamCreatePanel = form;

  SceneObject* help = Page(container, "AskHelp");
  c.unJoinedTeamHelpPanel = BuildHelpPanel(help);
  // Listed in the same order as the AddTab calls above: 0 teams, 1 create, 2 hints.
  // SelectUnjoinedTab relies on this, including its test for tab 2.
  c.unjoinedPages = {list, create, help};
}

void BuildJoined(SceneObject* container, TeamController& c) {
  SceneObject* tabs = UiKit::Node("Tabs", container, {kDialogWidth - 96, 110});
  RectTransform::Of(*tabs)->SetAnchoredPosition({0, kTabY});
  AddTab(tabs, "MyTeam", "My team", -220, 400, c.joinedDown, c.joinedUp);
  AddTab(tabs, "Hints", "Hints", 220, 400, c.joinedDown, c.joinedUp);

  SceneObject* mine = Page(container, "MyTeam");
  Image* header = UiKit::Panel(mine, "Header", {880, 180}, "Sprites/card");
  RectTransform::Of(*header->gameObject())->SetAnchoredPosition({0, 470});
  Text* name = Caption(header->gameObject(), "Name", "", TextStyle::kHeading, {480, 70}, {-50, 30},
                       TextAnchor::kMiddleLeft);
  // A team name is typed by players, so it is drawn literally; with rich text on, tags inside a
  // name would change how the header looks.
  name->SetSupportRichText(false);
  c.myTeamName = name;
  c.myTeamBadge =
      UiKit::Picture(header->gameObject(), "Badge", "Teams/Icon/1", {120, 120}, {-360, 0});
  c.myTeamMemberCountText = Caption(header->gameObject(), "Members", "", TextStyle::kBody,
                                    {480, 60}, {-50, -36}, TextAnchor::kMiddleLeft);
  Button* info = UiKit::MakeButton(header->gameObject(), "InfoButton", "Info",
                                   ButtonKind::kSecondary, {200, Style::kButtonHeightSmall});
  RectTransform::Of(*info->gameObject())->SetAnchoredPosition({310, 0});
  c.myTeamInfo = info;
  // Builds the two goal cards in one pass: side 0 is the team's at -225, side 1 the player's at
  // 225. At 430 wide they span -440 to -10 and 10 to 440. OnMembersReceived fills the first and
  // ShowMembers the second.
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -225.0f : 225.0f;
    Image* card =
        UiKit::Panel(mine, side == 0 ? "TeamTarget" : "PersonTarget", {430, 170}, "Sprites/card");
    RectTransform::Of(*card->gameObject())->SetAnchoredPosition({x, 280});
    Caption(card->gameObject(), "Caption", side == 0 ? "Team goal" : "Your goal",
            TextStyle::kCaption, {400, 44}, {0, 55});
    Text* value = Caption(card->gameObject(), "Value", "", TextStyle::kHeading, {400, 64}, {0, 5});
    Text* tips = Caption(card->gameObject(), "Tips", "", TextStyle::kCaption, {410, 44}, {0, -52});
    tips->SetColor(Style::kTextMuted);
    (side == 0 ? c.teamTargetValue : c.personTargetValue) = value;
    (side == 0 ? c.teamTargetTips : c.personTargetTips) = tips;
  }
  Caption(mine, "MembersHeading", "Members", TextStyle::kHeading, {860, 80}, {0, 150});
  SceneObject* members = team_ui::ScrollList(mine, "List", {900, 760}, {0, -290});
  c.membersContent = members->FindPath("Viewport/Content");

  SceneObject* help = Page(container, "AskHelp");
  c.teamHelpPanel = BuildHelpPanel(help);
  // Index 0 is the team page and 1 the hints page, as OnMyTeamClicked and OnAskHelpClicked assume.
  c.joinedPages = {mine, help};
}

}  // namespace

void TeamDialog::RegisterTemplate() {
  DialogOptions options = DialogOptions::Modal("Team");
  options.width = kDialogWidth;
  RegisterDialog<TeamDialog>(
      DialogNames::TeamDialog, options, [](DialogFrame& frame, TeamDialog& dialog) {
        dialog.closeButton = frame.closeButton();
        SceneObject* pages = frame.AddBlock("Pages", kPagesHeight);
        // The controller sits on the dialog's root and not on one of the views. Hiding a view
        // therefore does not deactivate it, which matters because its list requests are skipped
        // while its object is inactive.
        TeamController* c = frame.root()->AddComponent<TeamController>();
        dialog.teamController = c;
        SceneObject* unjoined = UiKit::Node("UnJoined", pages, {kDialogWidth - 96, kPagesHeight});
        SceneObject* joined = UiKit::Node("Joined", pages, {kDialogWidth - 96, kPagesHeight});
        c->UnJoinTeamContainer = unjoined;
        c->JoinedTeamContainer = joined;
        BuildUnjoined(unjoined, *c);
        BuildJoined(joined, *c);
        // The first visit's notice covers both views until it is dismissed.
        SceneObject* notice = UiKit::Node("Notice", pages, {kDialogWidth - 96, kPagesHeight});
        // The full-size image hides the views behind the card. The notice is created after them so
        // that it comes later among the children of the same parent.
        Image* cover = notice->AddComponent<Image>();
        cover->SetColor(Style::kSurface);
        Image* card = UiKit::Panel(notice, "Card", {860, 760}, "Sprites/card");
        RectTransform::Of(*card->gameObject())->SetAnchoredPosition({0, 200});
        UiKit::Picture(card->gameObject(), "Badge", "Teams/Icon/1", {180, 180}, {0, 230});
        // The 100 coins are plain text; the amount paid in OnJoined is
        // team_rules::kJoinRewardCoins, so the two must be kept equal.
        Caption(card->gameObject(), "Text",
                "Join a team! Teammates send each other hints, and your first team brings you "
                "100 coins.",
                TextStyle::kHeading, {760, 300}, {0, 0});
        Button* go =
            UiKit::MakeButton(card->gameObject(), "JoinButton", "Find a team", ButtonKind::kPrimary,
                              {Style::kButtonWidthLarge, Style::kButtonHeightLarge});
        RectTransform::Of(*go->gameObject())->SetAnchoredPosition({0, -250});
        c->joinTeamNotice = notice;
        c->goJoinTeamBtn = go;
        // One loading sign serves both views and is created last, after the notice; the search,
        // create and hints panels have their own.
        c->loadingImg = team_ui::Loading(pages);
      });
}

// Registers the page together with the dialogs around it. They are opened by name, as
// OnMyTeamInfoClicked does with TeamIntroduce, so this has to run before the first of them is
// shown.
void RegisterTeamDialogs() {
  TeamDialog::RegisterTemplate();
  TeamInfoDialog::RegisterTemplate();
  TeamIntroduceDialog::RegisterTemplate();
  QuitTeamConfirmDialog::RegisterTemplate();
  TeamInfoEditorDialog::RegisterTemplate();
  ReceivedHelpDialog::RegisterTemplate();
}

}  // namespace qv

// The dialogs of one team: the public view with joining, the player's own team, the leave
// confirmation and the editor.
#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/util/app_globals.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/account/user_session.h"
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

void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.get()) t->SetText(value);
}

template <class D>
void WireClose(D* dialog, Button* button) {
  if (!button) return;
  button->onClick().RemoveAllListeners();
  button->onClick().AddListener([self = Ref<D>(dialog)] {
    if (D* d = self.get()) d->Close(true, true);
  });
}

void ClearHandlers(std::initializer_list<Button*> buttons) {
  for (Button* b : buttons) {
    if (b) b->onClick().RemoveAllListeners();
  }
}

std::string Members(const TeamInfo& team) {
  return std::to_string(team.MemberCount) + "/" + std::to_string(team.MemberLimit);
}

// A line "Caption: value" whose value text is returned.
Text* InfoLine(SceneObject* parent, const char* name, const std::string& caption, float y) {
  SceneObject* row = UiKit::Node(name, parent, {800, 64});
  RectTransform::Of(*row)->SetAnchoredPosition({0, y});
  Text* c = UiKit::PlacedLabel(row, "Caption", TextStyle::kBody, {380, 64}, {-210, 0});
  c->SetAlignment(TextAnchor::kMiddleLeft);
  c->SetColor(Style::kTextMuted);
  c->SetText(caption);
  Text* v = UiKit::PlacedLabel(row, "Value", TextStyle::kHeading, {420, 64}, {190, 0});
  v->SetAlignment(TextAnchor::kMiddleRight);
  v->SetSupportRichText(false);
  return v;
}

// The badge and name of a team at the top of a dialog.
// The team's logo and name over its description, as both team pages open.
void TeamHeader(DialogFrame& frame, Ref<Image>& logo, Ref<Text>& name, Ref<Text>& description) {
  SceneObject* block = frame.AddBlock("Header", 170);
  logo = UiKit::Picture(block, "Logo", "Teams/Icon/1", {150, 150}, {-320, 0});
  Text* n = UiKit::PlacedLabel(block, "Name", TextStyle::kTitle, {600, 110}, {90, 0});
  n->SetAlignment(TextAnchor::kMiddleLeft);
  n->SetSupportRichText(false);
  n->SetResizeTextForBestFit(true);
  name = n;
  Text* desc = frame.AddText("", TextStyle::kBody, 130);
  desc->gameObject()->SetName("Description");
  desc->SetSupportRichText(false);
  description = desc;
}

void ShowDescription(const Ref<Text>& text, const std::string& description) {
  Text* t = text.get();
  if (!t) return;
  t->SetText(description.empty() ? "No description yet." : description);
  t->SetColor(description.empty() ? Style::kTextMuted : Style::kTextDark);
}

void ShowBadge(const Ref<Image>& logo, const TeamInfo& team) {
  if (Image* i = logo.get()) i->SetSpritePath(team_ui::BadgePath(team.Badge));
}

}  // namespace

// --- TeamInfoDialog -----------------------------------------------------------------------------

void TeamInfoDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<TeamInfoDialogContext>::SetContext(context);
  teamInfo = selfContext ? selfContext->TeamInfo : nullptr;
  WireClose(this, closeButton.get());
  if (Button* b = joinButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, &TeamInfoDialog::OnJoinClicked);
  }
  if (!teamInfo) return;
  const TeamInfo& team = *teamInfo;
  ShowBadge(logoImage, team);
  SetText(nameText, team.Name);
  SetText(membersText, Members(team));
  ShowDescription(descriptionText, team.Description);
  SetText(typeText, team.IsOpen ? "Open" : "Close");
  SetText(requireStarsText, std::to_string(team.LevelLimit));
  if (SceneObject* l = loadingImg.get()) l->SetActive(true);
  Ref<TeamInfoDialog> self(this);
  TeamMemberListApi api(gameObject());
  api.OnSuccess = [self](const std::string& reply) {
    TeamInfoDialog* d = self.get();
    if (!d) return;
    if (SceneObject* l = d->loadingImg.get()) l->SetActive(false);
    std::shared_ptr<TeamInfo> parsed = team_replies::MemberList(reply);
    if (!parsed || !parsed->MemberInfos) return;
    team_ui::ClearRows(d->content.get());
    int index = 0;
    for (const auto& member : *parsed->MemberInfos) {
      PersonItem::Create(d->content.get(), index++)->SetInfo(member);
    }
    team_ui::LayoutRows(d->content.get(), 10);
  };
  api.OnError = [self](const std::string&, int) {
    TeamInfoDialog* d = self.get();
    if (!d) return;
    if (SceneObject* l = d->loadingImg.get()) l->SetActive(false);
    team_ui::Toast("Get team members failed, please retry.");
  };
  api.Request(team.Id, 1);
}

void TeamInfoDialog::Dispose() {
  ClearHandlers({closeButton.get(), joinButton.get()});
  DialogBaseT<TeamInfoDialogContext>::Dispose();
}

void TeamInfoDialog::OnJoinClicked() {
  if (!teamInfo) return;
  if (auto problem =
          team_rules::CheckJoin(*teamInfo, UserItems::GetStars(), TeamDataStore::GetJoinedTeam())) {
    team_ui::Toast(*problem);
    return;
  }
  if (UserSession::IsLoggedIn()) {
    std::shared_ptr<TeamInfo> team = teamInfo;
    Close(true, true);
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::TEAM_JOIN, team);
  } else {
    DialogManager::ShowDialog(DialogNames::FbConnectGuideDialog, nullptr, DialogShowMode::kStack);
    team_ui::Report(false, "team_page", "join", "unlogin", "join_team_unlogin");
  }
}

void TeamInfoDialog::RegisterTemplate() {
  RegisterDialog<TeamInfoDialog>(
      DialogNames::TeamInfoDialog, DialogOptions::Modal(""),
      [](DialogFrame& frame, TeamInfoDialog& dialog) {
        dialog.closeButton = frame.closeButton();
        TeamHeader(frame, dialog.logoImage, dialog.nameText, dialog.descriptionText);
        SceneObject* facts = frame.AddBlock("Facts", 210);
        dialog.membersText = InfoLine(facts, "Members", "Members", 70);
        dialog.typeText = InfoLine(facts, "Type", "Who may join", 0);
        dialog.requireStarsText = InfoLine(facts, "Stars", "Stars needed", -70);
        SceneObject* block = frame.AddBlock("Members", 560);
        SceneObject* list = team_ui::ScrollList(block, "List", {800, 560}, {0, 0});
        dialog.content = list->FindPath("Viewport/Content");
        dialog.loadingImg = team_ui::Loading(block);
        frame.AddSpace(Style::kSpaceM);
        dialog.joinButton = frame.AddButton("Join", ButtonKind::kPrimary);
      });
}

// --- TeamIntroduceDialog ------------------------------------------------------------------------

void TeamIntroduceDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<TeamInfoDialogContext>::SetContext(context);
  teamInfo = selfContext ? selfContext->TeamInfo : nullptr;
  WireClose(this, closeButton.get());
  Ref<TeamIntroduceDialog> self(this);
  if (Button* b = leaveButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self] {
      TeamIntroduceDialog* d = self.get();
      if (!d || DialogManager::IsDialogShowing(DialogNames::QuitTeamConfirmDialog)) return;
      auto next = d->selfContext;
      d->Close(true, true);
      DialogManager::ShowDialog(DialogNames::QuitTeamConfirmDialog, next, DialogShowMode::kStack);
    });
  }
  if (Button* b = editButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self] {
      TeamIntroduceDialog* d = self.get();
      if (!d) return;
      auto team = d->teamInfo;
      d->Close(true, true);
      DialogManager::ShowDialog(DialogNames::TeamInfoEditorDialog,
                                std::make_shared<TeamInfoDialogContext>(team),
                                DialogShowMode::kStack);
    });
  }
  if (!teamInfo) return;
  const TeamInfo& team = *teamInfo;
  ShowBadge(logoImage, team);
  SetText(nameText, team.Name);
  SetText(membersText, Members(team));
  ShowDescription(descriptionText, team.Description);
  SetText(levelText, std::to_string(team.LevelLimit));
  SetText(typeText, team.IsOpen ? "Open" : "Close");
  SetText(scoreText, std::to_string(team.Score));
  SetText(helpText, std::to_string(team.WeeklyHelps));
}

void TeamIntroduceDialog::Dispose() {
  ClearHandlers({closeButton.get(), leaveButton.get(), editButton.get()});
  DialogBaseT<TeamInfoDialogContext>::Dispose();
}

void TeamIntroduceDialog::RegisterTemplate() {
  RegisterDialog<TeamIntroduceDialog>(
      DialogNames::TeamIntroduce, DialogOptions::Modal(""),
      [](DialogFrame& frame, TeamIntroduceDialog& dialog) {
        dialog.closeButton = frame.closeButton();
        TeamHeader(frame, dialog.logoImage, dialog.nameText, dialog.descriptionText);
        SceneObject* facts = frame.AddBlock("Facts", 350);
        dialog.membersText = InfoLine(facts, "Members", "Members", 140);
        dialog.typeText = InfoLine(facts, "Type", "Who may join", 70);
        dialog.levelText = InfoLine(facts, "Stars", "Stars needed", 0);
        dialog.scoreText = InfoLine(facts, "Score", "Team score", -70);
        dialog.helpText = InfoLine(facts, "Helps", "Helps this week", -140);
        frame.AddSpace(Style::kSpaceM);
        std::vector<Button*> row =
            frame.AddButtonRow({{"Leave", ButtonKind::kSecondary}, {"Edit", ButtonKind::kPrimary}});
        dialog.leaveButton = row[0];
        dialog.editButton = row[1];
      });
}

// --- QuitTeamConfirmDialog ----------------------------------------------------------------------

void QuitTeamConfirmDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<TeamInfoDialogContext>::SetContext(context);
  Ref<QuitTeamConfirmDialog> self(this);
  if (Button* b = noButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self] {
      QuitTeamConfirmDialog* d = self.get();
      if (!d) return;
      auto back = d->selfContext;
      d->Close(true, true);
      DialogManager::ShowDialog(DialogNames::TeamIntroduce, back, DialogShowMode::kStack);
    });
  }
  if (Button* b = yesButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self] {
      QuitTeamConfirmDialog* d = self.get();
      if (!d) return;
      std::shared_ptr<TeamInfo> team = d->selfContext ? d->selfContext->TeamInfo : nullptr;
      d->Close(true, true);
      AppGlobals::EventDispatcher().DispatchEventWith(EventNames::TEAM_QUIT, team);
    });
  }
}

void QuitTeamConfirmDialog::Dispose() {
  ClearHandlers({noButton.get(), yesButton.get()});
  DialogBaseT<TeamInfoDialogContext>::Dispose();
}

void QuitTeamConfirmDialog::RegisterTemplate() {
  RegisterDialog<QuitTeamConfirmDialog>(
      DialogNames::QuitTeamConfirmDialog, DialogOptions::Modal("Leave team", false),
      [](DialogFrame& frame, QuitTeamConfirmDialog& dialog) {
        frame.AddText("Do you really want to leave your team?");
        frame.AddSpace(Style::kSpaceM);
        std::vector<Button*> row =
            frame.AddButtonRow({{"No", ButtonKind::kSecondary}, {"Yes", ButtonKind::kPrimary}});
        dialog.noButton = row[0];
        dialog.yesButton = row[1];
      });
}

// --- TeamInfoEditorDialog -----------------------------------------------------------------------

void TeamInfoEditorDialog::ShowRequirement() {
  if (starRequireindex >= 0 && starRequireindex < static_cast<int>(stars.size())) {
    SetText(requireLevelText, std::to_string(stars[static_cast<size_t>(starRequireindex)]));
  }
}

void TeamInfoEditorDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<TeamInfoDialogContext>::SetContext(context);
  teamInfo = selfContext ? selfContext->TeamInfo : nullptr;
  stars = team_rules::kEditorStarChoices;
  if (teamInfo) {
    SetText(name, teamInfo->Name);
    SetText(requireLevelText, std::to_string(teamInfo->LevelLimit));
    starRequireindex = -1;
    for (size_t i = 0; i < stars.size(); ++i) {
      if (stars[i] == teamInfo->LevelLimit) {
        starRequireindex = static_cast<int>(i);
        break;
      }
    }
    teamSwitchType = teamInfo->IsOpen ? 1 : 0;
    SetText(switchTypeText, teamInfo->IsOpen ? "Open" : "Closed");
    // Editing starts from what the team says about itself.
    if (InputField* f = descInputField.get()) f->SetText(teamInfo->Description);
  }
  Ref<TeamInfoEditorDialog> self(this);
  auto wire = [self](Button* b, std::function<void(TeamInfoEditorDialog&)> op) {
    if (!b) return;
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self, op] {
      if (TeamInfoEditorDialog* d = self.get()) op(*d);
    });
  };
  const int count = static_cast<int>(stars.size());
  wire(requireLevelRight.get(), [count](TeamInfoEditorDialog& d) {
    d.starRequireindex = team_rules::NextIndex(d.starRequireindex, count);
    d.ShowRequirement();
  });
  wire(requireLevelLeft.get(), [count](TeamInfoEditorDialog& d) {
    d.starRequireindex = team_rules::PreviousIndex(d.starRequireindex, count);
    d.ShowRequirement();
  });
  auto flip = [](TeamInfoEditorDialog& d) {
    d.teamSwitchType = d.teamSwitchType == 1 ? 0 : 1;
    SetText(d.switchTypeText, d.teamSwitchType == 1 ? "Open" : "Closed");
  };
  wire(switchTypeLeft.get(), flip);
  wire(switchTypeRight.get(), flip);
  wire(saveButton.get(), [](TeamInfoEditorDialog& d) {
    if (d.isSaveClicked) return;
    d.isSaveClicked = true;
    d.SaveTeam();
  });
  wire(closeButton.get(), [](TeamInfoEditorDialog& d) {
    auto back = d.selfContext;
    d.Close(true, true);
    DialogManager::ShowDialog(DialogNames::TeamInfoDialog, back, DialogShowMode::kStack);
  });
}

void TeamInfoEditorDialog::SaveTeam() {
  const std::string desc = descInputField ? descInputField->text() : std::string();
  if (team_rules::CharCount(desc) > team_rules::kEditorDescriptionMax) {
    team_ui::Toast("Team description is too long.");
    isSaveClicked = false;
    return;
  }
  if (!teamInfo || teamInfo->Name.empty()) {
    isSaveClicked = false;
    return;
  }
  // A requirement the editor does not offer is kept as the team has it.
  const int limit = starRequireindex >= 0 && starRequireindex < static_cast<int>(stars.size())
                        ? stars[static_cast<size_t>(starRequireindex)]
                        : teamInfo->LevelLimit;
  const int type = teamSwitchType;
  if (SceneObject* l = loadingImg.get()) l->SetActive(true);
  Ref<TeamInfoEditorDialog> self(this);
  TeamSaveApi api(gameObject());
  api.HoldWhileUnreachable = false;
  api.OnSuccess = [self, desc, limit, type](const std::string& reply) {
    TeamInfoEditorDialog* d = self.get();
    if (!d) return;
    d->isSaveClicked = false;
    if (SceneObject* l = d->loadingImg.get()) l->SetActive(false);
    if (TeamSaveApi::ParseResponse(reply) < 1) {
      team_ui::Toast("Team update failed, please retry.");
      return;
    }
    std::shared_ptr<TeamInfo> team = d->teamInfo;
    d->Close(true, true);
    team->Description = desc;
    team->IsOpen = type != 0;
    team->LevelLimit = limit;
    DialogManager::ShowDialog(DialogNames::TeamInfoDialog,
                              std::make_shared<TeamInfoDialogContext>(team),
                              DialogShowMode::kStack);
  };
  api.OnError = [self](const std::string&, int) {
    TeamInfoEditorDialog* d = self.get();
    if (!d) return;
    if (SceneObject* l = d->loadingImg.get()) l->SetActive(false);
    d->isSaveClicked = false;
    team_ui::Toast("Team update failed, please retry.");
  };
  api.Request(teamInfo->Name, desc, limit, type, true);
}

void TeamInfoEditorDialog::Dispose() {
  ClearHandlers({requireLevelLeft.get(), requireLevelRight.get(), switchTypeLeft.get(),
                 switchTypeRight.get(), saveButton.get(), closeButton.get()});
  DialogBaseT<TeamInfoDialogContext>::Dispose();
}

void TeamInfoEditorDialog::RegisterTemplate() {
  RegisterDialog<TeamInfoEditorDialog>(
      DialogNames::TeamInfoEditorDialog, DialogOptions::Modal("Edit team"),
      [](DialogFrame& frame, TeamInfoEditorDialog& dialog) {
        dialog.closeButton = frame.closeButton();
        Text* n = frame.AddText("", TextStyle::kHeading, 90);
        n->gameObject()->SetName("Name");
        n->SetSupportRichText(false);
        dialog.name = n;
        SceneObject* block = frame.AddBlock("Form", 520);
        dialog.descInputField = team_ui::MakeInput(block, "DescInput", "What is your team about?",
                                                   {800, 220}, {0, 140}, true);
        team_ui::Chooser stars = team_ui::MakeChooser(block, "Stars", "Stars to join", {0, -60});
        dialog.requireLevelLeft = stars.left;
        dialog.requireLevelRight = stars.right;
        dialog.requireLevelText = stars.value;
        team_ui::Chooser type = team_ui::MakeChooser(block, "Type", "Who may join", {0, -190});
        dialog.switchTypeLeft = type.left;
        dialog.switchTypeRight = type.right;
        dialog.switchTypeText = type.value;
        dialog.loadingImg = team_ui::Loading(block);
        frame.AddSpace(Style::kSpaceM);
        dialog.saveButton = frame.AddButton("Save", ButtonKind::kPrimary);
      });
}

}  // namespace qv

// Team rows, the creation form and the search form of the team page.
#include <algorithm>
#include <cctype>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/util/app_globals.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_mask2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "platform/platform_bridge.h"
#include "services/account/user_session.h"
#include "services/analytics/behavior_log.h"
#include "services/server/server_api.h"
#include "services/server/team_api.h"
#include "social/team_records.h"
#include "social/team_rules.h"
#include "social/team_ui.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/dialogs/tip_controller.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {

namespace team_ui {

void Toast(const std::string& text) {
  if (text.empty()) return;
  if (TipController* tips = TipController::Instance()) tips->ShowTip(text);
}

void Report(bool realTime, const char* category, const char* action, const std::string& label,
            const std::string& behavior) {
  if (auto& bridge = AppGlobals::PlatformAPI) {
    if (realTime) {
      bridge->ReportRealTimeEvent(category, action, label);
    } else {
      bridge->ReportEvent(category, action, label);
    }
  }
  if (!behavior.empty()) BehaviorLog::recordUserBehavior(behavior, std::string_view{});
}

std::string BadgePath(int badge) {
  // Teams without a badge of their own show the first one.
  if (badge < 1 || badge > 8) badge = 1;
  return "Teams/Icon/" + std::to_string(badge);
}

void LayoutRows(SceneObject* content, float gap) {
  if (!content) return;
  float y = 0;
  for (SceneObject* child : content->Children()) {
    if (!child->activeSelf() || child->IsDestroyPending()) continue;
    RectTransform* rt = RectTransform::Of(*child);
    if (!rt) continue;
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetAnchoredPosition({0, -y});
    y += rt->sizeDelta().y + gap;
  }
  if (RectTransform* rt = RectTransform::Of(*content)) rt->SetSizeDelta({rt->sizeDelta().x, y});
}

void ClearRows(SceneObject* content) {
  if (!content) return;
  for (SceneObject* child : content->Children()) {
    child->SetActive(false);
    SceneObject::Destroy(child);
  }
}

SceneObject* ScrollList(SceneObject* parent, std::string name, Vector2 size, Vector2 at) {
  SceneObject* scroll = UiKit::Node(std::move(name), parent, size);
  RectTransform::Of(*scroll)->SetAnchoredPosition(at);
  SceneObject* viewport = UiKit::Node("Viewport", scroll);
  UiKit::Stretch(viewport);
  viewport->AddComponent<RectMask2D>();
  // The viewport catches drags between the rows.
  Image* catcher = viewport->AddComponent<Image>();
  catcher->SetColor(Color(1, 1, 1, 0));
  SceneObject* list = UiKit::Node("Content", viewport, {size.x, 0});
  RectTransform* listRect = RectTransform::Of(*list);
  listRect->SetAnchors({0, 1}, {1, 1});
  listRect->SetPivot({0.5f, 1});
  listRect->SetAnchoredPosition({0, 0});
  listRect->SetSizeDelta({0, 0});
  ScrollRect* scrollRect = scroll->AddComponent<ScrollRect>();
  scrollRect->SetViewport(RectTransform::Of(*viewport));
  scrollRect->SetContent(listRect);
  scrollRect->SetHorizontal(false);
  scrollRect->SetVertical(true);
  scrollRect->SetMovementType(ScrollMovementType::kElastic);
  return scroll;
}

SceneObject* Loading(SceneObject* parent) {
  Text* pill = UiKit::Pill(parent, "Loading", "Loading…", {360, 96});
  SceneObject* object = pill->gameObject();
  while (object->parent() && object->parent() != parent) object = object->parent();
  object->SetActive(false);
  return object;
}

Chooser MakeChooser(SceneObject* parent, std::string name, const std::string& caption, Vector2 at) {
  SceneObject* row = UiKit::Node(std::move(name), parent, {840, 110});
  RectTransform::Of(*row)->SetAnchoredPosition(at);
  Text* label = UiKit::PlacedLabel(row, "Caption", TextStyle::kBody, {360, 96}, {-240, 0});
  label->SetAlignment(TextAnchor::kMiddleLeft);
  label->SetText(caption);
  Chooser c;
  c.left = UiKit::MakeButton(row, "Left", "<", ButtonKind::kSecondary, {96, 96});
  RectTransform::Of(*c.left->gameObject())->SetAnchoredPosition({40, 0});
  c.value = UiKit::PlacedLabel(row, "Value", TextStyle::kHeading, {220, 96}, {200, 0});
  c.value->SetAlignment(TextAnchor::kMiddleCenter);
  c.right = UiKit::MakeButton(row, "Right", ">", ButtonKind::kSecondary, {96, 96});
  RectTransform::Of(*c.right->gameObject())->SetAnchoredPosition({360, 0});
  return c;
}

InputField* MakeInput(SceneObject* parent, const char* name, const char* placeholder, Vector2 size,
                      Vector2 at, bool multiLine) {
  SceneObject* object = UiKit::Node(name, parent, size);
  RectTransform::Of(*object)->SetAnchoredPosition(at);
  Image* bg = object->AddComponent<Image>();
  bg->SetSpritePath("Sprites/input_field");
  bg->SetType(Image::Type::kSliced);
  InputField* field = object->AddComponent<InputField>();
  field->SetTargetGraphic(bg);
  const Vector2 inner{size.x - 2 * Style::kSpaceL, size.y - 2 * Style::kSpaceS};
  Text* hint = UiKit::Label(object, "Placeholder", placeholder, TextStyle::kBody, inner);
  hint->SetColor(Style::kTextMuted);
  hint->SetAlignment(multiLine ? TextAnchor::kUpperLeft : TextAnchor::kMiddleLeft);
  Text* text = UiKit::Label(object, "Text", "", TextStyle::kBody, inner);
  text->SetAlignment(multiLine ? TextAnchor::kUpperLeft : TextAnchor::kMiddleLeft);
  text->SetResizeTextForBestFit(false);
  field->SetTextComponent(text);
  field->SetPlaceholder(hint);
  field->SetLineType(multiLine ? InputLineType::kMultiLineSubmit : InputLineType::kSingleLine);
  return field;
}

}  // namespace team_ui

namespace {

constexpr float kRowWidth = 880;
constexpr float kRowHeight = 150;

SceneObject* Card(SceneObject* content, const std::string& name, float height,
                  float width = kRowWidth) {
  Image* card = UiKit::Panel(content, name, {width, height}, "Sprites/card");
  return card->gameObject();
}

Text* RowLabel(SceneObject* row, const char* name, TextStyle style, Vector2 size, Vector2 at,
               TextAnchor anchor = TextAnchor::kMiddleLeft) {
  Text* t = UiKit::PlacedLabel(row, name, style, size, at);
  t->SetAlignment(anchor);
  t->SetSupportRichText(false);
  return t;
}

}  // namespace

// --- TeamsListItem ------------------------------------------------------------------------------

Vector2 TeamsListItem::FitIcon(Vector2 native, float limit) {
  const float larger = std::max(native.x, native.y);
  if (larger <= 0) return native;
  const float scale = std::min(limit / larger, 1.0f);
  return {native.x * scale, native.y * scale};
}

TeamsListItem* TeamsListItem::Create(SceneObject* content, int index) {
  SceneObject* row = Card(content, "Team" + std::to_string(index), kRowHeight);
  TeamsListItem* item = row->AddComponent<TeamsListItem>();
  Button* whole = row->AddComponent<Button>();
  item->itemButton = whole;
  item->icon =
      UiKit::Picture(row, "Icon", "Teams/Icon/1", {kIconSize, kIconSize}, {-kRowWidth / 2 + 90, 0});
  item->nameText = RowLabel(row, "Name", TextStyle::kHeading, {470, 70}, {-45, 22});
  item->membersText = RowLabel(row, "Members", TextStyle::kCaption, {470, 50}, {-45, -36});
  Button* join = UiKit::MakeButton(row, "JoinButton", "View", ButtonKind::kPrimary,
                                   {Style::kButtonWidthSmall, Style::kButtonHeightSmall});
  RectTransform::Of(*join->gameObject())->SetAnchoredPosition({kRowWidth / 2 - 150, 0});
  item->joinButton = join;
  return item;
}

void TeamsListItem::Init(std::shared_ptr<TeamInfo> team, std::function<void()> rowAction) {
  info = std::move(team);
  action = std::move(rowAction);
  if (!info) return;
  if (Image* i = icon.get()) {
    i->SetSpritePath(team_ui::BadgePath(info->Badge));
    i->SetNativeSize();
    if (RectTransform* rt = RectTransform::Of(*i->gameObject())) {
      rt->SetSizeDelta(FitIcon(rt->sizeDelta()));
    }
  }
  if (Text* t = nameText.get()) t->SetText(info->Name);
  if (Text* t = membersText.get()) {
    t->SetText(std::to_string(info->MemberCount) + "/" + std::to_string(info->MemberLimit));
  }
  for (Button* b : {joinButton.get(), itemButton.get()}) {
    if (!b) continue;
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, &TeamsListItem::OnClicked);
  }
}

void TeamsListItem::Dispose() {
  for (Button* b : {joinButton.get(), itemButton.get()}) {
    if (b) b->onClick().RemoveAllListeners();
  }
}

void TeamsListItem::OnClicked() {
  if (action) action();
  if (!info) return;
  DialogManager::ShowDialog(DialogNames::TeamInfoDialog,
                            std::make_shared<TeamInfoDialogContext>(info), DialogShowMode::kStack);
}

// --- TeamCreatePanel ----------------------------------------------------------------------------

void TeamCreatePanel::Init() {
  if (stars.empty()) stars = team_rules::kCreateStarChoices;
  auto wire = [this](Button* b, void (TeamCreatePanel::*op)()) {
    if (!b) return;
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, op);
  };
  wire(requireLevelRight.get(), &TeamCreatePanel::NextRequirement);
  wire(requireLevelLeft.get(), &TeamCreatePanel::PreviousRequirement);
  wire(switchTypeLeft.get(), &TeamCreatePanel::SwitchType);
  wire(switchTypeRight.get(), &TeamCreatePanel::SwitchType);
  wire(createButton.get(), &TeamCreatePanel::OnCreateClicked);
  if (Text* t = requireLevelText.get()) {
    t->SetText(std::to_string(stars[static_cast<size_t>(starRequireindex)]));
  }
}

void TeamCreatePanel::NextRequirement() {
  starRequireindex = team_rules::NextIndex(starRequireindex, static_cast<int>(stars.size()));
  if (Text* t = requireLevelText.get()) {
    t->SetText(std::to_string(stars[static_cast<size_t>(starRequireindex)]));
  }
}

void TeamCreatePanel::PreviousRequirement() {
  starRequireindex = team_rules::PreviousIndex(starRequireindex, static_cast<int>(stars.size()));
  if (Text* t = requireLevelText.get()) {
    t->SetText(std::to_string(stars[static_cast<size_t>(starRequireindex)]));
  }
}

void TeamCreatePanel::SwitchType() {
  teamSwitchType = teamSwitchType == 1 ? 0 : 1;
  if (Text* t = switchTypeText.get()) t->SetText(teamSwitchType == 1 ? "Open" : "Closed");
}

void TeamCreatePanel::Finish() {
  isCreateClicked = false;
  if (SceneObject* l = loadingImg.get()) l->SetActive(false);
}

void TeamCreatePanel::OnCreateClicked() {
  if (isCreateClicked) return;
  isCreateClicked = true;
  if (!UserSession::IsLoggedIn()) {
    DialogManager::ShowDialog(DialogNames::FbConnectGuideDialog, nullptr, DialogShowMode::kStack);
    team_ui::Report(false, "team_page", "create", "unlogin", "create_team_unlogin");
    isCreateClicked = false;
    return;
  }
  if (UserItems::GetStars() < team_rules::kCreateStars) {
    team_ui::Toast("Need to own 1000 stars before creating a team!");
    isCreateClicked = false;
    return;
  }
  if (UserItems::GetCredits() < team_rules::kCreateCoins) {
    team_ui::Toast("You don't have enough coins!");
    isCreateClicked = false;
    return;
  }
  if (SceneObject* l = loadingImg.get()) l->SetActive(true);
  CreateTeam();
}

void TeamCreatePanel::CreateTeam() {
  const std::string name = nameInputField ? nameInputField->text() : std::string();
  const std::string desc = descInputField ? descInputField->text() : std::string();
  if (auto problem = team_rules::CheckCreateTexts(name, desc)) {
    team_ui::Toast(*problem);
    Finish();
    return;
  }
  Ref<TeamCreatePanel> self(this);
  TeamSaveApi api(gameObject());
  api.HoldWhileUnreachable = false;
  api.OnSuccess = [self](const std::string& reply) {
    TeamCreatePanel* panel = self.get();
    if (!panel) return;
    const int id = TeamSaveApi::ParseResponse(reply);
    if (id > 0) {
      AppGlobals::EventDispatcher().DispatchEventWith(EventNames::TEAM_CREATE_SUCCESS, id);
      if (InputField* f = panel->nameInputField.get()) f->SetText("");
      if (InputField* f = panel->descInputField.get()) f->SetText("");
      panel->Finish();
      team_ui::Report(true, "team_page", "create", "success", "team_create_success");
      // Paid only once the server has the team.
      UserItems::AddCredits(-team_rules::kCreateCoins, "team_create", true, true);
    } else {
      panel->Finish();
      team_ui::Toast("Team create failed, please retry.");
      team_ui::Report(true, "team_page", "create", "failed_0", "team_create_failed");
    }
  };
  api.OnError = [self](const std::string&, int code) {
    TeamCreatePanel* panel = self.get();
    if (!panel) return;
    panel->Finish();
    team_ui::Toast(team_rules::CreateError(code));
    team_ui::Report(true, "team_page", "create", "failed_" + std::to_string(code),
                    "team_create_failed");
  };
  api.Request(name, desc, stars[static_cast<size_t>(starRequireindex)], teamSwitchType, false);
}

// --- TeamSearchPanel ----------------------------------------------------------------------------

void TeamSearchPanel::Init() {
  if (InputField* f = nameInputField.get()) {
    f->onValueChanged().RemoveAllListeners();
    f->onValueChanged().AddListener([self = Ref<TeamSearchPanel>(this)](const std::string&) {
      if (TeamSearchPanel* p = self.get()) p->NameChangeCheck();
    });
  }
  if (Button* b = searchButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, &TeamSearchPanel::OnSearchClicked);
    b->SetInteractable(nameInputField && !nameInputField->text().empty());
  }
  if (Button* b = clearButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, &TeamSearchPanel::OnClear);
  }
}

void TeamSearchPanel::NameChangeCheck() {
  InputField* f = nameInputField.get();
  if (!f) return;
  if (Button* b = searchButton.get()) b->SetInteractable(!f->text().empty());
  const std::string collapsed = team_rules::CollapseSpaces(f->text());
  if (collapsed != f->text()) f->SetText(collapsed);
}

void TeamSearchPanel::OnClear() {
  if (InputField* f = nameInputField.get()) f->SetText("");
  // Back to the recommended teams.
  if (SceneObject* s = teamsScrollview.get()) s->SetActive(false);
  if (SceneObject* n = noResults.get()) n->SetActive(false);
  if (SceneObject* e = errorTip.get()) e->SetActive(false);
  if (SceneObject* r = recommended.get()) r->SetActive(true);
}

void TeamSearchPanel::OnSearchClicked() {
  const std::string text = nameInputField ? nameInputField->text() : std::string();
  if (team_rules::CharCount(text) < team_rules::kSearchMin) {
    team_ui::Toast("At least three characters needed!");
    return;
  }
  Search(text);
}

void TeamSearchPanel::ShowResults(bool list, bool none, bool error) {
  if (SceneObject* s = teamsScrollview.get()) s->SetActive(list);
  if (SceneObject* n = noResults.get()) n->SetActive(none);
  if (SceneObject* e = errorTip.get()) e->SetActive(error);
  if (SceneObject* r = recommended.get()) r->SetActive(!list && !none && !error);
}

void TeamSearchPanel::Search(const std::string& keyword) {
  if (SceneObject* l = loadingImg.get()) l->SetActive(true);
  if (SceneObject* n = noResults.get()) n->SetActive(false);
  if (SceneObject* e = errorTip.get()) e->SetActive(false);
  Ref<TeamSearchPanel> self(this);
  TeamSearchApi api(gameObject());
  api.HoldWhileUnreachable = false;
  api.OnSuccess = [self](const std::string& reply) {
    TeamSearchPanel* p = self.get();
    if (!p) return;
    if (SceneObject* l = p->loadingImg.get()) l->SetActive(false);
    std::vector<std::shared_ptr<TeamInfo>> teams = team_replies::Teams(reply);
    if (teams.empty()) {
      p->ShowResults(false, true, false);
      return;
    }
    p->ShowResults(true, false, false);
    team_ui::ClearRows(p->content.get());
    for (size_t i = 0; i < teams.size(); ++i) {
      TeamsListItem* row = TeamsListItem::Create(p->content.get(), teams[i]->Id);
      row->Init(teams[i], nullptr);
      (void)i;
    }
    team_ui::LayoutRows(p->content.get());
  };
  api.OnError = [self](const std::string&, int) {
    TeamSearchPanel* p = self.get();
    if (!p) return;
    if (SceneObject* l = p->loadingImg.get()) l->SetActive(false);
    p->ShowResults(false, false, true);
  };
  api.Request(keyword);
}

// --- member rows
// ----------------------------------------------------------------------------------

TeamMemberItem* TeamMemberItem::Create(SceneObject* content, int index) {
  SceneObject* row = Card(content, "Member" + std::to_string(index), 120);
  TeamMemberItem* item = row->AddComponent<TeamMemberItem>();
  Image* badge =
      UiKit::Picture(row, "RankingBg", "Sprites/circle", {84, 84}, {-kRowWidth / 2 + 70, 0});
  badge->SetColor(Style::kSecondaryLight);
  item->rankingBg = badge;
  item->rankingText = RowLabel(badge->gameObject(), "Ranking", TextStyle::kCount, {84, 84}, {0, 0},
                               TextAnchor::kMiddleCenter);
  item->nameText = RowLabel(row, "Name", TextStyle::kHeading, {380, 64}, {-130, 20});
  item->leaderText = RowLabel(row, "Role", TextStyle::kCaption, {380, 44}, {-130, -32});
  item->levelsText =
      RowLabel(row, "Level", TextStyle::kBody, {170, 64}, {190, 0}, TextAnchor::kMiddleCenter);
  item->starsText =
      RowLabel(row, "Stars", TextStyle::kBody, {170, 64}, {350, 0}, TextAnchor::kMiddleCenter);
  item->changeTexts = {item->nameText, item->levelsText, item->starsText};
  return item;
}

void TeamMemberItem::SetTeamMemberInfo(const TeamMemberInfo& member) {
  if (Text* t = rankingText.get()) t->SetText(std::to_string(member.Order));
  if (Text* t = nameText.get()) t->SetText(member.Name);
  if (Text* t = levelsText.get()) t->SetText("Lv " + std::to_string(member.Level));
  if (Text* t = starsText.get()) t->SetText(std::to_string(member.TotalStars) + " \u2605");
  const std::string mine = server_api::UserId();
  const std::string theirs = member.Id;
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  if (!mine.empty() && lower(mine) == lower(theirs)) {
    if (Image* bg = rankingBg.get()) bg->SetColor(Style::kAccent);
    for (const Ref<Text>& t : changeTexts) {
      if (t) t->SetColor(Color::FromBytes(0x64, 0x16, 0x80));
    }
  }
  if (Text* t = leaderText.get()) t->SetText(member.IsLeader ? "leader" : "member");
}

PersonItem* PersonItem::Create(SceneObject* content, int index) {
  constexpr float kWidth = 780;
  SceneObject* row = Card(content, "Person" + std::to_string(index), 110, kWidth);
  PersonItem* item = row->AddComponent<PersonItem>();
  item->itemBg = row->GetComponent<Image>();
  item->serialIcon =
      UiKit::Picture(row, "Crown", "Sprites/shop_crown", {80, 80}, {-kWidth / 2 + 60, 0});
  item->orderText = RowLabel(row, "Order", TextStyle::kCount, {90, 80}, {-kWidth / 2 + 60, 0},
                             TextAnchor::kMiddleCenter);
  item->nameText = RowLabel(row, "Name", TextStyle::kHeading, {400, 70}, {-70, 0});
  item->starText =
      RowLabel(row, "Stars", TextStyle::kBody, {150, 64}, {190, 0}, TextAnchor::kMiddleRight);
  Text* lead =
      RowLabel(row, "Leader", TextStyle::kCaption, {110, 44}, {325, 0}, TextAnchor::kMiddleCenter);
  lead->SetText("Leader");
  lead->SetColor(Style::kAccentDark);
  item->leader = lead->gameObject();
  return item;
}

void PersonItem::SetInfo(std::shared_ptr<TeamMemberInfo> member) {
  Info = std::move(member);
  if (!Info) return;
  static const Color kCrowns[] = {Style::kCoinGold, Color::FromBytes(0xC0, 0xC4, 0xD6),
                                  Color::FromBytes(0xD9, 0x8E, 0x54)};
  const bool crown = Info->Order >= 1 && Info->Order <= 3;
  if (Image* i = serialIcon.get()) {
    i->gameObject()->SetActive(crown);
    if (crown) i->SetColor(kCrowns[Info->Order - 1]);
  }
  if (Text* t = orderText.get()) {
    t->gameObject()->SetActive(!crown);
    t->SetText(std::to_string(Info->Order));
  }
  if (Text* t = nameText.get()) t->SetText(Info->Name);
  if (Text* t = starText.get()) t->SetText(std::to_string(Info->TotalStars) + " \u2605");
  if (SceneObject* l = leader.get()) l->SetActive(Info->IsLeader);
  const std::string mine = server_api::UserId();
  if (!mine.empty() && mine == Info->Id) {
    if (Image* bg = itemBg.get()) bg->SetColor(Style::kCoinGoldLight);
  }
}

}  // namespace qv

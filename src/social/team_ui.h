/*
 * Declares the components and dialogs of the team screens and the state they keep between calls.
 * List rows hold their record and hand a click back through a stored callback, so the owner of the
 * list decides what happens. TeamController joins the parts: it holds the creation panel, two help
 * panels and both views, and takes joins, quits, creation, login and logout as events. Dialogs
 * receive their data through SetContext and end in Dispose.
 */
#pragma once
// The team screens: "TeamDialog" with its two views (no team: recommended teams and search,
// creation, hint help; in a team: my team and its members, hint help), the rows of team lists,
// the dialogs of one team (public view, own team, leave confirmation, editor) and the hint help
// panel with its inbox "ReceivedHelpDialog". Everything is asked of the game server afresh.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/app_event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_social.h"

namespace qv {

// The record types appear below only behind shared pointers and references, so these declarations
// are enough here; code that reads their fields also needs social/team_records.h.
class AskHelpRecord;
class Button;
class HelpRecord;
class Image;
class InputField;
class RectTransform;
class SceneObject;
class ScrollRect;
class Text;
class TeamController;
class TeamInfo;
class TeamMemberInfo;

// Shared helpers of the team screens.
namespace team_ui {
void Toast(const std::string& text);
// The platform event (real-time or not) and, when given, the behaviour log's event.
void Report(bool realTime, const char* category, const char* action, const std::string& label,
            const std::string& behavior = {});
// The packaged badge picture of a team.
std::string BadgePath(int badge);
// Rows of a list stacked from the top; the content grows to hold them.
void LayoutRows(SceneObject* content, float gap = 16);
// Only the content object is passed in, so a caller that also keeps its rows in a list, such as
// askItemList, has to empty that list itself.
void ClearRows(SceneObject* content);
// A vertical scroll list of `size` centred on `at`; its rows go under "Viewport/Content".
SceneObject* ScrollList(SceneObject* parent, std::string name, Vector2 size, Vector2 at);
// The "Loading" pill, hidden at first.
SceneObject* Loading(SceneObject* parent);
// A chooser "< value >" (its arrows "Left" and "Right", its text "Value") centred on `at`.
struct Chooser {
  // These are plain pointers that own nothing and start as null; the panels below keep their
  // buttons and texts in Ref fields instead.
  Button* left = nullptr;
  Button* right = nullptr;
  Text* value = nullptr;
};
// No handlers or values are passed in, so the caller has to connect both arrows and keep the index
// that team_rules::NextIndex and PreviousIndex step.
Chooser MakeChooser(SceneObject* parent, std::string name, const std::string& caption, Vector2 at);
InputField* MakeInput(SceneObject* parent, const char* name, const char* placeholder, Vector2 size,
                      Vector2 at, bool multiLine);
}  // namespace team_ui

class TeamsListItem : public Component {
 public:
  // Default limit of FitIcon: by its rule a 200 x 50 picture is shown at 100 x 25, and a 60 x 40
  // one keeps its size.
  static constexpr float kIconSize = 100;
  Ref<Image> icon;
  Ref<Text> nameText;
  Ref<Text> membersText;
  Ref<Button> joinButton;
  Ref<Button> itemButton;
  std::shared_ptr<TeamInfo> info;
  // Empty until it is set, and calling an empty std::function throws, so it has to be tested
  // before a click runs it.
  std::function<void()> action;

  void Init(std::shared_ptr<TeamInfo> team, std::function<void()> rowAction);
  // Can be called directly and again through OnDestroy, so it has to bear a second call.
  void Dispose();
  void OnDestroy() override { Dispose(); }
  // A picture of w x h shown at most kIconSize on its larger side, never enlarged.
  static Vector2 FitIcon(Vector2 native, float limit = kIconSize);
  static TeamsListItem* Create(SceneObject* content, int index);
  // Here *this has the static type of this class, so a class derived from it needs an override of
  // its own to be cloned as itself. The same holds for the other components below.
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void OnClicked();
};

class TeamCreatePanel : public Component {
 public:
  Ref<Button> createButton;
  Ref<InputField> nameInputField;
  Ref<InputField> descInputField;
  Ref<Button> requireLevelLeft, requireLevelRight;
  Ref<Text> requireLevelText;
  Ref<Button> switchTypeLeft, switchTypeRight;
  Ref<Text> switchTypeText;
  Ref<SceneObject> loadingImg;
  std::vector<int> stars;
  // An index into stars, which starts empty while this starts at 1; reading the entry needs a list
  // of at least two values.
  int starRequireindex = 1;
  int teamSwitchType = 1;
  bool isCreateClicked = false;

  void Init();
  void OnCreateClicked();
  void NextRequirement();
  void PreviousRequirement();
  // The type has one step method without a direction, unlike the star requirement with its next
  // and previous.
  void SwitchType();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void CreateTeam();
  void Finish();
};

class TeamSearchPanel : public Component {
 public:
  Ref<Button> searchButton;
  Ref<Button> clearButton;
  Ref<InputField> nameInputField;
  Ref<SceneObject> loadingImg;
  Ref<SceneObject> teamsScrollview;
  Ref<SceneObject> content;
  Ref<SceneObject> noResults;
  Ref<SceneObject> errorTip;
  // What the search shows over (the recommended list).
  Ref<SceneObject> recommended;

  // Start runs Init, so an owner that also calls Init makes it run twice, and whatever Init adds
  // must bear that.
  void Start() override { Init(); }
  void Init();
  void NameChangeCheck();
  void OnSearchClicked();
  void Search(const std::string& keyword);
  void OnClear();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  // All three states travel in one call, so code that turns one on also has to say what becomes of
  // the other two.
  void ShowResults(bool list, bool none, bool error);
};

// One row of the ask list. The callback receives the row itself, so a single handler with the
// shape of TeamAskHelpPanel::HelpOthers can serve the whole list, and HelpedSuccess and HelpFail
// let that handler tell the row how the help ended.
class TeamAskHelpItem : public Component {
 public:
  Ref<Text> nameText;
  Ref<Image> progressFill;
  Ref<Text> progressText;
  Ref<Button> helpBtn;
  std::shared_ptr<AskHelpRecord> askHelpInfo;
  bool isAskClicked = false;
  bool isAbleHelpClick = true;
  // The row is passed as a plain pointer that does not keep it alive, so a handler that waits for
  // a reply must not rely on that pointer afterwards.
  std::function<void(TeamAskHelpItem*)> callback;

  void SetAskHelpInfo(std::shared_ptr<AskHelpRecord> record,
                      std::function<void(TeamAskHelpItem*)> onHelp);
  void HelpedSuccess();
  void HelpFail();
  void OnHelpClick();
  static TeamAskHelpItem* Create(SceneObject* content, int index);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void ShowProgress();
  void ShowHelped();
};

// TeamController holds two panels of this class, one for each view, so the code here has to work
// with and without a team. OnJoinTeam and OnQuitTeam carry the change between the two states, and
// the fields below belong to one panel only.
class TeamAskHelpPanel : public Component {
 public:
  static constexpr float kLoadDelay = 0.5f;
  Ref<Button> askButton;
  Ref<Text> askLabel;
  Ref<Text> remainTime;
  Ref<Image> askButtonImage;
  Ref<SceneObject> timeHands;  // the clock shown while waiting
  Ref<SceneObject> timeHand;   // its turning hand
  Ref<Button> receivedBoxButton;
  Ref<Text> receivedCountText;
  Ref<SceneObject> receivedCountContainer;
  Ref<SceneObject> content;
  Ref<SceneObject> loadingImg;
  std::vector<Ref<TeamAskHelpItem>> askItemList;
  // Rows and records sit in two separate lists, so adding or removing an ask has to change both or
  // they describe different asks.
  std::vector<std::shared_ptr<AskHelpRecord>> askInfoList;
  Ref<TeamAskHelpItem> tryHelpItem;
  bool isSendClicked = false;
  bool isCountDown = false;
  bool isAbleAskForHelp = true;
  // If it is set from TeamDataStore::GetNextCanAskTime it is in server time, and the time left
  // must then be taken against TeamDataStore::Now rather than the device clock.
  int endTime = 0;
  int receivedCount = 0;

  void Init();
  void OnJoinTeam();
  void OnQuitTeam();
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnAskClicked();
  void OnInboxClicked();
  void ShowReceivedCount(bool full);
  // Static, so it can be asked without a panel and cannot depend on the state of one.
  static bool CheckHasTeam();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void RefreshAskButton();
  void SetCanAskLook();
  void SendAsk();
  void LoadAskList();
  void LoadReceivedCount();
  void ShowDataList(const std::vector<std::shared_ptr<AskHelpRecord>>& records);
  TeamAskHelpItem* AddRow(const std::shared_ptr<AskHelpRecord>& record);
  void AddMyAskHelpItem(const std::shared_ptr<AskHelpRecord>& record);
  void RemoveAskItem(const std::shared_ptr<AskHelpRecord>& record);
  void HelpOthers(TeamAskHelpItem* row);
  void OnReceiveHelpSuccess(AppEvent<int>& event);
  // Kept per panel, because two panels with their own OnReceiveHelpSuccess handler can exist side
  // by side.
  bool listening_ = false;
  // A member rather than a local, so that a later call such as OnDestroy can still reach an
  // animation started earlier.
  Sequence hands_;
};

// One row of the received helps. It follows the pattern of TeamAskHelpItem: the click handler gets
// the row, and ReceivedHelpDialog::Claim has the matching shape.
class TeamReceivedHelpItem : public Component {
 public:
  Ref<Text> nameText;
  Ref<Button> receiveBtn;
  std::shared_ptr<HelpRecord> receiveHelpInfo;
  bool isBtnClick = false;
  std::function<void(TeamReceivedHelpItem*)> callback;

  void SetReceivedHelpInfo(std::shared_ptr<HelpRecord> record,
                           std::function<void(TeamReceivedHelpItem*)> onClaim);
  void OnReceiveClicked();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class ReceivedHelpDialog : public DialogBaseT<TeamInfoDialogContext> {
 public:
  Ref<SceneObject> loadingImage;
  Ref<Button> closeButton;
  Ref<SceneObject> content;
  Ref<Text> noDataTip;
  std::vector<std::shared_ptr<HelpRecord>> listData;
  // Holds the rows apart from the records in listData, so a change to one list does not reach the
  // other by itself.
  std::vector<Ref<TeamReceivedHelpItem>> itemList;
  Ref<TeamReceivedHelpItem> TryTeamReceivedHelpItem;

  // The context arrives as a pointer to the base type, so fields that only TeamInfoDialogContext
  // has need the derived type first.
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  // Replaces the base version, so cleanup done by the base runs only if this override calls it;
  // the same goes for the other dialogs.
  void Dispose() override;
  static void RegisterTemplate();

 private:
  void SetListData();
  void Claim(TeamReceivedHelpItem* row);
};

class TeamMemberItem : public Component {
 public:
  Ref<Text> nameText, leaderText, levelsText, starsText, rankingText;
  Ref<Image> rankingBg;
  std::vector<Ref<Text>> changeTexts;
  // Takes the record by reference and the row has no field to keep it, so later changes to the
  // member show only after another call.
  void SetTeamMemberInfo(const TeamMemberInfo& member);
  static TeamMemberItem* Create(SceneObject* content, int index);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class PersonItem : public Component {
 public:
  Ref<Image> serialIcon;
  Ref<Text> orderText, nameText, starText;
  Ref<SceneObject> leader;
  Ref<Image> itemBg;
  // Shared with whoever passed it in, unlike TeamMemberItem, so a change to the record is visible
  // through this row's pointer, though its texts need setting again.
  std::shared_ptr<TeamMemberInfo> Info;
  void SetInfo(std::shared_ptr<TeamMemberInfo> member);
  static PersonItem* Create(SceneObject* content, int index);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

// Root component of the team screens, with one set of pages for players without a team and one for
// members. The current team lives in joinedTeamInfo, while the device stores just its id, so the
// two have to be kept in step when a team is joined, left or created.
class TeamController : public Component {
 public:
  static constexpr const char* kCreateUnlockedKey = "team_create_unlocked";
  static constexpr const char* kNoticeShownKey = "team_notice_shown";
  static constexpr const char* kFirstJoinKey = "team_is_first_joined";
  static constexpr int kCreateUnlockLevel = 100;

  Ref<SceneObject> joinTeamNotice;
  Ref<Button> goJoinTeamBtn;
  Ref<SceneObject> UnJoinTeamContainer;
  Ref<SceneObject> JoinedTeamContainer;
  Ref<SceneObject> teamsContent;
  Ref<SceneObject> teamsEmpty;
  Ref<SceneObject> membersContent;
  Ref<Text> myTeamName, myTeamMemberCountText;
  Ref<Image> myTeamBadge;
  Ref<Button> myTeamInfo;
  Ref<Text> teamTargetValue, teamTargetTips, personTargetValue, personTargetTips;
  Ref<SceneObject> loadingImg;
  Ref<TeamCreatePanel> teamCreatePanel;
  Ref<TeamAskHelpPanel> teamHelpPanel;
  Ref<TeamAskHelpPanel> unJoinedTeamHelpPanel;
  // Tabs: pages, the pressable "down" buttons and the "up" markers of the selected tab.
  std::vector<Ref<SceneObject>> unjoinedPages, joinedPages;
  // Pages, down buttons and up markers of a view are matched by position, as a tab is chosen by a
  // single number; a new tab needs an entry at the same place in all three lists.
  std::vector<Ref<Button>> unjoinedDown, joinedDown;
  std::vector<Ref<SceneObject>> unjoinedUp, joinedUp;

  std::vector<Ref<TeamsListItem>> TeamsListItems;
  std::vector<Ref<TeamMemberItem>> MemberListItems;
  // Null until a team record is set. TeamDataStore keeps only the id, so names, members and goals
  // have to come from a server reply.
  std::shared_ptr<TeamInfo> joinedTeamInfo;
  // Held apart from joinedTeamInfo, so a join that is refused need not disturb the current team.
  std::shared_ptr<TeamInfo> tryJoinTeamInfo;

  void Start() override;
  void OnDestroy() override;
  void RefreshPage(bool force);
  // Selecting the page asks for an unforced refresh; a caller that needs a forced one has to use
  // RefreshPage(true).
  void PageDidSelect() { RefreshPage(false); }
  void SelectUnjoinedTab(int tab);
  void OnMyTeamClicked();
  void OnAskHelpClicked();
  void QuitTeam(const std::shared_ptr<TeamInfo>& team);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void ShowEntryState();
  void RequestMembers(int teamId);
  void RequestRecommendedTeams();
  void OnMembersReceived(const std::string& reply);
  void ShowMembers(const std::vector<std::shared_ptr<TeamMemberInfo>>& members);
  // Takes the team from an event, so a list row or a dialog can ask for a join without knowing the
  // controller.
  void JoinTeam(AppEvent<std::shared_ptr<TeamInfo>>& event);
  void OnQuitEvent(AppEvent<std::shared_ptr<TeamInfo>>& event);
  void OnJoined(const std::shared_ptr<TeamInfo>& team);
  void ApplyQuit();
  void OnTeamCreated(AppEvent<int>& event);
  // Logout and login arrive as the bare event base with no typed value, so the handlers have to
  // take the team id from elsewhere, such as TeamDataStore.
  void OnLogout(AppEventBase& event);
  void OnLoginHasTeam(AppEventBase& event);
  void OnMyTeamInfoClicked();
  void OnGoJoinClicked();
  void ShowViews(bool joined);
  void SetLoading(bool on);
  bool bound_ = false;
};

class TeamDialog : public IpadAdaptedDialogBaseT<DialogContextBase> {
 public:
  Ref<TeamController> teamController;
  Ref<Button> closeButton;
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  // Returns an empty sequence, so this dialog adds no show animation.
  Sequence GetShowAnimation() override { return Sequence(); }
  static void RegisterTemplate();
};

class TeamInfoDialog : public DialogBaseT<TeamInfoDialogContext> {
 public:
  Ref<Text> nameText, membersText, descriptionText, typeText, requireStarsText;
  Ref<Image> logoImage;
  Ref<SceneObject> content;
  Ref<Button> closeButton, joinButton;
  Ref<SceneObject> loadingImg;
  std::shared_ptr<TeamInfo> teamInfo;
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  void OnJoinClicked();
  static void RegisterTemplate();
};

class TeamIntroduceDialog : public DialogBaseT<TeamInfoDialogContext> {
 public:
  Ref<Text> nameText, membersText, descriptionText, scoreText, helpText, levelText, typeText;
  Ref<Image> logoImage;
  Ref<Button> closeButton, leaveButton, editButton;
  std::shared_ptr<TeamInfo> teamInfo;
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  static void RegisterTemplate();
};

class QuitTeamConfirmDialog : public DialogBaseT<TeamInfoDialogContext> {
 public:
  Ref<Button> noButton, yesButton;
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  static void RegisterTemplate();
};

// Editor for an existing team. Unlike the creation panel, its star index starts with nothing
// chosen, since a team's limit need not be among the values on offer.
class TeamInfoEditorDialog : public DialogBaseT<TeamInfoDialogContext> {
 public:
  Ref<Text> name;
  Ref<InputField> descInputField;
  Ref<Button> requireLevelLeft, requireLevelRight, switchTypeLeft, switchTypeRight;
  Ref<Text> requireLevelText, switchTypeText;
  Ref<SceneObject> loadingImg;
  Ref<Button> saveButton, closeButton;
  std::vector<int> stars;
  // -1 means no entry is chosen, so it must be tested before stars is indexed. A limit of 150, for
  // example, is in kCreateStarChoices but not in kEditorStarChoices. From -1, NextIndex gives 0
  // and PreviousIndex the last entry, which is 5 for six values.
  int starRequireindex = -1;
  int teamSwitchType = 1;
  bool isSaveClicked = false;
  std::shared_ptr<TeamInfo> teamInfo;
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  void SaveTeam();
  static void RegisterTemplate();

 private:
  void ShowRequirement();
};

// Registers every team dialog template.
void RegisterTeamDialogs();

}  // namespace qv

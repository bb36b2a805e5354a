/*
 * Lets the player decide between cloud and local progress through three dialogs built from
 * templates. Accepting the first one starts a download through SynchronizeScr; the second shows
 * both sets of numbers and runs the callback of the chosen side; the third asks for confirmation
 * of one side and can lead back to the second. The callbacks travel in the shared context objects,
 * so the dialogs themselves never change any progress. Handlers that need the context after
 * closing take their own pointer to it first.
 */
#include "game/sync_dialogs.h"

#include <string>

#include "core/player/user_items.h"
#include "core/util/app_globals.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/synchronize_scr.h"
#include "levels/level_controller.h"
#include "platform/platform_bridge.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

// Replaces the first occurrence of the slot only, and returns the text unchanged when the slot is
// absent. For example "Level {0}" with the value "12" becomes "Level 12".
std::string Replace(std::string text, const std::string& slot, const std::string& value) {
  if (size_t at = text.find(slot); at != std::string::npos) text.replace(at, slot.size(), value);
  return text;
}

// Without a platform bridge the event is simply dropped.
void Report(std::string_view action, std::string_view label) {
  if (auto& bridge = AppGlobals::PlatformAPI) {
    bridge->ReportEvent(SynchronizeScr::kSyncEvent, action, label);
  }
}

}  // namespace

// --- ChooseSyncDialog ----------------------------------------------------------------------------

void ChooseSyncDialog::OnYesClick() {
  // The dialog closes before the download starts, so it is out of the way when the loading panel
  // and later the progress choice appear.
  Close(true, true);
  if (SynchronizeScr* sync = SynchronizeScr::Instance()) sync->GetServerData();
}

void ChooseSyncDialog::RegisterTemplate() {
  RegisterDialog<ChooseSyncDialog>(
      DialogNames::ChooseSyncDialog, DialogOptions::Modal("Cloud progress"),
      [](DialogFrame& frame, ChooseSyncDialog& dialog) {
        frame.AddText("A saved progress was found for this account. Load it from the cloud?");
        auto buttons =
            frame.AddButtonRow({{"No", ButtonKind::kSecondary}, {"Yes", ButtonKind::kPrimary}});
        dialog.NoButton = buttons[0];
        dialog.yesButton = buttons[1];
        // "No" and the cross share one handler, so both leave the progress untouched.
        buttons[0]->onClick().AddListener(&dialog, &ChooseSyncDialog::OnCloseClick);
        buttons[1]->onClick().AddListener(&dialog, &ChooseSyncDialog::OnYesClick);
        if (Button* cross = frame.closeButton()) {
          cross->onClick().AddListener(&dialog, &ChooseSyncDialog::OnCloseClick);
        }
      });
}

// --- SelectProgressDialog ------------------------------------------------------------------------

namespace {

// Height of one card. The heading (72), the level (64) and four rows of 88 take 488 of the 560,
// which leaves 72 for the gaps; a further row needs a taller card.
constexpr float kSideHeight = 560;
constexpr float kSideRow = 88;

// Collects the labels BuildSide creates, so the template can hand them to the dialog's fields. The
// pointers do not own anything.
struct SideTexts {
  Text* level = nullptr;
  Text* stars = nullptr;
  Text* coins = nullptr;
  Text* hints = nullptr;
  Text* bigHints = nullptr;
};

// One side of the choice: a card that selects it, its level and amounts, and the mark shown
// around it while it is the chosen one.
Button* BuildSide(SceneObject* parent, const char* name, const char* heading, float x, float width,
                  SideTexts* texts, SceneObject** mark) {
  // The ring is made before the card and is larger by kSpaceS on each side, so the card covers its
  // middle and only a rim shows.
  SceneObject* ring = UiKit::Node(std::string(name) + "Select", parent,
                                  {width + 2 * Style::kSpaceS, kSideHeight + 2 * Style::kSpaceS});
  RectTransform::Of(*ring)->SetAnchoredPosition({x, 0});
  Image* ringImage = ring->AddComponent<Image>();
  ringImage->SetSpritePath("Sprites/rounded");
  ringImage->SetType(Image::Type::kSliced);
  ringImage->SetColor(Style::kPrimary);
  // The ring is decoration and takes no presses; the card is the button.
  ringImage->SetRaycastTarget(false);
  *mark = ring;

  SceneObject* card = UiKit::Node(name, parent, {width, kSideHeight});
  RectTransform::Of(*card)->SetAnchoredPosition({x, 0});
  Image* bg = card->AddComponent<Image>();
  bg->SetSpritePath("Sprites/card");
  bg->SetType(Image::Type::kSliced);
  Button* button = card->AddComponent<Button>();
  button->SetTargetGraphic(bg);

  // y is the top edge of the next item, measured from the card's centre, and place() moves it down
  // by the height used. If kSpaceL were 30, y would start at 250, the heading would be centred at
  // 214 and the level's slot would start at 178.
  float y = kSideHeight / 2 - Style::kSpaceL;
  auto place = [&](SceneObject* o, float height) {
    RectTransform::Of(*o)->SetAnchoredPosition({0, y - height / 2});
    y -= height;
  };
  Text* head = UiKit::Label(card, "Heading", heading, TextStyle::kHeading, {width - 32, 72});
  place(head->gameObject(), 72);
  texts->level = UiKit::Label(card, "Level", "", TextStyle::kBody, {width - 32, 64});
  // The slot is taller than the label by kSpaceS, and the label is centred in it, so half of that
  // gap falls above and half below.
  place(texts->level->gameObject(), 64 + Style::kSpaceS);
  struct Row {
    const char* name;
    const char* sprite;
    Text** out;
  };
  // Each row holds the address of its slot in texts, which lets one loop fill four different
  // fields.
  const Row rows[] = {{"Stars", "Sprites/star", &texts->stars},
                      {"Coins", "Sprites/coin", &texts->coins},
                      {"Hints", "Sprites/icon_hint", &texts->hints},
                      {"BigHints", "Sprites/icon_big_hint", &texts->bigHints}};
  for (const Row& row : rows) {
    IconCount ic = UiKit::MakeIconCount(card, row.name, row.sprite, 0, 64);
    // The count is still 0 here; switching the row on explicitly keeps it visible whatever state
    // it was created in, as zero is a valid amount to compare.
    ic.root->SetActive(true);
    place(ic.root, kSideRow);
    *row.out = ic.count;
  }
  return button;
}

void SetNumber(const Ref<Text>& text, int value) {
  if (Text* t = text.get()) t->SetText(std::to_string(value));
}

}  // namespace

// The base call comes first because it provides selfContext. The local numbers are read live from
// the player's items, while the cloud's come from the context and stay as built when there is
// none.
void SelectProgressDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<SelectProgressDialogContext>::SetContext(context);
  if (Button* b = localButton.get())
    b->onClick().AddListener(this, &SelectProgressDialog::SelectLocal);
  if (Button* b = cloudButton.get())
    b->onClick().AddListener(this, &SelectProgressDialog::SelectCloud);
  if (Button* b = selectButton.get()) {
    b->onClick().AddListener(this, &SelectProgressDialog::ConfirmSelection);
  }
  const int local_level = LevelController::Instance().MaxAvailableLevel();
  if (selfContext) {
    const SelectProgressDialogContext& c = *selfContext;
    SetNumber(serverStarCount, c.stars);
    if (Text* t = serverLevel.get())
      t->SetText(Replace(kLevelFormat, "{0}", std::to_string(c.level)));
    SetNumber(serverCoinCount, c.coins);
    SetNumber(serverHintCount, c.hintnum);
    SetNumber(serverBigHintCount, c.bighintnum);
  }
  SetNumber(localStarCount, UserItems::GetStars());
  if (Text* t = localLevel.get())
    t->SetText(Replace(kLevelFormat, "{0}", std::to_string(local_level)));
  SetNumber(localCoinCount, UserItems::GetCredits());
  SetNumber(localHintCount, UserItems::GetHints());
  SetNumber(localBigHintCount, UserItems::GetBigHints());
  // Preselects the side that is further on, and the cloud on a tie or without a context. Cloud 12
  // against local 15 picks local; 12 against 12 picks cloud.
  if (selfContext && selfContext->level < local_level) {
    SelectLocal();
  } else {
    SelectCloud();
  }
  Report("show", "");
}

void SelectProgressDialog::Dispose() {
  // Listeners are dropped before the base class disposes the dialog, so a late press cannot reach
  // it.
  for (const Ref<Button>& b : {localButton, cloudButton, selectButton}) {
    if (Button* button = b.get()) button->onClick().RemoveAllListeners();
  }
  if (auto& bridge = AppGlobals::PlatformAPI) bridge->ReportEvent("settings_dialog", "close", "");
  DialogBaseT<SelectProgressDialogContext>::Dispose();
}

void SelectProgressDialog::SelectLocal() {
  isCloud = false;
  ShowSelection();
}

void SelectProgressDialog::SelectCloud() {
  isCloud = true;
  ShowSelection();
}

// Both marks are derived from isCloud, so exactly one side is marked. Change the selection through
// SelectLocal or SelectCloud to keep them in step.
void SelectProgressDialog::ShowSelection() {
  if (SceneObject* o = cloudSelect.get()) o->SetActive(isCloud);
  if (SceneObject* o = localSelec.get()) o->SetActive(!isCloud);
}

void SelectProgressDialog::ConfirmSelection() {
  // The context and the choice are copied before Close, because the dialog's own fields should not
  // be relied on afterwards. The local pointer also keeps the callback alive while it runs, even
  // if it drops the other owners.
  std::shared_ptr<SelectProgressDialogContext> context = selfContext;
  const bool cloud = isCloud;
  Close(true, true);
  if (context) {
    const DialogAction& callback = cloud ? context->cloudCallback : context->localCallback;
    if (callback) callback();
  }
  Report(cloud ? "cloud" : "local", "");
}

void SelectProgressDialog::RegisterTemplate() {
  RegisterDialog<SelectProgressDialog>(
      DialogNames::SelectProgressDialog, DialogOptions::Modal("Choose a progress", false),
      [](DialogFrame& frame, SelectProgressDialog& dialog) {
        frame.AddText("Which progress do you want to keep? The other one will be replaced.",
                      TextStyle::kBody);
        const float width = frame.contentWidth();
        // The two cards share the width left after one gap of kSpaceXL, and their centres lie at
        // plus and minus (side + gap) / 2. With a width of 900 and a gap of 40, each card is 430
        // wide, the centres are at -235 and 235, and the cards run from -450 to -20 and from 20 to
        // 450.
        const float side = (width - Style::kSpaceXL) / 2;
        // The extra height makes room for the selection ring above and below the cards.
        SceneObject* sides = frame.AddBlock("Sides", kSideHeight + 2 * Style::kSpaceS);
        SideTexts cloud, local;
        SceneObject* cloudMark = nullptr;
        SceneObject* localMark = nullptr;
        dialog.cloudButton = BuildSide(sides, "CloudProgress", "Cloud",
                                       -(side + Style::kSpaceXL) / 2, side, &cloud, &cloudMark);
        dialog.localButton = BuildSide(sides, "LocalProgress", "This device",
                                       (side + Style::kSpaceXL) / 2, side, &local, &localMark);
        dialog.cloudSelect = cloudMark;
        dialog.localSelec = localMark;
        dialog.serverLevel = cloud.level;
        dialog.serverStarCount = cloud.stars;
        dialog.serverCoinCount = cloud.coins;
        dialog.serverHintCount = cloud.hints;
        dialog.serverBigHintCount = cloud.bigHints;
        dialog.localLevel = local.level;
        dialog.localStarCount = local.stars;
        dialog.localCoinCount = local.coins;
        dialog.localHintCount = local.hints;
        dialog.localBigHintCount = local.bigHints;
        frame.AddSpace(Style::kSpaceL);
        dialog.selectButton = frame.AddButton("Confirm", ButtonKind::kPrimary);
      });
}

// --- ProgressConfirmDialog -----------------------------------------------------------------------

void ProgressConfirmDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<SelectProgressOptionContext>::SetContext(context);
  if (!selfContext) return;
  const bool local = selfContext->isLocal;
  // {0} names the side that is kept and {1} the one that is overwritten. With isLocal set the text
  // asks about "local" and warns about "cloud".
  std::string text = Replace(kMessage, "{0}", local ? "local" : "cloud");
  text = Replace(text, "{1}", local ? "cloud" : "local");
  if (Text* t = msg.get()) t->SetText(text);
}

void ProgressConfirmDialog::OnCancelClick() {
  // Taken before Close so that the choice reopens with the same numbers and callbacks.
  auto back = selfContext ? selfContext->context : nullptr;
  Close(true, true);
  DialogManager::ShowDialog(DialogNames::SelectProgressDialog, back, DialogShowMode::kStack);
}

// Works on its own pointer after closing. The event is reported before the callback runs, since
// the cloud callback can restart the home scene.
void ProgressConfirmDialog::OnConfirmClick() {
  std::shared_ptr<SelectProgressOptionContext> option = selfContext;
  Close(true, true);
  if (!option) return;
  const bool local = option->isLocal;
  if (auto& bridge = AppGlobals::PlatformAPI) {
    bridge->ReportEvent(SynchronizeScr::kSyncEvent, "confirm", local ? "local" : "cloud");
  }
  if (!option->context) return;
  const DialogAction& callback =
      local ? option->context->localCallback : option->context->cloudCallback;
  if (callback) callback();
}

void ProgressConfirmDialog::RegisterTemplate() {
  RegisterDialog<ProgressConfirmDialog>(
      DialogNames::ProgressConfirmDialog, DialogOptions::Modal("Confirm"),
      [](DialogFrame& frame, ProgressConfirmDialog& dialog) {
        // Left empty here; SetContext fills it in once the side is known.
        dialog.msg = frame.AddText("", TextStyle::kBody, 160);
        auto buttons =
            frame.AddButtonRow({{"No", ButtonKind::kSecondary}, {"Yes", ButtonKind::kPrimary}});
        dialog.noButton = buttons[0];
        dialog.yesButton = buttons[1];
        dialog.closeButton = frame.closeButton();
        buttons[0]->onClick().AddListener(&dialog, &ProgressConfirmDialog::OnCancelClick);
        buttons[1]->onClick().AddListener(&dialog, &ProgressConfirmDialog::OnConfirmClick);
        if (Button* cross = frame.closeButton()) {
          // The cross acts like "No" and returns to the choice, so closing this question does not
          // end the choice unanswered.
          cross->onClick().AddListener(&dialog, &ProgressConfirmDialog::OnCancelClick);
        }
      });
}

}  // namespace qv

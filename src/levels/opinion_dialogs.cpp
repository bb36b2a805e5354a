/*
 * Asks players for their opinion in two pairs of dialogs: a star rating that leads on to a store
 * rating, and a like or dislike for a level that leads on to written feedback. Each
 * RegisterTemplate lays out the widgets and stores them in the dialog's fields, SetContext readies
 * the dialog for one showing, and the click handlers close it and report. The first dialog of a
 * pair passes its context to the second. In the level pair that context carries the caller's close
 * action, which the dialogs' flags keep to a single run.
 */
#include "levels/opinion_dialogs.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "core/events/event_names.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "levels/level_controller.h"
#include "platform/platform_bridge.h"
#include "services/analytics/behavior_log.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/dialogs/tip_controller.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

constexpr float kStarSize = 144;
// Before a choice the line under the stars is the one instruction: a tap and a slide both work.
constexpr const char* kStarWords[] = {
    "Tap or slide across the stars", "Not for me", "Could be better", "Good", "Great!", "Love it!"};
constexpr float kStarGap = Style::kSpaceM;
constexpr float kInputHeight = 120;

// With no platform bridge set the report is dropped without a sign; the dialogs work the same
// either way.
void Report(std::string_view page, std::string_view action, std::string_view value = {}) {
  if (auto& bridge = AppGlobals::PlatformAPI) bridge->ReportEvent(page, action, value);
}

void ReportRealTime(std::string_view name, std::string_view a, std::string_view b) {
  if (auto& bridge = AppGlobals::PlatformAPI) bridge->ReportRealTimeEvent(name, a, b);
}

void Record(std::string_view name) { BehaviorLog::recordUserBehavior(name, std::string_view{}); }

// Shared by the like button and the feedback's send button. With no tip controller nothing is
// shown.
void ShowThanks() {
  if (TipController* tips = TipController::Instance()) tips->ShowTip(PreferDialog::kThanksTip);
}

void SetActive(const Ref<Button>& button, bool on) {
  if (Button* b = button.get()) b->gameObject()->SetActive(on);
}

// Tells the rating dialog that the finger left the stars (the slider moves them while it is
// down).
class StarReleaseArea : public Component, public IPointerUpHandler {
 public:
  void OnPointerUp(PointerEventData&) override {
    // Sent as an event, so this component needs no reference to the dialog; RateUsDialog listens
    // for it in SetContext.
    AppGlobals::EventDispatcher().DispatchEvent(EventNames::WHERE_OR_NOT_FIRST_CLICKED);
  }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

// A white rounded field with a muted placeholder.
InputField* MakeInput(SceneObject* parent, const char* name, const char* placeholder, float width,
                      float height, bool multiLine) {
  SceneObject* object = UiKit::Node(name, parent, {width, height});
  Image* bg = object->AddComponent<Image>();
  bg->SetSpritePath("Sprites/input_field");
  bg->SetType(Image::Type::kSliced);
  InputField* field = object->AddComponent<InputField>();
  field->SetTargetGraphic(bg);
  // The room for text inside the field: kSpaceL is kept free on the left and right, kSpaceS above
  // and below. The placeholder and the typed text share it, so typing starts where the hint stood.
  const Vector2 inner{width - 2 * Style::kSpaceL, height - 2 * Style::kSpaceS};
  Text* hint = UiKit::Label(object, "Placeholder", placeholder, TextStyle::kBody, inner);
  hint->SetColor(Style::kTextMuted);
  hint->SetAlignment(multiLine ? TextAnchor::kUpperLeft : TextAnchor::kMiddleLeft);
  Text* text = UiKit::Label(object, "Text", "", TextStyle::kBody, inner);
  text->SetAlignment(multiLine ? TextAnchor::kUpperLeft : TextAnchor::kMiddleLeft);
  // Typed text keeps its size; with best fit on, the letters would shrink as the entry grows.
  text->SetResizeTextForBestFit(false);
  field->SetTextComponent(text);
  field->SetPlaceholder(hint);
  field->SetLineType(multiLine ? InputLineType::kMultiLineNewline : InputLineType::kSingleLine);
  return field;
}

}  // namespace

// --- RateUsDialog --------------------------------------------------------------------------------

int RateUsDialog::StarsForSliderValue(float value) {
  // Rounds up, so any touch right of the left edge gives at least one star, and the star under the
  // finger counts in full. With five stars 0.1 gives 1, 0.5 gives 2.5 and so 3, and 1 gives 5.
  // Only the value 0 means no stars.
  return static_cast<int>(std::ceil(value * kStarCount));
}

// The base call comes first because it is what makes `selfContext` usable here. The rating then
// starts at zero, the view is shortened, and the listeners are attached that Dispose takes off
// again.
void RateUsDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<RateUsDialogContext>::SetContext(context);
  if (selfContext) key = selfContext->Key;
  index = 0;
  ShowStars();
  // Until some stars are chosen the view ends above its (hidden) buttons.
  if (Button* b = submitButton.get()) {
    SceneObject* row = b->gameObject()->parent();
    SceneObject* view = viewTransform.get();
    if (row && view) {
      RectTransform* rt = RectTransform::Of(*view);
      // The button row's y is negative, counted down from the top of the view, so its negation is
      // the height that ends where the row begins: a row at -520 gives a view 520 high. The width
      // stays as it was.
      rt->SetSizeDelta({rt->sizeDelta().x, -RectTransform::Of(*row)->anchoredPosition().y});
    }
  }
  // The dispatcher is shared by the whole app and outlives the dialog, so each listener added here
  // needs its match in Dispose.
  AppEventDispatcher& events = AppGlobals::EventDispatcher();
  events.AddEventListener(EventNames::UPDATE_RATE_STAR, this, &RateUsDialog::OnUpdateRateStar);
  events.AddEventListener(EventNames::WHERE_OR_NOT_FIRST_CLICKED, this,
                          &RateUsDialog::OnReleasedEvent);
  if (Slider* slider = starSlider.get()) {
    slider->onValueChanged().AddListener(this, &RateUsDialog::OnSliderChanged);
  }
  if (Button* b = submitButton.get()) {
    b->onClick().AddListener(this, &RateUsDialog::OnSubmitButtonClicked);
  }
  if (Button* b = noThanksButton.get()) {
    b->onClick().AddListener(this, &RateUsDialog::OnNoThanksClicked);
  }
  if (Button* b = closeButton.get()) b->onClick().AddListener(this, &RateUsDialog::OnCloseClicked);
  Report(kReportPage, "show");
  // Stores the level at which the dialog was last shown, and saves at once so that the value is
  // kept even if the app ends while the dialog is open.
  PrefsStore::SetInt(kLastShowLevelKey, LevelController::Instance().CurrentLevel);
  PrefsStore::Save();
}

// Detaches the listeners first, so no late event reaches a dialog that is going away. `index`
// still holds the chosen rating for the report, and the base class cleans up last.
void RateUsDialog::Dispose() {
  AppEventDispatcher& events = AppGlobals::EventDispatcher();
  events.RemoveEventListener(EventNames::UPDATE_RATE_STAR, this, &RateUsDialog::OnUpdateRateStar);
  events.RemoveEventListener(EventNames::WHERE_OR_NOT_FIRST_CLICKED, this,
                             &RateUsDialog::OnReleasedEvent);
  if (Slider* slider = starSlider.get()) slider->onValueChanged().RemoveAllListeners();
  for (const Ref<Button>& b : {submitButton, noThanksButton, closeButton}) {
    if (Button* button = b.get()) button->onClick().RemoveAllListeners();
  }
  if (isSubmitClicked) {
    // The help page opens only once the rating is out of the way.
    if (auto& bridge = AppGlobals::PlatformAPI) {
      bridge->ShowFaq(2);
      bridge->ReportEvent("rateus", std::to_string(index), "");
    }
  }
  DialogBaseT<RateUsDialogContext>::Dispose();
}

// Another way to set the rating: the event carries the number of stars and takes the same path as
// the slider.
void RateUsDialog::OnUpdateRateStar(AppEvent<int>& event) { SetIndex(event.data()); }

void RateUsDialog::OnReleasedEvent(AppEventBase&) { OnStarsReleased(); }

void RateUsDialog::OnSliderChanged(float value) { SetIndex(StarsForSliderValue(value)); }

// Keeps the number as it comes, without limiting it; ShowStars copes with values outside the
// range.
void RateUsDialog::SetIndex(int stars) {
  index = stars;
  ShowStars();
}

void RateUsDialog::ShowStars() {
  // Stops at the shorter of the star count and the images that exist. An index of 3 fills the
  // images 0, 1 and 2 and leaves the rest empty.
  for (int i = 0; i < kStarCount && i < static_cast<int>(imageStar.size()); ++i) {
    Image* star = imageStar[i].get();
    if (!star) continue;
    star->SetSpritePath(i < index ? "Sprites/star" : "Sprites/star_empty");
  }
  if (Text* word = starWord.get()) {
    // Word 0 is the instruction and the others go with their number of stars. The index is held
    // within the table: -1 reads word 0, and 7 reads the word for the full count.
    word->SetText(kStarWords[index < 0 ? 0 : index > kStarCount ? kStarCount : index]);
    word->SetColor(index > 0 ? Style::kAccent : Style::kTextMuted);
  }
}

// Decides only when the finger lifts, so sliding across the last star on the way back does not
// count as a full rating. All stars lead on to the second dialog, none changes nothing, and any
// number between brings up the buttons.
void RateUsDialog::OnStarsReleased() {
  if (index >= kStarCount) {
    // Taken before Close, so that the hand-over needs nothing from this dialog once it has closed.
    // If there was no context, a new one carries the key on.
    std::shared_ptr<RateUsDialogContext> context =
        selfContext ? selfContext : std::make_shared<RateUsDialogContext>(key);
    Close(false, false);
    Report(kReportPage, "5");
    DialogManager::ShowDialog(DialogNames::RateUsSubmit, context, DialogShowMode::kStack);
    return;
  }
  if (index <= 0) return;
  if (SceneObject* view = viewTransform.get()) {
    if (RectTransform* rt = RectTransform::Of(*view)) {
      // Undoes the shortening from SetContext, to make room for the two buttons that now appear.
      rt->SetSizeDelta({rt->sizeDelta().x, kExpandedHeight});
    }
  }
  SetActive(noThanksButton, true);
  SetActive(submitButton, true);
}

void RateUsDialog::OnSubmitButtonClicked() {
  SoundHelper::Button();
  // Must be set before Close: Dispose reads it to decide whether to open the help page.
  isSubmitClicked = true;
  Record("Rate_us_submit");
  Close(false, false);
}

// Leaves `isSubmitClicked` false, so Dispose opens no help page and reports no rating.
void RateUsDialog::OnNoThanksClicked() {
  SoundHelper::Button();
  Close(false, false);
  Record("Rate_us_no_thxs");
}

void RateUsDialog::OnCloseClicked() {
  SoundHelper::Button();
  Close(false, false);
  Report(kReportPage, "close");
  Record("Rate_us_close");
}

void RateUsDialog::RegisterTemplate() {
  // The dialog's own cross: its handler closes at once and reports.
  DialogOptions options = DialogOptions::Modal("Rate us", false);
  // The same height that OnStarsReleased gives the view, so the layout has room for the buttons
  // from the start, though they are hidden.
  options.minHeight = kExpandedHeight;
  RegisterDialog<RateUsDialog>(
      DialogNames::RateUs, std::move(options), [](DialogFrame& frame, RateUsDialog& dialog) {
        frame.AddText("Enjoying the puzzles? Tell us how much!");
        SceneObject* stars = frame.AddBlock("Stars", kStarSize);
        frame.AddSpace(Style::kSpaceM);
        Text* word = frame.AddText("", TextStyle::kHeading, 80);
        word->gameObject()->SetName("StarWord");
        dialog.starWord = word;
        frame.AddText("Your rating helps us make better puzzles.", TextStyle::kCaption, 56);
        // The stars and the gaps between them: for five stars 5 * 144 = 720 plus four gaps. The
        // slider gets this width too, which keeps its value in step with the stars beneath it.
        const float row = kStarCount * kStarSize + (kStarCount - 1) * kStarGap;
        for (int i = 0; i < kStarCount; ++i) {
          SceneObject* star =
              UiKit::Node("Star" + std::to_string(i + 1), stars, {kStarSize, kStarSize});
          // Centres the row in its block: the first star starts at the left end, half a star in,
          // and each next one is a star and a gap further. With five stars the middle one lands on
          // x = 0.
          RectTransform::Of(*star)->SetAnchoredPosition(
              {-row / 2 + kStarSize / 2 + i * (kStarSize + kStarGap), 0});
          Image* image = star->AddComponent<Image>();
          image->SetSpritePath("Sprites/star_empty");
          image->SetPreserveAspect(true);
          // The pictures must not take the touch; the slider area over them handles taps and
          // slides alike.
          image->SetRaycastTarget(false);
          dialog.imageStar.emplace_back(image);
        }
        // The slider lies over the stars: its whole width is the five stars.
        SceneObject* area = UiKit::Node("StarSlider", stars, {row, kStarSize});
        Image* hit = area->AddComponent<Image>();
        // Invisible, and there only to give the slider a surface to touch.
        hit->SetColor({1, 1, 1, 0});
        Slider* slider = area->AddComponent<Slider>();
        slider->SetTargetGraphic(hit);
        // An empty fill makes the whole area the slider's track.
        SceneObject* fill = UiKit::Node("Fill", area, {0, kStarSize});
        slider->SetFillRect(RectTransform::Of(*fill));
        // StarsForSliderValue counts on this range of 0 to 1, where 1 means every star.
        slider->SetMinValue(0);
        slider->SetMaxValue(1);
        slider->SetValueWithoutNotify(0);
        // Sits on the slider's own object, so that the release which ends a tap or slide there
        // reaches it.
        area->AddComponent<StarReleaseArea>();
        dialog.starSlider = slider;
        auto buttons = frame.AddButtonRow(
            {{"No thanks", ButtonKind::kSecondary}, {"Submit", ButtonKind::kPrimary}});
        // The buttons come back in the order they were listed, so index 0 is "No thanks". Both
        // stay hidden until some stars are chosen.
        dialog.noThanksButton = buttons[0];
        dialog.submitButton = buttons[1];
        buttons[0]->gameObject()->SetActive(false);
        buttons[1]->gameObject()->SetActive(false);
        dialog.closeButton = UiKit::CloseButton(frame.body());
      });
}

// --- RateUsSubmitDialog --------------------------------------------------------------------------

void RateUsSubmitDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  // Uses the same context type as RateUsDialog, which passes its own on, so the key carries over
  // from the first dialog.
  DialogBaseT<RateUsDialogContext>::SetContext(context);
  if (selfContext) key = selfContext->Key;
  if (Text* t = descriptionText.get()) t->SetText(kDescription);
  if (Button* b = submitButton.get()) {
    b->onClick().AddListener(this, &RateUsSubmitDialog::OnSubmitClicked);
  }
  if (Button* b = noThanksButton.get()) {
    b->onClick().AddListener(this, &RateUsSubmitDialog::OnNoThanksClicked);
  }
  if (Button* b = closeButton.get()) {
    b->onClick().AddListener(this, &RateUsSubmitDialog::OnCloseClicked);
  }
}

// Closes before the platform's rating is asked for, so this dialog is not left standing behind it.
// Without a bridge the click is still recorded, but nothing opens.
void RateUsSubmitDialog::OnSubmitClicked() {
  SoundHelper::Button();
  Close(true, false);
  if (auto& bridge = AppGlobals::PlatformAPI) bridge->RateUs();
  Report(RateUsDialog::kReportPage, "submit", "1");
  Record("Rate_us_submit");
}

void RateUsSubmitDialog::OnCloseClicked() {
  SoundHelper::Button();
  Close(true, false);
  // The value tells the two outcomes of the same action apart: "1" for the rate button, "0" for
  // the cross. "No thanks" sends no such report and only leaves its record.
  Report(RateUsDialog::kReportPage, "submit", "0");
  Record("Rate_us_close");
}

void RateUsSubmitDialog::OnNoThanksClicked() {
  SoundHelper::Button();
  Close(true, false);
  Record("Rate_us_no_thxs");
}

void RateUsSubmitDialog::RegisterTemplate() {
  RegisterDialog<RateUsSubmitDialog>(
      DialogNames::RateUsSubmit, DialogOptions::Modal("Thank you!", false),
      [](DialogFrame& frame, RateUsSubmitDialog& dialog) {
        SceneObject* stars = frame.AddBlock("Stars", 96);
        for (int i = 0; i < RateUsDialog::kStarCount; ++i) {
          SceneObject* star = UiKit::Node("Star" + std::to_string(i + 1), stars, {96, 96});
          // Steps of 112 for stars 96 wide leave gaps of 16: x runs -224, -112, 0, 112, 224. The 2
          // is the middle index of five, so another star count would put the row off centre.
          RectTransform::Of(*star)->SetAnchoredPosition({(i - 2) * 112.f, 0});
          Image* image = star->AddComponent<Image>();
          image->SetSpritePath("Sprites/star");
          image->SetRaycastTarget(false);
        }
        frame.AddSpace(Style::kSpaceL);
        dialog.descriptionText = frame.AddText(RateUsSubmitDialog::kDescription);
        auto buttons = frame.AddButtonRow(
            {{"No thanks", ButtonKind::kSecondary}, {"Rate", ButtonKind::kPrimary}});
        dialog.noThanksButton = buttons[0];
        dialog.submitButton = buttons[1];
        dialog.closeButton = UiKit::CloseButton(frame.body());
      });
}

// --- PreferDialog --------------------------------------------------------------------------------

DialogBase* PreferDialog::ShowDialog(std::string levelIdStr, DialogAction closeAction) {
  // Packs the arguments into the context, which is how they reach the dialog and, after a dislike,
  // the feedback dialog too. An empty level id is allowed: LevelId then falls back to the current
  // level.
  auto context = std::make_shared<PreferDialogContext>();
  context->LevelIdStr = std::move(levelIdStr);
  context->CloseAction = std::move(closeAction);
  return DialogManager::ShowDialog(DialogNames::PreferDialog, context, DialogShowMode::kToast);
}

void PreferDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<PreferDialogContext>::SetContext(context);
  SoundHelper::Open();
}

void PreferDialog::Dispose() {
  // The back key and the cross end here too; the close action runs once whichever way it went.
  if (!handedOn_) RunCloseAction();
  DialogBaseT<PreferDialogContext>::Dispose();
}

// The caller's id wins; without one it is the level being played. FeedbackDialog falls back to the
// highest available level instead.
std::string PreferDialog::LevelId() const {
  if (selfContext && !selfContext->LevelIdStr.empty()) return selfContext->LevelIdStr;
  return std::to_string(LevelController::Instance().CurrentLevel);
}

void PreferDialog::RunCloseAction() {
  if (closeActionRun_) return;
  // Set before the call, so an action that leads back here, or a Dispose that follows, does not
  // run it again.
  closeActionRun_ = true;
  if (selfContext && selfContext->CloseAction) selfContext->CloseAction();
}

void PreferDialog::OnLikeClicked() {
  SoundHelper::Button();
  ReportRealTime(kRealTimeEvent, LevelId(), "like");
  Close(true, false);
  ShowThanks();
  // Dispose runs the action as well, so it does not matter which of the two comes first: the flag
  // lets only one through.
  RunCloseAction();
}

void PreferDialog::OnDislikeClicked() {
  ReportRealTime(kRealTimeEvent, LevelId(), "dislike");
  // Must be set before Close, or Dispose would run the close action while the feedback dialog is
  // still to come. That dialog receives the same context and runs the action when it ends.
  handedOn_ = true;
  // A copy of its own keeps the context alive past Close for the next dialog.
  std::shared_ptr<PreferDialogContext> context = selfContext;
  Close(true, false);
  DialogManager::ShowDialog(DialogNames::FeedbackDialog, context, DialogShowMode::kStack);
}

void PreferDialog::OnCloseClicked() {
  SoundHelper::Close();
  Close(true, false);
  RunCloseAction();
}

void PreferDialog::RegisterTemplate() {
  DialogOptions options = DialogOptions::Modal("How was this level?", false);
  RegisterDialog<PreferDialog>(
      DialogNames::PreferDialog, std::move(options), [](DialogFrame& frame, PreferDialog& dialog) {
        frame.AddText("Tell us what you think of this puzzle.");
        auto buttons = frame.AddButtonRow(
            {{"Dislike", ButtonKind::kSecondary}, {"Like", ButtonKind::kPrimary}});
        dialog.dislikeButton = buttons[0];
        dialog.likeButton = buttons[1];
        // The clicks are wired here, while the dialog is put together, and not in SetContext as in
        // the other dialogs.
        buttons[0]->onClick().AddListener(&dialog, &PreferDialog::OnDislikeClicked);
        buttons[1]->onClick().AddListener(&dialog, &PreferDialog::OnLikeClicked);
        Button* cross = UiKit::CloseButton(frame.body());
        dialog.closeButton = cross;
        cross->onClick().AddListener(&dialog, &PreferDialog::OnCloseClicked);
      });
}

// --- FeedbackDialog ------------------------------------------------------------------------------

void FeedbackDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<PreferDialogContext>::SetContext(context);
  SoundHelper::Open();
  if (Text* t = promptText.get()) {
    // The caller may ask its own question; without one the dialog asks about the level.
    t->SetText(selfContext && !selfContext->Prompt.empty() ? selfContext->Prompt : kLevelPrompt);
  }
  // The name from the last time feedback was sent is filled in again. It is set without notifying,
  // since the player has not typed anything.
  const std::string name = PrefsStore::GetString(kNameKey, "");
  if (!name.empty()) {
    if (InputField* field = nameInputField.get()) field->SetTextWithoutNotify(name);
  }
  if (Button* b = submitBtn.get()) b->onClick().AddListener(this, &FeedbackDialog::OnSubmitClicked);
  if (Button* b = closeBtn.get()) b->onClick().AddListener(this, &FeedbackDialog::OnCloseClicked);
}

// Has no `handedOn_` test like the one in PreferDialog, because this dialog is the last in its
// chain and no other takes over the action.
void FeedbackDialog::Dispose() {
  RunCloseAction();  // the back key closes without a handler of its own
  DialogBaseT<PreferDialogContext>::Dispose();
}

std::string FeedbackDialog::LevelId() const {
  if (selfContext && !selfContext->LevelIdStr.empty()) return selfContext->LevelIdStr;
  return std::to_string(LevelController::Instance().MaxAvailableLevel());
}

// Joins name and text into one line with "__" between them: "Ann" and "Too\nhard" become "Ann__Too
// hard". An empty name leaves the text starting with "__". The helper works on copies, so the
// strings passed in keep their line breaks.
std::string FeedbackDialog::FeedbackText(const std::string& name, const std::string& word) {
  auto flat = [](std::string text) {
    for (char& c : text) {
      if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
  };
  return flat(name) + "__" + flat(word);
}

// The flag belongs to this dialog alone, so an action handed on by PreferDialog still gets its one
// run here.
void FeedbackDialog::RunCloseAction() {
  if (closeActionRun_) return;
  closeActionRun_ = true;
  if (selfContext && selfContext->CloseAction) selfContext->CloseAction();
}

void FeedbackDialog::OnSubmitClicked() {
  SoundHelper::Button();
  // Both fields are read before Close, while the input fields are sure to be there.
  const std::string name = nameInputField ? nameInputField->text() : std::string();
  const std::string word = wordInputField ? wordInputField->text() : std::string();
  // Saved even when empty, so clearing the field also clears the name offered next time.
  PrefsStore::SetString(kNameKey, name);
  PrefsStore::Save();
  // An empty text sends nothing, but the player still gets the thanks and the close action still
  // runs.
  if (!word.empty()) ReportRealTime(kRealTimeEvent, LevelId(), FeedbackText(name, word));
  Close(true, false);
  ShowThanks();
  RunCloseAction();
}

// Drops what was typed: neither the name nor the text is saved or reported.
void FeedbackDialog::OnCloseClicked() {
  SoundHelper::Close();
  Close(true, false);
  RunCloseAction();
}

void FeedbackDialog::RegisterTemplate() {
  DialogOptions options = DialogOptions::Modal("Feedback", false);
  RegisterDialog<FeedbackDialog>(
      DialogNames::FeedbackDialog, std::move(options),
      [](DialogFrame& frame, FeedbackDialog& dialog) {
        const float width = frame.contentWidth();
        // Two lines' room: the settings ask a longer, general question.
        Text* prompt = frame.AddText(kLevelPrompt, TextStyle::kCaption, 2 * 56);
        prompt->gameObject()->SetName("Prompt");
        dialog.promptText = prompt;
        // The text gets two field heights, 240, and may run over several lines; the name gets 120
        // and a single line.
        SceneObject* word = frame.AddBlock("WordBlock", kInputHeight * 2);
        dialog.wordInputField =
            MakeInput(word, "WordInput", "Your words", width, kInputHeight * 2, true);
        frame.AddSpace(Style::kSpaceM);
        SceneObject* name = frame.AddBlock("NameBlock", kInputHeight);
        dialog.nameInputField =
            MakeInput(name, "NameInput", "Your name (optional)", width, kInputHeight, false);
        frame.AddSpace(Style::kSpaceXL);
        // Only stored here; SetContext attaches the click handlers for this button and the cross.
        dialog.submitBtn = frame.AddButton("Send", ButtonKind::kPrimary);
        Button* cross = UiKit::CloseButton(frame.body());
        dialog.closeBtn = cross;
      });
}

// RateUsDialog opens RateUsSubmitDialog by name, and PreferDialog does the same with
// FeedbackDialog, so the two of a pair have to be registered together and before the first is
// shown.
void RegisterOpinionDialogs() {
  RateUsDialog::RegisterTemplate();
  RateUsSubmitDialog::RegisterTemplate();
  PreferDialog::RegisterTemplate();
  FeedbackDialog::RegisterTemplate();
}

}  // namespace qv

/*
 * Puts the constellation event's card with its live countdown on a page, and runs the dialogs that
 * introduce the event, explain it, celebrate, pay out, refill lives and let a tester pick rewards.
 * For a dialog, RegisterTemplate supplies a builder that makes the widgets and hands their Refs to
 * the dialog; SetContext later fills the widgets and binds the buttons, and Dispose unbinds them.
 * Closing callbacks travel in the context and run at the end of Dispose. The shared state is
 * ConstellationManager: the entry and the tester's dialog give it the current event, and the
 * introduction reads it.
 */
#include "events/constellation/constellation_dialogs.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/events/event_names.h"
#include "core/player/user_behavior_stats.h"
#include "core/player/user_items.h"
#include "core/scenes/scene_navigator.h"
#include "core/time/count_down_center.h"
#include "core/util/app_globals.h"
#include "core/util/misc_util.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "events/constellation/constellation_energy.h"
#include "events/constellation/constellation_manager.h"
#include "events/ports.h"
#include "levels/play_stats_recorder.h"
#include "platform/platform_bridge.h"
#include "services/analytics/behavior_log.h"
#include "services/server/sync_data.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_contexts_economy.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/dialogs/network_error_dialog.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

// These names tie ShowDialog to RegisterTemplate: both sides of a dialog must use the same one.
constexpr const char* kIntroduce = "ConstellationIntroduceDialog";
constexpr const char* kHowToPlay = "ConstellationHowToPlayDialog";
constexpr const char* kUnlocked = "ConstellationUnlockedDialog";
constexpr const char* kReward = "ConstellationRewardDialog";

// Makes the file-name form of a constellation's name, so "Orion" leads to "Textures/Event/orion".
// The lambda takes unsigned char because std::tolower is undefined for a negative char.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

std::string ActiveScene() { return SceneManager::ActiveSceneName(); }

// Replaces whatever listeners the button has with this one, so a second SetContext does not make a
// click fire twice. A button that is missing is skipped, which lets a dialog work with part of its
// widgets.
template <class C>
void Bind(const Ref<Button>& button, C* owner, void (C::*op)()) {
  if (Button* b = button.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(owner, op);
  }
}

// Drops all listeners on the button, including any that were added by someone other than Bind.
void Unbind(const Ref<Button>& button) {
  if (Button* b = button.get()) b->onClick().RemoveAllListeners();
}

}  // namespace

// --- the entry ---

std::string ConstellationEventEntry::FormatLeft(int64_t seconds) {
  // A time already past shows as 00:00:00. Hours are not split into days: 3661 seconds give
  // 01:01:01 and 90000 give 25:00:00.
  seconds = std::max<int64_t>(0, seconds);
  const long long h = seconds / 3600;
  const long long m = (seconds - h * 3600) / 60;
  const long long s = seconds - h * 3600 - m * 60;
  // Room enough for the largest input: int64_t seconds make at most 16 digits of hours, plus six
  // characters for the rest.
  char text[48];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", h, m, s);
  return text;
}

// Makes the card with its picture and star and, below it, the pill that holds the time.
ConstellationEventEntry* ConstellationEventEntry::Build(SceneObject* parent) {
  SceneObject* root = UiKit::Node(kObjectName, parent, {220, 260});
  SceneObject* card = UiKit::Node("Button", root, {210, 200});
  RectTransform::Of(*card)->SetAnchoredPosition({0, 30});
  Image* bg = card->AddComponent<Image>();
  bg->SetSpritePath("Sprites/shop_sale_card");
  bg->SetType(Image::Type::kSliced);
  Button* button = card->AddComponent<Button>();
  button->SetTargetGraphic(bg);
  // Init looks this child up by the name "Image" to swap the picture, so the two names must stay
  // the same. The sprite given here stays when that lookup fails.
  Image* picture = UiKit::Picture(card, "Image", "Textures/Event/orion", {160, 160}, {0, 6});
  Image* star = UiKit::Picture(card, "Star", "Sprites/star", {56, 56}, {62, 66});
  SceneObject* pill = UiKit::Node("Time", root, {190, 48});
  RectTransform::Of(*pill)->SetAnchoredPosition({0, -104});
  Image* pillImage = pill->AddComponent<Image>();
  pillImage->SetSpritePath("Sprites/counter_bg");
  pillImage->SetType(Image::Type::kSliced);
  pillImage->SetRaycastTarget(false);
  Text* time = UiKit::Label(pill, "Text", "", TextStyle::kOnDark, {184, 44});
  time->SetFontSize(Style::kFontCaption);
  time->SetRaycastTarget(false);
  (void)picture;
  auto* entry = root->AddComponent<ConstellationEventEntry>();
  entry->eventButton = Ref<Button>(button);
  entry->titleText = Ref<Text>(time);
  entry->starImg = Ref<Image>(star);
  // Starts hidden; Init decides whether there is an event worth showing.
  root->SetActive(false);
  return entry;
}

// Relies on the object name that Build gives the root. A null page, or a page without the entry,
// gives nullptr.
ConstellationEventEntry* ConstellationEventEntry::Find(SceneObject* page) {
  if (!page) return nullptr;
  SceneObject* object = page->FindChild(kObjectName);
  return object ? object->GetComponent<ConstellationEventEntry>() : nullptr;
}

void ConstellationEventEntry::Start() {
  Bind(eventButton, this, &ConstellationEventEntry::OnButtonClicked);
}

void ConstellationEventEntry::SetShown(bool shown) { gameObject()->SetActive(shown); }

// Hides the entry unless the current activity is a constellation event that is running, not
// finished by the player and known to the manager. Can be called again to bring the entry up to
// date.
void ConstellationEventEntry::Init() {
  eventDetail = events::ports().currentCollectionActivity();
  if (!eventDetail || eventDetail->GetSubType() != ActivitySubType::Constellation) {
    // Forgetting the detail of another kind of activity also makes a later RefreshTime return
    // without doing anything.
    eventDetail = nullptr;
    HideEntry();
    return;
  }
  ConstellationManager& manager = ConstellationManager::Instance();
  // The manager is given the activity before it is asked below whether the event is finished and
  // what the current constellation is.
  manager.SetEventDetail(eventDetail);
  if (!eventDetail->IsOnGoing() || manager.IsFinished() || !manager.HasEvent()) {
    HideEntry();
    return;
  }
  SetShown(true);
  if (std::shared_ptr<ConstellationInfo> info = manager.CurrentInfo()) {
    if (SceneObject* card = eventButton ? eventButton->gameObject() : nullptr) {
      if (SceneObject* image = card->FindChild("Image")) {
        if (Image* picture = image->GetComponent<Image>()) {
          picture->SetSpritePath("Textures/Event/" + Lower(info->name));
        }
      }
    }
  }
  // Comes last because it has the final word: it hides the entry again if the server's clock is
  // already at the end time.
  RefreshTime();
}

void ConstellationEventEntry::RefreshTime() {
  if (!eventDetail) return;
  // Copied into the entry because FixedUpdate counts down from endTime and does not look at
  // eventDetail.
  startTime = eventDetail->startTime;
  endTime = eventDetail->endTime;
  const int64_t now = SyncData::GetServerTimestamp();
  // The end second itself counts as over. With endTime 1000, 999 still shows 00:00:01 and 1000
  // hides the entry.
  if (now >= endTime) {
    HideEntry();
  } else if (now < startTime) {
    if (Text* t = titleText.get()) t->SetText("FINISHED");
  } else {
    isShowRemainTime = true;
    if (Text* t = titleText.get()) t->SetText(FormatLeft(endTime - now));
  }
}

void ConstellationEventEntry::HideEntry() {
  // Stops FixedUpdate from writing a countdown over the text set below.
  isShowRemainTime = false;
  SetShown(false);
  if (Text* t = titleText.get()) t->SetText("FINISHED");
}

void ConstellationEventEntry::FixedUpdate() {
  if (!isShowRemainTime) return;
  // Worked out from the server's time on each tick rather than counted down, so a pause or a slow
  // frame cannot make it drift.
  const int64_t left = endTime - SyncData::GetServerTimestamp();
  if (left < 1) {
    HideEntry();
    return;
  }
  if (Text* t = titleText.get()) t->SetText(FormatLeft(left));
}

void ConstellationEventEntry::OnEnable() {
  // The object can be enabled many times; killing the earlier sequence keeps two from driving the
  // same star.
  starSeq.Kill();
  Image* star = starImg.get();
  if (!star) return;
  star->SetAlpha(0);
  starSeq = Sequence::Create();
  LinkTo(starSeq, *this);
  // One round lasts 2.5 seconds: 1.5 of waiting with the star invisible, 0.5 fading in and 0.5
  // fading back out, the last two being the yoyo's two loops. The rounds repeat until OnDisable
  // kills the sequence.
  starSeq.AppendInterval(1.5f);
  starSeq.Append(DOFade(*star, 1, 0.5f).SetLoops(2, LoopType::kYoyo));
  starSeq.SetLoops(-1);
}

void ConstellationEventEntry::OnDisable() { starSeq.Kill(); }

// Checks the network first, then the login. A player who is logged in enters at once and the click
// is recorded; one who is not goes through the login gate, which holds EnterEvent as its callback.
void ConstellationEventEntry::OnButtonClicked() {
  SoundHelper::Button();
  if (!MiscUtil::CheckNetwork()) {
    NetworkErrorDialog::ShowDialog(false);
    return;
  }
  if (UserSession::IsLoggedIn()) {
    EnterEvent();
    if (AppGlobals::PlatformAPI)
      AppGlobals::PlatformAPI->ReportEvent("constellation", "click_event_entry", "");
    BehaviorLog::recordUserBehavior("constellation_clickEntry", ActiveScene());
    return;
  }
  // Kept in a member so that the gate outlives this call while the login is under way; another
  // click replaces it. The callback captures nothing, as EnterEvent is static.
  gate_ = std::make_shared<LoginGate>(
      eventButton.get(), gameObject(), [] { EnterEvent(); }, nullptr);
  gate_->Login();
}

void ConstellationEventEntry::EnterEvent() {
  SceneNavigator::GotoConstellationScene(ActiveScene(), true);
}

// --- introduction ---

void ConstellationIntroduceDialog::ShowDialog(
    std::shared_ptr<ConstellationIntroduceDialogContext> context) {
  // Callers may pass nullptr, as the tester's dialog does; they then get a context with its
  // default values.
  if (!context) context = std::make_shared<ConstellationIntroduceDialogContext>();
  DialogManager::ShowDialog(kIntroduce, context, DialogShowMode::kToast);
}

void ConstellationIntroduceDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  // The base class goes first, since selfContext is read further down.
  IpadAdaptedDialogBaseT<ConstellationIntroduceDialogContext>::SetContext(context);
  Bind(playButton, this, &ConstellationIntroduceDialog::OnPlayClickEvent);
  Bind(howToPlayButton, this, &ConstellationIntroduceDialog::OnHowToPlayClicked);
  ConstellationManager& manager = ConstellationManager::Instance();
  // The text is set once here so that it is right before the first tick. The cap is needed because
  // the handler takes an int: 3000000000 seconds would wrap to a negative number and show as
  // 00:00:00.
  UpdateCountDownText(static_cast<int>(std::min<int64_t>(manager.LeftTime(), INT32_MAX)));
  if (CountDownCenter* center = CountDownCenter::DefaultCenter()) {
    // Dispose has to remove this with the same key, object and method, or the centre would keep
    // calling a dialog that is gone.
    center->AddCountDownAction(
        ConstellationManager::countDownKey,
        CountdownCallback(this, &ConstellationIntroduceDialog::UpdateCountDownText));
  }
  // The names and pictures are filled in only when there are exactly three constellations.
  // Otherwise the titles stay empty and the pictures stay as the template made them.
  if (manager.ConstellationInfos.size() == 3) {
    for (size_t i = 0; i < 3 && i < titleList.size() && i < imageList.size(); ++i) {
      const auto& info = manager.ConstellationInfos[i];
      if (Text* t = titleList[i].get()) t->SetText(Upper(info->name));
      if (Image* image = imageList[i].get()) {
        image->SetSpritePath("Textures/Event/" + Lower(info->name));
        // Has to follow SetSpritePath, as the size comes from the new sprite; it replaces the size
        // given in the template.
        image->SetNativeSize();
      }
    }
  }
  // IsGuide marks a dialog that popped up by itself: it is logged with the page it appeared on,
  // and the time of the popup is recorded. The general show record below is written in either
  // case.
  if (selfContext && selfContext->IsGuide) {
    BehaviorLog::recordUserBehavior("constellation_auto_popup_show", selfContext->Page);
    events::ports().recordActivityPopupTime();
  }
  BehaviorLog::recordUserBehavior("constellation_dialogShow", ActiveScene());
}

void ConstellationIntroduceDialog::UpdateCountDownText(int seconds) {
  if (Text* t = countDownTxt.get())
    t->SetText("Ends in: " + ConstellationEventEntry::FormatLeft(seconds));
}

void ConstellationIntroduceDialog::OnPlayClickEvent() {
  SoundHelper::Button();
  // Set before entering, so that if the change of scene disposes of this dialog, Dispose already
  // knows that the player chose to play and leaves out the cancel action.
  entered_ = true;
  ConstellationEventEntry::EnterEvent();
  if (selfContext && selfContext->IsGuide) {
    BehaviorLog::recordUserBehavior("constellation_auto_popup_click", selfContext->Page);
  }
  BehaviorLog::recordUserBehavior("constellation_dialogClick", ActiveScene());
}

void ConstellationIntroduceDialog::OnCloseClickEvent() { Close(true, true); }

void ConstellationIntroduceDialog::OnHowToPlayClicked() {
  SoundHelper::Button();
  ConstellationHowToPlayDialog::ShowDialog();
}

void ConstellationIntroduceDialog::Dispose() {
  Unbind(playButton);
  Unbind(howToPlayButton);
  if (CountDownCenter* center = CountDownCenter::DefaultCenter()) {
    center->RemoveCountDownAction(
        ConstellationManager::countDownKey,
        CountdownCallback(this, &ConstellationIntroduceDialog::UpdateCountDownText));
  }
  // Closed (button or back key) rather than played: the opener's cancel action.
  DialogAction cancel = !entered_ && selfContext ? selfContext->onCancelAction : nullptr;
  // The cancel action was copied out beforehand because it lives in the context, which the base
  // class may let go here. Running it last means the opener is called after this dialog's own
  // cleanup.
  IpadAdaptedDialogBaseT<ConstellationIntroduceDialogContext>::Dispose();
  if (cancel) cancel();
}

void ConstellationIntroduceDialog::RegisterTemplate() {
  RegisterDialog<ConstellationIntroduceDialog>(
      kIntroduce, DialogOptions::Modal("Constellation"),
      [](DialogFrame& frame, ConstellationIntroduceDialog& dialog) {
        frame.AddText("Win timed puzzles to light the stars of three constellations!",
                      TextStyle::kBody);
        SceneObject* row = frame.AddBlock("Constellations", 340);
        for (int i = 0; i < 3; ++i) {
          SceneObject* item = UiKit::Node("Item" + std::to_string(i), row, {260, 340});
          // Puts the items at x = -270, 0 and 270; being 260 wide, they have gaps of 10 between
          // them.
          RectTransform::Of(*item)->SetAnchoredPosition({(i - 1) * 270.f, 0});
          Image* picture =
              UiKit::Picture(item, "Picture", "Textures/Event/orion", {240, 240}, {0, 40});
          Text* name = UiKit::Label(item, "Name", "", TextStyle::kHeading, {260, 56});
          RectTransform::Of(*name)->SetAnchoredPosition({0, -130});
          name->SetFontSize(Style::kFontCaption + 4);
          // Added from left to right, because SetContext pairs entry i of both lists with
          // ConstellationInfos[i].
          dialog.imageList.emplace_back(picture);
          dialog.titleList.emplace_back(name);
        }
        Text* time = frame.AddText("", TextStyle::kBody);
        time->gameObject()->SetName("Time");
        time->SetFontStyle(FontStyle::kBold);
        dialog.countDownTxt = Ref<Text>(time);
        auto buttons = frame.AddButtonRow(
            {{"How to play", ButtonKind::kSecondary}, {"Play", ButtonKind::kPrimary}});
        // The buttons come back in the order they were listed, so 0 is "How to play" and 1 is
        // "Play".
        buttons[0]->gameObject()->SetName("HowToPlay");
        buttons[1]->gameObject()->SetName("Play");
        dialog.howToPlayButton = Ref<Button>(buttons[0]);
        dialog.playButton = Ref<Button>(buttons[1]);
      });
}

// --- how to play ---

void ConstellationHowToPlayDialog::ShowDialog() {
  DialogManager::ShowDialog(kHowToPlay, nullptr, DialogShowMode::kStack);
}

void ConstellationHowToPlayDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  IpadAdaptedDialogBase::SetContext(context);
  if (Text* t = text1.get()) {
    t->SetText(
        "Each level has a time limit. Connect letters faster and accurately to get more stars. "
        "Fill constellations for more rewards!");
  }
  // The control character stands where the original text shows a clock picture; this font has
  // no glyph for it, so it is left out of what is drawn.
  if (Text* t = text2.get())
    t->SetText("Find  more bonus words or using hints to increase the time.");
  if (Text* t = text3.get())
    t->SetText("You will lose a life when you do not pass a level in time.");
  Bind(closeButton, this, &ConstellationHowToPlayDialog::OnClose);
}

void ConstellationHowToPlayDialog::OnClose() { Close(true, true); }

void ConstellationHowToPlayDialog::Dispose() {
  Unbind(closeButton);
  IpadAdaptedDialogBase::Dispose();
}

void ConstellationHowToPlayDialog::RegisterTemplate() {
  RegisterDialog<ConstellationHowToPlayDialog>(
      kHowToPlay, DialogOptions::Modal("How to play"),
      [](DialogFrame& frame, ConstellationHowToPlayDialog& dialog) {
        const char* names[] = {"Text1", "Text2", "Text3"};
        Ref<Text>* fields[] = {&dialog.text1, &dialog.text2, &dialog.text3};
        for (int i = 0; i < 3; ++i) {
          // Only a placeholder; SetContext writes the real sentences when the dialog is shown.
          Text* t = frame.AddText(" ", TextStyle::kBody, 150);
          t->gameObject()->SetName(names[i]);
          *fields[i] = Ref<Text>(t);
        }
        Button* ok = frame.AddButton("OK");
        ok->gameObject()->SetName("OkButton");
        dialog.closeButton = Ref<Button>(ok);
      });
}

// --- unlocked ---

void ConstellationUnlockedDialog::ShowDialog(std::shared_ptr<ConstellationInfo> info,
                                             std::function<void()> close) {
  auto context = std::make_shared<ConstellationUnlockedDialogContext>();
  context->ConstellationInfo = std::move(info);
  context->CloseAction = std::move(close);
  DialogManager::ShowDialog(kUnlocked, context, DialogShowMode::kStack);
}

void ConstellationUnlockedDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  IpadAdaptedDialogBaseT<ConstellationUnlockedDialogContext>::SetContext(context);
  // The banner starts at no size and everything starts invisible, so nothing flashes up before the
  // sequence below begins.
  if (SceneObject* top = topRect.get()) top->transform().SetLocalScale({0, 0, 1});
  if (CanvasGroup* group = topCanvasGroup.get()) group->SetAlpha(0);
  if (Image* b = bg.get()) b->SetAlpha(0);
  const std::shared_ptr<ConstellationInfo> info =
      selfContext ? selfContext->ConstellationInfo : nullptr;
  if (info) {
    if (Image* p = picture.get()) p->SetSpritePath("Textures/Pattern/" + Lower(info->name) + "_1");
    if (Text* t = nameText.get()) t->SetText(Upper(info->name) + " COMPLETE!");
  }
  // Showing the dialog again with a new context restarts the animation instead of adding a second
  // one.
  sequence_.Kill();
  sequence_ = Sequence::Create();
  LinkTo(sequence_, *this);
  // The whole run takes 4.2 seconds: 0.7 of waiting, 0.5 to appear, 2.5 on show and 0.5 to fade
  // out, after which the dialog closes itself. Joined tweens run alongside the one appended before
  // them.
  sequence_.AppendInterval(0.7f);
  if (SceneObject* top = topRect.get()) sequence_.Append(DOScale(top->transform(), 1, 0.5f));
  if (Image* b = bg.get()) sequence_.Join(DOFade(*b, 0.4f, 0.5f));
  if (CanvasGroup* group = topCanvasGroup.get()) sequence_.Join(DOFade(*group, 1, 0.5f));
  sequence_.AppendInterval(2.5f);
  if (CanvasGroup* group = topCanvasGroup.get()) sequence_.Append(DOFade(*group, 0, 0.5f));
  if (Image* b = bg.get()) sequence_.Join(DOFade(*b, 0, 0.5f));
  // The callback holds a Ref and tests it, so it does nothing if the dialog has gone before the
  // sequence ends.
  const Ref<ConstellationUnlockedDialog> self(this);
  sequence_.AppendCallback([self] {
    if (self) self->Close(false, false);
  });
}

void ConstellationUnlockedDialog::Dispose() {
  // Killed first, so that the closing callback cannot fire on a dialog that is being taken down.
  sequence_.Kill();
  DialogAction close = selfContext ? selfContext->CloseAction : nullptr;
  IpadAdaptedDialogBaseT<ConstellationUnlockedDialogContext>::Dispose();
  if (close) close();
}

void ConstellationUnlockedDialog::RegisterTemplate() {
  DialogOptions options = DialogOptions::Bare();
  RegisterDialog<ConstellationUnlockedDialog>(
      kUnlocked, options, [](DialogFrame& frame, ConstellationUnlockedDialog& dialog) {
        SceneObject* root = frame.root();
        Image* dim = UiKit::Dim(root, Color::FromBytes(0, 0, 0));
        dim->gameObject()->SetName("Bg");
        // Moved to the front of the sibling order so that the dimming lies behind the view and not
        // over it.
        dim->gameObject()->transform().SetAsFirstSibling();
        dialog.bg = Ref<Image>(dim);
        SceneObject* view = frame.body();
        // This group covers the picture and the banner, so they fade together. The dimming hangs
        // on the root instead, which lets it stop at 0.4 while the view goes to 1.
        dialog.topCanvasGroup = Ref<CanvasGroup>(view->GetComponent<CanvasGroup>());
        // Over the map's picture, so the complete pattern lights up in place.
        Image* picture =
            UiKit::Picture(view, "Picture", "Textures/Pattern/orion_1", {760, 760}, {0, 80});
        dialog.picture = Ref<Image>(picture);
        Text* banner = UiKit::Pill(view, "Banner", "", {820, 120});
        // Pill returns its text, so the parent is the box around it. That box is what grows in the
        // animation; the picture is only faded.
        SceneObject* pill = banner->gameObject()->parent();
        RectTransform::Of(*pill)->SetAnchoredPosition({0, 560});
        banner->SetFontSize(Style::kFontHeading);
        dialog.topRect = Ref<SceneObject>(pill);
        dialog.nameText = Ref<Text>(banner);
      });
}

// --- reward ---

void ConstellationRewardDialog::ShowDialog(int coins, int stars, std::function<void()> claim,
                                           std::function<void()> close) {
  auto context = std::make_shared<ConstellationRewardDialogContext>();
  context->RewardCoins = coins;
  context->RewardStars = stars;
  context->ClaimAction = std::move(claim);
  context->CloseAction = std::move(close);
  DialogManager::ShowDialog(kReward, context, DialogShowMode::kToast);
}

void ConstellationRewardDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  IpadAdaptedDialogBaseT<ConstellationRewardDialogContext>::SetContext(context);
  const int coins = selfContext ? selfContext->RewardCoins : 0;
  const int stars = selfContext ? selfContext->RewardStars : 0;
  if (Text* t = coinText.get()) t->SetText(std::to_string(coins));
  if (Text* t = starText.get()) t->SetText(std::to_string(stars));
  // With no coins to give, the coin block is hidden and the stars move from x = 180 to the middle,
  // keeping the coin block's height. Zero stars are still shown as 0.
  if (coins == 0) {
    SceneObject* coin = coinRectTransform.get();
    SceneObject* star = starRectTransform.get();
    if (coin) coin->SetActive(false);
    if (coin && star) {
      RectTransform::Of(*star)->SetAnchoredPosition(
          {0, RectTransform::Of(*coin)->anchoredPosition().y});
    }
  }
  Bind(claimButton, this, &ConstellationRewardDialog::OnClickClaim);
}

void ConstellationRewardDialog::OnClickClaim() {
  // Disabled before anything else, so that a second click while the dialog is closing cannot claim
  // the reward twice.
  if (Button* b = claimButton.get()) b->SetInteractable(false);
  // Runs before Close, so the reward is handed over before Dispose calls CloseAction.
  if (selfContext && selfContext->ClaimAction) selfContext->ClaimAction();
  Close(true, true);
}

void ConstellationRewardDialog::Dispose() {
  Unbind(claimButton);
  // Unlike ClaimAction, which only the button runs, this is called however the dialog ends. It is
  // copied out before the base class cleans up.
  DialogAction close = selfContext ? selfContext->CloseAction : nullptr;
  IpadAdaptedDialogBaseT<ConstellationRewardDialogContext>::Dispose();
  if (close) close();
}

void ConstellationRewardDialog::RegisterTemplate() {
  RegisterDialog<ConstellationRewardDialog>(
      kReward, DialogOptions::Modal("Reward", false),
      [](DialogFrame& frame, ConstellationRewardDialog& dialog) {
        SceneObject* row = frame.AddBlock("Amounts", 200);
        IconCount coins = UiKit::MakeIconCount(row, "Coins", "Sprites/coin", 0);
        RectTransform::Of(*coins.root)->SetAnchoredPosition({-180, 0});
        IconCount stars = UiKit::MakeIconCount(row, "Stars", "Sprites/star", 0);
        RectTransform::Of(*stars.root)->SetAnchoredPosition({180, 0});
        dialog.coinText = Ref<Text>(coins.count);
        dialog.starText = Ref<Text>(stars.count);
        // The root of the block holds both the icon and the number, so hiding it takes both away.
        dialog.coinRectTransform = Ref<SceneObject>(coins.root);
        dialog.starRectTransform = Ref<SceneObject>(stars.root);
        Button* claim = frame.AddButton("Claim");
        claim->gameObject()->SetName("Claim");
        dialog.claimButton = Ref<Button>(claim);
      });
}

// --- the tester's pick ---

namespace {

constexpr const char* kTest = "ConstellationTestDialog";
constexpr float kPickHeight = 112;

// Builds a dropdown from its parts: the visible box with its caption, and a hidden list holding
// one sample item. The box, the list and the item share kPickHeight.
Dropdown* MakePick(SceneObject* parent, const std::string& name, float width) {
  SceneObject* object = UiKit::Node(name, parent, {width, kPickHeight});
  Image* bg = object->AddComponent<Image>();
  bg->SetSpritePath("Sprites/input_field");
  bg->SetType(Image::Type::kSliced);
  Dropdown* dropdown = object->AddComponent<Dropdown>();
  dropdown->SetTargetGraphic(bg);
  Text* caption =
      UiKit::Label(object, "Label", "", TextStyle::kBody, {width - 48, kPickHeight - 8});
  caption->SetAlignment(TextAnchor::kMiddleLeft);
  dropdown->SetCaptionText(caption);
  SceneObject* list = UiKit::Node("Template", object, {width, kPickHeight});
  RectTransform* lrt = RectTransform::Of(*list);
  // With its pivot at the middle of its top edge and an offset of -56, half of 112, the list hangs
  // from the bottom edge of the box.
  lrt->SetPivot({0.5f, 1});
  lrt->SetAnchoredPosition({0, -kPickHeight / 2});
  UiKit::Panel(list, "Background", {width, kPickHeight}, "Sprites/card");
  UiKit::Stretch(list->FindChild("Background"));
  SceneObject* item = UiKit::Node("Item", list, {width, kPickHeight});
  Image* mark = item->AddComponent<Image>();
  // Fully transparent: the toggle needs a graphic, but the row should show only its label.
  mark->SetColor({1, 1, 1, 0});
  Toggle* toggle = item->AddComponent<Toggle>();
  toggle->SetTargetGraphic(mark);
  Text* label =
      UiKit::Label(item, "Item Label", "", TextStyle::kBody, {width - 48, kPickHeight - 8});
  label->SetAlignment(TextAnchor::kMiddleLeft);
  dropdown->SetItemText(label);
  dropdown->SetTemplate(lrt);
  list->SetActive(false);
  return dropdown;
}

}  // namespace

void ConstellationTestDialog::ShowDialog() {
  DialogManager::ShowDialog(kTest, std::make_shared<ConstellationTestDialogContext>(),
                            DialogShowMode::kStack);
}

void ConstellationTestDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  IpadAdaptedDialogBaseT<ConstellationTestDialogContext>::SetContext(context);
  // Resets all picks to blank rewards. This must come before the OnChosen calls below, which
  // ignore a pick that has no slot in the list.
  list.assign(3, ConstellationReward{});
  std::vector<std::string> names;
  for (const auto& info : ConstellationManager::Instance().ConstellationDict) {
    // Added in the order of ConstellationDict, because OnChosen uses the dropdown's index directly
    // as an index into it.
    names.push_back(info->name);
  }
  const Ref<Dropdown>* picks[] = {&dropdown1, &dropdown2, &dropdown3};
  for (int k = 0; k < 3; ++k) {
    Dropdown* d = picks[k]->get();
    if (!d) continue;
    // Emptied first, so that a second SetContext does not list the names twice.
    d->ClearOptions();
    d->AddOptions(names);
    d->onValueChanged().RemoveAllListeners();
    const Ref<ConstellationTestDialog> self(this);
    d->onValueChanged().AddListener([self, k](int index) {
      if (self) self->OnChosen(k, index);
    });
    // Called by hand for the value the dropdown starts with, so that a claim without touching a
    // dropdown still carries the constellations on display.
    OnChosen(k, d->value());
  }
  Bind(claimButton, this, &ConstellationTestDialog::OnClickClaim);
  Bind(backButton, this, &ConstellationTestDialog::OnClickBack);
}

void ConstellationTestDialog::OnChosen(int k, int index) {
  const auto& dict = ConstellationManager::Instance().ConstellationDict;
  // Also covers an empty ConstellationDict, where even index 0 is out of range and the reward
  // stays blank.
  if (k < 0 || k >= static_cast<int>(list.size()) || index < 0 ||
      index >= static_cast<int>(dict.size())) {
    return;
  }
  ConstellationReward& reward = list[static_cast<size_t>(k)];
  reward.id = dict[static_cast<size_t>(index)]->id;
  // Each further pick doubles the amounts: picks 0, 1 and 2 give 10, 20 and 40 coins, and 20, 40
  // and 80 stars.
  reward.rewardCoins = 10 << k;
  reward.rewardStars = 20 << k;
}

void ConstellationTestDialog::OnClickClaim() {
  if (Button* b = claimButton.get()) b->SetInteractable(false);
  Close(true, true);
  ConstellationManager& manager = ConstellationManager::Instance();
  // The picks are stored before the event is set again, and the introduction opens last, so it
  // reads the manager after both steps.
  manager.testRewards = list;
  manager.SetEventDetail(events::ports().currentCollectionActivity());
  ConstellationIntroduceDialog::ShowDialog(nullptr);
}

void ConstellationTestDialog::OnClickBack() { Close(true, true); }

void ConstellationTestDialog::Dispose() {
  for (const Ref<Dropdown>* d : {&dropdown1, &dropdown2, &dropdown3}) {
    if (Dropdown* dropdown = d->get()) dropdown->onValueChanged().RemoveAllListeners();
  }
  Unbind(claimButton);
  Unbind(backButton);
  IpadAdaptedDialogBaseT<ConstellationTestDialogContext>::Dispose();
}

void ConstellationTestDialog::RegisterTemplate() {
  RegisterDialog<ConstellationTestDialog>(
      kTest, DialogOptions::Modal("Pick constellations", false),
      [](DialogFrame& frame, ConstellationTestDialog& dialog) {
        const float width = frame.contentWidth();
        Ref<Dropdown>* picks[] = {&dialog.dropdown1, &dialog.dropdown2, &dialog.dropdown3};
        for (int k = 0; k < 3; ++k) {
          // The blocks are called Pick1 to Pick3, and each is 16 taller than its dropdown to keep
          // the picks apart.
          const std::string name = "Pick" + std::to_string(k + 1);
          *picks[k] =
              Ref<Dropdown>(MakePick(frame.AddBlock(name, kPickHeight + 16), "List", width));
        }
        auto buttons =
            frame.AddButtonRow({{"Back", ButtonKind::kSecondary}, {"Claim", ButtonKind::kPrimary}});
        buttons[0]->gameObject()->SetName("Back");
        buttons[1]->gameObject()->SetName("Claim");
        dialog.backButton = Ref<Button>(buttons[0]);
        dialog.claimButton = Ref<Button>(buttons[1]);
      });
}

// --- refill ---

void ConstellationRefillEnergyDialog::SetContext(
    const std::shared_ptr<DialogContextBase>& context) {
  DialogBase::SetContext(context);
  Bind(refillButton, this, &ConstellationRefillEnergyDialog::OnRefillClicked);
  Bind(closeButton, this, &ConstellationRefillEnergyDialog::OnCloseClicked);
  // SetContext may run more than once, but the listener is added a single time. Dispose uses the
  // same flag to remove it only if it was added.
  if (!listening_) {
    AppGlobals::EventDispatcher().AddEventListener(
        EventNames::ENERGY_COUNT_CHANGE, this,
        &ConstellationRefillEnergyDialog::OnEnergyCountChange);
    listening_ = true;
  }
  const int hearts = ConstellationEnergy::Instance().Hearts();
  // Shows the count as it is now; from here on OnEnergyCountChange keeps it current, for example
  // while the shop is open on top.
  SetEnergyText(hearts);
  BehaviorLog::recordUserBehavior("Constellation_refill_show", std::to_string(hearts));
}

void ConstellationRefillEnergyDialog::SetEnergyText(int n) {
  if (Text* t = energyText.get()) t->SetText(std::to_string(n));
}

void ConstellationRefillEnergyDialog::OnEnergyCountChange(AppEvent<int>& event) {
  SetEnergyText(event.data());
}

void ConstellationRefillEnergyDialog::OnRefillClicked() {
  ConstellationEnergy& energy = ConstellationEnergy::Instance();
  // Lives may have filled up since the dialog opened; returning here keeps the player from paying
  // for nothing.
  if (energy.IsHeartsFull()) return;
  SoundHelper::Button();
  BehaviorLog::recordUserBehavior("Constellation_refill_coins", std::to_string(energy.Hearts()));
  // For whole numbers this means at least the cost: if that is 200, a balance of 200 is enough and
  // 199 is not.
  if (UserItems::GetCredits() > ConstellationEnergy::EnergyCost - 1) {
    UserItems::AddCredits(-ConstellationEnergy::EnergyCost, true, true);
    // Stats() can give null; the refill goes ahead without being counted.
    if (UserBehaviorStats* stats = PlayStatsRecorder::Instance().Stats()) {
      stats->AddLevelCostCoins(ConstellationEnergy::EnergyCost);
    }
    energy.RefillHearts();
    Close(true, true);
    return;
  }
  // Too few coins: the shop opens and this dialog is not closed, so the player can try again after
  // buying.
  DialogManager::ShowDialog(DialogNames::Shop,
                            std::make_shared<ShopDialogContext>(ShopLinkType::Null, nullptr),
                            DialogShowMode::kToast);
}

void ConstellationRefillEnergyDialog::OnCloseClicked() {
  Close(true, true);
  BehaviorLog::recordUserBehavior("Constellation_refill_close",
                                  std::to_string(ConstellationEnergy::Instance().Hearts()));
}

void ConstellationRefillEnergyDialog::Dispose() {
  Unbind(refillButton);
  Unbind(closeButton);
  if (listening_) {
    AppGlobals::EventDispatcher().RemoveEventListener(
        EventNames::ENERGY_COUNT_CHANGE, this,
        &ConstellationRefillEnergyDialog::OnEnergyCountChange);
    listening_ = false;
  }
  DialogBase::Dispose();
}

void ConstellationRefillEnergyDialog::RegisterTemplate() {
  DialogOptions options = DialogOptions::Modal("More lives", false);
  RegisterDialog<ConstellationRefillEnergyDialog>(
      DialogNames::ConstellationRefillEnergyDialog, options,
      [](DialogFrame& frame, ConstellationRefillEnergyDialog& dialog) {
        dialog.titleText = Ref<Text>(frame.title());
        frame.AddText("Refill all your lives and keep playing.", TextStyle::kBody);
        SceneObject* row = frame.AddBlock("Hearts", 140);
        IconCount hearts = UiKit::MakeIconCount(row, "Count", "Sprites/constellation_heart", 0);
        dialog.energyText = Ref<Text>(hearts.count);
        // The amount in the label is fixed text and not read from EnergyCost, so a change to the
        // cost has to be made here as well.
        auto buttons = frame.AddButtonRow(
            {{"Close", ButtonKind::kSecondary}, {"Refill  200", ButtonKind::kPrimary}});
        buttons[0]->gameObject()->SetName("CloseButton");
        buttons[1]->gameObject()->SetName("Refill");
        dialog.closeButton = Ref<Button>(buttons[0]);
        dialog.refillButton = Ref<Button>(buttons[1]);
      });
}

}  // namespace qv

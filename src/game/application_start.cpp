/*
 * Turns launch links, gift-code verdicts and payment events into credits, items, tips or a running
 * activity. A code found in a link goes to the platform, and the verdict comes back later as a
 * message to one of two handlers, both of which end by dispatching GIFT_CODE_COMPLETED. A count of
 * pending verifications ties the hiding of the loading panel to requests made here. Awake hooks up
 * the messages and payment listeners, so nothing arrives before it has run.
 */
#include "game/application_start.h"

#include <algorithm>
#include <cctype>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/scenes/scenes_controller.h"
#include "core/util/app_globals.h"
#include "economy/add_credits_action.h"
#include "engine/data/json_node.h"
#include "engine/scene/message_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/util/log.h"
#include "guides/activity_scheduler.h"
#include "platform/platform_bridge.h"
#include "platform/platform_receivers.h"
#include "services/server/activity_detail.h"
#include "services/server/sync_data.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/tip_controller.h"

namespace qv {
namespace {

namespace rx = platform_receivers;

constexpr const char* kUnknownError = "Unknown error.";
constexpr const char* kNetworkError = "Network Error.";
constexpr const char* kSkuClick = "sku_click";

// Takes the full 64-bit value, so a huge code cannot wrap into a known one. Both 201 and 303 mean
// Invalid; an unlisted code such as 500 gives Unknown.
GiftCodeStatus StatusOf(int64_t code) {
  switch (code) {
    case 0:
      return GiftCodeStatus::Ok;
    case 101:
      return GiftCodeStatus::NoCode;
    case 201:
      return GiftCodeStatus::Invalid;
    case 301:
      return GiftCodeStatus::Failed;
    case 302:
      return GiftCodeStatus::Expired;
    case 303:
      return GiftCodeStatus::Invalid;
    default:
      return GiftCodeStatus::Unknown;
  }
}

bool IsConstellation(const ActivityDetail& activity) {
  return activity.GetSubType() == ActivitySubType::Constellation;
}

bool IsOnGoing(const ActivityDetail& activity) { return activity.IsOnGoing(); }

}  // namespace

// Sets no times here; CheckActFromDPL passes the duration when it puts the activity in its slot.
std::shared_ptr<ActivityDetail> ApplicationStart::MakeConstellationActivity() {
  auto activity = std::make_shared<ActivityDetail>();
  activity->name = "constellation";
  activity->topic = "Zodiac1";
  activity->targets = {TargetInfo(1, 20, 50), TargetInfo(2, 30, 100), TargetInfo(3, 50, 200)};
  return activity;
}

bool ApplicationStart::IsBankUnit(const ShopItem& item) { return item.IsBankUnit(); }

GiftCodeResult ApplicationStart::ParseVerificationReply(std::string_view reply) {
  GiftCodeResult result;
  std::string error;
  const JsonNode root = JsonNode::Parse(reply, &error);
  const JsonNode& code = root["code"];
  // A code that is there but not a number must not pass for success.
  if (!error.empty() || !root.IsObject() || (code.Exists() && !code.IsNumeric())) {
    result.status = GiftCodeStatus::Unknown;
    result.message = kUnknownError;
    return result;
  }
  // A reply without a code field counts as 0, so an object holding only data with 50 diamonds
  // gives Ok and 50.
  const int64_t value = code.Exists() ? code.AsLong() : 0;
  result.status = StatusOf(value);
  // Only one side is filled in: a refusal carries the server's text and no diamonds read from the
  // reply, a success carries diamonds and no text.
  if (value != 0) {
    result.message = root["msg"].Value();
  } else {
    result.diamond = root["data"]["params"]["diamond"].AsInt();
  }
  return result;
}

ApplicationStart* ApplicationStart::Create(SceneObject* parent) {
  // The object name comes from the same constants as the message names below, so keep using them
  // rather than literals.
  return SceneObject::Create(std::string(rx::kApplicationStart), parent)
      ->AddComponent<ApplicationStart>();
}

void ApplicationStart::RegisterMessages() {
  // The initializer of this static runs on the first call only, so a later instance's Awake does
  // not register the handlers twice.
  static const bool registered = [] {
    RegisterMessage(std::string(rx::kOnGiftCodeVerificationCallback),
                    &ApplicationStart::OnGiftCodeVerificationCallback);
    RegisterMessage(std::string(rx::kOnGiftCodeVerificationError),
                    &ApplicationStart::OnGiftCodeVerificationError);
    return true;
  }();
  (void)registered;
}

void ApplicationStart::Awake() {
  RegisterMessages();
  MonoSingleton<ApplicationStart>::Awake();
  AppEventDispatcher& events = AppGlobals::EventDispatcher();
  events.AddEventListener(EventNames::PAYMENT_SUCCEED, this, &ApplicationStart::OnPaymentSucceed);
  events.AddEventListener(EventNames::PAYMENT_FAILED, this, &ApplicationStart::OnPaymentFailed);
}

// Passes the same event, object and method as Awake did, which is what identifies the listener;
// one left behind would refer to a destroyed component.
void ApplicationStart::OnDestroy() {
  AppEventDispatcher& events = AppGlobals::EventDispatcher();
  events.RemoveEventListener(EventNames::PAYMENT_SUCCEED, this,
                             &ApplicationStart::OnPaymentSucceed);
  events.RemoveEventListener(EventNames::PAYMENT_FAILED, this, &ApplicationStart::OnPaymentFailed);
}

bool ApplicationStart::IsActiveInstance() const { return Instance() == this; }

void ApplicationStart::TryCheck() {
  if (launch_link_checked_) return;
  // Set before the link is read, so a launch without a link, or without a platform, also uses up
  // the single check.
  launch_link_checked_ = true;
  std::optional<std::string> url;
  if (const auto& api = AppGlobals::PlatformAPI) url = api->GetLaunchUrlString();
  if (url && !url->empty()) HandleOpenURL(*url);
}

void ApplicationStart::HandleOpenURL(std::string_view url) {
  // Cleared before any test, so an empty or rejected link leaves no command or parameters from an
  // earlier one.
  OpenCommand.reset();
  OpenParameters.reset();
  if (url.empty()) return;
  std::string error;
  const std::optional<LaunchLink> link = LaunchLink::Parse(url, &error);
  if (!link) {
    Log::Warning("ApplicationStart: launch link ignored (" + error + ")");
    return;
  }
  if (link->host.empty()) {
    Log::Warning("ApplicationStart: launch link without a command ignored");
    return;
  }
  // Any command is stored, but only the gift-code one is acted on here. A link with that host and
  // the query code=ABC ends in TryVerifyGiftCode("ABC").
  OpenCommand = link->host;
  OpenParameters = LaunchLink::ParseQuery(link->query);
  if (*OpenCommand != kGiftCodeCommand) return;
  if (!OpenParameters) return;
  const auto code = OpenParameters->find("code");
  if (code == OpenParameters->end()) return;
  TryVerifyGiftCode(code->second);
}

// True means the platform took the request, not that the code is good; the verdict comes through
// the message handlers.
bool ApplicationStart::TryVerifyGiftCode(const std::string& code) {
  if (code.empty()) return false;
  const auto& api = AppGlobals::PlatformAPI;
  if (!api || !api->TryVerifyGiftCode(code)) return false;
  // Counted only after the platform accepts, so a refused request leaves neither a pending entry
  // nor a loading panel.
  ++pending_verifications_;
  if (ScenesController* scenes = ScenesController::Instance()) scenes->ShowLoadingPanel(false);
  return true;
}

void ApplicationStart::HideLoadingPanelOnce() {
  // Only a verification that showed the panel hides it: a stray or repeated verdict must not
  // take away a panel someone else is counting on.
  if (pending_verifications_ <= 0) return;
  --pending_verifications_;
  if (ScenesController* scenes = ScenesController::Instance()) scenes->HideLoadingPanel();
}

void ApplicationStart::OnGiftCodeVerificationCallback(const std::string& reply) {
  // Comes before parsing, so the panel goes away for an unreadable reply too.
  HideLoadingPanelOnce();
  const GiftCodeResult result = ParseVerificationReply(reply);
  if (result.status != GiftCodeStatus::Ok && !result.message.empty()) {
    if (TipController* tips = TipController::Instance()) tips->ShowTip(result.message);
  }
  // An Ok reply with 0 diamonds skips the grant and leaves the dialog open, yet listeners still
  // get the result below.
  if (result.status == GiftCodeStatus::Ok && result.diamond > 0) {
    if (DialogManager::IsDialogShowing(kGiftCodeDialog)) DialogManager::ForceClose(kGiftCodeDialog);
    UserItems::AddCredits(result.diamond, true, true);
  }
  FinishVerification(result);
}

// The platform's own error text is dropped; listeners receive Unknown with the fixed network
// message, and no tip is shown from here.
void ApplicationStart::OnGiftCodeVerificationError(const std::string& /*error*/) {
  HideLoadingPanelOnce();
  GiftCodeResult result;
  result.status = GiftCodeStatus::Unknown;
  result.message = kNetworkError;
  FinishVerification(result);
}

// Each verdict handler calls this once as its last step, so listeners hear about failures as well
// as successes, after any credits were added.
void ApplicationStart::FinishVerification(const GiftCodeResult& result) {
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::GIFT_CODE_COMPLETED, result);
}

void ApplicationStart::OnPaymentSucceed(PaymentEvent& event) {
  // One grant per purchase, however many instances have lived.
  if (!IsActiveInstance()) return;
  const ShopItem& item = event.Value().Item1;
  // Coins of a bank product are left out because the banks grant them; adding them here would pay
  // twice.
  if (item.Credits > 0 && !IsBankUnit(item)) {
    AddCreditsAction::AddCredits(item.Credits, kShopPaySource, nullptr, nullptr, false);
  }
  // Outside the credit test, so a bank product or one without coins still delivers its bombs and
  // hints.
  UserItems::AddBombs(item.Bombs, true, true);
  UserItems::AddHints(item.Hints, true, true);
  UserItems::AddBigHints(item.BigHints, true, true);
  AppGlobals::isShowFreeCoinsDialog = false;
  if (const auto& api = AppGlobals::PlatformAPI) {
    api->ReportRealTimeEvent(kSkuClick, PlatformBridge::NumberText(item.Price), "success");
  }
}

void ApplicationStart::OnPaymentFailed(PaymentEvent& event) {
  if (!IsActiveInstance()) return;
  const auto& api = AppGlobals::PlatformAPI;
  // The toast and the report both go through the platform, so without one there is nothing to do.
  // An empty text skips only the toast.
  if (!api) return;
  const ShopItem& item = event.Value().Item1;
  const std::string& text = event.Value().Item2;
  if (!text.empty()) api->ShowToast(text);
  api->ReportRealTimeEvent(kSkuClick, PlatformBridge::NumberText(item.Price), "failure");
}

// True means the constellation activity was already running or has just been started. Every later
// call on this instance returns false, even while that activity runs, so false does not mean it is
// absent.
bool ApplicationStart::CheckActFromDPL() {
  if (constellation_checked_) return false;
  constellation_checked_ = true;
  const auto& api = AppGlobals::PlatformAPI;
  if (!api || api->GetActIdFromDPL() != kConstellationActId) return false;

  using Kind = ActivityScheduler::ActivityKind;
  std::shared_ptr<ActivityDetail> current = ActivityScheduler::GetCurrentActivity(Kind::Collection);
  // A constellation already under way is kept as it is; replacing it would swap in a fresh
  // activity and restart its 48 hours.
  if (current && IsConstellation(*current) && IsOnGoing(*current)) return true;
  // A link never cuts short an activity the player is in the middle of.
  if (current && IsOnGoing(*current)) {
    Log::Info("ApplicationStart: launch activity skipped, the collection slot is busy");
    return false;
  }
  // Only an activity that is no longer ongoing gets this far, since a running one has returned
  // above.
  if (current) {
    // Marked done and finished by click, and kept as it was.
    current->donePopup = true;
    current->clickedFinish = true;
    ActivityScheduler::SetCurrentActivity(Kind::Collection, current, -1);
  }
  // Current in the collection slot for that long, its times stamped from the server clock.
  ActivityScheduler::SetCurrentActivity(Kind::Collection, MakeConstellationActivity(),
                                        kConstellationSeconds);
  return true;
}

}  // namespace qv

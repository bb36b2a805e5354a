#include "game/offers_entry.h"

#include "economy/iap_offer_dialogs.h"
#include "economy/iap_offer_entries.h"
#include "economy/offer_links.h"
#include "economy/small_economy_dialogs.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/user_records.h"
#include "guides/activity_scheduler.h"
#include "levels/level_controller.h"
#include "levels/main_new_scene.h"

namespace qv {
namespace {

ActivityScheduler::ActivityKind KindOf(OfferActivity offer) {
  using Kind = ActivityScheduler::ActivityKind;
  switch (offer) {
    case OfferActivity::Discount1:
      return Kind::Discount1;
    case OfferActivity::Discount2:
      return Kind::Discount2;
    case OfferActivity::Discount3:
      break;
  }
  return Kind::Discount3;
}

}  // namespace

void OffersEntry::InstallLinks() {
  OfferLinks& links = OfferLinks::Get();
  links.currentActivity = [](OfferActivity offer) {
    return ActivityScheduler::GetCurrentActivity(KindOf(offer));
  };
  links.shouldPopupDialog = [](OfferActivity offer, int level) {
    return ActivityScheduler::ShouldPopupDialog(KindOf(offer), level);
  };
  links.setDonePopupDialog = [](OfferActivity offer) {
    ActivityScheduler::SetDonePopupDialog(KindOf(offer));
  };
  links.startActivity = [](OfferActivity offer, std::shared_ptr<ActivityDetail> record,
                           int64_t seconds) {
    ActivityScheduler::SetCurrentActivity(KindOf(offer), std::move(record), seconds);
  };
  links.paySucceedDiscountActivity = [] { ActivityScheduler::PaySucceedDiscountActivity(); };
  links.guideDialogName = [] { return ActivityScheduler::GetIAPGuideDialogType(); };
  links.currentLevel = [] { return LevelController::Instance().CurrentLevel; };
  links.recordGuideShow = [](int level) {
    UserRecords::RecordIAPGuideShowTimes();
    UserRecords::RecordLastIAPGuideShowLevel(level);
  };
}

void OffersEntry::Install() {
  IAPDiscountDialog::RegisterTemplate();
  IAPGuideDialogNew::RegisterTemplate();
  RefillTicketDialog::RegisterTemplate();
  InstallLinks();
  static const bool homeInstalled = [] {
    MainNewScene::HomePageParts().push_back(&OffersEntry::BuildHomeEntries);
    return true;
  }();
  (void)homeInstalled;
}

void OffersEntry::BuildHomeEntries(SceneObject* page) {
  FloatIAPGuideButton* guide = FloatIAPGuideButton::Build(page, EntryScene::HomeNew);
  RectTransform* rt = RectTransform::Of(*guide->gameObject());
  rt->SetAnchors({0, 0.5f}, {0, 0.5f});
  rt->SetAnchoredPosition({120, 260});
  IapDiscountEntry* discount = IapDiscountEntry::Build(page, EntryScene::HomeNew);
  rt = RectTransform::Of(*discount->gameObject());
  rt->SetAnchors({1, 0.5f}, {1, 0.5f});
  rt->SetAnchoredPosition({-120, 260});
}

}  // namespace qv

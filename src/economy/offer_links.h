#pragma once
// What the purchase offers need from the layers above the economy: the offers' activities and
// their pop-up marks (the activity scheduler), the guide dialog's current name, the player's level
// and the guide's show records. The game's start-up installs them; an unset one answers "none"
// or does nothing, so no offer shows.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "services/server/activity_detail.h"

namespace qv {

// The three offer activities: the guide offer of the game page, the discount offer, the guide
// offer of the home page.
enum class OfferActivity { Discount1 = 0, Discount2 = 1, Discount3 = 2 };

struct OfferLinks {
  std::function<std::shared_ptr<ActivityDetail>(OfferActivity)> currentActivity;
  std::function<bool(OfferActivity, int level)> shouldPopupDialog;
  std::function<void(OfferActivity)> setDonePopupDialog;
  // Makes the record the kind's current activity for that many seconds from now.
  std::function<void(OfferActivity, std::shared_ptr<ActivityDetail>, int64_t seconds)>
      startActivity;
  // Ends all three offer activities now (after a purchase of an offer).
  std::function<void()> paySucceedDiscountActivity;
  // The name the guide dialog opens under (its current style).
  std::function<std::string()> guideDialogName;
  std::function<int()> currentLevel;
  // Counts a guide show in the player's records and stores its level.
  std::function<void(int level)> recordGuideShow;

  static OfferLinks& Get() {
    static OfferLinks links;
    return links;
  }

  // The activity when it runs now; none otherwise.
  static std::shared_ptr<ActivityDetail> Ongoing(OfferActivity kind) {
    const OfferLinks& l = Get();
    std::shared_ptr<ActivityDetail> record = l.currentActivity ? l.currentActivity(kind) : nullptr;
    return record && record->IsOnGoing() ? record : nullptr;
  }
  static int Level() { return Get().currentLevel ? Get().currentLevel() : 0; }
};

}  // namespace qv

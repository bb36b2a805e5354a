/*
 * Registers the dialog templates for purchase offers and the ticket refill, and places two offer
 * entries on the home page at mirrored spots, 120 units in from each side.
 */
#include "game/offers_entry.h"

#include "economy/iap_offer_dialogs.h"
#include "economy/iap_offer_entries.h"
#include "economy/small_economy_dialogs.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace qv {

void OffersEntry::Install() {
  IAPDiscountDialog::RegisterTemplate();
  IAPGuideDialogNew::RegisterTemplate();
  RefillTicketDialog::RegisterTemplate();
}

void OffersEntry::BuildHomeEntries(SceneObject* page) {
  FloatIAPGuideButton* guide = FloatIAPGuideButton::Build(page, EntryScene::HomeNew);
  RectTransform* rt = RectTransform::Of(*guide->gameObject());
  rt->SetAnchors({0, 0.5f}, {0, 0.5f});
  rt->SetAnchoredPosition({120, 260});
  IapDiscountEntry* discount = IapDiscountEntry::Build(page, EntryScene::HomeNew);
  // rt now points at the discount entry; its x offset is negative because the anchor is the right
  // edge.
  rt = RectTransform::Of(*discount->gameObject());
  rt->SetAnchors({1, 0.5f}, {1, 0.5f});
  rt->SetAnchoredPosition({-120, 260});
}

}  // namespace qv

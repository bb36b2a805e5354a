/*
 * Sets up the coin shop at start-up and puts its entry widgets on the home and game pages. Install
 * hands over the dialog templates, and the build functions each attach one widget to the page they
 * are given and pin it to an edge or corner by its anchors. No state is kept here: a widget
 * belongs to its page, and the shop button's click goes straight to DialogManager.
 */
#include "game/shop_entry.h"

#include <memory>

#include "economy/add_landing_reward_action.h"
#include "economy/bank_config.h"
#include "economy/elephant_bank_dialog.h"
#include "economy/free_coins.h"
#include "economy/online_reward.h"
#include "economy/pig_bank.h"
#include "economy/pig_bank_dialog.h"
#include "economy/shop_dialog.h"
#include "economy/shop_free_coins_dialog.h"
#include "economy/small_economy_dialogs.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/dialogs/dialog_contexts_economy.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

// Page and action of the shop opened from the home page.
constexpr int kHomePageId = 1;
constexpr int kHomeActionId = 1;

}  // namespace

// Has to run before the home page's shop button can be pressed, because the click asks
// DialogManager for the shop by name.
void ShopEntry::Install() {
  AddLandingRewardAction::RegisterTemplate();
  ShopDialog::RegisterTemplate();
  ShopFreeCoinsDialog::RegisterTemplate();
  PigBankDialog::RegisterTemplate();
  RewardCoinsDialog::RegisterTemplate();
  LackCoinsDialog::RegisterTemplate();
  NoCoinsClueDialog::RegisterTemplate();
  NewUserRewardDialog::RegisterTemplate();
  FreeCoinsDialog::RegisterTemplate();
  FreeCoinsSuccessDialog::RegisterTemplate();
  ElephantBankDialog::RegisterTemplate();
}

// Both anchors sit in the page's top right corner, so the offsets are measured from there. With a
// centred pivot the 300 wide button at x = -190 spans -340 to -40, which leaves a 40 unit margin
// on the right.
void ShopEntry::BuildHomeButton(SceneObject* page) {
  Button* button = UiKit::MakeButton(page, kHomeButton, "Shop", ButtonKind::kAccent,
                                     {300, Style::kButtonHeightMedium});
  RectTransform* rt = RectTransform::Of(*button->gameObject());
  rt->SetAnchors({1, 1}, {1, 1});
  rt->SetAnchoredPosition({-190, -150});
  // The label moves right by 36 to clear the coin. The coin is 76 wide and centred at -84, so it
  // covers -122 to -46 from the button's middle.
  if (Text* label = UiKit::ButtonLabel(*button)) {
    RectTransform::Of(*label->gameObject())->SetAnchoredPosition({36, Style::kButtonDepth / 2});
  }
  SceneObject* coin = UiKit::Node("Coin", button->gameObject(), {76, 76});
  RectTransform::Of(*coin)->SetAnchoredPosition({-84, Style::kButtonDepth / 2});
  Image* icon = coin->AddComponent<Image>();
  icon->SetSpritePath("Sprites/coin");
  // The coin stays out of hit testing, so a press on it lands on the button's own graphic.
  icon->SetRaycastTarget(false);
  // The handler captures nothing, so it does not depend on the page pointer, and each press builds
  // a fresh context.
  button->onClick().AddListener([] {
    DialogManager::ShowDialog(
        DialogNames::Shop,
        std::make_shared<ShopDialogContext>(kHomePageId, kHomeActionId, std::string("home")));
  });
}

void ShopEntry::BuildHomePiggy(SceneObject* page) {
  PigBank* pig = PigBank::Build(page, PigBankScene::HomeNew);
  RectTransform* rt = RectTransform::Of(*pig->gameObject());
  rt->SetAnchors({0, 1}, {0, 1});
  rt->SetAnchoredPosition({160, -190});
  // The piggy waits for its level like every bank entry.
  pig->gameObject()->SetActive(BankConfig::ShouldShowBank());
}

// The entry gets its place before Initialize and EntryLevel run, so both start from the final
// position.
void ShopEntry::BuildOnlineReward(SceneObject* page) {
  OnlineRewardEntry* entry = OnlineRewardEntry::Build(page);
  RectTransform* rt = RectTransform::Of(*entry->gameObject());
  rt->SetAnchors({1, 1}, {1, 1});
  rt->SetAnchoredPosition({-110, -330});
  entry->Initialize();
  entry->EntryLevel();
}

void ShopEntry::BuildFreeCoins(SceneObject* page) {
  FreeHintButton* button = FreeHintButton::Build(page);
  RectTransform* rt = RectTransform::Of(*button->gameObject());
  // Anchored on the right edge; it slides in from off screen.
  rt->SetAnchors({1, 0.5f}, {1, 0.5f});
  // A positive x moves away from the page past its right edge. With a centred pivot, a width of
  // 200 gives x = 100, which puts the button's left edge exactly on the page's right edge.
  rt->SetAnchoredPosition({rt->sizeDelta().x / 2, 120});
}

}  // namespace qv

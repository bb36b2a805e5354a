/*
 * Presents a gift of items and adds them to the player's stock. SetContext copies the gift out of
 * the context and picks one kind to display, together with the names used for logging. Collect
 * does the granting and is reached from the continue button, Dispose and OnDestroy; isCollect lets
 * the first of them through and stops the rest.
 */
#include "economy/gift_prop_dialog.h"

#include "core/player/user_items.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/analytics/behavior_log.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

// The icon is a pointer to member, so the table can name a field of the dialog and the loop
// applies it to the current instance.
struct GiftKind {
  Ref<Image> GiftPropDialog::*image;
  const char* message;
  const char* page;
  const char* claim;
};

constexpr const char* kHammerMessage =
    "Select a letter to break the chain or get all answers containing it.";

void SetShown(const Ref<Image>& image, bool on) {
  if (Image* i = image.get()) i->gameObject()->SetActive(on);
}

}  // namespace

void GiftPropDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<GiftPropDialogContext>::SetContext(context);
  // Copied, so Collect can grant without the context. With no context the gift keeps its default
  // amounts.
  if (selfContext) gift = selfContext->Gift;
  const GiftKind kinds[3] = {
      {&GiftPropDialog::bomb, kHammerMessage, "Reward_hammer_show", "Home_hammer_reward_claim"},
      {&GiftPropDialog::hint, "Get an answer letter", "Reward_hint_show", "Home_hint_reward_claim"},
      {&GiftPropDialog::bigHint, "Get 3 random answer letters at least", "Reward_superhint_show",
       "Home_superhint_reward_claim"},
  };
  const int amounts[3] = {gift.AddBombCount, gift.AddHintCount, gift.AddBigHintCount};
  // The first kind with at least 1 is shown, in the order bomb, hint, big hint. Amounts of 0, 2
  // and 1 display the hint with "x2", yet Collect still grants the big hint too. If none
  // qualifies, pageName is left alone.
  for (int k = 0; k < 3; ++k) {
    if (amounts[k] < 1) continue;
    for (int other = 0; other < 3; ++other) SetShown(this->*kinds[other].image, other == k);
    if (Text* t = count.get()) t->SetText("x" + std::to_string(amounts[k]));
    if (Text* t = messageText.get()) t->SetText(kinds[k].message);
    pageName = kinds[k].page;
    eventName = kinds[k].claim;
    break;
  }
  if (Button* b = continueButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, &GiftPropDialog::OnContinueClick);
  }
  if (!pageName.empty()) BehaviorLog::recordUserBehavior(pageName, "", "");
}

Sequence GiftPropDialog::GetShowAnimation() {
  SoundHelper::PlaySound(SoundNames::REWARD_DIALOG_SHOW);
  return DialogBaseT<GiftPropDialogContext>::GetShowAnimation();
}

void GiftPropDialog::OnContinueClick() {
  // Also keeps a repeated tap from calling Close again.
  if (isCollect) return;
  Collect();
  Close(true, true);
}

void GiftPropDialog::Collect() {
  if (isCollect) return;
  // Set before anything is granted, so a callback that leads back here, for instance by removing
  // the dialog, cannot grant twice.
  isCollect = true;
  UserItems::AddBombs(gift.AddBombCount, true, true);
  UserItems::AddHints(gift.AddHintCount, true, true);
  UserItems::AddBigHints(gift.AddBigHintCount, true, true);
  if (Button* b = continueButton.get()) b->onClick().RemoveAllListeners();
  if (selfContext && selfContext->Callback) {
    // Called through a local copy, which stays alive even if the callback replaces or frees the
    // context.
    DialogAction callback = selfContext->Callback;
    callback();
  }
  if (SceneObject* p = particle.get()) p->SetActive(false);
  // The name was chosen together with the displayed kind, so one claim is logged even when several
  // kinds were granted.
  if (!eventName.empty()) BehaviorLog::recordUserBehavior(eventName, "", "");
}

void GiftPropDialog::Dispose() {
  // Removed without the continue button (the stack cleared, a scene change): still granted.
  Collect();
  DialogBaseT<GiftPropDialogContext>::Dispose();
}

void GiftPropDialog::OnDestroy() {
  // Covers destruction without a prior Dispose; after one, isCollect makes this return at once.
  Collect();
  DialogBaseT<GiftPropDialogContext>::OnDestroy();
}

void GiftPropDialog::RegisterTemplate() {
  RegisterDialog<GiftPropDialog>(
      DialogNames::GiftPropDialog, DialogOptions::Modal("Free Gift", false),
      [](DialogFrame& frame, GiftPropDialog& d) {
        SceneObject* art = frame.AddBlock("Gift", 220);
        SceneObject* glow = UiKit::Node("Particle", art, {260, 260});
        Image* rays = glow->AddComponent<Image>();
        rays->SetSpritePath("Sprites/egg_rays");
        rays->SetRaycastTarget(false);
        d.particle = Ref<SceneObject>(glow);
        LinkTo(DOLocalRotate(glow->transform(), {0, 0, -360}, 8, RotateMode::kFastBeyond360)
                   .SetEase(Ease::kLinear)
                   .SetLoops(-1),
               *glow);
        const std::pair<Ref<Image> GiftPropDialog::*, const char*> icons[3] = {
            {&GiftPropDialog::bomb, "Sprites/icon_bomb"},
            {&GiftPropDialog::hint, "Sprites/icon_hint"},
            {&GiftPropDialog::bigHint, "Sprites/icon_big_hint"}};
        // The three icons are stacked in the same block, and SetContext leaves only the displayed
        // kind active.
        for (const auto& [field, sprite] : icons) {
          // Skips the 8 characters of "Sprites/", so the node is named "icon_bomb" and so on. A
          // path with a different prefix would need another offset.
          Image* icon = UiKit::Node(sprite + 8, art, {170, 170})->AddComponent<Image>();
          icon->SetSpritePath(sprite);
          icon->SetPreserveAspect(true);
          icon->SetRaycastTarget(false);
          d.*field = Ref<Image>(icon);
        }
        Text* amount = frame.AddText("", TextStyle::kTitle, 96);
        amount->SetColor(Style::kCoinGoldDark);
        d.count = Ref<Text>(amount);
        d.messageText = Ref<Text>(frame.AddText(""));
        d.continueButton = Ref<Button>(frame.AddButton("Continue"));
      });
}

}  // namespace qv

/*
 * Runs three dialogs around unlocking wallpapers: an announcement that leads to the shop, a
 * message with a piece count, and the reveal of a finished theme. Each registers a template under
 * its kName, which its ShowDialog then asks the dialog manager for, and binds its buttons in
 * SetContext. The reveal does the most: it hides its view, gets the large picture, and marks the
 * theme as owned only once that picture is there. Its success and failure paths both meet in
 * OnPictureLoaded.
 */
#include "economy/wallpaper_dialogs.h"

#include <string>

#include "economy/wallpaper_cell.h"
#include "economy/wallpaper_manager.h"
#include "economy/wallpaper_shop_dialog.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/analytics/behavior_log.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/tip_controller.h"
#include "ui/kit/button_binding.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

// Accepts null and a dialog already closing, so the back buttons can pass whatever their Ref still
// holds and a second press does nothing.
void CloseOf(DialogBase* dialog) {
  if (dialog && !dialog->IsClosing()) dialog->Close(true, true);
}

}  // namespace

// ---- WallPaperUnlockDialog ----

bool WallPaperUnlockDialog::ShowDialog() {
  WallpaperManager& papers = WallpaperManager::Instance();
  // Tests the same saved flag that SetThemeShopNoticeShown clears below, so the announcement is
  // not offered again on later calls.
  if (!papers.IsShowNewFuncNotice()) return false;
  DialogBase* shown = DialogManager::ShowDialog(kName, nullptr, DialogShowMode::kStack);
  papers.SetThemeShopNoticeShown();
  return shown != nullptr;
}

void WallPaperUnlockDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBase::SetContext(context);
  BindButton(openButton, this, &WallPaperUnlockDialog::OnOpenClick);
  if (Button* b = backButton.get()) {
    // SetContext may run more than once on a dialog; clearing first keeps a press from closing it
    // through several listeners.
    b->onClick().RemoveAllListeners();
    const Ref<WallPaperUnlockDialog> self(this);
    b->onClick().AddListener([self] { CloseOf(self.get()); });
  }
}

void WallPaperUnlockDialog::OnOpenClick() {
  // A second press during the closing would otherwise open the shop twice.
  if (IsClosing()) return;
  Close(true, true);
  WallpaperShopDialog::ShowDialog();
}

void WallPaperUnlockDialog::RegisterTemplate() {
  RegisterDialog<WallPaperUnlockDialog>(
      kName, DialogOptions::Modal("New: Wallpapers"),
      [](DialogFrame& frame, WallPaperUnlockDialog& d) {
        d.backButton = Ref<Button>(frame.closeButton());
        SceneObject* art = frame.AddBlock("Art", 420);
        Image* picture = UiKit::Node("Picture", art, {236, 420})->AddComponent<Image>();
        // The sample picture is the built-in Rain theme, so the announcement needs no download. At
        // 236 by 420 it is close to 9:16, the shape of the reveal's 360 by 640 picture.
        picture->SetSpritePath(
            PaperTextureLoader::Instance().GetLocalPaperTexture(WallpaperManager::kRain));
        picture->SetRaycastTarget(false);
        frame.AddText("Collect pieces to unlock new wallpapers and pick the one you like!");
        d.openButton = Ref<Button>(frame.AddButton("Open"));
      });
}

// ---- WallPaperIntroduceDialog ----

void WallPaperIntroduceDialog::ShowDialog(int chipCount) {
  // Repeated taps on an unfinished theme don't pile up copies of the message.
  if (DialogManager::IsDialogShowing(kName)) return;
  DialogManager::ShowDialog(kName, std::make_shared<WallPaperIntroduceDialogContext>(chipCount),
                            DialogShowMode::kToast);
}

void WallPaperIntroduceDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  // The base call comes first because selfContext is read right after it; without a context the
  // message counts 0 pieces.
  DialogBaseT<WallPaperIntroduceDialogContext>::SetContext(context);
  const int chips = selfContext ? selfContext->chipCount : 0;
  if (Text* t = messageTxt.get()) {
    t->SetText("YOU HAVE TO COLLECT <color=#21f1fe>" + std::to_string(chips) +
               " PIECES</color> TO UNLOCK THIS WALLPAPER");
  }
  if (Button* b = backButton.get()) {
    b->onClick().RemoveAllListeners();
    const Ref<WallPaperIntroduceDialog> self(this);
    b->onClick().AddListener([self] { CloseOf(self.get()); });
  }
}

void WallPaperIntroduceDialog::RegisterTemplate() {
  RegisterDialog<WallPaperIntroduceDialog>(kName, DialogOptions::Modal("Wallpaper"),
                                           [](DialogFrame& frame, WallPaperIntroduceDialog& d) {
                                             d.backButton = Ref<Button>(frame.closeButton());
                                             Text* message =
                                                 frame.AddText("", TextStyle::kHeading, 160);
                                             // The message carries a color tag around the count,
                                             // which would appear as plain text if rich text were
                                             // off.
                                             message->SetSupportRichText(true);
                                             d.messageTxt = Ref<Text>(message);
                                           });
}

// ---- WallPaperCollectedDialog ----

void WallPaperCollectedDialog::ShowDialog(
    std::shared_ptr<WallPaperCollectedDialogContext> context) {
  DialogManager::ShowDialog(kName, std::move(context), DialogShowMode::kToast);
}

// Sets up the waiting state, then takes one of three ways: no theme or no image fails at once, a
// special theme succeeds at once with its own sprite, and the others wait for the download of
// bigPicUrl. Whatever the way, OnPictureLoaded ends the wait.
void WallPaperCollectedDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<WallPaperCollectedDialogContext>::SetContext(context);
  if (viewTransform) viewTransform->SetActive(false);
  if (loadingPanel) loadingPanel->SetActive(true);
  BindButton(useButton, this, &WallPaperCollectedDialog::OnUseClick);
  if (Button* b = backButton.get()) {
    b->onClick().RemoveAllListeners();
    const Ref<WallPaperCollectedDialog> self(this);
    b->onClick().AddListener([self] { CloseOf(self.get()); });
  }
  auto info = selfContext ? selfContext->WallPaperInfo : nullptr;
  CallbackWebImage* image = picture.get();
  if (!info || !image) {
    // Takes the ordinary failure path: the dialog closes again, the tip appears and no theme is
    // marked as owned.
    OnPictureLoaded(false);
    return;
  }
  if (info->isSpecialSource) {
    image->SetSpritePath(info->Texture());
    OnPictureLoaded(true);
    return;
  }
  const Ref<WallPaperCollectedDialog> self(this);
  // Set before the address, so a picture that is ready at once is still reported.
  image->onLoaded = [self](bool ok) {
    if (WallPaperCollectedDialog* d = self.get()) d->OnPictureLoaded(ok);
  };
  image->SetWebSprite(info->bigPicUrl);
}

// The theme becomes the player's on the reveal, not on the Use button, so leaving by the back
// button keeps it. On failure the method returns before SetGotTheme, and the theme can be unlocked
// again later.
void WallPaperCollectedDialog::OnPictureLoaded(bool ok) {
  if (loadingPanel) loadingPanel->SetActive(false);
  if (!ok) {
    CloseOf(this);
    if (auto* tips = TipController::Instance()) tips->ShowTip(kFailedTip);
    return;
  }
  if (viewTransform) viewTransform->SetActive(true);
  if (selfContext && selfContext->WallPaperInfo) {
    WallpaperManager::Instance().SetGotTheme(selfContext->WallPaperInfo->id);
  }
}

void WallPaperCollectedDialog::OnUseClick() {
  // Once closing has begun, further presses neither select the theme nor log it again.
  if (IsClosing()) return;
  Close(true, true);
  if (!selfContext) return;
  if (selfContext->SelectCallback) {
    // A copy keeps the function alive should the callback change or drop the context it came from.
    DialogAction select = selfContext->SelectCallback;
    select();
  }
  if (selfContext->WallPaperInfo) {
    // The theme's id is part of the event name: theme 12 is logged as "wallpaper_exchanged_12".
    BehaviorLog::recordUserBehavior(
        "wallpaper_exchanged_" + std::to_string(selfContext->WallPaperInfo->id), "", "");
  }
}

void WallPaperCollectedDialog::RegisterTemplate() {
  RegisterDialog<WallPaperCollectedDialog>(
      kName, DialogOptions::Modal("Wallpaper Collected!"),
      [](DialogFrame& frame, WallPaperCollectedDialog& d) {
        d.backButton = Ref<Button>(frame.closeButton());
        SceneObject* art = frame.AddBlock("Art", 640);
        auto* image = UiKit::Node("Picture", art, {360, 640})->AddComponent<CallbackWebImage>();
        image->SetRaycastTarget(false);
        d.picture = Ref<CallbackWebImage>(image);
        d.useButton = Ref<Button>(frame.AddButton("Use"));
        // Shown over everything while the picture downloads; the view itself waits hidden.
        SceneObject* loading = UiKit::Node("Loading", frame.root(), {120, 120});
        Image* spinner = loading->AddComponent<Image>();
        spinner->SetSpritePath("Sprites/ring_highlight");
        spinner->SetRaycastTarget(false);
        d.loadingPanel = Ref<SceneObject>(loading);
      });
}

}  // namespace qv

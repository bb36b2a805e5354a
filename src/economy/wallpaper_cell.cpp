/*
 * Shows one theme in a list cell and keeps asking for its thumbnail until it arrives or the
 * retries run out. SetData stores the record, takes either a built-in sprite or a web address,
 * then picks the owned look or the piece-progress look. Both picture sources end in
 * DownloadComplete, which hides the spinner or plans another try. shownUrl_ holds the address last
 * asked for, so refreshing the same theme starts no new download. Taps go through onClickCallback,
 * which the strip of finished themes sets to apply its theme.
 */
#include "economy/wallpaper_cell.h"

#include "core/time/delay_scheduler.h"
#include "economy/wallpaper_manager.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/dialogs/tip_controller.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {

void CallbackWebImage::OnLoadComplete(std::shared_ptr<const Sprite> sprite) {
  // The base takes the sprite first, so a listener told of success runs after the picture has been
  // handed over.
  WebImage::OnLoadComplete(std::move(sprite));
  if (onLoaded) onLoaded(true);
}

void CallbackWebImage::OnLoadFail() {
  if (onLoaded) onLoaded(false);
}

// ---- WallpaperCell ----

void WallpaperCell::Awake() {
  // The cell and its redeem button lead to the same handler. Old listeners are cleared first so
  // that one press makes one call.
  if (Button* b = gameObject()->GetComponent<Button>()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, &WallpaperCell::OnClickEvent);
  }
  if (Button* b = redeemBtn.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, &WallpaperCell::OnClickEvent);
  }
  if (CallbackWebImage* image = thumbnailImg.get()) {
    // The image may finish after the cell is gone, so the callback holds a Ref and tests it
    // instead of keeping a bare this.
    const Ref<WallpaperCell> self(this);
    image->onLoaded = [self](bool ok) {
      if (WallpaperCell* cell = self.get()) cell->DownloadComplete(ok);
    };
  }
}

// A copied cell still refers to the template's children; each reference is swapped here for its
// counterpart in the clone. A new Ref field needs its own line, or every clone would draw into the
// template's object.
void WallpaperCell::OnCloned(const CloneMap& map) {
  thumbnailImg = map.Map(thumbnailImg);
  progressTxt = map.Map(progressTxt);
  proMask = map.Map(proMask);
  fullProImg = map.Map(fullProImg);
  redeemBtn = map.Map(redeemBtn);
  progressGroup = map.Map(progressGroup);
  useImg = map.Map(useImg);
  selectFrameImg = map.Map(selectFrameImg);
  lockGroup = map.Map(lockGroup);
  unlockTxt = map.Map(unlockTxt);
  loadingImg = map.Map(loadingImg);
}

void WallpaperCell::OnClickEvent() {
  if (onClickCallback) {
    // Runs a copy, because the callback may call Setup or remove the cell, which would destroy the
    // function while it is still executing.
    auto callback = onClickCallback;
    callback();
  }
}

// A null entry only turns the spinner on. Otherwise dataSource and isGot must be set before the
// rest, since LoadThumbnail and both looks read them.
void WallpaperCell::SetData(const WallPaperRef& info) {
  if (!info) {
    if (loadingImg) loadingImg->SetActive(true);
    return;
  }
  dataSource = info;
  isGot = WallpaperManager::CheckIsGot(info->id);
  // The lock is switched off for every theme, as a reused cell may still show it; OwnedLook turns
  // it back on where needed.
  if (lockGroup) lockGroup->SetActive(false);
  if (info->isLocal || info->isSpecialSource) {
    if (CallbackWebImage* image = thumbnailImg.get()) {
      image->SetWebSprite(std::nullopt);
      image->SetSpritePath(info->Texture());
    }
    // With no web address on show, the next web theme given to this cell differs from shownUrl_
    // and gets loaded.
    shownUrl_.clear();
    DownloadComplete(true);
  } else if (shownUrl_ != info->thumbnailUrl) {
    if (loadingImg) loadingImg->SetActive(true);
    LoadThumbnail();
  }
  // Local themes take the owned look even before they are won, because they unlock by level and
  // have no pieces to count.
  if (isGot || info->isLocal) {
    OwnedLook();
  } else {
    ProgressLook();
  }
}

void WallpaperCell::LoadThumbnail() {
  if (!dataSource) return;
  // Stored before the request, so that if the failure were reported within the call, the clearing
  // in DownloadComplete would not be overwritten.
  shownUrl_ = dataSource->thumbnailUrl;
  if (CallbackWebImage* image = thumbnailImg.get()) image->SetWebSprite(shownUrl_);
}

void WallpaperCell::OwnedLook() {
  const bool current = WallpaperManager::IsThemeInUse(dataSource->id);
  if (useImg) useImg->SetActive(current);
  if (selectFrameImg) selectFrameImg->SetActive(current);
  if (fullProImg) fullProImg->gameObject()->SetActive(false);
  if (redeemBtn) redeemBtn->gameObject()->SetActive(false);
  if (progressGroup) progressGroup->SetActive(false);
  // Only a local theme can be locked here. Rain, for example, reads "Level 140 unlock" until it is
  // won; an owned theme gets an empty text.
  const bool locked = dataSource->isLocal && !isGot;
  if (Text* t = unlockTxt.get()) {
    t->SetText(
        locked ? "Level " +
                     std::to_string(WallpaperManager::GetLocalPaperUnlockLevel(dataSource->id)) +
                     " unlock"
               : std::string());
  }
  if (locked && lockGroup) lockGroup->SetActive(true);
}

void WallpaperCell::ProgressLook() {
  const int pieces = dataSource->currentProgress();
  const int total = dataSource->maxProgress;
  if (Text* t = progressTxt.get()) t->SetText(std::to_string(pieces) + "/" + std::to_string(total));
  if (Image* mask = proMask.get()) {
    RectTransform* rt = RectTransform::Of(*mask->gameObject());
    // A theme of no pieces counts as full rather than dividing by zero.
    const float share = total > 0 ? std::min(1.f, static_cast<float>(pieces) / total) : 1.f;
    // With the template's sizes 18 and 204, 5 of 10 pieces give 18 + 0.5 * 186 = 111. At 12 of 10
    // the share stops at 1 and the bar at 204, while the label still reads 12/10. The height is
    // left as it was.
    rt->SetSizeDelta({minSize + share * (maxSize - minSize), rt->sizeDelta().y});
  }
  if (useImg) useImg->SetActive(false);
  if (selectFrameImg) selectFrameImg->SetActive(false);
  if (progressGroup) progressGroup->SetActive(true);
  const bool full = pieces >= total;
  if (fullProImg) fullProImg->gameObject()->SetActive(full);
  if (redeemBtn) redeemBtn->gameObject()->SetActive(full);
  if (Text* t = unlockTxt.get()) t->SetText("");
}

// A failure is retried up to kMaxRetries times in a row, so the first request and three more make
// four. After that, or while the cell is inactive, nothing is planned and the spinner stays as it
// is. Only a success sets the count back to zero.
void WallpaperCell::DownloadComplete(bool ok) {
  if (ok) {
    againRequestCount = 0;
    if (loadingImg) loadingImg->SetActive(false);
    return;
  }
  if (!gameObject()->activeInHierarchy() || againRequestCount >= kMaxRetries) return;
  ++againRequestCount;
  if (CallbackWebImage* image = thumbnailImg.get()) image->SetWebSprite(std::nullopt);
  // A SetData that comes before the retry must not take the failed address for one already loaded.
  shownUrl_.clear();
  const Ref<WallpaperCell> self(this);
  // Waiting for the end of the frame keeps an immediate failure from calling back into itself.
  // LoadThumbnail reads dataSource when it runs, so a cell that got another web theme meanwhile
  // asks for the new one.
  DelayScheduler::ScheduleEndOfFrame(
      [self] {
        if (WallpaperCell* cell = self.get()) cell->LoadThumbnail();
      },
      Ref<Component>(this));
}

WallpaperCell* WallpaperCell::BuildTemplate(SceneObject* parent) {
  SceneObject* root = UiKit::Node("Cell", parent, kSize);
  Image* hit = root->AddComponent<Image>();
  // Fully transparent, yet it gives the button an area to press. The other images made directly in
  // this method turn their raycast target off so they don't take the tap.
  hit->SetColor(Color(1, 1, 1, 0));
  root->AddComponent<Button>();

  // At 264 by 404 the frame is 16 larger each way than the card, 248 by 388, so it shows as a
  // border around it.
  SceneObject* frame = UiKit::Node("SelectFrame", root, {kSize.x + 4, kSize.y + 4});
  Image* frameImage = frame->AddComponent<Image>();
  frameImage->SetSpritePath("Sprites/rounded");
  frameImage->SetType(Image::Type::kSliced);
  frameImage->SetColor(Style::kAccent);
  frameImage->SetRaycastTarget(false);
  Image* card = UiKit::Panel(root, "Card", {kSize.x - 12, kSize.y - 12}, "Sprites/card");
  card->SetRaycastTarget(false);

  SceneObject* thumb = UiKit::Node("Thumb", root, {224, 330});
  RectTransform::Of(*thumb)->SetAnchoredPosition({0, 20});
  auto* image = thumb->AddComponent<CallbackWebImage>();
  image->SetRaycastTarget(false);

  SceneObject* loading = UiKit::Node("Loading", root, {72, 72});
  RectTransform::Of(*loading)->SetAnchoredPosition({0, 20});
  Image* spinner = loading->AddComponent<Image>();
  spinner->SetSpritePath("Sprites/ring_highlight");
  spinner->SetRaycastTarget(false);
  loading->SetActive(false);

  SceneObject* lock = UiKit::Node("Lock", root, {224, 330});
  RectTransform::Of(*lock)->SetAnchoredPosition({0, 20});
  Image* shade = lock->AddComponent<Image>();
  shade->SetSpritePath("Sprites/rounded");
  shade->SetType(Image::Type::kSliced);
  shade->SetColor(Style::kOverlay);
  shade->SetRaycastTarget(false);

  Text* unlock = UiKit::Label(root, "UnlockText", "", TextStyle::kCaption, {250, 44});
  RectTransform::Of(*unlock->gameObject())->SetAnchoredPosition({0, -172});

  SceneObject* use = UiKit::Node("InUse", root, {200, 56});
  RectTransform::Of(*use)->SetAnchoredPosition({0, -172});
  UiKit::Pill(use, "Label", "In use", {200, 56});

  SceneObject* progress = UiKit::Node("Progress", root, {236, 44});
  RectTransform::Of(*progress)->SetAnchoredPosition({0, -172});
  Image* track = UiKit::Panel(progress, "Track", {220, 36}, "Sprites/progress_bg");
  track->SetRaycastTarget(false);
  SceneObject* fill = UiKit::Node("Fill", progress, {18, 36});
  RectTransform* fillRt = RectTransform::Of(*fill);
  // Anchor and pivot sit on the left edge, so ProgressLook can widen the bar and it grows to the
  // right only.
  fillRt->SetAnchors({0, 0.5f}, {0, 0.5f});
  fillRt->SetPivot({0, 0.5f});
  fillRt->SetAnchoredPosition({8, 0});
  Image* fillImage = fill->AddComponent<Image>();
  fillImage->SetSpritePath("Sprites/progress_fill");
  fillImage->SetType(Image::Type::kSliced);
  fillImage->SetRaycastTarget(false);
  Text* count = UiKit::Label(progress, "Count", "0/0", TextStyle::kCount, {220, 40});

  SceneObject* full = UiKit::Node("Full", root, {64, 64});
  RectTransform::Of(*full)->SetAnchoredPosition({100, 170});
  Image* star = full->AddComponent<Image>();
  star->SetSpritePath("Sprites/star");
  star->SetRaycastTarget(false);
  Button* redeem = UiKit::MakeButton(root, "Redeem", "Redeem", ButtonKind::kPrimary, {200, 96});
  RectTransform::Of(*redeem->gameObject())->SetAnchoredPosition({0, 20});

  auto* cell = root->AddComponent<WallpaperCell>();
  cell->thumbnailImg = Ref<CallbackWebImage>(image);
  cell->progressTxt = Ref<Text>(count);
  cell->proMask = Ref<Image>(fillImage);
  // minSize equals the width the fill was built with. 204 replaces the field's default of 220, so
  // a full bar ends at 8 + 204 = 212 within the 236 wide progress node.
  cell->minSize = 18;
  cell->maxSize = 204;
  cell->fullProImg = Ref<Image>(star);
  cell->redeemBtn = Ref<Button>(redeem);
  cell->progressGroup = Ref<SceneObject>(progress);
  cell->useImg = Ref<SceneObject>(use);
  cell->selectFrameImg = Ref<SceneObject>(frame);
  cell->lockGroup = Ref<SceneObject>(lock);
  cell->unlockTxt = Ref<Text>(unlock);
  cell->loadingImg = Ref<SceneObject>(loading);
  root->SetActive(false);
  return cell;
}

// ---- WallpaperContainer ----

WallpaperContainer* WallpaperContainer::BuildTemplate(SceneObject* parent) {
  SceneObject* root = UiKit::Node("Container", parent, WallpaperCell::kSize);
  auto* container = root->AddComponent<WallpaperContainer>();
  root->SetActive(false);
  return container;
}

// ---- CompletePaperLeader ----

float CompletePaperLeader::CellWidth() const {
  // The step from one cell to the next is the cell plus the gap; without a layout the gap counts
  // as zero.
  return cellWidth + (layout ? layout->spacing() : 0.f);
}

void CompletePaperLeader::ElementInit(WallpaperContainer* container, const WallPaperRef& info,
                                      int index) {
  ListLeader::ElementInit(container, info, index);
  WallpaperCell* cell = container ? container->Element.get() : nullptr;
  if (!cell || !info) return;
  // The tap keeps only the id, not the record. Each init replaces the cell's callback, so a reused
  // cell applies the theme it shows now.
  const int id = info->id;
  cell->Setup([id] {
    WallpaperManager::Instance().ApplyTheme(id);
    if (auto* tips = TipController::Instance()) tips->ShowTip("Change wallpaper success!");
  });
}

}  // namespace qv

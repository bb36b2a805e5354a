/*
 * Runs the shop where coins buy boxes of wallpaper pieces and owned themes are chosen, and the
 * home page button that opens it. RegisterTemplate builds the widgets and stores them in the
 * dialog's Refs, which the other methods test before use. SetContext then fills in price,
 * handlers, grid models and preview, while Start subscribes to the manager's events so that later
 * changes redraw the open dialog. Ownership, progress and the purchase count stay in
 * WallpaperManager; the dialog asks for them afresh at each step. The count and the next purchase
 * level share one text, so whichever is written last is what the player sees.
 */
#include "economy/wallpaper_shop_dialog.h"

#include <algorithm>

#include "core/player/user_items.h"
#include "core/time/delay_scheduler.h"
#include "economy/live_wallpaper_view.h"
#include "economy/ports.h"
#include "economy/small_economy_dialogs.h"
#include "economy/wallpaper_cell.h"
#include "economy/wallpaper_manager.h"
#include "economy/wallpaper_progress_list.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "services/analytics/behavior_log.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_contexts_economy.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/dialogs/tip_controller.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

// Replaces the first "{0}" only, and returns a pattern without one unchanged. With 80, "Level {0}
// Unlock" becomes "Level 80 Unlock".
std::string Fill(std::string pattern, int value) {
  const auto at = pattern.find("{0}");
  if (at != std::string::npos) pattern.replace(at, 3, std::to_string(value));
  return pattern;
}

// Height of the visible window on the grid; the rows scroll inside it, so more themes do not make
// the dialog taller.
constexpr float kGridHeight = 860;
constexpr float kPreviewHeight = 300;

}  // namespace

bool WallpaperShopDialog::ShowDialog() {
  // The false result lets the caller skip its own side effects, as OnEntryClick does with its
  // sound, badge and log.
  if (DialogManager::IsDialogShowing(kName)) return false;
  DialogManager::ShowDialog(kName, nullptr, DialogShowMode::kStack);
  return true;
}

void WallpaperShopDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  IpadAdaptedDialogBase::SetContext(context);
  if (Button* b = buyButton.get()) {
    // Remembers the button's normal picture before the end-of-frame refresh can swap in
    // limitSprite; RefreshBuyButton puts it back while purchases are open.
    if (Image* image = b->gameObject()->GetComponent<Image>()) commonSprite = image->sprite();
  }
  if (Text* t = priceTxt.get()) t->SetText(std::to_string(chipPrice));
  const Ref<WallpaperShopDialog> self(this);
  if (Button* b = closeButton.get()) {
    // Clearing first keeps a repeated SetContext from stacking handlers, which for the buy button
    // would mean several purchases from one tap.
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self] {
      // Both checks are needed: the dialog may be gone, or already closing from an earlier tap.
      if (WallpaperShopDialog* d = self.get(); d && !d->IsClosing()) d->Close(true, true);
    });
  }
  if (Button* b = buyButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self] {
      if (WallpaperShopDialog* d = self.get()) d->OnBuyClicked();
    });
  }
  SetContentModels(true);
  ShowPreview();
  DelayScheduler::ScheduleEndOfFrame(
      [self] {
        WallpaperShopDialog* d = self.get();
        if (!d) return;
        // Must run before ShowNextPurchaseLevel, because it writes the "Limited" count into the
        // same text and would otherwise wipe out the level.
        d->RefreshBuyButton();
        // While the limit holds, the level that lifts it says more than the count.
        if (WallpaperManager::IsReachPackLimit()) {
          d->ShowNextPurchaseLevel(WallpaperManager::GetTargetLevel());
        }
        for (ScrollRect* s : {d->scrollRect.get(), d->completeScrollRect.get()}) {
          // Puts both scroll areas back to their top, so an earlier scroll offset does not carry
          // over.
          if (s && s->content()) s->content()->SetAnchoredPosition({0, 0});
        }
      },
      Ref<Component>(this));
}

void WallpaperShopDialog::Start() {
  IpadAdaptedDialogBase::Start();
  WallpaperManager& papers = WallpaperManager::Instance();
  // The listeners go in before AdjustLimitLevel below, so a LimitLevelEvent raised during that
  // call already reaches this dialog.
  papers.GotThemeRefreshEvent.AddListener(this, &WallpaperShopDialog::OnThemeRefresh);
  papers.LimitLevelEvent.AddListener(this, &WallpaperShopDialog::OnLimitLevel);
  subscribed_ = true;
  papers.AdjustLimitLevel();
}

void WallpaperShopDialog::OnDestroy() {
  // A dialog destroyed before Start ran has nothing to remove. The manager outlives the dialog, so
  // listeners left behind would point at a destroyed object.
  if (subscribed_) {
    WallpaperManager& papers = WallpaperManager::Instance();
    papers.GotThemeRefreshEvent.RemoveListener(this, &WallpaperShopDialog::OnThemeRefresh);
    papers.LimitLevelEvent.RemoveListener(this, &WallpaperShopDialog::OnLimitLevel);
    subscribed_ = false;
  }
  IpadAdaptedDialogBase::OnDestroy();
}

void WallpaperShopDialog::OnThemeRefresh(bool force) {
  // SetContentModels only swaps the list of records; the cells follow when Reload runs, so the
  // order of these two steps matters.
  SetContentModels(force);
  if (InProgressPaperLeader* grid = inProgressPaperLeader.get()) grid->Reload();
  ShowPreview();
}

void WallpaperShopDialog::OnLimitLevel(int level) { ShowNextPurchaseLevel(level); }

void WallpaperShopDialog::ShowPreview() {
  if (LiveWallpaperView* view = preview.get()) {
    // The preview shows the theme as the home page would at the player's level.
    const int level = economy::ports().maxAvailableLevel();
    // GetCurrentPaperLook depends on the level as well as the chosen theme, so the preview can
    // show a background that is none of the grid's themes.
    view->Show(WallpaperManager::Instance().GetCurrentPaperLook(level));
  }
}

// Sorts the themes into three groups and hands them to the grid as one list: owned, then locked
// packaged ones, then server themes still to be finished or exchanged. Within a group the special
// themes come before the ordinary ones, as the lists are walked in that order. The cells are not
// rebuilt here.
void WallpaperShopDialog::SetContentModels(bool force) {
  WallpaperManager& papers = WallpaperManager::Instance();
  std::vector<WallPaperRef> owned, packaged, inProgress;
  for (const auto* list : {&papers.SpecialThemeInfos, &papers.ThemeInfos}) {
    for (const auto& info : *list) {
      if (!info) continue;
      if (info->isGot()) {
        owned.push_back(info);
        // initInfo moves only on a forced pass that finds the current theme among the owned ones.
        // Otherwise the earlier choice stays first, even if another theme has become current
        // since.
        if (force && WallpaperManager::IsCurrentTheme(info->id)) initInfo = info;
      } else if (info->isLocal) {
        packaged.push_back(info);
      } else if (!(info->isSpecialSource && info->currentProgress() < info->maxProgress)) {
        inProgress.push_back(info);
      }
    }
  }
  if (initInfo) {
    auto it = std::find(owned.begin(), owned.end(), initInfo);
    // Brings the chosen theme to the front and keeps the order of the rest: with C chosen, A B C D
    // becomes C A B D.
    if (it != owned.end()) std::rotate(owned.begin(), it, it + 1);
  }
  owned.insert(owned.end(), packaged.begin(), packaged.end());
  owned.insert(owned.end(), inProgress.begin(), inProgress.end());
  if (InProgressPaperLeader* grid = inProgressPaperLeader.get()) grid->SetModels(std::move(owned));
}

void WallpaperShopDialog::OnBuyClicked() {
  WallpaperManager& papers = WallpaperManager::Instance();
  // The limit is asked before anything else, so a player at five boxes gets the level message
  // whatever their coins. Both early returns also skip the behavior record at the end, while a tap
  // that lacks coins is still recorded.
  if (WallpaperManager::IsReachPackLimit()) {
    MessageDialog::ShowDialog(Fill(kLimitMessage, WallpaperManager::GetTargetLevel()));
    return;
  }
  // A box with nowhere to put its pieces would take the coins for nothing.
  if (!papers.HasIncompleteTheme()) {
    MessageDialog::ShowDialog(kNothingToCollect);
    return;
  }
  if (UserItems::GetCredits() < chipPrice) {
    // The price is copied so that the callback does not need the dialog to be alive when it runs.
    const int price = chipPrice;
    LackCoinsDialog::ShowDialog(
        [price] {
          DialogManager::ShowDialog(
              DialogNames::Shop,
              std::make_shared<ShopDialogContext>(kShopActionId, kShopPageId, std::string(),
                                                  price - UserItems::GetCredits()),
              DialogShowMode::kToast);
        },
        nullptr);
  } else {
    // The gift box dialog is the normal way to hand out the pieces; the branch below runs only
    // when it could not be shown, so the two ways never both credit one purchase.
    if (!DialogManager::ShowDialog(kGiftBoxDialog, nullptr, DialogShowMode::kToast)) {
      // Without the box animation the pieces are credited at once.
      int total = 0;
      // Called without arguments it splits kBoxChips, 12 pieces, over at most two themes, for
      // instance 7 and 5; the tip then shows their sum.
      for (const ChipShare& share : papers.PickPurchaseBox()) {
        if (share.count <= 0) continue;
        papers.CollectChip(share.info->id, share.count);
        total += share.count;
      }
      if (auto* tips = TipController::Instance()) {
        tips->ShowTip("+" + std::to_string(total) + " wallpaper pieces");
      }
    }
    // Reached on both paths, with or without the box dialog, so each box is paid for and counted
    // once.
    UserItems::AddCredits(-chipPrice, "wallpaper_chip", true, true);
    // Recorded before the refresh so that the button and the count below already include this box.
    // The fifth purchase thus greys the button at once and replaces "Limited: 5/5" with the next
    // level.
    papers.RecodeBuyChipPack();
    RefreshBuyButton();
    if (WallpaperManager::IsReachPackLimit()) {
      ShowNextPurchaseLevel(WallpaperManager::GetTargetLevel());
    }
  }
  BehaviorLog::recordUserBehavior("wallpaper_chip_buy", "", "");
}

void WallpaperShopDialog::RefreshBuyButton() {
  const bool limited = WallpaperManager::IsReachPackLimit();
  if (Button* b = buyButton.get()) {
    if (Image* image = b->gameObject()->GetComponent<Image>()) {
      if (limited) {
        // The limit changes only the look: the button stays clickable, and OnBuyClicked answers a
        // tap with the limit message.
        image->SetSpritePath(limitSprite);
      } else if (commonSprite) {
        image->SetSprite(commonSprite);
      }
    }
  }
  // Index 0 is the normal color and 1 the muted one used while the limit holds.
  if (Text* t = priceTxt.get()) t->SetColor(priceOutlineColor[limited ? 1 : 0]);
  if (Text* t = limitTimeTxt.get()) {
    t->SetText("Limited: " + std::to_string(WallpaperManager::GetRecodeBuyPackCount()) + "/" +
               std::to_string(WallpaperManager::buyCountLimit));
  }
}

void WallpaperShopDialog::ShowNextPurchaseLevel(int level) {
  // Overwrites the count that RefreshBuyButton puts in this text, so call it after that method,
  // not before.
  if (Text* t = limitTimeTxt.get()) t->SetText(Fill("Next Purchase: Level {0} Unlock", level));
}

// Registers the builder under kName, the name ShowDialog asks for. The lambda only lays out
// widgets and stores references; handlers and live values come later, in SetContext.
void WallpaperShopDialog::RegisterTemplate() {
  RegisterDialog<WallpaperShopDialog>(
      kName, DialogOptions::Modal("Wallpapers"), [](DialogFrame& frame, WallpaperShopDialog& d) {
        d.closeButton = Ref<Button>(frame.closeButton());
        const float width = frame.contentWidth();

        SceneObject* top = frame.AddBlock("Preview", kPreviewHeight);
        // A 9:16 portrait frame, the shape of a phone page: at a height of 300 it is 168.75 wide.
        d.preview = Ref<LiveWallpaperView>(
            LiveWallpaperView::Build(top, {kPreviewHeight * 9 / 16, kPreviewHeight}));

        // The strip of finished themes is kept for later; nothing fills it yet.
        SceneObject* strip = frame.AddBlock("CompleteScroll", 0);
        strip->SetActive(false);
        ScrollRect* stripScroll = strip->AddComponent<ScrollRect>();
        d.completeScrollRect = Ref<ScrollRect>(stripScroll);
        strip->AddComponent<CompletePaperLeader>();

        SceneObject* scroll = frame.AddBlock("Scroll", kGridHeight);
        SceneObject* viewport = UiKit::Node("Viewport", scroll);
        UiKit::Stretch(viewport);
        viewport->AddComponent<RectMask2D>();
        // Fully transparent, but it still gives the viewport a surface for touches, so a drag that
        // starts in a gap between cells can scroll too.
        Image* catcher = viewport->AddComponent<Image>();
        catcher->SetColor(Color(1, 1, 1, 0));
        SceneObject* content = UiKit::Node("Content", viewport, {width, 0});
        RectTransform* contentRt = RectTransform::Of(*content);
        // Anchored to the viewport's top edge across its full width. With the pivot at the top as
        // well, the content grows downward as rows are added, and a position of 0 means scrolled
        // to the top.
        contentRt->SetAnchors({0, 1}, {1, 1});
        contentRt->SetPivot({0.5f, 1});
        contentRt->SetAnchoredPosition({0, 0});
        contentRt->SetSizeDelta({0, 0});
        GridLayoutGroup* grid = content->AddComponent<GridLayoutGroup>();
        grid->SetCellSize(WallpaperCell::kSize);
        // Shares the width left by three cells between the two gaps: 900 wide with cells of 280
        // leaves 60, so 30 each. Changing the column count means changing this sum too.
        const float gap = (width - 3 * WallpaperCell::kSize.x) / 2;
        grid->SetSpacing({gap, 24});
        grid->SetConstraint(GridLayoutGroup::Constraint::kFixedColumnCount);
        grid->SetConstraintCount(3);
        // The height follows the rows: 7 themes in 3 columns need 3 rows. The scroll range comes
        // from this height.
        content->AddComponent<ContentSizeFitter>()->SetVerticalFit(
            ContentSizeFitter::FitMode::kPreferredSize);
        ScrollRect* scrollRect = scroll->AddComponent<ScrollRect>();
        scrollRect->SetViewport(RectTransform::Of(*viewport));
        scrollRect->SetContent(contentRt);
        scrollRect->SetHorizontal(false);
        scrollRect->SetVertical(true);
        scrollRect->SetMovementType(ScrollMovementType::kElastic);
        d.scrollRect = Ref<ScrollRect>(scrollRect);

        SceneObject* templates = UiKit::Node("Templates", scroll, {0, 0});
        auto* leader = scroll->AddComponent<InProgressPaperLeader>();
        leader->cellPrefab = Ref<WallpaperCell>(WallpaperCell::BuildTemplate(templates));
        leader->cellContainerPrefab =
            Ref<WallpaperContainer>(WallpaperContainer::BuildTemplate(templates));
        leader->scrollRect = Ref<ScrollRect>(scrollRect);
        leader->scrollContent = contentRt;
        // The leader reads its row height and column count from this same grid, so cell size and
        // spacing need setting in one place only.
        leader->layout = Ref<GridLayoutGroup>(grid);
        leader->panelRect = contentRt;
        d.inProgressPaperLeader = Ref<InProgressPaperLeader>(leader);

        // A placeholder caption; SetContext writes chipPrice over it.
        Button* buy = frame.AddButton("100", ButtonKind::kAccent);
        buy->gameObject()->SetName("BuyButton");
        if (Text* label = UiKit::ButtonLabel(*buy)) {
          RectTransform::Of(*label->gameObject())
              ->SetAnchoredPosition({30, Style::kButtonDepth / 2});
          d.priceTxt = Ref<Text>(label);
        }
        SceneObject* coin = UiKit::Node("Coin", buy->gameObject(), {64, 64});
        RectTransform::Of(*coin)->SetAnchoredPosition({-70, Style::kButtonDepth / 2});
        Image* icon = coin->AddComponent<Image>();
        icon->SetSpritePath("Sprites/coin");
        // Taps on the coin go through to the button beneath it.
        icon->SetRaycastTarget(false);
        d.buyButton = Ref<Button>(buy);
        Text* limit = frame.AddText("", TextStyle::kCaption, 48);
        limit->gameObject()->SetName("LimitText");
        d.limitTimeTxt = Ref<Text>(limit);
      });
}

// ---- WallPaperShopEntry ----

WallPaperShopEntry* WallPaperShopEntry::Build(SceneObject* parent, std::string name) {
  Button* b = UiKit::MakeButton(parent, std::move(name), "Wallpaper", ButtonKind::kSecondary,
                                {280, Style::kButtonHeightSmall});
  SceneObject* badge = UiKit::Node("NewLabel", b->gameObject(), {40, 40});
  RectTransform* rt = RectTransform::Of(*badge);
  rt->SetAnchors({1, 1}, {1, 1});
  rt->SetAnchoredPosition({-8, -8});
  Image* dot = badge->AddComponent<Image>();
  dot->SetSpritePath("Sprites/red_dot");
  dot->SetRaycastTarget(false);
  auto* entry = b->gameObject()->AddComponent<WallPaperShopEntry>();
  entry->button = Ref<Button>(b);
  entry->label = Ref<SceneObject>(badge);
  // Set here as well as in Awake, because label is assigned only after AddComponent, and an Awake
  // run inside that call would find none.
  entry->originScale = badge->transform().localScale();
  return entry;
}

void WallPaperShopEntry::Awake() {
  if (label) originScale = label->transform().localScale();
}

void WallPaperShopEntry::Start() {
  WallpaperManager& papers = WallpaperManager::Instance();
  // Hides the whole button, not just the badge, while the wallpaper feature is locked.
  gameObject()->SetActive(papers.IsFunctionUnlock());
  if (Button* b = button.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, &WallPaperShopEntry::OnEntryClick);
  }
  SceneObject* badge = label.get();
  if (!badge) return;
  if (WallpaperManager::IsShowEntryLabel()) {
    badge->SetActive(true);
    Transform& t = badge->transform();
    const Vector3 scale = originScale;
    sequence.Kill();
    sequence = Sequence::Create();
    // Each round starts from the saved scale, so a pulse that was cut short cannot make the badge
    // drift in size.
    sequence.AppendCallback([&t, scale] { t.SetLocalScale(scale); });
    sequence.AppendInterval(3);
    // Four legs of 0.2 seconds, up and back twice, so the badge ends at its starting size. With
    // the 3 second wait a round lasts 3.8 seconds, and -1 repeats it without end.
    sequence.Append(DOScale(t, scale * 1.3f, 0.2f).SetLoops(4, LoopType::kYoyo));
    sequence.SetLoops(-1);
    const Ref<SceneObject> alive(badge);
    // The callback and the tween work on the badge's transform directly, so the endless sequence
    // is tied to the badge being alive.
    sequence.SetLink([alive] { return alive.alive(); });
  } else {
    badge->SetActive(false);
  }
}

void WallPaperShopEntry::OnEntryClick() {
  // When the shop is already open the tap does nothing: no sound, no record, and the badge stays
  // as it is.
  if (!WallpaperShopDialog::ShowDialog()) return;
  SoundHelper::Button();
  if (label) label->SetActive(false);
  // The badge comes back only when another theme completes.
  WallpaperManager::SetShowEntryLabel(false);
  BehaviorLog::recordUserBehavior("walpp_shop_clk", "", "");
}

void WallPaperShopEntry::OnDestroy() {
  StopAllTasks();
  // The sequence loops forever and would not end by itself, so it is stopped along with the entry.
  sequence.Kill();
  if (Button* b = button.get()) b->onClick().RemoveAllListeners();
}

}  // namespace qv

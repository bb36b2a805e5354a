#include "guides/job_list_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/player/user_items.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "guides/card_row_list.h"
#include "guides/title_manager.h"
#include "ui/dialogs/dialog_contexts_guides.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"
#include "ui/widgets/dynamic_scroll_view.h"

namespace qv {

void JobListItem::OnCloned(const CloneMap& map) {
  btn = map.Map(btn);
  slider = map.Map(slider);
  starsCount = map.Map(starsCount);
  unlockTitleItem.womanPic = map.Map(unlockTitleItem.womanPic);
  normalItem.rewardImg = map.Map(normalItem.rewardImg);
  normalItem.giftBox = map.Map(normalItem.giftBox);
  jobLevel = map.Map(jobLevel);
  lockImg = map.Map(lockImg);
  card = map.Map(card);
  badge = map.Map(badge);
  badgeText = map.Map(badgeText);
  doneImg = map.Map(doneImg);
  currentImg = map.Map(currentImg);
}

std::pair<std::string, float> JobListItem::Progress(const TitleInfo& item, int currentId) {
  if (item.id > currentId) return {"?", 0};
  const std::string total = std::to_string(item.TotalStar2Next);
  if (item.id < currentId) return {total, 1};
  const float value =
      item.Star2Next > 0 ? static_cast<float>(item.CurrentStar) / static_cast<float>(item.Star2Next)
                         : 1;
  return {total, std::clamp(value, 0.0f, 1.0f)};
}

void JobListItem::SetData(const std::shared_ptr<TitleInfo>& item, int currentId, int stars) {
  if (!item) return;
  const auto [total, value] = Progress(*item, currentId);
  if (Text* t = starsCount.get()) {
    t->SetText(item->id == currentId ? std::to_string(stars) + " / " + total : total);
  }
  if (Slider* s = slider.get()) s->SetValue(value);
  if (Image* pic = unlockTitleItem.womanPic.get()) {
    pic->gameObject()->SetActive(item->IsNewTitle);
    if (item->IsNewTitle) {
      pic->SetSpritePath(TitleManager::GetUpgradeToPicture(*item));
      // Titles ahead show their picture greyed.
      pic->SetColor(item->id > currentId ? Style::kDisabled : Color::white());
    }
  }
  const bool earned = item->id < currentId;
  if (Image* gift = normalItem.giftBox.get())
    gift->gameObject()->SetActive(!item->IsNewTitle && !earned);
  if (Image* reward = normalItem.rewardImg.get()) {
    reward->gameObject()->SetActive(!item->IsNewTitle && earned);
  }
  gameObject()->SetName("Title" + std::to_string(item->id));
  if (Text* t = jobLevel.get()) {
    std::string text = "Chapter " + std::to_string(item->Level);
    if (item->IsNewTitle && !item->Name.empty()) text += "\n" + item->Name;
    if (item->LevelCount > 0) {
      text += "\n<size=" + std::to_string(Style::kFontCaption) + ">Levels " +
              std::to_string(item->StartLevel) + " - " +
              std::to_string(item->StartLevel + item->LevelCount - 1) + "</size>";
    }
    t->SetText(text);
  }
  if (Text* t = badgeText.get()) t->SetText(std::to_string(item->Level));
  // Title levels restart with every job name; the ladder's order is its ids'.
  const bool reached = item->id <= currentId;
  CardRowParts parts;
  parts.card = card.get();
  parts.badge = badge.get();
  parts.label = jobLevel.get();
  parts.done = doneImg.get();
  parts.current = currentImg.get();
  parts.lock = lockImg.get();
  ShowCardRowState(parts, !reached                ? CardRowState::kLocked
                          : item->id == currentId ? CardRowState::kCurrent
                                                  : CardRowState::kDone);
  Button* button = btn.get();
  if (!button) return;
  button->onClick().RemoveAllListeners();
  button->SetInteractable(reached);
  if (!reached) return;
  button->onClick().AddListener([item] {
    DialogManager::ShowDialog(DialogNames::LevelListDialog,
                              std::make_shared<LevelListDialogContext>(item),
                              DialogShowMode::kToast);
  });
}

void JobListDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<DialogContextBase>::SetContext(context);
  if (Button* b = closeButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self = Ref<JobListDialog>(this)] {
      if (JobListDialog* d = self.get()) d->Close(true, true);
    });
  }
  const auto& titles = TitleManager::GteAllTitleItems();
  allItemsData.assign(titles.rbegin(), titles.rend());
  std::shared_ptr<TitleInfo> current = TitleManager::CurrentTitle();
  const int currentLevel = current ? current->id : 0;
  DynamicScrollView* list = scrollView.get();
  if (!list) return;
  Ref<JobListDialog> self(this);
  list->SetItemCountFunc([self] {
    JobListDialog* d = self.get();
    return d ? static_cast<int>(d->allItemsData.size()) : 0;
  });
  list->SetItemSizeFunc([self](int index) {
    JobListDialog* d = self.get();
    const bool tall = d && index >= 0 && index < static_cast<int>(d->allItemsData.size()) &&
                      d->allItemsData[static_cast<size_t>(index)]->IsNewTitle;
    return Vector2(kRowWidth, tall ? TITLE_ITEM_HEIGHT : NORMAL_ITEM_HEIGHT);
  });
  list->SetUpdateFunc([self, currentLevel](int index, RectTransform* view) {
    JobListDialog* d = self.get();
    if (!d || !view || index < 0 || index >= static_cast<int>(d->allItemsData.size())) return;
    if (JobListItem* row = view->gameObject()->GetComponent<JobListItem>()) {
      row->SetData(d->allItemsData[static_cast<size_t>(index)], currentLevel,
                   UserItems::GetStars());
    }
  });
  list->UpdateData(true);
  // Opened on the current title, the row above it showing whole at the top.
  std::vector<float> heights;
  int at = 0;
  for (size_t i = 0; i < allItemsData.size(); ++i) {
    heights.push_back(allItemsData[i]->IsNewTitle ? TITLE_ITEM_HEIGHT : NORMAL_ITEM_HEIGHT);
    if (allItemsData[i].get() == current.get()) at = static_cast<int>(i);
  }
  if (RectTransform* content = list->content()) {
    const float top = OpeningOffset(heights, at, kListHeight);
    content->SetAnchoredPosition({content->anchoredPosition().x, top});
    list->SetContentAnchoredPosition({content->anchoredPosition().x, top});
  }
}

float JobListDialog::OpeningOffset(const std::vector<float>& heights, int current,
                                   float listHeight) {
  float total = 0;
  for (float h : heights) total += h;
  const float most = std::max(0.0f, total - listHeight);
  // Row tops, from the first; the list may open only on one of them.
  float top = 0, chosen = 0;
  for (int i = 0; i < static_cast<int>(heights.size()); ++i) {
    if (top > most || i > std::max(0, current - 1)) break;
    chosen = top;
    top += heights[static_cast<size_t>(i)];
  }
  return chosen;
}

void JobListDialog::Dispose() {
  if (Button* b = closeButton.get()) b->onClick().RemoveAllListeners();
  DialogBaseT<DialogContextBase>::Dispose();
}

void JobListDialog::RegisterTemplate() {
  RegisterDialog<JobListDialog>(
      DialogNames::JobListDialog, DialogOptions::Modal("Jobs"),
      [](DialogFrame& frame, JobListDialog& dialog) {
        dialog.closeButton = Ref<Button>(frame.closeButton());
        CardRowList list = BuildCardRowList(frame, {kRowWidth, NORMAL_ITEM_HEIGHT}, kListHeight);
        SceneObject* row = list.row;
        JobListItem* item = row->AddComponent<JobListItem>();
        item->btn = Ref<Button>(row->AddComponent<Button>());
        CardRowParts parts =
            AddCardRowParts(row, {kRowWidth, NORMAL_ITEM_HEIGHT - kCardRowGap}, "Playing");
        parts.label->SetSupportRichText(true);
        parts.label->SetFontSize(Style::kFontButton);
        item->jobLevel = Ref<Text>(parts.label);
        item->card = Ref<Image>(parts.card);
        item->badge = Ref<Image>(parts.badge);
        item->badgeText = Ref<Text>(parts.badgeText);
        item->doneImg = Ref<SceneObject>(parts.done);
        item->currentImg = Ref<SceneObject>(parts.current);
        item->lockImg = Ref<SceneObject>(parts.lock);
        // The label keeps clear of the picture beside it and of the bar under it.
        if (RectTransform* lrt = RectTransform::Of(*parts.label->gameObject())) {
          const Vector2 size = lrt->sizeDelta();
          const Vector2 at = lrt->anchoredPosition();
          lrt->SetSizeDelta({size.x - 130, size.y - 36});
          lrt->SetAnchoredPosition({at.x - 65, at.y + 18});
        }
        // Under the label: the stars of the row and its bar.
        const float barWidth = kRowWidth - 420;
        SceneObject* bar = UiKit::Node("Progress", row, {barWidth, JobListItem::kBarHeight});
        RectTransform* barRect = RectTransform::Of(*bar);
        barRect->SetAnchors({0.5f, 0}, {0.5f, 0});
        barRect->SetAnchoredPosition({-40, kCardRowGap + 14});
        Image* track =
            UiKit::Panel(bar, "Track", {barWidth, JobListItem::kBarHeight}, "Sprites/progress_bg");
        UiKit::Stretch(track->gameObject());
        track->SetRaycastTarget(false);
        Image* fill = UiKit::Panel(bar, "Fill", {0, 0}, "Sprites/progress_fill");
        UiKit::Stretch(fill->gameObject());
        fill->SetRaycastTarget(false);
        Slider* slider = bar->AddComponent<Slider>();
        slider->SetInteractable(false);
        slider->SetFillRect(RectTransform::Of(*fill->gameObject()));
        item->slider = Ref<Slider>(slider);
        Text* stars = UiKit::Label(row, "Stars", "", TextStyle::kCaption, {200, 40});
        RectTransform* srt = RectTransform::Of(*stars->gameObject());
        srt->SetAnchors({0.5f, 0}, {0.5f, 0});
        srt->SetAnchoredPosition({barWidth / 2 + 40, kCardRowGap + 14});
        stars->SetRaycastTarget(false);
        item->starsCount = Ref<Text>(stars);
        // Beside the state mark: the title's picture, or the level row's reward.
        const float sideX = kRowWidth / 2 - 250;
        Image* pic = UiKit::Picture(row, "Picture", "Sprites/card", {110, 140}, {sideX, 10});
        item->unlockTitleItem.womanPic = Ref<Image>(pic);
        item->normalItem.giftBox =
            Ref<Image>(UiKit::Picture(row, "Gift", "Sprites/gift_box_open", {72, 72}, {sideX, 16}));
        item->normalItem.rewardImg =
            Ref<Image>(UiKit::Picture(row, "Reward", "Sprites/coin", {64, 64}, {sideX, 16}));
        dialog.scrollView = Ref<DynamicScrollView>(list.list);
      });
}

}  // namespace qv

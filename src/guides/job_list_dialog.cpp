/*
 * Builds a scrolling list of titles in the reverse of TitleManager's order and marks the player's
 * place in it. RegisterTemplate makes one row that holds both a title view and a level view; the
 * scroll view then asks the functions installed by SetContext for the row count, the sizes and the
 * data, and JobListItem::SetData turns on the view that fits the row. Both views share ShowPlace,
 * which compares the row's id with the current title's id to set the bar, lock, star tag, node
 * colour and button. SetContext has to run before GetShowAnimation, because the opening scroll
 * position is measured from allItemsData.
 */
#include "guides/job_list_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/player/user_items.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "guides/title_manager.h"
#include "ui/dialogs/dialog_contexts_guides.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"
#include "ui/widgets/dynamic_scroll_view.h"

namespace qv {
namespace {

constexpr float kPopInSeconds = 0.3f;
constexpr float kPopInFadeSeconds = 0.15f;
constexpr float kHideFadeSeconds = 0.1f;

// Row layout: the bar and its node run down a column on the left, the card fills the rest.
constexpr float kRowGap = 24;
// The column is 16 wider than the node, so a node centred at 56 keeps 8 units clear on either
// side.
constexpr float kColumn = 112;
constexpr float kBarWidth = 20;
constexpr float kNodeSize = 96;
constexpr Vector2 kTagSize{300, 64};

// An empty reference is skipped, so the shared row code can run on a view that lacks some part.
void SetActive(const Ref<SceneObject>& object, bool on) {
  if (SceneObject* o = object.get()) o->SetActive(on);
}

// The same for a component reference: it switches the whole object the component sits on, children
// included.
template <class T>
void SetActive(const Ref<T>& part, bool on) {
  if (T* p = part.get()) p->gameObject()->SetActive(on);
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.get()) t->SetText(value);
}

// A view stretched over its row.
SceneObject* RowViewNode(SceneObject* row, const char* name) {
  SceneObject* node = UiKit::Node(name, row);
  UiKit::Stretch(node);
  return node;
}

// The bar from the row's middle down into the row below; the node over it marks the row.
Image* AddBarAndNode(SceneObject* view, JobListRowView& parts) {
  SceneObject* bar = UiKit::Node("Progress", view, {kBarWidth, 100});
  RectTransform* rt = RectTransform::Of(*bar);
  // Anchored from the row's bottom edge to its middle. The lower offset set here is a starting
  // value; SetBarBottom replaces it whenever a row is filled, since the reach depends on the kind
  // of row below.
  rt->SetAnchors({0, 0}, {0, 0.5f});
  // The bar is centred in the column: 112 / 2 - 20 / 2 = 46 for the left edge and 66 for the
  // right.
  rt->SetOffsetMin({kColumn / 2 - kBarWidth / 2, JobListDialog::kBarToLevel});
  rt->SetOffsetMax({kColumn / 2 + kBarWidth / 2, 0});
  // Drawn only down to the edge of the node below, which another row's view may draw first.
  SceneObject* area = UiKit::Node("Area", bar);
  UiKit::Stretch(area);
  // Half a node (48) is cut off the bottom, because the bar itself ends at the centre of the node
  // below. Track and fill both sit inside this area, so a full bar stops at that node's edge.
  RectTransform::Of(*area)->SetOffsetMin({0, kNodeSize / 2});
  Image* track = UiKit::Panel(area, "Track", {kBarWidth, 100}, "Sprites/progress_bg");
  UiKit::Stretch(track->gameObject());
  track->SetRaycastTarget(false);
  Image* fill = UiKit::Panel(area, "Fill", {0, 0}, "Sprites/progress_fill");
  UiKit::Stretch(fill->gameObject());
  fill->SetRaycastTarget(false);
  Slider* slider = bar->AddComponent<Slider>();
  // The slider serves as a display; it takes its value from ShowPlace and not from touches.
  slider->SetInteractable(false);
  slider->SetDirection(SliderDirection::kBottomToTop);
  slider->SetFillRect(RectTransform::Of(*fill->gameObject()));
  parts.slider = Ref<Slider>(slider);
  // Kept so that SetBarBottom can move the lower end later without finding the bar again.
  parts.sliderRectTransform = rt;

  SceneObject* node = UiKit::Node("Node", view, {kNodeSize, kNodeSize});
  RectTransform* nrt = RectTransform::Of(*node);
  nrt->SetAnchors({0, 0.5f}, {0, 0.5f});
  nrt->SetAnchoredPosition({kColumn / 2, 0});
  Image* circle = node->AddComponent<Image>();
  circle->SetSpritePath("Sprites/circle");
  circle->SetRaycastTarget(false);
  return circle;
}

// The card right of the column; it is the row's button.
void AddCard(SceneObject* view, JobListRowView& parts) {
  SceneObject* card = UiKit::Node("Card", view);
  RectTransform* rt = RectTransform::Of(*card);
  rt->SetAnchors({0, 0}, {1, 1});
  // Half the gap is taken off the top and half off the bottom, so the cards of two touching rows
  // stand 24 apart.
  rt->SetOffsetMin({kColumn, kRowGap / 2});
  rt->SetOffsetMax({0, -kRowGap / 2});
  Image* bg = card->AddComponent<Image>();
  bg->SetSpritePath("Sprites/card");
  bg->SetType(Image::Type::kSliced);
  parts.bgImg = Ref<Image>(bg);
  parts.btn = Ref<Button>(card->AddComponent<Button>());
}

// "?" or the stars of the row, after a star.
void AddStars(SceneObject* view, JobListRowView& parts, Vector2 at) {
  UiKit::Picture(view, "StarIcon", "Sprites/star", {52, 52}, at);
  // The label's centre is 150 right of the icon's. Being 220 wide, it begins at at.x + 40, which
  // is 14 past the right edge of the 52-wide icon.
  Text* stars = UiKit::PlacedLabel(view, "Stars", TextStyle::kCount, {220, 60},
                                   {at.x + 40 + 110, at.y}, Style::kFontButton);
  stars->SetAlignment(TextAnchor::kMiddleLeft);
  parts.starsCount = Ref<Text>(stars);
}

// The player's stars on the current row, and the lock on rows ahead, in the same place.
void AddCurrentAndLock(SceneObject* view, JobListRowView& parts, Vector2 at) {
  Image* pill = UiKit::Panel(view, "CurrentStars", kTagSize, "Sprites/rounded");
  pill->SetColor(Style::kAccent);
  pill->SetRaycastTarget(false);
  SceneObject* group = pill->gameObject();
  RectTransform::Of(*group)->SetAnchoredPosition(at);
  Text* you =
      UiKit::PlacedLabel(group, "Label", TextStyle::kButton, {130, 56}, {-72, 0}, Style::kFontBody);
  you->SetText("Yours");
  UiKit::Picture(group, "StarIcon", "Sprites/star", {44, 44}, {18, 0});
  Text* count =
      UiKit::PlacedLabel(group, "Count", TextStyle::kButton, {110, 56}, {100, 0}, Style::kFontBody);
  count->SetAlignment(TextAnchor::kMiddleLeft);
  parts.currentStarsCount = Ref<Text>(count);
  parts.currentStarContainer = Ref<SceneObject>(group);

  SceneObject* lock = UiKit::Node("Lock", view, kTagSize);
  RectTransform::Of(*lock)->SetAnchoredPosition(at);
  Text* locked = UiKit::Label(lock, "Text", "Locked", TextStyle::kCaption, kTagSize);
  locked->SetColor(Style::kTextMuted);
  locked->SetRaycastTarget(false);
  parts.lockImg = Ref<SceneObject>(lock);
}

}  // namespace

// ---- Rows ----

void JobListRowView::OnCloned(const CloneMap& map) {
  btn = map.Map(btn);
  jobLevel = map.Map(jobLevel);
  lockImg = map.Map(lockImg);
  bgImg = map.Map(bgImg);
  node = map.Map(node);
  slider = map.Map(slider);
  sliderRectTransform.Remap(map);
  starsCount = map.Map(starsCount);
  currentStarsCount = map.Map(currentStarsCount);
  currentStarContainer = map.Map(currentStarContainer);
}

void JobListItemTitle::OnCloned(const CloneMap& map) {
  // The shared parts are mapped by the base; leaving out this call would keep the bar, button and
  // star labels tied to the template.
  JobListRowView::OnCloned(map);
  jobTitle = map.Map(jobTitle);
  womanPic = map.Map(womanPic);
  starFlag = map.Map(starFlag);
}

void JobListItemNormal::OnCloned(const CloneMap& map) {
  JobListRowView::OnCloned(map);
  rewardImg = map.Map(rewardImg);
  giftBox = map.Map(giftBox);
  rewardCount = map.Map(rewardCount);
}

void JobListItem::OnCloned(const CloneMap& map) {
  normalItem = map.Map(normalItem);
  unlockTitleItem = map.Map(unlockTitleItem);
}

// Gives the star text and the bar value. A later row gives "?" and 0, an earlier one its total and
// a full bar. For the current row the text still comes from TotalStar2Next, while the bar is
// CurrentStar over Star2Next: 30 of 120 gives 0.25. A Star2Next of zero or less counts as full,
// which avoids the division, and the result is held to 0..1.
std::pair<std::string, float> JobListRowView::Progress(const TitleInfo& item, int currentId) {
  if (item.id > currentId) return {"?", 0};
  const std::string total = std::to_string(item.TotalStar2Next);
  if (item.id < currentId) return {total, 1};
  const float value =
      item.Star2Next > 0 ? static_cast<float>(item.CurrentStar) / static_cast<float>(item.Star2Next)
                         : 1;
  return {total, std::clamp(value, 0.0f, 1.0f)};
}

// With no current title the id compared against is 0, so a row with a positive id counts as later
// and is locked.
JobListRowView::Place JobListRowView::PlaceOf(const TitleInfo& row) {
  std::shared_ptr<TitleInfo> current = TitleManager::CurrentTitle();
  const int currentId = current ? current->id : 0;
  if (row.id > currentId) return Place::kLater;
  return row.id < currentId ? Place::kEarlier : Place::kCurrent;
}

// Moves the lower end alone and keeps the left offset. The value is measured from the row's bottom
// edge, so a negative y reaches into the row below.
void JobListRowView::SetBarBottom(float y) {
  if (RectTransform* rt = sliderRectTransform.get()) rt->SetOffsetMin({rt->offsetMin().x, y});
}

// Fills what both kinds of row have in common. The row must not be null; the SetData methods check
// that before they call.
void JobListRowView::ShowPlace(const std::shared_ptr<TitleInfo>& row, Place place) {
  std::shared_ptr<TitleInfo> current = TitleManager::CurrentTitle();
  const auto [stars, value] = Progress(*row, current ? current->id : 0);
  SetText(starsCount, stars);
  SetText(currentStarsCount, std::to_string(UserItems::GetStars()));
  if (Slider* s = slider.get()) s->SetValue(value);
  SetActive(lockImg, place == Place::kLater);
  SetActive(currentStarContainer, place == Place::kCurrent);
  if (Image* n = node.get()) {
    n->SetColor(place == Place::kLater     ? Style::kDisabled
                : place == Place::kCurrent ? Style::kAccent
                                           : Style::kSecondary);
  }
  Button* button = btn.get();
  if (!button) return;
  // Views are filled again for other rows, so the old listener has to go first; otherwise one tap
  // would also open the level list of a row shown earlier.
  button->onClick().RemoveAllListeners();
  button->SetInteractable(place != Place::kLater);
  // A later row leaves here with no listener, besides being not interactable.
  if (place == Place::kLater) return;
  // The listener holds the row's data and not the view, so it opens the right title and keeps that
  // data alive as long as it is attached.
  button->onClick().AddListener([row] {
    DialogManager::ShowDialog(DialogNames::LevelListDialog,
                              std::make_shared<LevelListDialogContext>(row),
                              DialogShowMode::kToast);
  });
}

void JobListItemTitle::SetData(int /*index*/, const std::shared_ptr<TitleInfo>& row,
                               const std::shared_ptr<TitleInfo>& below) {
  if (!row) return;
  // The bar's length depends on the kind of row below. With none below, the title view uses the
  // title length, and the level view likewise falls back on its own kind.
  SetBarBottom(!below || below->IsNewTitle ? JobListDialog::kBarToTitle
                                           : JobListDialog::kBarToLevel);
  SetText(jobLevel, "Chapter " + std::to_string(row->Level));
  SetText(jobTitle, row->Name);
  const Place place = PlaceOf(*row);
  if (Image* pic = womanPic.get()) {
    pic->SetSpritePath(TitleManager::GetUpgradeToPicture(*row));
    // Colour is set on both branches, because a view that last showed a locked title would
    // otherwise stay tinted.
    pic->SetColor(place == Place::kLater ? womanGrayMaterial : Color::white());
  }
  SetActive(starFlag, row->Level == 1);
  if (Image* bg = bgImg.get()) bg->SetColor(normalBg);
  ShowPlace(row, place);
}

void JobListItemNormal::SetData(int /*index*/, const std::shared_ptr<TitleInfo>& row,
                                const std::shared_ptr<TitleInfo>& below) {
  if (!row) return;
  SetBarBottom(!below || !below->IsNewTitle ? JobListDialog::kBarToLevel
                                            : JobListDialog::kBarToTitle);
  SetText(jobLevel, std::to_string(row->Level));
  SetText(rewardCount, "");
  const Place place = PlaceOf(*row);
  // Gift and reward picture stand in the same spot and are switched as opposites: the gift on the
  // current and later rows, the reward on rows already passed.
  SetActive(giftBox, place != Place::kEarlier);
  SetActive(rewardImg, place == Place::kEarlier);
  if (Image* bg = bgImg.get()) bg->SetColor(place == Place::kCurrent ? currentBg : normalBg);
  ShowPlace(row, place);
}

void JobListItem::SetData(int index, const std::shared_ptr<TitleInfo>& row,
                          const std::shared_ptr<TitleInfo>& below) {
  if (!row) return;
  gameObject()->SetName("Title" + std::to_string(row->id));
  // Both views are switched on every fill, since this item may have shown a row of the other kind
  // before.
  SetActive(unlockTitleItem, row->IsNewTitle);
  SetActive(normalItem, !row->IsNewTitle);
  if (row->IsNewTitle) {
    if (JobListItemTitle* view = unlockTitleItem.get()) view->SetData(index, row, below);
  } else if (JobListItemNormal* view = normalItem.get()) {
    view->SetData(index, row, below);
  }
}

// ---- Dialog ----

void JobListDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<DialogContextBase>::SetContext(context);
  if (Button* b = closeButton.get()) {
    // Cleared first so that setting the context again does not leave two close listeners.
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self = Ref<JobListDialog>(this)] {
      if (JobListDialog* d = self.get()) d->Close(true, true);
    });
  }
  const auto& titles = TitleManager::GteAllTitleItems();
  // Reversed copy: titles 1, 2, 3 become rows 3, 2, 1. The row at index + 1 is therefore the
  // preceding title, and each bar runs down to it.
  allItemsData.assign(titles.rbegin(), titles.rend());
  DynamicScrollView* list = scrollView.get();
  if (!list) return;
  Ref<JobListDialog> self(this);
  // Out-of-range indexes give null rather than failing. The update function relies on this when it
  // asks for index + 1 on the last row, and the views take that null as "no row below".
  auto rowAt = [self](int index) -> std::shared_ptr<TitleInfo> {
    JobListDialog* d = self.get();
    if (!d || index < 0 || index >= static_cast<int>(d->allItemsData.size())) return nullptr;
    return d->allItemsData[static_cast<size_t>(index)];
  };
  list->SetItemCountFunc([self] {
    JobListDialog* d = self.get();
    return d ? static_cast<int>(d->allItemsData.size()) : 0;
  });
  list->SetItemSizeFunc([rowAt](int index) {
    std::shared_ptr<TitleInfo> row = rowAt(index);
    // This height choice must match the one in OpeningOffset, or the list would open away from the
    // current row.
    return Vector2(kRowWidth, row && row->IsNewTitle ? TITLE_ITEM_HEIGHT : NORMAL_ITEM_HEIGHT);
  });
  list->SetUpdateFunc([rowAt](int index, RectTransform* view) {
    std::shared_ptr<TitleInfo> row = rowAt(index);
    if (!row || !view) return;
    if (JobListItem* item = view->gameObject()->GetComponent<JobListItem>()) {
      item->SetData(index, row, rowAt(index + 1));
    }
  });
}

// Adds the heights from the top through the current row, then shifts by the list height less the
// screen height. With assumed numbers, rows summing to 2000, a list of 1400 and a screen of 1920
// give 2000 + 1400 - 1920 = 1480; the current row's lower edge then lies 520 below the list's top.
// If no id matches, all rows are summed and the offset points to the end. For a row near the top
// the result can be negative.
float JobListDialog::OpeningOffset(const std::vector<std::shared_ptr<TitleInfo>>& rows,
                                   int currentId, float screenHeight) {
  float sum = 0;
  for (const auto& row : rows) {
    sum += row->IsNewTitle ? TITLE_ITEM_HEIGHT : NORMAL_ITEM_HEIGHT;
    if (row->id == currentId) break;
  }
  return sum + kListHeight - screenHeight;
}

void JobListDialog::ScrollToCurrentTitle() {
  DynamicScrollView* list = scrollView.get();
  RectTransform* content = list ? list->content() : nullptr;
  if (!content) return;
  std::shared_ptr<TitleInfo> current = TitleManager::CurrentTitle();
  // The rows are measured in the canvas's units, so the screen is too (1920 on the reference).
  const Canvas* canvas = GetComponentInParent<Canvas>();
  // Pixels divided by the scale give canvas units: 2400 pixels at a scale of 1.25 are 1920 units.
  // A missing canvas or a scale that is not positive counts as 1.
  const float scale = canvas && canvas->rootCanvas() ? canvas->rootCanvas()->scaleFactor() : 1;
  const float screenHeight = static_cast<float>(Screen::height()) / (scale > 0 ? scale : 1);
  const float v = OpeningOffset(allItemsData, current ? current->id : 0, screenHeight);
  const float screenWidth = static_cast<float>(Screen::width()) / (scale > 0 ? scale : 1);
  // The offset serves as both height and position here; the refresh that follows in
  // GetShowAnimation is needed to lay the content out properly.
  content->SetSizeDelta({screenWidth, v});
  list->SetContentAnchoredPosition({content->anchoredPosition().x, v});
}

Sequence JobListDialog::GetShowAnimation() {
  DynamicScrollView* list = scrollView.get();
  // This refresh comes before ScrollToCurrentTitle because that call overwrites the content's size
  // and position.
  if (list) list->UpdateData(false);
  ScrollToCurrentTitle();
  // Laid out at once around the opening place: a content only as tall as that place would
  // spring the list back before the frame's refresh.
  if (list) list->UpdateData(true);
  return PopIn(kPopInSeconds, kPopInFadeSeconds);
}

Sequence JobListDialog::GetHideAnimation() { return FadeOut(kHideFadeSeconds); }

void JobListDialog::Dispose() {
  if (Button* b = closeButton.get()) b->onClick().RemoveAllListeners();
  DialogBaseT<DialogContextBase>::Dispose();
}

void JobListDialog::RegisterTemplate() {
  RegisterDialog<JobListDialog>(
      DialogNames::JobListDialog, DialogOptions::Modal("Jobs"),
      [](DialogFrame& frame, JobListDialog& dialog) {
        dialog.closeButton = Ref<Button>(frame.closeButton());
        SceneObject* area = frame.AddBlock("List", kListHeight);
        area->AddComponent<RectMask2D>();
        SceneObject* content = SceneObject::CreateWith<RectTransform>("Content", area);
        RectTransform* crt = RectTransform::Of(*content);
        // Anchored and pivoted at the top left, so a positive y moves the content up and scrolls
        // down the list. OpeningOffset's result is used directly as that y.
        crt->SetAnchors({0, 1}, {0, 1});
        crt->SetPivot({0, 1});
        crt->SetSizeDelta({kRowWidth, kListHeight});
        SceneObject* row = UiKit::Node("Row", area, {kRowWidth, NORMAL_ITEM_HEIGHT});
        // This row is the pattern handed to the scroll view as itemTemplate, so it stays hidden
        // itself.
        row->SetActive(false);
        JobListItem* item = row->AddComponent<JobListItem>();

        // The title row: chapter and name beside the job's picture.
        SceneObject* titleView = RowViewNode(row, "TitleRow");
        auto* title = titleView->AddComponent<JobListItemTitle>();
        Image* titleNode = AddBarAndNode(titleView, *title);
        title->node = Ref<Image>(titleNode);
        UiKit::Picture(titleNode->gameObject(), "StarIcon", "Sprites/star", {56, 56});
        AddCard(titleView, *title);
        title->womanGrayMaterial = Style::kDisabled;
        // Centre of the 210-wide picture: its left edge lies 24 inside the card, and the card
        // starts after the column.
        const float picX = -kRowWidth / 2 + kColumn + 24 + 105;
        title->womanPic =
            Ref<Image>(UiKit::Picture(titleView, "Picture", "Sprites/card", {210, 280}, {picX, 6}));
        title->womanPic->SetPreserveAspect(true);
        Text* flag = UiKit::Pill(titleView, "StartFlag", "New job", {210, 52});
        // The returned text is a child of the pill, so its parent is taken; hiding the text alone
        // would leave the background showing.
        title->starFlag = Ref<SceneObject>(flag->gameObject()->parent());
        if (Image* pill = title->starFlag->GetComponent<Image>()) {
          pill->SetSpritePath("Sprites/rounded");
          pill->SetColor(Style::kPrimary);
        }
        RectTransform::Of(*title->starFlag)->SetAnchoredPosition({picX, -128});
        // Text starts 28 right of the picture and ends 24 before the row's right edge. For an
        // assumed row width of 1000, picX is -259, textLeft -126, textWidth 602 and the centre
        // textX 175.
        const float textLeft = picX + 105 + 28;
        const float textWidth = kRowWidth / 2 - 24 - textLeft;
        const float textX = textLeft + textWidth / 2;
        Text* chapter = UiKit::PlacedLabel(titleView, "Chapter", TextStyle::kCaption,
                                           {textWidth, 48}, {textX, 116});
        chapter->SetAlignment(TextAnchor::kMiddleLeft);
        title->jobLevel = Ref<Text>(chapter);
        Text* name = UiKit::PlacedLabel(titleView, "Name", TextStyle::kHeading, {textWidth, 68},
                                        {textX, 62});
        name->SetAlignment(TextAnchor::kMiddleLeft);
        title->jobTitle = Ref<Text>(name);
        // Positions are centres, so half the icon's width (26) is added to line its left edge up
        // with the text; the tag below gets half its own width for the same reason.
        AddStars(titleView, *title, {textLeft + 26, -8});
        AddCurrentAndLock(titleView, *title, {textLeft + kTagSize.x / 2, -96});

        // The level row: its number on the node, stars, and the reward it gives.
        SceneObject* levelView = RowViewNode(row, "LevelRow");
        auto* level = levelView->AddComponent<JobListItemNormal>();
        Image* levelNode = AddBarAndNode(levelView, *level);
        level->node = Ref<Image>(levelNode);
        Text* number = UiKit::Label(levelNode->gameObject(), "Number", "", TextStyle::kButton,
                                    {kNodeSize - 8, kNodeSize - 16});
        number->SetRaycastTarget(false);
        level->jobLevel = Ref<Text>(number);
        AddCard(levelView, *level);
        // The level view alone gets a highlight colour for the current row; the title view paints
        // its card with normalBg in every place.
        level->currentBg = Style::kCoinGoldLight;
        const float cardLeft = -kRowWidth / 2 + kColumn;
        AddStars(levelView, *level, {cardLeft + 24 + 26, 0});
        // The centre works out at 420 from the card's left edge, so the 300-wide tag spans 270 to
        // 570.
        AddCurrentAndLock(levelView, *level, {cardLeft + 330 + kTagSize.x / 2 - 60, 0});
        // Half the gift's width (48) plus a margin of 24, measured in from the row's right edge.
        const float rewardX = kRowWidth / 2 - 24 - 48;
        level->giftBox = Ref<Image>(
            UiKit::Picture(levelView, "Gift", "Sprites/gift_box", {96, 96}, {rewardX, 0}));
        level->rewardImg =
            Ref<Image>(UiKit::Picture(levelView, "Reward", "Sprites/coin", {80, 80}, {rewardX, 0}));
        level->rewardCount =
            Ref<Text>(UiKit::PlacedLabel(levelView, "RewardCount", TextStyle::kCount, {96, 40},
                                         {rewardX, -62}, Style::kFontCaption));

        // The item needs both links to choose a view in SetData, and its OnCloned redirects them
        // to the views of each copy.
        item->unlockTitleItem = Ref<JobListItemTitle>(title);
        item->normalItem = Ref<JobListItemNormal>(level);

        DynamicScrollView* list = area->AddComponent<DynamicScrollView>();
        list->SetContent(crt);
        list->SetHorizontal(false);
        list->itemTemplate = Ref<SceneObject>(row);
        list->poolSize = 10;
        list->maxShownCount = 12;
        list->defaultItemSize = {kRowWidth, NORMAL_ITEM_HEIGHT};
        dialog.scrollView = Ref<DynamicScrollView>(list);
      });
}

}  // namespace qv

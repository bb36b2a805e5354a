/*
 * Builds the card rows of a scrolling list and switches their look by state. BuildCardRowList
 * makes the masked area, the content and a hidden row template with its "Card" child;
 * AddCardRowParts then puts the badge, the label and three overlapping right-hand marks on that
 * template and returns pointers to them. ShowCardRowState works on those pointers, so the parts
 * have to be added before a state can be shown.
 */
#include "guides/card_row_list.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"
#include "ui/widgets/dynamic_scroll_view.h"

namespace qv {
namespace {

constexpr float kBadgeSize = 96;
constexpr float kMarkSize = 64;
constexpr Vector2 kTagSize{200, 60};

void SetActive(SceneObject* object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

CardRowList BuildCardRowList(DialogFrame& frame, Vector2 rowSize, float listHeight) {
  SceneObject* area = frame.AddBlock("List", listHeight);
  area->AddComponent<RectMask2D>();
  SceneObject* content = SceneObject::CreateWith<RectTransform>("Content", area);
  RectTransform* crt = RectTransform::Of(*content);
  crt->SetAnchors({0, 1}, {0, 1});
  crt->SetPivot({0, 1});
  // Anchored and pivoted at the top left, the content starts at the area's corner and extends
  // right and down from there. Its height begins as that of the visible area.
  crt->SetSizeDelta({rowSize.x, listHeight});
  crt->SetAnchoredPosition({0, 0});

  CardRowList out;
  out.row = UiKit::Node("Row", area, rowSize);
  // The template stays inactive so that it is not drawn as a row of its own; it sits beside the
  // content, not inside it.
  out.row->SetActive(false);
  // The list sizes each row to its whole slot: the row itself only catches taps, and its card
  // keeps the gap to the next one.
  Image* hit = out.row->AddComponent<Image>();
  hit->SetColor(Color(1, 1, 1, 0));
  SceneObject* card = UiKit::Node("Card", out.row);
  UiKit::Stretch(card);
  // After stretching, the size delta is relative to the row: a slot 200 high gives a card 176
  // high, at full width.
  RectTransform::Of(*card)->SetSizeDelta({0, -kCardRowGap});
  Image* bg = card->AddComponent<Image>();
  bg->SetSpritePath("Sprites/card");
  bg->SetType(Image::Type::kSliced);
  // The card covers most of the row, so it must let taps through to the transparent image on the
  // row.
  bg->SetRaycastTarget(false);

  out.list = area->AddComponent<DynamicScrollView>();
  out.list->SetContent(crt);
  out.list->SetHorizontal(false);
  out.list->itemTemplate = Ref<SceneObject>(out.row);
  out.list->poolSize = 10;
  out.list->maxShownCount = 12;
  out.list->defaultItemSize = rowSize;
  return out;
}

CardRowParts AddCardRowParts(SceneObject* row, Vector2 cardSize, const std::string& currentTag) {
  CardRowParts parts;
  // Looks for the "Card" child that BuildCardRowList makes; on a row without one parts.card stays
  // null, and ShowCardRowState skips it.
  if (SceneObject* card = row->FindChild("Card")) parts.card = card->GetComponent<Image>();
  // These edges are measured from the row's centre: a card 900 wide runs from -450 to 450. The
  // badge below is instead anchored to the row's left edge, so its offset is counted from there.
  const float left = -cardSize.x / 2;
  const float right = cardSize.x / 2;

  SceneObject* badge = UiKit::Node("Badge", row, {kBadgeSize, kBadgeSize});
  RectTransform* brt = RectTransform::Of(*badge);
  brt->SetAnchors({0, 0.5f}, {0, 0.5f});
  brt->SetAnchoredPosition({Style::kSpaceL + kBadgeSize / 2, 0});
  parts.badge = badge->AddComponent<Image>();
  parts.badge->SetSpritePath("Sprites/circle");
  parts.badge->SetRaycastTarget(false);
  parts.badgeText =
      UiKit::Label(badge, "Number", "", TextStyle::kButton, {kBadgeSize - 8, kBadgeSize - 16});
  parts.badgeText->SetRaycastTarget(false);

  // The label fills what the badge and the right-hand mark leave.
  const float labelLeft = left + Style::kSpaceL + kBadgeSize + Style::kSpaceM;
  // Reserves the width of the tag, the widest of the three marks, so the label keeps the same
  // width in each state.
  const float labelRight = right - Style::kSpaceL - kTagSize.x - Style::kSpaceS;
  parts.label = UiKit::Label(row, "Label", "", TextStyle::kHeading,
                             {labelRight - labelLeft, cardSize.y - Style::kSpaceM});
  parts.label->SetAlignment(TextAnchor::kMiddleLeft);
  parts.label->SetRaycastTarget(false);
  // As tall as the row, whatever height the list gives it.
  RectTransform* lrt = RectTransform::Of(*parts.label->gameObject());
  lrt->SetAnchors({0.5f, 0}, {0.5f, 1});
  // With anchors at the row's bottom and top, the height here is a difference: kSpaceM less than
  // the row. The width stays fixed because both anchors share the same x.
  lrt->SetSizeDelta({labelRight - labelLeft, -Style::kSpaceM});
  lrt->SetAnchoredPosition({(labelLeft + labelRight) / 2, 0});

  const float markX = right - Style::kSpaceL - kTagSize.x / 2;
  parts.done =
      UiKit::Picture(row, "Done", "Sprites/star", {kMarkSize, kMarkSize}, {markX, 0})->gameObject();

  Text* tag = UiKit::Pill(row, "Selected", currentTag, kTagSize);
  // Pill returns the text, so its parent is kept as the tag; switching that object hides the
  // background along with the words.
  parts.current = tag->gameObject()->parent();
  if (Image* pill = parts.current->GetComponent<Image>()) {
    pill->SetSpritePath("Sprites/rounded");
    pill->SetColor(Style::kAccent);
  }
  tag->SetColor(Style::kTextLight);
  RectTransform::Of(*parts.current)->SetAnchoredPosition({markX, 0});

  parts.lock = UiKit::Node("Lock", row, kTagSize);
  RectTransform::Of(*parts.lock)->SetAnchoredPosition({markX, 0});
  Text* locked = UiKit::Label(parts.lock, "Text", "Locked", TextStyle::kCaption, kTagSize);
  locked->SetColor(Style::kTextMuted);
  locked->SetRaycastTarget(false);
  // The marks share one place on the right, so all start hidden until ShowCardRowState turns on
  // the one that fits.
  for (SceneObject* mark : {parts.done, parts.current, parts.lock}) mark->SetActive(false);
  return parts;
}

void ShowCardRowState(const CardRowParts& parts, CardRowState state) {
  const bool locked = state == CardRowState::kLocked;
  const bool current = state == CardRowState::kCurrent;
  if (parts.badge) {
    parts.badge->SetColor(locked ? Style::kDisabled : current ? Style::kAccent : Style::kSecondary);
  }
  if (parts.card) parts.card->SetColor(current ? Style::kCoinGoldLight : Color::white());
  if (parts.label) parts.label->SetColor(locked ? Style::kTextMuted : Style::kTextDark);
  SetActive(parts.done, state == CardRowState::kDone);
  SetActive(parts.current, current);
  SetActive(parts.lock, locked);
}

}  // namespace qv

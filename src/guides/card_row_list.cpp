#include "guides/card_row_list.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask2d.h"
#include "engine/ui/rect_transform.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"
#include "ui/widgets/dynamic_scroll_view.h"

namespace qv {

CardRowList BuildCardRowList(DialogFrame& frame, Vector2 rowSize, float listHeight) {
  SceneObject* area = frame.AddBlock("List", listHeight);
  area->AddComponent<RectMask2D>();
  SceneObject* content = SceneObject::CreateWith<RectTransform>("Content", area);
  RectTransform* crt = RectTransform::Of(*content);
  crt->SetAnchors({0, 1}, {0, 1});
  crt->SetPivot({0, 1});
  crt->SetSizeDelta({rowSize.x, listHeight});
  crt->SetAnchoredPosition({0, 0});

  CardRowList out;
  out.row = UiKit::Node("Row", area, {rowSize.x, rowSize.y - 16});
  out.row->SetActive(false);
  Image* bg = out.row->AddComponent<Image>();
  bg->SetSpritePath("Sprites/card");
  bg->SetType(Image::Type::kSliced);

  out.list = area->AddComponent<DynamicScrollView>();
  out.list->SetContent(crt);
  out.list->SetHorizontal(false);
  out.list->itemTemplate = Ref<SceneObject>(out.row);
  out.list->poolSize = 10;
  out.list->maxShownCount = 12;
  out.list->defaultItemSize = rowSize;
  return out;
}

SceneObject* AddLockShade(SceneObject* row, Vector2 size) {
  SceneObject* lock = UiKit::Node("Lock", row, size);
  UiKit::Stretch(lock);
  Image* shade = lock->AddComponent<Image>();
  shade->SetSpritePath("Sprites/rounded");
  shade->SetType(Image::Type::kSliced);
  shade->SetColor(Style::kDisabled.WithAlpha(0.7f));
  shade->SetRaycastTarget(false);
  return lock;
}

}  // namespace qv

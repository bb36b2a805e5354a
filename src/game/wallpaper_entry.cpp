/*
 * Registers the templates of four wallpaper dialogs and builds the wallpaper shop's button on the
 * page it is given.
 */
#include "game/wallpaper_entry.h"

#include "economy/wallpaper_dialogs.h"
#include "economy/wallpaper_manager.h"
#include "economy/wallpaper_shop_dialog.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace qv {

void WallpaperEntry::Install() {
  WallpaperShopDialog::RegisterTemplate();
  WallPaperUnlockDialog::RegisterTemplate();
  WallPaperIntroduceDialog::RegisterTemplate();
  WallPaperCollectedDialog::RegisterTemplate();
}

void WallpaperEntry::BuildHomeButton(SceneObject* page) {
  WallPaperShopEntry* entry = WallPaperShopEntry::Build(page, kHomeButton);
  RectTransform* rt = RectTransform::Of(*entry->gameObject());
  // Both anchors sit in the page's top left corner, so the button stays 180 right of it and 360
  // below it at any page size.
  rt->SetAnchors({0, 1}, {0, 1});
  rt->SetAnchoredPosition({180, -360});
}

}  // namespace qv

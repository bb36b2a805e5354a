/*
 * On notch screens, Awake rewrites the offsets of the object's own RectTransform from the two
 * AppGlobals margins, inwards for content and outwards for backgrounds.
 */
#include "core/scenes/adjust_iphone_x.h"

#include "core/util/app_globals.h"
#include "engine/ui/rect_transform.h"
#include "platform/platform_bridge.h"

namespace qv {

bool ScreenHasNotch() {
  const auto& api = AppGlobals::PlatformAPI;
  return api && api->HasBang();
}

void AdjustIphoneX::Awake() {
  if (!ScreenHasNotch()) return;
  RectTransform* rt = RectTransform::Of(*this);
  if (!rt) return;
  // The x offsets become 0 as well, replacing side insets from the layout.
  rt->SetOffsetMin({0, AppGlobals::IphoneXBottom});
  rt->SetOffsetMax({0, -AppGlobals::IphoneXTop});
}

void AdjustIphoneXExtendBg::Awake() {
  if (!ScreenHasNotch()) return;
  RectTransform* rt = RectTransform::Of(*this);
  if (!rt) return;
  // isFull wins over isBottom; with neither set, only the top edge moves.
  if (isFull) {
    rt->SetOffsetMin({0, -AppGlobals::IphoneXBottom});
    rt->SetOffsetMax({0, AppGlobals::IphoneXTop});
  } else if (isBottom) {
    rt->SetOffsetMin({0, -AppGlobals::IphoneXBottom});
  } else {
    rt->SetOffsetMax({0, AppGlobals::IphoneXTop});
  }
}

}  // namespace qv

#pragma once
// Fonts by resource path ("Fonts/DejaVuSans"): the .ttf/.otf under the assets root, with the bold
// face taken from "<path>-Bold" when that file exists. Main thread only.
#include <memory>
#include <string_view>

#include "engine/render/font.h"

namespace qv {

class FontCache {
 public:
  static constexpr std::string_view kDefaultFont = "Fonts/DejaVuSans";

  // The font, or nullptr when the path names no readable font (logged once per path).
  static std::shared_ptr<Font> Get(std::string_view path);
  static std::shared_ptr<Font> Default() { return Get(kDefaultFont); }
  static void Clear();
};

}  // namespace qv

#pragma once
// One wallpaper theme. Only the fields other screens read so far; the wallpaper manager fills in
// the rest.
#include <string>

namespace qv {

class WallPaperInfo {
 public:
  int id = 0;
  bool isLocal = false;   // the picture is packaged
  std::string bigPicUrl;  // address of the big picture
};

}  // namespace qv

#pragma once
// The tutorial guides. Start-up initialises them; only the all-guides-completed flag is known so
// far, the guide list and its records join with the guides.
namespace qv {

class GuideManager {
 public:
  static constexpr const char* kAllCompletedKey = "is_all_guides_completed";

  // False on the first launch; otherwise the stored flag, or true when none is stored (an install
  // from before the guides counts as past them).
  static void Init();
  static bool IsAllGuidesCompleted();
};

}  // namespace qv

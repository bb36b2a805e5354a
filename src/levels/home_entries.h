#pragma once
// The home page's row of feature entries (the word club, the rank list, the job list, the team):
// each shows by its unlock rule, carries a "new" mark until it was first opened, and opens its
// dialog by name. An entry whose dialog the game does not have is kept hidden.
//
// Also the play-mode records of the home theme: the mode icon entry and the mode/picture pairs.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/app_event.h"
#include "core/player/play_mode.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace qv {

class Button;
class Image;
class RectTransform;
class SceneObject;
struct Sprite;
class Text;

class MainEntry : public Component {
 public:
  static constexpr const char* kClubProgressKey = "word_club_unlock_progress";
  static constexpr const char* kClubProgressDefault = "0,0,0,0,0,0,0";
  static constexpr int kClubUnlockLevels[] = {15, 35, 55, 80, 105, 135, 165};
  static constexpr int kGrowthAfterLevel = 3;

  Ref<Button> arenaBtn;
  Ref<Button> rankBtn;
  Ref<Button> growthBtn;
  Ref<Button> teamBtn;
  Ref<SceneObject> arenaBtnNewImg;
  Ref<SceneObject> rankBtnNewImg;
  Ref<SceneObject> growthBtnNewImg;
  Ref<SceneObject> teamBtnNewImg;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // Visibility and marks from the highest available level and the stored clicks.
  void Refresh();
  void RefreshClubBadge();
  // The club mode at `place` (0..6) is unlocked at `level` and its unlock not seen yet.
  static bool IsClubModeNew(const std::vector<std::string>& flags, int place, int level);

  void OnClubClicked();
  void OnRankClicked();
  void OnGrowthClicked();
  void OnTeamClicked();

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void OnUpdateClubBtn(AppEventBase& event);
  bool bound_ = false;
};

struct PLayModeSpritePair {
  PlayMode mode = PlayMode::None;
  std::shared_ptr<const Sprite> sprite;
};

struct ModeIconSprites {
  PlayMode mode = PlayMode::None;
  std::shared_ptr<const Sprite> modeSprite;
};

// A play mode's icon and name.
class NewPlayModeEntry : public Component {
 public:
  Ref<Image> modeIconImage;
  std::shared_ptr<const Sprite> defaultSprite;
  Ref<Text> timeText;
  Ref<Text> darkTimeText;
  Ref<RectTransform> timeTextRect;
  std::vector<ModeIconSprites> iconSprites;
  std::map<PlayMode, std::shared_ptr<const Sprite>> modeIconSpriteDict;

  static std::string_view ModeName(PlayMode mode);

  void Awake() override;
  Text* TimeText() const { return timeText.get(); }
  RectTransform* TimeTextRect() const { return timeTextRect.get(); }
  void SetIcon(PlayMode mode, int capitals);

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

}  // namespace qv

#pragma once
// The piggy widget several screens carry: the pig with the bank's coins, which opens the piggy
// bank dialog when tapped and plays the piggy's reward flow (slide in, a stream of coins into
// the pig while the counter counts up, a pop when the bank's level rose). It never writes the
// bank's coins: its callers add them (usually in the completion callback) and the bank's
// "piggybank_updated" brings the widget up to date.
//
//   PigBank* pig = PigBank::Build(page, PigBankScene::HomeNew);
#include <functional>
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"
#include "ui/widgets/transform_ref.h"

namespace qv {

class AppEventBase;
class Button;
class CanvasGroup;
class Image;
class RotateAnimate;
class SceneObject;
class Text;
class Transform;

enum class PigBankScene {
  HomeNew = 1,
  Game = 2,
  Cross = 3,
  MiniGame = 4,
  LevelFinish = 5,
  ChallengeFinish = 6,
  ConstellationFinish = 7,
  Constellation = 8,
};

class PigBank : public Component {
 public:
  using Action = std::function<void()>;
  static constexpr int kStreamCoins = 10;
  static constexpr const char* kFullText = "Full";

  Ref<CanvasGroup> canvasGroup;
  Ref<Image> pig;
  Ref<Image> light;
  Ref<RotateAnimate> lightRotateAnim;
  Ref<Text> bankCount;
  Ref<SceneObject> bottomContainer;
  Ref<SceneObject> fullFlag;
  Ref<SceneObject> coinsContainer;
  TransformRef<Transform> coinContainer;
  Ref<SceneObject> coinPrefab;
  Ref<Button> btn;
  PigBankScene scences = PigBankScene::HomeNew;
  bool IsBigEntry = false;
  Sequence sequence;
  Sequence sequence2;
  Sequence lightSeq;
  Tween tweener;
  int willAddCoins = 0;
  int originCoins = 0;
  // The bank picture shown, as the bank names it.
  std::string pigSpritePath;

  // A widget of the given scene under `parent`, its object named "PigBank".
  static PigBank* Build(SceneObject* parent, PigBankScene scene, bool big = false);

  void Start() override;
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

  void OnClick();
  void TryDoAddCoins(Vector3 startPos, int coins, Action onComplete);
  void Show(Vector3 startPos, int coins, Action onComplete, int targetX);
  void MoveBackOriginPos();
  void UpgradePig(Action action);
  void AddCoins(float delay, Vector3 startPos, Action onComplete);
  void OnPiggyBankUpdated(AppEventBase& event);
  void RefreshPigSprite();
  // The counter's text for a value: the number, or "Full" at the pay-mode maximum.
  static std::string CountText(int value);

 private:
  void RefreshFull();
  bool listening_ = false;
};

}  // namespace qv

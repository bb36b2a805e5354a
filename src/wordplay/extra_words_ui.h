#pragma once
// The extra words on screen: the HUD button that counts the level's extra words (glowing once
// the golden elephant bank has no room left), the dialog listing them, its rows (a tap shows the
// definition where there is one) and the "+coins" label that flies off for a bonus.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_levels.h"

namespace qv {

class Button;
class Image;
class SceneObject;
struct Sprite;
class Text;

class ExtraButton : public Component {
 public:
  static constexpr const char* kBankUpdated = "elpbank_updated";

  Ref<Text> extraText;
  Ref<Image> icon;
  Ref<Image> light;
  std::vector<std::string> elpIcons = {"Sprites/coin", "Sprites/star"};

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void CheckFull();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  int shown_ = -1;
  bool listening_ = false;
};

class ExtraWordItem : public Component {
 public:
  Ref<Text> wordText;
  Ref<Button> clickButton;
  std::string word;

  void SetData(const std::string& w);
  void OnClick();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;
};

class ExtraWordDialog : public DialogBaseT<ExtraWordDialogContext> {
 public:
  Ref<Button> closeButton;
  Ref<SceneObject> content;
  Ref<ExtraWordItem> extraWordItem;
  std::vector<Ref<ExtraWordItem>> extraWordItems;
  std::vector<std::string> extraWords;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;

  // Registers "Dialogs/ExtraWordDialog".
  static void RegisterTemplate();
};

class ExtraWordBonus : public Component {
 public:
  Ref<Text> countLabel;
  void SetCount(int count);
  int GetCount() const { return count_; }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  int count_ = 0;
};

}  // namespace qv

#pragma once
// A button that opens a list of options and shows the chosen one.
//
// Set up: `captionText` (and optionally `captionImage`) show the chosen option; `template` is an
// inactive object laid out as the open list; inside it one item carries a Toggle, with `itemText`
// (and optionally `itemImage`) below or on it. Show copies the template (the copy goes to the root
// canvas, on top of everything, at the template's place), makes one item per option stacked
// downwards at the item's height, marks the chosen one, and puts a transparent blocker behind the
// list so that a tap outside closes it. Tapping an item chooses it and closes the list.
//
// value is the index of the chosen option, kept within the options (0 when there are none);
// onValueChanged(value) runs when it changes.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace qv {

class Image;
class RectTransform;
class SceneObject;
struct Sprite;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  struct OptionData {
    std::string text;
    std::shared_ptr<const Sprite> image;
  };

  const std::vector<OptionData>& options() const { return options_; }
  void SetOptions(std::vector<OptionData> options);
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& options);
  void ClearOptions();

  int value() const { return value_; }
  void SetValue(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  // Shows the chosen option in the caption again (after editing options in place).
  void RefreshShownValue();

  Text* captionText() const { return caption_text_.get(); }
  void SetCaptionText(Text* t);
  Image* captionImage() const { return caption_image_.get(); }
  void SetCaptionImage(Image* i);
  RectTransform* templateRect() const;
  void SetTemplate(RectTransform* t);
  Text* itemText() const { return item_text_.get(); }
  void SetItemText(Text* t);
  Image* itemImage() const { return item_image_.get(); }
  void SetItemImage(Image* i);

  UiEvent<int>& onValueChanged() { return on_value_changed_; }

  void Show();
  void Hide();
  bool IsExpanded() const { return list_.alive(); }
  // The open list (nullptr when closed), for tests and automation.
  SceneObject* list() const { return list_.get(); }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerClick(PointerEventData& data) override;
  void OnCloned(const CloneMap& map) override;
  std::unique_ptr<Component> Clone() const override;

 private:
  void Set(int v, bool notify);
  void OnItemChosen(int index);

  std::vector<OptionData> options_;
  int value_ = 0;
  Ref<Text> caption_text_;
  Ref<Image> caption_image_;
  Ref<SceneObject> template_;
  Ref<Text> item_text_;
  Ref<Image> item_image_;
  Ref<SceneObject> list_;
  Ref<SceneObject> blocker_;
  UiEvent<int> on_value_changed_;
};

}  // namespace qv

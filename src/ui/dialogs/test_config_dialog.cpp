/*
 * Builds a dialog with two dropdowns and passes each choice on through the ports. The template's
 * builder creates the fields and stores them in the dialog; SetContext then fills the options and
 * adds the listeners, and Dispose removes them. The topic names are kept in topics_ when the
 * context is set, so a chosen index is resolved against the same names that were shown. Opening
 * the dialog applies nothing, since the first option is only displayed until the user picks one.
 */
#include "ui/dialogs/test_config_dialog.h"

#include <iterator>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/ui_kit.h"
#include "ui/ports.h"

namespace qv {
namespace {

constexpr float kRowHeight = 112;

// A field showing the chosen option; its list opens below it, one row per option.
Dropdown* MakeDropdown(SceneObject* parent, const char* name, float width) {
  SceneObject* object = UiKit::Node(name, parent, {width, kRowHeight});
  Image* bg = object->AddComponent<Image>();
  bg->SetSpritePath("Sprites/input_field");
  bg->SetType(Image::Type::kSliced);
  Dropdown* dropdown = object->AddComponent<Dropdown>();
  dropdown->SetTargetGraphic(bg);
  Text* caption = UiKit::Label(object, "Label", "", TextStyle::kBody,
                               {width - 2 * Style::kSpaceL, kRowHeight - Style::kSpaceS});
  caption->SetAlignment(TextAnchor::kMiddleLeft);
  dropdown->SetCaptionText(caption);

  SceneObject* list = UiKit::Node("Template", object, {width, kRowHeight});
  RectTransform* lrt = RectTransform::Of(*list);
  // With the pivot on its top edge and an offset of half a row, 56 units down, the list starts at
  // the field's lower edge.
  lrt->SetPivot({0.5f, 1});
  lrt->SetAnchoredPosition({0, -kRowHeight / 2});
  UiKit::Panel(list, "Background", {width, kRowHeight}, "Sprites/card");
  // Stretched so the background follows the list when its size changes.
  UiKit::Stretch(list->FindChild("Background"));
  SceneObject* item = UiKit::Node("Item", list, {width, kRowHeight});
  RectTransform::Of(*item)->SetAnchoredPosition({0, 0});
  Image* mark = item->AddComponent<Image>();
  // Invisible through its zero alpha; it is there as the toggle's target graphic.
  mark->SetColor({1, 1, 1, 0});
  Toggle* toggle = item->AddComponent<Toggle>();
  toggle->SetTargetGraphic(mark);
  Text* label = UiKit::Label(item, "Item Label", "", TextStyle::kBody,
                             {width - 2 * Style::kSpaceL, kRowHeight - Style::kSpaceS});
  label->SetAlignment(TextAnchor::kMiddleLeft);
  dropdown->SetItemText(label);
  dropdown->SetTemplate(lrt);
  // The list is only a pattern for the dropdown to copy, so it stays hidden itself.
  list->SetActive(false);
  return dropdown;
}

}  // namespace

void TestConfigDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<DialogContextBase>::SetContext(context);
  topics_ = ui::ports().topicNames();
  if (Dropdown* d = topicDropdown.get()) {
    d->ClearOptions();
    d->AddOptions(topics_);
    d->SetValueWithoutNotify(0);
    d->RefreshShownValue();
    if (topics_.empty()) {
      // Written after RefreshShownValue, which sets the caption itself and would replace this
      // text.
      if (Text* caption = d->captionText()) caption->SetText("No wheel event topics");
      d->SetInteractable(false);
    }
    d->onValueChanged().AddListener(this, &TestConfigDialog::OnTopicChosen);
  }
  if (Dropdown* d = missionDropdown.get()) {
    d->ClearOptions();
    d->AddOptions(std::vector<std::string>(std::begin(kMissionKinds), std::end(kMissionKinds)));
    d->SetValueWithoutNotify(0);
    d->RefreshShownValue();
    d->onValueChanged().AddListener(this, &TestConfigDialog::OnMissionChosen);
  }
  if (Button* b = closeButton.get())
    b->onClick().AddListener(this, &TestConfigDialog::OnCloseClicked);
}

void TestConfigDialog::Dispose() {
  for (const Ref<Dropdown>& d : {topicDropdown, missionDropdown}) {
    // A ref may already be empty when its object is gone, so each is checked before use.
    if (Dropdown* dropdown = d.get()) dropdown->onValueChanged().RemoveAllListeners();
  }
  if (Button* b = closeButton.get()) b->onClick().RemoveAllListeners();
  DialogBaseT<DialogContextBase>::Dispose();
}

void TestConfigDialog::OnTopicChosen(int index) {
  // Keeps the index inside topics_: with three topics 0 to 2 pass, and with none every index is
  // refused.
  if (index < 0 || index >= static_cast<int>(topics_.size())) return;
  ui::ports().setTopic(topics_[index]);
}

void TestConfigDialog::OnMissionChosen(int index) {
  // Index 0 gives "win" and 1 gives "play"; anything else is dropped.
  if (index < 0 || index >= static_cast<int>(std::size(kMissionKinds))) return;
  ui::ports().replaceMission(kMissionKinds[index]);
}

void TestConfigDialog::RegisterTemplate() {
  RegisterDialog<TestConfigDialog>(
      kName, DialogOptions::Modal("Test configuration", false),
      [](DialogFrame& frame, TestConfigDialog& dialog) {
        const float width = frame.contentWidth();
        frame.AddText("Wheel event topic", TextStyle::kHeading);
        dialog.topicDropdown =
            MakeDropdown(frame.AddBlock("Topic", kRowHeight), "TopicList", width);
        frame.AddSpace(Style::kSpaceXL);
        frame.AddText("Wheel mission", TextStyle::kHeading);
        dialog.missionDropdown =
            MakeDropdown(frame.AddBlock("Mission", kRowHeight), "MissionList", width);
        frame.AddSpace(Style::kSpaceXL);
        dialog.closeButton = UiKit::CloseButton(frame.body());
      });
}

}  // namespace qv

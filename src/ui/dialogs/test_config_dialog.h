#pragma once
// A developer dialog for trying the wheel event: one list picks the topic of its level table,
// the other replaces the current wheel mission by a new one of the picked kind. Players never see
// it: the settings' test gesture opens it only with the developer keys on (--dev-keys).
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "ui/dialogs/dialog_base.h"

namespace qv {

class Button;
class Dropdown;

class TestConfigDialog : public DialogBaseT<DialogContextBase> {
 public:
  static constexpr const char* kName = "TestConfigDialog";
  static constexpr const char* kMissionKinds[] = {"win", "play"};

  Ref<Dropdown> topicDropdown;
  Ref<Dropdown> missionDropdown;
  Ref<Button> closeButton;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  void OnTopicChosen(int index);
  void OnMissionChosen(int index);
  void OnCloseClicked() { Close(true, true); }

  static void RegisterTemplate();

 private:
  std::vector<std::string> topics_;
};

}  // namespace qv

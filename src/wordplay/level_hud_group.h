#pragma once
// Shows the level's name at the top of a play screen. Screens without one simply have none; the
// play controller fills it in with SetInfo after building the level.
#include <memory>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "wordplay/level_info.h"

namespace qv {

class Text;

class LevelHudGroup : public Component {
 public:
  Ref<Text> nameLabel;

  template <class T>
  void SetInfo(const LevelInfo<T>& level) {
    SetLevelName(level.name);
  }
  // An empty name clears the label.
  void SetLevelName(std::string_view name);

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;
};

}  // namespace qv

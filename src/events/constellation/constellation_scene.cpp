#include "events/constellation/constellation_scene.h"

#include <utility>

namespace qv {
namespace {

ConstellationScene::PanelBuilder& Panel() {
  static ConstellationScene::PanelBuilder builder;
  return builder;
}

ConstellationScene::LevelBuilder& Level() {
  static ConstellationScene::LevelBuilder builder;
  return builder;
}

}  // namespace

void ConstellationScene::SetPanelBuilder(PanelBuilder builder) { Panel() = std::move(builder); }
void ConstellationScene::SetLevelBuilder(LevelBuilder builder) { Level() = std::move(builder); }

void ConstellationScene::Register() {}

}  // namespace qv

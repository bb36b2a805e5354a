#pragma once
// The tutorials' part of start-up: the tutorial objects of the game page and the tutorial and
// level-up dialogs.
namespace qv {

class SceneObject;

void InstallGuideWiring();
// The game page's tutorial objects; the scene runs this for each build of the page.
void BuildGuideParts(SceneObject* page);

// A stage of the level flow (a GuideTriggerStage mask) reaches every registered trigger; the
// level-play controller calls this for its stages.
void RaiseGuideStage(int stageMask);

}  // namespace qv

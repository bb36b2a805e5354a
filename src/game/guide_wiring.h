#pragma once
// The tutorials' and the job titles' links into the layers below them: the guide records' first
// launch, the tutorial objects of the game page and the tutorial and level-up dialogs.
namespace qv {

void InstallGuideWiring();

// A stage of the level flow (a GuideTriggerStage mask) reaches every registered trigger; the
// level-play controller calls this for its stages.
void RaiseGuideStage(int stageMask);

}  // namespace qv

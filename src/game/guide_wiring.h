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

// Home has shown: on the play-mode guide's level, and while no other tutorial is on screen, the
// guide is asked to point at the club's entry.
void OfferPlayModeGuide();

}  // namespace qv

#pragma once
// Connects the scene change of the layer below (scenes controller, controller base) to the
// dialogs and music of this one: a change clears the dialogs and fades the music behind its
// curtain, and the back key goes to the open dialogs before it opens "QuitDialog".
namespace qv {

void InstallSceneChangeUi();

}  // namespace qv

#pragma once
// Every hook and link a lower layer leaves open for a higher one is filled here, once, so a reader
// finds what calls up and where it goes in one file. Runs from RegisterGameScenes (at start-up
// and after Engine::Reset); installing twice replaces with the same.
namespace qv {

void InstallGameWiring();
// What the services and the foundation ask of the features above them: level progress read
// elsewhere, the pay-mode helpers, the piggy bank, the first launch, the music around videos, the
// daily bonus and challenge, the difficulty base and the rewarded-video limit.
void InstallServiceLinks();
// The player's records the answer board keeps up (wrong words, hint lock).
void InstallBoardLinks();

}  // namespace qv

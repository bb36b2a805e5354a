/*
 * Switches the story audio before asking for a scene, open for the three story scenes and closed
 * for home; the load is asynchronous, so these calls return before the new scene stands.
 */
#include "events/story_host_default.h"

#include "engine/scene/scene_manager.h"
#include "events/club_audio_controller.h"

namespace qv {

void StoryHostDefault::GoWordMarket() {
  ClubAudioController::Init();
  SceneManager::LoadSceneAsync("WordMarket");
}

void StoryHostDefault::GoWordFindError() {
  ClubAudioController::Init();
  SceneManager::LoadSceneAsync("WordFindError");
}

void StoryHostDefault::GoWordStoryGameScene() {
  ClubAudioController::Init();
  SceneManager::LoadSceneAsync("WordStoryGameScene");
}

void StoryHostDefault::GoHome() {
  ClubAudioController::Close();
  SceneManager::LoadSceneAsync("Home");
}

}  // namespace qv

#include "game/level_services_host.h"

#include "engine/scene/message_registry.h"
#include "levels/dictionary_manager.h"
#include "levels/level_controller.h"
#include "levels/level_manager_new.h"
#include "levels/main_board_services.h"

namespace qv {

void LevelServicesHost::RegisterMessages() {
  static const bool registered = [] {
    RegisterMessage("OnInit", &LevelServicesHost::OnInit);
    RegisterMessage("OnStart", &LevelServicesHost::OnStart);
    return true;
  }();
  (void)registered;
}

void LevelServicesHost::Awake() {
  RegisterMessages();
  MainBoardServices::Install();
}

void LevelServicesHost::OnInit() {
  // The level manager reads its index windows at the level the controller has just loaded.
  LevelController::Instance().OnInit();
  LevelManagerNew::Instance().OnInit();
}

void LevelServicesHost::OnStart() {
  LevelController::Instance().OnStart();
  // Definitions load in the background; until then no word has one.
  DictionaryManager::Instance().Start();
}

}  // namespace qv

#pragma once
// Start-up of the club: its dialogs' templates and the scenes of the games it has. Registrations
// belong to the engine, so call this again after Engine::Reset.
namespace qv {

class ClubInstall {
 public:
  static void RegisterAll();
};

}  // namespace qv

#pragma once
// Start-up of the purchase offers and the ticket refill: their dialog templates, the offers'
// links to the activity scheduler, the level and the player's records, and the offers' entries
// on the home page (until the home page places them itself).
namespace qv {

class SceneObject;

class OffersEntry {
 public:
  static void Install();
  // The offers' links alone (tests of the offers use the game's own wiring).
  static void InstallLinks();
  // The floating guide button on the left edge and the discount entry on the right edge.
  static void BuildHomeEntries(SceneObject* page);
};

}  // namespace qv

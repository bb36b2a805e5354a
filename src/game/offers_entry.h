#pragma once
// Start-up of the purchase offers and the ticket refill: their dialog templates and the offers'
// entries on the home page, where home's controller finds and shows them.
namespace qv {

class SceneObject;

class OffersEntry {
 public:
  static void Install();
  // The floating guide button on the left edge and the discount entry on the right edge.
  static void BuildHomeEntries(SceneObject* page);
};

}  // namespace qv

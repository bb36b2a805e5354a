/*
 * Drives a looping skeletal animation from two app events: a found word plays the cheer, and a
 * ready level goes back to idle. Start subscribes and raises listening_, which lets OnDestroy skip
 * the removal when Start never ran.
 */
#include "wordplay/bg_extension.h"

#include <string>

#include "core/events/event_names.h"
#include "core/util/app_globals.h"
#include "engine/fx/skeleton_graphic.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"

namespace qv {

namespace {
// The found word's preview item and its letters.
using WordEvent = AppEvent<Ref<SceneObject>, std::string>;
}  // namespace

// The copied reference would otherwise still name the original's graphic.
void BgExtensionBase::OnCloned(const CloneMap& map) { skeletonGraphic = map.Map(skeletonGraphic); }

void BgExtensionBase::Start() {
  auto& d = AppGlobals::EventDispatcher();
  d.AddEventListener(EventNames::FIND_YES_WORD,
                     MakeTokenHandler<WordEvent>(this, [this](WordEvent&) { OnRightWord(); }));
  d.AddEventListener(EventNames::GAME_IS_READY,
                     MakeTokenHandler<AppEventBase>(this, [this](AppEventBase&) { EnterLevel(); }));
  listening_ = true;
  if (SkeletonGraphic* g = skeletonGraphic.get()) g->SetAnimation(0, kIdle, true);
}

void BgExtensionBase::OnDestroy() {
  if (!listening_) return;
  listening_ = false;
  auto& d = AppGlobals::EventDispatcher();
  // The bodies are empty because these handlers only identify the ones added in Start, by the same
  // event name, event type and token.
  d.RemoveEventListener(EventNames::FIND_YES_WORD,
                        MakeTokenHandler<WordEvent>(this, [](WordEvent&) {}));
  d.RemoveEventListener(EventNames::GAME_IS_READY,
                        MakeTokenHandler<AppEventBase>(this, [](AppEventBase&) {}));
}

void BgExtensionBase::EnterLevel() {
  if (SkeletonGraphic* g = skeletonGraphic.get()) g->SetAnimation(0, kIdle, true);
}

void BgExtensionBase::OnRightWord() {
  SkeletonGraphic* g = skeletonGraphic.get();
  if (!g) return;
  g->SetAnimation(0, kRight, false);
  // Queued on the same track, so the loop takes over after the cheer; a second SetAnimation would
  // cut the cheer off.
  g->AddAnimation(0, kIdle, true, 0);
}

}  // namespace qv

/*
 * Keeps one table from stage flag to the triggers listening for it, and passes each reached stage
 * on to them. A trigger enters itself on Awake under the bits of its mask and leaves on OnDestroy;
 * the manager's Check walks the bits of the mask it is given. The guides' own trigger turns such a
 * call into an event on the guide manager's bus.
 */
#include "guides/guide_trigger.h"

#include <algorithm>
#include <memory>

#include "core/events/event_names.h"
#include "engine/scene/ref.h"
#include "guides/guide_manager.h"

namespace qv {
namespace {

constexpr int kFlags[] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512};

// Created by the first registration and kept for the run.
std::unique_ptr<std::map<int, std::vector<Ref<TriggerBase>>>>& Registry() {
  static std::unique_ptr<std::map<int, std::vector<Ref<TriggerBase>>>> registry;
  return registry;
}

}  // namespace

void TriggerBase::Awake() { TriggerManager::Register(TriggerStage(), this); }

// TriggerStage must answer the same mask as at Awake; an entry under a bit no longer in the mask
// would stay listed.
void TriggerBase::OnDestroy() { TriggerManager::Deregister(TriggerStage(), this); }

void TriggerManager::Register(int mask, TriggerBase* trigger) {
  auto& registry = Registry();
  if (!registry) registry = std::make_unique<std::map<int, std::vector<Ref<TriggerBase>>>>();
  for (int flag : kFlags) {
    if ((mask & flag) == 0) continue;
    auto& list = (*registry)[flag];
    const bool listed = std::any_of(list.begin(), list.end(), [trigger](const Ref<TriggerBase>& t) {
      return t.get() == trigger;
    });
    if (!listed) list.emplace_back(trigger);
  }
}

void TriggerManager::Deregister(int mask, TriggerBase* trigger) {
  auto& registry = Registry();
  if (!registry) return;
  for (int flag : kFlags) {
    if ((mask & flag) == 0) continue;
    auto found = registry->find(flag);
    if (found == registry->end()) continue;
    auto& list = found->second;
    // Compared by handle: the trigger may already count as dead while it is being destroyed.
    const RefId id = static_cast<const RefTarget*>(trigger)->ref_id();
    auto it = std::find_if(list.begin(), list.end(),
                           [id](const Ref<TriggerBase>& t) { return t.id() == id; });
    if (it != list.end()) list.erase(it);
  }
}

// Empties the table but keeps it, so Exists still answers true afterwards.
void TriggerManager::Clear() {
  if (Registry()) Registry()->clear();
}

bool TriggerManager::Exists() { return Registry() != nullptr; }

// A mask of 12 makes two passes, flag 4 for its listeners and then flag 8, so a trigger is handed
// one flag per call.
void TriggerManager::Check(int mask) {
  auto& registry = Registry();
  if (!registry) return;
  for (int flag : kFlags) {
    if ((mask & flag) == 0) continue;
    auto found = registry->find(flag);
    if (found == registry->end()) continue;
    // A copy, because a handler may register or deregister triggers and so change the list under
    // the loop. A trigger destroyed by an earlier handler is passed over by the alive() test.
    const std::vector<Ref<TriggerBase>> list = found->second;
    for (const Ref<TriggerBase>& trigger : list) {
      if (trigger.alive()) trigger->Check(flag);
    }
  }
}

void GuideTrigger::Check(int stage) {
  switch (stage) {
    case 4:
    case 8:
    case 16:
    case 32:
    case 64:
    case 128:
    case 256:
    case 512:
      GuideManager::EventBus().DispatchEventWith(EventNames::GUIDE_PROGRESS,
                                                 static_cast<GuideTriggerStage>(stage));
      break;
    default:
      break;
  }
}

}  // namespace qv

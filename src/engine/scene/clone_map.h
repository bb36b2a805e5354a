#pragma once
// Original -> copy lookup handed to Component::OnCloned after Instantiate, so that a component can
// re-point fields that referred into the original tree at the matching parts of the copy.
#include <unordered_map>

#include "engine/scene/ref.h"

namespace qv {

class CloneMap {
 public:
  void Add(const RefTarget* original, RefTarget* copy) { map_[Key(original->ref_id())] = copy; }

  // The copy of `original` when it was part of the cloned tree, else nullptr.
  RefTarget* Find(const RefTarget* original) const {
    if (!original) return nullptr;
    auto it = map_.find(Key(original->ref_id()));
    return it == map_.end() ? nullptr : it->second;
  }
  // A Ref into the original tree becomes one into the copy; anything else is kept as it is.
  template <class T>
  Ref<T> Map(const Ref<T>& ref) const {
    T* target = ref.get();
    if (!target) return ref;
    if (auto* copy = dynamic_cast<T*>(Find(target))) return Ref<T>(copy);
    return ref;
  }
  template <class T>
  T* Map(T* target) const {
    if (!target) return target;
    if (auto* copy = dynamic_cast<T*>(Find(target))) return copy;
    return target;
  }

 private:
  static uint64_t Key(RefId id) { return (uint64_t{id.index} << 32) | id.generation; }
  std::unordered_map<uint64_t, RefTarget*> map_;
};

}  // namespace qv

#pragma once
// The builder interface ObjectPooler uses to make, hand out and take back its items.
//
// Items of scene types (objects, components) travel as weak Ref handles, since a scene load may
// destroy a parked item; other items are shared pointers.
#include <memory>
#include <type_traits>

#include "engine/scene/ref.h"

namespace qv {

template <class T>
using PoolItem = std::conditional_t<std::is_base_of_v<RefTarget, T>, Ref<T>, std::shared_ptr<T>>;

template <class T>
class IObjectBuilder {
 public:
  using Item = PoolItem<T>;
  virtual ~IObjectBuilder() = default;
  // A new item; empty when none can be made.
  virtual Item BuildItem() = 0;
  // Prepares an item that leaves the pool.
  virtual void ResetItem(const Item& item) = 0;
  // Prepares an item that enters the pool.
  virtual void RecycleItem(const Item& item) = 0;
};

}  // namespace qv

#pragma once
// A small bounded pool of values: Get pops the item recycled last (or makes one), Recycle keeps at
// most `size` items and lets the rest go. Counts the items handed out and not yet recycled.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/util/type_name.h"

namespace qv {

template <class T>
class SimpleObjPool {
 public:
  using Factory = std::function<T()>;
  using RecycleCallback = std::function<void(T&)>;

  explicit SimpleObjPool(int size, RecycleCallback on_recycle = nullptr, Factory ctor = nullptr)
      : m_ctor(std::move(ctor)), m_OnRecycle(std::move(on_recycle)), m_Size(size) {
    if (m_Size > 0) m_Stack.reserve(static_cast<size_t>(m_Size));
  }

  T Get() {
    ++m_UsedCount;
    if (!m_Stack.empty()) {
      T item = std::move(m_Stack.back());
      m_Stack.pop_back();
      return item;
    }
    if (m_ctor) return m_ctor();
    return T{};
  }

  void Recycle(T item) {
    if (m_OnRecycle) m_OnRecycle(item);
    if (static_cast<int>(m_Stack.size()) < m_Size) m_Stack.push_back(std::move(item));
    --m_UsedCount;
  }

  void Purge() {}

  int usedCount() const { return m_UsedCount; }
  int pooledCount() const { return static_cast<int>(m_Stack.size()); }
  int size() const { return m_Size; }

  std::string ToString() const {
    return "SimpleObjPool: item=[" + TypeName<T>() + "], inUse=[" + std::to_string(m_UsedCount) +
           "], restInPool=[" + std::to_string(m_Stack.size()) + "/" + std::to_string(m_Size) + "] ";
  }

 private:
  std::vector<T> m_Stack;
  Factory m_ctor;
  RecycleCallback m_OnRecycle;
  int m_Size;
  int m_UsedCount = 0;
};

}  // namespace qv

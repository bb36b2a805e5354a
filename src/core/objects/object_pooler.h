#pragma once
// A last-in, first-out pool over a builder: Get hands out the item returned most recently (or a
// new one), Put takes any item back. No upper bound and no duplicate check: an item put twice is
// handed out twice.
//
//   ObjectPooler<LetterBox> boxes(std::make_unique<MonoBuilder<LetterBox>>(letterBox));
//   Ref<LetterBox> box = boxes.Get();  ...  boxes.Put(box);
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/objects/object_builder.h"
#include "core/util/type_name.h"
#include "engine/util/log.h"

namespace qv {

template <class T>
class ObjectPooler {
 public:
  using Item = PoolItem<T>;

  explicit ObjectPooler(std::unique_ptr<IObjectBuilder<T>> builder)
      : builder_(std::move(builder)) {}
  virtual ~ObjectPooler() = default;
  ObjectPooler(const ObjectPooler&) = delete;
  ObjectPooler& operator=(const ObjectPooler&) = delete;

  // Items destroyed while parked (a scene load) are passed over, never handed out.
  virtual Item Get() {
    if (!builder_) {
      Log::Error("ObjectPooler<" + TypeName<T>() + ">::Get after Dispose");
      return {};
    }
    Item item;
    while (!item && !pooler_.empty()) {
      item = std::move(pooler_.back());
      pooler_.pop_back();
    }
    if (!item) item = builder_->BuildItem();
    if (item) builder_->ResetItem(item);
    return item;
  }

  virtual void Put(Item item) {
    if (!builder_) {
      Log::Error("ObjectPooler<" + TypeName<T>() + ">::Put after Dispose; item dropped");
      return;
    }
    builder_->RecycleItem(item);
    pooler_.push_back(std::move(item));
  }

  // Disposes every parked item that is still there.
  virtual void Clear() {
    std::vector<Item> items = std::move(pooler_);
    pooler_.clear();
    while (!items.empty()) {
      Item item = std::move(items.back());
      items.pop_back();
      if constexpr (requires(T & t) { t.Dispose(); }) {
        if (item) item->Dispose();
      }
    }
  }

  virtual void Dispose() {
    Clear();
    pooler_.shrink_to_fit();
    builder_.reset();
  }

  // Parked items, present or not.
  size_t Count() const { return pooler_.size(); }

 private:
  std::vector<Item> pooler_;
  std::unique_ptr<IObjectBuilder<T>> builder_;
};

}  // namespace qv

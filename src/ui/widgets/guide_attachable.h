#pragma once
// Lets a guide dialog take hold of the running guide, and gives context records a weak handle to
// it: a guide is a component, so the handle must go dead with it rather than dangle.
#include <string>
#include <type_traits>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace qv {

class DialogBase;

class IGuideAttachable {
 public:
  virtual ~IGuideAttachable() = default;
  // Raises the guide's highlighted elements above the guide mask of `dialog`.
  virtual void OnAttach(DialogBase* dialog, const std::string& sortingLayerName,
                        int orderInLayer) = 0;
  virtual void OnDetach() = 0;
  // Another dialog went over the guide's dialog (true) or it is on top again (false): the lifted
  // elements go down under that dialog and come back up after it.
  virtual void OnCovered(bool /*covered*/) {}
};

class GuideAttachableRef {
 public:
  GuideAttachableRef() = default;
  GuideAttachableRef(std::nullptr_t) {}  // NOLINT: reads like a pointer
  template <class T>
  requires(std::is_base_of_v<Component, T>&& std::is_base_of_v<IGuideAttachable, T>)
      GuideAttachableRef(T* guide)  // NOLINT
      : ref_(static_cast<Component*>(guide)) {}

  // nullptr once the guide is gone.
  IGuideAttachable* get() const { return dynamic_cast<IGuideAttachable*>(ref_.get()); }
  IGuideAttachable* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  Component* component() const { return ref_.get(); }

 private:
  Ref<Component> ref_;
};

}  // namespace qv

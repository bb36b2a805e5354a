#pragma once
// A swipeable carousel: pages cloned from one template, a dot per page, and previous/next
// buttons. Moving to a page slides the page row and the dot row together so the chosen ones sit
// in the middle. Laying out each row is the screen's job; this only moves the two parents.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/math_types.h"
#include "ui/widgets/transform_ref.h"

namespace qv {

class Button;
class Image;

class PageMono : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  static constexpr int kDefaultPages = 13;
  static constexpr int kDefaultStart = 11;
  static constexpr float kSlideSeconds = 0.5f;

  // Set up in the screen.
  TransformRef<RectTransform> view;
  TransformRef<RectTransform> pointCenter;
  TransformRef<RectTransform> pageTemplate;
  Ref<Image> pointPre;
  Ref<Button> leftBtn, rightBtn;
  bool natural = true;  // false swaps what the two buttons do

  std::vector<Ref<SceneObject>> items;
  std::vector<Ref<Image>> points;
  float width = 0;
  int index = 0;
  Vector3 startTouch;

  // Builds `count` pages from the template object (it also becomes the page template), starts on
  // `start`, and returns the pages' T components.
  template <class T>
  std::vector<T*> Init(int count, int start, T* templateComponent) {
    std::vector<T*> out;
    for (SceneObject* page :
         InitPages(count, start, templateComponent ? templateComponent->gameObject() : nullptr)) {
      out.push_back(page->template GetComponent<T>());
    }
    return out;
  }
  std::vector<SceneObject*> InitPages(int count, int start, SceneObject* templateObject);

  void BindButtons();
  void UnbindButtons();
  void NextPage() { GoToPage(index + 1); }
  void PreviousPage() { GoToPage(index - 1); }
  // Clamped to the pages; slides both rows over 0.5 s.
  void GoToPage(int page);

  void Awake() override;
  void OnDestroy() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  std::unique_ptr<Component> Clone() const override;
  void OnCloned(const CloneMap& map) override;

 private:
  std::vector<SceneObject*> CreatePages(int count);
  void CreatePoints(int count);
  void PlaceAtPage(int page, int count);
};

}  // namespace qv

/*
 * Builds a row of pages and a row of dots by copying templates, then shows a page by moving the
 * parents of the two rows, never the copies themselves. Building measures the template, creates
 * both rows and jumps to the start page without a tween. Button clicks and swipes both end in
 * GoToPage, which clamps the page, records it in `index` and starts the slides. A missing dot
 * template or dot parent leaves a working carousel without dots.
 */
#include "ui/widgets/page_mono.h"

#include <algorithm>

#include "engine/scene/clone_map.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/util/log.h"

namespace qv {

namespace {

std::string PositionText(Vector2 p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

}  // namespace

std::unique_ptr<Component> PageMono::Clone() const {
  // Only the set-up fields are copied; the copy's pages, dots, width and index keep their
  // defaults.
  auto copy = std::make_unique<PageMono>();
  copy->view = view;
  copy->pointCenter = pointCenter;
  copy->pageTemplate = pageTemplate;
  copy->pointPre = pointPre;
  copy->leftBtn = leftBtn;
  copy->rightBtn = rightBtn;
  copy->natural = natural;
  return copy;
}

void PageMono::OnCloned(const CloneMap& map) {
  // The copied references still name the source's objects until they are passed through the map.
  view.Remap(map);
  pointCenter.Remap(map);
  pageTemplate.Remap(map);
  pointPre = map.Map(pointPre);
  leftBtn = map.Map(leftBtn);
  rightBtn = map.Map(rightBtn);
}

void PageMono::Awake() {
  if (pageTemplate) {
    InitPages(kDefaultPages, kDefaultStart, pageTemplate.gameObject());
  }
  BindButtons();
}

void PageMono::OnDestroy() { UnbindButtons(); }

std::vector<SceneObject*> PageMono::InitPages(int count, int start, SceneObject* templateObject) {
  // A given template has to replace the old one before the measuring below, because its size
  // becomes both this object's size and the step `width` that PlaceAtPage multiplies by. With
  // null, the template already set up is used.
  if (templateObject) pageTemplate = RectTransform::Of(*templateObject);
  if (RectTransform* t = pageTemplate.get()) {
    Vector2 size = t->rect().size();
    if (RectTransform* own = RectTransform::Of(*this)) own->SetSize(size);
    width = size.x;
  }
  index = start;
  std::vector<SceneObject*> pages = CreatePages(count);
  CreatePoints(count);
  PlaceAtPage(start, count);
  return pages;
}

std::vector<SceneObject*> PageMono::CreatePages(int count) {
  items.clear();
  std::vector<SceneObject*> out;
  SceneObject* tmpl = pageTemplate.gameObject();
  SceneObject* parent = view.gameObject();
  if (!tmpl || !parent) {
    if (count > 0) Log::Error("PageMono: page template or view not set up");
    return out;
  }
  for (int i = 0; i < count; ++i) {
    SceneObject* page = SceneObject::Instantiate(*tmpl, parent);
    if (!page) {
      Log::Error("PageMono: could not copy the page template");
      // Pages made before a failure stay in both lists, so the result can be shorter than `count`.
      break;
    }
    page->SetActive(true);
    items.push_back(Ref<SceneObject>(page));
    out.push_back(page);
  }
  return out;
}

void PageMono::CreatePoints(int count) {
  points.clear();
  Image* tmpl = pointPre.get();
  SceneObject* parent = pointCenter.gameObject();
  if (!tmpl || !parent) return;
  for (int i = 0; i < count; ++i) {
    SceneObject* copy = SceneObject::Instantiate(tmpl->object(), parent);
    if (!copy) break;
    copy->SetActive(true);
    points.push_back(Ref<Image>(copy->GetComponent<Image>()));
  }
}

void PageMono::PlaceAtPage(int page, int count) {
  index = page;
  // Counts pages from the middle one, taken as count / 2. With 13 pages and start 11, m is 11 - 6
  // = 5, so the row moves five page widths to the left; a page before the middle gives a negative
  // m and moves it right. The shift is added to the row's present position.
  const float m = static_cast<float>(page - count / 2);
  if (RectTransform* v = view.get()) {
    v->SetLocalPosition(v->localPosition() + Vector3(-m * width, 0, 0));
  }
  if (RectTransform* c = pointCenter.get()) {
    float point_width = pointPre ? RectTransform::Of(*pointPre)->rect().width : 0;
    c->SetLocalPosition(c->localPosition() + Vector3(-m * point_width, 0, 0));
  }
}

void PageMono::GoToPage(int page) {
  // Clamping to a last index of -1 would be undefined, so an empty carousel leaves here.
  if (items.empty()) return;
  page = std::clamp(page, 0, static_cast<int>(items.size()) - 1);
  // Recorded before the slide ends, so a second tap during the slide counts from the new target.
  index = page;
  SceneObject* target = items[static_cast<size_t>(page)].get();
  if (RectTransform* v = view.get(); v && target) {
    // Moving the parent by the negated local x of the page brings that page to where the parent's
    // zero was: a page at x 600 needs the row at -600.
    DOLocalMoveX(*v, -target->transform().localPosition().x, kSlideSeconds);
  }
  // There can be fewer dots than pages, or none, and then only the page row slides.
  if (page < static_cast<int>(points.size())) {
    Image* point = points[static_cast<size_t>(page)].get();
    if (RectTransform* c = pointCenter.get(); c && point) {
      DOLocalMoveX(*c, -point->transform().localPosition().x, kSlideSeconds);
    }
  }
}

void PageMono::BindButtons() {
  Button* previous = natural ? leftBtn.get() : rightBtn.get();
  Button* next = natural ? rightBtn.get() : leftBtn.get();
  if (previous) previous->onClick().AddListener(this, &PageMono::PreviousPage);
  if (next) next->onClick().AddListener(this, &PageMono::NextPage);
}

void PageMono::UnbindButtons() {
  if (Button* b = leftBtn.get()) b->onClick().RemoveAllListeners();
  if (Button* b = rightBtn.get()) b->onClick().RemoveAllListeners();
}

void PageMono::OnPointerDown(PointerEventData& data) {
  Log::Info("point down position :" + PositionText(data.position));
}

void PageMono::OnPointerUp(PointerEventData& data) {
  Log::Info("point up position :" + PositionText(data.position));
  // Measured from press to release, so a pointer pressed at x 300 and released at 250 gives -50
  // and shows the next page. Movement of one unit or less is taken as a tap and ignored. `natural`
  // affects the buttons only, not this direction.
  const float dx = data.position.x - data.pressPosition.x;
  if (dx > 1) {
    GoToPage(index - 1);
  } else if (dx < -1) {
    GoToPage(index + 1);
  }
}

}  // namespace qv

/*
 * Holds a list of options with one selected index, mirrors the selection into the caption, and
 * builds a popup list from a template on demand. Show clones the template, makes one item per
 * option and puts a blocker button under the list. A chosen item goes through OnItemChosen to Set
 * and then Hide, while the blocker goes straight to Hide. The popup objects are held in list_ and
 * blocker_, which lets Hide clean up after a choice, an outside tap, disabling or destruction.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/util/log.h"

namespace qv {
namespace {

// Above anything a screen puts on its canvases; the blocker goes right below the list.
constexpr int kListSortingOrder = 30000;

// Path of `descendant` below `ancestor` ("a/b"); false when it is not below it.
bool RelativePath(const SceneObject* ancestor, const SceneObject* descendant, std::string* out) {
  std::vector<std::string> names;
  for (const SceneObject* o = descendant; o; o = o->parent()) {
    // Names are collected from the bottom up and joined in reverse: {"Item", "Content"} becomes
    // "Content/Item". When both objects are the same the path is empty, which Resolve maps back to
    // the root it is given.
    if (o == ancestor) {
      std::string path;
      for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += *it;
      }
      *out = path;
      return true;
    }
    names.push_back(o->name());
  }
  return false;
}

SceneObject* Resolve(SceneObject* root, const std::string& path) {
  if (!root) return nullptr;
  return path.empty() ? root : root->FindPath(path);
}

// A layer of its own for the open list and its blocker, on the sorting layer of the dropdown.
void MakeOverlayLayer(SceneObject& o, const Canvas* around, int order) {
  Canvas* canvas = o.GetComponent<Canvas>();
  if (!canvas) canvas = o.AddComponent<Canvas>();
  canvas->SetOverrideSorting(true);
  if (around) {
    if (const Canvas* sorting = around->sortingCanvas()) {
      // The name comes from the canvas that decides sorting here, since a plain nested canvas's
      // own layer name has no effect.
      canvas->SetSortingLayerName(sorting->sortingLayerName());
    }
  }
  canvas->SetSortingOrder(order);
  if (!o.GetComponent<GraphicRaycaster>()) o.AddComponent<GraphicRaycaster>();
}

}  // namespace

RectTransform* Dropdown::templateRect() const {
  SceneObject* t = template_.get();
  return t ? RectTransform::Of(*t) : nullptr;
}

void Dropdown::SetTemplate(RectTransform* t) {
  template_ = t ? &t->object() : nullptr;
  if (t) t->object().SetActive(false);
}

void Dropdown::SetItemText(Text* t) { item_text_ = t; }
void Dropdown::SetItemImage(Image* i) { item_image_ = i; }

void Dropdown::SetCaptionText(Text* t) {
  caption_text_ = t;
  RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* i) {
  caption_image_ = i;
  RefreshShownValue();
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
  options_ = std::move(options);
  // Running the old index through Set clamps it to the new list without an event: index 4 with
  // three options becomes 2.
  Set(value_, false);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options_.push_back({t, nullptr});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
  int n = static_cast<int>(options_.size());
  // std::clamp needs an upper bound not below the lower one, so an empty list is handled apart and
  // gives 0.
  v = n == 0 ? 0 : std::clamp(v, 0, n - 1);
  if (v == value_) {
    RefreshShownValue();
    return;
  }
  value_ = v;
  RefreshShownValue();
  if (notify) on_value_changed_.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  const OptionData* shown =
      value_ >= 0 && value_ < static_cast<int>(options_.size()) ? &options_[value_] : nullptr;
  if (Text* t = caption_text_.get()) t->SetText(shown ? shown->text : std::string());
  if (Image* i = caption_image_.get()) {
    i->SetSprite(shown ? shown->image : nullptr);
    i->SetEnabled(shown && shown->image);
  }
}

void Dropdown::Awake() {
  Selectable::Awake();
  if (SceneObject* t = template_.get()) t->SetActive(false);
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  Hide();
  Selectable::OnDisable();
}

void Dropdown::OnDestroy() { Hide(); }

void Dropdown::OnPointerClick(PointerEventData& /*data*/) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (IsExpanded()) {
    Hide();
  } else {
    Show();
  }
}

void Dropdown::Show() {
  if (!isActiveAndEnabled() || !IsInteractable() || IsExpanded()) return;
  SceneObject* tmpl = template_.get();
  if (!tmpl) {
    Log::Once("dropdown-no-template", "Dropdown '" + name() + "' has no template; cannot open");
    return;
  }
  // The item is the toggle in the template, else whatever holds the item text.
  SceneObject* item = nullptr;
  if (Toggle* t = tmpl->GetComponentInChildren<Toggle>(true)) item = t->gameObject();
  if (!item && item_text_.alive()) item = item_text_->gameObject();
  // Paths are taken inside the template because the item references point at template objects; the
  // same paths then find the counterparts in each clone.
  std::string item_path, text_path, image_path;
  if (!item || item == tmpl || !RelativePath(tmpl, item, &item_path)) {
    Log::Once("dropdown-no-item", "Dropdown '" + name() + "' template has no item; cannot open");
    return;
  }
  bool has_text = item_text_.alive() && RelativePath(item, item_text_->gameObject(), &text_path);
  bool has_image =
      item_image_.alive() && RelativePath(item, item_image_->gameObject(), &image_path);

  SceneObject* list = SceneObject::Instantiate(*tmpl, tmpl->parent());
  if (!list) return;
  list->SetName("Dropdown List");
  // Stored before the checks below, so that Hide can remove a half-built list.
  list_ = list;
  Canvas* own_canvas = GetComponentInParent<Canvas>();
  MakeOverlayLayer(*list, own_canvas, kListSortingOrder);

  SceneObject* proto = Resolve(list, item_path);
  RectTransform* proto_rt = proto ? RectTransform::Of(*proto) : nullptr;
  if (!proto || !proto_rt) {
    Hide();
    return;
  }
  float item_height = proto_rt->rect().height;
  Vector2 item_pos = proto_rt->anchoredPosition();
  SceneObject* content = proto->parent();
  // The listeners hold a Ref and look it up when they run, so they do nothing once the dropdown is
  // gone.
  Ref<Dropdown> self(this);
  for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
    SceneObject* it = SceneObject::Instantiate(*proto, content);
    it->SetName("Item " + std::to_string(i) + ": " + options_[i].text);
    it->SetActive(true);
    if (RectTransform* rt = RectTransform::Of(*it)) {
      // With the prototype at y -20 and a height of 40, the options land at -20, -60 and -100.
      rt->SetAnchoredPosition({item_pos.x, item_pos.y - item_height * i});
    }
    if (has_text) {
      if (SceneObject* o = Resolve(it, text_path)) {
        if (Text* text = o->GetComponent<Text>()) text->SetText(options_[i].text);
      }
    }
    if (has_image) {
      if (SceneObject* o = Resolve(it, image_path)) {
        if (Image* image = o->GetComponent<Image>()) {
          image->SetSprite(options_[i].image);
          image->SetEnabled(options_[i].image != nullptr);
        }
      }
    }
    if (Toggle* toggle = it->GetComponent<Toggle>()) {
      // Set silently and before the listener is added, so marking the current option can't choose
      // it. The listener ignores the toggle's new state: a change to on or off chooses the option.
      toggle->SetIsOnWithoutNotify(i == value_);
      toggle->onValueChanged().AddListener([self, i](bool) {
        if (Dropdown* d = self.get()) d->OnItemChosen(i);
      });
    }
  }
  proto->SetActive(false);

  // The content holds every item; the list follows it unless it scrolls.
  float extra = item_height * (static_cast<float>(options_.size()) - 1);
  // The template already counts as one item, so three options of height 40 add 80 and no options
  // add -40. If the content is the list itself, it is resized just once, in the next step.
  if (content && content != list) {
    if (RectTransform* crt = RectTransform::Of(*content)) {
      crt->SetHeight(crt->rect().height + extra);
    }
  }
  if (RectTransform* lrt = RectTransform::Of(*list)) {
    bool scrolls = list->GetComponentInChildren<ScrollRect>(true) != nullptr;
    // A scrolling list keeps its height for extra options but still shrinks by one item when there
    // are none.
    float grow = scrolls ? std::min(extra, 0.f) : extra;
    if (grow != 0) {
      // Grow downwards from the list's top edge.
      Vector2 p = lrt->anchoredPosition();
      // Growing the height raises the top edge by the share of the rect above the pivot: growing
      // 80 with pivot y 0.5 raises it 40, so the position drops 40.
      float top_share = 1 - lrt->pivot().y;
      lrt->SetHeight(lrt->rect().height + grow);
      lrt->SetAnchoredPosition({p.x, p.y - grow * top_share});
    }
  }

  // Taps outside the list close it.
  Canvas* root = own_canvas ? own_canvas->rootCanvas() : nullptr;
  if (root) {
    SceneObject* blocker = SceneObject::CreateWith<RectTransform>("Blocker", root->gameObject());
    blocker_ = blocker;
    if (RectTransform* brt = RectTransform::Of(*blocker)) brt->StretchToParent();
    // One order below the list, so the items stay on top of the blocker.
    MakeOverlayLayer(*blocker, own_canvas, kListSortingOrder - 1);
    Image* shade = blocker->AddComponent<Image>();
    shade->SetColor(Color::clear());
    Button* button = blocker->AddComponent<Button>();
    button->SetTransition(SelectableTransition::kNone);
    button->onClick().AddListener([self] {
      if (Dropdown* d = self.get()) d->Hide();
    });
  }
  list->SetActive(true);
}

void Dropdown::Hide() {
  for (Ref<SceneObject>* ref : {&list_, &blocker_}) {
    if (SceneObject* o = ref->get(); o && !o->IsDestroyPending()) {
      // Deactivating first takes the object out of use even while its destruction is pending. The
      // references are cleared in either case, so a second call finds nothing to do.
      o->SetActive(false);
      SceneObject::Destroy(o);
    }
    ref->reset();
  }
}

void Dropdown::OnItemChosen(int index) {
  // Choosing the option that is already selected raises no event, because Set returns early, but
  // the list still closes.
  Set(index, true);
  Hide();
}

void Dropdown::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  // References into the cloned branch must move to the copies, or the new dropdown would write to
  // the original's caption.
  caption_text_ = map.Map(caption_text_);
  caption_image_ = map.Map(caption_image_);
  template_ = map.Map(template_);
  item_text_ = map.Map(item_text_);
  item_image_ = map.Map(item_image_);
  on_value_changed_.Remap(map);
}

std::unique_ptr<Component> Dropdown::Clone() const {
  auto copy = std::unique_ptr<Dropdown>(new Dropdown(*this));
  // An open list belongs to the original; a copy that kept these references would destroy it in
  // its own Hide.
  copy->list_.reset();
  copy->blocker_.reset();
  return copy;
}

}  // namespace qv

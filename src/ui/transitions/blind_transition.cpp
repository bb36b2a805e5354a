/*
 * Builds a row of strip images and flips them one after another, as a scene-change curtain or an
 * in-scene effect. BlindStrips sizes and creates the strips in Build, and PlayIn and PlayOut
 * return the sequences that turn them. The two effects add sound, completion handling and clean-up
 * around those sequences. Build has to run first, which one effect does in Awake and the other in
 * Initialize.
 */
#include "ui/transitions/blind_transition.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/log.h"
#include "ui/audio/sound_helper.h"

namespace qv {
namespace {

// Turned 90 degrees about its upright axis, a flat strip shows only its edge and so disappears.
constexpr Vector3 kEdgeOn{0, 90, 0};
constexpr Vector3 kFaceOn{0, 0, 0};

Tween Turn(Image& strip, Vector3 to) {
  // Angles run straight from one value to the other (no shortest-way wrapping).
  return DOLocalRotate(strip.transform(), to, BlindStrips::kStripTurnTime,
                       RotateMode::kFastBeyond360);
}

}  // namespace

float BlindStrips::StripLength(Vector2 size) {
  float d = std::sqrt(size.x * size.x + size.y * size.y);
  const float r = std::sqrt(kReference.x * kReference.x + kReference.y * kReference.y);
  if (size.x < kReference.x && d < r && size.y < kReference.y) {
    // Each ratio is what that measure needs to reach the reference, and the largest wins. A
    // 540x960 rect gets 2 from all three, so its diagonal of about 1101 becomes about 2203. The
    // 1e-6 floor avoids dividing by zero for an empty rect, whose length stays 0.
    float factor = r / std::max(d, 1e-6f);
    if (size.x > 0) factor = std::max(factor, kReference.x / size.x);
    if (size.y > 0) factor = std::max(factor, kReference.y / size.y);
    if (factor > 1) d *= factor;
  }
  return d;
}

// For 1080x1920 and strips 200 wide, 2203 / 200 is about 11.01, which gives 12 strips.
int BlindStrips::StripCount(Vector2 size, float cell_size) {
  if (cell_size <= 0) return 0;
  // A hair of tolerance so that an exact multiple is not pushed up by float rounding.
  return static_cast<int>(std::ceil(StripLength(size) / cell_size - 1e-4f));
}

void BlindStrips::Build(SceneObject& owner) {
  if (!container) container = Ref<SceneObject>(&owner);
  RectTransform* rt = RectTransform::Of(*container);
  if (!rt) return;
  const Vector2 size = rt->rect().size();
  const float length = StripLength(size);
  const int n = StripCount(size, cellSize);
  cells.clear();
  for (int k = 0; k < n; ++k) {
    SceneObject* cell = SceneManager::InstantiateTemplate(cellPrefab, container.get());
    Image* image = cell ? cell->GetComponent<Image>() : nullptr;
    if (!image) {
      Log::Error("BlindStrips: strip template \"" + cellPrefab + "\" builds no image");
      if (cell) SceneObject::DestroyImmediate(cell);
      return;
    }
    if (RectTransform* cell_rt = RectTransform::Of(*cell)) {
      cell_rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      cell_rt->SetSizeDelta({cellSize, length});
      // Centres the row: 12 strips of 200 stand at x from -1100 to 1100.
      cell_rt->SetAnchoredPosition({(k + 0.5f) * cellSize - cellSize * n * 0.5f, 0});
    }
    cells.emplace_back(image);
  }
  // Row and strips both span the diagonal, so the screen's corners stay covered at any angle.
  rt->SetLocalEulerAngles({0, 0, rotation});
}

Sequence BlindStrips::PlayIn() {
  Sequence seq = Sequence::Create();
  int k = 0;
  for (const Ref<Image>& cell : cells) {
    if (Image* image = cell.get()) {
      // Set at once, or strips still waiting would keep their old angle on screen. The twelfth
      // strip waits 0.22 s and finishes at 0.62 s.
      image->transform().SetLocalEulerAngles(kEdgeOn);
      seq.Insert(k * kStripStagger, Turn(*image, kFaceOn));
    }
    // A lost strip still uses up its slot, so the others keep their timing.
    ++k;
  }
  return seq;
}

Sequence BlindStrips::PlayOut() {
  Sequence seq = Sequence::Create();
  int j = 0;
  for (auto it = cells.rbegin(); it != cells.rend(); ++it, ++j) {
    if (Image* image = it->get()) {
      image->transform().SetLocalEulerAngles(kFaceOn);
      seq.Insert(j * kStripStagger, Turn(*image, kEdgeOn));
    }
  }
  return seq;
}

// ---- scene-change curtain ----

void BlindTransition::Awake() { strips.Build(*gameObject()); }

void BlindTransition::OnDestroy() { tweener.Kill(); }

void BlindTransition::Show(Callback onCovered) {
  tweener.Kill();
  gameObject()->SetActive(true);
  SoundHelper::PlaySound("TransitionIn", 1);
  Sequence seq = strips.PlayIn();
  seq.OnComplete([onCovered = std::move(onCovered)] {
    if (onCovered) onCovered();
  });
  LinkTo(seq, *this);
  tweener = seq;
}

void BlindTransition::Hide(Callback onUncovering) {
  tweener.Kill();
  SoundHelper::PlaySound("TransitionOut", 1);
  Sequence seq = strips.PlayOut();
  Ref<BlindTransition> self(this);
  // Runs once the strips are edge-on. The callback may destroy the curtain, so self is checked
  // after it.
  seq.OnComplete([self, onUncovering = std::move(onUncovering)] {
    if (onUncovering) onUncovering();
    if (self) self->DestroySelf();
  });
  LinkTo(seq, *this);
  tweener = seq;
}

// ---- in-scene effect ----

void BlindTransitionOld::Initialize() { strips.Build(*gameObject()); }

void BlindTransitionOld::OnEnter() {
  KillTween();
  SetActive(true);
  SoundHelper::PlaySound("TransitionIn", 1);
  Sequence seq = strips.PlayIn();
  Ref<BlindTransitionOld> self(this);
  seq.OnComplete([self] {
    if (self) self->OnEnterComplete();
  });
  LinkTo(seq, *this);
  tweener = seq;
}

void BlindTransitionOld::OnExit() {
  KillTween();
  SoundHelper::PlaySound("TransitionOut", 1);
  Sequence seq = strips.PlayOut();
  Ref<BlindTransitionOld> self(this);
  seq.OnComplete([self] {
    if (self) self->OnExitComplete();
  });
  LinkTo(seq, *this);
  tweener = seq;
}

void BlindTransitionOld::OnExitComplete() {
  SetActive(false);
  TransitionBase::OnExitComplete();
}

}  // namespace qv

/*
 * Shows a swipe as the points of a line renderer and fades it out in a task that steps once a
 * frame. Begin restores full opacity and empties the line, Draw replaces all its points, and End
 * starts the fade, which empties the line again when it is done. Both drawers keep at most one
 * fade, held in fading_.
 */
#include "wordplay/line_drawer.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace qv {
namespace {

Ref<LineRenderer> OwnLine(Component& self) {
  LineRenderer* line = self.GetComponent<LineRenderer>();
  if (!line) line = self.object().AddComponent<LineRenderer>();
  return Ref<LineRenderer>(line);
}

}  // namespace

void LineDrawer::Awake() {
  instance_ = Ref<LineDrawer>(this);
  line_ = OwnLine(*this);
}

// Gives up the shared instance only while it is still this drawer, so one that woke later keeps
// its place.
void LineDrawer::OnDestroy() {
  if (instance_.get() == this) instance_.reset();
}

void LineDrawer::Begin() {
  if (LineRenderer* l = line_.get()) {
    l->SetStartColor(Color::white());
    l->SetEndColor(Color::white());
    l->SetMaterialColor(Color::white());
  }
  Clear();
}

void LineDrawer::Draw(const std::vector<Vector3>& positions) {
  if (LineRenderer* l = line_.get()) l->SetPositions(positions);
}

void LineDrawer::End(Color color) {
  // Two fades at once would both write the opacity, so the earlier one stops first.
  StopTask(fading_);
  fading_ = StartTask(StartFading(color));
}

void LineDrawer::Clear() {
  StopTask(fading_);
  fading_ = {};
  if (LineRenderer* l = line_.get()) l->SetPositionCount(0);
}

Task LineDrawer::StartFading(Color color) {
  if (LineRenderer* l = line_.get()) {
    l->SetStartColor(color);
    l->SetEndColor(color);
  }
  // Opacity falls by 2 a second, so the line lasts about half a second: at 60 frames a second each
  // step takes 0.033.
  float a = 1;
  while (true) {
    if (LineRenderer* l = line_.get()) l->SetMaterialColor({1, 1, 1, a});
    a -= kFadeSpeed * Time::deltaTime();
    if (a < 0) break;
    co_await NextFrame();
  }
  fading_ = {};
  if (LineRenderer* l = line_.get()) l->SetPositionCount(0);
}

void LineDrawerInDialog::Awake() { line_ = OwnLine(*this); }

void LineDrawerInDialog::Begin() {
  if (LineRenderer* l = line_.get()) l->SetMaterialAlpha(1);
  Clear();
}

void LineDrawerInDialog::Draw(const std::vector<Vector3>& positions) {
  if (LineRenderer* l = line_.get()) l->SetPositions(positions);
}

void LineDrawerInDialog::End(Color /*color*/) {
  StopTask(fading_);
  fading_ = StartTask(StartFading());
}

void LineDrawerInDialog::Clear() {
  StopTask(fading_);
  fading_ = {};
  if (LineRenderer* l = line_.get()) l->SetPositionCount(0);
}

Task LineDrawerInDialog::StartFading() {
  float a = 1;
  while (true) {
    if (LineRenderer* l = line_.get()) l->SetMaterialAlpha(a);
    a -= kFadeSpeed * Time::deltaTime();
    if (a < 0) break;
    co_await NextFrame();
  }
  fading_ = {};
  if (LineRenderer* l = line_.get()) l->SetPositionCount(0);
}

}  // namespace qv

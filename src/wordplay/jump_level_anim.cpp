/*
 * Steps an object along a walker's path by elapsed time: Update adds the frame's time and the
 * virtual StepAlongPath places the object. SetPositions must give the walker its points before
 * StartPlay.
 */
#include "wordplay/jump_level_anim.h"

#include "engine/scene/time.h"
#include "ui/fx/smooth_path_util.h"
#include "wordplay/line_drawer.h"

namespace qv {
namespace {

std::vector<Vector3> SmoothWalked(const PathWalker& walker, float t,
                                  const std::function<void(int)>& onWayPoint) {
  return SmoothPathUtil::GetSmoothPoints(walker.CalculatePath(t, onWayPoint),
                                         JumpLevelAnim::kSmoothSamples);
}

}  // namespace

void JumpLevelAnim::SetPositions(std::vector<Vector3> positions, bool play) {
  // The walker is given speed here, so set speed before this call.
  walker.Reset(speed, std::move(positions));
  if (play) StartPlay();
}

void JumpLevelAnim::StartPlay() {
  elapsed = 0;
  is_playing_ = true;
  if (OnWayPoint) OnWayPoint(0);
}

void JumpLevelAnim::Update() {
  if (!is_playing_) return;
  // Checked before time is added, so the step that passes the end still moves the object and the
  // next Update stops the walk.
  if (walker.isFinished(elapsed)) {
    is_playing_ = false;
    return;
  }
  elapsed += Time::deltaTime();
  StepAlongPath();
}

std::vector<Vector3> JumpLevelAnim::StepAlongPath() {
  std::vector<Vector3> path = SmoothWalked(walker, elapsed, OnWayPoint);
  if (!path.empty()) transform().SetLocalPosition(path.back());
  return path;
}

std::vector<Vector3> MapMove::StepAlongPath() {
  std::vector<Vector3> path = SmoothWalked(walker, elapsed, OnWayPoint);
  if (LineDrawer* drawer = LineDrawer::instance()) drawer->Draw(path);
  if (!path.empty()) transform().SetPosition(path.back());
  return path;
}

}  // namespace qv

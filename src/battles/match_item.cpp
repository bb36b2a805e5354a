/*
 * Runs one player's place on the match screen from searching to settled. Show() fades it in and
 * loops the dots; SetupHead() then starts a picture load and a timeout that race each other.
 * headCallBacked lets only the first of them settle the head and call back, and ReadyPlay() ends
 * the search and shows the name.
 */
#include "battles/match_item.h"

#include <utility>

#include "battles/match_player_info.h"
#include "core/time/delay_scheduler.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/images/picture_manager.h"

namespace qv {

void MatchItem::ShowHead(std::shared_ptr<Texture> texture) {
  if (RawImage* head = headImg.get()) {
    head->SetTexture(std::move(texture));
    head->gameObject()->SetActive(true);
  }
}

void MatchItem::SetupHead(std::shared_ptr<MatchPlayerInfo> info,
                          std::function<void(bool)> callback) {
  matchInfo = std::move(info);
  headCallBacked = false;
  // Shared because the timeout and the picture load each hold the callback, though only one of
  // them gets to run it.
  auto settle = std::make_shared<std::function<void(bool)>>(std::move(callback));
  // Without a picture address the head settles within this call, so the callback runs before
  // SetupHead() returns.
  if (!matchInfo || matchInfo->headUrl.empty()) {
    headCallBacked = true;
    ShowHead(defaultIm2);
    if (*settle) (*settle)(true);
    ReadyPlay();
    return;
  }
  Ref<MatchItem> self(this);
  // A timer left from an earlier call must not settle the new player's head.
  headTimer.Stop();
  headTimer = DelayScheduler::Schedule(
      kHeadTimeoutSeconds,
      [self, settle] {
        MatchItem* item = self.get();
        if (!item || item->headCallBacked) return;
        item->headCallBacked = true;
        item->ShowHead(item->defaultIm2);
        if (*settle) (*settle)(true);
        item->ReadyPlay();
      },
      Ref<Component>(this));
  PictureManager::Load(this, matchInfo->headUrl, [self, settle](std::shared_ptr<Texture> picture) {
    MatchItem* item = self.get();
    if (!item || item->headCallBacked) return;
    item->headCallBacked = true;
    item->headTimer.Stop();
    const bool ok = picture != nullptr;
    // A failed picture shows the default one rather than an empty place.
    item->ShowHead(ok ? picture : item->defaultIm2);
    if (*settle) (*settle)(ok);
    // After a failed load the name stays hidden and the dots go on until the owner calls
    // ReadyPlay().
    if (ok) item->ReadyPlay();
  });
}

// Only sets final states, so the dialog can call it again for a place that is already settled.
void MatchItem::ReadyPlay() {
  if (SceneObject* loading = loadingGroup.get()) loading->SetActive(false);
  matchTween.Kill();
  if (Text* name = nameTxt.get()) {
    name->SetText(matchInfo ? matchInfo->playerName : "");
    name->gameObject()->SetActive(true);
  }
}

void MatchItem::Show() {
  if (CanvasGroup* group = canvasGroup.get()) group->SetAlpha(0);
  PlaySearchAnimation();
}

void MatchItem::PlaySearchAnimation() {
  if (CanvasGroup* group = canvasGroup.get()) DOFade(*group, 1, 0.5f);
  // The sequence loops without end, so an earlier one has to be killed before its handle is
  // overwritten.
  matchTween.Kill();
  Sequence seq = Sequence::Create();
  for (size_t i = 0; i < matchDots.size(); ++i) {
    Image* dot = matchDots[i].get();
    // Each dot, even a missing one, lengthens the cycle by half a second, which leaves a pause
    // after the last dot.
    seq.AppendInterval(0.5f);
    if (!dot) continue;
    // Dots start 0.2 s apart and take 0.3 s up and 0.3 s back, so the third runs from 0.4 to 1.0
    // s.
    const float at = static_cast<float>(i) * 0.2f;
    seq.Insert(at, DOFade(*dot, 1, 0.3f).SetLoops(2, LoopType::kYoyo));
    if (RectTransform* rt = RectTransform::Of(*dot)) {
      seq.Insert(
          at, DOAnchorPosY(*rt, rt->anchoredPosition().y + 10, 0.3f).SetLoops(2, LoopType::kYoyo));
    }
  }
  seq.SetLoops(kInfiniteLoops);
  LinkTo(seq, *this);
  matchTween = seq;
}

void MatchItem::OnDestroy() {
  matchTween.Kill();
  headTimer.Stop();
}

}  // namespace qv

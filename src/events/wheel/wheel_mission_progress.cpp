/*
 * Builds the mission bar and keeps it in step with a WheelMission. Build creates a fixed pool of
 * hidden separators and reward nodes, and Init binds a mission and shows and places as many of
 * them as it needs. Refresh then animates the fill and, when that ends, updates the goal text and
 * the boxes. EnableClaims gives the nodes a tap handler that claims through WheelMissionManager
 * while the nodes draw from the mission given to Init, so both must be the same object for a
 * claimed box to change.
 */
#include "events/wheel/wheel_mission_progress.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "events/wheel/wheel_missions.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/tip_controller.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

constexpr float kTrackHeight = 40;
constexpr float kNodeSize = 110;

void Show(const Ref<Image>& image, bool on) {
  if (Image* i = image.get()) i->gameObject()->SetActive(on);
}

}  // namespace

// Starts from the closed look, with box shown and mark and glow hidden, and changes it only for a
// reached stage. With stages 3, 6, 10 and progress 6, stage() is 2, so nodes 1 and 2 go on to the
// claim test and node 3 keeps the plain box.
void WheelMissionNode::Setup(int s, std::shared_ptr<WheelMission> m) {
  stage = s;
  mission = std::move(m);
  Show(markImg, false);
  Show(boxImg, true);
  if (SceneObject* glow = particle.get()) glow->SetActive(false);
  if (!mission || mission->stage() < stage) return;
  isCanClaim = !mission->IsClaimStageReward(stage);
  Show(markImg, !isCanClaim);
  Show(boxImg, isCanClaim);
  if (SceneObject* glow = particle.get()) glow->SetActive(isCanClaim);
}

// Moves the node along the track only; the height given in Build is kept.
void WheelMissionNode::Setup(float x) {
  if (RectTransform* rt = rectTransform.get()) {
    rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
  }
}

void WheelMissionNode::OnClickEvent() {
  // An unreached stage and one already claimed both land here and get the same tip with the
  // required count.
  if (!isCanClaim) {
    if (mission) {
      if (TipController* tips = TipController::Instance())
        tips->ShowTip(mission->ToUnReachString(stage));
    }
    return;
  }
  if (onClickEvent) onClickEvent();
}

void WheelMissionNode::ShowRewardAnim(std::function<void()> onComplete) {
  Image* box = boxImg.get();
  if (!box) {
    // Without a box there is nothing to animate, but the callback must still run, because the
    // caller uses it to redraw the node after a claim.
    if (onComplete) onComplete();
    return;
  }
  // The steps add up to 0.3 + 0.5 + 0.3 + 0.5 = 1.6 seconds before onComplete runs, with the glow
  // lit after 1.1.
  Sequence s = Sequence::Create();
  s.AppendInterval(0.3f);
  s.Append(DOScale(box->transform(), 1.5f, 0.5f));
  s.Append(DOScale(box->transform(), 1.0f, 0.3f).SetEase(Ease::kOutBounce));
  // The callback runs later, so it holds a Ref and looks the glow up again instead of keeping a
  // raw pointer.
  const Ref<SceneObject> glow = particle;
  s.AppendCallback([glow] {
    if (SceneObject* g = glow.get()) g->SetActive(true);
  });
  s.AppendInterval(0.5f);
  if (onComplete) s.AppendCallback(std::move(onComplete));
  LinkTo(s, *this);
}

WheelMissionProgress* WheelMissionProgress::Build(SceneObject* parent, float width) {
  SceneObject* root = UiKit::Node("MissionProgress", parent, {width, 230});
  WheelMissionProgress* bar = root->AddComponent<WheelMissionProgress>();
  Text* goal = UiKit::PlacedLabel(root, "Goal", TextStyle::kHeading, {width, 70}, {0, 80});
  bar->missionGoalTxt = goal;

  // The track is one node narrower than the bar, so boxes centred on its ends stay inside. At
  // width 800 it is 690 wide and runs from 55 to 745, and a box on the last count ends at exactly
  // 800.
  const float trackWidth = width - kNodeSize;
  SceneObject* track = UiKit::Node("Track", root, {trackWidth, kTrackHeight});
  RectTransform::Of(*track)->SetAnchoredPosition({0, -20});
  Image* bg = track->AddComponent<Image>();
  bg->SetSpritePath("Sprites/progress_bg");
  bg->SetRaycastTarget(false);
  Image* fill = UiKit::Panel(track, "Fill", {0, kTrackHeight}, "Sprites/progress_fill");
  fill->SetRaycastTarget(false);
  RectTransform* frt = RectTransform::Of(*fill);
  // Anchors and pivot sit on the left edge, so changing the width alone makes the fill grow to the
  // right.
  frt->SetAnchors({0, 0.5f}, {0, 0.5f});
  frt->SetPivot({0, 0.5f});
  frt->SetAnchoredPosition({0, 0});
  bar->maskPro = frt;
  bar->minSize = 0;
  bar->maxSize = trackWidth;
  for (int j = 0; j < kMaxLines; ++j) {
    Image* line =
        UiKit::Panel(track, "Line" + std::to_string(j), {4, kTrackHeight}, "Sprites/rounded");
    line->SetColor(Style::kSurface);
    line->SetRaycastTarget(false);
    RectTransform* lrt = RectTransform::Of(*line);
    lrt->SetAnchors({0, 0.5f}, {0, 0.5f});
    // Separators and nodes stay hidden until Init knows how many the mission needs.
    line->gameObject()->SetActive(false);
    bar->lines.push_back(lrt);
  }
  for (int i = 0; i < kMaxStages; ++i) {
    SceneObject* node = UiKit::Node("Node" + std::to_string(i + 1), root, {kNodeSize, kNodeSize});
    Image* hit = node->AddComponent<Image>();
    // This image is fully transparent; it is there to give the button a hit area the size of the
    // node.
    hit->SetColor({1, 1, 1, 0});
    Button* button = node->AddComponent<Button>();
    button->SetTargetGraphic(hit);
    RectTransform* nrt = RectTransform::Of(*node);
    nrt->SetAnchors({0, 0.5f}, {0, 0.5f});
    nrt->SetAnchoredPosition({kNodeSize / 2, -20});
    WheelMissionNode* n = node->AddComponent<WheelMissionNode>();
    n->rectTransform = nrt;
    Image* glow = UiKit::Picture(node, "Glow", "Sprites/circle", {kNodeSize + 30, kNodeSize + 30});
    glow->SetColor(Style::kCoinGoldLight);
    n->particle = Ref<SceneObject>(glow->gameObject());
    n->boxImg = UiKit::Picture(node, "Box", "Sprites/gift_box", {kNodeSize, kNodeSize});
    n->markImg = UiKit::Picture(node, "Mark", "Sprites/gift_box_open", {kNodeSize, kNodeSize});
    button->onClick().AddListener(n, &WheelMissionNode::OnClickEvent);
    node->SetActive(false);
    bar->collectNodes.push_back(Ref<WheelMissionNode>(n));
  }
  return bar;
}

void WheelMissionProgress::ShowGoal(int value) {
  if (Text* t = missionGoalTxt.get()) {
    // The 10 matches what targetCount() gives for a mission without stages.
    t->SetText("Wins: " + std::to_string(value) + "/" +
               std::to_string(mission ? mission->targetCount() : 10));
  }
}

void WheelMissionProgress::Init(std::shared_ptr<WheelMission> m, bool showLastGain) {
  // A null mission becomes an empty one, so the rest can read it freely: the target is then 10 and
  // no node is shown.
  mission = m ? std::move(m) : std::make_shared<WheelMission>();
  // Starting from the count before the last gain leaves Refresh something to animate. With
  // progress 4 and lastAppend 1 the bar opens at 3 and Refresh moves it to 4.
  const int shown = showLastGain ? mission->progress - mission->lastAppend : mission->progress;
  ShowGoal(shown);
  RefreshProgress(static_cast<float>(shown), true, nullptr);
  // At least 1, so the division below cannot be by zero.
  const int target = std::max(1, mission->targetCount());
  const float step = maxSize / static_cast<float>(target);
  for (size_t i = 0; i < collectNodes.size(); ++i) {
    WheelMissionNode* node = collectNodes[i].get();
    if (!node) continue;
    const bool used = i < mission->missionStage.size();
    node->gameObject()->SetActive(used);
    if (!used) continue;
    // The stage number counts from 1 while the index counts from 0. The second call takes a
    // position: with maxSize 690 and target 10 a step is 69, so a stage at 3 sits at 69 * 3 + 55 =
    // 262.
    node->Setup(static_cast<int>(i) + 1, mission);
    // The track starts half a node in from the bar's edge.
    node->Setup(step * static_cast<float>(mission->missionStage[i]) + 55);
  }
  for (size_t j = 0; j < lines.size(); ++j) {
    RectTransform* line = lines[j].get();
    if (!line) continue;
    // Separators stand between counts, so a target of 10 shows 9 and none at the far end.
    const bool shownLine = static_cast<int>(j) < target - 1;
    line->gameObject()->SetActive(shownLine);
    if (shownLine) line->SetAnchoredPosition({step * static_cast<float>(j + 1), 0});
  }
}

Sequence WheelMissionProgress::RefreshProgress(float value, bool instant,
                                               std::function<void()> onComplete) {
  // An earlier fill still running would go on resizing the same rect, so it is stopped first.
  fill_.Kill();
  const float target = static_cast<float>(std::max(1, mission ? mission->targetCount() : 10));
  // The ratio is clamped so the fill never leaves the track. With sizes 0 to 690, 3 of 10 gives
  // 207, and 12 of 10 gives the full 690.
  const float width = minSize + (maxSize - minSize) * std::clamp(value / target, 0.f, 1.f);
  Sequence s = Sequence::Create();
  if (RectTransform* rt = maskPro.get()) {
    if (instant) {
      rt->SetSizeDelta({width, rt->sizeDelta().y});
    } else {
      s.Append(DOSizeDelta(*rt, {width, rt->sizeDelta().y}, 0.75f));
    }
  }
  // The callback goes through the sequence in the instant case too, where no resize step comes
  // before it.
  if (onComplete) s.AppendCallback(std::move(onComplete));
  LinkTo(s, *this);
  fill_ = s;
  return s;
}

void WheelMissionProgress::Refresh(std::function<void(bool)> onComplete, std::function<void()>) {
  const Ref<WheelMissionProgress> self(this);
  // Text and boxes wait for the 0.75 second fill, so a box does not open before the bar gets
  // there. The bar may be gone by then, hence the Ref.
  RefreshProgress(static_cast<float>(mission ? mission->progress : 0), false, [self, onComplete] {
    WheelMissionProgress* bar = self.get();
    if (!bar || !bar->mission) return;
    bar->ShowGoal(bar->mission->progress);
    const auto& stages = bar->mission->missionStage;
    const bool reached =
        std::find(stages.begin(), stages.end(), bar->mission->progress) != stages.end();
    for (const auto& n : bar->collectNodes) {
      // A node's stage is 0 until Init sets it up, so unused nodes are passed over.
      if (WheelMissionNode* node = n.get(); node && node->stage > 0) {
        node->Setup(node->stage, bar->mission);
      }
    }
    if (onComplete) onComplete(reached);
  });
}

void WheelMissionProgress::EnableClaims() {
  for (const auto& n : collectNodes) {
    WheelMissionNode* node = n.get();
    if (!node) continue;
    const Ref<WheelMissionNode> ref(node);
    node->SetClickEvent([ref] {
      WheelMissionNode* me = ref.get();
      // ClaimStage decides and pays; the rest is display. isCanClaim stays true until the
      // animation ends, so a second tap in that time gets this far and is refused here.
      if (!me || !WheelMissionManager::Instance().ClaimStage(me->stage)) return;
      SoundHelper::Button();
      const auto& m = *WheelMissionManager::Instance().Mission;
      const size_t i = static_cast<size_t>(me->stage - 1);
      // A stage without an entry in the coin list counts as 0, as it does in ClaimStage.
      const int coins = i < m.rewardCoins.size() ? m.rewardCoins[i] : 0;
      if (TipController* tips = TipController::Instance()) {
        tips->ShowTip("+" + std::to_string(coins) + " coins");
      }
      me->ShowRewardAnim([ref] {
        // Setup now finds the claim on record, so it swaps the box for the mark, turns off the
        // glow and ends claiming.
        if (WheelMissionNode* done = ref.get()) done->Setup(done->stage, done->mission);
      });
    });
  }
}

}  // namespace qv

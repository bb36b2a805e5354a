/*
 * Builds the event map's swipeable pages, one per constellation, and the bar of overall progress,
 * and animates both. Build makes the empty frame and returns callbacks for the map; the cells come
 * with Setup, which reads the manager's infos, so Setup has to run first. Each cell keeps its own
 * count of lit nodes, which falls behind the manager's while won stars fly in, and Refresh brings
 * the two together. currentPage decides which cell the star flights and the completion check act
 * on.
 */
#include "events/constellation/constellation_pages.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "events/constellation/constellation_dialogs.h"
#include "events/constellation/constellation_home.h"
#include "events/constellation/constellation_manager.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

void Place(SceneObject* o, Vector2 at) {
  // Accepts a null object and one without a RectTransform, and then does nothing.
  if (RectTransform* rt = o ? RectTransform::Of(*o) : nullptr) rt->SetAnchoredPosition(at);
}

}  // namespace

// --- resources ---

ConstellationResources& ConstellationResources::Instance() {
  static ConstellationResources instance;
  return instance;
}

// The constellation's name doubles as the key to its pictures: "Leo" gives "leo" and with it
// "Textures/Pattern/leo_0". Changing a name in the table therefore also changes the paths looked
// up. Spaces are kept as they are.
std::string ConstellationResources::Stem(const ConstellationInfo& info) {
  std::string s = info.name;
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string ConstellationResources::GetConstellationPrefab(const ConstellationInfo& info) const {
  return "Prefabs/" + Stem(info);
}
std::string ConstellationResources::GetConstellationEvent(const ConstellationInfo& info) const {
  return "Textures/Event/" + Stem(info);
}
// Of the two patterns used here, 0 is the unfinished picture and 1 the completed one.
std::string ConstellationResources::GetConstellationPattern(const ConstellationInfo& info,
                                                            int n) const {
  return "Textures/Pattern/" + Stem(info) + "_" + std::to_string(n);
}
// The bar's marks follow the same scheme: 1 once the constellation is collected, otherwise 0.
std::string ConstellationResources::GetCollectMark(const ConstellationInfo& info, int n) const {
  return "Sprites/" + Stem(info) + "_" + std::to_string(n);
}

// --- node ---

void ConstellationNode::Display() {
  lit_ = true;
  if (Image* img = nodeImg.get()) {
    img->SetSpritePath(lightDotSprite);
    img->SetColor({1, 1, 1, 1});
    // Build creates the dots with alpha 0, so without this a lit node would stay invisible.
    img->SetAlpha(1);
  }
}

// --- cell ---

ConstellationCell* ConstellationCell::Build(SceneObject* parent, const std::string& name,
                                            const ConstellationInfo& info) {
  // Makes the objects and wires their references; the texts, the lock and the lit nodes get their
  // values in Setup. The info is needed here just for the picture's path and the places of the
  // nodes.
  SceneObject* root = UiKit::Node(name, parent, {ConstellationPanel::kPageWidth, 1000});
  auto* cell = root->AddComponent<ConstellationCell>();
  Text* title = UiKit::PlacedLabel(root, "Title", TextStyle::kOnDark, {900, 80}, {0, 460},
                                   Style::kFontHeading);
  title->SetFontStyle(FontStyle::kBold);
  Text* message = UiKit::PlacedLabel(root, "Message", TextStyle::kOnDark, {900, 90}, {0, 385},
                                     Style::kFontCaption);
  Image* picture = UiKit::Picture(root, "Picture",
                                  "Textures/Pattern/" + ConstellationResources::Stem(info) + "_0",
                                  {kPictureSize, kPictureSize}, {0, -10});
  // The picture and its dots take no pointer hits, which leaves swipes to the page's own target.
  picture->SetRaycastTarget(false);
  cell->rawImage = Ref<Image>(picture);
  cell->pattern = Ref<Image>(picture);
  const float inner = kPictureSize - 2 * kPictureMargin;
  // A table without the places of some nodes still lights them: they stand on a ring.
  const size_t count =
      std::max(info.nodes.size(), static_cast<size_t>(std::max(0, info.nodeCount)));
  // The larger of the two counts wins, so there are at least nodeCount dots. For a node without a
  // place a full turn is split evenly: with 4 nodes, node 1 stands at a quarter turn, fraction
  // (0.5, 0.95).
  for (size_t k = 0; k < count; ++k) {
    const float angle = 6.2831853f * static_cast<float>(k) / static_cast<float>(count);
    const Vector2 f = k < info.nodes.size()
                          ? info.nodes[k]
                          : Vector2{0.5f + 0.45f * std::cos(angle), 0.5f + 0.45f * std::sin(angle)};
    // Changes a fraction measured from the top-left corner, y downwards, into an offset from the
    // picture's centre, y upwards, and stays inside the margin. (0.5, 0.5) lands on (0, 0), and
    // (0, 0) on the inner top-left corner.
    const Vector2 at{kPictureMargin + f.x * inner - kPictureSize / 2,
                     kPictureSize / 2 - (kPictureMargin + f.y * inner)};
    Image* dot = UiKit::Picture(picture->gameObject(), "Node" + std::to_string(k),
                                "Sprites/star_empty", {64, 64}, at);
    dot->SetRaycastTarget(false);
    dot->SetAlpha(0);
    auto* node = dot->gameObject()->AddComponent<ConstellationNode>();
    node->nodeImg = Ref<Image>(dot);
    // The order of this list is the lighting order; Refresh and AddStar go by the index.
    cell->nodes.emplace_back(node);
  }
  SceneObject* reward = UiKit::Node("Reward", root, {600, 80});
  Place(reward, {0, -420});
  UiKit::Picture(reward, "CoinIcon", "Sprites/coin", {64, 64}, {-200, 0})->SetRaycastTarget(false);
  Text* coins = UiKit::PlacedLabel(reward, "Coins", TextStyle::kOnDark, {160, 70}, {-90, 0},
                                   Style::kFontHeading);
  UiKit::Picture(reward, "StarIcon", "Sprites/star", {64, 64}, {60, 0})->SetRaycastTarget(false);
  Text* stars = UiKit::PlacedLabel(reward, "Stars", TextStyle::kOnDark, {160, 70}, {170, 0},
                                   Style::kFontHeading);
  cell->rewardCoinTxt = Ref<Text>(coins);
  cell->rewardStarTxt = Ref<Text>(stars);
  Image* lock = UiKit::Panel(root, "Lock", {kPictureSize, 200}, "Sprites/btn_disabled");
  Place(lock->gameObject(), {0, -10});
  lock->SetColor(Color::FromBytes(0x10, 0x12, 0x30, 0xE0));
  Text* lockText =
      UiKit::Label(lock->gameObject(), "Text", "", TextStyle::kOnDark, {kPictureSize - 40, 180});
  lockText->SetFontStyle(FontStyle::kBold);
  cell->lockGroup = Ref<SceneObject>(lock->gameObject());
  cell->lockTxt = Ref<Text>(lockText);
  cell->cellTitle = Ref<Text>(title);
  cell->cellMessage = Ref<Text>(message);
  return cell;
}

// Fills a built cell. previousName is the constellation that has to be completed before this one;
// it is empty on the first page.
void ConstellationCell::Setup(std::shared_ptr<ConstellationInfo> value,
                              const std::string& previousName) {
  info = std::move(value);
  if (!info) return;
  unlockPro = info->CurrentNode();
  Refresh();
  RefreshInfo();
  if (Text* t = lockTxt.get()) {
    // "Leo" reads as "COMPLETE LEO TO UNLOCK".
    t->SetText(previousName.empty() ? "TO BE UNLOCKED"
                                    : "COMPLETE " + Upper(previousName) + " TO UNLOCK");
  }
}

// Takes the state from the manager through the info and shows it at once, without animation.
// Calling it after progress was added but before the stars fly would light the new nodes early and
// make AddStar aim beyond them.
void ConstellationCell::Refresh() {
  if (!info) return;
  // Capped at the dots that exist, so that unlockPro stays usable as an index limit.
  unlockPro = std::min(info->CurrentNode(), static_cast<int>(nodes.size()));
  if (SceneObject* lock = lockGroup.get()) lock->SetActive(!info->IsUnlock());
  if (Image* p = pattern.get()) {
    p->SetSpritePath(ConstellationResources::Instance().GetConstellationPattern(
        *info, unlockPro >= info->nodeCount ? 1 : 0));
  }
  for (size_t k = 0; k < nodes.size(); ++k) {
    if (ConstellationNode* n = nodes[k].get()) {
      // With unlockPro 3, nodes 0, 1 and 2 are lit. The rest are turned off explicitly, since a
      // refresh can follow a state with more of them lit.
      if (static_cast<int>(k) < unlockPro) {
        n->Display();
      } else {
        n->Disable();
      }
    }
  }
}

void ConstellationCell::RefreshTexts() {
  if (!info) return;
  if (Text* t = cellTitle.get()) t->SetText(Upper(info->name));
  if (Text* t = cellMessage.get()) t->SetText(info->message);
}

void ConstellationCell::RefreshInfo() {
  RefreshTexts();
  if (!info) return;
  if (Text* t = rewardCoinTxt.get()) t->SetText(std::to_string(info->reward.rewardCoins));
  if (Text* t = rewardStarTxt.get()) t->SetText(std::to_string(info->reward.rewardStars));
}

// unlockPro is both the number of lit nodes and the index of the next dark one, so it is read
// before it is raised. It is a display count; the manager's progress is not changed here. Extra
// calls on a full cell do nothing.
void ConstellationCell::LightNextNode() {
  if (unlockPro < 0 || unlockPro >= static_cast<int>(nodes.size())) return;
  if (ConstellationNode* n = nodes[static_cast<size_t>(unlockPro)].get()) n->Display();
  ++unlockPro;
}

// Sends star i to the i-th dark node. With 4 of 6 nodes lit and three stars, the first two fly to
// nodes 4 and 5 and the third shrinks where it is. The returned sequence ends when the last star
// is done, so callers can append to it.
Sequence ConstellationCell::AddStar(const std::vector<Ref<Image>>& stars,
                                    const std::map<const Image*, Vector2>& positions) {
  Sequence outer = Sequence::Create();
  // Copied before the flights begin, because LightNextNode raises unlockPro as the stars arrive.
  const int lit = unlockPro;
  // The callbacks run later and may outlive the cell, so they hold a Ref that can be tested
  // instead of a bare pointer.
  const Ref<ConstellationCell> self(this);
  for (size_t i = 0; i < stars.size(); ++i) {
    Image* star = stars[i].get();
    if (!star) continue;
    Transform& t = star->gameObject()->transform();
    const size_t target = static_cast<size_t>(lit) + i;
    const float delay = static_cast<float>(i);
    if (target < nodes.size() && nodes[target]) {
      // The caller may give a star's starting point; without one it starts where it stands now.
      auto at = positions.find(star);
      const Vector3 p = t.position();
      const Vector2 start = at != positions.end() ? at->second : Vector2{p.x, p.y};
      const Vector3 node = nodes[target]->transform().position();
      const float d = std::hypot(node.x - start.x, node.y - start.y);
      const Vector3 from{start.x, start.y, p.z};
      // The middle point is moved one unit to the left, which bends the path into a curve instead
      // of a straight line.
      const Vector3 mid{(start.x + node.x) * 0.5f - 1, (start.y + node.y) * 0.5f, p.z};
      Sequence inner = Sequence::Create();
      // The time grows with the distance, so stars near and far fly at the same average speed: a
      // distance of 8 takes 1 s.
      inner.Append(
          DOPath(t, {from, mid, {node.x, node.y, p.z}}, d * 0.125f, PathType::kCatmullRom, 10));
      inner.Join(DOScale(t, 0.2f, 0.5f));
      // Lights whichever node is next rather than this star's own target. The nodes therefore
      // light in order even if a later star with a shorter way arrives first.
      inner.AppendCallback([self] {
        if (self) self->LightNextNode();
      });
      inner.AppendInterval(0.5f);
      inner.Append(DOScale(t, 0.3f, 0.15f));
      inner.Append(DOScale(t, 0.f, 0.1f));
      inner.SetEase(Ease::kOutQuad);
      // Stars leave one after another: the third starts 0.6 s after the first.
      inner.SetDelay(delay * 0.3f);
      outer.Join(inner);
    } else {
      outer.Join(DOScale(t, 0.f, 0.5f).SetDelay(delay * 0.15f));
    }
  }
  LinkTo(outer, object());
  return outer;
}

// --- panel ---

void ConstellationPanel::Setup(std::function<void(int)> action) {
  // The clock callback is stored before RefreshPage, which calls it with the time limit of the
  // current constellation. The cells have to exist by then as well, since the page number is
  // limited by their count.
  updateClockTxt = std::move(action);
  CreateCells();
  RefreshPage(false, 0);
  RefreshDots();
  RefreshArrows();
}

void ConstellationPanel::CreateCells() {
  cells.clear();
  // The panel keeps its own list of shared infos, so its pages stay with the constellations they
  // were built from even if the manager later builds a new list.
  constellationInfos = ConstellationManager::Instance().ConstellationInfos;
  SceneObject* content = contentRect.get();
  if (!content) return;
  for (size_t i = 0; i < constellationInfos.size(); ++i) {
    const std::shared_ptr<ConstellationInfo>& info = constellationInfos[i];
    if (!info) continue;
    ConstellationCell* cell = ConstellationCell::Build(content, "Cell" + std::to_string(i), *info);
    // Pages stand side by side, page i at i page widths. OnMoveContent shows one by moving the
    // whole strip the same distance to the left.
    Place(cell->gameObject(), {static_cast<float>(i) * kPageWidth, 0});
    cell->Setup(info, GetPreviousName(i));
    cells.emplace_back(cell);
  }
  // One dot per page.
  if (SceneObject* dots = dotsRoot_.get()) {
    dotList.clear();
    const float n = static_cast<float>(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
      Image* dot = UiKit::Picture(dots, "Dot" + std::to_string(i), dotSprites[0], {28, 28},
                                  {(static_cast<float>(i) - (n - 1) / 2) * 48, 0});
      dot->SetRaycastTarget(false);
      dotList.emplace_back(dot);
    }
  }
}

// The info before this one, or nothing for the first page, which has no condition to name.
std::string ConstellationPanel::GetPreviousName(size_t i) const {
  if (i == 0 || i > constellationInfos.size() || !constellationInfos[i - 1]) return {};
  return constellationInfos[i - 1]->name;
}

// Refreshes the page being left, so it shows its final state, then moves to the constellation now
// being filled and refreshes that one. `extra` lengthens the slide.
void ConstellationPanel::RefreshPage(bool immediate, float extra) {
  if (currentPage >= 0 && currentPage < static_cast<int>(cells.size())) {
    if (ConstellationCell* c = cells[static_cast<size_t>(currentPage)].get()) c->Refresh();
  }
  ConstellationManager& manager = ConstellationManager::Instance();
  // A finished event has stage 3 and stays on the last page, index 2. Without cells the upper
  // bound is held at 0, as std::clamp needs a range that is not reversed.
  currentPage = std::clamp(manager.UnlockStage, 0, std::max(0, static_cast<int>(cells.size()) - 1));
  // There is no next page to show and no time limit to announce, so the home screen takes over and
  // the slide is left out.
  if (manager.IsFinished()) {
    if (ConstellationHome* home = constellationHome.get()) home->CheckFinishStatus();
    return;
  }
  OnMoveContent(immediate, extra);
  if (currentPage < static_cast<int>(cells.size())) {
    if (ConstellationCell* c = cells[static_cast<size_t>(currentPage)].get()) c->Refresh();
  }
  if (updateClockTxt) {
    // Each constellation has its own seconds per level, so the clock text has to follow the page
    // change.
    if (std::shared_ptr<ConstellationInfo> info = manager.CurrentInfo()) {
      updateClockTxt(info->timeLimit());
    }
  }
}

Sequence ConstellationPanel::OnMoveContent(bool immediate, float extra) {
  canClickDirection = false;
  RefreshArrows();
  // Brings a slide still under way to its end before a new one starts, so that two tweens do not
  // move the strip at once.
  if (mainTween_.IsActive()) mainTween_.Complete();
  mainTween_ = Sequence::Create();
  if (SceneObject* content = contentRect.get()) {
    // The target comes from the page number and not from the strip's present position, so slides
    // cut short do not add up to an offset. Page 2 is two page widths to the left.
    mainTween_.Append(DOAnchorPosX(*RectTransform::Of(*content),
                                   -static_cast<float>(currentPage) * kPageWidth,
                                   (immediate ? 0.f : 0.5f) + extra));
  }
  const Ref<ConstellationPanel> self(this);
  // The arrows come back once the strip has arrived.
  mainTween_.AppendCallback([self] {
    if (!self) return;
    self->canClickDirection = true;
    self->RefreshArrows();
  });
  LinkTo(mainTween_, object());
  return mainTween_;
}

void ConstellationPanel::RefreshDots() {
  for (size_t i = 0; i < dotList.size(); ++i) {
    if (Image* dot = dotList[i].get()) {
      // The second sprite marks the current page and the first the others. The dots do not follow
      // currentPage by themselves, so code that changes it has to call this.
      dot->SetSpritePath(dotSprites[static_cast<int>(i) == currentPage ? 1 : 0]);
    }
  }
}

void ConstellationPanel::RefreshArrows() {
  const int last = static_cast<int>(cells.size()) - 1;
  // An arrow works while the strip is at rest and there is a page on its side. With one page or
  // none, both stay off.
  if (Button* b = leftBtn.get()) b->SetInteractable(canClickDirection && currentPage > 0);
  if (Button* b = rightBtn.get()) b->SetInteractable(canClickDirection && currentPage < last);
}

void ConstellationPanel::PreviousPage() {
  // On the first page the request is dropped without starting a slide, which would block the
  // arrows for its duration.
  if (currentPage <= 0) return;
  --currentPage;
  OnMoveContent(false, 0);
  RefreshDots();
}

void ConstellationPanel::NextPage() {
  if (currentPage >= static_cast<int>(cells.size()) - 1) return;
  ++currentPage;
  OnMoveContent(false, 0);
  RefreshDots();
}

void ConstellationPanel::OnClickLeft() {
  // The flag is tested here and not in PreviousPage, because a swipe calls that directly.
  if (canClickDirection) PreviousPage();
}
void ConstellationPanel::OnClickRight() {
  if (canClickDirection) NextPage();
}

void ConstellationPanel::OnBeginDrag(PointerEventData& data) {
  // Keeps the arrows from changing the page in the middle of a drag; OnEndDrag turns them on
  // again.
  canClickDirection = false;
  RefreshArrows();
  beginDragPos = data.position;
}

void ConstellationPanel::OnEndDrag(PointerEventData& data) {
  canClickDirection = true;
  RefreshArrows();
  const float offset = data.position.x - beginDragPos.x;
  // Two gestures turn the page: a quick flick, judged by the last movement, or a slow drag over
  // more than half the screen's width. The direction comes from the whole drag in both cases.
  if (std::fabs(data.delta.x) >= kSwipeStep || std::fabs(offset) > screenWidth * 0.5f) {
    ChangePage(offset);
  } else {
    // Too little movement: the strip slides to the page it was on.
    OnMoveContent(false, 0);
  }
}

// Dragging to the right pulls in the page on the left. An offset of exactly 0, possible after a
// flick that went back to its start, counts as next.
void ConstellationPanel::ChangePage(float offset) {
  if (offset > 0) {
    PreviousPage();
  } else {
    NextPage();
  }
}

// Brings back the page of the constellation being filled if the player has swiped away from it.
// AddStar works on the current page, so this has to come before the stars fly. True means a slide
// was started, and `out` then holds it for chaining; `out` may be null.
bool ConstellationPanel::CheckPageAction(Sequence* out) {
  const int stage = ConstellationManager::Instance().UnlockStage;
  // A finished event has stage 3, for which there is no page, so the view stays where it is.
  if (currentPage != stage && stage < static_cast<int>(cells.size())) {
    currentPage = stage;
    if (out) *out = OnMoveContent(false, 0);
    RefreshDots();
    return true;
  }
  if (out) *out = Sequence();
  return false;
}

// Works once the manager has moved past the constellation on the current page. On false no dialog
// was opened and `action` is not called, so the caller has to carry on itself.
bool ConstellationPanel::CheckComplete(std::function<void()> action) {
  if (currentPage < 0 || currentPage >= static_cast<int>(cells.size())) return false;
  ConstellationCell* cell = cells[static_cast<size_t>(currentPage)].get();
  if (!cell || !cell->info || !cell->info->IsCollected()) return false;
  cell->Gone();
  const Ref<ConstellationPanel> self(this);
  ConstellationUnlockedDialog::ShowDialog(cell->info, [self, action] {
    // `action` runs even if the panel is gone by the time the dialog calls back. The page change
    // comes after it, with half a second more than the usual slide, 1 s in all.
    if (action) action();
    if (self) self->RefreshPage(false, 0.5f);
  });
  return true;
}

// Without a cell on the current page the result is a default Sequence and the stars are left
// alone.
Sequence ConstellationPanel::AddStar(const std::vector<Ref<Image>>& stars,
                                     const std::map<const Image*, Vector2>& positions) {
  if (currentPage < 0 || currentPage >= static_cast<int>(cells.size()) ||
      !cells[static_cast<size_t>(currentPage)]) {
    return Sequence();
  }
  return cells[static_cast<size_t>(currentPage)]->AddStar(stars, positions);
}

// Makes the frame with no pages in it, because the manager's infos are read later, in Setup. The
// panel and the bar are separate components; the returned callbacks tie them together for the map.
ConstellationMapPanel ConstellationPanel::Build(SceneObject* map, ConstellationHome* home) {
  SceneObject* pages = UiKit::Node("Pages", map, {kPageWidth, 1000});
  auto* panel = pages->AddComponent<ConstellationPanel>();
  // A full-size target so a swipe anywhere on the pages is heard.
  Image* hit = pages->AddComponent<Image>();
  hit->SetColor({0, 0, 0, 0});
  hit->SetRaycastTarget(true);
  panel->constellationHome = Ref<ConstellationHome>(home);
  SceneObject* content = UiKit::Node("Content", pages, {kPageWidth, 1000});
  panel->contentRect = Ref<SceneObject>(content);
  SceneObject* dots = UiKit::Node("Dots", pages, {400, 40});
  Place(dots, {0, -485});
  panel->dotsRoot_ = Ref<SceneObject>(dots);
  Button* left = UiKit::MakeButton(pages, "LeftButton", "<", ButtonKind::kSecondary, {100, 100});
  Place(left->gameObject(), {-480, -20});
  Button* right = UiKit::MakeButton(pages, "RightButton", ">", ButtonKind::kSecondary, {100, 100});
  Place(right->gameObject(), {480, -20});
  left->onClick().AddListener(panel, &ConstellationPanel::OnClickLeft);
  right->onClick().AddListener(panel, &ConstellationPanel::OnClickRight);
  panel->leftBtn = Ref<Button>(left);
  panel->rightBtn = Ref<Button>(right);

  // The whole event's progress, above the pages.
  SceneObject* bar = UiKit::Node("CollectBar", map, {760, 110});
  Place(bar, {0, -565});
  auto* collect = bar->AddComponent<ConstellationCollectBar>();
  Image* track = UiKit::Panel(bar, "Track", {700, 30}, "Sprites/btn_disabled");
  track->SetRaycastTarget(false);
  Image* fill = UiKit::Panel(bar, "Mask", {0, 30}, "Sprites/btn_accent");
  fill->SetRaycastTarget(false);
  RectTransform* fillRt = RectTransform::Of(*fill->gameObject());
  // With the pivot at the left edge, a wider fill grows to the right. -350 is the left end of the
  // 700 wide track, and the width stays 0 until RefreshProgress sets it.
  fillRt->SetPivot({0, 0.5f});
  fillRt->SetAnchoredPosition({-350, 0});
  collect->maskPro = Ref<SceneObject>(fill->gameObject());
  collect->maxContentRect = Ref<SceneObject>(bar);
  // One mark per constellation of the event. They get their info and their place on the bar in
  // Init.
  for (int i = 0; i < ConstellationManager::singleEventCount; ++i) {
    SceneObject* node = UiKit::Node("Node" + std::to_string(i), bar, {90, 90});
    Image* mark = node->AddComponent<Image>();
    mark->SetRaycastTarget(false);
    Image* light = UiKit::Picture(node, "Light", "Sprites/star", {40, 40}, {30, 30});
    light->SetRaycastTarget(false);
    auto* cn = node->AddComponent<ConstellationCollectNode>();
    cn->image = Ref<Image>(mark);
    cn->lightImg = Ref<SceneObject>(light->gameObject());
    collect->collectNodes.emplace_back(cn);
  }

  ConstellationMapPanel out;
  // The map may keep these callbacks longer than the panel lives. They hold Refs and test them, so
  // a late call on a destroyed panel does nothing.
  const Ref<ConstellationPanel> self(panel);
  const Ref<ConstellationCollectBar> bar2(collect);
  out.Setup = [self, bar2](std::function<void(int)> updateClock) {
    if (self) self->Setup(std::move(updateClock));
    if (bar2) bar2->Init();
  };
  out.CheckPageAction = [self](Sequence* s) { return self && self->CheckPageAction(s); };
  out.AddStar = [self, bar2](const std::vector<Ref<Image>>& stars,
                             const std::map<const Image*, Vector2>& positions) {
    // The bar grows after the last star has landed, because its refresh is appended to the
    // flights.
    if (!self) return Sequence();
    Sequence s = self->AddStar(stars, positions);
    if (bar2)
      s.AppendCallback([bar2] {
        if (bar2) bar2->RefreshProgress(false);
      });
    return s;
  };
  out.CheckComplete = [self](std::function<void()> action) {
    return self && self->CheckComplete(std::move(action));
  };
  return out;
}

void ConstellationPanel::Register() { ConstellationScene::SetPanelBuilder(&Build); }

// --- collect bar ---

void ConstellationCollectNode::Setup(float x) {
  // Moves the mark along the bar and keeps its height.
  if (RectTransform* rt = RectTransform::Of(object())) {
    rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
  }
}

void ConstellationCollectNode::Refresh() {
  // A mark without an info keeps its look; Init hides such marks.
  if (!info) return;
  const bool collected = info->IsCollected();
  if (Image* img = image.get()) {
    img->SetSpritePath(ConstellationResources::Instance().GetCollectMark(*info, collected ? 1 : 0));
  }
  if (SceneObject* light = lightImg.get()) light->SetActive(collected);
}

// Needs two passes, since a mark's place is a share of the total. With 5, 7 and 6 nodes the marks
// stand at 5/18 and 12/18 of the length and at its right end.
void ConstellationCollectBar::Init() {
  const auto& infos = ConstellationManager::Instance().ConstellationInfos;
  totalNodeCount = 0;
  for (const auto& info : infos) totalNodeCount += info ? info->nodeCount : 0;
  int sum = 0;
  for (size_t i = 0; i < collectNodes.size(); ++i) {
    ConstellationCollectNode* node = collectNodes[i].get();
    if (!node) continue;
    const bool known = i < infos.size() && infos[i];
    // Marks beyond the event's constellations are hidden, and are shown again if a later Init
    // finds an info for them.
    node->gameObject()->SetActive(known);
    if (!known) continue;
    node->Setup(infos[i]);
    node->Refresh();
    // Added before the mark is placed, because it belongs at the end of its constellation.
    sum += infos[i]->nodeCount;
    // Marks sit on the bar where their constellation ends, measured from its left end.
    node->Setup(totalNodeCount > 0 ? -maxSize / 2 + maxSize * static_cast<float>(sum) /
                                                        static_cast<float>(totalNodeCount)
                                   : 0.f);
  }
  RefreshProgress(true);
}

// Grows the fill to the share of lit nodes in the whole event, then refreshes the marks, so a mark
// changes once the fill has reached its new width. `immediate` does the same with a duration of 0.
Sequence ConstellationCollectBar::RefreshProgress(bool immediate) {
  Sequence s = Sequence::Create();
  SceneObject* mask = maskPro.get();
  const float share =
      totalNodeCount > 0
          ? static_cast<float>(ConstellationManager::Instance().GetCurrentCollectStar()) /
                static_cast<float>(totalNodeCount)
          : 0.f;
  // With 8 of 18 nodes lit the fill covers 8/18 of the way from minSize to maxSize. The cap
  // matters at the end of the event, when surplus stars can make the share larger than 1.
  const float width = minSize + (maxSize - minSize) * std::min(1.f, share);
  if (RectTransform* rt = mask ? RectTransform::Of(*mask) : nullptr) {
    s.Append(DOSizeDelta(*rt, {width, rt->sizeDelta().y}, immediate ? 0.f : 0.75f));
  }
  const Ref<ConstellationCollectBar> self(this);
  s.AppendCallback([self] {
    if (!self) return;
    for (const auto& n : self->collectNodes) {
      if (n) n->Refresh();
    }
  });
  LinkTo(s, object());
  return s;
}

Sequence ConstellationCollectBar::ComeOver() {
  // Made active before the slide, as Gone leaves the bar switched off.
  gameObject()->SetActive(true);
  if (mainTween_.IsActive()) mainTween_.Complete();
  mainTween_ = Sequence::Create();
  if (RectTransform* rt = RectTransform::Of(object()))
    mainTween_.Append(DOAnchorPosY(*rt, 0, 0.5f));
  const Ref<ConstellationCollectBar> self(this);
  mainTween_.AppendCallback([self] {
    // Progress made while the bar was away is shown once it is back in place, so the player sees
    // it grow.
    if (self) self->RefreshProgress(false);
  });
  LinkTo(mainTween_, object());
  return mainTween_;
}

Sequence ConstellationCollectBar::Gone() {
  if (mainTween_.IsActive()) mainTween_.Complete();
  mainTween_ = Sequence::Create();
  SceneObject* limit = maxContentRect.get();
  // The bar's own height is the distance to slide; without a RectTransform it is 0.
  const float h = limit && RectTransform::Of(*limit) ? RectTransform::Of(*limit)->rect().height : 0;
  if (RectTransform* rt = RectTransform::Of(object()))
    mainTween_.Append(DOAnchorPosY(*rt, -h, 0.2f));
  const Ref<ConstellationCollectBar> self(this);
  // Switched off after the slide and not before it, so the movement can be seen.
  mainTween_.AppendCallback([self] {
    if (self) self->gameObject()->SetActive(false);
  });
  LinkTo(mainTween_, object());
  return mainTween_;
}

}  // namespace qv

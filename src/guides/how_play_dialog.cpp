/*
 * Teaches the swipe by playing looped demonstrations on two pages: a finger moves over a letter
 * wheel, draws a line, spells a word in the preview and pops the answer tiles. SetContext resets
 * the view and starts page one after a delay. Turning a page stops the demonstrations, slides the
 * strip and starts the other page's one when the slide has ended. The sequences move the finger
 * and switch canDrawLine, while Update reads the finger's position each frame to draw the line.
 * RegisterTemplate builds both pages, and the letter constants must agree with the indices used in
 * DoPageTwoAnim.
 */
#include "guides/how_play_dialog.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/fx/line_renderer.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/fx/smooth_path_util.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"
#include "wordplay/line_drawer.h"

namespace qv {
namespace {

// Page one swipes WORD; page two finds STAR, tries TA and finds RAT. The preview letters of page
// two are the letters its three words use, in the order the demonstration shows them.
constexpr const char* kPageOneLetters = "WORD";
// Circle indices on page two: 0 is S, 1 is T, 2 is R and 3 is A.
constexpr const char* kPageTwoCircles = "STRA";
// Ordered so that each word can be shown left to right by hiding the other letters: STAR uses 0,
// 3, 4, 5, TA uses 3, 4 and RAT uses 1, 2, 3.
constexpr const char* kPageTwoPreview = "SRATAR";
// Both answers in one string; the first four letters are the upper row, the rest the lower one.
constexpr const char* kPageTwoAnswers = "STARRAT";
constexpr int kPageTwoFirstRow = 4;
constexpr float kPageWidth = HowPlay_PageTurningAnim::kDefaultCellSize;
constexpr float kPageHeight = 900;
constexpr float kWheelRadius = 120;
constexpr float kCircleSize = 110;
constexpr float kTileSize = 96;
constexpr float kFingerMove = 0.5f;

void Show(const Ref<Image>& image, bool on) {
  if (image) image->gameObject()->SetActive(on);
}
void Show(const Ref<Text>& text, bool on) {
  if (text) text->gameObject()->SetActive(on);
}

// A missing image gives the origin, so callers need no test of their own.
Vector3 WorldOf(const Ref<Image>& image) {
  return image ? image->transform().position() : Vector3();
}

void SetSprite(const Ref<Image>& image, const std::vector<std::string>& sprites, size_t i) {
  if (image && i < sprites.size()) image->SetSpritePath(sprites[i]);
}

}  // namespace

// ---- the page turner ----

float HowPlay_PageTurningAnim::PageX(int page, int size) {
  const int x = size >= 1 ? -430 - size * page : -kDefaultCellSize * page - 430;
  return static_cast<float>(x);
}

// False means the first page is already showing, and then the callback is not run. The index
// changes at once, before the slide, so a second tap during it is judged by the new page.
bool HowPlay_PageTurningAnim::OnLeftButtonClicked(std::function<void()> callback) {
  if (CurIndex < 1) return false;
  --CurIndex;
  MoveToPage(CurIndex, std::move(callback));
  return true;
}

bool HowPlay_PageTurningAnim::OnRightButtonClicked(std::function<void()> callback) {
  // With two pages the limit is 0: index 0 may go on, index 1 may not.
  if (CurIndex > pageCount - 2) return false;
  ++CurIndex;
  MoveToPage(CurIndex, std::move(callback));
  return true;
}

void HowPlay_PageTurningAnim::MoveToPage(int page, std::function<void()> callback) {
  // A slide still under way gives up the strip to the new one.
  _sequence.Kill();
  RectTransform* strip = content.get();
  // With no strip to move, the callback runs at once, as nothing else would call it.
  if (!strip) {
    if (callback) callback();
    return;
  }
  _sequence = Sequence::Create();
  _sequence.Append(DOAnchorPosX(*strip, PageX(page, cellSize), kSlideSeconds));
  _sequence.OnComplete([callback = std::move(callback)] {
    if (callback) callback();
  });
}

void HowPlay_PageTurningAnim::OnDestroy() {
  _sequence.Kill();
  if (Button* b = leftButton.get()) b->onClick().RemoveAllListeners();
  if (Button* b = rightButton.get()) b->onClick().RemoveAllListeners();
}

// Bursts each ring from 0.6 to 1.5 of its size while it fades from 0.9 to nothing. Scale and alpha
// are set first so that every loop of a demonstration starts the burst afresh; a part that is not
// set is skipped.
void HowPlayAnswer::PlayParticle() {
  for (const Ref<SceneObject>& part : {part_1, part_2}) {
    SceneObject* p = part.get();
    Image* image = p ? p->GetComponent<Image>() : nullptr;
    if (!image) continue;
    p->SetActive(true);
    p->transform().SetLocalScale(Vector3(0.6f, 0.6f, 1));
    image->SetAlpha(0.9f);
    DOScale(p->transform(), 1.5f, 0.45f);
    DOFade(*image, 0, 0.45f);
  }
}

// ---- the dialog ----

void HowPlayDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<DialogContextBase>::SetContext(context);
  const Ref<HowPlayDialog> self(this);
  if (Button* b = closeButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self] {
      // A further tap while the dialog is closing does nothing.
      if (self && !self->IsClosing()) self->Close(true, true);
    });
  }
  if (Button* b = _leftBtn.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, &HowPlayDialog::PreviousPage);
  }
  if (Button* b = _rightBtn.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, &HowPlayDialog::NextPage);
  }
  Show(fingerPoint, false);
  ResetPreviews();
  HideCircles();
  for (const Ref<Image>& t : pageTwoAnswerImgs) Show(t, false);
  // The opening delay is held in pageOneSequence itself, so turning the page before it ends
  // cancels the start through KillDemos.
  pageOneSequence.Kill();
  pageOneSequence = Sequence::Create();
  pageOneSequence.AppendInterval(kStartDelay).AppendCallback([self] {
    if (self) self->DoPageOneAnim();
  });
  RefreshIndicators();
}

int HowPlayDialog::CurrentPage() const { return _pageTurningAnim ? _pageTurningAnim->CurIndex : 0; }

// Written for two pages: the left button shows on page 1 and the right one on page 0. AfterTurn
// calls it, so after a turn the buttons and dots change when the slide has ended.
void HowPlayDialog::RefreshIndicators() {
  const int page = CurrentPage();
  for (size_t k = 0; k < lightDots.size(); ++k) {
    if (lightDots[k]) {
      lightDots[k]->SetColor(static_cast<int>(k) == page ? Style::kAccent : Style::kDisabled);
    }
  }
  if (Button* b = _leftBtn.get()) b->gameObject()->SetActive(page == 1);
  if (Button* b = _rightBtn.get()) b->gameObject()->SetActive(page == 0);
}

void HowPlayDialog::HideCircles() {
  for (const Ref<Image>& c : swipeLetterbgs) Show(c, false);
  for (const Ref<Image>& c : pageTwoswipeLetterbgs) Show(c, false);
}

// Empties the preview on both pages and hides both verdicts. Page two also calls it between words,
// since Layout places whatever letters are active and would mix the old word into the new one.
void HowPlayDialog::ResetPreviews() {
  for (const Ref<Text>& t : previewLetters) Show(t, false);
  for (const Ref<Text>& t : pageTwoPreviewLetters) Show(t, false);
  for (const Ref<Image>& bg : {previewBg, pageTwoPreviewBg}) {
    Show(bg, false);
    SetSprite(bg, previewBgSprites, 0);
  }
  Show(error, false);
  Show(correct, false);
}

void HowPlayDialog::KillDemos() {
  pageOneSequence.Kill();
  pageTwoSequence.Kill();
}

// Switching canDrawLine off comes with clearing the drawer; otherwise Update would draw the line
// again on the next frame.
void HowPlayDialog::StopLine() {
  linePoints.clear();
  canDrawLine = false;
  if (LineDrawerInDialog* l = _lineDrawer.get()) l->Clear();
}

// The finger should already stand on the first circle, because Update takes its position as the
// line's first point.
void HowPlayDialog::StartLine() {
  linePoints.clear();
  canDrawLine = true;
  if (LineDrawerInDialog* l = _lineDrawer.get()) l->Begin();
}

void HowPlayDialog::PreviousPage() {
  HowPlay_PageTurningAnim* turner = _pageTurningAnim.get();
  // Tested before anything is reset, so a key press on the first page does not disturb the running
  // demonstration.
  if (!turner || turner->CurIndex < 1) return;
  const Ref<HowPlayDialog> self(this);
  turner->OnLeftButtonClicked([self] {
    if (self) self->AfterTurn();
  });
  // Everything the demonstration may have left half done is put away here, since a killed sequence
  // does not reach its own cleaning steps.
  StopLine();
  HideCircles();
  ResetPreviews();
  KillDemos();
  Show(fingerPoint, false);
  if (HorAnsweContainer) HorAnsweContainer->SetActive(true);
  for (const Ref<Image>& t : HorAnswerImgs) Show(t, false);
  // Only the wheels cross-fade; the rest of the page moves with the strip.
  if (CanvasGroup* g = pan_1.get()) DOFade(*g, 1, 0.1f);
  if (CanvasGroup* g = pan_2.get()) DOFade(*g, 0, 0.1f);
}

void HowPlayDialog::NextPage() {
  HowPlay_PageTurningAnim* turner = _pageTurningAnim.get();
  // Page 1 is the last, so any index above 0 is refused before the running demonstration is
  // touched.
  if (!turner || turner->CurIndex > 0) return;
  const Ref<HowPlayDialog> self(this);
  turner->OnRightButtonClicked([self] {
    if (self) self->AfterTurn();
  });
  StopLine();
  HideCircles();
  ResetPreviews();
  Show(fingerPoint, false);
  KillDemos();
  for (const Ref<Image>& t : pageTwoAnswerImgs) Show(t, false);
  if (CanvasGroup* g = pan_1.get()) DOFade(*g, 0, 0.1f);
  if (CanvasGroup* g = pan_2.get()) DOFade(*g, 1, 0.1f);
}

// Runs after the slide on purpose: the demonstrations read the circles' world positions while they
// are built, and these are right only once the strip is at rest.
void HowPlayDialog::AfterTurn() {
  if (CurrentPage() == 0) {
    DoPageOneAnim();
  } else {
    DoPageTwoAnim();
  }
  RefreshIndicators();
}

// Adds a point while keeping the path short: steps under kMinPointGap are dropped, and a point
// that goes on in nearly the same direction replaces the last one. From (0,0), (1,0) a new (2,0)
// turns by 0 degrees and gives (0,0), (2,0); a turn of kStraightDegrees or more adds a corner. The
// first two points are taken as they come.
void HowPlayDialog::AddLinePoint(std::vector<Vector3>& points, Vector3 point) {
  if (points.size() >= 2) {
    const Vector3 last = points.back();
    const Vector3 before = points[points.size() - 2];
    const Vector3 step = point - last;
    if (step.Magnitude() < kMinPointGap) return;
    const Vector3 previous = last - before;
    const float lengths = step.Magnitude() * previous.Magnitude();
    float degrees = 0;
    // When the first two points coincide, as with a finger at rest, the length is zero. The angle
    // then stays 0 and the new point replaces the duplicate, with no division by zero.
    if (lengths > 0) {
      // Rounding can push the cosine slightly past 1, where acos gives no number.
      const float cosine = std::clamp(
          (step.x * previous.x + step.y * previous.y + step.z * previous.z) / lengths, -1.0f, 1.0f);
      degrees = std::acos(cosine) * 180.0f / 3.14159265f;
    }
    if (degrees < kStraightDegrees) {
      points.back() = point;
    } else {
      points.push_back(point);
    }
    return;
  }
  points.push_back(point);
}

void HowPlayDialog::Update() {
  // The keys 2 and 3 turn the pages as the buttons do.
  if (Input::GetKeyDown("2")) PreviousPage();
  if (Input::GetKeyDown("3")) NextPage();
  if (!canDrawLine || !fingerPoint) return;
  AddLinePoint(linePoints, fingerPoint->transform().position());
  if (linePoints.empty()) return;
  if (LineDrawerInDialog* l = _lineDrawer.get()) {
    // Smoothing starts at two points; a single point is passed on as it is.
    std::vector<Vector3> drawn = linePoints.size() >= 2
                                     ? SmoothPathUtil::GetSmoothPoints(linePoints, kSmoothSamples)
                                     : linePoints;
    // The line has to reach the finger even when its last small step was not stored. It is added
    // to the drawn copy, so linePoints keeps only the thinned path.
    drawn.push_back(fingerPoint->transform().position());
    l->Draw(drawn);
  }
}

void HowPlayDialog::Layout(std::vector<Ref<Text>>& letters) {
  // The shown letters stand side by side in the preview, in their order.
  std::vector<Text*> shown;
  for (const Ref<Text>& t : letters) {
    if (t && t->gameObject()->activeSelf()) shown.push_back(t.get());
  }
  const float step = 70;
  // Centres the row: four letters stand at -105, -35, 35 and 105, one letter at 0.
  float x = -step * static_cast<float>(shown.size() - 1) / 2;
  for (Text* t : shown) {
    if (RectTransform* r = RectTransform::Of(*t->gameObject())) r->SetAnchoredPosition({x, 0});
    x += step;
  }
}

// Adds one move to a circle, then lights the circle and shows its preview letter. A negative
// letter means the circle's own index, which fits page one, where both follow the same word. A
// missing finger or an index out of range adds nothing.
void HowPlayDialog::FingerStep(Sequence& seq, const std::vector<Ref<Image>>& circles, int i,
                               std::vector<Ref<Text>>& letters, int letter) {
  if (!fingerPoint || i < 0 || i >= static_cast<int>(circles.size())) return;
  seq.Append(
      DOMove(fingerPoint->transform(), WorldOf(circles[static_cast<size_t>(i)]), kFingerMove));
  const Ref<HowPlayDialog> self(this);
  const Ref<Image> circle = circles[static_cast<size_t>(i)];
  const size_t at = static_cast<size_t>(letter < 0 ? i : letter);
  // The letters are captured by reference to the dialog's own vector, so self must be tested
  // before they are touched.
  seq.AppendCallback([self, circle, at, &letters] {
    if (!self) return;
    Show(circle, true);
    if (at < letters.size()) Show(letters[at], true);
    self->Layout(letters);
  });
}

// Pops the named tiles one after another, each 0.05 seconds after the last: the fourth starts at
// 0.15. A tile grows to 1.2 in 0.35 seconds and settles to 1 in 0.2. Missing tiles are skipped and
// leave no gap in the timing, because k counts popped tiles only.
void HowPlayDialog::PopTiles(const std::vector<Ref<Image>>& tiles, const std::vector<int>& which) {
  float k = 0;
  for (int index : which) {
    if (index < 0 || index >= static_cast<int>(tiles.size()) ||
        !tiles[static_cast<size_t>(index)]) {
      continue;
    }
    Image* tile = tiles[static_cast<size_t>(index)].get();
    Transform& t = tile->transform();
    // Set to nothing before the tile is shown, or it would flash at its old size until its turn
    // comes.
    t.SetLocalScale(Vector3(0, 0, 1));
    tile->gameObject()->SetActive(true);
    Sequence pop = Sequence::Create();
    pop.Insert(k * 0.05f, DOScale(t, 1.2f, 0.35f));
    pop.Insert(k * 0.05f + 0.35f, DOScale(t, 1.0f, 0.2f));
    pop.SetUpdate(UpdateType::kUnscaled);
    // The rings burst at once for all tiles, without the stagger.
    if (HowPlayAnswer* answer = tile->gameObject()->GetComponent<HowPlayAnswer>()) {
      answer->PlayParticle();
    }
    k += 1;
  }
}

// Sweeps the tick in from empty; this needs the filled image type that the template sets.
void HowPlayDialog::FillTick() {
  if (Image* tick = correct.get()) {
    tick->gameObject()->SetActive(true);
    tick->SetFillAmount(0);
    DOFillAmount(*tick, 1, 0.35f);
  }
}

// One loop takes 0.5 seconds of rest, three moves of 0.5, a pause of 0.2 and 2.5 seconds to look
// at the result, 4.7 in all. It needs four circles and the finger, and does nothing without them.
void HowPlayDialog::DoPageOneAnim() {
  pageOneSequence.Kill();
  if (swipeLetterbgs.size() < 4 || !fingerPoint) return;
  const Ref<HowPlayDialog> self(this);
  Sequence& seq = pageOneSequence = Sequence::Create();
  // The sequence repeats without end, so each round first undoes what the last one showed.
  seq.AppendCallback([self] {
    HowPlayDialog* d = self.get();
    if (!d) return;
    Show(d->previewBg, false);
    SetSprite(d->previewBg, d->previewBgSprites, 0);
    Show(d->correct, false);
    for (const Ref<Text>& t : d->previewLetters) Show(t, false);
    for (const Ref<Image>& t : d->HorAnswerImgs) {
      Show(t, false);
      if (t) t->transform().SetLocalScale(Vector3(0, 0, 1));
    }
    if (d->HorAnsweContainer) d->HorAnsweContainer->SetActive(true);
    // Placed while still hidden, so the finger appears on the first circle and does not jump
    // there.
    d->fingerPoint->transform().SetPosition(WorldOf(d->swipeLetterbgs[0]));
  });
  seq.AppendInterval(0.5f);
  seq.AppendCallback([self] {
    HowPlayDialog* d = self.get();
    if (!d) return;
    Show(d->fingerPoint, true);
    Show(d->swipeLetterbgs[0], true);
    Show(d->previewBg, true);
    if (!d->previewLetters.empty()) Show(d->previewLetters[0], true);
    d->Layout(d->previewLetters);
    d->StartLine();
  });
  // The first circle was lit by the step above, so the moves start at the second.
  for (int i = 1; i < 4; ++i) FingerStep(seq, swipeLetterbgs, i, previewLetters, -1);
  seq.AppendInterval(0.2f);
  seq.AppendCallback([self] {
    HowPlayDialog* d = self.get();
    if (!d) return;
    d->HideCircles();
    // All four tiles, for the whole word; the preview takes sprite 1, the look of a found word.
    d->PopTiles(d->HorAnswerImgs, {0, 1, 2, 3});
    SetSprite(d->previewBg, d->previewBgSprites, 1);
    d->StopLine();
    Show(d->fingerPoint, false);
    d->FillTick();
  });
  seq.AppendInterval(2.5f);
  seq.SetLoops(-1).SetUpdate(UpdateType::kUnscaled);
}

void HowPlayDialog::DoPageTwoAnim() {
  pageTwoSequence.Kill();
  // The steps below index circles up to 3 and preview letters up to 5 without further tests, so
  // both counts are settled here.
  if (pageTwoswipeLetterbgs.size() < 4 || pageTwoPreviewLetters.size() < 6 || !fingerPoint) return;
  const Ref<HowPlayDialog> self(this);
  auto& circles = pageTwoswipeLetterbgs;
  auto& letters = pageTwoPreviewLetters;
  // Starts a word at circle `c` with preview letter `l`.
  auto begin = [self](int c, int l) {
    HowPlayDialog* d = self.get();
    if (!d) return;
    Show(d->pageTwoPreviewLetters[static_cast<size_t>(l)], true);
    Show(d->pageTwoswipeLetterbgs[static_cast<size_t>(c)], true);
    d->fingerPoint->transform().SetPosition(
        WorldOf(d->pageTwoswipeLetterbgs[static_cast<size_t>(c)]));
    Show(d->fingerPoint, true);
    Show(d->pageTwoPreviewBg, true);
    d->Layout(d->pageTwoPreviewLetters);
    d->StartLine();
  };
  // Ends a swipe but leaves the preview up, so the word and its verdict can be read until
  // ResetPreviews.
  auto endWord = [self] {
    HowPlayDialog* d = self.get();
    if (!d) return;
    d->HideCircles();
    d->StopLine();
    Show(d->fingerPoint, false);
  };
  Sequence& seq = pageTwoSequence = Sequence::Create();
  // Clears the tiles of both words for the new round; the previews were already cleared by the
  // last step or by NextPage.
  seq.AppendCallback([self] {
    HowPlayDialog* d = self.get();
    if (!d) return;
    for (const Ref<Image>& t : d->pageTwoAnswerImgs) {
      Show(t, false);
      if (t) t->transform().SetLocalScale(Vector3(0, 0, 1));
    }
    Show(d->correct, false);
    d->fingerPoint->transform().SetPosition(WorldOf(d->pageTwoswipeLetterbgs[0]));
  });
  seq.AppendInterval(0.5f);
  seq.AppendCallback([begin] { begin(0, 0); });
  // STAR goes over circles 0, 1, 3, 2. The first move leads from S to S and so only holds the
  // finger there for half a second.
  FingerStep(seq, circles, 0, letters, 0);
  FingerStep(seq, circles, 1, letters, 3);
  FingerStep(seq, circles, 3, letters, 4);
  FingerStep(seq, circles, 2, letters, 5);
  seq.AppendInterval(0.2f);
  seq.AppendCallback([self, endWord] {
    HowPlayDialog* d = self.get();
    if (!d) return;
    d->FillTick();
    // Tile 2, the A of STAR, gets a sprite of its own.
    if (d->pageTwoAnswerImgs.size() > 2) SetSprite(d->pageTwoAnswerImgs[2], d->answerBgSprite, 2);
    // Tiles 0 to 3 are the upper row, STAR.
    d->PopTiles(d->pageTwoAnswerImgs, {0, 1, 2, 3});
    SetSprite(d->pageTwoPreviewBg, d->previewBgSprites, 1);
    endWord();
  });
  seq.AppendInterval(1.5f);
  seq.AppendCallback([self] {
    if (!self) return;
    self->ResetPreviews();
  });
  seq.AppendInterval(1.0f);
  // TA, the wrong try: circle 1 with preview letter 3, then circle 3 with letter 4.
  seq.AppendCallback([begin] { begin(1, 3); });
  seq.AppendInterval(0.1f);
  seq.Append(DOMove(fingerPoint->transform(), WorldOf(circles[3]), 0.6f));
  seq.AppendCallback([self] {
    HowPlayDialog* d = self.get();
    if (!d) return;
    Show(d->pageTwoswipeLetterbgs[3], true);
    Show(d->pageTwoPreviewLetters[4], true);
    d->Layout(d->pageTwoPreviewLetters);
  });
  seq.AppendInterval(0.2f);
  seq.AppendCallback([self, endWord] {
    HowPlayDialog* d = self.get();
    if (!d) return;
    endWord();
    // Sprite 2 marks the word as wrong, and no tiles are popped for it.
    SetSprite(d->pageTwoPreviewBg, d->previewBgSprites, 2);
  });
  seq.AppendInterval(0.6f);
  seq.AppendCallback([self] {
    HowPlayDialog* d = self.get();
    if (!d || !d->error) return;
    Show(d->error, true);
    Sequence shake = Sequence::Create();
    // Three shakes of 0.1 seconds in a row, turning about the z axis.
    for (int i = 0; i < 3; ++i) {
      shake.Append(DOShakeRotation(d->error->transform(), 0.1f, Vector3(0, 0, 30), 10, 90, true));
    }
  });
  seq.AppendInterval(2.0f);
  seq.AppendCallback([self] {
    if (self) self->ResetPreviews();
  });
  seq.AppendInterval(1.0f);
  // RAT starts at circle 2 with preview letter 1, then takes A with letter 2 and T with letter 3.
  seq.AppendCallback([self, begin] {
    begin(2, 1);
    if (self) Show(self->correct, false);
  });
  FingerStep(seq, circles, 3, letters, 2);
  FingerStep(seq, circles, 1, letters, 3);
  seq.AppendCallback([self] {
    HowPlayDialog* d = self.get();
    if (!d) return;
    // Tiles 4 to 6 are the lower row, as the tiles are numbered on from one row to the next.
    d->PopTiles(d->pageTwoAnswerImgs, {4, 5, 6});
    SetSprite(d->pageTwoPreviewBg, d->previewBgSprites, 1);
  });
  seq.AppendInterval(0.2f);
  seq.AppendCallback(endWord);
  seq.AppendInterval(0.5f);
  seq.AppendCallback([self] {
    if (self) self->FillTick();
  });
  seq.AppendInterval(1.0f);
  // Also readies the preview for the next round, whose first step does not clear it.
  seq.AppendCallback([self] {
    if (self) self->ResetPreviews();
  });
  seq.AppendInterval(1.0f);
  seq.SetLoops(-1).SetUpdate(UpdateType::kUnscaled);
}

// Both demonstrations loop without end, so they are killed here before the base takes the dialog
// down.
void HowPlayDialog::Dispose() {
  for (const Ref<Button>& b : {closeButton, _leftBtn, _rightBtn}) {
    if (b) b->onClick().RemoveAllListeners();
  }
  KillDemos();
  DialogBaseT<DialogContextBase>::Dispose();
}

// ---- the template ----

namespace {

// Carries the parts of a page from BuildPage to the template, which hands them to the dialog as
// Refs.
struct Page {
  SceneObject* root = nullptr;
  CanvasGroup* wheel = nullptr;
  std::vector<Ref<Image>> circles;
  Image* previewBg = nullptr;
  std::vector<Ref<Text>> preview;
  SceneObject* answers = nullptr;
  std::vector<Ref<Image>> tiles;
};

Image* Tile(SceneObject* parent, int i, char letter, Vector2 at) {
  Image* tile = UiKit::Picture(parent, "Tile" + std::to_string(i), "Sprites/btn_secondary",
                               {kTileSize, kTileSize}, at);
  Text* text = UiKit::Label(tile->gameObject(), "Letter", std::string(1, letter), TextStyle::kTitle,
                            {kTileSize, kTileSize});
  text->SetFontSize(Style::kFontButton);
  text->SetColor(Style::kSurface);
  HowPlayAnswer* answer = tile->gameObject()->AddComponent<HowPlayAnswer>();
  Image* ring = UiKit::Picture(tile->gameObject(), "Sparkle", "Sprites/ring_highlight",
                               {kTileSize * 1.3f, kTileSize * 1.3f});
  // Clear until PlayParticle gives it some alpha.
  ring->SetColor(Style::kCoinGold.WithAlpha(0));
  answer->part_1 = Ref<SceneObject>(ring->gameObject());
  return tile;
}

// Builds one page: the answer rows on top, the preview below them and the wheel at the bottom. The
// circles string must have at least four letters, and rows must not be empty strings.
Page BuildPage(SceneObject* strip, int index, const char* circles, const char* preview,
               const std::vector<std::string>& rows) {
  Page page;
  page.root = UiKit::Node("Page" + std::to_string(index), strip, {kPageWidth, kPageHeight});
  RectTransform* rt = RectTransform::Of(*page.root);
  rt->SetAnchors({0, 0.5f}, {0, 0.5f});
  // Measured from the strip's left edge to the page's centre, so page 0 fills the first page width
  // and page 1 the second.
  rt->SetAnchoredPosition({kPageWidth / 2 + kPageWidth * static_cast<float>(index), 0});

  page.answers = UiKit::Node("Answers", page.root, {kPageWidth, 240});
  RectTransform::Of(*page.answers)->SetAnchoredPosition({0, 300});
  int t = 0;
  // Two rows stand at 55 and 55 - 110 = -55, evenly about the middle; a single row stands at 0.
  float y = rows.size() > 1 ? 55 : 0;
  for (const std::string& row : rows) {
    // Centres a row at 106 per tile: four letters start at -159, three at -106.
    float x = -(kTileSize + 10) * static_cast<float>(row.size() - 1) / 2;
    for (char c : row) {
      page.tiles.emplace_back(Tile(page.answers, t++, c, {x, y}));
      x += kTileSize + 10;
    }
    y -= kTileSize + 14;
  }

  SceneObject* previewRoot = UiKit::Node("Preview", page.root, {420, 90});
  RectTransform::Of(*previewRoot)->SetAnchoredPosition({0, 110});
  page.previewBg = UiKit::Panel(previewRoot, "Bg", {420, 90}, "Sprites/word_preview");
  UiKit::Stretch(page.previewBg->gameObject());
  for (int i = 0; preview[i]; ++i) {
    // The letters all start in the same place; Layout spreads the shown ones.
    Text* letter = UiKit::Label(previewRoot, "Letter" + std::to_string(i),
                                std::string(1, preview[i]), TextStyle::kTitle, {70, 90});
    letter->SetFontSize(Style::kFontButton);
    page.preview.emplace_back(letter);
  }

  SceneObject* wheel = UiKit::Node("Wheel", page.root, {360, 360});
  RectTransform::Of(*wheel)->SetAnchoredPosition({0, -200});
  page.wheel = wheel->AddComponent<CanvasGroup>();
  UiKit::Picture(wheel, "Disc", "Sprites/wheel_disc", {360, 360});
  // Letters round the disc: top, right, bottom, left.
  const Vector2 spots[4] = {
      {0, kWheelRadius}, {kWheelRadius, 0}, {0, -kWheelRadius}, {-kWheelRadius, 0}};
  for (int i = 0; i < 4; ++i) {
    Image* circle = UiKit::Picture(wheel, "Circle" + std::to_string(i), "Sprites/letter_circle",
                                   {kCircleSize, kCircleSize}, spots[i]);
    circle->SetColor(Style::kAccent);
    page.circles.emplace_back(circle);
    // The letter hangs on the wheel and not on its circle, so it stays readable while the circle
    // is hidden.
    Text* letter = UiKit::Label(wheel, "Letter" + std::to_string(i), std::string(1, circles[i]),
                                TextStyle::kTitle, {kCircleSize, kCircleSize});
    letter->SetColor(Style::kTextDark);
    RectTransform::Of(letter->object())->SetAnchoredPosition(spots[i]);
  }
  return page;
}

}  // namespace

void HowPlayDialog::RegisterTemplate() {
  RegisterDialog<HowPlayDialog>(
      DialogNames::HowPlayDialog,
      [] {
        DialogOptions o = DialogOptions::Modal("How to play");
        // 900 for the pages and 260 more for the rest, 1160 in all.
        o.minHeight = kPageHeight + 260;
        return o;
      }(),
      [](DialogFrame& frame, HowPlayDialog& d) {
        d.closeButton = Ref<Button>(frame.closeButton());
        SceneObject* pages = frame.AddBlock("Pages", kPageHeight);
        RectTransform::Of(*pages)->SetSizeDelta({kPageWidth, kPageHeight});
        // Clips the strip, which is two pages wide, to the one page in view.
        pages->AddComponent<RectMask2D>();
        SceneObject* strip = UiKit::Node("Content", pages, {kPageWidth * 2, kPageHeight});
        RectTransform* srt = RectTransform::Of(*strip);
        // With the pivot on the left edge, the strip's x is that edge, as PageX and the pages' own
        // places expect.
        srt->SetPivot({0, 0.5f});
        srt->SetAnchoredPosition({HowPlay_PageTurningAnim::PageX(0, 0), 0});
        Page one = BuildPage(strip, 0, kPageOneLetters, kPageOneLetters, {kPageOneLetters});
        // The answers are split at the fourth letter into STAR and RAT.
        Page two = BuildPage(strip, 1, kPageTwoCircles, kPageTwoPreview,
                             {std::string(kPageTwoAnswers, kPageTwoFirstRow),
                              std::string(kPageTwoAnswers + kPageTwoFirstRow)});
        d.pan_1 = Ref<CanvasGroup>(one.wheel);
        d.pan_2 = Ref<CanvasGroup>(two.wheel);
        // The dialog opens on page one, so the second wheel waits clear until NextPage fades it
        // in.
        two.wheel->SetAlpha(0);
        d.swipeLetterbgs = one.circles;
        d.previewBg = Ref<Image>(one.previewBg);
        d.previewLetters = one.preview;
        d.HorAnsweContainer = Ref<SceneObject>(one.answers);
        d.HorAnswerImgs = one.tiles;
        d.pageTwoswipeLetterbgs = two.circles;
        d.pageTwoPreviewBg = Ref<Image>(two.previewBg);
        d.pageTwoPreviewLetters = two.preview;
        d.pageTwoAnswerImgs = two.tiles;
        // By index: 0 while swiping, 1 for a found word, 2 for a wrong one.
        d.previewBgSprites = {"Sprites/word_preview", "Sprites/btn_primary", "Sprites/red_dot"};
        d.answerBgSprite = {"Sprites/btn_secondary", "Sprites/btn_secondary", "Sprites/btn_accent"};

        // The verdicts beside the preview, on both pages.
        SceneObject* view = frame.body();
        d.correct = Ref<Image>(UiKit::Picture(view, "Correct", "Sprites/circle", {80, 80}));
        d.correct->SetColor(Style::kSuccess);
        // FillTick sweeps the fill amount, which shows only on a filled image.
        d.correct->SetType(ImageType::kFilled);
        UiKit::Label(d.correct->gameObject(), "Mark", "\xE2\x9C\x93", TextStyle::kTitle, {80, 80})
            ->SetColor(Style::kSurface);
        d.error = Ref<Image>(UiKit::Picture(view, "Error", "Sprites/circle", {80, 80}));
        d.error->SetColor(Style::kDanger);
        UiKit::Label(d.error->gameObject(), "Mark", "\xE2\x9C\x97", TextStyle::kTitle, {80, 80})
            ->SetColor(Style::kSurface);

        Button* left = UiKit::MakeButton(view, "LeftButton", "<", ButtonKind::kSecondary);
        Button* right = UiKit::MakeButton(view, "RightButton", ">", ButtonKind::kSecondary);
        SceneObject* dots = UiKit::Node("Dots", view, {120, 30});
        for (int i = 0; i < 2; ++i) {
          d.lightDots.emplace_back(UiKit::Picture(dots, "Dot" + std::to_string(i), "Sprites/circle",
                                                  {26, 26},
                                                  {-25.0f + 50.0f * static_cast<float>(i), 0}));
        }
        d._leftBtn = Ref<Button>(left);
        d._rightBtn = Ref<Button>(right);

        HowPlay_PageTurningAnim* turner = pages->AddComponent<HowPlay_PageTurningAnim>();
        turner->content = TransformRef<RectTransform>(srt);
        turner->leftButton = d._leftBtn;
        turner->rightButton = d._rightBtn;
        d._pageTurningAnim = Ref<HowPlay_PageTurningAnim>(turner);

        SceneObject* lineObject = UiKit::Node("SwipeLine", view, {10, 10});
        LineRenderer* line = lineObject->AddComponent<LineRenderer>();
        line->SetWidth(0.16f);
        // One above the dialogs' sorting order, so the line is drawn over the pages.
        line->SetSortingOrder(UiKit::kDialogSortingOrder + 1);
        // No points yet, so nothing shows before the first swipe.
        line->SetPositionCount(0);
        d._lineDrawer = Ref<LineDrawerInDialog>(lineObject->AddComponent<LineDrawerInDialog>());

        d.fingerPoint = Ref<Image>(UiKit::Picture(view, "Finger", "Sprites/circle", {70, 70}));
        d.fingerPoint->SetColor(Style::kSurface.WithAlpha(0.85f));
        frame.AddSpace(Style::kSpaceM);
        // Placed after the frame has laid out the pages: beside and under them.
        const auto place = [&](SceneObject* o, Vector2 at) {
          RectTransform* r = RectTransform::Of(*o);
          r->SetAnchors({0.5f, 1}, {0.5f, 1});
          r->SetAnchoredPosition(at);
        };
        place(d.correct->gameObject(),
              {260, -(Style::kDialogPadding + 140 + kPageHeight / 2 - 110)});
        place(d.error->gameObject(), {260, -(Style::kDialogPadding + 140 + kPageHeight / 2 - 110)});
        // The turning buttons stand left and right at the pages' middle height.
        place(left->gameObject(), {-390, -(Style::kDialogPadding + 140 + kPageHeight / 2)});
        place(right->gameObject(), {390, -(Style::kDialogPadding + 140 + kPageHeight / 2)});
        RectTransform::Of(*left->gameObject())->SetSizeDelta({90, 120});
        RectTransform::Of(*right->gameObject())->SetSizeDelta({90, 120});
        // The full page height and 30 more put the dots just below the pages.
        place(dots, {0, -(Style::kDialogPadding + 140 + kPageHeight + 30)});
      });
}

}  // namespace qv

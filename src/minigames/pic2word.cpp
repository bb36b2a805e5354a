/*
 * Runs a heart-limited round game on a clock and, on top of it, a board where lines are drawn
 * between pictures and words. The controller takes a level from its shuffled source and feeds it
 * to the board, which deals frames and judges each finished line. Board and controller talk
 * through two bus events: ROUND_WILL_FINISH stops the clock and scores, then ROUND_FINISHED leads
 * to the next round or the game-over dialog. That order matters, and on a decided pair the second
 * event waits until the tick or cross has faded.
 */
#include "minigames/pic2word.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "core/events/app_event_dispatcher.h"
#include "core/events/event_names.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "core/util/collection_ext.h"
#include "engine/data/json_record.h"
#include "engine/fx/line_renderer.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/resources.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_hit_test.h"
#include "engine/util/log.h"
#include "minigames/mode_dialogs.h"
#include "ui/audio/sound_helper.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {

// ---- shared ----

float PictureRoundDuration(PlayMode mode, int round) {
  struct Row {
    int lastRound;
    float line, imagine, find;
  };
  // Rows must stay in rising order of lastRound, because the first row that reaches the round
  // wins. Round 12 passes the rows ending at 4 and 9 and stops at 14, giving Find 10 seconds. The
  // INT_MAX row catches every later round, so the return after the loop is never reached.
  static constexpr Row kRows[] = {
      {4, 6.5f, 11.5f, 14}, {9, 5.8f, 10.8f, 12},    {14, 4.8f, 9.8f, 10}, {19, 4.0f, 9.0f, 8},
      {29, 3.2f, 8.2f, 7},  {49, 2.9f, 7.9f, 6},     {79, 2.7f, 7.7f, 5},  {99, 2.5f, 7.5f, 5},
      {149, 2.3f, 7.3f, 5}, {INT_MAX, 2.0f, 7.0f, 5}};
  for (const Row& row : kRows) {
    if (round > row.lastRound) continue;
    switch (mode) {
      case PlayMode::Imagine:
        return row.imagine;
      case PlayMode::Find:
        return row.find;
      default:
        return row.line;
    }
  }
  return kRows[0].line;
}

std::optional<std::string> WordPicturePath(const std::string& name) {
  // A slash or a dot is refused, so a level can name only a direct child of WordPictures, without
  // an extension. The returned path has no extension either.
  if (name.empty() || name.find('/') != std::string::npos || name.find('.') != std::string::npos) {
    return std::nullopt;
  }
  std::string path = "WordPictures/" + name;
  if (!Resources::ResolvePath(path, {".png"})) return std::nullopt;
  return path;
}

void ShowRoundMark(const Ref<SceneObject>& mark, std::optional<Vector3> at,
                   std::function<void()> done) {
  // Without a template, or with one that has no Image, `done` runs before this function returns.
  // Callers must therefore have their state settled before they call.
  SceneObject* original = mark.get();
  if (!original) {
    if (done) done();
    return;
  }
  SceneObject* copy = SceneObject::Instantiate(*original, original->parent());
  // The template itself is kept inactive, so its copy has to be switched on.
  copy->SetActive(true);
  if (at) copy->transform().SetPosition(*at);
  Image* image = copy->GetComponent<Image>();
  if (!image) {
    SceneObject::Destroy(copy);
    if (done) done();
    return;
  }
  image->SetAlpha(0);
  // The callback holds a Ref and not the raw pointer, so it can tell whether the copy still exists
  // 1.2 seconds later. The copy is destroyed before `done` runs, since `done` may deal a new
  // board.
  Ref<SceneObject> copyRef(copy);
  Sequence s = Sequence::Create();
  s.Append(DOFade(*image, 1, 0.1f));
  s.AppendInterval(1.f);
  s.Append(DOFade(*image, 0, 0.1f));
  s.AppendCallback([copyRef, done = std::move(done)] {
    if (copyRef) SceneObject::Destroy(copyRef.get());
    if (done) done();
  });
  LinkTo(s, *copy);
}

// ---- TimedRoundController ----

void TimedRoundController::Initialize() {
  HookCommon();
  // The flag lets Initialize run twice without adding the listeners twice; a second registration
  // would score and advance each round double. Deinitialize clears it so that a later Initialize
  // listens again.
  if (listening_) return;
  listening_ = true;
  auto& bus = AppGlobals::EventDispatcher();
  bus.AddEventListener(EventNames::ROUND_WILL_FINISH, this,
                       &TimedRoundController::OnRoundWillFinish);
  bus.AddEventListener(EventNames::ROUND_FINISHED, this, &TimedRoundController::OnRoundFinished);
}

void TimedRoundController::Deinitialize() {
  UnhookCommon();
  if (!listening_) return;
  listening_ = false;
  auto& bus = AppGlobals::EventDispatcher();
  bus.RemoveEventListener(EventNames::ROUND_WILL_FINISH, this,
                          &TimedRoundController::OnRoundWillFinish);
  bus.RemoveEventListener(EventNames::ROUND_FINISHED, this, &TimedRoundController::OnRoundFinished);
}

Task TimedRoundController::DoAsyncAction() {
  // The reason for a failure is only stored here; DidLoad shows it. An empty string means there is
  // something to play.
  loadError = LoadLevelSource();
  co_return;
}

void TimedRoundController::NewGame() {
  // The clock goes first, so a count-down left from the previous game cannot run out in the new
  // one.
  if (FrameTimer* timer = frameTimer.get()) timer->Stop();
  score = 0;
  RefreshScoreTexts();
  totalTime = 0;
  correctCount = 0;
  roundLevel = 1;
  // The rounds remaining are the hearts, so RefreshHearts has to come after this assignment.
  remainingRounds = totalRounds;
  RefreshHearts();
  if (Text* t = guideText.get()) t->gameObject()->SetActive(true);
  if (SceneObject* mask = maskImage.get()) mask->SetActive(false);
  if (StartAnalyticsEveryGame()) RecordModeEvent(Mode(), "_mode_show");
}

void TimedRoundController::WillLoad() { NewGame(); }

void TimedRoundController::DidLoad() {
  if (!loadError.empty()) {
    ShowLoadError();
    return;
  }
  // A level may be left over from the previous game, so a new one is taken explicitly.
  // SetUpRound(false) then plays it, and tries again by itself if none was obtained.
  TakeNextLevel();
  SetUpRound(false);
  AfterFirstRound();
}

void TimedRoundController::SetUpRound(bool takeNext) {
  if (TimeProgress* bar = progressBar.get()) bar->Reset();
  if (Image* heart = heartInProgressBar.get()) heart->SetAlpha(1);
  // Short-circuiting matters: TakeNextLevel runs only when a new level is wanted or none is held,
  // so replaying a level does not use up another. If the take fails, the round stops here with
  // neither board nor clock.
  if ((takeNext || !HasLevel()) && !TakeNextLevel()) {
    loadError = "no level to deal";
    ShowLoadError();
    return;
  }
  FeedBoard();
  if (Text* t = guideText.get()) t->gameObject()->SetActive(roundLevel <= 1);
  // Round 1 runs without a clock and with the guide text on, leaving time to learn the game.
  if (roundLevel > 1) StartRoundTimer();
}

void TimedRoundController::ContinueLoad() {
  if (FrameTimer* timer = frameTimer.get()) timer->Stop();
  // Unlike NewGame, this keeps the score, the total time and the correct count. The round number
  // returns to 1, so the first round after continuing has no clock, and the level that was on the
  // board is dealt again.
  roundLevel = 1;
  remainingRounds = totalRounds;
  RefreshHearts();
  if (SceneObject* mask = maskImage.get()) mask->SetActive(false);
  SetUpRound(false);
}

void TimedRoundController::OnRoundWillFinish(AppEvent<bool>& event) {
  const bool won = event.data();
  // The clock stops as soon as the round is decided, well before ROUND_FINISHED, so that it does
  // not run on while the mark is showing.
  if (FrameTimer* timer = frameTimer.get()) timer->Stop();
  AfterRoundWillFinish(won);
  ScoreRound(won);
}

void TimedRoundController::OnRoundFinished(AppEvent<bool>& event) {
  // True from FinishRound ends the game; otherwise the next round starts with a fresh level.
  if (FinishRound(event.data())) {
    ShowGameOverDialog();
    return;
  }
  SetUpRound(true);
}

void TimedRoundController::OnRoundTimeUp() { TimeOut(); }

void TimedRoundController::TimeOut() {
  auto& bus = AppGlobals::EventDispatcher();
  // Both events are needed and in this order: the first scores the round as lost, the second moves
  // the game on.
  bus.DispatchEventWith(EventNames::ROUND_WILL_FINISH, false);
  bus.DispatchEventWith(EventNames::ROUND_FINISHED, false);
}

// ---- level source ----

std::string Pic2WordLevelSource::LoadLevels() {
  // A reload starts from nothing, so a failed read leaves no levels from an earlier one.
  levels.clear();
  std::string error;
  std::optional<PicLevels> file = ReadClubLevels<PicLevels>(kPath, textOverride, &error);
  if (!file) return error;
  for (size_t i = 0; i < file->levels.size(); ++i) {
    PicLevelConfig& level = file->levels[i];
    // One bad pair rejects the whole level, and `bad` holds the last reason found. The other
    // levels of the file still load.
    std::string bad;
    if (level.items.empty()) bad = "no pairs";
    for (const PicElementData& item : level.items) {
      if (item.word.empty() || item.images.empty()) bad = "a pair without word or picture";
      for (const std::string& name : item.images) {
        if (!WordPicturePath(name)) bad = "no picture \"" + name + "\"";
      }
    }
    if (!bad.empty()) {
      Log::Warning(std::string("club: ") + kPath + " level " + std::to_string(i) +
                   " skipped: " + bad);
      continue;
    }
    // The level is moved out of the file's list, so `level` must not be read after this.
    levels.push_back(std::make_shared<PicLevelConfig>(std::move(level)));
  }
  NewSession();
  return levels.empty() ? std::string(kPath) + " has no playable level" : std::string();
}

void Pic2WordLevelSource::NewSession() {
  z = 0;
  CollectionExt::Shuffle(levels);
}

std::shared_ptr<PicLevelConfig> Pic2WordLevelSource::GetNextLevel() {
  // This check has to come first: with no levels, a new session would still leave index 0 out of
  // range.
  if (levels.empty()) return nullptr;
  // Every level is dealt once before any repeats. With three levels the fourth call finds z at 3,
  // reshuffles and deals index 0, which can happen to be the level just played.
  if (z >= static_cast<int>(levels.size())) NewSession();
  return levels[static_cast<size_t>(z++)];
}

// ---- frames ----

void PicFrame::SetConfig(const PicElementData& data) {
  Config = data;
  const int m = static_cast<int>(data.images.size());
  const int s = static_cast<int>(images.size());
  // Heights by picture count for a frame of three slots: one picture sits at 0, two at 100 and
  // -80, three at 130, 0 and -130. Pictures beyond the number of slots are not shown.
  float top = 0, step = 0;
  if (m == 2 || (m >= 3 && m < s)) {
    top = 100, step = -180;
  } else if (m >= 3) {
    top = 130, step = -130;
  }
  for (int k = 0; k < s; ++k) {
    Image* slot = images[static_cast<size_t>(k)].get();
    if (!slot) continue;
    slot->gameObject()->SetActive(k < m);
    if (k >= m) continue;
    RectTransform* rt = RectTransform::Of(*slot->gameObject());
    rt->SetAnchoredPosition({rt->anchoredPosition().x, top + step * static_cast<float>(k)});
    const std::string& name = data.images[static_cast<size_t>(k)];
    std::optional<std::string> path = spriteProvider ? spriteProvider(name) : std::nullopt;
    slot->SetSpritePath(path ? *path : std::string());
    slot->SetNativeSize();
    const Vector2 size = rt->sizeDelta();
    // Frames with several pictures cap the width at 150 and keep the proportions: 300 by 200
    // becomes 150 by 100. The size is read after SetNativeSize, because the slot may still have
    // that of an earlier picture.
    if (m >= 2 && size.x > 150) rt->SetSizeDelta({150, size.y * 150 / size.x});
  }
}

void WordFrame::SetWord(const std::string& word) {
  Word = word;
  if (Text* t = wordText.get()) t->SetText(word);
}

// ---- board ----

namespace {

Vector3 DotOf(const Ref<SceneObject>& dot, const Component& frame) {
  // A frame without a dot is joined at its own position.
  if (SceneObject* d = dot.get()) return d->transform().position();
  return frame.transform().position();
}

void ScaleFrame(SceneObject& frame, SceneObject* dot, float scale) {
  // The dot is divided by the same factor, so it keeps its size while its frame shrinks: at 0.8
  // its own scale becomes 1.25, and 0.8 times 1.25 is 1. The scale must not be zero.
  const Vector3 s = frame.transform().localScale();
  frame.transform().SetLocalScale({s.x * scale, s.y * scale, s.z});
  if (dot) {
    const Vector3 d = dot->transform().localScale();
    dot->transform().SetLocalScale({d.x / scale, d.y / scale, d.z});
  }
}

void SlideIn(SceneObject& frame, float distance, float time) {
  Transform& t = frame.transform();
  // The position at the time of the call is the destination, so a frame has to be placed before it
  // is slid in.
  const Vector3 at = t.position();
  t.SetPosition({at.x + distance, at.y, at.z});
  LinkTo(DOMoveX(t, at.x, time), frame);
}

}  // namespace

std::unique_ptr<Component> Pic2WordOperatingZone::Clone() const {
  // Only the two frame factories are carried over; the marks, the hand and all round state start
  // empty in the copy.
  auto copy = std::make_unique<Pic2WordOperatingZone>();
  copy->picFramePrefab = picFramePrefab;
  copy->wordFramePrefab = wordFramePrefab;
  return copy;
}

std::optional<std::string> Pic2WordOperatingZone::GetImageSprite(const std::string& name) const {
  return WordPicturePath(name);
}

void Pic2WordOperatingZone::SetData(std::shared_ptr<PicLevelConfig> level) {
  levelConfig = std::move(level);
  matchedCount = 0;
  roundOver = false;
  startPicFrame = {};
  startWordFrame = {};
  isConnecting = false;
  // The pairs are raw pointers to the old frames. They are dropped with the round, or a new frame
  // at a reused address could pass for one already joined.
  joined.clear();
  lineRenderer = {};
  for (Ref<SceneObject>& line : lines) {
    if (line) SceneObject::Destroy(line.get());
  }
  lines.clear();
  // The old frames slide out to the left and go.
  for (Ref<SceneObject>& frame : frameCellObjects) {
    SceneObject* f = frame.get();
    if (!f) continue;
    // Each old frame is destroyed by its own tween when it has left. The list can therefore be
    // cleared at once and refilled while the old frames are still moving.
    Transform& t = f->transform();
    Ref<SceneObject> ref = frame;
    Tween out = DOMoveX(t, t.position().x - kSlide, kSlideTime);
    out.OnComplete([ref] {
      if (ref) SceneObject::Destroy(ref.get());
    });
    LinkTo(out, *f);
  }
  frameCellObjects.clear();
  guidePicFrame = {};
  guideWordFrame = {};
  // The old board is already cleared at this point, so a null level leaves it empty.
  if (!levelConfig || !picFramePrefab || !wordFramePrefab) return;

  const int n = std::min<int>(3, static_cast<int>(levelConfig->items.size()));
  // `order` gives each word its column. With {2, 0, 1} on a three-column board, word 0 stands at
  // 340, word 1 at -340 and word 2 at 0, while the pictures keep the level's order.
  std::vector<int> order;
  for (int k = 0; k < n; ++k) order.push_back(k);
  CollectionExt::Shuffle(order);
  // Two columns stand at -240 and 240 in full size; three stand at -340, 0 and 340, scaled to 0.8
  // to fit.
  const float spacing = n == 2 ? 480.f : 340.f;
  const float first = n == 2 ? -240.f : -340.f;
  const float scale = n == 2 ? 1.f : 0.8f;
  auto self = Ref<Pic2WordOperatingZone>(this);
  for (int k = 0; k < n; ++k) {
    SceneObject* picObject = picFramePrefab(gameObject());
    picObject->SetName("PicFrame" + std::to_string(k));
    PicFrame* pic = picObject->GetComponent<PicFrame>();
    // This has to be set before SetConfig, which asks it for each picture's path. The frame keeps
    // the function, so it captures a Ref that can be checked and not a bare `this`.
    pic->spriteProvider = [self](const std::string& name) -> std::optional<std::string> {
      if (!self) return std::nullopt;
      return self->GetImageSprite(name);
    };
    pic->SetConfig(levelConfig->items[static_cast<size_t>(k)]);
    RectTransform* prt = RectTransform::Of(*picObject);
    prt->SetAnchoredPosition({first + spacing * static_cast<float>(k), prt->anchoredPosition().y});
    ScaleFrame(*picObject, pic->dotTransorm.get(), scale);
    frameCellObjects.emplace_back(picObject);

    SceneObject* wordObject = wordFramePrefab(gameObject());
    wordObject->SetName("WordFrame" + std::to_string(k));
    WordFrame* word = wordObject->GetComponent<WordFrame>();
    word->SetWord(levelConfig->items[static_cast<size_t>(k)].word);
    RectTransform* wrt = RectTransform::Of(*wordObject);
    wrt->SetAnchoredPosition({first + spacing * static_cast<float>(order[static_cast<size_t>(k)]),
                              wrt->anchoredPosition().y});
    ScaleFrame(*wordObject, word->dotTransorm.get(), scale);
    frameCellObjects.emplace_back(wordObject);
    // A picture and a word made in the same pass belong together, so the first pass gives the
    // guide a correct pair to show.
    if (k == 0) {
      guidePicFrame = Ref<PicFrame>(pic);
      guideWordFrame = Ref<WordFrame>(word);
    }
    SlideIn(*picObject, kSlide, kSlideTime);
    SlideIn(*wordObject, kSlide, kSlideTime);
  }
  // The marks and the hand stay above the frames.
  for (const Ref<SceneObject>& o : {correctMark, errorMark, guideHand}) {
    if (SceneObject* obj = o.get()) obj->SetAsLastSibling();
  }
}

void Pic2WordOperatingZone::ShowGuide() {
  SceneObject* hand = guideHand.get();
  if (!hand || !guidePicFrame || !guideWordFrame) return;
  // An earlier guide is stopped first, otherwise two sequences would pull at the same hand.
  guide_.Kill();
  hand->SetActive(true);
  Ref<Pic2WordOperatingZone> self(this);
  // Moves the hand to the fraction t of the way from picture dot to word dot. Both dots are read
  // anew at each step, so the path stays right while the frames are still sliding in.
  auto place = [self](float t) {
    if (!self || !self->guideHand || !self->guidePicFrame || !self->guideWordFrame) return;
    const Vector3 a = DotOf(self->guidePicFrame->dotTransorm, *self->guidePicFrame);
    const Vector3 b = DotOf(self->guideWordFrame->dotTransorm, *self->guideWordFrame);
    self->guideHand->transform().SetPosition(a + (b - a) * t);
  };
  guide_ = Sequence::Create();
  for (int i = 0; i < 3; ++i) {
    // Each of the three 1.5-second passes has its own progress value, shared by its callback,
    // getter and setter, and put back to 0 as the pass begins.
    auto progress = std::make_shared<float>(0.f);
    guide_.AppendCallback([place, progress] {
      *progress = 0;
      place(0);
    });
    guide_.Append(DOFloat(
        *this, [progress] { return *progress; },
        [place, progress](float v) {
          *progress = v;
          place(v);
        },
        1.f, 1.5f));
  }
  guide_.AppendCallback([self] {
    if (!self) return;
    if (SceneObject* h = self->guideHand.get()) h->SetActive(false);
    // The guide is recorded as done at the end of the sequence, not when it starts.
    PrefsStore::SetBool(kGuideKey, true);
  });
  LinkTo(guide_, *this);
}

void Pic2WordOperatingZone::SetTimeOut() {
  auto& bus = AppGlobals::EventDispatcher();
  bus.DispatchEventWith(EventNames::ROUND_WILL_FINISH, false);
  // The flag is set before the second event. That event makes the controller deal the next level,
  // and SetData clears the flag; setting it afterwards could leave the new board refusing presses.
  roundOver = true;
  bus.DispatchEventWith(EventNames::ROUND_FINISHED, false);
}

void Pic2WordOperatingZone::OnPointerDown(PointerEventData& data) { Press(data.position); }

void Pic2WordOperatingZone::OnPointerUp(PointerEventData& data) { Release(data.position); }

void Pic2WordOperatingZone::Press(Vector2 screen) {
  SceneObject* hit = UiHitTest::TaggedUnder(screen, {"LetterBox", "Block"});
  if (!hit) return;
  WordFrame* word = hit->CompareTag("LetterBox") ? hit->GetComponent<WordFrame>() : nullptr;
  PicFrame* pic = hit->CompareTag("Block") ? hit->GetComponent<PicFrame>() : nullptr;
  if (!word && !pic) return;
  // Once the round is decided no line is started, so isConnecting stays false and the matching
  // release does nothing.
  if (!isConnecting && !roundOver) {
    SceneObject* lineObject = SceneObject::Create("Line", gameObject());
    LineRenderer* line = lineObject->AddComponent<LineRenderer>();
    const Color orange = Color::FromBytes(0xFF, 0x7E, 0x00);
    line->SetStartColor(orange);
    line->SetEndColor(orange);
    line->SetWidth(0.2f);
    line->SetSortingOrder(1);
    const Vector3 dot = word ? DotOf(word->dotTransorm, *word) : DotOf(pic->dotTransorm, *pic);
    startPos = Vector3(dot.x, dot.y, 0);
    // Both ends begin on the dot, giving a line of no length until Update pulls the second end to
    // the pointer.
    line->SetPositions({startPos, startPos});
    lineRenderer = Ref<LineRenderer>(line);
    lines.emplace_back(lineObject);
    isConnecting = true;
  }
  // One of the two is set and the other emptied. Release reads from this which row the line
  // started in.
  startPicFrame = pic ? Ref<PicFrame>(pic) : Ref<PicFrame>();
  startWordFrame = word ? Ref<WordFrame>(word) : Ref<WordFrame>();
}

void Pic2WordOperatingZone::Update() {
  if (!isConnecting) return;
  if (LineRenderer* line = lineRenderer.get()) {
    line->SetPositions({startPos, UiHitTest::WorldPoint(Input::pointerPosition())});
  }
}

void Pic2WordOperatingZone::Release(Vector2 screen) {
  if (!isConnecting) return;
  isConnecting = false;
  SceneObject* hit = UiHitTest::TaggedUnder(screen, {"LetterBox", "Block"});
  PicFrame* pic = nullptr;
  WordFrame* word = nullptr;
  Vector3 end;
  // A line counts only if it ends in the other row. Going from picture to picture matches neither
  // branch, leaves both pointers null and removes the line below without costing the round.
  if (hit && hit->CompareTag("LetterBox") && startPicFrame) {
    word = hit->GetComponent<WordFrame>();
    pic = startPicFrame.get();
    if (word) end = DotOf(word->dotTransorm, *word);
  } else if (hit && hit->CompareTag("Block") && startWordFrame) {
    pic = hit->GetComponent<PicFrame>();
    word = startWordFrame.get();
    if (pic) end = DotOf(pic->dotTransorm, *pic);
  }
  const bool again =
      pic && word &&
      std::find(joined.begin(), joined.end(),
                std::pair<const PicFrame*, const WordFrame*>(pic, word)) != joined.end();
  LineRenderer* line = lineRenderer.get();
  // A round decided meanwhile (the clock ran out) or a pair joined before takes no line.
  if (!pic || !word || roundOver || again) {
    if (line) {
      SceneObject* o = line->gameObject();
      // The entry is taken out of `lines` while its object still exists, then the object is
      // destroyed.
      lines.erase(std::remove(lines.begin(), lines.end(), Ref<SceneObject>(o)), lines.end());
      SceneObject::Destroy(o);
    }
    lineRenderer = {};
    return;
  }
  CheckPair(*pic, *word);
  // Right or wrong, a judged line stays on the board, its end snapped to the dot; SetData removes
  // it with the next level.
  if (line) line->SetPositions({startPos, Vector3(end.x, end.y, 0)});
  lineRenderer = {};
}

bool Pic2WordOperatingZone::CheckPair(PicFrame& picture, WordFrame& word) {
  auto& bus = AppGlobals::EventDispatcher();
  const int items = levelConfig ? static_cast<int>(levelConfig->items.size()) : 0;
  // Pairs match by the text of the word, not by position, so frames that share a word accept each
  // other.
  if (picture.Config.word == word.Word) {
    joined.emplace_back(&picture, &word);
    ++matchedCount;
    // With three pairs, the first two right answers only show a tick; the third announces the win
    // and ends the round after its tick.
    if (matchedCount < items) {
      ShowMark(true, picture, roundOver);
    } else {
      bus.DispatchEventWith(EventNames::ROUND_WILL_FINISH, true);
      roundOver = true;
      ShowMark(true, picture, true);
    }
    return true;
  }
  bus.DispatchEventWith(EventNames::ROUND_WILL_FINISH, false);
  // Set before the mark is shown, so no new line can start during the time it is on screen.
  roundOver = true;
  ShowMark(false, picture, true);
  return false;
}

void Pic2WordOperatingZone::ShowMark(bool right, const PicFrame& over, bool over_round) {
  if (right) {
    if (SceneObject* hand = guideHand.get()) hand->SetActive(false);
  }
  SoundHelper::PlaySound(right ? "TrueWord" : "Error", 1);
  const Vector3 at = over.transform().position() + Vector3(0, 0.3f, 0);
  // The callback captures just the two flags, so it does not need the board to exist when it runs.
  // For a pair that decides nothing it does nothing.
  ShowRoundMark(right ? correctMark : errorMark, at, [over_round, right] {
    if (over_round)
      AppGlobals::EventDispatcher().DispatchEventWith(EventNames::ROUND_FINISHED, right);
  });
}

void Pic2WordOperatingZone::OnDestroy() { guide_.Kill(); }

// ---- controller ----

std::string Pic2WordController::LoadLevelSource() {
  // A source that is already there is kept, and with it any textOverride set on it before loading.
  if (!levelLoader) levelLoader = std::make_unique<Pic2WordLevelSource>();
  return levelLoader->LoadLevels();
}

bool Pic2WordController::TakeNextLevel() {
  if (!levelLoader) return false;
  std::shared_ptr<PicLevelConfig> next = levelLoader->GetNextLevel();
  if (!next) return false;
  // The level is replaced only after a successful take, so a failure leaves the previous one in
  // place.
  level = std::move(next);
  return true;
}

void Pic2WordController::FeedBoard() {
  if (Pic2WordOperatingZone* zone = operatingZone.get()) zone->SetData(level);
}

void Pic2WordController::AfterFirstRound() {
  // The guide comes up after the first round of each new game until it has been recorded as done.
  if (PrefsStore::GetBool(Pic2WordOperatingZone::kGuideKey, false)) return;
  if (Pic2WordOperatingZone* zone = operatingZone.get()) zone->ShowGuide();
}

void Pic2WordController::TimeOut() {
  // The board raises the events itself here, because it also has to mark its own round as over.
  if (Pic2WordOperatingZone* zone = operatingZone.get()) zone->SetTimeOut();
}

namespace {

SceneObject* MakePicFrame(SceneObject* parent) {
  SceneObject* frame = UiKit::Node("PicFrame", parent, {300, 360});
  // The tag and the PicFrame component must sit on the same object: Press and Release look for the
  // component on the tagged object they hit.
  frame->SetTag("Block");
  RectTransform::Of(*frame)->SetAnchoredPosition({0, 250});
  Image* panel = frame->AddComponent<Image>();
  panel->SetSpritePath("Sprites/panel");
  panel->SetType(Image::Type::kSliced);
  PicFrame* pic = frame->AddComponent<PicFrame>();
  // SetConfig's spacing is laid out for these three slots.
  for (int i = 0; i < 3; ++i) {
    Image* slot = UiKit::Picture(frame, "Image" + std::to_string(i), "Sprites/rounded", {200, 200});
    slot->SetRaycastTarget(false);
    slot->SetPreserveAspect(true);
    pic->images.emplace_back(slot);
  }
  Image* dot = UiKit::Picture(frame, "Dot", "Sprites/circle", {44, 44}, {0, -158});
  // The dot stands out of the frame; a press on it is a press on its frame.
  dot->SetColor(Style::kAccent);
  pic->dotTransorm = Ref<SceneObject>(dot->gameObject());
  return frame;
}

SceneObject* MakeWordFrame(SceneObject* parent) {
  SceneObject* frame = UiKit::Node("WordFrame", parent, {300, 130});
  // This tag tells the word row from the picture row; Press and Release depend on the difference.
  frame->SetTag("LetterBox");
  RectTransform::Of(*frame)->SetAnchoredPosition({0, -260});
  Image* panel = frame->AddComponent<Image>();
  panel->SetSpritePath("Sprites/panel");
  panel->SetType(Image::Type::kSliced);
  WordFrame* word = frame->AddComponent<WordFrame>();
  Text* text = UiKit::PlacedLabel(frame, "Word", TextStyle::kHeading, {280, 90}, {0, -16});
  text->SetRaycastTarget(false);
  word->wordText = Ref<Text>(text);
  Image* dot = UiKit::Picture(frame, "Dot", "Sprites/circle", {44, 44}, {0, 43});
  // The dot stands out of the frame; a press on it is a press on its frame.
  dot->SetColor(Style::kAccent);
  word->dotTransorm = Ref<SceneObject>(dot->gameObject());
  return frame;
}

}  // namespace

SceneObject* MakeMark(SceneObject* parent, bool right) {
  Image* mark = UiKit::Picture(parent, right ? "CorrectMark" : "ErrorMark",
                               right ? "Sprites/circle" : "Sprites/btn_close", {120, 120});
  if (right) mark->SetColor(Style::kSuccess);
  mark->SetRaycastTarget(false);
  if (right) {
    Text* tick =
        UiKit::PlacedLabel(mark->gameObject(), "Tick", TextStyle::kButton, {120, 120}, {0, 0});
    tick->SetText("\u2713");
    tick->SetRaycastTarget(false);
  }
  // The mark is only a template and stays hidden; ShowRoundMark activates copies of it.
  mark->gameObject()->SetActive(false);
  return mark->gameObject();
}

SceneObject* MakeGuideHand(SceneObject* parent, const std::string& name) {
  Image* hand = UiKit::Picture(parent, name, "WordPictures/hand", {150, 150});
  hand->SetRaycastTarget(false);
  // ShowGuide places the hand by its pivot, so this off-centre point of the picture is what
  // travels from dot to dot.
  RectTransform::Of(*hand->gameObject())->SetPivot({0.3f, 0.9f});
  hand->gameObject()->SetActive(false);
  return hand->gameObject();
}

void Pic2WordController::RegisterScene() {
  SceneManager::RegisterScene(kSceneName, [] {
    ClubSceneParts parts = BuildClubScene(kSceneName, "Draw a line from each picture to its word!");
    SceneObject* root = SceneObject::Create("Pic2WordController");
    Pic2WordController* c = root->AddComponent<Pic2WordController>();
    c->BindParts(parts);
    SceneObject* board = parts.board;
    Image* hitArea = board->AddComponent<Image>();
    // Fully transparent: the image is there to give the whole board a surface for the pointer, not
    // to be seen.
    hitArea->SetColor(Color(1, 1, 1, 0));
    Pic2WordOperatingZone* zone = board->AddComponent<Pic2WordOperatingZone>();
    // SetData calls these factories for each frame it deals, so no frames exist before the first
    // level.
    zone->picFramePrefab = MakePicFrame;
    zone->wordFramePrefab = MakeWordFrame;
    zone->correctMark = Ref<SceneObject>(MakeMark(board, true));
    zone->errorMark = Ref<SceneObject>(MakeMark(board, false));
    zone->guideHand = Ref<SceneObject>(MakeGuideHand(board, "GuideHand"));
    c->operatingZone = Ref<Pic2WordOperatingZone>(zone);
  });
}

}  // namespace qv

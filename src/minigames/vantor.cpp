/*
 * Runs a game of dragging pictures into a target area, where a picture is right if it matches an
 * answer still open. The level source reads and filters the levels, the controller passes one to
 * the board, and the board turns press, follow and release into events. A round's result goes out
 * twice, as ROUND_WILL_FINISH at once and as ROUND_FINISHED a second later. The board's
 * validAnswers holds the open answers and also tells the controller where its second guide hand
 * should start.
 */
#include "minigames/vantor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/events/app_event_dispatcher.h"
#include "core/events/event_names.h"
#include "core/storage/prefs_store.h"
#include "core/time/delay_scheduler.h"
#include "core/util/app_globals.h"
#include "core/util/collection_ext.h"
#include "engine/data/json_record.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/resources.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "ui/audio/sound_helper.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {

// ---- level source ----

std::string VantorLevelSource::LoadLevels() {
  // The old list is dropped first, so a failed read leaves no levels. The returned text is the
  // error; an empty string means at least one level can be played.
  levels.clear();
  std::string error;
  std::optional<VantorLevels> file = ReadClubLevels<VantorLevels>(kPath, textOverride, &error);
  if (!file) return error;
  for (size_t i = 0; i < file->levels.size(); ++i) {
    VantorLevelConfig& level = file->levels[i];
    std::string bad;
    if (level.answers.empty()) bad = "no answers";
    // Pieces and answers are both checked, since a missing picture on either side rules the level
    // out. A bad level is logged and skipped, and the rest of the file still loads.
    for (const auto* list : {&level.pieces, &level.answers}) {
      for (const PieceImageData& p : *list) {
        if (!WordPicturePath(p.image)) bad = "no picture \"" + p.image + "\"";
      }
    }
    if (!bad.empty()) {
      Log::Warning(std::string("club: ") + kPath + " level " + std::to_string(i) +
                   " skipped: " + bad);
      continue;
    }
    // Moves the level out of the file's list, so it must come after the last use of it.
    levels.push_back(std::make_shared<VantorLevelConfig>(std::move(level)));
  }
  NewSession();
  return levels.empty() ? std::string(kPath) + " has no playable level" : std::string();
}

void VantorLevelSource::NewSession() {
  z = 0;
  // Until the guide has run, the file's first level (the guide's) comes first.
  CollectionExt::Shuffle(levels, PrefsStore::GetBool(kGuideKey, false) ? 0 : 1);
}

// ---- piece ----

void PieceImage::Awake() {
  // An image assigned beforehand is kept.
  if (!image) image = Ref<Image>(GetComponent<Image>());
}

void PieceImage::SetPieceData(const PieceImageData& data) {
  PieceData = data;
  Image* img = image.get();
  if (!img) return;
  // With no provider set, or when it finds nothing, the path falls back to the "WordPictures/"
  // folder.
  std::optional<std::string> path =
      ImageSpriteProvider ? ImageSpriteProvider(data.image) : std::nullopt;
  img->SetSpritePath(path ? *path : "WordPictures/" + data.image);
  RectTransform::Of(*gameObject())->SetAnchoredPosition({data.x, data.y});
  // This only ever switches hits off, so it relies on a freshly made piece whose image still takes
  // them.
  if (data.unDrag == 1) img->SetRaycastTarget(false);
  // Comes after the sprite path, as the native size is taken from the sprite.
  img->SetNativeSize();
  // Turns within one degree either way are left out: 0.5 changes nothing, 15 is applied.
  if (data.rotation > 1 || data.rotation < -1) {
    transform().SetLocalEulerAngles({0, 0, data.rotation});
  }
  // A scale of 0.1 or less, such as an unset 0, keeps the size as it is; 0.5 halves it.
  if (data.scale > 0.1f) transform().SetLocalScale({data.scale, data.scale, 1});
}

// ---- board ----

std::optional<std::string> PieceOperatingZone::GetImageSprite(const std::string& name) const {
  return WordPicturePath(name);
}

// A null level is allowed: the old pieces leave, no new ones come, and the board stays not ready.
void PieceOperatingZone::UpdateLevel(std::shared_ptr<VantorLevelConfig> level) {
  levelInfo = std::move(level);
  validAnswers.clear();
  // A drag in progress ends with the level it belonged to.
  draggingImage = {};
  currentAnswerImg.reset();
  drag.End();
  poseTurn_.Kill();
  poseScale_.Kill();
  if (levelInfo) {
    // Holds indexes into answers, not the answers themselves: three answers give 0, 1, 2, and
    // Release takes out each one that is filled.
    for (size_t i = 0; i < levelInfo->answers.size(); ++i)
      validAnswers.push_back(static_cast<int>(i));
    if (Text* t = targetText.get()) t->SetText(levelInfo->word);
  }
  GeneratePieceImages();
  // Set last, so Press, Update and Release do nothing until the new pieces are in the list.
  isReady = levelInfo != nullptr;
}

// Old pieces slide 1080 to the left and new ones come in from the right over the same 0.2 s.
// Pieces dropped into the target were only given a new parent and are still in pieceImages, so
// they leave as well.
void PieceOperatingZone::GeneratePieceImages() {
  for (Ref<PieceImage>& piece : pieceImages) {
    PieceImage* p = piece.get();
    if (!p) continue;
    RectTransform* rt = RectTransform::Of(*p->gameObject());
    Ref<SceneObject> ref(p->gameObject());
    Tween out = DOAnchorPosX(*rt, rt->anchoredPosition().x - 1080, 0.2f);
    // The tween destroys the piece at its end. The list is cleared right away, so leaving pieces
    // no longer count as part of the board.
    out.OnComplete([ref] {
      if (ref) SceneObject::Destroy(ref.get());
    });
    LinkTo(out, *p->gameObject());
  }
  pieceImages.clear();
  if (!levelInfo) return;
  Ref<PieceOperatingZone> self(this);
  for (size_t i = 0; i < levelInfo->pieces.size(); ++i) {
    SceneObject* o = UiKit::Node("Piece" + std::to_string(i), gameObject(), {200, 200});
    // Press looks for this tag; without it the piece could not be picked up.
    o->SetTag("Block");
    Image* img = o->AddComponent<Image>();
    img->SetPreserveAspect(true);
    PieceImage* piece = o->AddComponent<PieceImage>();
    piece->image = Ref<Image>(img);
    // Must be set before SetPieceData, which calls it to find the sprite. The Ref covers a board
    // that is gone.
    piece->ImageSpriteProvider = [self](const std::string& name) -> std::optional<std::string> {
      if (!self) return std::nullopt;
      return self->GetImageSprite(name);
    };
    piece->SetPieceData(levelInfo->pieces[i]);
    pieceImages.emplace_back(piece);
    RectTransform* rt = RectTransform::Of(*o);
    // SetPieceData has already put the piece in its final place. That x is remembered before the
    // shift: a piece at 100 starts at 1180 and slides back to 100.
    const Vector2 at = rt->anchoredPosition();
    rt->SetAnchoredPosition({at.x + 1080, at.y});
    LinkTo(DOAnchorPosX(*rt, at.x, 0.2f), *o);
  }
}

// Matches by picture name among the open answers and returns the first. If two answers share a
// picture, the first such drop fills the earlier one and the next drop the other.
std::optional<int> PieceOperatingZone::CheckAnswer(const PieceImageData& piece) const {
  if (!levelInfo) return std::nullopt;
  for (int i : validAnswers) {
    if (levelInfo->answers[static_cast<size_t>(i)].image == piece.image) return i;
  }
  return std::nullopt;
}

void PieceOperatingZone::OnPointerDown(PointerEventData& data) { Press(data.position); }
void PieceOperatingZone::OnPointerUp(PointerEventData& data) { Release(data.position); }

void PieceOperatingZone::Press(Vector2 screen) {
  // One drag at a time: a second press is ignored while a piece is held.
  if (draggingImage || !isReady) return;
  // Sent before the hit test, so a press on an empty spot also puts the guide hands away.
  AppGlobals::EventDispatcher().DispatchEvent(EventNames::VANTOR_POINT_DOWN);
  SceneObject* hit = UiHitTest::TaggedUnder(screen, {"Block"});
  if (!hit) return;
  PieceImage* piece = hit->GetComponent<PieceImage>();
  if (!piece) return;
  draggingImage = Ref<PieceImage>(piece);
  // Hits stay off unless the piece is dropped outside the target, so a piece placed in the box
  // cannot be picked up again.
  if (Image* img = piece->image.get()) img->SetRaycastTarget(false);
  // Above the other pieces while it moves.
  hit->SetAsLastSibling();
  drag.Begin(piece->transform().position(), UiHitTest::WorldPoint(screen));
  // Looked up once here, so Update need not search on every frame.
  currentAnswerImg = CheckAnswer(piece->PieceData);
}

void PieceOperatingZone::Update() {
  PieceImage* piece = draggingImage.get();
  if (!piece || !isReady) return;
  const Vector3 at = drag.Follow(UiHitTest::WorldPoint(Input::pointerPosition()));
  piece->transform().SetPosition(at);
  // A piece that matches an answer takes on that answer's turn and size once it is inside the box.
  // The tweens are replaced on each frame there, and leaving the box does not undo the pose; only
  // Release does. Other pieces keep their own look.
  if (currentAnswerImg && kAnswerPoseBox.Contains(at)) {
    const PieceImageData& answer = levelInfo->answers[static_cast<size_t>(*currentAnswerImg)];
    poseTurn_.Kill();
    poseScale_.Kill();
    poseTurn_ = LinkTo(DOLocalRotate(piece->transform(), {0, 0, answer.rotation}, 0.25f),
                       *piece->gameObject());
    const float s = answer.scale > 0.1f ? answer.scale : 1.f;
    poseScale_ = LinkTo(DOScale(piece->transform(), s, 0.25f), *piece->gameObject());
  }
}

// Holds ROUND_FINISHED back after the result is known. The handle is stored so that OnDestroy can
// stop it.
void PieceOperatingZone::Later(float seconds, bool result) {
  pending_.push_back(DelayScheduler::Schedule(
      seconds,
      [self = Ref<PieceOperatingZone>(this), result] {
        if (self)
          AppGlobals::EventDispatcher().DispatchEventWith(EventNames::ROUND_FINISHED, result);
      },
      Ref<Component>(this)));
}

// A drop ends in one of three ways: a matching piece settles into its answer's place, a wrong one
// ends the round as lost, and one outside the target goes back to where it was picked up.
void PieceOperatingZone::Release(Vector2 screen) {
  PieceImage* piece = draggingImage.get();
  if (!piece || !isReady) return;
  // The pose tweens drive the same rotation and scale as the ones started below, so they have to
  // stop first.
  poseTurn_.Kill();
  poseScale_.Kill();
  auto& bus = AppGlobals::EventDispatcher();
  SceneObject* target = UiHitTest::TaggedUnder(screen, {"Finish"});
  SceneObject* o = piece->gameObject();
  if (target) {
    std::optional<int> answer = CheckAnswer(piece->PieceData);
    if (answer) {
      const PieceImageData& place = levelInfo->answers[static_cast<size_t>(*answer)];
      o->SetParent(target, false);
      RectTransform* rt = RectTransform::Of(*o);
      LinkTo(DOAnchorPos(*rt, {place.x, place.y}, 0.25f), *o);
      LinkTo(DOLocalRotate(o->transform(), {0, 0, place.rotation}, 0.25f), *o);
      LinkTo(DOScale(o->transform(), place.scale > 0.1f ? place.scale : 1.f, 0.25f), *o);
      // Depth follows the answer order for the two ends: the first answer goes low and the last on
      // top. Those in between stay where the new parent put them.
      if (*answer == 0) {
        o->SetSiblingIndex(1);  // over the area's own word, under every later piece
      } else if (*answer == static_cast<int>(levelInfo->answers.size()) - 1) {
        o->SetAsLastSibling();
      }
      // Removed before the events go out, so the controller reads the next open answer and not the
      // one just filled.
      validAnswers.erase(std::remove(validAnswers.begin(), validAnswers.end(), *answer),
                         validAnswers.end());
      if (validAnswers.empty()) {
        bus.DispatchEventWith(EventNames::ROUND_WILL_FINISH, true);
        Later(1.f, true);
        isReady = false;
      }
      // By now isReady is already false if this was the last answer, which keeps OnPieceResult
      // from starting a second hand on a finished round.
      bus.DispatchEventWith(EventNames::VANTOR_PIECE_RESULT, true);
    } else {
      // Keeps the piece's place on screen under its new parent, so the move to the centre of the
      // target starts from where it was dropped.
      o->SetParent(target, true);
      LinkTo(DOAnchorPos(*RectTransform::Of(*o), {0, 0}, 0.25f), *o);
      // One wrong drop ends the round, even with answers still open.
      bus.DispatchEventWith(EventNames::ROUND_WILL_FINISH, false);
      Later(1.f, false);
      isReady = false;
    }
  } else {
    const PieceImageData& own = piece->PieceData;
    LinkTo(DOMove(o->transform(), drag.origin(), 0.1f), *o);
    // Undoes the switch-off made by Press, except for a piece marked as not draggable.
    if (Image* img = piece->image.get()) img->SetRaycastTarget(own.unDrag != 1);
    const float turn = (own.rotation > 0.1f || own.rotation < -0.1f) ? own.rotation : 0.f;
    LinkTo(DOLocalRotate(o->transform(), {0, 0, turn}, 0.25f), *o);
    const float s = (own.scale > 0.1f || own.scale < -0.1f) ? own.scale : 1.f;
    LinkTo(DOScale(o->transform(), s, 0.25f), *o);
  }
  // The hold is cleared whichever way the drop went; otherwise Press would refuse the next piece.
  draggingImage = {};
  currentAnswerImg.reset();
  drag.End();
}

void PieceOperatingZone::OnDestroy() {
  // A delayed ROUND_FINISHED must not go out for a board that no longer exists.
  for (TaskHandle& h : pending_) h.Stop();
  pending_.clear();
}

// ---- controller ----

void VantorModeController::Initialize() {
  // The base runs on every call; the flag guards only the two listeners added here.
  TimedRoundController::Initialize();
  if (listening_) return;
  listening_ = true;
  auto& bus = AppGlobals::EventDispatcher();
  bus.AddEventListener(EventNames::VANTOR_PIECE_RESULT, this, &VantorModeController::OnPieceResult);
  bus.AddEventListener(EventNames::VANTOR_POINT_DOWN, this, &VantorModeController::OnPointDown);
}

void VantorModeController::Deinitialize() {
  TimedRoundController::Deinitialize();
  if (listening_) {
    listening_ = false;
    auto& bus = AppGlobals::EventDispatcher();
    bus.RemoveEventListener(EventNames::VANTOR_PIECE_RESULT, this,
                            &VantorModeController::OnPieceResult);
    bus.RemoveEventListener(EventNames::VANTOR_POINT_DOWN, this,
                            &VantorModeController::OnPointDown);
  }
  guideSeq.Kill();
  guideSeq2.Kill();
  // A hand hides itself only at the end of its sequence, so one cut short has to be hidden here.
  for (const Ref<SceneObject>& h : {guideHand, guideHand2}) {
    if (SceneObject* o = h.get()) o->SetActive(false);
  }
}

std::string VantorModeController::LoadLevelSource() {
  // The source is made once and kept; later calls read the levels again into it.
  if (!levelLoader) levelLoader = std::make_unique<VantorLevelSource>();
  return levelLoader->LoadLevels();
}

bool VantorModeController::TakeNextLevel() {
  if (!levelLoader) return false;
  std::shared_ptr<VantorLevelConfig> next = levelLoader->GetNextLevel();
  // The current level is replaced only when a new one was found.
  if (!next) return false;
  level = std::move(next);
  return true;
}

void VantorModeController::FeedBoard() {
  if (PieceOperatingZone* zone = operatingZone.get()) zone->UpdateLevel(level);
}

// Sends a hand from the piece that fills the given answer to the target, over and over. It returns
// an empty sequence if the hand, the board, its level or the target is missing. If no piece
// matches, the hand starts from where it stands.
Sequence VantorModeController::RunHand(const Ref<SceneObject>& hand, int answer) {
  SceneObject* h = hand.get();
  PieceOperatingZone* zone = operatingZone.get();
  if (!h || !zone || !zone->levelInfo || !guideTarget) return Sequence();
  // The hand starts on the piece that answers the given place.
  Vector3 start = h->transform().position();
  // The index is capped at the last answer: 3 with two answers becomes 1. Loaded levels have at
  // least one answer, so the cap does not fall below 0.
  const std::string& image =
      zone->levelInfo
          ->answers[static_cast<size_t>(
              std::min<int>(answer, static_cast<int>(zone->levelInfo->answers.size()) - 1))]
          .image;
  for (size_t i = 0; i < zone->levelInfo->pieces.size() && i < zone->pieceImages.size(); ++i) {
    if (zone->levelInfo->pieces[i].image != image || !zone->pieceImages[i]) continue;
    const Vector2 at{zone->levelInfo->pieces[i].x, zone->levelInfo->pieces[i].y};
    // Where the piece stands once its slide-in is over.
    RectTransform* rt = RectTransform::Of(*zone->pieceImages[i]->gameObject());
    const Vector2 now = rt->anchoredPosition();
    // The piece may still be sliding in, so the distance it has left is added to its present
    // place. Dividing by 100 turns UI units into world units: from 1180 to 100 adds -10.8.
    start = zone->pieceImages[i]->transform().position() +
            Vector3((at.x - now.x) / 100.f, (at.y - now.y) / 100.f, 0);
    break;
  }
  h->SetActive(true);
  h->SetAsLastSibling();
  Ref<SceneObject> ref = hand;
  Sequence s = Sequence::Create();
  // Each pass puts the hand back at the start, moves it for 2 s and rests 0.5 s, so five passes
  // take 12.5 s.
  for (int i = 0; i < 5; ++i) {
    s.AppendCallback([ref, start] {
      if (ref) ref->transform().SetPosition(start);
    });
    s.Append(DOMove(h->transform(), guideTarget->transform().position(), 2.f));
    s.AppendInterval(0.5f);
  }
  s.AppendCallback([ref] {
    if (ref) ref->SetActive(false);
  });
  LinkTo(s, *h);
  return s;
}

void VantorModeController::AfterFirstRound() {
  // The stored flag limits the first hand to players who have not seen it. isGuide1Shown lives
  // only in this controller and lets OnPieceResult follow up with the second hand.
  if (PrefsStore::GetBool(VantorLevelSource::kGuideKey, false)) return;
  guideSeq.Kill();
  guideSeq = RunHand(guideHand, 0);
  PrefsStore::SetBool(VantorLevelSource::kGuideKey, true);
  isGuide1Shown = true;
}

void VantorModeController::OnPointDown(AppEventBase& /*event*/) {
  // The player has started to act, so both hands go away at once, even in the middle of a move.
  guideSeq.Kill();
  guideSeq2.Kill();
  for (const Ref<SceneObject>& h : {guideHand, guideHand2}) {
    if (SceneObject* o = h.get()) o->SetActive(false);
  }
}

void VantorModeController::OnPieceResult(AppEvent<bool>& event) {
  // The second hand comes once, after the first correct drop that follows the first hand, and only
  // while the round is still open.
  if (!event.data() || !isGuide1Shown || isGuide2Shown) return;
  PieceOperatingZone* zone = operatingZone.get();
  if (!zone || !zone->isReady) return;
  guideSeq2.Kill();
  // The lowest open answer is shown next: with answers 0 and 1 and 0 just filled, the hand starts
  // at the piece for 1.
  const int next = zone->validAnswers.empty() ? 0 : zone->validAnswers.front();
  guideSeq2 = RunHand(guideHand2, next);
  PrefsStore::SetBool(VantorLevelSource::kGuideKey, true);
  isGuide2Shown = true;
}

void VantorModeController::AfterRoundWillFinish(bool won) {
  ShowRoundMark(won ? correctMark : errorMark, std::nullopt, {});
  SoundHelper::PlaySound(won ? "TrueWord" : "Error", 1);
}

void VantorModeController::RegisterScene() {
  SceneManager::RegisterScene(kSceneName, [] {
    ClubSceneParts parts =
        BuildClubScene(kSceneName, "Drag what belongs to the word into the box!");
    SceneObject* root = SceneObject::Create("VantorModeController");
    VantorModeController* c = root->AddComponent<VantorModeController>();
    c->BindParts(parts);
    SceneObject* board = parts.board;
    Image* hitArea = board->AddComponent<Image>();
    // Invisible, but lets the whole board take presses, including those that miss every piece.
    hitArea->SetColor(Color(1, 1, 1, 0));
    PieceOperatingZone* zone = board->AddComponent<PieceOperatingZone>();
    SceneObject* target = UiKit::Node("Target", board, {720, 560});
    // Release looks for this tag to tell a drop in the box from one outside it.
    target->SetTag("Finish");
    RectTransform::Of(*target)->SetAnchoredPosition({0, 380});
    Image* area = target->AddComponent<Image>();
    area->SetSpritePath("Sprites/panel");
    area->SetType(Image::Type::kSliced);
    area->SetColor(Color(1, 1, 1, 0.85f));
    Text* word = UiKit::PlacedLabel(target, "Word", TextStyle::kTitle, {680, 90}, {0, 225});
    // The label must not catch the pointer in place of the area behind it.
    word->SetRaycastTarget(false);
    zone->targetText = Ref<Text>(word);
    zone->targetArea = Ref<SceneObject>(target);
    c->operatingZone = Ref<PieceOperatingZone>(zone);
    SceneObject* correct = MakeMark(board, true);
    SceneObject* wrong = MakeMark(board, false);
    for (SceneObject* m : {correct, wrong}) {
      // Both marks sit at the middle of the target area; move them along with it.
      RectTransform::Of(*m)->SetAnchoredPosition({0, 380});
      RectTransform::Of(*m)->SetSizeDelta({200, 200});
    }
    c->correctMark = Ref<SceneObject>(correct);
    c->errorMark = Ref<SceneObject>(wrong);
    c->guideHand = Ref<SceneObject>(MakeGuideHand(board, "GuideHand"));
    c->guideHand2 = Ref<SceneObject>(MakeGuideHand(board, "GuideHand2"));
    c->guideTarget = Ref<SceneObject>(target);
  });
}

}  // namespace qv

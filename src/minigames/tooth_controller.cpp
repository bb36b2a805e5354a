/*
 * Builds a four-tooth word board with a rail-mounted plier above it, and runs its rounds. Each
 * deal goes through RefreshLevel, which fills the board and, after a slide or a short wait, ends
 * in OnAllReady, where input and the round clock open. Events carry the round on from there:
 * ROUND_WILL_FINISH freezes the plier and scores, and ROUND_FINISHED shows the game-over dialog or
 * deals again. Until the guide has been done, it opens movement and taps in round 1 through events
 * of its own. The deals share slide_ and settle_, so both are stopped before a new deal and at
 * teardown.
 */
#include "minigames/tooth_controller.h"

#include <utility>

#include "core/events/app_event_dispatcher.h"
#include "core/events/event_names.h"
#include "core/time/delay_scheduler.h"
#include "core/time/frame_timer.h"
#include "core/util/app_globals.h"
#include "engine/fx/physics2d.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "minigames/tooth.h"
#include "minigames/tooth_guide.h"
#include "ui/fx/rotate_animate.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

// A rect hung from its parent's top edge at `y` below it.
Image* HungPicture(SceneObject* parent, const std::string& name, const std::string& sprite,
                   Vector2 size, Vector2 at) {
  Image* image = UiKit::Picture(parent, name, sprite, size);
  RectTransform* rt = RectTransform::Of(*image->gameObject());
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetAnchoredPosition(at);
  return image;
}

// Faces, plate and marks are children of the picture, not of the slot, so they travel with the
// picture when it is moved. Children made later are drawn over earlier ones.
Tooth* BuildTooth(SceneObject* teeth, int i) {
  SceneObject* slot = UiKit::Node("Tooth" + std::to_string(i), teeth, {230, 260});
  // Slots stand 260 apart around the middle: i = 0, 1, 2, 3 gives x = -390, -130, 130, 390. At 230
  // wide, neighbours keep a gap of 30. The spacing only centres four teeth.
  RectTransform::Of(*slot)->SetAnchoredPosition({-390.f + 260.f * static_cast<float>(i), -90});
  CanvasGroup* group = slot->AddComponent<CanvasGroup>();
  BoxCollider2D* collider = slot->AddComponent<BoxCollider2D>();
  collider->SetSize({230, 260});
  // The gum built in RegisterScene gets this same layer, so a query on the layer can meet teeth
  // and gum alike.
  collider->SetLayer(ToothLevelOperatingZone::kColliderLayer);

  Image* picture = HungPicture(slot, "Picture", "Sprites/tooth_in", {230, 260}, {0, 0});
  SceneObject* p = picture->gameObject();
  SceneObject* happy = UiKit::Node("HappyFace", p, {150, 80});
  RectTransform* happyRect = RectTransform::Of(*happy);
  happyRect->SetAnchors({0.5f, 1}, {0.5f, 1});
  // This node keeps the pivot it was made with, while HungPicture sets a top pivot, hence -70 here
  // and -30 for the other faces. With a centred pivot the 80-high face spans -30 to -110, the same
  // band as theirs.
  happyRect->SetAnchoredPosition({0, -70});
  UiKit::Picture(happy, "Face", "Sprites/tooth_face_happy", {150, 80});
  Image* sparkle = UiKit::Picture(happy, "Sparkle", "Sprites/tooth_sparkle", {44, 44}, {88, 34});
  RotateAnimate* wobble = sparkle->gameObject()->AddComponent<RotateAnimate>();
  wobble->speed = 90;
  Image* cry = HungPicture(p, "CryFace", "Sprites/tooth_face_cry", {150, 80}, {0, -30});
  Image* fail = HungPicture(p, "FailFace", "Sprites/tooth_face_fail", {150, 80}, {0, -30});
  // The plate covers 118 to 202 below the top of the 260-high picture, which keeps it clear of the
  // faces, as they end at 110. Its word is 208 by 76, leaving margins of 8 at the sides and 4
  // above and below.
  Image* plate = HungPicture(p, "Plate", "Sprites/tooth_plate_0", {224, 84}, {0, -118});
  plate->SetType(Image::Type::kSliced);
  Text* word =
      UiKit::PlacedLabel(plate->gameObject(), "Word", TextStyle::kHeading, {208, 76}, {0, 0});
  // A long word shrinks to fit the plate, but not below size 24; a short one stops growing at the
  // heading size.
  word->SetResizeTextForBestFit(true);
  word->SetResizeTextMinSize(24);
  word->SetResizeTextMaxSize(Style::kFontHeading);
  Image* trail = HungPicture(p, "Trail", "Sprites/tooth_trail", {320, 200}, {0, 10});
  // The yes and error marks share one spot above the tooth: from a top edge at +110 and a height
  // of 100, they end 10 above the picture.
  Image* yes = HungPicture(p, "Yes", "Sprites/tooth_yes", {100, 100}, {0, 110});
  Image* error = HungPicture(p, "Error", "Sprites/btn_close", {100, 100}, {0, 110});

  Tooth* tooth = slot->AddComponent<Tooth>();
  tooth->canvasGroup = Ref<CanvasGroup>(group);
  tooth->avatarImage = Ref<Image>(picture);
  // These are bare sprite names without the "Sprites/" folder, unlike the paths passed to the
  // pictures above.
  tooth->avatarSprites = {"tooth_in", "tooth_out"};
  tooth->happyFaceTransform = Ref<SceneObject>(happy);
  tooth->cryFaceImage = Ref<Image>(cry);
  tooth->failFaceImage = Ref<Image>(fail);
  tooth->trailImage = Ref<Image>(trail);
  tooth->wordBgImage = Ref<Image>(plate);
  tooth->wordBgSprites = {"tooth_plate_0", "tooth_plate_1"};
  tooth->wordText = Ref<Text>(word);
  tooth->yesImage = Ref<Image>(yes);
  tooth->errorImage = Ref<Image>(error);
  // What stays visible is the resting look: the happy face with its sparkle, and the word plate.
  for (Image* hidden : {cry, fail, trail, yes, error}) hidden->gameObject()->SetActive(false);
  return tooth;
}

// The rod and the pincer both hang from the carriage, so moving the carriage along the rail takes
// the whole plier with it. Their top pivots make a change of height grow downward instead of both
// ways.
ToothPlatformer* BuildPlatformer(SceneObject* page) {
  SceneObject* root = UiKit::Node("Platformer", page);
  UiKit::Stretch(root);
  Image* rail = UiKit::Picture(root, "Rail", "Sprites/tooth_rail", {1060, 26}, {0, 360});
  rail->SetType(Image::Type::kSliced);
  SceneObject* carriage = UiKit::Node("Carriage", root, {190, 90});
  // The carriage rides at the rail's height; the two 360 values have to change together.
  RectTransform::Of(*carriage)->SetAnchoredPosition({0, 360});
  Image* rod = UiKit::Picture(carriage, "Rod", "Sprites/tooth_rod", {28, 240});
  RectTransform::Of(*rod->gameObject())->SetPivot({0.5f, 1});
  rod->SetType(Image::Type::kSliced);
  SceneObject* pincer = UiKit::Node("Pincer", carriage, {240, 380});
  RectTransform::Of(*pincer)->SetPivot({0.5f, 1});
  SceneObject* clip = UiKit::Node("Clip", pincer, {240, 40});
  RectTransform* clipRect = RectTransform::Of(*clip);
  clipRect->SetAnchors({0.5f, 1}, {0.5f, 1});
  // The drop of 240 equals the rod's height, so the bar sits at the rod's lower end as long as rod
  // and pincer hang from the same point.
  clipRect->SetAnchoredPosition({0, -240});
  UiKit::Picture(clip, "Bar", "Sprites/tooth_rod", {220, 24})->SetType(Image::Type::kSliced);
  // The jaws mirror each other at 104 to each side, just inside the ends of the 220-wide bar, and
  // hang down from it by their top pivots.
  for (const auto& [name, x, sprite] : {std::tuple{"Left", -104.f, "Sprites/tooth_jaw_left"},
                                        std::tuple{"Right", 104.f, "Sprites/tooth_jaw_right"}}) {
    Image* jaw = UiKit::Picture(clip, name, sprite, {44, 150}, {x, 0});
    RectTransform::Of(*jaw->gameObject())->SetPivot({0.5f, 1});
  }
  UiKit::Picture(clip, "Hinge", "Sprites/tooth_hinge", {56, 56});
  // The carriage is drawn over its plier's rod, as the rod hangs from under it.
  UiKit::Picture(carriage, "Body", "Sprites/tooth_carriage", {190, 90});
  ToothPlatformer* platformer = root->AddComponent<ToothPlatformer>();
  platformer->myTransform = Ref<SceneObject>(carriage);
  platformer->pincerTransform = Ref<SceneObject>(pincer);
  platformer->rodTransform = Ref<SceneObject>(rod->gameObject());
  return platformer;
}

ToothLevelGuide* BuildGuide(SceneObject* page) {
  SceneObject* content = UiKit::Node("ToothGuide", page, {980, 230});
  RectTransform::Of(*content)->SetAnchoredPosition({0, -800});
  Image* card = content->AddComponent<Image>();
  card->SetSpritePath("Sprites/toast_bg");
  card->SetType(Image::Type::kSliced);
  // The card only shows a hint, so its background does not catch taps.
  card->SetRaycastTarget(false);
  SceneObject* picture = UiKit::Node("Picture", content, {200, 220});
  RectTransform::Of(*picture)->SetAnchoredPosition({-340, 0});
  Image* phone = UiKit::Picture(picture, "Phone", "Sprites/tooth_phone_1", {110, 190});
  Image* hand = UiKit::Picture(picture, "Hand", "Sprites/tooth_hand_0", {160, 200});
  Text* desc = UiKit::PlacedLabel(content, "Desc", TextStyle::kOnDark, {640, 200}, {110, 0});
  desc->SetFontSize(Style::kFontHeading);
  ToothLevelGuide* guide = content->AddComponent<ToothLevelGuide>();
  guide->content = Ref<SceneObject>(content);
  guide->phoneImage = Ref<Image>(phone);
  // Sprites and angles are matched by index, so the two lists must keep the same length and order.
  // The upright frame stands in twice, which makes the loop rock 16, 0, -16, 0 instead of jumping
  // from one side to the other.
  guide->phoneSprites = {"tooth_phone_0", "tooth_phone_1", "tooth_phone_2", "tooth_phone_1"};
  guide->phoneAngles = {16, 0, -16, 0};
  guide->handImage = Ref<Image>(hand);
  guide->handSprites = {"tooth_hand_0", "tooth_hand_1"};
  guide->descText = Ref<Text>(desc);
  FrameTimer* timer = content->AddComponent<FrameTimer>();
  guide->timer = Ref<FrameTimer>(timer);
  content->SetActive(false);
  return guide;
}

}  // namespace

float ToothLevelController::GetRoundDuration(int round) const {
  static const std::vector<RoundStep> kSteps = {{4, 6.5f},  {9, 5.8f},  {14, 4.8f},
                                                {19, 4.0f}, {29, 3.2f}, {49, 2.9f},
                                                {79, 2.7f}, {99, 2.5f}, {149, 2.3f}};
  return RoundDurationFrom(kSteps, 2.0f, round);
}

void ToothLevelController::Initialize() {
  HookCommon();
  // The flag keeps a repeated Initialize from adding the same listeners twice, and tells
  // Deinitialize whether there is anything to remove.
  if (!listening_) {
    listening_ = true;
    auto& bus = AppGlobals::EventDispatcher();
    bus.AddEventListener(EventNames::ROUND_WILL_FINISH, this,
                         &ToothLevelController::OnRoundWillFinish);
    bus.AddEventListener(EventNames::ROUND_FINISHED, this, &ToothLevelController::OnRoundFinished);
    bus.AddEventListener(EventNames::TOOTH_CAN_MOVE, this, &ToothLevelController::OnCanMove);
    bus.AddEventListener(EventNames::TOOTH_INTERACTABLE, this,
                         &ToothLevelController::OnInteractable);
  }
  // The plier is set up before the zone, because the zone is handed the plier.
  if (ToothPlatformer* p = platformer.get()) p->Initialize();
  if (ToothLevelOperatingZone* zone = operatingZone.get()) zone->Initialize(platformer.get());
}

void ToothLevelController::Deinitialize() {
  UnhookCommon();
  if (listening_) {
    listening_ = false;
    auto& bus = AppGlobals::EventDispatcher();
    bus.RemoveEventListener(EventNames::ROUND_WILL_FINISH, this,
                            &ToothLevelController::OnRoundWillFinish);
    bus.RemoveEventListener(EventNames::ROUND_FINISHED, this,
                            &ToothLevelController::OnRoundFinished);
    bus.RemoveEventListener(EventNames::TOOTH_CAN_MOVE, this, &ToothLevelController::OnCanMove);
    bus.RemoveEventListener(EventNames::TOOTH_INTERACTABLE, this,
                            &ToothLevelController::OnInteractable);
  }
  // Killing the slide runs its OnKill hook, which takes down the outgoing copy, so this comes
  // before the live zone and plier are shut down.
  slide_.Kill();
  settle_.Stop();
  if (ToothLevelOperatingZone* zone = operatingZone.get()) zone->Deinitialize();
  if (ToothPlatformer* p = platformer.get()) p->Deinitialize();
}

void ToothLevelController::OnCanMove(AppEvent<bool>& event) {
  if (ToothPlatformer* p = platformer.get()) p->CanMove = event.data();
}

void ToothLevelController::OnInteractable(AppEvent<bool>& event) {
  // A false value is ignored, so this event can only show items; hiding them is left to
  // OnRoundTimeUp.
  if (!event.data()) return;
  if (ToothLevelOperatingZone* zone = operatingZone.get()) zone->ShowItems();
}

void ToothLevelController::WillLoad() {
  ResetGame();
  if (Text* t = guideText.get()) t->gameObject()->SetActive(true);
}

void ToothLevelController::DidLoad() {
  // A failed load stops here, before anything is dealt. Otherwise next is false, so RefreshLevel
  // fetches a set only when levelInfo is still empty, and such a first deal has no old board to
  // slide out.
  if (!loadError.empty()) {
    ShowLoadError();
    return;
  }
  RefreshLevel(false, true);
}

// The clock stops first so it cannot run out during the reset. Setting roundLevel back to 1 brings
// back the guide text and leaves the next round untimed. With next false the same word set is
// dealt again, and with animate false it appears without a slide.
void ToothLevelController::ContinueLoad() {
  if (FrameTimer* timer = frameTimer.get()) timer->Stop();
  // The tooth game starts its score again after a continue; the won rounds and time carry on.
  score = 0;
  RefreshScoreTexts();
  roundLevel = 1;
  remainingRounds = totalRounds;
  if (Text* t = guideText.get()) t->gameObject()->SetActive(true);
  RefreshHearts();
  if (SceneObject* mask = maskImage.get()) mask->SetActive(false);
  RefreshLevel(false, false);
}

void ToothLevelController::OnHomeClicked() {
  if (!ToothLevelGuide::IsDone()) return;
  ClubRoundController::OnHomeClicked();
}

// Deals a board: next asks for a new word set, animate for a slide. It resets the bar, picks the
// set, fills the zone and then leads to OnAllReady by one of two ways, the settle delay or the end
// of the slide.
void ToothLevelController::RefreshLevel(bool next, bool animate) {
  if (TimeProgress* bar = progressBar.get()) bar->Reset();
  if (Image* heart = heartInProgressBar.get()) heart->SetAlpha(1);
  if (Text* t = guideText.get()) t->gameObject()->SetActive(roundLevel < 2);
  // Read before levelInfo is filled below; afterwards the first deal would look like a replacement
  // and slide out an empty board.
  const bool hadLevel = levelInfo != nullptr;
  if (next || !levelInfo) levelInfo = MiscLevelManager::GetNextLevel();
  if (!levelInfo) {
    loadError = "no word set to deal";
    ShowLoadError();
    return;
  }
  ToothLevelOperatingZone* zone = operatingZone.get();
  if (!zone) return;
  // Ends whatever an earlier deal left running, so its OnAllReady cannot open input on the new
  // board too early. This also destroys an outgoing copy that is still there.
  slide_.Kill();
  settle_.Stop();
  // The board as it stands slides out while the board comes in with the next set.
  SceneObject* copy = animate && hadLevel ? SceneObject::CloneLive(*zone->gameObject()) : nullptr;
  // The clone has to be taken before this call, while the zone still shows the old words.
  zone->SetData(levelInfo, false);
  if (ToothPlatformer* p = platformer.get()) p->ResetPincer();
  Ref<ToothLevelController> self(this);
  if (!copy) {
    // Without a slide the board still gets 0.3 s before input opens. The task checks the Ref, as
    // the controller may be gone by then.
    settle_ = DelayScheduler::Schedule(
        kSettle,
        [self] {
          if (self) self->OnAllReady();
        },
        Ref<Component>(this));
    return;
  }
  slidingCopy = Ref<SceneObject>(copy);
  // The copy takes the live board's place in the drawing order; the live board is drawn over it.
  copy->SetSiblingIndex(zone->gameObject()->GetSiblingIndex());
  RectTransform* live = RectTransform::Of(*zone->gameObject());
  RectTransform* old = RectTransform::Of(*copy);
  const float width = live->rect().width;
  const Vector2 at = live->anchoredPosition();
  // The live board starts one width to the right. At a width of 1080 it travels from 1080 to 0
  // while the copy goes from its place to -1080; y stays as it was.
  live->SetAnchoredPosition({width, at.y});
  slide_ = Sequence::Create();
  slide_.Append(DOAnchorPosX(*old, -width, kSlideOut));
  // Join starts this move together with the copy's. The copy's 0.4 s outlasts this 0.35 s, so the
  // callback appended next comes at 0.4 s.
  slide_.Join(DOAnchorPosX(*live, 0, kSlideIn));
  slide_.AppendCallback([self] {
    if (self) self->OnAllReady();
  });
  // The copy's life is bound to the slide. Its zone is shut down before the object is destroyed,
  // and the Ref covers a copy that has already gone.
  slide_.OnKill([copyRef = Ref<SceneObject>(copy)] {
    if (!copyRef) return;
    if (auto* z = copyRef->GetComponent<ToothLevelOperatingZone>()) z->Deinitialize();
    SceneObject::Destroy(copyRef.get());
  });
  LinkTo(slide_, *this);
}

// With the guide done, items and plier open at once. In round 1 without it, the Tip step is shown
// and input stays shut until the guide's events reach OnCanMove and OnInteractable. The clock
// starts only from round 2, so the first round has no time limit.
void ToothLevelController::OnAllReady() {
  ToothLevelOperatingZone* zone = operatingZone.get();
  ToothPlatformer* p = platformer.get();
  if (!zone || !p) return;
  // Try mode (a scene setting that nothing turns on) has no target banner here: it plays as the
  // normal game.
  if (ToothLevelGuide::IsDone()) {
    zone->ShowItems();
    p->CanMove = true;
  } else if (roundLevel < 2) {
    if (ToothLevelGuide* g = guide.get()) g->Show(GuideStepState(GuideStepState::Tip));
  }
  if (roundLevel >= 2) StartRoundTimer();
}

// Running out of time only hides the items here; scoring still waits for ROUND_WILL_FINISH.
void ToothLevelController::OnRoundTimeUp() {
  if (ToothLevelOperatingZone* zone = operatingZone.get()) zone->HideItems();
}

void ToothLevelController::OnRoundWillFinish(AppEvent<bool>& event) {
  // The plier is frozen before scoring, so it cannot move between the result and the next
  // OnAllReady.
  if (ToothPlatformer* p = platformer.get()) p->CanMove = false;
  ScoreRound(event.data());
}

void ToothLevelController::OnRoundFinished(AppEvent<bool>& event) {
  // A true return means the game is over, so no further set is dealt.
  if (FinishRound(event.data())) {
    ShowGameOverDialog();
    return;
  }
  RefreshLevel(true, true);
}

void ToothLevelController::RegisterScene() {
  SceneManager::RegisterScene(kSceneName, [] {
    ClubSceneParts parts =
        BuildClubScene(kSceneName, "Pull out the tooth whose word does not belong!");
    SceneObject* root = SceneObject::Create("ToothLevelController");
    ToothLevelController* c = root->AddComponent<ToothLevelController>();
    c->BindParts(parts);

    SceneObject* board = parts.board;
    // The whole board takes the taps.
    Image* tapArea = board->AddComponent<Image>();
    // Fully transparent: the image is there for hit testing, not to be seen.
    tapArea->SetColor(Color(1, 1, 1, 0));
    ToothLevelOperatingZone* zone = board->AddComponent<ToothLevelOperatingZone>();
    SceneObject* mouth = UiKit::Node("Mouth", board, {1040, 640});
    RectTransform::Of(*mouth)->SetAnchoredPosition({0, -150});
    Image* inside = mouth->AddComponent<Image>();
    inside->SetSpritePath("Sprites/tooth_mouth");
    inside->SetType(Image::Type::kSliced);
    inside->SetRaycastTarget(false);
    SceneObject* teeth = UiKit::Node("Teeth", mouth, {1040, 640});
    zone->itemsContainerTransform = Ref<SceneObject>(teeth);
    for (int i = 0; i < 4; ++i) zone->teeth.emplace_back(BuildTooth(teeth, i));
    // Made after the teeth, so it is drawn over their roots. With centred pivots the gum spans
    // -320 to -170 in the mouth and the teeth reach down to -220, so it hides the lowest 50 of
    // each.
    Image* gum = UiKit::Picture(mouth, "Gum", "Sprites/tooth_gum", {1040, 150}, {0, -245});
    gum->SetType(Image::Type::kSliced);
    BoxCollider2D* gumCollider = gum->gameObject()->AddComponent<BoxCollider2D>();
    // The collider matches the picture's size; resize both together.
    gumCollider->SetSize({1040, 150});
    gumCollider->SetLayer(ToothLevelOperatingZone::kColliderLayer);

    ToothPlatformer* platformer = BuildPlatformer(parts.page);
    // Right over the board, under the guide text, the number pop and the mask.
    platformer->gameObject()->SetSiblingIndex(board->GetSiblingIndex() + 1);
    c->operatingZone = Ref<ToothLevelOperatingZone>(zone);
    c->platformer = Ref<ToothPlatformer>(platformer);
    c->guide = Ref<ToothLevelGuide>(BuildGuide(parts.page));
  });
}

}  // namespace qv

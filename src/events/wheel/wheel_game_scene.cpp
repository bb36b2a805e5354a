// The objects of the "WheelGame" scene and its registration.
#include <string>

#include "core/scenes/scene_context.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "events/wheel/check_letter_dialog.h"
#include "events/wheel/puzzle_panel.h"
#include "events/wheel/robot_panel.h"
#include "events/wheel/round_countdown.h"
#include "events/wheel/wheel_ai.h"
#include "events/wheel/wheel_data_manager.h"
#include "events/wheel/wheel_game.h"
#include "events/wheel/wheel_keyboard.h"
#include "events/wheel/wheel_operators.h"
#include "events/wheel/wheel_reel.h"
#include "levels/main_new_scene.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

// Builds the wheel game's page in code and ties its objects to one WheelGameController. The
// helpers make a seat, the letter board and an operation button; BuildScene places them, adds the
// panels and connects the clicks. Objects come first, then the component with its Refs, and where
// Awake is called here it follows the fields it may need. Panels are found through the
// controller's Refs, so one left unset is skipped by the operations that test it. Register gives
// the scene manager BuildScene as the builder for this scene.
RectTransform* Place(SceneObject* o, Vector2 at) {
  RectTransform* rt = RectTransform::Of(*o);
  rt->SetAnchoredPosition(at);
  return rt;
}

// Puts the image on the object itself instead of on a new child. Sliced drawing keeps the sprite's
// corners in shape at any size, so one rounded sprite serves cells, frames and whole panels.
Image* Fill(SceneObject* o, Color color, std::string_view sprite = "Sprites/rounded") {
  Image* i = o->AddComponent<Image>();
  i->SetSpritePath(sprite);
  i->SetType(Image::Type::kSliced);
  i->SetColor(color);
  return i;
}

// A seat: a card with a frame light, the name and the star count.
SceneObject* BuildSeat(SceneObject* parent, const std::string& name, Vector2 at, bool robot) {
  SceneObject* seat = UiKit::Node(name, parent, {440, 200});
  Place(seat, at);
  seat->AddComponent<CanvasGroup>();
  // The light is 24 units larger than the card in both directions and is made before it, which
  // leaves a 12-unit rim around the card when the light is on.
  SceneObject* light = UiKit::Node("FrameLight", seat, {464, 224});
  Fill(light, Style::kCoinGold);
  Image* card = UiKit::Panel(seat, "Card", {440, 200}, "Sprites/card");
  card->SetRaycastTarget(false);
  Image* head = UiKit::Picture(seat, "Head", "Sprites/circle", {140, 140}, {-130, 0});
  head->SetColor(robot ? Style::kAccent : Style::kSecondary);
  Text* nameTxt = UiKit::PlacedLabel(seat, "Name", TextStyle::kHeading, {260, 70}, {80, 40}, 44);
  nameTxt->SetText(robot ? "Robot" : "You");
  // SeatStarPosition looks this child up by its name. Under another name the flying stars would
  // head for the middle of the seat instead of the star count.
  SceneObject* stars = UiKit::Node("StarRect", seat, {200, 80});
  Place(stars, {80, -40});
  UiKit::Picture(stars, "Star", "Sprites/star", {64, 64}, {-60, 0});
  Text* count = UiKit::PlacedLabel(stars, "Stars", TextStyle::kTitle, {140, 80}, {30, 0}, 56);
  light->SetActive(false);
  // Both kinds of seat fill the same five fields, but on different components. The caller must ask
  // for the component that matches the robot flag, or it gets none.
  if (robot) {
    AIController* ai = seat->AddComponent<AIController>();
    ai->frameLight = Ref<SceneObject>(light);
    ai->nameTxt = Ref<Text>(nameTxt);
    ai->starCountTxt = Ref<Text>(count);
    ai->selfCanvasGroup = Ref<CanvasGroup>(seat->GetComponent<CanvasGroup>());
    ai->headerSprite = Ref<Image>(head);
  } else {
    PlayerController* p = seat->AddComponent<PlayerController>();
    p->frameLight = Ref<SceneObject>(light);
    p->nameTxt = Ref<Text>(nameTxt);
    p->starCountTxt = Ref<Text>(count);
    p->selfCanvasGroup = Ref<CanvasGroup>(seat->GetComponent<CanvasGroup>());
    p->headerSprite = Ref<Image>(head);
  }
  return seat;
}

GamePanel* BuildGamePanel(SceneObject* page) {
  SceneObject* root = UiKit::Node("GamePanel", page, {1060, 520});
  Place(root, {0, 230});
  Image* board = Fill(root, Color::FromBytes(0x2B, 0x24, 0x52, 0xE6));
  board->SetRaycastTarget(false);
  SceneObject* guideRect = UiKit::Node("GuideFrame", root, {700, 80});
  Place(guideRect, {0, 270});
  Fill(guideRect, Style::kAccent);
  SceneObject* mask = UiKit::Node("GuideMask", guideRect, {700, 80});
  Text* guide = UiKit::PlacedLabel(mask, "Guide", TextStyle::kButton, {700, 70}, {0, 0}, 44);
  SceneObject* grid = UiKit::Node("Grid", root, {1050, 400});
  SceneObject* lamps = UiKit::Node("Lamps", root, {1060, 520});
  GamePanel* panel = nullptr;
  std::vector<Ref<LetterItem>> cells;
  // A cell and its gap take 70 units across and 92 down.
  const float w = 66, h = 88, gap = 4;
  // Cells are made row by row from the top left, so a cell's index is row * GRID_WIDTH + col. The
  // list handed to the panel keeps this order.
  for (int i = 0; i < GamePanel::GRID_WIDTH * GamePanel::GRID_HEIGHT; ++i) {
    const int col = i % GamePanel::GRID_WIDTH;
    const int row = i / GamePanel::GRID_WIDTH;
    SceneObject* cell = UiKit::Node("Cell" + std::to_string(i), grid, {w, h});
    // Centres the grid: 7 is the middle of 15 columns and 1.5 the middle of 4 rows. Column 0 lands
    // at x -490 and column 14 at 490; row 0 lands at y 138 and row 3 at -138. A change of grid
    // size needs new middles here.
    Place(cell, {(static_cast<float>(col) - 7) * (w + gap),
                 (1.5f - static_cast<float>(row)) * (h + gap)});
    SceneObject* bg = UiKit::Node("Bg", cell, {w, h});
    Image* off = Fill(UiKit::Node("Off", bg, {w, h}), Color(1, 1, 1, 0.12f));
    Image* on = Fill(UiKit::Node("On", bg, {w, h}), Style::kSurface);
    Image* cursor = Fill(UiKit::Node("Cursor", bg, {w, h}), Style::kCoinGoldLight);
    Text* letter = UiKit::PlacedLabel(bg, "Letter", TextStyle::kTitle, {w, h}, {0, 0}, 60);
    Text* score = UiKit::PlacedLabel(bg, "Score", TextStyle::kCaption, {w, 40}, {0, -20}, 30);
    LetterItem* item = cell->AddComponent<LetterItem>();
    item->letterBg = Ref<SceneObject>(bg);
    item->letterTxt = Ref<Text>(letter);
    item->scoreTxt = Ref<Text>(score);
    // The covers are told apart only by their place in this list: off, on, cursor.
    item->covers = {Ref<Image>(off), Ref<Image>(on), Ref<Image>(cursor)};
    // Awake comes after the fields, so the item starts with its background, texts and covers in
    // place.
    item->Awake();
    cells.emplace_back(item);
  }
  std::vector<Ref<Image>> lights;
  // Two lamps cover the whole board, one filling across and one filling down. At a fill of 0
  // neither shows.
  for (int i = 0; i < 2; ++i) {
    Image* lamp = UiKit::Picture(lamps, "Lamp" + std::to_string(i), "Sprites/rounded", {1060, 520});
    lamp->SetColor(Color(0.95f, 0.2f, 0.3f, 0.45f));
    lamp->SetType(Image::Type::kFilled);
    lamp->SetFillMethod(i == 0 ? FillMethod::kHorizontal : FillMethod::kVertical);
    lamp->SetFillAmount(0);
    lights.emplace_back(lamp);
  }
  // The panel component is added last, when the cells and lamps it refers to exist, and its Awake
  // runs once they are assigned.
  panel = root->AddComponent<GamePanel>();
  panel->guideRect = Ref<SceneObject>(guideRect);
  panel->guideMask = Ref<SceneObject>(mask);
  panel->guideTxt = Ref<Text>(guide);
  panel->_letterItems = cells;
  panel->redLights = lights;
  panel->Awake();
  return panel;
}

// The canvas group sits on a slot around the button, so a row button can be faded without touching
// the button itself. Each call appends to groups, which makes the order of the calls the order of
// the list.
Button* OpButton(SceneObject* row, const std::string& name, const std::string& label,
                 ButtonKind kind, float x, std::vector<Ref<CanvasGroup>>& groups) {
  SceneObject* slot = UiKit::Node(name + "Group", row, {200, 120});
  Place(slot, {x, 0});
  groups.emplace_back(slot->AddComponent<CanvasGroup>());
  Button* b = UiKit::MakeButton(slot, name, label, kind, {196, 120});
  return b;
}

}  // namespace

void WheelGameController::BuildScene() {
  SceneObject* canvas = MainNewScene::BuildBackdrop();
  SceneObject* page = UiKit::Node("WheelGame", canvas);
  UiKit::Stretch(page);

  // The controller lives on an object of its own, not under the page. That is why it keeps
  // canvasRect: HintEnter uses it as the parent for its flying stars.
  SceneObject* root = SceneObject::Create("WheelGameController");
  WheelGameController* c = root->AddComponent<WheelGameController>();
  c->canvasRect = Ref<SceneObject>(page);

  // Top bar.
  Button* coins = UiKit::MakeButton(page, "CoinsButton", "Coins", ButtonKind::kAccent, {200, 96});
  RectTransform* crt = RectTransform::Of(*coins->gameObject());
  // Anchored to the top left corner, so the offset is 140 to the right and 90 down whatever the
  // screen's width.
  crt->SetAnchors({0, 1}, {0, 1});
  crt->SetAnchoredPosition({140, -90});
  c->coinsButton = Ref<Button>(coins);
  Button* pause = UiKit::MakeButton(page, "PauseButton", "II", ButtonKind::kSecondary, {110, 110});
  RectTransform* prt = RectTransform::Of(*pause->gameObject());
  // Anchored to the top right corner; the negative x moves the button inwards.
  prt->SetAnchors({1, 1}, {1, 1});
  prt->SetAnchoredPosition({-90, -90});
  c->pauseButton = Ref<Button>(pause);

  SceneObject* clock = UiKit::Node("CountDown", page, {150, 150});
  RectTransform* clockRt = RectTransform::Of(*clock);
  clockRt->SetAnchors({0.5f, 1}, {0.5f, 1});
  clockRt->SetAnchoredPosition({0, -100});
  Image* ring = UiKit::Picture(clock, "Back", "Sprites/circle", {150, 150});
  ring->SetColor(Color(0, 0, 0, 0.35f));
  // The radial fill is a full disc. The 118-unit face made after it hides the middle, so only a
  // rim of (150 - 118) / 2 = 16 units is seen running down.
  Image* fill = UiKit::Picture(clock, "Fill", "Sprites/circle", {150, 150});
  fill->SetColor(Style::kPrimary);
  fill->SetType(Image::Type::kFilled);
  fill->SetFillMethod(FillMethod::kRadial360);
  UiKit::Picture(clock, "Face", "Sprites/circle", {118, 118})->SetColor(Style::kSurface);
  Text* seconds = UiKit::PlacedLabel(clock, "Seconds", TextStyle::kTitle, {120, 100}, {0, 0}, 60);
  GameCountDownController* countdown = clock->AddComponent<GameCountDownController>();
  countdown->selfRect = Ref<SceneObject>(clock);
  countdown->countDownBg = Ref<Image>(fill);
  countdown->countDownTxt = Ref<Text>(seconds);
  c->countDown = Ref<GameCountDownController>(countdown);

  // Seats.
  SceneObject* seats = UiKit::Node("Seats", page, {1080, 240});
  RectTransform* seatsRt = RectTransform::Of(*seats);
  seatsRt->SetAnchors({0.5f, 1}, {0.5f, 1});
  seatsRt->SetAnchoredPosition({0, -285});
  // The flag false makes BuildSeat attach a PlayerController, the type asked for here; the robot
  // seat below pairs true with AIController.
  c->Player = Ref<PlayerController>(
      BuildSeat(seats, "Player", {-270, 0}, false)->GetComponent<PlayerController>());
  // The first robot takes index 0, the value ai_index starts from.
  c->AIList.emplace_back(BuildSeat(seats, "Robot0", {270, 0}, true)->GetComponent<AIController>());

  c->gamePanel = Ref<GamePanel>(BuildGamePanel(page));

  // Operation buttons.
  SceneObject* row = UiKit::Node("Buttons", page, {1080, 130});
  Place(row, {0, -90});
  // These five calls fill gameButtons in the order spin, guess, vowel, solve, pass. The slots are
  // 200 wide and stand 210 apart, so the row reaches from -520 to 520 inside its 1080.
  Button* spin = OpButton(row, "SpinButton", "Spin", ButtonKind::kAccent, -420, c->gameButtons);
  Button* guess =
      OpButton(row, "GuessButton", "Guess", ButtonKind::kSecondary, -210, c->gameButtons);
  Button* vowel = OpButton(row, "VowelButton", "Vowel", ButtonKind::kSecondary, 0, c->gameButtons);
  Button* solve = OpButton(row, "SolveButton", "Solve", ButtonKind::kPrimary, 210, c->gameButtons);
  Button* pass = OpButton(row, "PassButton", "Pass", ButtonKind::kSecondary, 420, c->gameButtons);
  c->spinBtn = Ref<Button>(spin);
  c->guessBtn = Ref<Button>(guess);
  c->vowelBtn = Ref<Button>(vowel);
  c->solveBtn = Ref<Button>(solve);
  c->passBtn = Ref<Button>(pass);
  c->guessBtnObj = Ref<SceneObject>(guess->gameObject());
  c->solveBtnObj = Ref<SceneObject>(solve->gameObject());
  // The hint has its own canvas group outside gameButtons, so the operation buttons can be hidden
  // while the hint stays, as HideOperationButtons(false) asks.
  SceneObject* hintGroup = UiKit::Node("HintGroup", page, {300, 110});
  Place(hintGroup, {0, -230});
  c->hintBtnCanvasGroup = Ref<CanvasGroup>(hintGroup->AddComponent<CanvasGroup>());
  // The price in the label is read once, while the scene is built; HintEnter asks for it again
  // when it charges.
  Button* hint = UiKit::MakeButton(hintGroup, "HintButton",
                                   "Hint " + std::to_string(WheelManager::Instance().HintPrice()),
                                   ButtonKind::kPrimary, {300, 110});
  c->hintBtn = Ref<Button>(hint);
  // The hint's stars take off from the button itself.
  c->hintStartPos = Ref<SceneObject>(hint->gameObject());

  // The listeners capture a Ref, not the pointer. The buttons and the controller belong to
  // different object trees, so a click must do nothing once the controller is gone.
  const Ref<WheelGameController> ctl(c);
  spin->onClick().AddListener([ctl] {
    if (ctl) ctl->OnSpinButton();
  });
  // The Guess button leads to OnSpinClick, which opens the keyboard with a stake of 0; the reel is
  // opened by OnSpinButton above.
  guess->onClick().AddListener([ctl] {
    if (ctl) ctl->OnSpinClick();
  });
  vowel->onClick().AddListener([ctl] {
    if (ctl) ctl->OnClickVowel();
  });
  solve->onClick().AddListener([ctl] {
    if (ctl) ctl->OnClickSolve();
  });
  pass->onClick().AddListener([ctl] {
    if (ctl) ctl->OnClickPass();
  });
  hint->onClick().AddListener([ctl] {
    if (ctl) ctl->HintEnter();
  });
  pause->onClick().AddListener([ctl] {
    if (ctl) ctl->OnPauseClick();
  });

  // Robot panel.
  SceneObject* robot = UiKit::Node("RobotPanel", page, {980, 480});
  Place(robot, {0, -520});
  RobotPanel* rp = robot->AddComponent<RobotPanel>();
  // The visible content sits in this inner object with its own canvas group, so it can be faded
  // while the object that carries the RobotPanel stays as it is.
  SceneObject* op = UiKit::Node("Operation", robot, {980, 480});
  CanvasGroup* opGroup = op->AddComponent<CanvasGroup>();
  UiKit::Panel(op, "Card", {980, 480}, "Sprites/card")->SetRaycastTarget(false);
  // Left, Middle and Right share the 980-unit card without touching: -470 to -170, -130 to 130 and
  // 170 to 470.
  SceneObject* left = UiKit::Node("Left", op, {300, 400});
  Place(left, {-320, 0});
  UiKit::Picture(left, "Head", "Sprites/circle", {160, 160}, {0, 60})->SetColor(Style::kAccent);
  Text* rname = UiKit::PlacedLabel(left, "Name", TextStyle::kHeading, {300, 70}, {0, -80}, 44);
  // Thinking spans -150 to 450 and so lies across Middle and Right. It has its own canvas group so
  // that it can give way to them.
  SceneObject* thinking = UiKit::Node("Thinking", op, {600, 100});
  Place(thinking, {150, 0});
  UiKit::PlacedLabel(thinking, "Text", TextStyle::kHeading, {600, 100}, {0, 0})
      ->SetText("Thinking...");
  SceneObject* middle = UiKit::Node("Middle", op, {260, 300});
  // The star stake and the vowel price are both left at the centre of Middle, so they would
  // overlap if shown together.
  SceneObject* stake = UiKit::Node("StarRect", middle, {260, 120});
  UiKit::Picture(stake, "Star", "Sprites/star", {80, 80}, {-60, 0});
  Text* stakeTxt = UiKit::PlacedLabel(stake, "Stake", TextStyle::kTitle, {140, 100}, {50, 0});
  SceneObject* vowelRect = UiKit::Node("VowelRect", middle, {260, 120});
  UiKit::Picture(vowelRect, "Coin", "Sprites/coin", {80, 80}, {-60, 0});
  Text* money = UiKit::PlacedLabel(vowelRect, "Price", TextStyle::kTitle, {140, 100}, {50, 0});
  SceneObject* hintRect = UiKit::Node("HintRect", middle, {260, 120});
  SceneObject* right = UiKit::Node("Right", op, {300, 400});
  Place(right, {320, 0});
  SceneObject* letterCard = UiKit::Node("LetterCard", right, {220, 220});
  Place(letterCard, {0, 50});
  Image* letterBg = Fill(letterCard, Style::kSuccess);
  Text* rletter =
      UiKit::PlacedLabel(letterCard, "Letter", TextStyle::kOnDark, {200, 200}, {0, 0}, 150);
  rletter->SetResizeTextMaxSize(150);
  rletter->SetFontStyle(FontStyle::kBold);
  Text* rmsg = UiKit::PlacedLabel(right, "Message", TextStyle::kHeading, {320, 80}, {0, -130}, 40);
  SceneObject* particle = UiKit::Node("Particle", right, {260, 260});
  UiKit::Picture(particle, "Spark", "Sprites/star", {50, 50}, {100, 140});
  // Solved takes the same area as Thinking and is another full replacement for Middle and Right,
  // leaving the robot's head and name in view.
  SceneObject* solved = UiKit::Node("Solved", op, {600, 400});
  Place(solved, {150, 0});
  SceneObject* solveRect = UiKit::Node("SolveRect", solved, {600, 100});
  Place(solveRect, {0, 100});
  Text* result = UiKit::PlacedLabel(solved, "Result", TextStyle::kTitle, {600, 110}, {0, 100});
  Image* sStar = UiKit::Picture(solved, "Star", "Sprites/star", {100, 100}, {-70, -60});
  Text* sStars = UiKit::PlacedLabel(solved, "Stars", TextStyle::kTitle, {160, 100}, {60, -60});
  // The pass and bankrupt objects hold no picture or text here; they only give the panel's two
  // fields something to refer to.
  SceneObject* passRect = UiKit::Node("PassRect", op, {10, 10});
  SceneObject* bankrupt = UiKit::Node("BankruptRect", op, {10, 10});
  rp->operationRect = Ref<SceneObject>(op);
  rp->operationRectCanvas = Ref<CanvasGroup>(opGroup);
  rp->leftRect = Ref<SceneObject>(left);
  rp->nameTxt = Ref<Text>(rname);
  rp->middleRect = Ref<SceneObject>(middle);
  rp->middleRectCanvas = Ref<CanvasGroup>(middle->AddComponent<CanvasGroup>());
  rp->starRect = Ref<SceneObject>(stake);
  rp->starCountTxt = Ref<Text>(stakeTxt);
  rp->vowelRect = Ref<SceneObject>(vowelRect);
  rp->moneyCountTxt = Ref<Text>(money);
  rp->hintRect = Ref<SceneObject>(hintRect);
  // Despite its name this field takes the canvas group of the whole Thinking object, not the text
  // inside it.
  rp->thinkingTxt = Ref<CanvasGroup>(thinking->AddComponent<CanvasGroup>());
  rp->rightRect = Ref<SceneObject>(right);
  rp->letterBg = Ref<SceneObject>(letterCard);
  rp->letterTxt = Ref<Text>(rletter);
  rp->letterMsg = Ref<Text>(rmsg);
  rp->letterCardBg = Ref<Image>(letterBg);
  rp->particle = Ref<SceneObject>(particle);
  rp->solvedRect = Ref<SceneObject>(solved);
  rp->solveRect = Ref<SceneObject>(solveRect);
  // This one is a text too, not an image: the Result label.
  rp->solveImg = Ref<Text>(result);
  rp->starImg = Ref<Image>(sStar);
  rp->starTxt = Ref<Text>(sStars);
  rp->passRect = Ref<SceneObject>(passRect);
  rp->bankruptRect = Ref<SceneObject>(bankrupt);
  // Hidden by alpha, not by switching the object off, so the panel stays active and only has to
  // raise the alpha to appear.
  opGroup->SetAlpha(0);
  c->robotPanel = Ref<RobotPanel>(rp);

  // Vowel panel.
  SceneObject* vp = UiKit::Node("VowelPanel", page, {1000, 300});
  Place(vp, {0, -560});
  UiKit::Panel(vp, "Card", {1000, 300}, "Sprites/card")->SetRaycastTarget(false);
  VowelPanel* vowels = vp->AddComponent<VowelPanel>();
  const char* letters[] = {"A", "E", "I", "O", "U"};
  // The vowels stand 150 apart at x -360, -210, -60, 90 and 240. The last one ends at 315, and the
  // Back button, centred at 400, begins at 325.
  for (int i = 0; i < 5; ++i) {
    Button* b = UiKit::MakeButton(vp, std::string("Vowel") + letters[i], letters[i],
                                  ButtonKind::kSecondary, {150, 150});
    Place(b->gameObject(), {-360.f + 150.f * static_cast<float>(i), 40});
    Text* price = UiKit::PlacedLabel(vp, std::string("Price") + letters[i], TextStyle::kCaption,
                                     {150, 50}, {-360.f + 150.f * static_cast<float>(i), -70});
    // Prices are added in the order of the letters, so index 0 belongs to A and index 4 to U.
    vowels->priceTxtList.emplace_back(price);
    // The letter is stored on the button's own object, so a pressed button can tell which vowel it
    // stands for without reading its label.
    VowelLetter* v = b->gameObject()->AddComponent<VowelLetter>();
    v->button = Ref<Button>(b);
    v->letter = letters[i];
  }
  Button* cancel = UiKit::MakeButton(vp, "Cancel", "Back", ButtonKind::kAccent, {150, 150});
  Place(cancel->gameObject(), {400, 40});
  cancel->onClick().AddListener([ctl] {
    if (ctl) ctl->OnClickVowelCancel();
  });
  // Called only after the loop, so that the price list and the vowel buttons are complete when the
  // panel wakes.
  vowels->Awake();
  c->vowelPanel = Ref<VowelPanel>(vowels);

  // Hint panel (what the hint's star flies over).
  SceneObject* hp = UiKit::Node("HintPanel", page, {10, 10});
  c->hintPanel = Ref<HintPanel>(hp->AddComponent<HintPanel>());
  hp->SetActive(false);

  // Keyboard.
  SceneObject* kp = UiKit::Node("KeyboardPanel", page, {1080, 560});
  RectTransform* kprt = RectTransform::Of(*kp);
  // With both anchor and pivot at the bottom centre, position 0 sets the keyboard's lower edge on
  // the page's lower edge.
  kprt->SetAnchors({0.5f, 0}, {0.5f, 0});
  kprt->SetPivot({0.5f, 0});
  kprt->SetAnchoredPosition({0, 0});
  // Unlike the other cards this background catches touches, so a tap between two keys stops here
  // and does not reach what lies behind.
  Fill(kp, Color::FromBytes(0x2B, 0x24, 0x52, 0xF0))->SetRaycastTarget(true);
  KeyboardPanel* keyboard = kp->AddComponent<KeyboardPanel>();
  SceneObject* keys = UiKit::Node("Keys", kp, {1080, 420});
  Place(keys, {0, -60});
  NormalKeyBoard* nk = keys->AddComponent<NormalKeyBoard>();
  // Makes three empty lines at y 135, 0 and -135, from top to bottom. They are 130 high, which
  // leaves 5 units between them; the keys themselves are not created here.
  for (int r = 0; r < 3; ++r) {
    SceneObject* line = UiKit::Node("Row" + std::to_string(r), keys, {1080, 130});
    Place(line, {0, 135.f - 135.f * static_cast<float>(r)});
    nk->letterLines.emplace_back(line);
  }
  SceneObject* reward = UiKit::Node("GuessReward", kp, {600, 80});
  Place(reward, {0, 230});
  UiKit::PlacedLabel(reward, "Text", TextStyle::kOnDark, {600, 80}, {0, 0})
      ->SetText("Pick a consonant");
  SceneObject* starGroup = UiKit::Node("StarGroup", kp, {260, 90});
  Place(starGroup, {-300, 230});
  Image* kStar = UiKit::Picture(starGroup, "Star", "Sprites/star", {80, 80}, {-60, 0});
  Text* kScore = UiKit::PlacedLabel(starGroup, "Score", TextStyle::kOnDark, {140, 90}, {50, 0}, 56);
  kScore->SetResizeTextMaxSize(56);
  kScore->SetFontStyle(FontStyle::kBold);
  // Shares the strip above the keys with the reward text: the button covers x 200 to 460 and the
  // text reaches 300. It therefore starts hidden, as a guess needs no submit button.
  Button* submit = UiKit::MakeButton(kp, "SolveButton", "Solve!", ButtonKind::kPrimary, {260, 96});
  Place(submit->gameObject(), {330, 230});
  submit->gameObject()->SetActive(false);
  // The submit click goes straight to the keyboard panel and not through the controller, so this
  // listener guards a Ref of its own.
  const Ref<KeyboardPanel> kref(keyboard);
  submit->onClick().AddListener([kref] {
    if (kref) kref->OnSolveClickEvent();
  });
  // The banner is a child of the page, not of the keyboard that uses it, so it can stay in view
  // when the keyboard is switched off.
  Image* banner = UiKit::Picture(page, "Banner", "Sprites/rounded", {760, 160}, {0, -300});
  banner->SetType(Image::Type::kSliced);
  Text* bannerTxt =
      UiKit::PlacedLabel(banner->gameObject(), "Text", TextStyle::kButton, {740, 140}, {0, 0}, 64);
  banner->gameObject()->SetActive(false);
  keyboard->guessReward = Ref<SceneObject>(reward);
  keyboard->guessStarGroup = Ref<SceneObject>(starGroup);
  keyboard->guessStarImg = Ref<Image>(kStar);
  keyboard->guessStarTxt = Ref<Text>(kScore);
  keyboard->solveBtn = Ref<Button>(submit);
  keyboard->keyBoard = Ref<NormalKeyBoard>(nk);
  keyboard->banner = Ref<Image>(banner);
  keyboard->bannerTxt = Ref<Text>(bannerTxt);
  c->keyboardPanel = Ref<KeyboardPanel>(keyboard);

  // Reel.
  SceneObject* sp = UiKit::Node("SpinPanel", page);
  UiKit::Stretch(sp);
  SpinPanel* spinPanelC = sp->AddComponent<SpinPanel>();
  Image* dim = Fill(UiKit::Node("Backdrop", sp), Color(0, 0, 0, 1), "Sprites/rounded");
  UiKit::Stretch(dim->gameObject());
  // Black but fully transparent at first; the reel gets this image as bgImg and can fade it in.
  dim->SetAlpha(0);
  SceneObject* frame = UiKit::Node("Frame", sp, {560, 760});
  Fill(frame, Style::kAccentDark);
  SceneObject* lightsGroup = UiKit::Node("BgLights", frame, {600, 800});
  CanvasGroup* bgLights = lightsGroup->AddComponent<CanvasGroup>();
  bgLights->SetAlpha(0);
  Fill(lightsGroup, Color(1, 0.85f, 0.4f, 0.35f));
  SceneObject* window = UiKit::Node("Window", frame, {400, 500});
  Fill(window, Color::FromBytes(0x2B, 0x24, 0x52));
  // The mask cuts the strip to the 400 by 500 window, so cells that scroll past the edge disappear
  // there.
  window->AddComponent<RectMask2D>();
  SceneObject* strip = UiKit::Node("Strip", window, {400, 10});
  SceneObject* lampsParent = UiKit::Node("Lamps", frame, {560, 760});
  SpinLightDotsAnimation* lampsAnim = frame->AddComponent<SpinLightDotsAnimation>();
  // Dots 0 to 5 run down the left side and 6 to 11 down the right, from y 300 to -300 in steps of
  // 120. Dot 7 is at x 250, y 180. Both halves of the list go from top to bottom, so it does not
  // follow the frame round in a circle.
  for (int i = 0; i < 12; ++i) {
    const float x = i < 6 ? -250.f : 250.f;
    const float y = 300.f - 120.f * static_cast<float>(i % 6);
    lampsAnim->lightDots.emplace_back(
        UiKit::Picture(lampsParent, "Dot" + std::to_string(i), "Sprites/circle", {36, 36}, {x, y}));
  }
  GameSpin* gameSpin = frame->AddComponent<GameSpin>();
  gameSpin->spinAnimation = Ref<SpinLightDotsAnimation>(lampsAnim);
  gameSpin->bgLightGroup = Ref<CanvasGroup>(bgLights);
  gameSpin->bgImg = Ref<Image>(dim);
  gameSpin->spinPanel = Ref<SceneObject>(frame);
  gameSpin->scrollRect = Ref<SceneObject>(window);
  gameSpin->scrollContent = Ref<SceneObject>(strip);
  // Three cells with two gaps take 3 * 150 + 2 * 20 = 490 units, which just fits the window's
  // height of 500. Change these sizes together with the window.
  gameSpin->cellSize = {360, 150};
  gameSpin->spacing = 20;
  spinPanelC->gameSpin = Ref<GameSpin>(gameSpin);
  c->spinPanel = Ref<SpinPanel>(spinPanelC);
  // Switched off until OnSpinButton shows it; left on, it would lie over the whole page.
  sp->SetActive(false);
}

// Only registers: the dialog's template and a builder under the scene's name. No object of the
// scene exists until the scene manager calls that builder, so this has to run before the scene is
// first loaded.
void WheelGameController::Register() {
  CheckLetterDialog::RegisterTemplate();
  SceneManager::RegisterScene(WheelGameContext::kBuildName, [] { BuildScene(); });
}

}  // namespace qv

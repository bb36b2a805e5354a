/*
 * Builds the board area, the booster row and the pools behind them as trees of scene objects, and
 * wires the parts into the components that drive them. Build calls BuildArea and puts a WordRegion
 * on the object it returns, while another mode can call BuildArea alone and add its own board.
 * BuildArea also prepares the switched-off templates and hands them to the pools.
 * BuildBoosterButtons stands apart and only sets up looks and references. The scene tree holds
 * what is built, so the returned pointers are plain references into it.
 */
#include "wordplay/main_board_builder.h"

#include "core/events/event_names.h"
#include "core/objects/mono_builder.h"
#include "core/player/user_items.h"
#include "core/util/app_globals.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"
#include "wordplay/bg_extension.h"
#include "wordplay/big_hint_anim.h"
#include "wordplay/board_services.h"
#include "wordplay/bomb_button.h"
#include "wordplay/compliment.h"
#include "wordplay/explain_panel.h"
#include "wordplay/extra_words_ui.h"
#include "wordplay/hint_button.h"
#include "wordplay/letter_cell.h"
#include "wordplay/mono_util.h"
#include "wordplay/page_turning_anim.h"
#include "wordplay/show_hint_anim.h"
#include "wordplay/word_line.h"
#include "wordplay/word_region.h"
#include "wordplay/you_made_it.h"

namespace qv {
namespace {

// The compliment's centre above the board area's lower edge: over the word preview.
constexpr float kComplimentLift = 50;
// The stock count's margin inside its round badge.
constexpr float kBadgeTextInset = 7;

// The level-end banner goes after the word templates: a kind is shown by its first template, so
// the words keep their kinds.
void AddMadeItBanner(Compliment* compliment) {
  // The banner is optional: with no "Templates" child the compliment keeps the list it was built
  // with.
  SceneObject* templates = compliment->gameObject()->FindPath("Templates");
  if (!templates) return;
  SceneObject* item = UiKit::Node("YouMadeIt", templates, {900, Compliment::kHeight});
  YouMadeIt* banner = item->AddComponent<YouMadeIt>();
  banner->type = ComplimentKind::Cool;
  Image* bg = UiKit::Panel(item, "Background", {760, Compliment::kHeight}, "Sprites/toast_bg");
  bg->SetRaycastTarget(false);
  Text* label = UiKit::Label(bg->gameObject(), "Word", "You made it!", TextStyle::kOnDark,
                             {760, Compliment::kHeight});
  label->SetFontSize(80);
  label->SetRaycastTarget(false);
  banner->backgroundImage = Ref<Image>(bg);
  // The stars' centres lie 440 out, so a star 100 wide begins at 390, just clear of the
  // background, which ends at 380.
  const float side[] = {-440, 440};
  Ref<Image>* slots[] = {&banner->leftImage, &banner->rightImage};
  for (int i = 0; i < 2; ++i) {
    SceneObject* o = UiKit::Node(i == 0 ? "Left" : "Right", item, {100, 100});
    RectTransform::Of(*o)->SetAnchoredPosition({side[i], 0});
    Image* star = o->AddComponent<Image>();
    star->SetSpritePath("Sprites/star");
    star->SetRaycastTarget(false);
    *slots[i] = Ref<Image>(star);
  }
  compliment->compliments.push_back(Ref<ComplimentItemBase>(banner));
}

}  // namespace
namespace {

// Hangs an object from the middle of its parent's top edge. The pivot is on the object's own top
// edge, so a change of height moves only the bottom. Positions count upward, hence the minus: a
// top of 250 becomes y = -250.
RectTransform* TopStrip(SceneObject* o, float top, float height, float width) {
  RectTransform* rt = RectTransform::Of(*o);
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetSizeDelta({width, height});
  rt->SetAnchoredPosition({0, -top});
  return rt;
}

// Places an arrow x units from the middle of the area, switched off, so a board of one page shows
// none unless something turns it on. At 490 an arrow 96 wide ends at 538, just inside the area's
// half-width of 540.
Button* Arrow(SceneObject* area, const char* name, const char* label, float x) {
  Button* b = UiKit::MakeButton(area, name, label, ButtonKind::kSecondary, {96, 96});
  RectTransform* rt = RectTransform::Of(*b);
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetAnchoredPosition({x, 0});
  b->gameObject()->SetActive(false);
  return b;
}

// Pools of rows and cells: the scene's MonoUtil when there is one, fed the board's templates.
void InstallPools(SceneObject* templates) {
  LetterCell* cell = LetterCell::BuildTemplate(templates);
  WordLine* line = WordLine::BuildTemplate(templates);
  MonoUtil* pools = MonoUtil::instance();
  // A page built in one go shares the page's pools (their Awake waits for the page to show).
  SceneObject* page = templates->parent() ? templates->parent()->parent() : nullptr;
  // The templates sit in the area and the area in the page, so two steps up is the parent given to
  // BuildArea. The lookup goes through the component because instance() is still null while the
  // page's MonoUtil has not woken.
  if (!pools && page) pools = page->GetComponent<MonoUtil>();
  if (!pools) {
    // The holder goes beside the templates object, not into it, because that object is switched
    // off and would keep everything under it inactive as well.
    SceneObject* holder = SceneObject::Create("BoardPools", templates->parent());
    pools = holder->AddComponent<MonoUtil>();
  }
  // The template references come first, since the builders below are made from these two fields.
  pools->letterCell = Ref<LetterCell>(cell);
  pools->wordLine = Ref<WordLine>(line);
  // A reused MonoUtil may still have poolers from an earlier board. They are disposed before the
  // assignments below replace them, and a fresh MonoUtil has none, hence the checks.
  if (pools->cellPooler) pools->cellPooler->Dispose();
  if (pools->linePooler) pools->linePooler->Dispose();
  pools->cellPooler = std::make_unique<ObjectPooler<LetterCell>>(
      std::make_unique<MonoBuilder<LetterCell>>(pools->letterCell));
  pools->linePooler = std::make_unique<ObjectPooler<WordLine>>(
      std::make_unique<MonoBuilder<WordLine>>(pools->wordLine));
}

// Makes the star effect's template under the switched-off templates, so the original itself is
// never seen. Its collectionRect is the very object the component sits on.
Collection* BuildCollection(SceneObject* templates) {
  SceneObject* o = UiKit::Node("Collection", templates, {80, 80});
  Image* image = o->AddComponent<Image>();
  image->SetSpritePath("Sprites/star");
  image->SetRaycastTarget(false);
  Collection* c = o->AddComponent<Collection>();
  c->collectionImage = Ref<Image>(image);
  c->collectionRect = Ref<SceneObject>(o);
  return c;
}

}  // namespace

WordRegion* MainBoardBuilder::Build(SceneObject* parent) {
  BoardAreaParts parts = BuildArea(parent);
  WordRegion* board = parts.boardObject->AddComponent<WordRegion>();
  board->collection = Ref<Collection>(parts.collection);
  board->flyLettersContainer = Ref<SceneObject>(parts.flyLetters);
  // Looks the compliment up at each call and captures nothing, so the callback holds no pointer
  // that could go stale. With no live compliment, the praise is skipped.
  board->showCompliment = [](ComplimentKind kind) {
    if (Compliment* c = Compliment::instance()) c->Show(kind);
  };
  // Runs last, when the star template, the letter layer and the compliment callback are already in
  // place.
  board->Initialize();
  return board;
}

BoardAreaParts MainBoardBuilder::BuildArea(SceneObject* parent) {
  SceneObject* area = UiKit::Node("BoardArea", parent);
  // The area is 120 taller than the board: 880 against 760. The extra strip below the viewport
  // leaves room for the page label, which is anchored to the area's bottom edge.
  TopStrip(area, kBoardTop, kBoardHeight + 120, 1080);
  PageTurningAnim* turner = area->AddComponent<PageTurningAnim>();

  Text* pageText = UiKit::Label(area, "PageText", "", TextStyle::kOnDark, {300, 60});
  RectTransform* prt = RectTransform::Of(*pageText);
  prt->SetAnchors({0.5f, 0}, {0.5f, 0});
  prt->SetAnchoredPosition({0, 40});
  pageText->gameObject()->SetActive(false);
  turner->pageText = Ref<Text>(pageText);
  turner->leftButton = Ref<Button>(Arrow(area, "PrevPage", "<", -490));
  turner->rightButton = Ref<Button>(Arrow(area, "NextPage", ">", 490));

  SceneObject* viewport = UiKit::Node("Viewport", area);
  TopStrip(viewport, 0, kBoardHeight, kViewportWidth);
  // Clips the container to the viewport, so pages that have slid aside are not drawn over the
  // arrows and the page edges.
  viewport->AddComponent<RectMask2D>();

  SceneObject* container = UiKit::Node("Container", viewport);
  RectTransform* crt = RectTransform::Of(*container);
  // Anchor and pivot are both the top left corner, so position 0 shows the first page and a slide
  // to the left is simply a negative x. The board inside uses the same corner, so its rows can be
  // laid out from there.
  crt->SetAnchors({0, 1}, {0, 1});
  crt->SetPivot({0, 1});
  crt->SetAnchoredPosition({0, 0});
  crt->SetSizeDelta({kViewportWidth, kBoardHeight});
  turner->content = Ref<SceneObject>(container);

  SceneObject* templates = UiKit::Node("BoardTemplates", area);
  // Switched off before any template is added, so neither the templates nor their components come
  // to life as part of the board.
  templates->SetActive(false);
  InstallPools(templates);
  Collection* collection = BuildCollection(templates);

  SceneObject* fly = UiKit::Node("FlyLetters", area);
  UiKit::Stretch(fly);

  SceneObject* boardObject = UiKit::Node("Board", container);
  RectTransform* brt = RectTransform::Of(*boardObject);
  brt->SetAnchors({0, 1}, {0, 1});
  brt->SetPivot({0, 1});
  brt->SetAnchoredPosition({0, 0});
  brt->SetSizeDelta({kViewportWidth, kBoardHeight});
  SceneObject* panel = UiKit::Node("ExplainPanel", area, {1000, ExplainPanel::kHeight});
  RectTransform* ert = RectTransform::Of(*panel);
  ert->SetAnchors({0.5f, 0}, {0.5f, 0});
  ert->SetAnchoredPosition({0, 40});
  Image* panelBg = panel->AddComponent<Image>();
  panelBg->SetSpritePath("Sprites/toast_bg");
  // The panel can lie over other parts of the area, so it must not catch their taps.
  panelBg->SetRaycastTarget(false);
  ExplainPanel* explain = panel->AddComponent<ExplainPanel>();
  explain->_canvasGroup = Ref<CanvasGroup>(panel->AddComponent<CanvasGroup>());
  Text* explainText = UiKit::Label(panel, "Content", "", TextStyle::kOnDark, {940, 150});
  explainText->SetSupportRichText(true);
  // A long explanation shrinks from size 44 down to 22 to fit the 940 by 150 box.
  explainText->SetResizeTextForBestFit(true);
  explainText->SetResizeTextMaxSize(44);
  explainText->SetResizeTextMinSize(22);
  explain->content = Ref<Text>(explainText);

  // Between the board and the wheel, over the word preview (empty once a word is matched; the
  // next swipe takes the compliment away), so it never covers the board's letters.
  Compliment* compliment = Compliment::Build(area);
  RectTransform* praiseRect = RectTransform::Of(*compliment);
  praiseRect->SetAnchors({0.5f, 0}, {0.5f, 0});
  praiseRect->SetAnchoredPosition({0, kComplimentLift});
  // Must follow Compliment::Build, which makes the word templates that the banner is added behind.
  AddMadeItBanner(compliment);
  UiKit::Node("BgExtension", area)->AddComponent<BgExtensionBase>();
  return {boardObject, fly, collection};
}

}  // namespace qv

namespace qv {
namespace {

// Takes its name from ShowHintAnim, so the effect and its object agree on it. It starts hidden,
// and both hint buttons have one of their own.
SceneObject* Trail(SceneObject* button) {
  SceneObject* trail = UiKit::Node(ShowHintAnim::kTrailName, button, {70, 70});
  Image* image = trail->AddComponent<Image>();
  image->SetSpritePath("Sprites/star");
  image->SetRaycastTarget(false);
  trail->SetActive(false);
  return trail;
}

// A stock count that stays inside its round badge, two or three digits too.
Text* BadgeCount(SceneObject* badge) {
  Text* count = UiKit::Label(badge, "Count", "", TextStyle::kButton, {61, 61});
  // Inset from the badge's square so that the number stays inside the circle.
  UiKit::Stretch(count->gameObject());
  // Insets the stretched label by 7 on each side, leaving 47 of the badge's 61 units. Best fit
  // then shrinks a longer number from size 34 down to 14.
  RectTransform::Of(*count)->SetOffsetMin({kBadgeTextInset, kBadgeTextInset});
  RectTransform::Of(*count)->SetOffsetMax({-kBadgeTextInset, -kBadgeTextInset});
  count->SetFontSize(34);
  count->SetResizeTextForBestFit(true);
  count->SetResizeTextMaxSize(34);
  count->SetResizeTextMinSize(14);
  count->SetRaycastTarget(false);
  return count;
}

// Gives the row's main buttons one size. Placed at -380, 0 and 380 and 220 wide, they leave gaps
// of 160 between them.
Button* BoosterButton(SceneObject* row, const char* name, const char* label, float x) {
  Button* b = UiKit::MakeButton(row, name, label, ButtonKind::kAccent, {220, 130});
  RectTransform::Of(*b)->SetAnchoredPosition({x, 0});
  return b;
}

}  // namespace

SceneObject* MainBoardBuilder::BuildBoosterButtons(SceneObject* parent) {
  SceneObject* row = UiKit::Node("BoosterButtons", parent, {1080, 160});
  RectTransform* rrt = RectTransform::Of(*row);
  rrt->SetAnchors({0.5f, 0}, {0.5f, 0});
  rrt->SetAnchoredPosition({0, 120});

  Button* hint = BoosterButton(row, "HintButton", "Hint", -380);
  SceneObject* ho = hint->gameObject();
  Trail(ho);
  ho->AddComponent<ShowHintAnim>();
  HintButton* view = ho->AddComponent<HintButton>();
  SceneObject* badge = UiKit::Node("CountBg", ho, {61, 61});
  RectTransform* brt = RectTransform::Of(*badge);
  brt->SetAnchors({1, 1}, {1, 1});
  // Anchored to the button's top right corner and moved 8 units inward, so the badge straddles the
  // corner.
  brt->SetAnchoredPosition({-8, -8});
  Image* dot = badge->AddComponent<Image>();
  dot->SetSpritePath("Sprites/red_dot");
  Text* count = BadgeCount(badge);
  view->hintCountBg = Ref<SceneObject>(badge);
  view->hintCountText = Ref<Text>(count);
  SceneObject* price = UiKit::Node("PriceTag", ho, {160, 50});
  RectTransform* prt = RectTransform::Of(*price);
  prt->SetAnchors({0.5f, 0}, {0.5f, 0});
  prt->SetAnchoredPosition({0, -14});
  // The 50 is only the starting text: the view gets the label below and can change it.
  IconCount coins = UiKit::MakeIconCount(price, "Price", "Sprites/coin", 50, 44);
  view->hintPriceModeObj = Ref<SceneObject>(price);
  view->hintCoinText = Ref<Text>(coins.count);
  view->hintPriceImg = Ref<Image>(coins.icon);
  Text* free = UiKit::Label(price, "Free", "free", TextStyle::kCount, {160, 50});
  // "Free" covers the same place as the price, so it starts hidden and the two must not show
  // together.
  free->gameObject()->SetActive(false);
  view->hintFreeText = Ref<Text>(free);

  Button* extra = UiKit::MakeButton(row, "ExtraButton", "", ButtonKind::kSecondary, {130, 130});
  // Sits in the column of the hint button, 190 higher. Both are 130 tall, so 60 units stay free
  // between them.
  RectTransform::Of(*extra)->SetAnchoredPosition({-380, 190});
  ExtraButton* extraView = extra->gameObject()->AddComponent<ExtraButton>();
  SceneObject* glow = UiKit::Node("Light", extra->gameObject(), {170, 170});
  Image* glowImage = glow->AddComponent<Image>();
  glowImage->SetSpritePath("Sprites/ring_highlight");
  glowImage->SetRaycastTarget(false);
  // The glow is wider than the button, 170 against 130. As first child it comes before the icon
  // and the count, and so lies behind them.
  glow->SetAsFirstSibling();
  extraView->light = Ref<Image>(glowImage);
  SceneObject* extraIcon = UiKit::Node("Icon", extra->gameObject(), {70, 70});
  RectTransform::Of(*extraIcon)->SetAnchoredPosition({0, 14});
  Image* iconImage = extraIcon->AddComponent<Image>();
  iconImage->SetRaycastTarget(false);
  extraView->icon = Ref<Image>(iconImage);
  Text* extraCount = UiKit::Label(extra->gameObject(), "Count", "0", TextStyle::kButton, {130, 50});
  RectTransform::Of(*extraCount)->SetAnchoredPosition({0, -38});
  extraView->extraText = Ref<Text>(extraCount);
  glow->SetActive(false);
  // Comes after the light, icon and count are assigned and after the glow is switched off, so the
  // state it chooses is not overwritten here.
  extraView->CheckFull();

  Button* big = BoosterButton(row, "BigHintButton", "Big hint", 380);
  SceneObject* bo = big->gameObject();
  Trail(bo);
  SceneObject* icon = UiKit::Node("Icon", bo, {100, 100});
  SceneObject* sphere = UiKit::Node("BigHintSphere", icon, {90, 90});
  Image* light = sphere->AddComponent<Image>();
  light->SetSpritePath("Sprites/circle");
  light->SetColor(Style::kCoinGoldLight);
  light->SetRaycastTarget(false);
  BigHintAnim* beamHost = sphere->AddComponent<BigHintAnim>();
  // The beam starts with no length and has its pivot on the top edge, so growing its height moves
  // only the far end while the near end stays on the sphere.
  SceneObject* beam = UiKit::Node("Light", sphere, {24, 0});
  RectTransform::Of(*beam)->SetPivot({0.5f, 1});
  Image* beamImage = beam->AddComponent<Image>();
  beamImage->SetColor(Style::kCoinGoldLight);
  beamImage->SetRaycastTarget(false);
  beam->SetActive(false);
  beamHost->lightImage = Ref<Image>(beamImage);
  sphere->SetActive(false);
  ShowHintAnim* relay = bo->AddComponent<ShowHintAnim>();
  // Both hint buttons use the same relay class, and this flag marks the big hint's.
  relay->isMoreHint = true;
  // The stock badge, the price tag and the clock of a timed free big hint.
  SceneObject* bigBadge = UiKit::Node("CountBg", bo, {61, 61});
  RectTransform* bbrt = RectTransform::Of(*bigBadge);
  bbrt->SetAnchors({1, 1}, {1, 1});
  bbrt->SetAnchoredPosition({-8, -8});
  Image* bigDot = bigBadge->AddComponent<Image>();
  bigDot->SetSpritePath("Sprites/red_dot");
  // Unlike the plain hint, this button gets no view component here, so the returned label is not
  // kept. Code that needs the badge, price or clock finds them by object name, so the names must
  // stay as they are.
  BadgeCount(bigBadge);
  SceneObject* bigPrice = UiKit::Node("PriceTag", bo, {160, 50});
  RectTransform* bprt = RectTransform::Of(*bigPrice);
  bprt->SetAnchors({0.5f, 0}, {0.5f, 0});
  bprt->SetAnchoredPosition({0, -14});
  // The price is read once, while the row is built. A later change has to be written into the
  // label by other code.
  UiKit::MakeIconCount(bigPrice, "Price", "Sprites/coin", BoardServices::Get().BigHintPrice(), 44);
  Text* bigFree = UiKit::Label(bigPrice, "Free", "free", TextStyle::kCount, {160, 50});
  bigFree->gameObject()->SetActive(false);
  SceneObject* clock = UiKit::Node("Clock", bo, {60, 60});
  RectTransform* crt = RectTransform::Of(*clock);
  // Mirrors the stock badge in the top left corner, so both can show at once.
  crt->SetAnchors({0, 1}, {0, 1});
  crt->SetAnchoredPosition({8, -8});
  Image* clockImage = clock->AddComponent<Image>();
  clockImage->SetSpritePath("Sprites/ring_highlight");
  clockImage->SetRaycastTarget(false);
  clock->SetActive(false);

  // The bomb registers itself; it has no tap of its own, so it waits off screen.
  Button* bomb = BoosterButton(row, "BombButton", "Bomb", 0);
  bomb->gameObject()->AddComponent<BombButton>();
  bomb->gameObject()->SetActive(false);
  return row;
}

}  // namespace qv

#include "wordplay/wheel_templates.h"

#include "engine/fx/animator.h"
#include "engine/fx/line_renderer.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"
#include "wordplay/alphabet.h"
#include "wordplay/chain.h"
#include "wordplay/hammer.h"
#include "wordplay/letter_box.h"
#include "wordplay/line_drawer.h"
#include "wordplay/mono_util.h"
#include "wordplay/pan.h"
#include "wordplay/pan_recognizer.h"
#include "wordplay/swipe_to_form_a_word.h"
#include "wordplay/word_preview.h"

namespace qv {
namespace {

// Pictures ignore presses unless raycast is set, so a decoration does not take the touch meant for
// the tile or disc beneath it.
Image* Picture(SceneObject* parent, std::string name, std::string_view sprite, Vector2 size,
               Color color = Color::white(), bool raycast = false) {
  SceneObject* o = UiKit::Node(std::move(name), parent, size);
  Image* image = o->AddComponent<Image>();
  image->SetSpritePath(sprite);
  image->SetColor(color);
  image->SetRaycastTarget(raycast);
  return image;
}

// A one-shot burst: the steady rate is zero and all count particles leave at time 0, and with
// play-on-awake off nothing shows until other code plays it. Colour b is used twice, as the second
// start colour and, at alpha 0, as the end of the fade.
ParticleSystem* Sparks(SceneObject* parent, std::string name, Color a, Color b, int count) {
  SceneObject* o = SceneObject::Create(std::move(name), parent);
  ParticleSystem* p = o->AddComponent<ParticleSystem>();
  p->SetPlayOnAwake(false);
  p->SetLoop(false);
  p->SetDuration(0.3f);
  p->SetStartLifetime({0.25f, 0.45f});
  p->SetStartSpeed({2.f, 4.f});
  p->SetStartSize({0.12f, 0.25f});
  p->SetStartColor(a, b);
  p->SetColorOverLifetime(a, b.WithAlpha(0));
  p->SetRateOverTime(0);
  p->AddBurst(0, count);
  p->SetShape(ParticleShape::kCircle);
  p->SetShapeRadius(0.3f);
  p->SetSpritePath("Sprites/circle");
  p->SetSortingOrder(3);
  return p;
}

// The chain's looks per state: a steel ring that pulses when locking, wobbles when shaken and
// bursts open when broken.
void AddChainStates(Animator& a) {
  // The resting scale is 1.08: the locking state settles there and both breaking states begin
  // there, so passing from IronLock to a break causes no jump in size.
  auto scale = [](Animator& an, float s) { an.transform().SetLocalScale({s, s, 1}); };
  a.AddState("IronLock", 1).Loop().Sample([scale](Animator& an, float) { scale(an, 1.08f); });
  a.AddState("LetterChainIdel", 1).Loop().Sample([scale](Animator& an, float) {
    scale(an, 1.08f);
  });
  a.AddState("LetterChainLock", 1.02f).Sample([scale](Animator& an, float t) {
    // Starts at 1.08 + 0.25 * 0.4 = 1.18 and shrinks to 1.08 at 0.4 s; the clamp then holds it
    // there for the rest of the 1.02 s.
    scale(an, 1.08f + 0.25f * std::max(0.f, 0.4f - t));
  });
  a.AddState("LetterChainShake", 0.37f).Sample([](Animator& an, float t) {
    // The swing's limit falls evenly from 12 degrees to zero at 0.37 s, the length of the state,
    // so the ring ends upright. Halfway through, the limit is 6 degrees.
    an.transform().SetLocalEulerAngles({0, 0, 12 * std::sin(t * 40) * (0.37f - t) / 0.37f});
  });
  a.AddState("LetterChainBroken", 0.4f).Sample([scale](Animator& an, float t) {
    // Grows from 1.08 to 1.48 while the ring fades out; the 0.4 in the fade must match the state's
    // length for it to vanish exactly at the end.
    scale(an, 1.08f + t);
    if (auto* img = an.GetComponent<Image>()) img->SetAlpha(std::max(0.f, 1 - t / 0.4f));
  });
  a.AddState("LetterChainBrokenBig", 0.5f).Sample([scale](Animator& an, float t) {
    // Grows at twice the rate of the plain break and for longer, reaching 2.08 at 0.5 s.
    scale(an, 1.08f + 2 * t);
    if (auto* img = an.GetComponent<Image>()) img->SetAlpha(std::max(0.f, 1 - t / 0.5f));
  });
  a.SetDefaultState("IronLock");
}

}  // namespace

LetterBox* WheelTemplates::BuildLetterBox(SceneObject* parent) {
  SceneObject* root = UiKit::Node("LetterBox", parent, {239, 240});
  root->SetTag(LetterBox::kTag);
  LetterBox* box = root->AddComponent<LetterBox>();
  box->canvasGroup = Ref<CanvasGroup>(root->AddComponent<CanvasGroup>());
  Text* name = root->AddComponent<Text>();
  // This text on the root is invisible; the letter the player sees is the Letter label inside the
  // container.
  name->SetColor(Color::white().WithAlpha(0));
  name->SetRaycastTarget(false);
  box->label = Ref<Text>(name);

  // Transparent round hit area; it carries the letter so a wrong word shakes the whole tile.
  Image* bg = Picture(root, "Bg", "Sprites/circle", {kLetterCircle, kLetterCircle},
                      Color::white().WithAlpha(0), true);
  // Bg is the part of the tile that takes raycasts, so a tap lands here and not on the root. Both
  // carry the tag, so either one is recognised as belonging to a letter box.
  bg->gameObject()->SetTag(LetterBox::kTag);
  box->bgImage = Ref<Image>(bg);

  // Only the selection mark and the letter go inside the container. The chain, emoji, bomb and
  // particles hang on Bg, so scaling or hiding the container leaves them as they are.
  SceneObject* container =
      UiKit::Node("Container", bg->gameObject(), {kLetterCircle, kLetterCircle});
  box->container = Ref<SceneObject>(container);
  box->scaleSize = 0.9f;
  Image* mark =
      Picture(container, "Selected", "Sprites/letter_circle", {kLetterCircle, kLetterCircle});
  mark->gameObject()->SetActive(false);
  box->selectedImg = Ref<Image>(mark);

  Text* letter =
      UiKit::Label(container, "Letter", "", TextStyle::kOnDark, {kLetterCircle, kLetterCircle});
  letter->SetFontSize(Style::kFontWheelLetter + 24);
  letter->SetResizeTextMaxSize(Style::kFontWheelLetter + 24);
  letter->SetFontStyle(FontStyle::kBold);
  letter->SetAlignment(TextAnchor::kMiddleCenter);
  letter->SetRaycastTarget(false);
  Shadow* shadow = letter->gameObject()->AddComponent<Shadow>();
  shadow->SetEffectColor(Style::kShadow);
  shadow->SetEffectDistance({0, -4});
  Alphabet* alphabet = letter->gameObject()->AddComponent<Alphabet>();
  alphabet->letterText = Ref<Text>(letter);
  box->alphabet = Ref<Alphabet>(alphabet);

  Image* chainImage = Picture(bg->gameObject(), "Chain", "Sprites/ring_highlight",
                              {kLetterCircle, kLetterCircle}, Style::kTextMuted);
  SceneObject* chainObject = chainImage->gameObject();
  AddChainStates(*chainObject->AddComponent<Animator>());
  box->chain = Ref<Chain>(chainObject->AddComponent<Chain>());
  chainObject->SetActive(false);

  Image* emoji = Picture(bg->gameObject(), "Emoji", "Sprites/red_dot", {56, 56}, Style::kCoinGold);
  RectTransform::Of(*emoji->gameObject())->SetAnchoredPosition({56, 56});
  emoji->gameObject()->SetActive(false);
  box->EmojiImage = Ref<Image>(emoji);

  Image* bomb = Picture(bg->gameObject(), "Bomb", "Sprites/circle", {kLetterCircle, kLetterCircle},
                        Style::kDanger.WithAlpha(0.8f));
  bomb->gameObject()->SetActive(false);
  box->bombImage = Ref<SceneObject>(bomb->gameObject());

  box->system = Ref<ParticleSystem>(
      Sparks(bg->gameObject(), "Sparks", Style::kCoinGoldLight, Style::kAccent, 14));
  box->systemSphere = Ref<ParticleSystem>(
      Sparks(bg->gameObject(), "Sphere", Color::white(), Style::kAccentLight, 8));
  box->FragmentParticles = Ref<ParticleSystem>(
      Sparks(bg->gameObject(), "Fragments", Style::kAccentLight, Style::kAccentDark, 18));
  // An empty node that fills the hintParticle reference; no picture or particle system is added to
  // it here.
  SceneObject* hint = SceneObject::Create("HintParticle", bg->gameObject());
  hint->SetActive(false);
  box->hintParticle = Ref<SceneObject>(hint);

  // The tile is handed back inactive, so a caller that needs its own flag on must set it, as Build
  // does.
  root->SetActive(false);
  return box;
}

GamePageWheel WheelTemplates::Build(SceneObject* page, const WheelFactory& addWheel) {
  GamePageWheel out;
  SceneObject* templates = UiKit::Node("Templates", page);
  // While this holder is off, the template under it stays inactive in the scene even with its own
  // flag on.
  templates->SetActive(false);
  LetterBox* boxTemplate = BuildLetterBox(templates);
  boxTemplate->gameObject()->SetActive(true);  // the holder keeps it out of sight

  // A MonoUtil already on the page is reused, so the page does not get a second one; its letterBox
  // is replaced in either case.
  out.pools = page->GetComponent<MonoUtil>();
  if (!out.pools) out.pools = page->AddComponent<MonoUtil>();
  out.pools->letterBox = Ref<LetterBox>(boxTemplate);

  // Word preview above the wheel; transparent until a swipe starts.
  SceneObject* previewObject = UiKit::Node("WordPreview", page, {900, 120});
  RectTransform::Of(*previewObject)->SetAnchoredPosition(kPreviewCentre);
  CanvasGroup* previewGroup = previewObject->AddComponent<CanvasGroup>();
  // Alpha 0 hides the preview while its object stays active. Raycasts are off as well, so it takes
  // no presses even when it is visible.
  previewGroup->SetAlpha(0);
  previewGroup->SetBlocksRaycasts(false);
  Image* pill = Picture(previewObject, "Item", "Sprites/word_preview", {100, 120});
  WordPreviewItem* item = pill->gameObject()->AddComponent<WordPreviewItem>();
  item->backgroundImage = Ref<Image>(pill);
  // The label is 900 wide, like the whole preview, while its parent pill starts at 100, so a long
  // word is not held to the pill's starting width.
  Text* label = UiKit::Label(pill->gameObject(), "Label", "", TextStyle::kButton, {900, 120});
  label->SetFontSize(Style::kFontTitle);
  label->SetResizeTextMaxSize(Style::kFontTitle);
  label->SetAlignment(TextAnchor::kMiddleCenter);
  item->letterLabel = Ref<Text>(label);
  out.preview = previewObject->AddComponent<WordPreview>();
  out.preview->canvasGroup = Ref<CanvasGroup>(previewGroup);
  out.preview->previewItem = Ref<WordPreviewItem>(item);

  // The wheel: a translucent disc that takes the presses, the boxes on a canvas of their own so
  // the swipe line runs between the disc and the letters.
  SceneObject* wheel = UiKit::Node("Wheel", page, {kDiscSize, kDiscSize});
  RectTransform::Of(*wheel)->SetAnchoredPosition(kWheelCentre);
  Image* disc = wheel->AddComponent<Image>();
  disc->SetSpritePath("Sprites/wheel_disc");
  disc->SetColor(Color::FromBytes(0x2B, 0x24, 0x52, 0x70));
  // The recognizer sits on this same object and gets its presses through the disc, so turning this
  // off would leave swipes unnoticed.
  disc->SetRaycastTarget(true);
  PanRecognizer* recognizer = wheel->AddComponent<PanRecognizer>();
  SceneObject* centre = UiKit::Node("CenterPoint", wheel, {10, 10});
  Canvas* letters = centre->AddComponent<Canvas>();
  letters->SetOverrideSorting(true);
  letters->SetSortingOrder(2);
  // The letters' nested canvas needs a raycaster of its own for the tiles on it to be hit.
  centre->AddComponent<GraphicRaycaster>();
  Text* tip = UiKit::Label(wheel, "UselessTip", "", TextStyle::kOnDark, {800, 64});
  tip->SetFontSize(Style::kFontBody);
  tip->SetAlignment(TextAnchor::kMiddleCenter);
  tip->SetRaycastTarget(false);
  // Measured from the disc's centre: half the disc, then 56 more. With centred pivots the 64-high
  // tip starts 24 units below the disc's edge.
  RectTransform::Of(*tip->gameObject())->SetAnchoredPosition({0, -kDiscSize / 2 - 56});
  recognizer->OobstructLettersTip = Ref<Text>(tip);
  // A caller's factory puts its own wheel component on the disc and gets the centre and the
  // recognizer to connect. In that case out.pan is not set here, so code that passes a factory
  // must not rely on it.
  if (addWheel) {
    addWheel(wheel, centre, recognizer);
  } else {
    out.pan = wheel->AddComponent<Pan>();
    out.pan->centerPoint = Ref<SceneObject>(centre);
    out.pan->recognizer = Ref<PanRecognizer>(recognizer);
  }

  SceneObject* lineObject = SceneObject::Create("SwipeLine", page);
  LineRenderer* line = lineObject->AddComponent<LineRenderer>();
  line->SetWidth(kLineWidth);
  line->SetSortingOrder(1);
  // Starts with no points, so no line shows until a swipe or the demonstration draws one.
  line->SetPositionCount(0);
  out.line = lineObject->AddComponent<LineDrawer>();

  // The demonstration's finger: a soft white dot above the letters.
  SceneObject* demoObject = UiKit::Node("SwipeDemo", page, {10, 10});
  // The component goes on the outer object and toggles only Content. If it sat on Content, hiding
  // that would also switch off the component that has to show it again.
  SceneObject* content = UiKit::Node("Content", demoObject, {10, 10});
  Canvas* demoCanvas = content->AddComponent<Canvas>();
  demoCanvas->SetOverrideSorting(true);
  demoCanvas->SetSortingOrder(3);
  Image* hand =
      Picture(content, "Hand", "Sprites/circle", {96, 96}, Color::white().WithAlpha(0.85f));
  hand->gameObject()->SetActive(false);
  content->SetActive(false);
  out.demo = demoObject->AddComponent<SwipeToFormAWord>();
  out.demo->content = Ref<SceneObject>(content);
  out.demo->hand = Ref<Image>(hand);

  // The hammer's stage: the mask over the page, the tip that slides in and the hammer itself.
  SceneObject* stage = UiKit::Node("Hammer", page, {1080, 1920});
  UiKit::Stretch(stage);
  Image* mask = stage->AddComponent<Image>();
  mask->SetSpritePath("Sprites/rounded");
  // With alpha 0 and raycasts off, the stage covers the page at first without dimming it or taking
  // its presses.
  mask->SetColor(Color::FromBytes(0x12, 0x0E, 0x26, 0));
  mask->SetRaycastTarget(false);
  Button* maskButton = stage->AddComponent<Button>();
  SceneObject* tipArea = UiKit::Node("SelectArea", stage, {760, 120});
  // Parks the tip off the left side: centred at -1080 and 760 wide, its right edge is at -700,
  // beyond the -540 edge of a page 1080 wide.
  RectTransform::Of(*tipArea)->SetAnchoredPosition({-1080, 260});
  Text* tipText = UiKit::Pill(tipArea, "Tip", "Tap a letter to smash it", {760, 120});
  Image* rippleImage =
      Picture(tipArea, "Ripple", "Sprites/circle", {24, 24}, Color::white().WithAlpha(0.5f));
  Image* head = Picture(stage, "HammerHead", "Sprites/btn_accent", {120, 160});
  head->gameObject()->SetActive(false);
  Animator* anim = stage->AddComponent<Animator>();
  anim->AddState("Reset", 0.1f);
  anim->AddState("Beat", 0.5f)
      .Next("Reset")
      .Event(0.25f, "OnBeat")
      .Event(0.5f, "OnComplete")
      .Sample([head = Ref<Image>(head)](Animator&, float t) {
        // The captured reference is checked on each sample, as the head may be destroyed before
        // the animator. The sine makes about one full cycle in 0.5 s (0.5 * 12.6 = 6.3): the head
        // swings to 60 degrees near 0.125 s, passes upright at about 0.25 s, when OnBeat is due,
        // swings to -60 and ends nearly upright.
        if (Image* h = head.get())
          h->transform().SetLocalEulerAngles({0, 0, 60 * std::sin(t * 12.6f)});
      });
  anim->AddTransition("Reset", "Beat", "Beat");
  out.hammer = stage->AddComponent<Hammer>();
  out.hammer->mask = Ref<Image>(mask);
  out.hammer->maskButton = Ref<Button>(maskButton);
  out.hammer->anim = Ref<Animator>(anim);
  out.hammer->tip = Ref<SceneObject>(tipArea);
  out.hammer->ripple = Ref<SceneObject>(rippleImage->gameObject());
  // The same object as tip, so hiding or moving it through either reference affects both.
  out.hammer->hammerSelectMask = Ref<SceneObject>(tipArea);
  out.hammer->hammerBody = Ref<SceneObject>(head->gameObject());
  (void)tipText;
  return out;
}

}  // namespace qv

// The big hint's light beams, the bomb button's registration, the level-end banner, the answer
// marker and the background decoration, on the board the game builds.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/physics2d.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "wordplay/bg_extension.h"
#include "wordplay/big_hint_anim.h"
#include "wordplay/bomb_button.h"
#include "wordplay/finish_line.h"
#include "wordplay/you_made_it.h"

namespace qv::test {
namespace {

class BoardBoostersTest : public BoardFixture {
 protected:
  // A light like the big-hint button's, standing on its own under the page.
  BigHintAnim* Light() {
    SceneObject* o = UiKit::Node("Light", page_, {90, 90});
    o->AddComponent<Image>();
    BigHintAnim* light = o->AddComponent<BigHintAnim>();
    // The beam starts with height 0, so the height measured by the tests is entirely the light's
    // doing.
    SceneObject* beam = UiKit::Node("Beam", o, {24, 0});
    light->lightImage = Ref<Image>(beam->AddComponent<Image>());
    beam->SetActive(false);
    SceneObject* trail = UiKit::Node("Trail", o);
    ParticleSystem* p = trail->AddComponent<ParticleSystem>();
    // Stopped and emptied at once, so that a trail found playing later was started by the light.
    p->Stop(true, ParticleStopBehavior::kStopEmittingAndClear);
    light->movingLightParticle = Ref<ParticleSystem>(p);
    return light;
  }
  static float BeamHeight(BigHintAnim* light) {
    return RectTransform::Of(*light->lightImage)->sizeDelta().y;
  }
};

TEST_F(BoardBoostersTest, BeamsComeOnOneAfterAnotherByIndex) {
  struct Case {
    int index, count;
    bool trailPlays;
  };
  // The trail belongs to the cell with index count - 2: 1 of 3 and 3 of 5 play it, while 0 of 3
  // and 2 of 5 do not.
  for (const Case c : {Case{0, 3, false}, Case{1, 3, true}, Case{3, 5, true}, Case{2, 5, false}}) {
    SCOPED_TRACE(c.index);
    BigHintAnim* light = Light();
    light->Init(2.2f, c.index, c.count);
    ParticleSystem* trail = light->movingLightParticle.get();
    EXPECT_FLOAT_EQ(trail->duration(), 2.4f + 0.35f * c.count);
    EXPECT_FLOAT_EQ(trail->startLifetimeMultiplier(), 2.4f + 0.35f * c.count);
    EXPECT_FALSE(trail->loop());

    const Vector3 from = light->transform().position();
    const Vector3 target = from + Vector3{0, -3, 0};
    light->BigHintLight(target, c.index);
    EXPECT_EQ(light->endPosition.y, target.y);
    // Each beam waits a quarter of a second longer than the one before, so index 3 starts after
    // 0.75 s. The look just below comes 0.04 s ahead of that moment, when the height must still be
    // 0.
    const float delay = 0.25f * c.index;
    if (delay > 0) {
      Seconds(delay - 0.04f);
      EXPECT_FLOAT_EQ(BeamHeight(light), 0) << "the beam waits for its turn";
    }
    Seconds(0.3f);
    EXPECT_EQ(trail->isPlaying(), c.trailPlays) << "only the next-to-last cell starts the trail";
    Seconds(0.2f);
    // The target lies 3 units below the light, hence 300. At least 0.46 s have passed since the
    // beam's turn came, enough for it to reach full length.
    EXPECT_NEAR(BeamHeight(light), 300, 1) << "100 units of beam per unit of distance";
    EXPECT_TRUE(light->lightImage->gameObject()->activeSelf());
    SceneObject::Destroy(light->gameObject());
    // Lets the destruction take effect before the next case builds its own light.
    Frames(1);
  }
}

TEST_F(BoardBoostersTest, BeamFadesAndADestroyedLightStartsNothing) {
  BigHintAnim* light = Light();
  light->Init(2, 0, 1);
  light->LightImageAlpha();
  light->HideBigHintAnim();
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(light->lightImage->alpha(), 0);
  EXPECT_FLOAT_EQ(light->GetComponent<Image>()->alpha(), 0);

  BigHintAnim* late = Light();
  // Index 2 delays the beam by 0.5 s and the light is destroyed before that. Waiting a full second
  // passes the moment at which the beam would have started; the test holds if nothing touches the
  // destroyed light.
  late->BigHintLight(late->transform().position() + Vector3{0, -2, 0}, 2);
  SceneObject::Destroy(late->gameObject());
  Seconds(1);  // the delayed beam dies with its light
}

TEST_F(BoardBoostersTest, BigHintShinesABeamOnEveryRevealedCell) {
  Play(Level({"ART", "STAR", "TEARS"}));
  UserItems::AddBigHints(1, false, false);
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::SHOW_BIG_HINT, 120);
  Seconds(0.6f);  // the flights run fast at first
  std::vector<BigHintAnim*> lights;
  // Inactive objects are searched too. The light under Icon belongs to the button and stays, so it
  // is left out and only the flying copies remain.
  for (BigHintAnim* l : page_->root()->GetComponentsInChildren<BigHintAnim>(true))
    if (l->gameObject()->parent()->name() != "Icon") lights.push_back(l);
  // With an empty list the checks in the loop below would pass without testing anything.
  ASSERT_FALSE(lights.empty());
  // Each copy knows its own beam; the beams stretch towards their cells.
  Seconds(1.2f);
  for (BigHintAnim* l : lights) {
    EXPECT_GT(RectTransform::Of(*l->lightImage)->sizeDelta().y, 0);
    // The copy starts at 90 units and grows to 180.
    EXPECT_NEAR(RectTransform::Of(*l)->sizeDelta().x, 180, 1) << "the light doubles on its way";
  }
  Seconds(2.5f);
  // Searches the tree again instead of using the list from above, whose pointers are dead once the
  // copies have been destroyed.
  for (BigHintAnim* l : page_->root()->GetComponentsInChildren<BigHintAnim>(true))
    EXPECT_EQ(l->gameObject()->parent()->name(), "Icon")
        << "every copy is gone after its letter shows";
}

TEST_F(BoardBoostersTest, BombButtonRegistersTheLastOneMade) {
  BombButton* onRow = BombButton::Instance();
  ASSERT_NE(onRow, nullptr) << "the booster row made one";
  EXPECT_TRUE(boosters_->FindPath("BombButton"));
  EXPECT_NE(onRow->bombButton.get(), nullptr);

  struct Case {
    const char* name;
    bool hasButton, preset;
  };
  for (const Case c :
       {Case{"bare", false, false}, Case{"withButton", true, false}, Case{"preset", true, true}}) {
    SCOPED_TRACE(c.name);
    SceneObject* other = UiKit::Node("Other", page_);
    Button* elsewhere = other->AddComponent<Button>();
    SceneObject* tpl = UiKit::Node(c.name, page_);
    // Made inactive before the component is added, so the template does not register itself; the
    // copy does so when it is switched on.
    tpl->SetActive(false);
    if (c.hasButton) tpl->AddComponent<Button>();
    BombButton* t = tpl->AddComponent<BombButton>();
    // Points at a button outside the template, so the copy keeps referring to the same one. Such a
    // preset must win over the button on the copy's own object.
    if (c.preset) t->bombButton = Ref<Button>(elsewhere);
    SceneObject* made = SceneObject::Instantiate(*tpl, page_);
    made->SetActive(true);
    BombButton* bomb = made->GetComponent<BombButton>();
    EXPECT_EQ(BombButton::Instance(), bomb);
    // Covers all three cases: the bare object gets a button, and the other two must not get a
    // second.
    EXPECT_EQ(made->GetComponents<Button>().size(), 1u)
        << "a button is added only when none is there";
    ASSERT_NE(bomb->bombButton.get(), nullptr);
    if (c.preset)
      EXPECT_EQ(bomb->bombButton.get(), elsewhere);
    else
      EXPECT_EQ(bomb->bombButton.get(), made->GetComponent<Button>());
  }
}

TEST_F(BoardBoostersTest, MadeItBannerPopsRisesAndRemovesItself) {
  Compliment* compliment = Compliment::instance();
  ASSERT_NE(compliment, nullptr);
  SceneObject* tpl = compliment->gameObject()->FindPath("Templates/YouMadeIt");
  ASSERT_NE(tpl, nullptr);
  // The word of a kind still wins over the banner.
  compliment->Show(ComplimentKind::Cool);
  // The kind asked for brings up its own word, so the banner is not the current item. That is why
  // the test makes a banner from the template by hand.
  EXPECT_EQ(dynamic_cast<YouMadeIt*>(compliment->currentItem()), nullptr);

  SceneObject* copy = SceneObject::Instantiate(*tpl, compliment->container.get());
  // Held through a Ref because the banner destroys itself; alive() can still be asked afterwards,
  // when a raw pointer would dangle.
  Ref<YouMadeIt> banner(copy->GetComponent<YouMadeIt>());
  banner->Show();
  Frames(1);
  Image* bg = banner->backgroundImage.get();
  EXPECT_NEAR(bg->transform().localScale().x, 0, 0.01f);
  // The times add up from Show: fully popped at about 0.55 s, risen by 250 and faded out at 1.0 s,
  // side picture shrunk to 0.6 at 1.4 s, and gone at 1.7 s, just past its lifetime.
  Seconds(0.55f);
  EXPECT_GT(bg->transform().localScale().x, 0.95f);
  EXPECT_GT(banner->leftImage->transform().localScale().x, 0.9f);
  Seconds(0.45f);
  EXPECT_NEAR(RectTransform::Of(*banner->container)->anchoredPosition().y, 250, 1);
  EXPECT_FLOAT_EQ(banner->canvasGroup->alpha(), 0);
  Seconds(0.4f);
  EXPECT_NEAR(banner->leftImage->transform().localScale().x, 0.6f, 0.01f);
  EXPECT_TRUE(banner.alive()) << "the banner lasts 1.6 s";
  Seconds(0.3f);
  EXPECT_FALSE(banner.alive());
}

TEST_F(BoardBoostersTest, FinishLineMarksAnAnswerAndFades) {
  SceneObject* o = UiKit::Node("FinishLine", page_, {10, 10});
  CanvasGroup* group = o->AddComponent<CanvasGroup>();
  BoxCollider2D* box = o->AddComponent<BoxCollider2D>();
  FinishLine* line = o->AddComponent<FinishLine>();
  line->canvasGroup = Ref<CanvasGroup>(group);
  line->OnInit();
  line->SetSize(400, 90);
  // One call has to resize both the visible rectangle and the collider, or the marker would be hit
  // in a different area from the one it shows.
  EXPECT_EQ(RectTransform::Of(*o)->rect().width, 400);
  EXPECT_EQ(box->size().y, 90);

  auto answer = std::make_shared<AnswerInfo>();
  // Puts the marker into a used state, dim and with its collider off, so that SetData has
  // something to restore.
  group->SetAlpha(0.2f);
  box->SetEnabled(false);
  line->SetData(answer);
  EXPECT_EQ(line->answerInfo(), answer.get());
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  EXPECT_TRUE(box->enabled());

  line->Disappear();
  // The collider goes off at once, while the fade still needs its 0.3 s. A fading marker can no
  // longer be hit.
  EXPECT_FALSE(box->enabled());
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  // Marked again before the fade ends: the old fade no longer takes it away.
  line->Disappear();
  line->SetData(answer);
  // Waits as long as the fade took above. If SetData had not ended the running fade, the alpha
  // would be 0 here.
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
}

// Counts the two callbacks instead of drawing anything, which shows how often the base class
// passes on each event.
class CountingDecoration : public BgExtensionBase {
 public:
  int entered = 0, cheered = 0;
  void EnterLevel() override { ++entered; }
  void OnRightWord() override { ++cheered; }
};

TEST_F(BoardBoostersTest, DecorationFollowsFoundWordsUntilDestroyed) {
  // The decoration hears the found word as the preview posts it: the item and its letters.
  EXPECT_FALSE(page_->root()->GetComponentsInChildren<BgExtensionBase>(true).empty());
  SceneObject* o = UiKit::Node("Deco", page_);
  CountingDecoration* deco = o->AddComponent<CountingDecoration>();
  // The component needs a frame to start listening before the events are sent.
  Frames(1);
  auto& d = AppGlobals::EventDispatcher();
  d.DispatchEvent(EventNames::GAME_IS_READY);
  for (int i = 0; i < 2; ++i)
    d.DispatchEventWith(EventNames::FIND_YES_WORD, Ref<SceneObject>(o), std::string("ART"));
  EXPECT_EQ(deco->entered, 1);
  EXPECT_EQ(deco->cheered, 2);
  SceneObject::Destroy(o);
  Frames(1);
  // Sent after the decoration is gone, with the page as the item because the old object no longer
  // exists. The counters went with it and cannot be read, so the check is that the event reaches
  // no destroyed listener.
  d.DispatchEventWith(EventNames::FIND_YES_WORD, Ref<SceneObject>(page_), std::string("ART"));
}

}  // namespace
}  // namespace qv::test

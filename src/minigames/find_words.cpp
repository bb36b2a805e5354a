/*
 * Runs a picture quiz from its level data to the scored answer. LoadLevels filters and shuffles
 * the level records, the controller takes one at a time, and UpdateContent shows it either as a
 * yes/no question or as four word buttons. Both kinds of answer meet in EndAnswer, which sends
 * ROUND_WILL_FINISH, shows the mark and sends ROUND_FINISHED from the mark's callback. The
 * answered_ flag, cleared by FeedBoard and set by EndAnswer, lets one answer through per board.
 * RegisterScene builds the objects and fills in the references the other methods work on.
 */
#include "minigames/find_words.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "core/events/app_event_dispatcher.h"
#include "core/events/event_names.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "core/util/collection_ext.h"
#include "engine/data/json_record.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/storage/resources.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "minigames/mode_dialogs.h"
#include "ui/audio/sound_helper.h"
#include "ui/kit/button_binding.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

// Used for display only; word comparisons run on the original spelling. The cast to unsigned char
// is needed because std::toupper is undefined for negative char values.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool Contains(const std::vector<std::string>& list, const std::string& w) {
  return std::find(list.begin(), list.end(), w) != list.end();
}

// How much taller the screen is, for its width, than 1080 x 1920. That size gives 1; 1080 x 2400
// gives (2400 * 1080) / (1080 * 1920) = 1.25. An unknown size also counts as 1, which avoids a
// division by zero.
float ScreenFactor() {
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  if (w <= 0 || h <= 0) return 1;
  return (h * 1080.f) / (w * 1920.f);
}

}  // namespace

// Takes a bare file name only: a slash or a dot is refused, so a level can't name another folder
// or bring its own extension.
std::optional<std::string> FindPicturePath(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos || name.find('.') != std::string::npos) {
    return std::nullopt;
  }
  std::string path = "FindPictures/" + name;
  if (!Resources::ResolvePath(path, {".png"})) return std::nullopt;
  return path;
}

// ---- level set ----

std::string FindWordsLevelSet::LoadLevels() {
  // Cleared before the read, so a failed reload leaves no levels of the earlier one behind.
  levels.clear();
  std::string error;
  std::optional<FindWordsLevelData> file =
      ReadClubLevels<FindWordsLevelData>(kPath, textOverride, &error);
  if (!file) return error;
  // A bad level is dropped with a warning and the rest stay playable. Later checks overwrite bad,
  // so the warning names the last problem found in the level.
  for (FindWordsLevel& level : file->levels) {
    std::string bad;
    if (!FindPicturePath(level.image)) bad = "no picture \"" + level.image + "\"";
    for (const FindAnswerImage& a : level.answers.answerImages) {
      if (!WordPicturePath(a.image)) bad = "no picture \"" + a.image + "\"";
    }
    // UpdateContent asks about the first word of all, so a yes/no level without words would have
    // nothing to ask.
    if (level.type == 1 && level.answers.all.empty()) bad = "a question without words";
    if (!bad.empty()) {
      Log::Warning(std::string("club: ") + kPath + " level " + std::to_string(level.id) +
                   " skipped: " + bad);
      continue;
    }
    // The level is moved out of the file record, so nothing may read it after this line.
    levels.push_back(std::make_shared<FindWordsLevel>(std::move(level)));
  }
  NewSession();
  // An empty text means success; one playable level is enough for that.
  return levels.empty() ? std::string(kPath) + " has no playable level" : std::string();
}

void FindWordsLevelSet::NewSession() {
  // Read before the flag is written below, so that just the first session gets the arranged order.
  const bool played = PrefsStore::GetBool(kFirstPlayKey, false);
  z = 0;
  CollectionExt::Shuffle(levels);
  if (played) return;
  // The very first play meets level 15 second (with no level 15 the order stays as it is).
  for (size_t i = 0; i < levels.size(); ++i) {
    if (levels[i]->id != 15) continue;
    // The order 7, 3, 15 becomes 7, 15, 3, and 15, 7 becomes 7, 15. A lone level has no second
    // place to go to.
    if (levels.size() > 1) std::swap(levels[i], levels[1]);
    break;
  }
  PrefsStore::SetBool(kFirstPlayKey, true);
}

// ---- choices ----

void FindModeChoices::Bind() {
  for (size_t i = 0; i < choiceButtons.size(); ++i) {
    Button* b = choiceButtons[i].get();
    if (!b) continue;
    // Dropping the old listeners first keeps a repeated Bind from handling one tap twice. The
    // listener holds a Ref and tests it, as the button may outlive this component.
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self = Ref<FindModeChoices>(this), i] {
      if (self) self->OnChoiceButtonClicked(static_cast<int>(i));
    });
  }
}

void FindModeChoices::EnableAll(bool on) {
  for (const Ref<Button>& b : choiceButtons) {
    if (Button* button = b.get()) button->SetInteractable(on);
  }
}

// Deals two right and two wrong words to the buttons in random order. The lists come by value, so
// shuffling them here leaves the level's own lists as they were.
void FindModeChoices::SetWords(std::vector<std::string> right, std::vector<std::string> wrong,
                               const std::vector<FindAnswerImage>& images) {
  // Two words of each kind are the minimum, as the lines below read indexes 0 and 1 of both lists.
  if (right.size() < 2 || wrong.size() < 2) return;
  // The previous round ended with the buttons switched off, after a wrong word or the second right
  // one.
  EnableAll(true);
  const std::vector<std::string> rightWords = right;
  CollectionExt::Shuffle(right);
  CollectionExt::Shuffle(wrong);
  std::vector<std::string> four = {right[0], right[1], wrong[0], wrong[1]};
  CollectionExt::Shuffle(four);
  rightSelectionCount = 0;
  answerImages = images;
  choices.clear();
  for (size_t i = 0; i < choiceButtons.size() && i < 4; ++i) {
    Button* b = choiceButtons[i].get();
    if (!b) continue;
    if (Image* bg = b->GetComponent<Image>()) bg->SetSpritePath(normalSprite);
    if (SceneObject* t = b->gameObject()->FindChild("Text")) {
      if (Text* text = t->GetComponent<Text>()) text->SetText(Upper(four[i]));
    }
    // Word keeps the spelling of the data while the button shows capitals, because the tap handler
    // compares Word with the image names. A word found in both lists counts as correct, since only
    // the right list is asked.
    choices.push_back({four[i], choiceButtons[i], false, Contains(rightWords, four[i])});
  }
}

// Handles one tap: a wrong word ends the selection at once with false, the second right word ends
// it with true, and the first right word just leaves the buttons open for another.
void FindModeChoices::OnChoiceButtonClicked(int index) {
  if (index < 0 || index >= static_cast<int>(choices.size())) return;
  FindModeChoice& choice = choices[static_cast<size_t>(index)];
  // A word already picked is ignored, so tapping the same right word twice can't reach the count
  // of two.
  if (choice.IsSelected || rightSelectionCount >= 2) return;
  choice.IsSelected = true;
  if (Button* b = choice.Button.get()) {
    if (Image* bg = b->GetComponent<Image>()) {
      bg->SetSpritePath(choice.IsCorrect ? correctSprite : wrongSprite);
    }
  }
  SoundHelper::PlaySound(choice.IsCorrect ? "TrueWord" : "Error", 1);
  if (!choice.IsCorrect) {
    EnableAll(false);
    if (OnUserSelectionFinish) OnUserSelectionFinish(false);
    return;
  }
  // The picture is optional: a right word without an entry of the same name still counts, it just
  // pops nothing up.
  auto found = std::find_if(answerImages.begin(), answerImages.end(),
                            [&](const FindAnswerImage& a) { return a.name == choice.Word; });
  SceneObject* parent = targetImageTransform.get();
  if (found != answerImages.end() && parent) {
    // The picture of the first right word may still be on show when the second is tapped, so its
    // animation is stopped before the object goes.
    sequence.Kill();
    if (popped_) SceneObject::Destroy(popped_.get());
    std::optional<std::string> path = WordPicturePath(found->image);
    Image* pic =
        UiKit::Picture(parent, "Answer", path ? *path : "WordPictures/" + found->image, {150, 150});
    pic->SetNativeSize();
    pic->SetRaycastTarget(false);
    // The level picture is sized by the same factor in UpdateContent, so the offsets must grow
    // with it to stay on the same spot. With a factor of 1.25 an x of 100 becomes 125.
    const float k = ScreenFactor();
    RectTransform::Of(*pic->gameObject())->SetAnchoredPosition({found->x * k, found->y * k});
    Ref<SceneObject> ref(pic->gameObject());
    popped_ = ref;
    // Grows to 1.5 in 0.2 s, shrinks back in 0.3 s, holds for 0.7 s and fades in 0.1 s, 1.3 s in
    // all.
    sequence = Sequence::Create();
    sequence.Append(DOScale(pic->transform(), 1.5f, 0.2f));
    sequence.Append(DOScale(pic->transform(), 1.f, 0.3f));
    sequence.AppendInterval(0.7f);
    sequence.Append(DOFade(*pic, 0, 0.1f));
    // The picture is removed here. The Ref is tested because the object may already have been
    // destroyed by other means.
    sequence.OnKill([ref] {
      if (ref) SceneObject::Destroy(ref.get());
    });
    LinkTo(sequence, *this);
  }
  ++rightSelectionCount;
  // Counted after the picture is set up, so the second right word also gets its picture before the
  // listener hears of the result.
  if (rightSelectionCount == 2) {
    EnableAll(false);
    if (OnUserSelectionFinish) OnUserSelectionFinish(true);
  }
}

// ---- controller ----

void FindWordController::Initialize() {
  TimedRoundController::Initialize();
  if (FindModeChoices* c = multiChoices.get()) {
    c->Bind();
    // The callback goes through a Ref, so a selection that ends after the controller is gone does
    // nothing.
    c->OnUserSelectionFinish = [self = Ref<FindWordController>(this)](bool result) {
      if (self) self->OnChoicesFinished(result);
    };
  }
  BindButton(yesButton, this, &FindWordController::OnPositiveBtnClicked);
  BindButton(noButton, this, &FindWordController::OnNegativeBtnClicked);
  RecordModeEvent(Mode(), "_mode_show");
}

void FindWordController::Deinitialize() {
  TimedRoundController::Deinitialize();
  // Undoes what Initialize hooked up, so that a late tap on a word no longer reaches this
  // controller.
  if (FindModeChoices* c = multiChoices.get()) c->OnUserSelectionFinish = nullptr;
  UnbindButton(yesButton);
  UnbindButton(noButton);
}

void FindWordController::WillLoad() {
  TimedRoundController::WillLoad();
  if (SceneObject* m = blockMask.get()) m->SetActive(false);
}

std::string FindWordController::LoadLevelSource() {
  // The level set is made once and kept; a later load refills the same object.
  if (!levelLoader) levelLoader = std::make_unique<FindWordsLevelSet>();
  return levelLoader->LoadLevels();
}

bool FindWordController::TakeNextLevel() {
  if (!levelLoader) return false;
  std::shared_ptr<FindWordsLevel> next = levelLoader->GetNextLevel();
  // With no next level the current one stays in place and false goes back to the caller.
  if (!next) return false;
  level = std::move(next);
  return true;
}

void FindWordController::FeedBoard() {
  if (SceneObject* m = blockMask.get()) m->SetActive(false);
  // Opens the board for an answer again; without this the handlers would ignore every tap after
  // the first round.
  answered_ = false;
  UpdateContent();
}

// Puts the current level on the board. Type 1 shows the question with Yes and No, any other type
// the four words; the panel not in use is switched off.
void FindWordController::UpdateContent() {
  if (!level) return;
  std::vector<std::string>& all = level->answers.all;
  // Shuffles the level's own list, which the deck shares, so a level that comes round again may
  // ask about a different word.
  CollectionExt::Shuffle(all);
  questionWord = all.empty() ? std::string() : all.front();
  if (level->type == 1) {
    if (Text* t = message.get()) {
      t->SetText("Is there a picture of <color=#b80000>" + Upper(questionWord) + "</color>?");
    }
    if (SceneObject* y = yesOrNo.get()) y->SetActive(true);
    if (FindModeChoices* c = multiChoices.get()) c->gameObject()->SetActive(false);
  } else {
    if (Text* t = message.get()) t->SetText("Select two words exist in the image.");
    if (SceneObject* y = yesOrNo.get()) y->SetActive(false);
    if (FindModeChoices* c = multiChoices.get()) {
      c->gameObject()->SetActive(true);
      c->SetWords(level->answers.right, level->answers.wrong, level->answers.answerImages);
    }
  }
  // Says whether Yes is the right answer. With all = cat, dog and right = cat, the question "DOG"
  // gives false and No wins. Choice levels set it too, but the Yes and No handlers ignore them.
  isSelectedWordExist = Contains(level->answers.right, questionWord);
  if (Image* img = image.get()) {
    img->gameObject()->SetActive(true);
    std::optional<std::string> path = FindPicturePath(level->image);
    img->SetSpritePath(path ? *path : std::string());
    // The size must go back to the picture's own before the factor is applied; otherwise the
    // factor would multiply again from round to round.
    img->SetNativeSize();
    RectTransform* rt = RectTransform::Of(*img->gameObject());
    rt->SetSizeDelta(rt->sizeDelta() * ScreenFactor());
    // Level 15's picture is drawn smaller; the others at full size again.
    const float scale = level->id == 15 ? 0.8f : 1.f;
    img->transform().SetLocalScale({scale, scale, 1});
  }
  if (Text* t = message.get()) t->gameObject()->SetActive(true);
}

void FindWordController::OnPositiveBtnClicked() {
  // The type check keeps Yes and No from ending a round of the four-word kind.
  if (answered_ || !level || level->type != 1) return;
  EndAnswer(isSelectedWordExist);
  SoundHelper::PlaySound(isSelectedWordExist ? "TrueWord" : "Error", 1);
}

void FindWordController::OnNegativeBtnClicked() {
  if (answered_ || !level || level->type != 1) return;
  // No is right exactly when the word is not among the right ones, hence the negated result and
  // the swapped sounds.
  EndAnswer(!isSelectedWordExist);
  SoundHelper::PlaySound(isSelectedWordExist ? "Error" : "TrueWord", 1);
}

// Plays no sound, as the word button has already played one for the tap that ended the selection.
void FindWordController::OnChoicesFinished(bool result) {
  if (answered_) return;
  EndAnswer(result);
}

void FindWordController::EndAnswer(bool result) {
  // Set before the event goes out, so an answer arriving while listeners run or the mark shows is
  // dropped.
  answered_ = true;
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::ROUND_WILL_FINISH, result);
  if (SceneObject* m = blockMask.get()) {
    m->SetActive(true);
    // Moved behind all its siblings in the order, the mask is drawn over the buttons beneath it.
    m->SetAsLastSibling();
  }
  // ROUND_FINISHED waits for the mark's callback. The lambda captures the result alone, so it
  // doesn't depend on the controller still being there.
  ShowRoundMark(result ? correctMark : errorMark, std::nullopt, [result] {
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::ROUND_FINISHED, result);
  });
}

void FindWordController::RegisterScene() {
  // The lambda builds the scene's objects and hands their references to the controller; the
  // listeners are added later, in Initialize.
  SceneManager::RegisterScene(kSceneName, [] {
    ClubSceneParts parts = BuildClubScene(kSceneName, "");
    SceneObject* root = SceneObject::Create("FindWordController");
    FindWordController* c = root->AddComponent<FindWordController>();
    c->BindParts(parts);
    // This mode has no hint line.
    c->guideText = {};
    parts.guideText->gameObject()->SetActive(false);
    SceneObject* board = parts.board;
    Text* message = UiKit::PlacedLabel(board, "Message", TextStyle::kOnDark, {980, 110}, {0, 640});
    message->SetFontSize(Style::kFontTitle);
    c->message = Ref<Text>(message);
    Image* picture = UiKit::Picture(board, "Picture", "Sprites/panel", {720, 480}, {0, 310});
    picture->SetRaycastTarget(false);
    c->image = Ref<Image>(picture);
    // Same size and place as the picture, so the offsets of the answer images are measured within
    // the picture's own area.
    SceneObject* answers = UiKit::Node("Answers", board, {720, 480});
    RectTransform::Of(*answers)->SetAnchoredPosition({0, 310});
    SceneObject* yes = UiKit::Node("YesOrNo", board, {1000, 200});
    RectTransform::Of(*yes)->SetAnchoredPosition({0, -180});
    Button* yesButton = UiKit::MakeButton(yes, "Yes", "YES", ButtonKind::kPrimary, {400, 150});
    RectTransform::Of(*yesButton->gameObject())->SetAnchoredPosition({-230, 0});
    Button* noButton = UiKit::MakeButton(yes, "No", "NO", ButtonKind::kAccent, {400, 150});
    RectTransform::Of(*noButton->gameObject())->SetAnchoredPosition({230, 0});
    c->yesOrNo = Ref<SceneObject>(yes);
    c->yesButton = Ref<Button>(yesButton);
    c->noButton = Ref<Button>(noButton);
    SceneObject* panel = UiKit::Node("Choices", board, {1000, 420});
    RectTransform::Of(*panel)->SetAnchoredPosition({0, -240});
    FindModeChoices* choices = panel->AddComponent<FindModeChoices>();
    for (int i = 0; i < 4; ++i) {
      Button* b = UiKit::MakeButton(panel, "Choice" + std::to_string(i), "?",
                                    ButtonKind::kSecondary, {440, 150});
      // Two columns and two rows: buttons 0 and 1 sit at x -235 and 235 with y 90, buttons 2 and 3
      // below them with y -90.
      RectTransform::Of(*b->gameObject())
          ->SetAnchoredPosition({i % 2 == 0 ? -235.f : 235.f, i < 2 ? 90.f : -90.f});
      // SetWords looks for a child called "Text", so without the new name the buttons would keep
      // showing "?".
      if (SceneObject* label = b->gameObject()->FindChild("Label")) label->SetName("Text");
      choices->choiceButtons.emplace_back(b);
    }
    choices->targetImageTransform = Ref<SceneObject>(answers);
    c->multiChoices = Ref<FindModeChoices>(choices);
    SceneObject* correct = MakeMark(board, true);
    SceneObject* wrong = MakeMark(board, false);
    for (SceneObject* m : {correct, wrong}) {
      RectTransform::Of(*m)->SetAnchoredPosition({0, 310});
      RectTransform::Of(*m)->SetSizeDelta({200, 200});
    }
    c->correctMark = Ref<SceneObject>(correct);
    c->errorMark = Ref<SceneObject>(wrong);
    // Created last, and fully transparent, so it covers the board without changing how it looks.
    SceneObject* mask = UiKit::Node("BlockMask", board);
    UiKit::Stretch(mask);
    mask->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0));
    mask->SetActive(false);
    c->blockMask = Ref<SceneObject>(mask);
  });
}

}  // namespace qv

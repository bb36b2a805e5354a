/*
 * Runs a Boggle letter board from roll to judged word. SetBoardLetters rolls the dice and solves
 * the grid, which fills the word list, the score total and one tile path per word. Tiles only
 * dispatch their id as an event; the board collects those ids in drawLetterIds, and on pointer
 * release FinishDraw spells the path, has Judge check it and colours the tiles. The player,
 * GetRobotoWordByLength and hints all record words in foundedWords, so a word taken by one is used
 * up for the others. isYourTurn gates drawing, hints and passing.
 */
#include "battles/boggle_board.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "battles/boggle_display.h"
#include "battles/boggle_report.h"
#include "core/events/app_event_dispatcher.h"
#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/util/app_globals.h"
#include "engine/fx/line_renderer.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/kit/button_binding.h"
#include "wordplay/word_preview.h"

namespace qv {

namespace {

// Tile backgrounds: white at rest, one colour while the tile is on the path, and one for each
// answer, held briefly until RestoreLetterBox puts white back.
const Color kTileWhite = Color::FromBytes(0xFF, 0xFF, 0xFF);
const Color kTileChosen = Color::FromBytes(0xFE, 0xD8, 0x5E);
const Color kTileTrue = Color::FromBytes(0x6C, 0xD4, 0x7E);
const Color kTileWrong = Color::FromBytes(0xF2, 0x6B, 0x6B);
const Color kTileRepeat = Color::FromBytes(0xF5, 0xA6, 0x23);

// Q shows as "Qu" because the tile stands for both letters. WordOfPath spells it "QU" in capitals
// for matching, so this text is for display only.
std::string TileText(char c) { return c == 'Q' ? std::string("Qu") : std::string(1, c); }

}  // namespace

// ---- BoardLetterBox ----

void BoardLetterBox::OnPointerDown(PointerEventData& /*data*/) {
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::BOGGLE_START_DRAW, id);
}

// Sent whenever the pointer enters, pressed or not. OnDraw ignores it unless a path has already
// been started.
void BoardLetterBox::OnPointerEnter(PointerEventData& /*data*/) {
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::BOGGLE_DRAW, id);
}

void BoardLetterBox::SetLetter(char c) {
  letter = c;
  if (Text* t = alphaText.get()) t->SetText(TileText(c));
}

// Marks the tile as part of a path: plays the link sound, colours it and pops it to 1.1 and back
// over 0.3 seconds. The old sequence is killed first so that two tweens never drive the same
// scale.
void BoardLetterBox::ChooseLetterBox(Color colour) {
  SoundHelper::PlaySound(std::string(SoundNames::Boggle_Link_) + "1");
  if (Image* bg = bgImage.get()) bg->SetColor(colour);
  if (SceneObject* v = view.get()) {
    animSeq.Kill();
    animSeq = Sequence::Create();
    animSeq.Append(DOScale(v->transform(), 1.1f, 0.15f));
    animSeq.Append(DOScale(v->transform(), 1.f, 0.15f));
    LinkTo(animSeq, *this);
  }
}

void BoardLetterBox::RestoreLetterBox() {
  if (SceneObject* v = view.get()) v->transform().SetLocalScale({1, 1, 1});
  if (Image* bg = bgImage.get()) bg->SetColor(kTileWhite);
}

// Shows the answer's colour for 0.15 seconds, then restores the tile. Killing animSeq may stop a
// pop halfway; the restore also resets the scale, so the tile does not stay enlarged.
void BoardLetterBox::ResponseAnswerCallBack(BoggleAnswerResult result) {
  const Color colour = result == BoggleAnswerResult::True    ? kTileTrue
                       : result == BoggleAnswerResult::Wrong ? kTileWrong
                                                             : kTileRepeat;
  if (Image* bg = bgImage.get()) bg->SetColor(colour);
  animSeq.Kill();
  animSeq = Sequence::Create();
  animSeq.AppendInterval(0.15f);
  // The callback runs later, so it holds a Ref and tests it in case the tile has been destroyed
  // meanwhile.
  animSeq.AppendCallback([self = Ref<BoardLetterBox>(this)] {
    if (self) self->RestoreLetterBox();
  });
  LinkTo(animSeq, *this);
}

// Grows the view to full size after the delay. It shows as an entrance only if the view was shrunk
// beforehand, as RollLetters does.
void BoardLetterBox::LetterShowAnim(float delay) {
  animSeq.Kill();
  SceneObject* v = view.get();
  if (!v) return;
  animSeq = Sequence::Create();
  animSeq.AppendInterval(delay);
  animSeq.Append(DOScale(v->transform(), 1.f, 0.15f).SetEase(Ease::kOutBack));
  LinkTo(animSeq, *this);
}

void BoardLetterBox::OnDestroy() { animSeq.Kill(); }

// ---- BoggleBoard ----

void BoggleBoard::Awake() {
  // The flag keeps a second call from registering the listeners twice, and lets OnDestroy remove
  // them only if they were added.
  if (listening_) return;
  auto& d = AppGlobals::EventDispatcher();
  d.AddEventListener(EventNames::BOGGLE_START_DRAW, this, &BoggleBoard::OnStartDraw);
  d.AddEventListener(EventNames::BOGGLE_DRAW, this, &BoggleBoard::OnDraw);
  listening_ = true;
}

void BoggleBoard::Start() {
  BindButton(hintBtn, this, &BoggleBoard::OnHintClicked);
  BindButton(passBtn, this, &BoggleBoard::OnPassClicked);
  BindButton(gobackBtn, this, &BoggleBoard::OnGoBackClicked);
}

void BoggleBoard::OnDestroy() {
  seq.Kill();
  if (listening_) {
    auto& d = AppGlobals::EventDispatcher();
    d.RemoveEventListener(EventNames::BOGGLE_START_DRAW, this, &BoggleBoard::OnStartDraw);
    d.RemoveEventListener(EventNames::BOGGLE_DRAW, this, &BoggleBoard::OnDraw);
    listening_ = false;
  }
  UnbindButton(hintBtn);
  UnbindButton(passBtn);
  UnbindButton(gobackBtn);
}

void BoggleBoard::Update() {
  // Releases are polled here rather than taken from a tile, so a drag that ends outside the
  // letters still finishes the word.
  if (Input::GetPointerUp()) FinishDraw();
}

// Letters are stored row by row, with a as the row and b as the column. Outside the grid the
// result is '?'.
char BoggleBoard::GetLetter(int a, int b) const {
  if (a < 0 || b < 0 || a >= row || b >= col) return '?';
  return letters_[static_cast<size_t>(a * col + b)];
}

// Only the combined index is checked, not x and y separately, so a y beyond the last column would
// land on a tile of the next row. OnDraw checks both ranges before it gets here.
BoardLetterBox* BoggleBoard::Tile(Vector2Int id) const {
  const size_t i = static_cast<size_t>(id.x * col + id.y);
  return i < _boardLetterBoxes.size() ? _boardLetterBoxes[i].get() : nullptr;
}

// Starts a fresh round. Reset comes first so that found words and a running hint from the previous
// board do not carry over.
void BoggleBoard::SetBoardLetters() {
  isYourTurn = true;
  Reset();
  std::vector<int> order(kDices.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  Random& random = Random::Global();
  // Shuffles the dice so that different ones get the forced vowels in RollLetters. Range excludes
  // its upper bound, hence i + 1.
  for (int i = static_cast<int>(order.size()) - 1; i > 0; --i)
    std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(random.Range(0, i + 1))]);
  rolls = 1;
  RollLetters(order);
  FindValidWords();
  // A board with kMinWords words or fewer is rolled once more with the same dice order but new
  // faces. The second result is kept however few words it has.
  if (static_cast<int>(vaildsWords.size()) <= kMinWords) {
    rolls = 2;
    RollLetters(order);
    FindValidWords();
  }
}

// The first three dice in the order that have a vowel face must land on a vowel; the rest, and
// dice without vowels, land on any face. The board thus gets at least three vowels if that many
// dice carry one.
void BoggleBoard::RollLetters(const std::vector<int>& diceOrder) {
  Random& random = Random::Global();
  std::string rolled;
  int vowelDice = 0;
  for (int d : diceOrder) {
    const std::string_view faces = kDices[static_cast<size_t>(d)];
    std::string vowelFaces;
    for (char f : faces) {
      if (std::strchr(kVowels, f)) vowelFaces.push_back(f);
    }
    if (vowelDice < 3 && !vowelFaces.empty()) {
      ++vowelDice;
      rolled.push_back(
          vowelFaces[static_cast<size_t>(random.Range(0, static_cast<int>(vowelFaces.size())))]);
    } else {
      rolled.push_back(faces[static_cast<size_t>(random.Range(0, static_cast<int>(faces.size())))]);
    }
  }
  // The forced vowels sit near the front of the string, so the letters are shuffled again to
  // spread them over the grid.
  for (int i = static_cast<int>(rolled.size()) - 1; i > 0; --i)
    std::swap(rolled[static_cast<size_t>(i)], rolled[static_cast<size_t>(random.Range(0, i + 1))]);
  letters_ = rolled;
  for (size_t p = 0; p < _boardLetterBoxes.size() && p < letters_.size(); ++p) {
    BoardLetterBox* box = _boardLetterBoxes[p].get();
    if (!box) continue;
    box->id = {static_cast<int>(p) / col, static_cast<int>(p) % col};
    box->SetLetter(letters_[p]);
    box->gameObject()->transform().SetLocalScale({1, 1, 1});
    // The view starts at zero size and stays hidden until ShowStartAnim grows it.
    if (SceneObject* v = box->view.get()) v->transform().SetLocalScale({0, 0, 1});
  }
}

// Sets a given board instead of rolling one: short input is padded with 'A', long input is cut to
// row * col. Words already found and the current path are left as they are.
void BoggleBoard::SetLetters(const std::string& letters) {
  letters_ = letters;
  letters_.resize(static_cast<size_t>(row * col), 'A');
  for (size_t p = 0; p < _boardLetterBoxes.size() && p < letters_.size(); ++p) {
    if (BoardLetterBox* box = _boardLetterBoxes[p].get()) {
      box->id = {static_cast<int>(p) / col, static_cast<int>(p) % col};
      box->SetLetter(letters_[p]);
    }
  }
  FindValidWords();
}

void BoggleBoard::FindValidWords() {
  allScore = 0;
  vaildsWords.clear();
  paths_.clear();
  const BoggleDictionary& dict = BoggleDictionary::Instance();
  std::vector<BoggleDictionary::Found> found;
  dict.Solve(letters_.data(), row, col, found, true);
  for (const BoggleDictionary::Found& f : found) {
    const std::string& w = dict.WordAt(f.word);
    // The score goes by the letters of the word, not by tiles: "QUIT" counts as 4 letters though
    // its path has 3 tiles.
    ScoredWord sw{w, BoggleDictionary::GetScoreOfLength(static_cast<int>(w.size()))};
    allScore += sw.score;
    vaildsWords.push_back(sw);
    paths_[w] = std::vector<int>(f.path.begin(), f.path.begin() + f.length);
  }
  // Lowest score first, ties in the solver's order. HintIndex relies on this order to aim at the
  // better-scoring half.
  std::stable_sort(vaildsWords.begin(), vaildsWords.end(),
                   [](const ScoredWord& a, const ScoredWord& b) { return a.score < b.score; });
}

void BoggleBoard::ShowStartAnim() {
  SoundHelper::PlaySound(SoundNames::Boggle_Letter_Appear);
  // The delay grows with row plus column, so the letters appear in a diagonal wave: tile {1, 2}
  // starts after 0.15 seconds. The ids must already be set by RollLetters or SetLetters.
  for (const Ref<BoardLetterBox>& ref : _boardLetterBoxes) {
    if (BoardLetterBox* box = ref.get())
      box->LetterShowAnim(static_cast<float>(box->id.x + box->id.y) * 0.05f);
  }
}

void BoggleBoard::Reset() {
  seq.Kill();
  if (WordPreview* p = preview.get()) p->SetActive(false);
  foundedWords.clear();
  drawLetterIds.clear();
  RedrawLine();
}

// Picks an unfound word near the wanted length and marks it found at once, so the player who draws
// it later gets Repeat. Lengths 3 and 4 count as the same. Asked for 6, it tries 6, then 5 or 7,
// then 4 or 8, taking the first match in list order, and returns nothing if all fail.
std::optional<ScoredWord> BoggleBoard::GetRobotoWordByLength(int length) {
  auto take = [this](auto fits) -> std::optional<ScoredWord> {
    for (const ScoredWord& w : vaildsWords) {
      if (foundedWords.count(w.word) || !fits(static_cast<int>(w.word.size()))) continue;
      foundedWords[w.word] = w.score;
      return w;
    }
    return std::nullopt;
  };
  const bool shortWord = length == 3 || length == 4;
  if (auto w = take([&](int n) { return shortWord ? (n == 3 || n == 4) : n == length; })) return w;
  if (auto w = take([&](int n) { return std::abs(n - length) == 1; })) return w;
  if (auto w = take([&](int n) { return std::abs(n - length) == 2; })) return w;
  return std::nullopt;
}

std::string BoggleBoard::WordOfPath(const std::vector<Vector2Int>& path) const {
  std::string word;
  for (const Vector2Int& id : path) {
    const char c = GetLetter(id.x, id.y);
    word += c == 'Q' ? std::string("QU") : std::string(1, c);
  }
  return word;
}

// Not a pure check: a correct word is recorded in foundedWords here. Repeat is tested first, since
// a found word is still in the valid list. Words under 3 letters are Wrong.
BoggleAnswerResult BoggleBoard::Judge(const std::string& word) {
  if (word.size() >= 3 && foundedWords.count(word)) return BoggleAnswerResult::Repeat;
  if (word.size() >= 3) {
    for (const ScoredWord& w : vaildsWords) {
      if (w.word == word) {
        foundedWords[word] = w.score;
        return BoggleAnswerResult::True;
      }
    }
  }
  return BoggleAnswerResult::Wrong;
}

void BoggleBoard::OnStartDraw(AppEvent<Vector2Int>& event) {
  if (!isYourTurn) return;
  drawLetterIds = {event.data()};
  if (BoardLetterBox* box = Tile(event.data())) {
    box->ChooseLetterBox(kTileChosen);
    if (WordPreview* p = preview.get()) {
      p->SetLetters(TileText(box->letter));
      p->FadeIn();
    }
  }
  RedrawLine();
}

// Extends the path only to an unused tile touching the last one, diagonals included: from {1, 1},
// {2, 2} is taken and {1, 3} is ignored. Going back over a tile does not shorten the path.
void BoggleBoard::OnDraw(AppEvent<Vector2Int>& event) {
  if (drawLetterIds.empty()) return;
  const Vector2Int id = event.data();
  if (id.x < 0 || id.y < 0 || id.x >= row || id.y >= col) return;
  if (std::find(drawLetterIds.begin(), drawLetterIds.end(), id) != drawLetterIds.end()) return;
  const Vector2Int last = drawLetterIds.back();
  if (std::abs(id.x - last.x) > 1 || std::abs(id.y - last.y) > 1) return;
  drawLetterIds.push_back(id);
  if (BoardLetterBox* box = Tile(id)) {
    box->ChooseLetterBox(kTileChosen);
    if (WordPreview* p = preview.get()) p->AddLetter(TileText(box->letter));
  }
  RedrawLine();
}

void BoggleBoard::FinishDraw() {
  // A hint fills drawLetterIds too, but with isYourTurn off, so a release during the reveal does
  // not submit it as the player's word.
  if (!isYourTurn || drawLetterIds.empty()) return;
  const std::string word = WordOfPath(drawLetterIds);
  for (const Vector2Int& id : drawLetterIds) {
    if (BoardLetterBox* box = Tile(id)) box->RestoreLetterBox();
  }
  const BoggleAnswerResult result = Judge(word);
  WordPreview* p = preview.get();
  switch (result) {
    case BoggleAnswerResult::Repeat:
      SoundHelper::PlaySound(SoundNames::OLDWORD);
      if (p) p->SetResult(WordPreviewResult::Repeat);
      break;
    case BoggleAnswerResult::True:
      SoundHelper::PlaySound(SoundNames::TRUE_WORD);
      if (p) p->SetResult(WordPreviewResult::Yes);
      // Judge has just stored this word's score, so the lookup finds it.
      if (BoggleTopDisplayArea* display = boggleTopDisplayArea.get())
        display->UserOperation(ScoredWord{word, foundedWords[word]});
      break;
    case BoggleAnswerResult::Wrong:
      SoundHelper::PlaySound(SoundNames::ERROR);
      if (p) p->SetResult(WordPreviewResult::Wrong);
      break;
  }
  // The path is cleared only after this loop, which still needs it to reach the tiles.
  for (const Vector2Int& id : drawLetterIds) {
    if (BoardLetterBox* box = Tile(id)) box->ResponseAnswerCallBack(result);
  }
  drawLetterIds.clear();
  RedrawLine();
}

void BoggleBoard::RedrawLine() {
  LineRenderer* line = lineRender.get();
  if (!line) return;
  std::vector<Vector3> points;
  for (const Vector2Int& id : drawLetterIds) {
    if (BoardLetterBox* box = Tile(id)) points.push_back(box->gameObject()->transform().position());
  }
  line->SetPositions(std::move(points));
}

// Maps a draw to the upper half of the score-sorted list, leaving out the very last word once
// there are three or more. For n = 10, lo is 5 and hi is 9, so draws 0 to 3 give 5 to 8; for n = 1
// or 2 the last word is all that is left to give.
int BoggleBoard::HintIndex(int n, int draw) {
  const int lo = n / 2, hi = n - 1;
  if (hi <= lo) return lo;
  return lo + std::clamp(draw, 0, hi - lo - 1);
}

std::vector<int> BoggleBoard::FindWordPath(const std::string& word) const {
  auto it = paths_.find(word);
  return it == paths_.end() ? std::vector<int>{} : it->second;
}

void BoggleBoard::OnHintClicked() {
  if (!isYourTurn) return;
  std::vector<const ScoredWord*> free;
  for (const ScoredWord& w : vaildsWords) {
    if (!foundedWords.count(w.word)) free.push_back(&w);
  }
  // Nothing left to show: the hint is not spent.
  if (free.empty()) return;
  const int n = static_cast<int>(free.size());
  const int spread = std::max(0, (n - 1) - n / 2);
  const int index = HintIndex(n, spread > 0 ? Random::Global().Range(0, spread) : 0);
  // Copied, because the closing callback uses the word later, when the list it points into may
  // have been rebuilt.
  const ScoredWord chosen = *free[static_cast<size_t>(index)];
  const std::vector<int> path = FindWordPath(chosen.word);
  isYourTurn = false;
  drawLetterIds.clear();
  seq.Kill();
  seq = Sequence::Create();
  if (WordPreview* p = preview.get()) p->SetLetters("");
  for (size_t k = 0; k < path.size(); ++k) {
    const Vector2Int id{path[k] / col, path[k] % col};
    // One tile every 0.3 seconds: a path of 5 tiles lights up at 0, 0.3, 0.6, 0.9 and 1.2.
    seq.InsertCallback(static_cast<float>(k) * 0.3f, [self = Ref<BoggleBoard>(this), id] {
      if (!self) return;
      BoardLetterBox* box = self->Tile(id);
      if (!box) return;
      box->ChooseLetterBox(kTileChosen);
      if (WordPreview* p = self->preview.get()) {
        if (!p->GetActive()) p->FadeIn();
        p->AddLetter(TileText(box->letter));
      }
      self->drawLetterIds.push_back(id);
      self->RedrawLine();
    });
  }
  seq.AppendInterval(0.3f);
  seq.AppendCallback([self = Ref<BoggleBoard>(this), chosen] {
    if (!self) return;
    if (WordPreview* p = self->preview.get()) p->SetResult(WordPreviewResult::Yes);
    for (const Vector2Int& id : self->drawLetterIds) {
      if (BoardLetterBox* box = self->Tile(id)) box->RestoreLetterBox();
    }
    self->drawLetterIds.clear();
    self->RedrawLine();
    // The word counts as found only once the reveal ends. Reset kills the sequence, so a reveal
    // cut short by it records nothing.
    self->foundedWords[chosen.word] = chosen.score;
  });
  LinkTo(seq, *this);
}

void BoggleBoard::OnPassClicked() {
  if (!isYourTurn) return;
  isYourTurn = false;
  BoggleReport::Both("pass", UserItems::GetHomeClickInfo());
}

// Unlike hint and pass, this works whoever's turn it is.
void BoggleBoard::OnGoBackClicked() {
  DialogManager::ShowDialog("BoggleGoBackDialog", nullptr, DialogShowMode::kStack);
  BoggleReport::Both("back", UserItems::GetHomeClickInfo());
}

}  // namespace qv

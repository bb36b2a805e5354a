#pragma once
// Object pools for the board's pieces (wheel boxes, answer cells, word rows), built from the
// templates the scene wires in. Board code takes and returns its pieces through
// MonoUtil::instance(); the play controller calls Deinitialize when the board is torn down.
#include <memory>

#include "core/objects/object_pooler.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "wordplay/letter_box.h"
#include "wordplay/letter_cell.h"
#include "wordplay/word_line.h"

namespace qv {

class MonoUtil : public Component {
 public:
  // The live MonoUtil, or nullptr.
  static MonoUtil* instance() { return instance_.get(); }

  // Templates, set by the scene builder before the component wakes.
  Ref<LetterBox> letterBox;
  Ref<LetterCell> letterCell;
  Ref<WordLine> wordLine;

  // Built on Awake; null after Deinitialize.
  std::unique_ptr<ObjectPooler<LetterBox>> boxPooler;
  std::unique_ptr<ObjectPooler<LetterCell>> cellPooler;
  std::unique_ptr<ObjectPooler<WordLine>> linePooler;

  void Awake() override;
  // Disposes the three pools (their parked pieces are disposed) and lets go of the instance.
  void Deinitialize();

 private:
  inline static Ref<MonoUtil> instance_;
};

}  // namespace qv

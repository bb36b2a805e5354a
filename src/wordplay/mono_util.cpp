/*
 * Awake publishes this component as the shared instance and wraps each template in a builder that
 * feeds a pool; Deinitialize undoes both.
 */
#include "wordplay/mono_util.h"

#include "core/objects/mono_builder.h"

namespace qv {

void MonoUtil::Awake() {
  instance_ = Ref<MonoUtil>(this);
  boxPooler = std::make_unique<ObjectPooler<LetterBox>>(
      std::make_unique<MonoBuilder<LetterBox>>(letterBox));
  cellPooler = std::make_unique<ObjectPooler<LetterCell>>(
      std::make_unique<MonoBuilder<LetterCell>>(letterCell));
  linePooler =
      std::make_unique<ObjectPooler<WordLine>>(std::make_unique<MonoBuilder<WordLine>>(wordLine));
}

void MonoUtil::Deinitialize() {
  // Each pool is disposed before its pointer is dropped, and the null checks let Deinitialize run
  // twice.
  if (boxPooler) boxPooler->Dispose();
  boxPooler.reset();
  if (cellPooler) cellPooler->Dispose();
  cellPooler.reset();
  if (linePooler) linePooler->Dispose();
  linePooler.reset();
  // A newer board's MonoUtil keeps its place.
  if (instance_.get() == this) instance_.reset();
}

}  // namespace qv

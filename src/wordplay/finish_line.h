/*
 * Holds one answer at a time for a reusable marker: SetData shows it, Disappear fades it out and
 * OnKill stops its effects for the pool.
 */
#pragma once
// A pooled marker over one answer of the board, with a touch area of its own size.
#include <memory>

#include "core/objects/mono_pool_object.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "engine/util/math_types.h"
#include "wordplay/answer_info.h"

namespace qv {

class BoxCollider2D;
class CanvasGroup;
class Image;
class ParticleSystem;

class FinishLine : public MonoPoolObject {
 public:
  static constexpr float kFade = 0.25f;

  Ref<CanvasGroup> canvasGroup;
  Ref<Image> bgImage;
  Ref<ParticleSystem> systemOrange;
  Ref<ParticleSystem> systemYellow;
  Ref<ParticleSystem> systemGreen;
  Ref<BoxCollider2D> boxCollider;

  // Null until SetData brings an answer. The marker shares ownership of it, so the pointer holds
  // at least until the next SetData.
  const AnswerInfo* answerInfo() const { return answer_.get(); }

  void OnInit() override;
  void OnKill() override;
  void SetSize(float width, float height);
  void SetData(std::shared_ptr<AnswerInfo> answer);
  void Disappear();

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;

 private:
  std::shared_ptr<AnswerInfo> answer_;
  Tween tweener_;
};

}  // namespace qv

#pragma once
// Developer probe of the article list (--dev-keys only): key A asks the game server for
// "event/articleList" and writes the reply, or the error and its code, to the log.
#include <memory>

#include "engine/scene/component.h"

namespace qv {

class WallPaperRequest : public Component {
 public:
  void Update() override;
  // Sends the request now; the reply is logged when it comes.
  void Send();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

}  // namespace qv

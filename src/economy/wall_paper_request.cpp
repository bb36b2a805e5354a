#include "economy/wall_paper_request.h"

#include <string>

#include "engine/input/input.h"
#include "engine/util/dev_flags.h"
#include "engine/util/log.h"
#include "services/server/event_content_api.h"

namespace qv {

void WallPaperRequest::Update() {
  if (DevFlags::devKeys() && Input::GetKeyDown("a")) Send();
}

void WallPaperRequest::Send() {
  // The request takes its callbacks when sent, so it need not outlive this call.
  ArticleListApi api(gameObject());
  api.OnSuccess = [](const std::string& reply) { Log::Info("article list: " + reply); };
  api.OnError = [](const std::string& message, int code) {
    Log::Info("article list: " + message + "    " + std::to_string(code));
  };
  api.Request();
}

}  // namespace qv

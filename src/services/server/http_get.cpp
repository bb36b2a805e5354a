/*
 * Runs GET downloads as coroutines that end in one handler call. GET checks the address, starts an
 * HttpClient on the host's object, waits until the client has answered or vanished, and passes on
 * a reply shared with the client's callbacks. The text and avatar downloads are thin wrappers that
 * only adapt the handler. Failures are reported through the reply's error text.
 */
#include "services/server/http_get.h"

#include <exception>
#include <utility>

#include "engine/data/codec.h"
#include "engine/net/http_client.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/util/log.h"

namespace qv {

namespace {

// A function-local static is built on first use, so it does not depend on the initialization order
// of other files.
std::string& AvatarBase() {
  static std::string base;
  return base;
}

bool AddressAllowed(std::string_view address, bool local) {
  // Any ".." refuses the address, even inside a file name such as "a..b.png".
  if (local) return address.starts_with("file:///") && address.find("..") == std::string::npos;
  return address.starts_with("http://") || address.starts_with("https://");
}

// A throwing handler must not unwind through the task runner.
void Tell(const WebRequestHandler& handler, const HttpGetReply& reply) {
  if (!handler) return;
  try {
    handler(&reply);
  } catch (const std::exception& e) {
    Log::Error(std::string("GET handler failed: ") + e.what());
  } catch (...) {
    Log::Error("GET handler failed");
  }
}

}  // namespace

std::shared_ptr<Texture> HttpGetReply::texture() const {
  if (!decoded_) {
    // Set before decoding so that a body that is not a picture is not tried again on each call.
    decoded_ = true;
    if (!bytes.empty()) texture_ = Texture::Decode(bytes.data(), bytes.size());
  }
  return texture_;
}

Task HttpGet::GET(Component* host, std::string address, WebRequestHandler handler,
                  bool allow_local_file) {
  // Held jointly by this coroutine, the client's callbacks and the wait condition, whichever lasts
  // longest.
  auto reply = std::make_shared<HttpGetReply>();
  reply->url = address;
  if (!AddressAllowed(address, allow_local_file)) {
    reply->error = "refused address " + address;
    Log::Warning(reply->error);
    Tell(handler, *reply);
    co_return;
  }
  HttpRequest request;
  request.url = address;
  request.timeout_seconds = HttpClient::TIME_OUT;
  request.allow_local_file = allow_local_file;
  // The hold is about hosts that do not answer, so it is off for local files.
  request.hold_while_unreachable = !allow_local_file;
  HttpClient* client = host ? HttpClient::Create(host->gameObject(), std::move(request)) : nullptr;
  if (!client) {
    reply->error = "no host for the request";
    Tell(handler, *reply);
    co_return;
  }
  // The client removes itself after its callback; the reply outlives it.
  client->OnSuccess = [reply, client] {
    reply->done_ = true;
    reply->status = client->Status();
    reply->bytes = client->bytes();
  };
  client->OnError = [reply, client] {
    reply->done_ = true;
    reply->status = client->Status();
    reply->bytes = client->bytes();
    // IsError takes an empty error for success, so a failure without a message needs a text of its
    // own.
    reply->error = client->ErrorMsg().empty() ? "request failed" : client->ErrorMsg();
    reply->unreachable = client->Unreachable();
  };
  // Shows when the client is gone: the wait below then ends even without a callback, and done_,
  // still false, marks the request as dropped.
  Ref<HttpClient> ref(client);
  client->Request();
  // A named awaitable: temporaries inside a co_await expression are not safe with every compiler.
  WaitUntil finished([reply, ref] { return reply->done_ || !ref.get(); });
  co_await finished;
  if (!reply->done_) reply->error = "request dropped";
  Tell(handler, *reply);
}

bool HttpGet::IsError(const HttpGetReply* request) { return !request || !request->error.empty(); }

Task HttpGet::DownloadText(Component* host, std::string address,
                           std::function<void(const std::string&)> callback) {
  return GET(host, std::move(address), [callback = std::move(callback)](const HttpGetReply* r) {
    // The callback gets the body whatever the outcome, with neither status nor error; a caller
    // that must tell them apart uses GET.
    if (callback) callback(r ? r->text() : std::string());
  });
}

void HttpGet::SetAvatarServiceBase(std::string base) { AvatarBase() = std::move(base); }
const std::string& HttpGet::AvatarServiceBase() { return AvatarBase(); }

Task HttpGet::GetAvatar(Component* host, std::string name, AvatarListHandler handler) {
  // Encoded because an "&" in the name would otherwise start another parameter.
  std::string address = AvatarBase() + "/avatar/lists?name=" + PercentEncode(name);
  return GET(host, std::move(address), [handler = std::move(handler)](const HttpGetReply* r) {
    if (!handler) return;
    std::optional<AvatarModel> model;
    if (r) model = AvatarModel::Parse(r->text());
    handler(model ? *model : AvatarModel());
  });
}

}  // namespace qv

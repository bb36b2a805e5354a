#pragma once
// Base of every game-server request. It answers from the response cache when allowed, adds the
// "Basic-Info" header, sends through an HttpClient on the owner, checks the {"code","msg","data"}
// envelope, stores fresh replies and calls back on the main thread.
//
// Callbacks and flags are taken when SendRequest is called, so the request object may be dropped
// right after it; the callbacks run (at most once) unless the owner is gone first.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/ref.h"
#include "services/server/http_request_builder.h"

namespace qv {

class HttpClient;
class SceneObject;

// The first two members of every reply envelope.
struct ResponseModel {
  int code = 0;
  std::string msg;
};

class BaseAPI {
 public:
  // Carries the game server's session of the logged-in account.
  static constexpr const char* kSessionHeader = "Session-Token";

  explicit BaseAPI(SceneObject* owner);
  virtual ~BaseAPI() = default;

  // Sends or serves one request.
  void SendRequest(const HttpRequestBuilder& builder);
  // Lower-case MD5 of the address built for the cache (without "vid").
  static std::string GetCacheFileName(const HttpRequestBuilder& builder);
  static bool ClearCache(const HttpRequestBuilder& builder);
  // The game server (AppGlobals::Domain) is known not to answer: its last attempt could not
  // connect. Callers log their failures at info level then; the one warning has been given.
  static bool ServerUnreachable();

  SceneObject* gameObject() const { return owner_.get(); }
  // The client of the latest request (dead once it has finished).
  const Ref<HttpClient>& httpClient() const { return client_; }

  // Fresh reply text (for encoded requests: the Base64 text as received).
  std::function<void(const std::string&)> OnSuccess;
  // Transport error, refusal or unusable reply: message and code (0 for transport errors).
  std::function<void(const std::string& message, int code)> OnError;
  // A refusal (a "code" other than 0), after OnError.
  std::function<void(HttpClient* client, int code)> OnOtherParm;
  // Called with a cached reply when the request is answered from disk.
  std::function<void(const std::string&)> OnCacheRestore;
  std::function<void()> OnPost;

  bool IsSaveCache = false;
  int Expired = 0;  // seconds; below 1 means the cache default
  bool ForceRequest = false;
  bool isEncode = false;
  // While the server is unreachable the request fails at once until its retry wait is over (see
  // engine/net/host_reachability.h). Cleared for requests the player asks for by a tap, which
  // always try.
  bool HoldWhileUnreachable = true;

 protected:
  // The session sent instead of the stored one (a logout ends a session already forgotten).
  std::optional<std::string> SessionOverride;

 private:
  struct Run;
  static void HandleSuccess(Run& run, HttpClient* client);

  Ref<SceneObject> owner_;
  Ref<HttpClient> client_;
};

}  // namespace qv

#pragma once
// One web request, carried by a component on its owner object.
//
// The transfer runs on a shared worker thread (libcurl); its outcome is queued and handled on the
// main thread in the messages phase of a later frame. Replies are capped in size (see
// MaxReplyBytes) and an encoded reply is encoded on the worker. Exactly one of OnSuccess / OnError
// runs, and the component then removes itself. When the owner is destroyed or deactivated first
// (see host_token.h), or Abort is called, the transfer is dropped and nothing is called back.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/async_op.h"
#include "engine/scene/component.h"
#include "engine/scene/host_token.h"

namespace qv {

class SceneObject;
class Texture;

enum class HttpMethod { kGet, kPost, kPut };

// One section of a multipart form body.
struct HttpFormSection {
  std::string name;
  std::string data;
  std::string file_name;     // empty: a plain field
  std::string content_type;  // empty: the transport's default
};

struct HttpRequest {
  HttpMethod method = HttpMethod::kGet;
  std::string url;
  // Sent in this order, exactly as given.
  std::vector<std::pair<std::string, std::string>> headers;
  // Post: the raw upload (sent as it is); when empty, `form` is sent as multipart instead.
  // Put: the upload. Get: never sent.
  std::string body;
  std::vector<HttpFormSection> form;
  double timeout_seconds = 15;  // for the whole transfer
  // Only http and https are fetched unless this is set; then only file:// is. Set it solely for
  // addresses built by our own code from local paths, never for addresses from outside.
  bool allow_local_file = false;
  // Reply bytes accepted; 0 means HttpClient::MaxReplyBytes(). A longer reply is an error.
  uint64_t max_reply_bytes = 0;
  // For requests the game repeats on its own: while the host is known not to answer, the request
  // fails at once, without a transfer, until its retry wait is over (see host_reachability.h).
  bool hold_while_unreachable = false;
  // For requests that carry credentials (a session header): a redirect is followed only within
  // the address's origin (scheme, host and port alike); one to another origin, a move from https
  // to http included, ends the request as an error, so the headers never reach another host.
  bool redirects_within_origin = false;
};

class HttpClient : public Component {
 public:
  // Seconds allowed for a whole request by default.
  static constexpr int TIME_OUT = 15;
  // The game server's replies are a few kilobytes; anything near this is not one of them.
  static constexpr uint64_t kDefaultMaxReplyBytes = 4 << 20;
  // The cap for requests that set none (0 restores the default).
  static void SetMaxReplyBytes(uint64_t bytes);
  static uint64_t MaxReplyBytes();

  // Adds a client for the request to the owner; nullptr without an owner.
  static HttpClient* Create(SceneObject* owner, HttpRequest request);

  // Starts the transfer; later calls do nothing. A Post runs OnPost first.
  void Request();
  // Drops the transfer without any callback and removes the component.
  void Abort();

  const HttpRequest& request() const { return request_; }
  bool requested() const { return requested_; }
  bool done() const { return done_; }
  // Download progress 0..1 while the transfer runs (0 while the size is unknown); 1 once done.
  float progress() const;

  // Outcome, valid inside the callbacks. Data: the reply body as text, or its Base64 form when
  // IsEncode is set; absent after an error.
  const std::optional<std::string>& Data() const { return data_; }
  // The reply's raw bytes (also after an HTTP error status).
  const std::string& bytes() const { return bytes_; }
  int Status() const { return status_; }
  const std::string& ErrorMsg() const { return error_; }
  // The error was that the host could not be reached, or was held back while it is known not
  // to answer; such failures are logged at info level only.
  bool Unreachable() const { return unreachable_; }
  // For tasks: completes after OnSuccess, fails (with ErrorMsg) after OnError; never ends for a
  // dropped request, whose hosting task stops with the owner anyway.
  const AsyncOp& operation() const { return operation_; }
  // The reply bytes as a picture (PNG/JPEG); nothing when they are not one.
  std::shared_ptr<Texture> DecodeTexture() const;

  bool IsEncode = false;
  std::function<void()> OnSuccess;
  std::function<void()> OnError;
  std::function<void()> OnPost;

  void OnDestroy() override;

  // For tests and headless tools driving frames against a real socket: blocks until some
  // transfer has finished since the previous call, or max_seconds pass. True when one did.
  static bool WaitForActivity(double max_seconds);
  // Transfers handed to the worker and not finished yet (headless runs pace their frames by it).
  static int TransfersInFlight();

  struct Transfer;  // shared with the worker thread

 private:
  void Finish(Transfer& transfer);

  HttpRequest request_;
  HostToken token_;
  std::shared_ptr<Transfer> transfer_;
  std::optional<std::string> data_;
  std::string bytes_;
  std::string error_;
  int status_ = 0;
  bool unreachable_ = false;
  AsyncOp operation_;
  bool requested_ = false;
  bool done_ = false;
};

}  // namespace qv

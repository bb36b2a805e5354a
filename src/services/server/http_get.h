#pragma once
// Plain GET downloads as cooperative tasks: the caller starts the returned task on a component of
// its own, which also carries the transfer (it dies with that component). Every GET ends in one
// handler call, whatever the outcome.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/task.h"
#include "services/server/avatar_model.h"

namespace qv {

class Component;
class Texture;

// A finished GET. error is empty on success (HTTP 2xx with a body received).
struct HttpGetReply {
  std::string url;
  int status = 0;
  std::string error;
  bool unreachable = false;  // the host could not be reached (see HttpClient::Unreachable)
  std::string bytes;         // the body, also the reply's text

  const std::string& text() const { return bytes; }
  // The body decoded as a picture; nothing when it is not one. Decoded once.
  std::shared_ptr<Texture> texture() const;

 private:
  friend class HttpGet;
  bool done_ = false;
  mutable bool decoded_ = false;
  mutable std::shared_ptr<Texture> texture_;
};

using WebRequestHandler = std::function<void(const HttpGetReply*)>;
using AvatarListHandler = std::function<void(const AvatarModel&)>;

class HttpGet {
 public:
  // Only http/https addresses are fetched. allow_local_file switches to file:/// addresses only;
  // set it solely for paths our own cache code built. While the host is known not to answer, the
  // GET waits out its retry wait (fails at once) like the game's other unasked-for requests.
  static Task GET(Component* host, std::string address, WebRequestHandler handler,
                  bool allow_local_file = false);
  static bool IsError(const HttpGetReply* request);
  static Task DownloadText(Component* host, std::string address,
                           std::function<void(const std::string&)> callback);
  // Base address of the avatar list service (a setting; no trailing "/").
  static void SetAvatarServiceBase(std::string base);
  static const std::string& AvatarServiceBase();
  // GET base + "/avatar/lists?name=<name>"; an unreadable reply gives an empty model.
  static Task GetAvatar(Component* host, std::string name, AvatarListHandler handler);
};

}  // namespace qv

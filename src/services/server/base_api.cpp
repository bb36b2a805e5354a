/*
 * Carries one game-server request from cache lookup to callback. SendRequest first tries the
 * stored reply; otherwise it adds headers to a copy of the builder, puts the caller's callbacks
 * and flags into a shared Run and starts an HttpClient on the owner. HandleSuccess then decodes
 * the reply if asked, checks the envelope, and either reports an error or stores and delivers the
 * text. One key, made from the address alone, serves reading, saving and clearing the cache.
 */
#include "services/server/base_api.h"

#include <exception>

#include "core/util/app_globals.h"
#include "engine/data/codec.h"
#include "engine/data/json_node.h"
#include "engine/net/host_reachability.h"
#include "engine/net/http_client.h"
#include "engine/scene/scene_object.h"
#include "engine/util/log.h"
#include "platform/platform_bridge.h"
#include "services/account/user_session.h"
#include "services/server/response_cache.h"

namespace qv {

// What one SendRequest needs after it returns: copies of the caller's settings.
struct BaseAPI::Run {
  std::function<void(const std::string&)> on_success;
  std::function<void(const std::string&, int)> on_error;
  std::function<void(HttpClient*, int)> on_other;
  std::function<void()> on_post;
  bool save_cache = false;
  int expired = 0;
  bool encoded = false;
  std::string cache_key;

  void Error(const std::string& message, int code) const {
    if (on_error) on_error(message, code);
  }
};

namespace {

bool IsBlank(const std::string& s) {
  return s.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

// An exception from a callback is logged and stops here, so the steps after it still run: a
// throwing error callback does not keep the refusal callback from being called.
template <class F>
void Guard(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string("BaseAPI ") + what + " callback threw: " + e.what());
  } catch (...) {
    Log::Error(std::string("BaseAPI ") + what + " callback threw");
  }
}

}  // namespace

BaseAPI::BaseAPI(SceneObject* owner) : owner_(owner) {}

std::string BaseAPI::GetCacheFileName(const HttpRequestBuilder& builder) {
  // Requests that differ only in "vid" share one cache entry. Headers and body are not part of the
  // key, so they cannot tell two requests apart.
  return Md5Hex(builder.Build(true));
}

bool BaseAPI::ClearCache(const HttpRequestBuilder& builder) {
  return ResponseCache::Instance().ClearCache(GetCacheFileName(builder));
}

bool BaseAPI::ServerUnreachable() { return HostReachability::IsUnreachable(AppGlobals::Domain); }

void BaseAPI::SendRequest(const HttpRequestBuilder& request) {
  std::string key = GetCacheFileName(request);
  // ForceRequest skips only the read; with IsSaveCache set, the fresh reply still replaces the
  // stored one.
  if (IsSaveCache && !ForceRequest) {
    std::optional<std::string> cached = ResponseCache::Instance().ReadCache(key, false);
    if (cached && !cached->empty()) {
      // A cache hit ends the request even when OnCacheRestore is not set; OnSuccess is not called
      // for it.
      if (OnCacheRestore) Guard("cache", [&] { OnCacheRestore(*cached); });
      return;
    }
  }

  // Headers go on a copy, so a builder that the caller keeps and sends again does not collect an
  // old session token.
  HttpRequestBuilder builder = request;
  if (auto& bridge = AppGlobals::PlatformAPI) {
    std::optional<std::string> header = bridge->GetHttpHeader();
    if (header && !header->empty()) builder.Header("Basic-Info", *header);
  }
  // The server only lets a session read and write its own user's data. The token goes to the
  // configured server's origin alone, and such a request follows no redirect out of it.
  bool carries_session = false;
  // A set SessionOverride wins over the stored token; if the outcome is empty, no session header
  // is sent.
  if (std::string session = SessionOverride.value_or(UserSession::SessionToken());
      !session.empty()) {
    const std::string origin = HostReachability::OriginOf(builder.baseUrl());
    // Two empty origins would compare equal, so an address without a readable origin is ruled out
    // first.
    if (!origin.empty() && origin == HostReachability::OriginOf(AppGlobals::Domain)) {
      builder.Header(kSessionHeader, session);
      carries_session = true;
    }
  }

  SceneObject* owner = owner_.get();
  if (!owner) {
    Log::Warning("BaseAPI: owner is gone; request not sent");
    return;
  }
  // Shared by the client's callbacks, which can run after this BaseAPI object is gone.
  auto run = std::make_shared<Run>();
  run->on_success = OnSuccess;
  run->on_error = OnError;
  run->on_other = OnOtherParm;
  run->on_post = OnPost;
  run->save_cache = IsSaveCache;
  run->expired = Expired;
  run->encoded = isEncode;
  run->cache_key = std::move(key);

  HostReachability::Name(builder.baseUrl(), "game server at " + builder.baseUrl() + "/");
  HttpRequest transfer = builder.ToRequest();
  transfer.hold_while_unreachable = HoldWhileUnreachable;
  transfer.redirects_within_origin = carries_session;
  HttpClient* client = HttpClient::Create(owner, std::move(transfer));
  client_ = Ref<HttpClient>(client);
  client->IsEncode = isEncode;
  // The callbacks are stored in the client itself, so they reach it through a Ref and check that
  // it still exists.
  Ref<HttpClient> weak(client);
  client->OnError = [run, weak] {
    HttpClient* c = weak.get();
    std::string text = c ? c->ErrorMsg() : std::string();
    if (c && c->Unreachable()) {
      Log::Info("server request failed: " + text);
    } else {
      Log::Warning("server request failed: " + text);
    }
    Guard("error", [&] { run->Error(text, 0); });
  };
  client->OnSuccess = [run, weak] {
    if (HttpClient* c = weak.get()) HandleSuccess(*run, c);
  };
  client->OnPost = [run] {
    if (run->on_post) Guard("post", [&] { run->on_post(); });
  };
  // Comes last because a held request can fail at once, and the callbacks must be in place by
  // then.
  client->Request();
}

void BaseAPI::HandleSuccess(Run& run, HttpClient* client) {
  Ref<HttpClient> self(client);  // a callback may tear the owner down at once
  const std::string reply = client->Data().value_or(std::string());
  if (reply.empty()) {
    Guard("error", [&] { run.Error("Data is empty!", 0); });
    return;
  }

  std::string json_text;
  if (run.encoded) {
    std::optional<std::string> decoded;
    // Without a bridge, decoded stays unset and the request ends in the same error as a failed
    // decoding.
    if (auto& bridge = AppGlobals::PlatformAPI) decoded = bridge->eud(reply);
    if (!decoded || decoded->empty()) {
      Guard("error", [&] { run.Error("encode fail", 1); });
      return;
    }
    json_text = std::move(*decoded);
  } else {
    json_text = reply;
  }

  std::string parse_error;
  JsonNode envelope = JsonNode::Parse(json_text, &parse_error);
  if (envelope.IsMissing()) {
    // Not JSON (a proxy's page, a cut-off body): never stored, never handed on as a success.
    ResponseCache::Instance().ClearCache(run.cache_key);
    if (auto& bridge = AppGlobals::PlatformAPI)
      bridge->ReportRealTimeEvent("api", "parse error", "");
    Log::Warning("Server reply is not JSON: " + parse_error);
    Guard("error", [&] { run.Error("parse error", 0); });
    return;
  }

  // Only 0 (or no code) is a success; a negative code is a refusal too, never cached.
  int code = envelope["code"].AsInt();
  // For example, code 7 with msg "busy" calls on_error("busy", 7) and then on_other with 7. Unlike
  // a parse error, a refusal leaves an older stored reply in place.
  if (code != 0) {
    std::string msg = envelope["msg"].Value();
    Guard("error", [&] { run.Error(msg, code); });
    if (run.on_other) Guard("refusal", [&] { run.on_other(self.get(), code); });
    return;
  }

  if (run.save_cache && !IsBlank(reply)) {
    int lifetime = run.expired >= 1 ? run.expired : ResponseCache::DEFAULT_CACHE_TIME;
    // The text is stored as received, still encoded for encoded requests, so a later cache hit
    // hands over the same form as on_success does.
    ResponseCache::Instance().SaveCache(run.cache_key, reply, lifetime);
  }
  if (run.on_success) Guard("success", [&] { run.on_success(reply); });
}

}  // namespace qv

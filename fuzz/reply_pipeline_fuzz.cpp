// Server replies through the whole request base: a stand-in server on 127.0.0.1 answers with the
// input, the request goes out through HttpClient, the desktop platform undoes the payload codec,
// the envelope is read and a good reply is stored in the response cache. Exactly one callback
// runs, and only a reply handed on as a success may be in the cache afterwards.
//
// The first byte picks the request: bit 0 the payload is encoded, bit 1 the codec is base64
// (otherwise identity), bit 2 the reply is to be cached. The rest is the reply body.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "core/util/app_globals.h"
#include "engine/net/http_client.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/data_folder.h"
#include "fuzz_support.h"
#include "platform/platform_bridge_factory.h"
#include "services/server/base_api.h"
#include "services/server/response_cache.h"
#include "support/stand_in_server.h"

namespace {

std::mutex g_mu;
std::string g_body;

struct Rig {
  qv::test::StandInServer server;
  std::shared_ptr<qv::PlatformBridge> identity, base64;
};

Rig& R() {
  static Rig* rig = new Rig();  // the server thread must outlive every exit path
  return *rig;
}

std::shared_ptr<qv::PlatformBridge> Bridge(const char* name, const char* settings) {
  const std::string path = qv::fuzz::ScratchPath(name);
  qv::fuzz::WriteFile(path, settings);
  return qv::CreatePlatformBridge(path);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string data = qv::fuzz::ScratchPath("data");
  qv::fuzz::ResetFolder(data);
  qv::DataFolder::Set(data);
  Rig& rig = R();
  rig.server.Handle("GET", "/reply", [](const qv::test::StandInRequest&) {
    std::lock_guard lock(g_mu);
    return qv::test::StandInReply{200, g_body, "application/json"};
  });
  rig.identity = Bridge("identity.json", R"({"codec": "identity"})");
  rig.base64 = Bridge("base64.json", R"({"codec": "base64"})");
  qv::AppGlobals::Domain = rig.server.base_url() + "/";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool encoded = data[0] & 1, base64 = data[0] & 2, cache = data[0] & 4;
  {
    std::lock_guard lock(g_mu);
    g_body.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  }
  Rig& rig = R();
  qv::AppGlobals::PlatformAPI = base64 ? rig.base64 : rig.identity;
  const qv::HttpRequestBuilder builder = qv::HttpRequestBuilder().Path("reply");
  const std::string key = qv::BaseAPI::GetCacheFileName(builder);
  qv::ResponseCache::Instance().ClearCache(key);

  qv::Engine::Reset();
  qv::BaseAPI api(qv::SceneObject::Create("api"));
  int successes = 0, errors = 0;
  api.OnSuccess = [&](const std::string&) { ++successes; };
  api.OnError = [&](const std::string&, int) { ++errors; };
  api.IsSaveCache = cache;
  api.ForceRequest = true;
  api.isEncode = encoded;
  api.SendRequest(builder);
  for (int frame = 0; frame < 600 && successes + errors == 0; ++frame) {
    qv::Engine::Get().Step(1.f / 60.f);
    if (successes + errors == 0) qv::HttpClient::WaitForActivity(0.05);
  }
  QV_FUZZ_CHECK(successes + errors > 0, "the request never ended");
  QV_FUZZ_CHECK(successes <= 1 && errors <= 1, "one callback per request");
  const bool stored = qv::ResponseCache::Instance().ReadCache(key, true).has_value();
  if (errors > 0) QV_FUZZ_CHECK(!stored, "a reply that failed is never cached");
  if (successes > 0 && !cache) QV_FUZZ_CHECK(!stored, "caching was not asked for");
  qv::Engine::Reset();
  return 0;
}

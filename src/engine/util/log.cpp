#include "engine/util/log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace qv {
namespace {
std::mutex g_mu;
bool g_enabled = false;
Log::Sink g_sink = nullptr;
std::set<std::string, std::less<>> g_once;

void Write(LogLevel level, std::string_view msg) {
  std::lock_guard lock(g_mu);
  std::string line(msg);
  if (g_sink) {
    g_sink(level, line);
    return;
  }
  if (!g_enabled) return;
  static const char* kTags[] = {"info", "warning", "error"};
  std::fprintf(stderr, "[quorvel %s] %s\n", kTags[static_cast<int>(level)], line.c_str());
}
}  // namespace

void Log::SetEnabled(bool on) { std::lock_guard lock(g_mu); g_enabled = on; }
bool Log::Enabled() { std::lock_guard lock(g_mu); return g_enabled; }
void Log::Info(std::string_view msg) { Write(LogLevel::kInfo, msg); }
void Log::Warning(std::string_view msg) { Write(LogLevel::kWarning, msg); }
void Log::Error(std::string_view msg) { Write(LogLevel::kError, msg); }
void Log::Once(std::string_view key, std::string_view msg) {
  {
    std::lock_guard lock(g_mu);
    if (!g_once.emplace(key).second) return;
  }
  Write(LogLevel::kWarning, msg);
}
void Log::SetSink(Sink sink) { std::lock_guard lock(g_mu); g_sink = sink; }

}  // namespace qv

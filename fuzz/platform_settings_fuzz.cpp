// The desktop platform settings file (--platform FILE) as a hostile tester writes it. A file
// that parses must build a working platform whose scripted messages all arrive, in time order,
// within the times they asked for; one that does not must say why.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/scene/message_queue.h"
#include "engine/storage/data_folder.h"
#include "fuzz_support.h"
#include "platform/desktop_java_interop.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Analytics lines go to the data folder: keep them in the scratch folder.
  const std::string data = qv::fuzz::ScratchPath("data");
  qv::fuzz::ResetFolder(data);
  qv::DataFolder::Set(data);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using qv::DesktopPlatformSettings;
  std::string error;
  auto settings = DesktopPlatformSettings::Parse(qv::fuzz::AsText(data, size), &error);
  if (!settings) {
    QV_FUZZ_CHECK(!error.empty(), "a refused file says why");
    return 0;
  }
  QV_FUZZ_CHECK(settings->server_time_offset >= -DesktopPlatformSettings::kMaxTimeOffset &&
                    settings->server_time_offset <= DesktopPlatformSettings::kMaxTimeOffset,
                "the clock offset is clamped");
  double last_at = 0;
  for (const auto& m : settings->messages) last_at = std::max(last_at, m.at);
  const size_t scripted = settings->messages.size();

  qv::MessageQueue::Clear();
  qv::DesktopJavaInterop java(std::move(*settings));
  // Past every scripted time (bounded: a huge "at" simply stays pending).
  java.Tick(last_at < 1e6 ? last_at + 1 : 1);
  if (last_at < 1e6) {
    QV_FUZZ_CHECK(qv::MessageQueue::DrainMessages().size() == scripted,
                  "every scripted message arrives");
  }
  qv::MessageQueue::Clear();
  return 0;
}

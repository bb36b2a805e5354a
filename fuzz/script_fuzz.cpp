// Automation scripts: every line of the input, split at LF, CRLF or CR as the runner reads
// them, goes through the line parser. A line is a command, a skipped line or an error with a
// reason, and a command's values stay inside what the runner accepts.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "script_command.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using qv::ScriptCommand;
  std::string_view rest = qv::fuzz::AsText(data, size);
  while (!rest.empty()) {
    const size_t end = rest.find_first_of("\r\n");
    const std::string_view line = rest.substr(0, end);
    if (end == std::string_view::npos) {
      rest = {};
    } else {
      const size_t skip = rest.compare(end, 2, "\r\n") == 0 ? 2 : 1;
      rest.remove_prefix(end + skip);
    }
    const qv::ScriptLine parsed = qv::ParseScriptLine(line);
    if (!parsed.ok()) {
      QV_FUZZ_CHECK(!parsed.command, "an error carries no command");
      continue;
    }
    if (!parsed.command) continue;
    const ScriptCommand& cmd = *parsed.command;
    QV_FUZZ_CHECK(!ScriptCommand::NameOf(cmd.kind).empty(), "every command has a name");
    QV_FUZZ_CHECK(line.find(ScriptCommand::NameOf(cmd.kind)) != std::string_view::npos,
                  "the command is named on its line");
    QV_FUZZ_CHECK(cmd.frames >= 0, "frame counts are never negative");
    QV_FUZZ_CHECK(std::isfinite(cmd.seconds) && cmd.seconds >= 0 &&
                      cmd.seconds <= ScriptCommand::kMaxWaitSeconds,
                  "waits are bounded");
    QV_FUZZ_CHECK(std::isfinite(cmd.x) && std::isfinite(cmd.y), "coordinates are numbers");
  }
  return 0;
}

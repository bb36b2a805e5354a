#pragma once
// The one background writer of the player's files, so the main thread never waits on the disk.
// Saves queue the new content of a file; the frame loop hands what is queued to the writer at
// every frame's end (EndFrame), so a file saved many times in a frame is written once, with its
// last content, and always through AtomicFile::Write. Flush hands over and waits until everything
// is on the disk: pause, quit and the end of a level call it so a kill then loses nothing.
//
// Until the writer has finished a file, AtomicFile's reads of it see the queued content, so a
// load after a save reads what was saved. A removal drops the file's queued content first.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class SaveQueue {
 public:
  // Makes a file's content on the writer thread (from what the caller captured).
  using Producer = std::function<std::string()>;
  // Called on the writer thread once the file is written (ok) or the write failed (error).
  using Done = std::function<void(bool ok, const std::string& error)>;

  // Queues the content; replaces what is queued for the same path and not yet being written.
  static void Write(const std::string& path, std::string data, Done done = nullptr);
  static void WriteMade(const std::string& path, Producer make, Done done = nullptr);

  // Runs before every hand-over, on the calling (main) thread: stores that only mark themselves
  // changed queue their content here. Kept for the whole process.
  static void AddCommitHook(std::function<void()> hook);

  // Hands everything queued to the writer; each file is written at most once per hand-over.
  static void EndFrame();
  // EndFrame, then waits until the writer has written everything. False when a write failed
  // since the last Flush.
  static bool Flush();

  // The content a queued or unfinished write will leave at the path.
  static std::optional<std::string> Pending(const std::string& path);
  // Drops the path's queued content and waits for a write of it already under way.
  static void Forget(const std::string& path);

  // Off (benchmarks only): saves are dropped and nothing is written.
  static void SetEnabled(bool on);
  static bool Enabled();

  // Writes finished since the process started (for tests of the coalescing).
  static uint64_t WritesDone();
};

}  // namespace qv

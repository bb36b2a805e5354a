#pragma once
// Reads where one HTTP/1.1 request ends, byte by byte, before the HTTP library sees any of it, and
// refuses what no honest client sends: heads that are too long or have too many lines, bodies over
// the cap (chunked ones counted by their payload), Content-Length given twice with different
// values or beside Transfer-Encoding, and codings other than chunked.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvs {

struct RequestLimits {
  size_t max_line_bytes = 8192;       // the request line and each header line
  size_t max_head_bytes = 16 * 1024;  // request line, headers and the blank line
  size_t max_headers = 64;
  size_t max_body_bytes = 1 << 20;  // payload, whether sized or chunked
};

class RequestFraming {
 public:
  enum class State { kNeedMore, kComplete, kRefused };

  explicit RequestFraming(const RequestLimits& limits) : limits_(limits) {}

  // Takes bytes; returns how many belong to this request (the rest is the next one's start).
  // Reading stops at kComplete or kRefused.
  size_t Feed(std::string_view bytes);

  State state() const { return state_; }
  // Set once refused: the HTTP status and a short reason for the reply.
  int refusal_status() const { return refusal_status_; }
  const std::string& refusal_reason() const { return refusal_reason_; }
  // True once the head asked for "Expect: 100-continue" and a body is still to come.
  bool wants_continue() const { return wants_continue_; }
  bool head_done() const { return phase_ > Phase::kHead; }
  bool started() const { return consumed_ > 0; }

 private:
  enum class Phase { kHead, kSizedBody, kChunkSize, kChunkData, kChunkDataEnd, kTrailer, kDone };

  bool OnHeadLine(std::string_view line);
  bool EndOfHead();
  bool OnChunkSizeLine(std::string_view line);
  bool OnTrailerLine(std::string_view line);
  bool Refuse(int status, std::string reason);

  RequestLimits limits_;
  State state_ = State::kNeedMore;
  Phase phase_ = Phase::kHead;
  int refusal_status_ = 0;
  std::string refusal_reason_;
  bool wants_continue_ = false;

  std::string line_;  // the line being gathered (head, chunk sizes, trailers)
  size_t consumed_ = 0;
  size_t head_bytes_ = 0;
  size_t header_lines_ = 0;
  size_t trailer_lines_ = 0;
  bool request_line_seen_ = false;

  // What the head said about the body.
  bool has_length_ = false;
  uint64_t length_ = 0;
  bool chunked_ = false;
  bool has_coding_ = false;
  bool expect_continue_ = false;

  uint64_t body_left_ = 0;    // sized body or current chunk
  uint64_t payload_ = 0;      // payload bytes so far
  uint64_t chunk_bytes_ = 0;  // raw bytes of a chunked body, framing included
};

}  // namespace qvs

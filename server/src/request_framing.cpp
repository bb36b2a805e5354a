/*
 * Walks one request through a small state machine to find its last byte, keeping none of the body.
 * Feed gathers a line in line_ and hands it to the handler of the current phase, which records
 * what it learned and picks the next phase; body bytes are only counted off. Progress lives in the
 * members, so a request may arrive in pieces of any size. Failures go through Refuse, whose change
 * of state_ ends Feed's loop.
 */
#include "request_framing.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace qvs {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter: tolower is undefined for negative values, which a plain char above
           // 0x7f may have.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool ParseDecimal(std::string_view s, uint64_t& out) {
  // Eighteen digits stay below 10^18, so the value cannot overflow uint64_t. The digit test below
  // also turns away signs and inner spaces.
  if (s.empty() || s.size() > 18) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

// Chunked framing allows this much beside the payload: enough for honest chunk sizes, not for a
// body of one-byte chunks that costs six bytes each.
constexpr uint64_t kChunkFramingAllowance = 64 * 1024;

}  // namespace

// Returns false so that a handler can write "return Refuse(...)"; Feed ignores the result and
// watches state_ instead.
bool RequestFraming::Refuse(int status, std::string reason) {
  state_ = State::kRefused;
  refusal_status_ = status;
  refusal_reason_ = std::move(reason);
  return false;
}

size_t RequestFraming::Feed(std::string_view bytes) {
  size_t used = 0;
  while (used < bytes.size() && state_ == State::kNeedMore) {
    const char c = bytes[used];
    switch (phase_) {
      case Phase::kHead:
      case Phase::kChunkSize:
      case Phase::kTrailer:
      case Phase::kChunkDataEnd: {
        ++used;
        ++consumed_;
        if (phase_ == Phase::kHead) {
          if (++head_bytes_ > limits_.max_head_bytes) {
            Refuse(431, "Request head too large");
            break;
          }
        } else if (++chunk_bytes_ > limits_.max_body_bytes + kChunkFramingAllowance) {
          Refuse(413, "Body too large");
          break;
        }
        if (c != '\n') {
          // A '\r' before the newline is still in line_ here and counts toward the limit; the '\n'
          // does not.
          if (line_.size() >= limits_.max_line_bytes) {
            Refuse(phase_ == Phase::kHead && !request_line_seen_ ? 414 : 431, "Line too long");
            break;
          }
          line_ += c;
          break;
        }
        std::string_view line = line_;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The view points into line_, which is cleared before the handler runs, so the text is
        // copied first.
        std::string text(line);
        line_.clear();
        if (phase_ == Phase::kHead) {
          OnHeadLine(text);
        } else if (phase_ == Phase::kChunkSize) {
          OnChunkSizeLine(text);
        } else if (phase_ == Phase::kChunkDataEnd) {
          if (!text.empty()) {
            Refuse(400, "Malformed chunk");
          } else {
            phase_ = Phase::kChunkSize;
          }
        } else {
          OnTrailerLine(text);
        }
        break;
      }
      case Phase::kSizedBody:
      case Phase::kChunkData: {
        // Takes no more than the body or chunk still lacks, leaving the bytes after it to the next
        // phase or the next request.
        const size_t take =
            static_cast<size_t>(std::min<uint64_t>(body_left_, bytes.size() - used));
        used += take;
        consumed_ += take;
        body_left_ -= take;
        // Payload is added to the same total as size lines and trailers, which is why the cap on
        // that total is the payload limit plus the allowance.
        if (phase_ == Phase::kChunkData) chunk_bytes_ += take;
        if (body_left_ == 0) {
          if (phase_ == Phase::kSizedBody) {
            phase_ = Phase::kDone;
            state_ = State::kComplete;
          } else {
            phase_ = Phase::kChunkDataEnd;
          }
        }
        break;
      }
      case Phase::kDone:
        state_ = State::kComplete;
        break;
    }
  }
  if (phase_ == Phase::kDone) state_ = State::kComplete;
  return used;
}

// Leading blank lines still use up head_bytes_, so they cannot go on without end. Only the first
// nonblank line is taken as the request line, and its content is not examined.
bool RequestFraming::OnHeadLine(std::string_view line) {
  if (!request_line_seen_) {
    // Blank lines before a request are tolerated, as the HTTP grammar allows.
    if (line.empty()) return true;
    request_line_seen_ = true;
    return true;
  }
  if (line.empty()) return EndOfHead();
  if (++header_lines_ > limits_.max_headers) return Refuse(431, "Too many header lines");
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return true;  // the library skips such lines too
  std::string_view name = line.substr(0, colon);
  std::string_view value = Trim(line.substr(colon + 1));
  if (SameName(name, "Content-Length")) {
    // A list ("5, 5") is one value written several times; any two that differ are refused.
    size_t start = 0;
    // The <= lets an empty item reach ParseDecimal and be refused: "5," leaves start at 2, equal
    // to the size, and so does an empty value with start at 0.
    while (start <= value.size()) {
      size_t comma = value.find(',', start);
      std::string_view item =
          Trim(value.substr(start, comma == std::string_view::npos ? value.npos : comma - start));
      uint64_t n = 0;
      if (!ParseDecimal(item, n)) return Refuse(400, "Malformed Content-Length");
      // length_ outlives this call, so a second Content-Length header is compared just like a
      // second item in a list.
      if (has_length_ && n != length_) return Refuse(400, "Conflicting Content-Length");
      has_length_ = true;
      length_ = n;
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
  } else if (SameName(name, "Transfer-Encoding")) {
    if (has_coding_) return Refuse(400, "Transfer-Encoding given twice");
    has_coding_ = true;
    if (!SameName(value, "chunked")) return Refuse(501, "Only the chunked coding is understood");
    chunked_ = true;
  } else if (SameName(name, "Expect")) {
    expect_continue_ = SameName(value, "100-continue");
  }
  return true;
}

bool RequestFraming::EndOfHead() {
  // Checked at the blank line rather than in OnHeadLine, so the order of the two headers makes no
  // difference.
  if (has_length_ && has_coding_) {
    return Refuse(400, "Content-Length and Transfer-Encoding together");
  }
  if (chunked_) {
    wants_continue_ = expect_continue_;
    phase_ = Phase::kChunkSize;
    return true;
  }
  // Refused on the declared length alone, before any body byte is taken.
  if (has_length_ && length_ > limits_.max_body_bytes) return Refuse(413, "Body too large");
  if (has_length_ && length_ > 0) {
    wants_continue_ = expect_continue_;
    body_left_ = length_;
    phase_ = Phase::kSizedBody;
    return true;
  }
  phase_ = Phase::kDone;
  state_ = State::kComplete;
  return true;
}

bool RequestFraming::OnChunkSizeLine(std::string_view line) {
  std::string_view size = Trim(line.substr(0, line.find(';')));
  // Anything after ';' is dropped, so "1a;x=1" means 26 bytes. Eight hex digits keep a chunk below
  // 2^32, so adding it to payload_ cannot overflow before the cap is tested.
  if (size.empty() || size.size() > 8) return Refuse(400, "Malformed chunk size");
  uint64_t n = 0;
  auto [ptr, ec] = std::from_chars(size.data(), size.data() + size.size(), n, 16);
  if (ec != std::errc() || ptr != size.data() + size.size()) {
    return Refuse(400, "Malformed chunk size");
  }
  if (n == 0) {
    phase_ = Phase::kTrailer;
    return true;
  }
  payload_ += n;
  if (payload_ > limits_.max_body_bytes) return Refuse(413, "Body too large");
  body_left_ = n;
  phase_ = Phase::kChunkData;
  return true;
}

bool RequestFraming::OnTrailerLine(std::string_view line) {
  if (line.empty()) {
    phase_ = Phase::kDone;
    state_ = State::kComplete;
    return true;
  }
  // Trailers have their own count but share the header limit; their bytes also go into
  // chunk_bytes_.
  if (++trailer_lines_ > limits_.max_headers) return Refuse(431, "Too many trailer lines");
  return true;
}

}  // namespace qvs

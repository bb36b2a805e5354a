#pragma once
// A request refused by a handler: the reply carries `code` and `msg` in its envelope.
#include <string>

namespace qvs {

struct Refusal {
  int http_status;  // 200 for refusals the game reads from the envelope
  int code;
  std::string msg;
};

}  // namespace qvs

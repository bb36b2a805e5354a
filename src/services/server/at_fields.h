#pragma once
// Analytics payloads: numbers and texts joined with "@"; an empty text leaves an empty field.
#include <string>
#include <string_view>

namespace qv {

class AtFields {
 public:
  AtFields& Add(int v) { return Add(std::to_string(v)); }
  AtFields& Add(std::string_view s) {
    if (!first_) out_ += '@';
    first_ = false;
    out_ += s;
    return *this;
  }
  const std::string& Text() const { return out_; }

 private:
  std::string out_;
  bool first_ = true;
};

}  // namespace qv

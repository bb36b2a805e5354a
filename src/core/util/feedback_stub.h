#pragma once
// Placeholder feedback sink: the calls are accepted and dropped.
#include <string_view>

namespace qv {

class FeedbackStub {
 public:
  void Like(std::string_view) {}
  void Dislike(std::string_view) {}
  void Feedback(std::string_view, std::string_view, std::string_view) {}
};

}  // namespace qv

#pragma once
// The outcome of a gift-code verification, the payload of "giftCodeCompleted".
#include <string>

namespace qv {

enum class GiftCodeStatus { Ok = 0, NoCode = 1, Invalid = 2, Failed = 3, Expired = 4, Unknown = 5 };

class GiftCodeResult {
 public:
  GiftCodeStatus status = GiftCodeStatus::Ok;
  std::string message;
  int diamond = 0;  // credits granted
};

}  // namespace qv

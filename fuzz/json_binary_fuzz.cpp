// JsonNode::FromBinary on damaged index files. Truncated or malformed bytes must give a missing
// node and a reason; a tree it accepts must write the same binary again and a text form that
// Parse takes back.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/data/json_node.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using qv::JsonNode;
  std::string error;
  const JsonNode node = JsonNode::FromBinary(std::span<const uint8_t>(data, size), &error);
  if (node.IsMissing()) {
    QV_FUZZ_CHECK(!error.empty(), "a rejected tree must say why");
    return 0;
  }
  QV_FUZZ_CHECK(error.empty(), "an accepted tree must clear the error");

  const std::vector<uint8_t> binary = node.ToBinary();
  const JsonNode again = JsonNode::FromBinary(binary, &error);
  QV_FUZZ_CHECK(again.Exists(), "rewritten binary must read back");
  QV_FUZZ_CHECK(again.ToBinary() == binary, "binary form must be a fixed point");

  // The text form promises to parse again whatever the strings held.
  const std::string text = node.ToString();
  const JsonNode parsed = JsonNode::Parse(text, &error);
  QV_FUZZ_CHECK(parsed.Exists(), "text form of an accepted tree must parse");
  return 0;
}

// JsonNode::Parse on arbitrary text (server replies, tables, stored records). What it accepts must
// survive both written forms: the compact text is a fixed point after one round, and the binary
// tree form reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/data/json_node.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using qv::JsonNode;
  std::string error;
  const JsonNode node = JsonNode::Parse(qv::fuzz::AsText(data, size), &error);
  if (node.IsMissing()) {
    QV_FUZZ_CHECK(!error.empty(), "a rejected document must say why");
    return 0;
  }
  QV_FUZZ_CHECK(error.empty(), "an accepted document must clear the error");

  // Lenient reads must not trip on anything the parser builds.
  (void)node.AsInt();
  (void)node.AsLong();
  (void)node.AsFloat();
  (void)node.AsBool();
  (void)node.Value();
  for (const auto& [key, value] : node.Members()) {
    QV_FUZZ_CHECK(node.Find(key) != nullptr, "a member must be found by its own key");
    (void)value.AsDouble();
  }

  const std::string text = node.ToString();
  const JsonNode again = JsonNode::Parse(text, &error);
  QV_FUZZ_CHECK(again.Exists(), "written text must parse again");
  QV_FUZZ_CHECK(again.ToString() == text, "text form must be a fixed point");

  const std::vector<uint8_t> binary = node.ToBinary();
  const JsonNode from_binary = JsonNode::FromBinary(binary, &error);
  QV_FUZZ_CHECK(from_binary.Exists(), "binary form of a parsed tree must read back");
  QV_FUZZ_CHECK(from_binary.ToBinary() == binary, "binary form must round-trip");
  return 0;
}

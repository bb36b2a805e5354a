#pragma once
// Keeps a downloaded picture as a PNG file: PNG bytes are stored as received, anything else is
// re-encoded. Either way the file appears whole or not at all.
#include <memory>
#include <string>
#include <string_view>

namespace qv {

class Texture;

class PngFileWriter {
 public:
  static bool IsPng(std::string_view bytes);
  // False (with a log line) when the picture could not be written; an older file stays.
  static bool Save(const std::string& path, std::string_view received_bytes,
                   const std::shared_ptr<Texture>& texture);
};

}  // namespace qv

#pragma once
// The vector sprite table (assets/Sprites/styles.json): style name -> SpriteStyle. Colours are
// palette names from Style or hex; a bad entry is reported and skipped, the rest still load.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite_rasterizer.h"

namespace qv {

class SpriteStyleTable {
 public:
  // Replaces the table with the styles in the JSON text. Returns false when the text is not a
  // JSON object with a "styles" object; entries that fail are listed in errors() and left out.
  bool Parse(std::string_view json_text);
  bool LoadFile(const std::string& path);

  const SpriteStyle* Find(std::string_view name) const;
  std::vector<std::string> Names() const;
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  std::map<std::string, SpriteStyle, std::less<>> styles_;
  std::vector<std::string> errors_;
};

}  // namespace qv

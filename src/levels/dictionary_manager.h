#pragma once
// Word definitions, looked up by lower-case word in the "dicts" asset bundle: its packed table
// "dicts.bin" (read in place, nothing parsed), or the JSON text "dicts" when a bundle has no table.
// The bundle arrives late (or never, on a failed download), so callers must expect no definition
// for any word until it is in.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/json_node.h"
#include "engine/data/packed_table.h"

namespace qv {

struct WordDefinition {
  std::string Word;
  std::string Definition;
};

class DictionaryManager {
 public:
  static constexpr const char* kBundleName = "dicts";
  // The packed form tools/content/pack_dictionary.py makes of the text.
  static constexpr const char* kPackedName = "dicts.bin";

  static DictionaryManager& Instance();
  static void ResetInstance();

  // Starts loading the bundle (the component's start); IsReady turns true on a later frame.
  void Start();
  bool IsReady() const { return ready_; }
  // The definition of the word looked up in lower case, or nothing.
  std::optional<WordDefinition> GetWordDefinition(std::string_view word) const;

 private:
  void OnBundleLoaded();

  bool ready_ = false;
  bool started_ = false;
  PackedTable packed_;
  bool use_packed_ = false;
  JsonNode definitions_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace qv

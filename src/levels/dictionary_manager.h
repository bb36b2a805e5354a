#pragma once
// Word definitions, looked up by lower-case word in the "dicts" text of the "dicts" asset bundle.
// The bundle arrives late (or never, on a failed download), so callers must expect no definition
// for any word until it is in.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/json_node.h"

namespace qv {

struct WordDefinition {
  std::string Word;
  std::string Definition;
};

class DictionaryManager {
 public:
  static constexpr const char* kBundleName = "dicts";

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
  JsonNode definitions_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace qv

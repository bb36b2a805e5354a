#pragma once
// Word definitions from the "dicts" asset bundle: its text asset "dicts" is a JSON object from
// lower-case word to definition. Until the bundle has loaded, and for good when it is missing,
// no word has a definition.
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

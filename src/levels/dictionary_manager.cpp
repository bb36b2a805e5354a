/*
 * Loads word definitions from one asset bundle and answers lookups from whichever form opened.
 * Start requests the bundle once, and its completion runs OnBundleLoaded, which tries the packed
 * table first and falls back to the JSON text. ready_ is set only after one of them is usable, and
 * use_packed_ tells GetWordDefinition which one to ask.
 */
#include "levels/dictionary_manager.h"

#include "core/storage/asset_bundle_store.h"
#include "engine/util/log.h"

namespace qv {

namespace {
std::unique_ptr<DictionaryManager>& Slot() {
  static std::unique_ptr<DictionaryManager> instance;
  return instance;
}

// Folds only A to Z; bytes outside that range, accented letters included, pass through unchanged.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}
}  // namespace

DictionaryManager& DictionaryManager::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<DictionaryManager>();
  return *slot;
}

void DictionaryManager::ResetInstance() { Slot().reset(); }

void DictionaryManager::Start() {
  // started_ is not cleared again, so a failed load is retried only by a new instance after
  // ResetInstance.
  if (started_) return;
  started_ = true;
  std::weak_ptr<int> alive = alive_;
  AssetBundleStore::LoadAssetsBundle(kBundleName).OnCompleted([this, alive](const AsyncOp&) {
    // ResetInstance may have destroyed the manager, so this test must come before any use of this.
    if (alive.expired()) return;  // the manager was dropped while the bundle loaded
    OnBundleLoaded();
  });
}

void DictionaryManager::OnBundleLoaded() {
  std::shared_ptr<const AssetBundle> bundle = AssetBundleStore::GetAssetBundle(kBundleName);
  if (!bundle) {
    Log::Warning("DictionaryManager: the \"dicts\" bundle is missing; no definitions");
    return;
  }
  std::optional<std::vector<uint8_t>> packed;
  if (bundle->Contains(kPackedName)) packed = bundle->LoadBytes(kPackedName);
  if (packed) {
    std::string error;
    if (packed_.Open(std::move(*packed), &error)) {
      use_packed_ = true;
      ready_ = true;
      return;
    }
    Log::Warning("DictionaryManager: \"" + std::string(kPackedName) + "\" " + error +
                 "; reading the text form");
  }
  std::optional<std::string> text = bundle->LoadText(kBundleName);
  if (!text) {
    Log::Warning("DictionaryManager: the \"dicts\" bundle has no \"dicts\" text");
    return;
  }
  std::string error;
  JsonNode defs = JsonNode::Parse(*text, &error);
  if (!defs.IsObject()) {
    Log::Warning("DictionaryManager: \"dicts\" is not a JSON object " + error);
    return;
  }
  definitions_ = std::move(defs);
  ready_ = true;
}

std::optional<WordDefinition> DictionaryManager::GetWordDefinition(std::string_view word) const {
  if (!ready_) return std::nullopt;
  if (use_packed_) {
    std::optional<std::string_view> found = packed_.Find(Lower(word));
    if (!found) return std::nullopt;
    // Word keeps the caller's spelling: "Apple" is searched as "apple" but returned as "Apple".
    return WordDefinition{std::string(word), std::string(*found)};
  }
  const JsonNode* value = definitions_.Find(Lower(word));
  if (value == nullptr || !value->IsString()) return std::nullopt;
  return WordDefinition{std::string(word), value->Value()};
}

}  // namespace qv

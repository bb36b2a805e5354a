/*
 * Loads bundles asynchronously and keeps each result in one process-wide dictionary, where
 * GetAssetBundle finds it by name.
 */
#include "core/storage/asset_bundle_store.h"

namespace qv {

std::map<std::string, std::shared_ptr<const AssetBundle>, std::less<>>&
AssetBundleStore::assetBundleDict() {
  static std::map<std::string, std::shared_ptr<const AssetBundle>, std::less<>> dict;
  return dict;
}

AsyncOp AssetBundleStore::LoadAssetsBundle(std::string_view name) {
  AsyncOp done;
  std::string key(name);
  // The callback owns a copy of the name, since the caller's view may be gone by then. done
  // completes after the store, so a waiting task can read the entry immediately.
  Resources::LoadBundleAsync(name).OnCompleted([done, key](const AsyncOp& load) mutable {
    const auto* bundle = load.result_as<std::shared_ptr<const AssetBundle>>();
    assetBundleDict()[key] = bundle ? *bundle : nullptr;
    done.Complete(load.result());
  });
  return done;
}

std::shared_ptr<const AssetBundle> AssetBundleStore::GetAssetBundle(std::string_view name) {
  auto& dict = assetBundleDict();
  auto it = dict.find(name);
  return it == dict.end() ? nullptr : it->second;
}

}  // namespace qv

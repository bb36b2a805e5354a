#pragma once
// Bundles loaded by name from the packaged "AssetBundles" folder and kept for the rest of the run.
// The dictionary store loads "dicts" this way and then reads its text asset "dicts".
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/async_op.h"
#include "engine/storage/resources.h"

namespace qv {

class AssetBundleStore {
 public:
  // Starts loading the bundle; the operation finishes on a later frame, after the result has
  // been stored under the name (replacing an earlier entry). A task waits on it with co_await.
  // A missing bundle leaves an empty entry, so GetAssetBundle then returns nothing.
  static AsyncOp LoadAssetsBundle(std::string_view name);
  // The bundle stored under the name, or nothing when no load of it has finished (or it failed).
  static std::shared_ptr<const AssetBundle> GetAssetBundle(std::string_view name);

 private:
  static std::map<std::string, std::shared_ptr<const AssetBundle>, std::less<>>& assetBundleDict();
};

}  // namespace qv

#pragma once
// Packaged resources addressed by the paths the game uses ("Levels/rdcfg", "Dialogs/QuitDialog").
// A path without an extension is looked up under the assets root by trying the known extensions
// in order; a missing resource is "nothing" (logged once), never an exception. The root is the
// build's assets folder unless the shell or a test sets another (--assets).
//
// Typed resources (sprites, textures, audio clips, templates) plug in from their own layers with
// RegisterLoader<T>, so this file knows none of them; Load<T> then resolves, loads once and keeps
// the result.
//
// Asset bundles are folders under "<root>/AssetBundles/<name>/" whose files are addressed the
// same way, relative to the bundle.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/async_op.h"

namespace qv {

class AssetBundle {
 public:
  AssetBundle(std::string name, std::string folder);
  const std::string& name() const { return name_; }
  const std::string& folder() const { return folder_; }
  // Full path of an asset inside the bundle; extensions as for Resources::ResolvePath.
  std::optional<std::string> ResolvePath(
      std::string_view asset, const std::vector<std::string_view>& extensions = {}) const;
  bool Contains(std::string_view asset) const { return ResolvePath(asset).has_value(); }
  std::optional<std::string> LoadText(std::string_view asset) const;
  std::optional<std::vector<uint8_t>> LoadBytes(std::string_view asset) const;

 private:
  std::string name_;
  std::string folder_;
};

class Resources {
 public:
  static void SetAssetsRoot(std::string root);
  static std::string AssetsRoot();

  // Extensions tried for a path without one, in order. Typed loaders add theirs.
  static std::vector<std::string> KnownExtensions();
  static void AddKnownExtensions(const std::vector<std::string_view>& extensions);

  // Full path of an existing file for the resource path, or nothing. With an empty list the known
  // extensions are tried. A path that already names a file is taken as it is. Absolute paths and
  // paths that climb out of the root ("..") find nothing.
  static std::optional<std::string> ResolvePath(
      std::string_view path, const std::vector<std::string_view>& extensions = {});
  // The same under another folder (bundles, test fixtures).
  static std::optional<std::string> ResolveUnder(const std::string& root, std::string_view path,
                                                 const std::vector<std::string_view>& extensions);

  // Text resources resolve with the text extensions (.txt, .json, .bytes, .csv, .xml); byte
  // resources with every known extension. A leading UTF-8 byte-order mark is dropped from text.
  static std::optional<std::string> Text(std::string_view path);
  static std::optional<std::vector<uint8_t>> Bytes(std::string_view path);

  // Finish on the next frame (delivered through the main-thread queue). The result is a
  // std::string / std::vector<uint8_t>; a missing resource completes with no result.
  static AsyncOp TextAsync(std::string_view path);
  static AsyncOp BytesAsync(std::string_view path);

  template <class T>
  using Loader = std::function<std::shared_ptr<T>(const std::string& full_path)>;
  // Registers how to load T from a file with one of the extensions (first match wins).
  template <class T>
  static void RegisterLoader(std::vector<std::string> extensions, Loader<T> loader) {
    std::vector<std::string_view> views(extensions.begin(), extensions.end());
    AddKnownExtensions(views);
    TypedCache<T>& cache = CacheFor<T>();
    std::lock_guard lock(cache.mu);
    cache.extensions = std::move(extensions);
    cache.loader = std::move(loader);
    cache.loaded.clear();
  }
  // Loads T through its registered loader, once per file; nothing when there is no loader, no
  // file, or the loader gives nothing.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    TypedCache<T>& cache = CacheFor<T>();
    std::lock_guard lock(cache.mu);
    if (!cache.loader) {
      LogMissing(path, "no loader for this kind of resource");
      return nullptr;
    }
    std::vector<std::string_view> exts(cache.extensions.begin(), cache.extensions.end());
    std::optional<std::string> full = ResolvePath(path, exts);
    if (!full) {
      LogMissing(path, "not found");
      return nullptr;
    }
    if (auto it = cache.loaded.find(*full); it != cache.loaded.end()) return it->second;
    std::shared_ptr<T> value;
    try {
      value = cache.loader(*full);
    } catch (...) {
      value = nullptr;
    }
    if (!value) {
      LogMissing(path, "could not be loaded");
      return nullptr;
    }
    cache.loaded.emplace(*full, value);
    return value;
  }
  // Next-frame form of Load; the result is a std::shared_ptr<T>, or none.
  template <class T>
  static AsyncOp LoadAsync(std::string_view path) {
    std::shared_ptr<T> value = Load<T>(path);
    return CompleteNextFrame(value ? std::any(value) : std::any());
  }
  // Forgets every typed resource loaded so far (the next Load reads the files again).
  template <class T>
  static void Unload() {
    TypedCache<T>& cache = CacheFor<T>();
    std::lock_guard lock(cache.mu);
    cache.loaded.clear();
  }

  // A bundle folder, or nothing when "<root>/AssetBundles/<name>" is not a folder.
  static std::shared_ptr<const AssetBundle> LoadBundle(std::string_view name);
  // Next-frame form; the result is a std::shared_ptr<const AssetBundle>, or none.
  static AsyncOp LoadBundleAsync(std::string_view name);

  // An operation that completes with the result on the next frame.
  static AsyncOp CompleteNextFrame(std::any result);

 private:
  template <class T>
  struct TypedCache {
    // Recursive: a loader may load other resources of its own kind (templates inside templates).
    std::recursive_mutex mu;
    std::vector<std::string> extensions;
    Loader<T> loader;
    std::map<std::string, std::shared_ptr<T>, std::less<>> loaded;
  };
  template <class T>
  static TypedCache<T>& CacheFor() {
    static TypedCache<T> cache;
    return cache;
  }
  static void LogMissing(std::string_view path, std::string_view why);
};

}  // namespace qv

/*
 * Turns resource paths into files on disk and reads them, for the assets root and for bundle
 * folders alike. Lookups go through ResolveUnder, which refuses paths that leave the root and then
 * tries extensions in order. A failed load is logged under a key made from the path and comes back
 * as an empty result. The async forms look up and read in the call itself and delay only the
 * delivery. The known extensions are the only shared state kept here; RenderAssets holds the root.
 */
#include "engine/storage/resources.h"

#include <sys/stat.h>

#include <algorithm>

#include "engine/render/render_assets.h"
#include "engine/scene/message_queue.h"
#include "engine/storage/atomic_file.h"
#include "engine/util/log.h"

namespace qv {
namespace {

std::mutex g_ext_mu;
std::vector<std::string>& Extensions() {
  static std::vector<std::string> exts = {".json", ".txt", ".bytes", ".csv", ".xml", ".png", ".jpg",
                                          ".jpeg", ".wav", ".ogg",   ".mp3", ".ttf", ".otf"};
  return exts;
}
const std::vector<std::string_view> kTextExtensions = {".txt", ".json", ".bytes", ".csv", ".xml"};
constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> ReadText(const std::string& full) {
  std::string text;
  std::string error;
  if (AtomicFile::ReadText(full, text, &error) != AtomicFile::ReadStatus::kOk) {
    Log::Once("resource-read:" + full, "Resource '" + full + "' cannot be read: " + error);
    return std::nullopt;
  }
  // Text shorter than the mark, empty text included, gives a shorter prefix that cannot match, so
  // it stays whole.
  if (std::string_view(text).substr(0, kBom.size()) == kBom) text.erase(0, kBom.size());
  return text;
}

std::optional<std::vector<uint8_t>> ReadBytes(const std::string& full) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (AtomicFile::ReadBytes(full, bytes, &error) != AtomicFile::ReadStatus::kOk) {
    Log::Once("resource-read:" + full, "Resource '" + full + "' cannot be read: " + error);
    return std::nullopt;
  }
  return bytes;
}

// The views point into storage, which must outlive the result and stay unchanged while it is used.
std::vector<std::string_view> AllExtensions(std::vector<std::string>& storage) {
  storage = Resources::KnownExtensions();
  return std::vector<std::string_view>(storage.begin(), storage.end());
}

}  // namespace

AssetBundle::AssetBundle(std::string name, std::string folder)
    : name_(std::move(name)), folder_(std::move(folder)) {}

std::optional<std::string> AssetBundle::ResolvePath(
    std::string_view asset, const std::vector<std::string_view>& extensions) const {
  return Resources::ResolveUnder(folder_, asset, extensions);
}

std::optional<std::string> AssetBundle::LoadText(std::string_view asset) const {
  auto full = Resources::ResolveUnder(folder_, asset, kTextExtensions);
  if (!full) {
    Log::Once("bundle:" + name_ + "/" + std::string(asset),
              "Asset '" + std::string(asset) + "' not found in bundle '" + name_ + "'");
    return std::nullopt;
  }
  return ReadText(*full);
}

std::optional<std::vector<uint8_t>> AssetBundle::LoadBytes(std::string_view asset) const {
  // The empty list means the known extensions in their own order; .bytes gets no precedence here,
  // unlike in Resources::Bytes.
  auto full = Resources::ResolveUnder(folder_, asset, {});
  if (!full) {
    Log::Once("bundle:" + name_ + "/" + std::string(asset),
              "Asset '" + std::string(asset) + "' not found in bundle '" + name_ + "'");
    return std::nullopt;
  }
  return ReadBytes(*full);
}

// One root for every kind of packaged file: the render back ends resolve through RenderAssets.
void Resources::SetAssetsRoot(std::string root) {
#ifdef QUORVEL_ASSETS_DIR
  if (root.empty()) root = QUORVEL_ASSETS_DIR;
#endif
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  // ResolveUnder joins root and path with a slash, so trailing ones are gone by now:
  // "/data/assets//" arrives as "/data/assets", while a lone "/" stays.
  RenderAssets::SetRoot(std::move(root));
}

std::string Resources::AssetsRoot() { return RenderAssets::Root(); }

std::vector<std::string> Resources::KnownExtensions() {
  std::lock_guard lock(g_ext_mu);
  return Extensions();
}

void Resources::AddKnownExtensions(const std::vector<std::string_view>& extensions) {
  std::lock_guard lock(g_ext_mu);
  auto& exts = Extensions();
  for (std::string_view e : extensions) {
    if (std::find(exts.begin(), exts.end(), e) == exts.end()) exts.emplace_back(e);
  }
}

std::optional<std::string> Resources::ResolveUnder(
    const std::string& root, std::string_view path,
    const std::vector<std::string_view>& extensions) {
  if (!RenderAssets::IsSafeRelative(path)) {
    Log::Once("resource-unsafe:" + std::string(path),
              "Resource path '" + std::string(path) + "' leaves the assets folder; ignored");
    return std::nullopt;
  }
  // Both live outside the if because exts may point to all, whose views point into storage, until
  // the loop ends.
  std::vector<std::string> storage;
  std::vector<std::string_view> all;
  const std::vector<std::string_view>* exts = &extensions;
  if (extensions.empty()) {
    all = AllExtensions(storage);
    exts = &all;
  }
  std::string base = root + "/" + std::string(path);
  // A path that already carries its extension ("Levels/rdcfg.json") names the file itself.
  size_t slash = path.find_last_of('/');
  std::string_view leaf = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // Only the last part is checked for a dot: "v1.2/map" goes straight to the extensions. An
  // existing dotted file wins whatever the list says, and "boss.v2" with no such file can still be
  // found as "boss.v2.json".
  if (leaf.find('.') != std::string_view::npos && IsFile(base)) return base;
  for (std::string_view ext : *exts) {
    std::string candidate = base + std::string(ext);
    if (IsFile(candidate)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::ResolvePath(std::string_view path,
                                                  const std::vector<std::string_view>& extensions) {
  return ResolveUnder(AssetsRoot(), path, extensions);
}

void Resources::LogMissing(std::string_view path, std::string_view why) {
  Log::Once("resource:" + std::string(path),
            "Resource '" + std::string(path) + "' " + std::string(why));
}

std::optional<std::string> Resources::Text(std::string_view path) {
  auto full = ResolvePath(path, kTextExtensions);
  if (!full) {
    LogMissing(path, "not found");
    return std::nullopt;
  }
  return ReadText(*full);
}

std::optional<std::vector<uint8_t>> Resources::Bytes(std::string_view path) {
  std::vector<std::string> storage = KnownExtensions();
  // .bytes first: it is the form for binary tables that share a name with other files.
  std::vector<std::string_view> exts = {".bytes"};
  // Skipping .bytes here keeps it from being tried a second time. The views stay valid because
  // storage is a private copy.
  for (const std::string& e : storage) {
    if (e != ".bytes") exts.push_back(e);
  }
  auto full = ResolvePath(path, exts);
  if (!full) {
    LogMissing(path, "not found");
    return std::nullopt;
  }
  return ReadBytes(*full);
}

AsyncOp Resources::CompleteNextFrame(std::any result) {
  AsyncOp op;
  // The action keeps its own copy of op and completes it when the queue runs it. It is mutable so
  // that the result can be moved out rather than copied.
  MessageQueue::PostAction(
      [op, result = std::move(result)]() mutable { op.Complete(std::move(result)); });
  return op;
}

AsyncOp Resources::TextAsync(std::string_view path) {
  auto text = Text(path);
  // An empty file gives an any holding an empty string, a missing one an any holding nothing, so
  // has_value tells them apart.
  return CompleteNextFrame(text ? std::any(std::move(*text)) : std::any());
}

AsyncOp Resources::BytesAsync(std::string_view path) {
  auto bytes = Bytes(path);
  return CompleteNextFrame(bytes ? std::any(std::move(*bytes)) : std::any());
}

std::shared_ptr<const AssetBundle> Resources::LoadBundle(std::string_view name) {
  // A name is one folder level. An empty one would otherwise pass the folder test below, since it
  // names the AssetBundles folder itself.
  if (name.empty() || name.find('/') != std::string_view::npos ||
      !RenderAssets::IsSafeRelative(name)) {
    LogMissing(std::string("AssetBundles/") + std::string(name), "is not a bundle name");
    return nullptr;
  }
  std::string folder = AssetsRoot() + "/AssetBundles/" + std::string(name);
  if (!IsFolder(folder)) {
    LogMissing(std::string("AssetBundles/") + std::string(name), "not found");
    return nullptr;
  }
  return std::make_shared<const AssetBundle>(std::string(name), folder);
}

AsyncOp Resources::LoadBundleAsync(std::string_view name) {
  auto bundle = LoadBundle(name);
  // A null pointer is turned into an empty any; wrapped as it is, it would count as a result.
  return CompleteNextFrame(bundle ? std::any(bundle) : std::any());
}

}  // namespace qv

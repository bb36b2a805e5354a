/*
 * Chooses between two ways of storing a picture: received PNG bytes go straight to the file store,
 * and other formats are encoded from the decoded texture through a temporary file.
 */
#include "services/images/png_file_writer.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "core/storage/file_store.h"
#include "engine/render/sprite.h"
#include "engine/storage/atomic_file.h"
#include "engine/util/log.h"

namespace qv {

bool PngFileWriter::IsPng(std::string_view bytes) {
  // The length is given explicitly and covers the whole eight-byte signature; shorter input is
  // simply not PNG.
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  return bytes.starts_with(kSignature);
}

bool PngFileWriter::Save(const std::string& path, std::string_view received_bytes,
                         const std::shared_ptr<Texture>& texture) {
  if (IsPng(received_bytes)) {
    return FileStore::SaveBin(
        path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(received_bytes.data()),
                                       received_bytes.size()));
  }
  // Bytes that are not PNG can only be saved through the texture, so without one nothing is
  // written.
  if (!texture) return false;
  // The encoder writes to a path only: encode beside the target, then hand the bytes to
  // AtomicFile, which makes them durable before they replace the old file.
  if (!AtomicFile::CreateFolders(std::filesystem::path(path).parent_path().string())) {
    Log::Error("Save file '" + path + "' failed!");
    return false;
  }
  const std::string temp = path + ".png-tmp";
  std::vector<uint8_t> encoded;
  const bool encoded_ok =
      texture->SavePng(temp) && AtomicFile::ReadBytes(temp, encoded) == AtomicFile::ReadStatus::kOk;
  // Runs whether or not encoding worked, so a half-written temporary file does not stay behind.
  // The bytes are already in memory by then.
  AtomicFile::Remove(temp);
  std::string error;
  if (!encoded_ok || !AtomicFile::Write(path, std::span<const uint8_t>(encoded), &error)) {
    Log::Error("Save file '" + path + "' failed!" + (error.empty() ? "" : " " + error));
    return false;
  }
  return true;
}

}  // namespace qv

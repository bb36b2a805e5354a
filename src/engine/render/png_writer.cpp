/*
 * Builds the complete PNG in memory and opens the output file only once all bytes are ready. Rows
 * are filtered into one buffer, zlib packs that buffer, and PutChunk frames the result between the
 * header and end chunks.
 */
#include "engine/render/png_writer.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace qv {
namespace {

// PNG integers are big-endian: 0x01020304 goes out as 01 02 03 04.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
  PutU32(out, static_cast<uint32_t>(size));
  // Taken after the length, because the CRC covers the type and the data only, hence size + 4
  // below.
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (size) out.insert(out.end(), data, data + size);
  uLong crc = crc32(0, out.data() + start, static_cast<uInt>(size + 4));
  PutU32(out, static_cast<uint32_t>(crc));
}

}  // namespace

bool WritePngRgba(const std::string& path, const uint8_t* rgba, int width, int height,
                  int stride_bytes) {
  // The stride may exceed width * 4; padding at the end of a row is skipped.
  if (!rgba || width <= 0 || height <= 0 || stride_bytes < width * 4) return false;
  const size_t row = static_cast<size_t>(width) * 4;
  // Every row with the "Sub" filter: cheap, and it turns flat and gradient areas into runs the
  // fast deflate level packs well.
  std::vector<uint8_t> filtered((row + 1) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = rgba + static_cast<size_t>(y) * stride_bytes;
    uint8_t* dst = filtered.data() + static_cast<size_t>(y) * (row + 1);
    dst[0] = 1;
    // The first pixel has no left neighbour, so its four bytes go in unchanged.
    std::memcpy(dst + 1, src, 4);
    // Differences wrap modulo 256: 10 after 250 is stored as 16, and the decoder gets 250 + 16 =
    // 266, which is 10 again.
    for (size_t i = 4; i < row; ++i) dst[1 + i] = static_cast<uint8_t>(src[i] - src[i - 4]);
  }
  // Worst-case size going in; compress2 replaces it with the real length, which is what IDAT must
  // use, not packed.size().
  uLongf packed_size = compressBound(static_cast<uLong>(filtered.size()));
  std::vector<uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, filtered.data(), static_cast<uLong>(filtered.size()),
                Z_BEST_SPEED) != Z_OK) {
    return false;
  }
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> header;
  PutU32(header, static_cast<uint32_t>(width));
  PutU32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive, no interlace
  PutChunk(out, "IHDR", header.data(), header.size());
  PutChunk(out, "IDAT", packed.data(), packed_size);
  PutChunk(out, "IEND", nullptr, 0);

  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // fclose comes first in the expression so that it runs even after a short write; it can also
  // report a failed flush.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) std::remove(path.c_str());
  return ok;
}

}  // namespace qv

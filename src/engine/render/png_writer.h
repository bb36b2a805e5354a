#pragma once
// Writes straight RGBA pixels as a PNG with the fastest deflate level: screenshots and saved
// pictures are written far more often than they are archived, so speed beats file size.
#include <cstdint>
#include <string>

namespace qv {

// False (and nothing left at `path`) when the file cannot be written.
bool WritePngRgba(const std::string& path, const uint8_t* rgba, int width, int height,
                  int stride_bytes);

}  // namespace qv

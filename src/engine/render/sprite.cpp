/*
 * Holds RGBA pictures in memory and the sprites cut from them. Files and encoded bytes pass
 * through FromSurface into FromPixels, which checks the buffer size before a texture exists. A
 * deferred texture starts with an empty buffer, and Realize fills it before pixels are read or
 * partly overwritten. Successful pixel changes raise the version, which tells devices to upload
 * again.
 */
#include "engine/render/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>

#include "engine/render/png_writer.h"
#include "engine/scene/picture_epoch.h"

namespace qv {
namespace {

std::atomic<uint64_t> g_next_texture_id{1};

// Takes ownership of the surface and frees it on every path. Null is accepted, so the loaders can
// pass a failed decode straight in.
std::shared_ptr<Texture> FromSurface(SDL_Surface* loaded) {
  if (!loaded) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return nullptr;
  std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    // Copied row by row because a surface's pitch may exceed width * 4, while the texture's buffer
    // has no gaps between rows.
    std::copy(row, row + rgba->w * 4, pixels.begin() + static_cast<size_t>(y) * rgba->w * 4);
  }
  SDL_UnlockSurface(rgba);
  int w = rgba->w, h = rgba->h;
  SDL_FreeSurface(rgba);
  return Texture::FromPixels(w, h, std::move(pixels));
}

}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), id_(g_next_texture_id++), pixels_(std::move(rgba)) {}

std::shared_ptr<Texture> Texture::Create(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  return FromPixels(width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    return nullptr;
  }
  return std::shared_ptr<Texture>(new Texture(width, height, std::move(rgba)));
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path) {
  return FromSurface(IMG_Load(path.c_str()));
}

std::shared_ptr<Texture> Texture::Decode(const void* bytes, size_t size) {
  // SDL takes the size as an int, so anything above its maximum is refused before the cast.
  if (!bytes || size == 0 || size > 0x7fffffff) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  if (!rw) return nullptr;
  // The 1 makes SDL_image close the stream itself, also when decoding fails.
  return FromSurface(IMG_Load_RW(rw, 1));
}

std::shared_ptr<Texture> Texture::Deferred(int width, int height,
                                           std::function<std::vector<uint8_t>()> make) {
  if (width <= 0 || height <= 0 || !make) return nullptr;
  auto texture = std::shared_ptr<Texture>(new Texture(width, height, {}));
  texture->make_ = std::move(make);
  return texture;
}

// Const because making the pixels late changes nothing a reader can observe; version_ stays as it
// is, since pixels() runs this before handing out the buffer.
void Texture::Realize() const {
  if (!make_) return;
  auto make = std::move(make_);
  // Cleared before the maker runs, so a maker that reads this same texture returns at the check
  // above instead of recursing.
  make_ = nullptr;
  pixels_ = make();
  // A maker that gives the wrong size leaves a clear picture rather than a short buffer.
  if (pixels_.size() != static_cast<size_t>(width_) * height_ * 4) {
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  }
}

bool Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  PictureEpoch::Bump();
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    return false;
  }
  // Drops a maker that has not run yet; otherwise the next read would replace the new pixels with
  // its own.
  make_ = nullptr;
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  ++version_;
  return true;
}

bool Texture::SetRegion(int x, int y, int w, int h, const uint8_t* rgba) {
  PictureEpoch::Bump();
  if (!rgba || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width_ || y + h > height_) {
    return false;
  }
  // A deferred texture has no buffer to write into yet, and the texels around the block must be
  // the made ones.
  Realize();
  for (int row = 0; row < h; ++row) {
    // The source advances by w texels a row, the target by width_. In a texture 10 wide, row 1 of
    // a block at (2, 3) starts at byte (4 * 10 + 2) * 4 = 168.
    std::copy_n(rgba + static_cast<size_t>(row) * w * 4, static_cast<size_t>(w) * 4,
                pixels_.data() + (static_cast<size_t>(y + row) * width_ + x) * 4);
  }
  ++version_;
  return true;
}

Color Texture::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  Realize();
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

bool Texture::SavePng(const std::string& path) const {
  Realize();
  return WritePngRgba(path, pixels_.data(), width_, height_, width_ * 4);
}

Vector2 Sprite::NativeSize() const {
  // At 100 pixels per unit a texel is one canvas unit. A rect 120 wide with 10 of padding on each
  // side and 200 pixels per unit gives (120 - 20) * 0.5 = 50.
  float scale = pixelsPerUnit > 0 ? 100.f / pixelsPerUnit : 1.f;
  return {(rect.width - padding.left - padding.right) * scale,
          (rect.height - padding.top - padding.bottom) * scale};
}

Sprite Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixels_per_unit) {
  Sprite sprite;
  if (texture) {
    sprite.rect =
        Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    sprite.name = texture->name;
  }
  sprite.texture = std::move(texture);
  sprite.pixelsPerUnit = pixels_per_unit;
  return sprite;
}

}  // namespace qv

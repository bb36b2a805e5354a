#pragma once
// Images the renderer draws. A Texture is a CPU-side RGBA picture that each render device uploads
// on first use (and again when its version changes); a Sprite is a region of a texture with the
// extra data the UI needs: pivot, nine-slice borders, outer padding and pixels per unit.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/util/math_types.h"

namespace qv {

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  // A transparent texture; sizes below 1 become 1.
  static std::shared_ptr<Texture> Create(int width, int height);
  // rgba holds width*height*4 bytes (R, G, B, A; rows top to bottom; straight alpha). A buffer of
  // the wrong size gives nothing.
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
  // A texture whose pixels are made by make (width*height*4 bytes, as FromPixels takes them) the
  // first time anything reads or changes them, so a picture nobody draws costs nothing.
  static std::shared_ptr<Texture> Deferred(int width, int height,
                                           std::function<std::vector<uint8_t>()> make);
  // PNG/JPEG from a file or from memory; nothing when the data cannot be decoded.
  static std::shared_ptr<Texture> LoadFile(const std::string& path);
  static std::shared_ptr<Texture> Decode(const void* bytes, size_t size);

  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // Unique for the whole run (never reused), so device caches can key on it.
  uint64_t id() const { return id_; }
  // Bumped by every pixel change; devices re-upload when it moves.
  uint32_t version() const { return version_; }
  const std::vector<uint8_t>& pixels() const {
    Realize();
    return pixels_;
  }
  // False while a deferred texture's pixels have not been made yet.
  bool realized() const { return !make_; }
  // Replaces the pixels (same rules as FromPixels); false leaves the texture unchanged.
  bool SetPixels(int width, int height, std::vector<uint8_t> rgba);
  // Overwrites a w x h block at (x, y) with tightly packed RGBA rows; false (and no change) when
  // the block does not lie inside the texture.
  bool SetRegion(int x, int y, int w, int h, const uint8_t* rgba);
  // Straight-alpha texel; outside the texture gives clear.
  Color PixelAt(int x, int y) const;
  bool SavePng(const std::string& path) const;

  std::string name;  // for logs and tree dumps

 private:
  Texture(int width, int height, std::vector<uint8_t> rgba);
  void Realize() const;
  int width_;
  int height_;
  uint64_t id_;
  uint32_t version_ = 1;
  mutable std::vector<uint8_t> pixels_;
  mutable std::function<std::vector<uint8_t>()> make_;
};

// Widths of the four edges of a sprite, in texels.
struct SpriteEdges {
  float left = 0, top = 0, right = 0, bottom = 0;
  constexpr bool IsZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  constexpr bool operator==(const SpriteEdges&) const = default;
};

struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect rect;                  // region of the texture, in texels (y down from the top row)
  Vector2 pivot{0.5f, 0.5f};  // normalised within the logical box, (0, 0) top-left
  // Nine-slice borders measured from the edges of rect; the corners they cut never stretch.
  SpriteEdges border;
  // Part of rect outside the sprite's logical box (drop shadows): drawing a sprite into a rect puts
  // the logical box on the rect and lets the padding spill out around it.
  SpriteEdges padding;
  float pixelsPerUnit = 100;  // texels per 100 canvas units is pixelsPerUnit
  std::string name;

  // A sprite without a texture draws nothing (that is what a missing sprite looks like).
  bool IsValid() const { return texture && rect.width > 0 && rect.height > 0; }
  bool HasBorder() const { return !border.IsZero(); }
  // Size of the logical box in canvas units ("native size").
  Vector2 NativeSize() const;
  // Whole texture as one sprite.
  static Sprite FromTexture(std::shared_ptr<Texture> texture, float pixels_per_unit = 100);
};

}  // namespace qv

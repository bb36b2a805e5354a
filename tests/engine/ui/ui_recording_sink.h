/*
 * Stands in for a real drawing device: the renderer calls the UiDrawSink methods, and each call is
 * appended as one entry to a single list. Draws and clip changes share that list, so their
 * relative order can be checked.
 */
#pragma once
// Records what the UI renderer emits, for tests that check draw order, geometry and colours.
#include <string>
#include <vector>

#include "engine/render/render_commands.h"
#include "engine/render/text_layout.h"
#include "engine/render/ui_draw_sink.h"

namespace qv::test {

class RecordingSink : public UiDrawSink {
 public:
  // The kind says which payload was filled by the call; the others keep their default values and
  // mean nothing. Both text kinds also fill the text command.
  struct Entry {
    enum class Kind { kImage, kTexture, kText, kTextMesh, kPushClip, kPopClip } kind;
    ImageDraw image;
    TextureDraw texture;
    TextDraw text;
    TextLayout layout;  // kText
    TextMesh mesh;      // kTextMesh
    Rect clip;
  };

  explicit RecordingSink(Vector2 size = {1080, 1920}) : size_(size) {}

  Vector2 canvasSize() const override { return size_; }
  void DrawImage(const ImageDraw& cmd) override {
    entries.push_back({Entry::Kind::kImage, cmd, {}, {}, {}, {}, {}});
  }
  void DrawTexture(const TextureDraw& cmd) override {
    entries.push_back({Entry::Kind::kTexture, {}, cmd, {}, {}, {}, {}});
  }
  void DrawText(const TextLayout& layout, const TextDraw& cmd) override {
    entries.push_back({Entry::Kind::kText, {}, {}, cmd, layout, {}, {}});
  }
  void DrawTextMesh(const TextMesh& mesh, const TextDraw& cmd) override {
    entries.push_back({Entry::Kind::kTextMesh, {}, {}, cmd, {}, mesh, {}});
  }
  void PushClip(const Rect& r) override {
    entries.push_back({Entry::Kind::kPushClip, {}, {}, {}, {}, {}, r});
  }
  void PopClip() override { entries.push_back({Entry::Kind::kPopClip, {}, {}, {}, {}, {}, {}}); }

  // Filters in recorded order. The pointers refer into entries, so they hold only while this sink
  // lives and records nothing more.
  std::vector<const Entry*> Of(Entry::Kind kind) const {
    std::vector<const Entry*> out;
    for (const auto& e : entries) {
      if (e.kind == kind) out.push_back(&e);
    }
    return out;
  }

  std::vector<Entry> entries;

 private:
  Vector2 size_;
};

}  // namespace qv::test

// Software rendering of a full 1080x1920 frame: 200 images (sliced panels and buttons, coins,
// stars, board cells) and 50 texts, the load of a busy game page.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/render/font_cache.h"
#include "engine/render/render_software.h"
#include "engine/render/sprite_cache.h"
#include "ui/kit/style.h"

namespace qv {
namespace {

// Times two things apart: drawing a prepared frame, and laying out one best-fit text. BuildScene
// does the sprite lookups, placement and text layout before the timed loop, which then only issues
// draws from the finished Scene. Entry i of texts belongs with entry i of textDraws, so the two
// vectors must grow together.
struct Scene {
  std::vector<std::shared_ptr<const Sprite>> sprites;
  std::vector<ImageDraw> images;
  std::vector<TextLayout> texts;
  std::vector<TextDraw> textDraws;
};

Scene BuildScene() {
  Scene scene;
  const char* names[] = {"Sprites/board_cell",    "Sprites/board_cell_filled",
                         "Sprites/coin",          "Sprites/star",
                         "Sprites/btn_primary",   "Sprites/panel",
                         "Sprites/letter_circle", "Sprites/red_dot"};
  for (const char* name : names) scene.sprites.push_back(SpriteCache::Get(name));
  for (int i = 0; i < 200; ++i) {
    ImageDraw d;
    // ImageDraw gets a raw pointer, so scene.sprites has to keep its shared_ptr for as long as the
    // images are drawn. Moving the Scene does not move the sprites themselves.
    d.sprite = scene.sprites[i % scene.sprites.size()].get();
    d.type = d.sprite && d.sprite->HasBorder() ? ImageType::kSliced : ImageType::kSimple;
    float size = 60 + (i % 5) * 30;
    // Fixed multipliers scatter the images identically on every run. For i = 9 the size is 180,
    // giving x 873, y 477 and width 270, which reaches past the 1080 edge.
    d.rect = {static_cast<float>((i * 97) % 960), static_cast<float>((i * 53) % 1800), size * 1.5f,
              size};
    scene.images.push_back(d);
  }
  TextSettings ts;
  ts.font = FontCache::Default();
  ts.boxSize = {400, 120};
  ts.alignment = TextAnchor::kMiddleCenter;
  ts.bestFit = true;
  ts.minSize = 20;
  ts.maxSize = 64;
  for (int i = 0; i < 50; ++i) {
    // 17 of the 50 strings are plain and 33 carry markup, so both kinds of text are drawn. For i =
    // 4 the bonus reads +40.
    scene.texts.push_back(TextLayout::Build(
        i % 3 == 0 ? "Level " + std::to_string(i + 1)
                   : "<b>Daily</b> bonus <color=coin_gold>+" + std::to_string(i * 10) + "</color>",
        ts));
    TextDraw td;
    td.origin = {static_cast<float>((i * 131) % 680), static_cast<float>((i * 211) % 1800)};
    td.color = Style::kTextLight;
    td.shadow = i % 2 == 0;
    scene.textDraws.push_back(td);
  }
  return scene;
}

void BM_SoftwareFrame1080x1920(benchmark::State& state) {
  auto device = SoftwareRenderer::Create(1080, 1920);
  Scene scene = BuildScene();
  // Held here for the whole loop, since bg.sprite is only a raw pointer to it.
  auto background = SpriteCache::Get("Sprites/background");
  for (auto _ : state) {
    device->BeginFrame();
    ImageDraw bg;
    bg.sprite = background.get();
    bg.rect = {0, 0, 1080, 1920};
    device->DrawImage(bg);
    for (const auto& d : scene.images) device->DrawImage(d);
    for (size_t i = 0; i < scene.texts.size(); ++i) {
      device->DrawText(scene.texts[i], scene.textDraws[i]);
    }
    device->EndFrame();
  }
  state.counters["draw_calls"] = device->drawCalls();
}
BENCHMARK(BM_SoftwareFrame1080x1920)->Unit(benchmark::kMillisecond);

void BM_TextLayoutBestFit(benchmark::State& state) {
  TextSettings ts;
  ts.font = FontCache::Default();
  ts.boxSize = {600, 200};
  ts.bestFit = true;
  ts.minSize = 16;
  ts.maxSize = 90;
  for (auto _ : state) {
    // Build sits inside the loop here, so each pass asks for the layout again with the same string
    // and settings.
    benchmark::DoNotOptimize(
        TextLayout::Build("Find every word hidden in the <b>letters</b> to finish the level", ts));
  }
}
BENCHMARK(BM_TextLayoutBestFit)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv

// The packaged sounds: every name the game plays has a clip, and every clip is the small mono
// Ogg Vorbis the generator writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/render_assets.h"
#include "engine/storage/resources.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

bool HasClip(const std::string& resource_path) {
  return RenderAssets::Find(resource_path, {".ogg"}).has_value();
}

// The names a constant stands for: itself, or the numbers the game fills a pattern with.
std::vector<std::string> Expand(std::string_view name) {
  struct Range {
    std::string_view pattern;
    int from, to;
  };
  // Letter tones go up to the longest word the wheels hold; the clamped counters 0..5.
  static const Range kRanges[] = {{SoundNames::LINK, 1, 15},
                                  {SoundNames::LINK_BACK, 1, 15},
                                  {SoundNames::CORRECT, 0, 5},
                                  {SoundNames::COUNT_DOWN, 0, 5}};
  // Both ends of a range are included, so LINK expands to 15 names and COUNT_DOWN to 6.
  for (const Range& r : kRanges) {
    if (name != r.pattern) continue;
    std::vector<std::string> out;
    for (int n = r.from; n <= r.to; ++n) out.push_back(SoundNames::Fill(r.pattern, n));
    return out;
  }
  // This name is a prefix that needs a number after it; only number 1 is looked up.
  if (name == SoundNames::Boggle_Link_) return {std::string(name) + "1"};
  return {std::string(name)};
}

TEST(SoundAssetsTest, EveryNameResolvesToAPackagedClip) {
  Resources::SetAssetsRoot("");
  // Pins the size of the table, so adding or removing a name fails here until the number is
  // changed on purpose.
  ASSERT_EQ(SoundNames::kAll.size(), 89u);
  std::vector<std::string> missing;
  for (std::string_view name : SoundNames::kAll) {
    for (const std::string& n : Expand(name)) {
      const std::string path =
          SoundNames::IsMusic(n) ? SoundHelper::MusicPath(n) : SoundHelper::EffectPath(n);
      if (!HasClip(path)) missing.push_back(path);
    }
  }
  // Played by the helper under names outside the table.
  for (int n = 1; n <= 5; ++n) {
    if (!HasClip(SoundHelper::EffectPath("Compliment_" + std::to_string(n)))) {
      missing.push_back("Compliment_" + std::to_string(n));
    }
  }
  if (!HasClip(SoundHelper::EffectPath("UI_Mission_PostCardPop"))) {
    missing.push_back("UI_Mission_PostCardPop");
  }
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(missing.empty()) << "first missing: " << missing.front();
}

TEST(SoundAssetsTest, MusicAndEffectNamesDoNotOverlap) {
  for (std::string_view name : SoundNames::kMusic) {
    EXPECT_FALSE(HasClip(SoundHelper::EffectPath(name))) << name;
  }
  // The two names share a beginning, which shows that IsMusic does not go by prefix.
  EXPECT_TRUE(SoundNames::IsMusic(SoundNames::WheelWinBgm));
  EXPECT_FALSE(SoundNames::IsMusic(SoundNames::WheelWin));
}

struct VorbisInfo {
  int channels = 0;
  uint32_t rate = 0;
};

// Reads the identification header on the first Ogg page.
std::optional<VorbisInfo> ReadVorbisInfo(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Large enough for the longest page header, 27 + 255 bytes, plus the 16 packet bytes read below:
  // 298 in all.
  std::vector<unsigned char> b(512);
  in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
  const size_t got = static_cast<size_t>(in.gcount());
  // 28 bytes are the fixed 27-byte page header and one segment entry; fewer would leave nothing to
  // read after b[26].
  if (got < 28 || std::string(b.begin(), b.begin() + 4) != "OggS") return std::nullopt;
  // Byte 26 holds the number of segments, and the table has one byte for each. With a single
  // segment the packet starts at 28.
  const size_t packet = 27 + b[26];
  // The last byte used is packet + 15. Type 1 marks the identification header.
  if (packet + 16 > got || b[packet] != 1) return std::nullopt;
  if (std::string(b.begin() + packet + 1, b.begin() + packet + 7) != "vorbis") return std::nullopt;
  VorbisInfo info;
  // The type byte, "vorbis" and a 4-byte version come first, which puts the channel count at
  // offset 11.
  info.channels = b[packet + 11];
  // The rate is little-endian: 22050 is 0x5622, stored as 22 56 00 00. The top byte is widened to
  // unsigned so that its shift cannot reach a sign bit.
  info.rate = b[packet + 12] | (b[packet + 13] << 8) | (b[packet + 14] << 16) |
              (static_cast<uint32_t>(b[packet + 15]) << 24);
  return info;
}

TEST(SoundAssetsTest, ClipsAreSmallMonoVorbis) {
  const fs::path root = fs::path(QUORVEL_SOURCE_DIR) / "assets" / "Sounds";
  ASSERT_TRUE(fs::is_directory(root));
  uintmax_t total = 0;
  int clips = 0;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file() || e.path().extension() != ".ogg") continue;
    ++clips;
    const uintmax_t size = e.file_size();
    total += size;
    // Files in a Music folder or directly in the root may take up to 200 KiB, those in other
    // folders 64 KiB.
    const bool music = e.path().parent_path().filename() == "Music" ||
                       e.path().parent_path() == root;  // story clips include a loop
    EXPECT_LT(size, music ? 200u * 1024 : 64u * 1024) << e.path();
    auto info = ReadVorbisInfo(e.path());
    // Must be an ASSERT, since the lines below dereference the result.
    ASSERT_TRUE(info) << e.path() << " is not Ogg Vorbis";
    EXPECT_EQ(info->channels, 1) << e.path();
    EXPECT_EQ(info->rate, 22050u) << e.path();
  }
  // Keeps the test from passing on a folder with few or no clips, where the loop would check next
  // to nothing.
  EXPECT_GT(clips, 100);
  EXPECT_LT(total, 4u * 1024 * 1024);
}

}  // namespace
}  // namespace qv

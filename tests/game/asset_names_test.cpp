// Every picture, sound and font the game names is packaged. The names come from the code itself
// (the string literals under src/ and app/ that start with a resource folder, and the effect and
// music names handed to SoundHelper), from the plain JSON under assets/, and from the content
// tables for names put together at run time ("Title/" + a title's picture). Each one is looked up
// the way the running game looks it up: the sprite cache (picture file or vector style), the
// audio back end's clip lookup and the font cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "economy/wallpaper_manager.h"
#include "engine/audio/audio_backend_null.h"
#include "engine/data/json_node.h"
#include "engine/render/font_cache.h"
#include "engine/render/render_assets.h"
#include "engine/render/sprite_cache.h"
#include "engine/storage/resources.h"
#include "guides/title_manager.h"
#include "levels/level_manager_new.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"
#include "ui/kit/style.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// A string literal of the code, where it stands and what call it is the first argument of.
struct Literal {
  std::string text;
  std::string where;   // file:line
  std::string callee;  // "SoundHelper::PlaySound" for SoundHelper::PlaySound("x"), else empty
};

// The literals of C++ source, comments left out (a name in a comment is not used).
std::vector<Literal> Literals(const std::string& code, const std::string& file) {
  std::vector<Literal> out;
  int line = 1;
  size_t i = 0;
  auto callee_before = [&](size_t quote) {
    size_t k = quote;
    while (k > 0 && (code[k - 1] == ' ' || code[k - 1] == '\n')) --k;
    if (k == 0 || code[k - 1] != '(') return std::string();
    size_t end = --k;
    while (k > 0 && (std::isalnum(static_cast<unsigned char>(code[k - 1])) || code[k - 1] == '_' ||
                     code[k - 1] == ':')) {
      --k;
    }
    return code.substr(k, end - k);
  };
  while (i < code.size()) {
    const char c = code[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (code.compare(i, 2, "//") == 0) {
      i = code.find('\n', i);
      if (i == std::string::npos) break;
    } else if (code.compare(i, 2, "/*") == 0) {
      const size_t end = code.find("*/", i + 2);
      const size_t stop = end == std::string::npos ? code.size() : end + 2;
      for (size_t k = i; k < stop; ++k) line += code[k] == '\n';
      i = stop;
    } else if (c == 'R' && code.compare(i + 1, 1, "\"") == 0 &&
               (i == 0 || !std::isalnum(static_cast<unsigned char>(code[i - 1])))) {
      // Raw strings hold JSON and other fixtures, never a resource name on its own.
      const size_t open = code.find('(', i);
      const std::string close = ")" + code.substr(i + 2, open - i - 2) + "\"";
      const size_t end = code.find(close, open);
      const size_t stop = end == std::string::npos ? code.size() : end + close.size();
      for (size_t k = i; k < stop; ++k) line += code[k] == '\n';
      i = stop;
    } else if (c == '\'') {
      i += code.compare(i + 1, 1, "\\") == 0 ? 4 : 3;
    } else if (c == '"') {
      std::string text;
      size_t k = i + 1;
      for (; k < code.size() && code[k] != '"' && code[k] != '\n'; ++k) {
        if (code[k] == '\\' && k + 1 < code.size()) ++k;
        text += code[k];
      }
      out.push_back({text, file + ":" + std::to_string(line), callee_before(i)});
      i = k + 1;
    } else {
      ++i;
    }
  }
  return out;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The folders under the assets root that the game loads pictures, sounds and fonts from.
constexpr std::string_view kRoots[] = {"Sprites/",  "Title/",  "Scenes/",
                                       "Textures/", "Sounds/", "Fonts/"};

bool IsResourceName(std::string_view s) {
  bool rooted = false;
  for (std::string_view root : kRoots) rooted = rooted || s.starts_with(root);
  if (!rooted) return false;
  for (char c : s) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '/' && c != '.' &&
        c != '-') {
      return false;  // prose that happens to start with a folder name
    }
  }
  return true;
}

// What the walk found: resource path -> where it was named (the first place).
using Names = std::map<std::string, std::string>;

struct Walk {
  Names names;     // complete paths
  Names prefixes;  // the start of a path finished at run time ("Title/", "Sprites/egg_")
};

Walk WalkCode(const std::vector<fs::path>& files, const fs::path& base) {
  Walk walk;
  for (const fs::path& file : files) {
    const std::string rel = fs::relative(file, base).generic_string();
    for (const Literal& l : Literals(ReadFile(file), rel)) {
      if (IsResourceName(l.text)) {
        const bool prefix = l.text.ends_with('/') || l.text.ends_with('_');
        (prefix ? walk.prefixes : walk.names).emplace(l.text, l.where);
        continue;
      }
      if (l.text.empty()) continue;
      for (std::string_view f : {"PlaySound", "PlaySoundEffect", "PlayLoopSound"}) {
        if (l.callee == "SoundHelper::" + std::string(f)) {
          walk.names.emplace(SoundHelper::EffectPath(l.text), l.where);
        }
      }
      for (std::string_view f :
           {"PlayBackgroundMusic", "ChangeBackgroundMusic", "PlayFdeInGameBGM"}) {
        if (l.callee == "SoundHelper::" + std::string(f)) {
          walk.names.emplace(SoundHelper::MusicPath(l.text), l.where);
        }
      }
    }
  }
  return walk;
}

std::vector<fs::path> Files(const fs::path& dir, std::initializer_list<std::string_view> exts) {
  std::vector<fs::path> out;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    for (std::string_view ext : exts) {
      if (e.path().extension() == ext) out.push_back(e.path());
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Looks a path up as the game does; empty when found, else why not.
std::string Resolve(const std::string& path, NullAudioBackend& audio) {
  if (path.starts_with("Sounds/")) return audio.LoadClip(path) ? "" : "no clip";
  if (path.starts_with("Fonts/")) return FontCache::Get(path) ? "" : "no font";
  const std::string ext = fs::path(path).extension().string();
  if (!ext.empty()) return RenderAssets::Find(path, {ext}) ? "" : "no file";
  // Tables that live beside the pictures (Title/title_config) are read as packaged text.
  if (Resources::ResolvePath(path, {".txt", ".json"})) return "";
  auto sprite = SpriteCache::Get(path);
  return sprite && sprite->IsValid() ? "" : "no picture or style";
}

// The titles' picture names, read by the title manager's own table reader.
std::vector<std::string> TitlePictures() {
  std::vector<std::string> pictures = {std::to_string(TitleManager::DefaultPictureId)};
  for (const char* table : {TitleManager::kTitlePath, TitleManager::kHardTitlePath}) {
    std::vector<std::shared_ptr<TitleInfo>> rows;
    TitleManager::LoadTitleTable(LevelManagerNew::LoadPackagedJson(table).value_or(""), rows);
    EXPECT_FALSE(rows.empty()) << table;
    for (const auto& row : rows) pictures.push_back(row->Picture);
  }
  return pictures;
}

// Where the rest of each name built at run time comes from.
// The constellation table's names, lower case, as the event's pictures are named.
std::vector<std::string> ConstellationStems(const std::vector<std::string>& suffixes) {
  std::vector<std::string> out;
  const std::string text =
      ReadFile(fs::path(QUORVEL_SOURCE_DIR) / "assets" / "Config" / "constellation_config.txt");
  const JsonNode table = JsonNode::Parse(text);
  for (const JsonNode& row : table["constellations"].Items()) {
    std::string stem = row["name"].Value();
    for (char& c : stem) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string& suffix : suffixes) out.push_back(stem + suffix);
  }
  return out;
}

std::map<std::string, std::function<std::vector<std::string>()>> Expansions() {
  return {
      // The constellation event's pictures, by the table's names.
      {"Textures/Event/", [] { return ConstellationStems({""}); }},
      {"Textures/Pattern/",
       [] {
         return ConstellationStems({"_0", "_1"});
       }},
      {"Title/", TitlePictures},
      {"Title/Upgrade/", TitlePictures},
      // Every vector style is a sprite of its own.
      {"Sprites/", [] { return SpriteCache::Styles().Names(); }},
      // The daily bonus's nine egg pictures.
      {"Sprites/egg_",
       [] { return std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8"}; }},
      // The back story's woman, one picture per pose.
      {"Sprites/BackStory/woman_",
       [] {
         return std::vector<std::string>{"1", "2", "3", "4"};
       }},
      // The page backgrounds by live wallpaper kind (the packaged themes among them).
      {"Scenes/Game/",
       [] {
         std::vector<std::string> kinds;
         for (int k = 0; k < static_cast<int>(LiveWallpaper::OtherStatic); ++k) {
           kinds.emplace_back(LiveKindName(static_cast<LiveWallpaper>(k)));
         }
         return kinds;
       }},
      // Server wallpapers: downloaded pictures, none packaged.
      {"Sprites/Bg/", [] { return std::vector<std::string>{}; }},
      {"Textures/Bg/", [] { return std::vector<std::string>{}; }},
      {"Sounds/Effect/",
       [] {
         std::vector<std::string> names;
         for (std::string_view n : SoundNames::kAll) {
           // Numbered patterns have their own ranges, checked by the sound table's test.
           if (!SoundNames::IsMusic(n) && n.find("{0}") == std::string_view::npos &&
               !n.ends_with('_')) {
             names.emplace_back(n);
           }
         }
         return names;
       }},
      {"Sounds/Music/",
       [] {
         return std::vector<std::string>(SoundNames::kMusic.begin(), SoundNames::kMusic.end());
       }},
      // The story scenes' own clips, loaded by plain name.
      {"Sounds/",
       [] {
         return std::vector<std::string>{"StoryBGM", "Click", "Right", "Wrong"};
       }},
  };
}

class AssetNamesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Resources::SetAssetsRoot("");
    // The styles name the palette's colours, as start-up registers them.
    Style::RegisterPalette();
    SpriteCache::Clear();
    const fs::path source = QUORVEL_SOURCE_DIR;
    std::vector<fs::path> code = Files(source / "src", {".cpp", ".h"});
    for (const fs::path& f : Files(source / "app", {".cpp", ".h"})) code.push_back(f);
    walk_ = new Walk(WalkCode(code, source));
    // Plain JSON under assets/ (settings, style table) may name resources as well.
    for (const fs::path& f : Files(source / "assets", {".json"})) {
      const std::string rel = fs::relative(f, source).generic_string();
      for (const Literal& l : Literals(ReadFile(f), rel)) {
        if (IsResourceName(l.text)) walk_->names.emplace(l.text, l.where);
      }
    }
  }
  static void TearDownTestSuite() {
    delete walk_;
    walk_ = nullptr;
  }
  static Walk* walk_;
  NullAudioBackend audio_;
};

Walk* AssetNamesTest::walk_ = nullptr;

TEST_F(AssetNamesTest, EveryNameInTheCodeResolves) {
  std::string missing;
  for (const auto& [path, where] : walk_->names) {
    const std::string why = Resolve(path, audio_);
    if (!why.empty()) missing += "\n  " + path + " (" + where + "): " + why;
  }
  EXPECT_TRUE(missing.empty()) << "missing:" << missing;
}

TEST_F(AssetNamesTest, EveryNameBuiltFromContentResolves) {
  const auto expansions = Expansions();
  std::string missing;
  for (const auto& [prefix, where] : walk_->prefixes) {
    auto it = expansions.find(prefix);
    if (it == expansions.end()) {
      ADD_FAILURE() << "\"" << prefix << "\" (" << where
                    << ") starts names finished at run time: add where the rest comes from";
      continue;
    }
    const std::vector<std::string> rests = it->second();
    for (const std::string& rest : std::set<std::string>(rests.begin(), rests.end())) {
      const std::string path = prefix + rest;
      const std::string why = Resolve(path, audio_);
      if (!why.empty()) missing += "\n  " + path + " (built on " + where + "): " + why;
    }
  }
  EXPECT_TRUE(missing.empty()) << "missing:" << missing;
}

// The walk sees each way a name is given, so a name can't slip past it unchecked.
TEST_F(AssetNamesTest, TheWalkFindsEveryKindOfName) {
  for (const char* name : {"Sprites/btn_primary", "Fonts/DejaVuSans", "Sounds/Effect/job_progress",
                           "Sprites/styles.json", "Title/title_config"}) {
    EXPECT_TRUE(walk_->names.count(name)) << name;
  }
  for (const char* prefix : {"Title/", "Title/Upgrade/", "Scenes/Game/", "Sprites/egg_"}) {
    EXPECT_TRUE(walk_->prefixes.count(prefix)) << prefix;
  }
  EXPECT_FALSE(walk_->names.count("Sprites/styles.json not found; vector sprites disabled"));
}

TEST(AssetNamesScanTest, LiteralsSkipCommentsAndKnowTheirCall) {
  const std::string code =
      "// SetSpritePath(\"Sprites/in_a_comment\")\n"
      "/* \"Sprites/block\" */ auto s = \"Sprites/used\";\n"
      "const char* json = R\"({\"Sprites/raw\": 1})\";\n"
      "char q = '\"'; SoundHelper::PlaySound( \"job_progress\");\n"
      "SoundHelper::ChangeBackgroundMusic(\"GameBGM\"); Log(\"a \\\"quoted\\\" word\");\n";
  const Walk walk = [&] {
    const fs::path dir = fs::temp_directory_path() / "asset_names_scan";
    fs::create_directories(dir);
    std::ofstream(dir / "x.cpp") << code;
    Walk w = WalkCode({dir / "x.cpp"}, dir);
    fs::remove_all(dir);
    return w;
  }();
  Names expected = {{"Sprites/used", "x.cpp:2"},
                    {"Sounds/Effect/job_progress", "x.cpp:4"},
                    {"Sounds/Music/GameBGM", "x.cpp:5"}};
  EXPECT_EQ(walk.names, expected);
  EXPECT_TRUE(walk.prefixes.empty());
}

}  // namespace
}  // namespace qv

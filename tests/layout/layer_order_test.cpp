// Layers only look down. The linker catches calls into a higher layer, but not an include of a
// header-only type or constant from one; this reads the include lines of src/ and fails on any that
// reach a layer above the including file's, naming the file and line. The order is the one
// CMakeLists.txt builds the layer libraries in, so the two cannot disagree.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Reads the layer folders, lowest first, from `set(QUORVEL_LAYERS ...)`.
std::vector<std::string> LayerOrder(const fs::path& cmake_lists) {
  std::ifstream in(cmake_lists);
  std::stringstream text;
  text << in.rdbuf();
  std::smatch m;
  std::string all = text.str();
  if (!std::regex_search(all, m, std::regex(R"(set\(QUORVEL_LAYERS([^)]*)\))"))) return {};
  std::istringstream words(m[1].str());
  std::vector<std::string> layers;
  for (std::string w; words >> w;) layers.push_back(w);
  return layers;
}

struct Violation {
  std::string where;     // "src/core/x.cpp:12"
  std::string file;      // "src/core/x.cpp"
  std::string included;  // "levels/y.h"
};

// Every include line under root/src whose target folder is a layer above the file's own.
std::vector<Violation> UpwardIncludes(const fs::path& root,
                                      const std::vector<std::string>& layers) {
  auto rank = [&](const std::string& folder) {
    auto it = std::find(layers.begin(), layers.end(), folder);
    return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
  };
  const std::regex include_line(R"(^\s*#\s*include\s*"([^"/]+)/([^"]+)\")");
  std::vector<Violation> found;
  const fs::path src = root / "src";
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const fs::path rel = fs::relative(entry.path(), src);
    const int own = rank(rel.begin()->string());
    if (own < 0) continue;
    std::ifstream in(entry.path());
    int line_no = 0;
    for (std::string line; std::getline(in, line);) {
      ++line_no;
      std::smatch m;
      if (!std::regex_search(line, m, include_line)) continue;
      if (rank(m[1].str()) > own) {
        const std::string file = "src/" + rel.generic_string();
        found.push_back(
            {file + ":" + std::to_string(line_no), file, m[1].str() + "/" + m[2].str()});
      }
    }
  }
  std::sort(found.begin(), found.end(),
            [](const Violation& a, const Violation& b) { return a.where < b.where; });
  return found;
}

// "file included" pairs that still reach up and are waiting for an interface of their own.
std::set<std::string> KnownExceptions(const fs::path& list) {
  std::set<std::string> known;
  std::ifstream in(list);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    known.insert(line);
  }
  return known;
}

TEST(LayerOrder, FindsUpwardIncludesWithFileAndLine) {
  qv::test::TempFolder tree;
  tree.WriteFile("src/low/a.h", "#pragma once\n#include \"low/b.h\"\n");
  tree.WriteFile("src/low/deep/c.cpp", "// x\n#include <vector>\n  #include \"high/d.h\"\n");
  tree.WriteFile("src/high/d.h", "#include \"low/a.h\"\n#include \"high/e.h\"\n");
  tree.WriteFile("src/high/f.cpp", "#include \"elsewhere/g.h\"\n");
  auto found = UpwardIncludes(tree.path(), {"low", "high"});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].where, "src/low/deep/c.cpp:3");
  EXPECT_EQ(found[0].included, "high/d.h");
}

TEST(LayerOrder, SourceTreeOnlyLooksDown) {
  const fs::path root = QUORVEL_SOURCE_DIR;
  const auto layers = LayerOrder(root / "CMakeLists.txt");
  ASSERT_GE(layers.size(), 3u) << "no set(QUORVEL_LAYERS ...) in CMakeLists.txt";
  const auto known = KnownExceptions(root / "tests/layout/upward_includes.txt");
  std::set<std::string> seen;
  for (const auto& v : UpwardIncludes(root, layers)) {
    const std::string key = v.file + " " + v.included;
    seen.insert(key);
    if (!known.count(key)) {
      ADD_FAILURE() << v.where << ": includes \"" << v.included
                    << "\" from a higher layer; give the lower layer an interface or event and "
                       "install it from src/game";
    }
  }
  for (const auto& k : known) {
    EXPECT_TRUE(seen.count(k)) << "tests/layout/upward_includes.txt lists \"" << k
                               << "\", which no longer reaches up: drop the line";
  }
}

}  // namespace

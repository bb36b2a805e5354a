#pragma once
// Playing the game page from a script: the answers of a level as the packaged data holds them,
// the letter boxes and board rows of a dump-tree, and the script lines that swipe a word over the
// boxes (down on the first letter, over the others, up on the last).
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace qv::test {

using Json = nlohmann::json;

inline constexpr const char* kLetterBoxPath = "Canvas/GamePage/Wheel/CenterPoint/LetterBox";
inline constexpr const char* kBoardPrefix =
    "Canvas/GamePage/BoardArea/Viewport/Container/Board/Row";
inline constexpr const char* kClearNextPath = "LevelClearDialog/View/Buttons/Next";

// The packaged file as plain JSON, through the content tools' decoder.
inline Json DecodePackaged(const std::string& path) {
  const std::string command = std::string("python3 ") + QUORVEL_SOURCE_DIR +
                              "/tools/content/decode.py " + path + " 2>/dev/null";
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) text.append(buf, n);
    pclose(pipe);
  }
  return Json::parse(text, nullptr, false);
}

// The packaged record of level n (order n, no order offset); null when there is none.
inline Json LevelRecord(int n) {
  static const Json index = DecodePackaged("Travel/index");
  if (!index.is_array() || n < 1 || n > static_cast<int>(index.size())) return nullptr;
  const int id = index[n - 1][0].get<int>();
  const int pack = index[n - 1][1].get<int>();
  const Json levels = DecodePackaged("Travel/" + std::to_string(pack));
  const std::string key = std::to_string(id);
  if (!levels.is_object() || !levels.contains(key)) return nullptr;
  return levels[key];
}

inline std::vector<std::string> LevelAnswers(int n) {
  const Json level = LevelRecord(n);
  if (!level.is_object()) return {};
  return level["answers"].get<std::vector<std::string>>();
}

struct WheelBox {
  std::string letter;
  float x, y;  // centre, canvas units
};

inline std::vector<WheelBox> WheelBoxes(const Json& dump) {
  std::vector<WheelBox> out;
  for (const Json& o : dump["objects"]) {
    if (o["path"] != kLetterBoxPath || !o.contains("rect")) continue;
    const Json& r = o["rect"];
    out.push_back({o.value("text", ""), r["x"].get<float>() + r["width"].get<float>() / 2,
                   r["y"].get<float>() + r["height"].get<float>() / 2});
  }
  return out;
}

// Every board row's shown letters, rows in board order ("" cells left out).
inline std::vector<std::string> BoardRows(const Json& dump) {
  std::vector<std::string> rows;
  const std::string prefix = kBoardPrefix;
  for (const Json& o : dump["objects"]) {
    const std::string path = o["path"];
    if (path.rfind(prefix, 0) != 0) continue;
    const size_t slash = path.find('/', prefix.size());
    if (slash == std::string::npos || path.size() < 13 ||
        path.compare(path.size() - 13, 13, "/Frame/Letter") != 0) {
      continue;
    }
    const size_t row = std::stoul(path.substr(prefix.size(), slash - prefix.size()));
    if (rows.size() <= row) rows.resize(row + 1);
    rows[row] += o.value("text", "");
  }
  return rows;
}

inline bool HasObject(const Json& dump, const std::string& path) {
  for (const Json& o : dump["objects"]) {
    if (o["path"] == path) return true;
  }
  return false;
}

// The lines that swipe `word` over the boxes (each box used once); empty when the wheel lacks a
// letter of it.
inline std::string SwipeLines(const std::string& word, const std::vector<WheelBox>& boxes) {
  std::vector<const WheelBox*> path;
  std::vector<bool> used(boxes.size(), false);
  for (char c : word) {
    const WheelBox* found = nullptr;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (!used[i] && boxes[i].letter.size() == 1 && boxes[i].letter[0] == c) {
        used[i] = true;
        found = &boxes[i];
        break;
      }
    }
    if (!found) return {};
    path.push_back(found);
  }
  std::ostringstream s;
  s << "down " << path[0]->x << " " << path[0]->y << "\n";
  for (size_t i = 1; i < path.size(); ++i) {
    s << "move " << (path[i - 1]->x + path[i]->x) / 2 << " " << (path[i - 1]->y + path[i]->y) / 2
      << "\nmove " << path[i]->x << " " << path[i]->y << "\nmove " << path[i]->x << " "
      << path[i]->y << "\n";
  }
  s << "up " << path.back()->x << " " << path.back()->y << "\n";
  return s.str();
}

}  // namespace qv::test

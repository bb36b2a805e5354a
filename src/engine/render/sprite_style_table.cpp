/*
 * Turns the JSON text of the style table into SpriteStyle values and keeps them by name. Parse
 * checks the outer shape of the document, then hands each entry to ParseStyle, which reads the
 * style-wide fields and calls ParseLayer for its layers. The small readers above them share one
 * convention: an absent optional key keeps the default, while a value of the wrong type throws
 * StyleError. Parse catches per entry, so a throw costs that one style and becomes a line in
 * errors_. Find and Names read what the last Parse or LoadFile left behind.
 */
#include "engine/render/sprite_style_table.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/render/color_names.h"
#include "engine/render/shadow_style.h"

namespace qv {
namespace {

using nlohmann::json;

// Thrown only inside this file and caught per entry.
struct StyleError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Only a missing key falls back; a key that is present with null or a string throws, so a typo in
// the value is reported rather than drawn with the default.
float Number(const json& j, const char* key, float fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_number()) throw StyleError(std::string("\"") + key + "\" is not a number");
  return it->get<float>();
}

Vector2 Pair(const json& j, const char* key, Vector2 fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
    throw StyleError(std::string("\"") + key + "\" is not a pair of numbers");
  }
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// Both a wrong type and a name that cannot be resolved throw, so no layer is stored with a colour
// that was only guessed.
Color ColorValue(const json& j) {
  if (!j.is_string()) throw StyleError("colour is not a string");
  auto c = ColorNames::Parse(j.get<std::string>());
  if (!c) throw StyleError("unknown colour \"" + j.get<std::string>() + "\"");
  return *c;
}

// A shadow without a colour takes the one named "shadow", so it follows the game's look.
Color DefaultShadowColor() { return ColorNames::ByName("shadow").value_or(Color(0, 0, 0, 0.35f)); }

// A number for all four edges or [left, top, right, bottom].
SpriteEdges Edges(const json& j) {
  if (j.is_number()) {
    float v = j.get<float>();
    return {v, v, v, v};
  }
  if (j.is_array() && j.size() == 4) {
    for (const auto& v : j) {
      if (!v.is_number()) throw StyleError("edges must be numbers");
    }
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
  }
  throw StyleError("edges must be a number or [left, top, right, bottom]");
}

// Names are matched exactly, in lower case; "Circle" is an unknown shape.
SpriteShape ShapeValue(const json& j) {
  if (!j.is_string()) throw StyleError("\"shape\" is not a string");
  const std::string s = j.get<std::string>();
  if (s == "roundrect") return SpriteShape::kRoundRect;
  if (s == "circle") return SpriteShape::kCircle;
  if (s == "ring") return SpriteShape::kRing;
  if (s == "capsule") return SpriteShape::kCapsule;
  if (s == "star") return SpriteShape::kStar;
  if (s == "segment") return SpriteShape::kSegment;
  throw StyleError("unknown shape \"" + s + "\"");
}

// Fields are read whatever the shape is, so a bad "points" rejects a circle too. Keys that are not
// looked up here are ignored without an error.
SpriteLayer ParseLayer(const json& j) {
  if (!j.is_object()) throw StyleError("layer is not an object");
  SpriteLayer l;
  if (auto it = j.find("shape"); it != j.end()) l.shape = ShapeValue(*it);
  if (auto it = j.find("inset"); it != j.end()) l.inset = Edges(*it);
  l.radius = Number(j, "radius", l.radius);
  l.thickness = Number(j, "thickness", l.thickness);
  // Clamping comes before the cast, so the conversion to int stays in range; the cast then drops
  // the fraction. 2 becomes 3, 5.9 becomes 5 and 100 becomes 32.
  l.points = static_cast<int>(std::clamp(Number(j, "points", 5.f), 3.f, 32.f));
  l.innerRatio = Number(j, "innerRatio", l.innerRatio);
  l.from = Pair(j, "from", l.from);
  l.to = Pair(j, "to", l.to);
  l.width = Number(j, "width", l.width);
  if (auto it = j.find("fill"); it != j.end()) l.fill = ColorValue(*it);
  if (auto it = j.find("gradient"); it != j.end()) {
    if (!it->is_array() || it->size() != 2) throw StyleError("\"gradient\" needs two colours");
    // The flag is set only by this key, and fill keeps its own value beside the gradient colours.
    l.gradient = true;
    l.gradientFrom = ColorValue((*it)[0]);
    l.gradientTo = ColorValue((*it)[1]);
  }
  l.gradientAngle = Number(j, "gradientAngle", l.gradientAngle);
  if (auto it = j.find("stroke"); it != j.end()) {
    if (!it->is_object()) throw StyleError("\"stroke\" is not an object");
    l.strokeWidth = Number(*it, "width", 0);
    if (auto c = it->find("color"); c != it->end()) l.strokeColor = ColorValue(*c);
  }
  return l;
}

SpriteStyle ParseStyle(const std::string& name, const json& j) {
  if (!j.is_object()) throw StyleError("style is not an object");
  SpriteStyle s;
  // The stored name carries the "Sprites/" prefix, while the table's key stays bare: "panel" is
  // looked up as "panel" but its style is named "Sprites/panel".
  s.name = "Sprites/" + name;
  s.size = Pair(j, "size", s.size);
  if (s.size.x < 1 || s.size.y < 1 || s.size.x > 4096 || s.size.y > 4096) {
    throw StyleError("\"size\" must be 1..4096 texels");
  }
  s.pixelsPerUnit = Number(j, "pixelsPerUnit", s.pixelsPerUnit);
  if (s.pixelsPerUnit <= 0) throw StyleError("\"pixelsPerUnit\" must be above 0");
  // True means automatic borders, false means none, and a number or four-element array gives
  // explicit ones. With no key the struct's default, automatic, stands.
  if (auto it = j.find("slice"); it != j.end()) {
    if (it->is_boolean()) {
      s.slice = it->get<bool>() ? SpriteStyle::Slice::kAuto : SpriteStyle::Slice::kNone;
    } else {
      s.slice = SpriteStyle::Slice::kExplicit;
      s.border = Edges(*it);
    }
  }
  if (auto it = j.find("shadow"); it != j.end()) {
    s.shadow = true;
    if (it->is_string()) {
      // The named shadow is copied into the style. The blur checks below apply only to shadows
      // written out as an object.
      auto named = ShadowStyles::ByName(it->get<std::string>());
      if (!named) throw StyleError("unknown shadow \"" + it->get<std::string>() + "\"");
      s.shadowStyle = *named;
    } else if (it->is_object()) {
      s.shadowStyle.offset = Pair(*it, "offset", {});
      s.shadowStyle.blur = std::max(0.f, Number(*it, "blur", 0));
      // The contains test must come first: the JSON value is const here, and indexing a const
      // object with an absent key is undefined in this library.
      s.shadowStyle.color =
          it->contains("color") ? ColorValue((*it)["color"]) : DefaultShadowColor();
      if (s.shadowStyle.blur > 256) throw StyleError("shadow blur above 256");
    } else {
      throw StyleError("\"shadow\" must be a shadow's name or an object");
    }
  }
  if (auto it = j.find("layers"); it != j.end()) {
    if (!it->is_array() || it->empty()) throw StyleError("\"layers\" must be a non-empty array");
    for (const auto& layer : *it) s.layers.push_back(ParseLayer(layer));
  } else {
    // The same object is read twice, once for style keys and once for layer keys, so the two sets
    // of key names must not clash.
    s.layers.push_back(ParseLayer(j));  // a one-layer style keeps its shape at the top level
  }
  return s;
}

}  // namespace

bool SpriteStyleTable::Parse(std::string_view json_text) {
  styles_.clear();
  errors_.clear();
  // The last argument turns off exceptions, so malformed text comes back as a discarded value and
  // is handled by the test below.
  json root = json::parse(json_text.begin(), json_text.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    errors_.push_back("styles: not a JSON object");
    return false;
  }
  auto it = root.find("styles");
  if (it == root.end() || !it->is_object()) {
    errors_.push_back("styles: no \"styles\" object");
    return false;
  }
  for (const auto& [name, entry] : it->items()) {
    try {
      // ParseStyle finishes before anything is inserted, so a failing entry leaves no half-filled
      // style in the map.
      styles_.emplace(name, ParseStyle(name, entry));
    } catch (const std::exception& e) {
      errors_.push_back("styles: " + name + ": " + e.what());
    }
  }
  return true;
}

bool SpriteStyleTable::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // An unreadable file also empties the table, so styles from an earlier load do not linger
    // after a failure.
    styles_.clear();
    errors_ = {"styles: cannot read " + path};
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str());
}

// The pointer refers into the map and stays valid until the next Parse or LoadFile clears it. The
// string_view is compared directly, without building a std::string.
const SpriteStyle* SpriteStyleTable::Find(std::string_view name) const {
  auto it = styles_.find(name);
  return it == styles_.end() ? nullptr : &it->second;
}

// Names come out in the map's sorted order, not in file order.
std::vector<std::string> SpriteStyleTable::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, style] : styles_) names.push_back(name);
  return names;
}

}  // namespace qv

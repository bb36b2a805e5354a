/*
 * Parses JSON text in two passes and writes documents back as compact text. The first pass runs a
 * SAX handler that counts open containers; the second builds the tree, and only for text the first
 * pass accepted to its end. The writer keeps its place in a vector of frames instead of calling
 * itself, so a deep document costs heap rather than call stack.
 */
#include "json_text.h"

#include <utility>
#include <vector>

namespace qvs {
namespace {

// Counts depth on the way through and stops the parse at the first level too deep, before the
// library builds (or, on its recursive paths, walks) anything that deep.
class DepthCheck : public nlohmann::json_sax<Json> {
 public:
  explicit DepthCheck(int max_depth) : max_depth_(max_depth) {}
  std::string error;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Open(); }
  bool start_array(std::size_t) override { return Open(); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t&) override { return true; }
  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    error = ex.what();
    return false;
  }

 private:
  // The limit is inclusive: with a maximum of 2, [[1]] passes, while the third bracket of [[[1]]]
  // makes the depth 3 and ends the parse. The message is set here because a handler that returns
  // false stops the parser without a call to parse_error.
  bool Open() {
    if (++depth_ > max_depth_) {
      error = "nesting deeper than " + std::to_string(max_depth_);
      return false;
    }
    return true;
  }
  bool Close() {
    --depth_;
    return true;
  }
  int depth_ = 0;
  int max_depth_;
};

void WriteScalar(const Json& v, std::string& out) {
  out += v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error, int max_depth) {
  DepthCheck check(max_depth);
  if (!Json::sax_parse(text.begin(), text.end(), &check)) {
    if (error) *error = check.error.empty() ? "not JSON" : check.error;
    return std::nullopt;
  }
  // With exceptions turned off, a failure comes back as a discarded value instead of a throw.
  Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) {
    if (error) *error = "not JSON";
    return std::nullopt;
  }
  return doc;
}

std::string WriteJson(const Json& doc) {
  struct Frame {
    const Json* node;
    Json::const_iterator next;
    bool first = true;
  };
  std::string out;
  std::vector<Frame> stack;
  auto enter = [&](const Json& v) {
    if (v.is_object() || v.is_array()) {
      out += v.is_object() ? '{' : '[';
      stack.push_back({&v, v.cbegin()});
    } else {
      WriteScalar(v, out);
    }
  };
  enter(doc);
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next == f.node->cend()) {
      out += f.node->is_object() ? '}' : ']';
      stack.pop_back();
      continue;
    }
    if (!f.first) out += ',';
    f.first = false;
    // The iterator steps on before the child is entered, so this frame resumes at the next sibling
    // once the child's frame is popped.
    auto it = f.next++;
    if (f.node->is_object()) {
      // The key is wrapped as a JSON string so that it gets the same quoting, escaping and UTF-8
      // replacement as a value.
      WriteScalar(Json(it.key()), out);
      out += ':';
    }
    enter(*it);  // may grow the stack: f is not used after this
  }
  return out;
}

}  // namespace qvs

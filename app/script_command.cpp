/*
 * Turns one line of text into a ScriptCommand, an error message or nothing. ParseScriptLine trims
 * the line, matches its first word against kNames and cuts the rest into arguments with ReadToken;
 * a switch on the kind then checks their number and converts them into the command's fields.
 * expect-text leaves this path early because its text may hold unquoted blanks. A failure comes
 * back as a fresh ScriptLine from Fail that carries only the message, so a half-filled command
 * does not escape. Nothing is remembered between calls, so each line stands on its own.
 */
#include "script_command.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace qv {
namespace {

using Kind = ScriptCommand::Kind;

struct KindName {
  Kind kind;
  std::string_view name;
};

// Read in both directions: ParseScriptLine finds a kind by its name, NameOf a name by its kind. A
// kind without a row could not be written in a script, and NameOf would give "?" for it.
constexpr KindName kNames[] = {
    {Kind::kFrames, "frames"},
    {Kind::kWait, "wait"},
    {Kind::kDown, "down"},
    {Kind::kMove, "move"},
    {Kind::kUp, "up"},
    {Kind::kTap, "tap"},
    {Kind::kTapObject, "tap-object"},
    {Kind::kKey, "key"},
    {Kind::kType, "type"},
    {Kind::kTilt, "tilt"},
    {Kind::kScreenshot, "screenshot"},
    {Kind::kDumpTree, "dump-tree"},
    {Kind::kDumpPrefs, "dump-prefs"},
    {Kind::kDumpClipboard, "dump-clipboard"},
    {Kind::kExpectText, "expect-text"},
    {Kind::kWaitFor, "wait-for"},
    {Kind::kClockForward, "clock-forward"},
    {Kind::kQuit, "quit"},
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A '\r' is dropped only at the ends; elsewhere IsBlank does not count it, so it stays inside its
// argument.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (IsBlank(s.front()) || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Reads one argument from the front of `rest` (leading blanks already skipped). Quoted arguments
// keep their blanks; \" and \\ are the only escapes.
bool ReadToken(std::string_view& rest, std::string* out, std::string* error) {
  out->clear();
  // False with an empty *error means that no argument was left, which lets the caller word its own
  // message; a malformed argument sets *error.
  if (rest.empty()) return false;
  if (rest.front() != '"') {
    // Quotes and backslashes are ordinary characters once an argument has begun without a quote:
    // ab"c d" reads as the two arguments ab"c and d".
    size_t end = 0;
    while (end < rest.size() && !IsBlank(rest[end])) ++end;
    out->assign(rest.substr(0, end));
    rest.remove_prefix(end);
    return true;
  }
  size_t i = 1;
  for (; i < rest.size(); ++i) {
    char c = rest[i];
    // A backslash before any other character stays as it is, so "a\n" in quotes yields three
    // characters: a, the backslash and n. An escaped quote does not close the argument.
    if (c == '\\' && i + 1 < rest.size() && (rest[i + 1] == '"' || rest[i + 1] == '\\')) {
      out->push_back(rest[++i]);
    } else if (c == '"') {
      break;
    } else {
      out->push_back(c);
    }
  }
  if (i >= rest.size()) {
    *error = "unterminated quoted argument";
    return false;
  }
  rest.remove_prefix(i + 1);
  // Refuses "a"b outright instead of guessing whether one or two arguments were meant.
  if (!rest.empty() && !IsBlank(rest.front())) {
    *error = "a quoted argument must be followed by a blank";
    return false;
  }
  return true;
}

void SkipBlanks(std::string_view& rest) {
  while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
}

bool ParseFloat(const std::string& s, double* out) {
  if (s.empty()) return false;
  const char* begin = s.data();
  if (*begin == '+') ++begin;  // from_chars takes no plus sign
  double v = 0;
  auto [ptr, ec] = std::from_chars(begin, s.data() + s.size(), v);
  // The number must use up the whole text, so "1.5s" fails. from_chars also reads "inf" and "nan",
  // which isfinite turns away.
  if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

// A coordinate or tilt: a number that still is one as a float.
bool ParseCoordinate(const std::string& s, float* out) {
  double v = 0;
  // The range is tested before the cast, since converting a double beyond float's range is
  // undefined: 1e39 is a fine double but fails here.
  if (!ParseFloat(s, &v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
  *out = static_cast<float>(v);
  return true;
}

bool ParseCount(const std::string& s, int* out) {
  int v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // "2.5" stops at the dot and fails, 3000000000 does not fit an int and fails, and "+3" fails too
  // because from_chars takes no plus sign.
  if (s.empty() || ec != std::errc() || ptr != s.data() + s.size() || v < 0) return false;
  *out = v;
  return true;
}

ScriptLine Fail(std::string why) {
  ScriptLine line;
  line.error = std::move(why);
  return line;
}

}  // namespace

std::string_view ScriptCommand::NameOf(Kind kind) {
  for (const auto& n : kNames) {
    if (n.kind == kind) return n.name;
  }
  return "?";
}

ScriptLine ParseScriptLine(std::string_view raw) {
  std::string_view rest = TrimBlanks(raw);
  // Neither command nor error is set here, which the runner skips. '#' counts only at the start:
  // "frames 5 # x" has three arguments and is refused.
  if (rest.empty() || rest.front() == '#') return {};

  size_t word_end = 0;
  while (word_end < rest.size() && !IsBlank(rest[word_end])) ++word_end;
  std::string_view word = rest.substr(0, word_end);
  rest.remove_prefix(word_end);
  SkipBlanks(rest);

  const KindName* found = nullptr;
  for (const auto& n : kNames) {
    if (n.name == word) found = &n;
  }
  if (!found) return Fail("unknown command \"" + std::string(word) + "\"");

  ScriptCommand cmd;
  cmd.kind = found->kind;
  const std::string name(found->name);

  // expect-text: PATH, then the rest of the line as the text.
  if (cmd.kind == Kind::kExpectText) {
    std::string error;
    // Two cases share the usage message: nothing followed the command word, or the path was
    // written as "". A malformed quote keeps ReadToken's own message.
    if (!ReadToken(rest, &cmd.path, &error) || cmd.path.empty()) {
      return Fail(error.empty() ? "expect-text needs PATH and TEXT" : error);
    }
    SkipBlanks(rest);
    if (rest.empty()) return Fail("expect-text needs PATH and TEXT (\"\" for an empty text)");
    // The first character decides. Unquoted text is taken whole, inner blanks and quotes included,
    // so say "hi" stays as written; its trailing blanks went with TrimBlanks at the top.
    if (rest.front() == '"') {
      if (!ReadToken(rest, &cmd.text, &error)) return Fail(error);
      SkipBlanks(rest);
      if (!rest.empty()) return Fail("expect-text: unexpected text after the quoted TEXT");
    } else {
      cmd.text.assign(rest);
    }
    ScriptLine line;
    line.command = std::move(cmd);
    return line;
  }

  std::vector<std::string> args;
  // rest starts at a non-blank on each pass, so a false from ReadToken here means a malformed
  // argument and comes with a message. A quoted empty argument still counts as one.
  while (!rest.empty()) {
    std::string token, error;
    if (!ReadToken(rest, &token, &error)) return Fail(error);
    args.push_back(std::move(token));
    SkipBlanks(rest);
  }

  // Gives an empty string when the count fits, else the whole message: "tap 5" yields "tap:
  // missing argument (usage: tap X Y)".
  auto arity = [&](size_t min, size_t max, std::string_view usage) -> std::string {
    if (args.size() >= min && args.size() <= max) return {};
    return name + (args.size() < min ? ": missing argument" : ": too many arguments") +
           " (usage: " + std::string(usage) + ")";
  };

  std::string err;
  switch (cmd.kind) {
    case Kind::kFrames:
      if (!(err = arity(1, 1, "frames N")).empty()) return Fail(err);
      if (!ParseCount(args[0], &cmd.frames)) {
        return Fail("frames: \"" + args[0] + "\" is not a whole number of 0 or more");
      }
      break;
    case Kind::kWait:
      if (!(err = arity(1, 1, "wait SECONDS")).empty()) return Fail(err);
      if (!ParseFloat(args[0], &cmd.seconds) || cmd.seconds < 0) {
        return Fail("wait: \"" + args[0] + "\" is not a number of seconds of 0 or more");
      }
      if (cmd.seconds > ScriptCommand::kMaxWaitSeconds) {
        return Fail("wait: \"" + args[0] + "\" is longer than " +
                    std::to_string(static_cast<int>(ScriptCommand::kMaxWaitSeconds)) +
                    " seconds (a day of game time)");
      }
      break;
    case Kind::kDown:
    case Kind::kMove:
    case Kind::kUp:
    case Kind::kTap: {
      if (!(err = arity(2, 2, name + " X Y")).empty()) return Fail(err);
      for (int i = 0; i < 2; ++i) {
        if (!ParseCoordinate(args[i], i == 0 ? &cmd.x : &cmd.y)) {
          return Fail(name + ": \"" + args[i] + "\" is not a number");
        }
      }
      break;
    }
    case Kind::kTilt: {
      if (!(err = arity(1, 2, "tilt X [Y]")).empty()) return Fail(err);
      // Leaving Y out means level on that axis, not "as before": the runner hands both values to
      // the input on each tilt.
      cmd.y = 0;
      if (!ParseCoordinate(args[0], &cmd.x)) {
        return Fail("tilt: \"" + args[0] + "\" is not a number");
      }
      if (args.size() > 1 && !ParseCoordinate(args[1], &cmd.y)) {
        return Fail("tilt: \"" + args[1] + "\" is not a number");
      }
      break;
    }
    case Kind::kTapObject:
      if (!(err = arity(1, 1, "tap-object PATH")).empty()) return Fail(err);
      cmd.path = args[0];
      if (cmd.path.empty()) return Fail("tap-object: empty PATH");
      break;
    case Kind::kWaitFor:
      if (!(err = arity(1, 2, "wait-for PATH [SECONDS]")).empty()) return Fail(err);
      cmd.path = args[0];
      if (cmd.path.empty()) return Fail("wait-for: empty PATH");
      cmd.seconds = ScriptCommand::kDefaultWaitForSeconds;
      // The default stands unless a second argument is given. Zero is refused here, though wait
      // accepts it.
      if (args.size() > 1 && (!ParseFloat(args[1], &cmd.seconds) || cmd.seconds <= 0 ||
                              cmd.seconds > ScriptCommand::kMaxWaitSeconds)) {
        return Fail("wait-for: \"" + args[1] + "\" is not a number of seconds above 0 and up to " +
                    std::to_string(static_cast<int>(ScriptCommand::kMaxWaitSeconds)));
      }
      break;
    case Kind::kClockForward:
      if (!(err = arity(1, 1, "clock-forward SECONDS")).empty()) return Fail(err);
      if (!ParseFloat(args[0], &cmd.seconds) || cmd.seconds < 0 ||
          cmd.seconds > ScriptCommand::kMaxClockForwardSeconds) {
        return Fail("clock-forward: \"" + args[0] +
                    "\" is not a number of seconds from 0 to a year");
      }
      break;
    case Kind::kKey:
      if (!(err = arity(1, 1, "key NAME")).empty()) return Fail(err);
      cmd.text = args[0];
      if (cmd.text.empty()) return Fail("key: empty NAME");
      break;
    case Kind::kType:
      if (!(err = arity(1, 1, "type TEXT")).empty()) return Fail(err);
      // Empty text is accepted, unlike the empty name refused for key.
      cmd.text = args[0];
      break;
    case Kind::kScreenshot:
    case Kind::kDumpTree:
    case Kind::kDumpPrefs:
    case Kind::kDumpClipboard:
      if (!(err = arity(1, 1, name + " FILE")).empty()) return Fail(err);
      cmd.path = args[0];
      if (cmd.path.empty()) return Fail(name + ": empty FILE");
      break;
    case Kind::kQuit:
      if (!(err = arity(0, 0, "quit")).empty()) return Fail(err);
      break;
    case Kind::kExpectText:
      break;  // handled above
  }
  ScriptLine line;
  line.command = std::move(cmd);
  return line;
}

}  // namespace qv

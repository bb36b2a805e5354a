// The automation line parser: what each command accepts, and that every malformed line is refused
// with a reason instead of being half-run.
#include "script_command.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

using Kind = ScriptCommand::Kind;

// One accepted line and the fields it must produce. Rows are filled by position, so the member
// order matters to the whole table. Fields left out keep their defaults and are still compared,
// which catches a command that fills a field it should leave alone.
struct GoodLine {
  const char* line;
  Kind kind;
  int frames = 0;
  // Also holds the timeout of wait-for and the amount of clock-forward.
  double seconds = 0;
  // Screen commands use both values; tilt reuses them for its one or two numbers.
  float x = 0, y = 0;
  // An object path or an output file, depending on the command.
  const char* path = "";
  // The key name for key, the typed text for type and the expected text for expect-text.
  const char* text = "";
};

// Lets each table row run as its own test. The name has to match in TEST_P and in the
// instantiation below.
class ScriptParserGood : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ScriptParserGood, ParsesFields) {
  const GoodLine& c = GetParam();
  ScriptLine parsed = ParseScriptLine(c.line);
  // These two checks are ASSERTs because the command is dereferenced next. The field checks are
  // EXPECTs, so one run reports every field that differs.
  ASSERT_TRUE(parsed.ok()) << c.line << ": " << parsed.error;
  ASSERT_TRUE(parsed.command.has_value()) << c.line;
  const ScriptCommand& cmd = *parsed.command;
  EXPECT_EQ(cmd.kind, c.kind) << c.line;
  EXPECT_EQ(cmd.frames, c.frames) << c.line;
  EXPECT_DOUBLE_EQ(cmd.seconds, c.seconds) << c.line;
  EXPECT_FLOAT_EQ(cmd.x, c.x) << c.line;
  EXPECT_FLOAT_EQ(cmd.y, c.y) << c.line;
  EXPECT_EQ(cmd.path, c.path) << c.line;
  EXPECT_EQ(cmd.text, c.text) << c.line;
}

// Besides plain uses, the rows pin the edges: 0 and 86400 seconds are accepted, tabs and a
// trailing carriage return are dropped, and numbers may carry a plus sign or an exponent, so 1e2
// reads as 100. A tilt with one number leaves y at 0, and wait-for without a time gets 10 seconds.
// A quoted path with a blank stays one argument. Rows are numbered by position, so one inserted in
// the middle shifts the test names after it.
INSTANTIATE_TEST_SUITE_P(
    Commands, ScriptParserGood,
    ::testing::Values(
        GoodLine{"frames 0", Kind::kFrames, 0}, GoodLine{"frames 120", Kind::kFrames, 120},
        GoodLine{"  frames\t3  \r", Kind::kFrames, 3}, GoodLine{"wait 1.5", Kind::kWait, 0, 1.5},
        GoodLine{"wait 0", Kind::kWait, 0, 0}, GoodLine{"wait 86400", Kind::kWait, 0, 86400},
        GoodLine{"down 540 960", Kind::kDown, 0, 0, 540, 960},
        GoodLine{"move -10.5 +20", Kind::kMove, 0, 0, -10.5f, 20},
        GoodLine{"up 1e2 0", Kind::kUp, 0, 0, 100, 0},
        GoodLine{"tap 540 1440", Kind::kTap, 0, 0, 540, 1440},
        GoodLine{"tap-object Canvas/Buttons/TapButton", Kind::kTapObject, 0, 0, 0, 0,
                 "Canvas/Buttons/TapButton"},
        GoodLine{"tap-object \"Canvas/Play Button\"", Kind::kTapObject, 0, 0, 0, 0,
                 "Canvas/Play Button"},
        GoodLine{"key escape", Kind::kKey, 0, 0, 0, 0, "", "escape"},
        GoodLine{"type \"Owls  Nest\"", Kind::kType, 0, 0, 0, 0, "", "Owls  Nest"},
        GoodLine{"tilt 0.6", Kind::kTilt, 0, 0, 0.6f, 0},
        GoodLine{"tilt -0.3 0.2", Kind::kTilt, 0, 0, -0.3f, 0.2f},
        GoodLine{"screenshot build/shot.png", Kind::kScreenshot, 0, 0, 0, 0, "build/shot.png"},
        GoodLine{"dump-tree \"my tree.json\"", Kind::kDumpTree, 0, 0, 0, 0, "my tree.json"},
        GoodLine{"dump-prefs p.json", Kind::kDumpPrefs, 0, 0, 0, 0, "p.json"},
        GoodLine{"dump-clipboard c.txt", Kind::kDumpClipboard, 0, 0, 0, 0, "c.txt"},
        // The text is the rest of the line, inner blanks kept, outer ones dropped.
        GoodLine{"expect-text Canvas/Counter Taps: 1  ", Kind::kExpectText, 0, 0, 0, 0,
                 "Canvas/Counter", "Taps: 1"},
        // Quotes keep outer blanks, allow an empty text and escape quotes.
        GoodLine{"expect-text A/B \" padded \"", Kind::kExpectText, 0, 0, 0, 0, "A/B", " padded "},
        GoodLine{"expect-text A/B \"\"", Kind::kExpectText, 0, 0, 0, 0, "A/B", ""},
        GoodLine{R"(expect-text A "say \"hi\" \\o/")", Kind::kExpectText, 0, 0, 0, 0, "A",
                 R"(say "hi" \o/)"},
        // Unquoted text is taken as it stands, quotes inside included.
        GoodLine{"expect-text A 5 \"coins\"", Kind::kExpectText, 0, 0, 0, 0, "A", "5 \"coins\""},
        GoodLine{"wait-for Canvas/HomePage/LogOutButton", Kind::kWaitFor, 0, 10, 0, 0,
                 "Canvas/HomePage/LogOutButton"},
        GoodLine{"wait-for A/B 2.5", Kind::kWaitFor, 0, 2.5, 0, 0, "A/B"},
        GoodLine{"clock-forward 300", Kind::kClockForward, 0, 300, 0, 0},
        GoodLine{"quit", Kind::kQuit}));

// A third outcome beside a command and an error: parsing succeeds but yields nothing to run.
// Callers therefore have to check for a command even when ok() is true.
TEST(ScriptParser, BlankAndCommentLinesAreNoCommands) {
  for (const char* line : {"", "   ", "\t\r", "# a comment", "   # indented comment"}) {
    ScriptLine parsed = ParseScriptLine(line);
    // The quotes around the line make blank input visible in a failure message.
    EXPECT_TRUE(parsed.ok()) << '"' << line << '"';
    EXPECT_FALSE(parsed.command.has_value()) << '"' << line << '"';
  }
}

// One refused line and the reason it must give.
struct BadLine {
  const char* line;
  // Matched as a substring, so the rest of the message can be reworded without touching the table.
  // An empty reason would match every error.
  const char* reason;  // part of the error text
};

class ScriptParserBad : public ::testing::TestWithParam<BadLine> {};

// A refused line must also carry no command, so nothing of it can be run by mistake.
TEST_P(ScriptParserBad, RefusesWithReason) {
  const BadLine& c = GetParam();
  ScriptLine parsed = ParseScriptLine(c.line);
  EXPECT_FALSE(parsed.ok()) << c.line;
  EXPECT_FALSE(parsed.command.has_value()) << c.line;
  // The actual error is printed, since a line refused for a different reason fails here too.
  EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << c.line << " gave: " << parsed.error;
}

// Many rows sit just past an accepted limit: 86400.5 seconds against 86400, or 1e39, which exceeds
// the largest float of about 3.4e38. The value nan is refused as well, although number parsers
// commonly accept it. Zero is valid for wait but not as the timeout of wait-for. Surplus arguments
// are errors rather than being ignored, so "quit now" does not quit.
INSTANTIATE_TEST_SUITE_P(
    Errors, ScriptParserBad,
    ::testing::Values(
        BadLine{"jump 3", "unknown command \"jump\""},
        BadLine{"Frames 3", "unknown command"},  // names are case-sensitive
        BadLine{"frames", "missing argument"}, BadLine{"frames 1 2", "too many arguments"},
        BadLine{"frames -1", "not a whole number"}, BadLine{"frames 2.5", "not a whole number"},
        BadLine{"frames 99999999999", "not a whole number"}, BadLine{"wait -1", "seconds"},
        BadLine{"wait nan", "seconds"}, BadLine{"wait inf", "seconds"},
        BadLine{"wait 1e300", "longer than 86400 seconds"},
        BadLine{"wait 86400.5", "longer than 86400 seconds"},
        BadLine{"tap 1e39 5", "\"1e39\" is not a number"},  // no float holds it
        BadLine{"tilt 0 -1e39", "\"-1e39\" is not a number"}, BadLine{"tap 10", "missing argument"},
        BadLine{"tap 10 y", "\"y\" is not a number"}, BadLine{"down 1 2 3", "too many arguments"},
        BadLine{"tilt", "missing argument"}, BadLine{"tilt left", "not a number"},
        BadLine{"key", "missing argument"}, BadLine{"tap-object", "missing argument"},
        BadLine{"tap-object \"Canvas/Open", "unterminated"},
        BadLine{"screenshot", "missing argument"},
        BadLine{"screenshot a.png b.png", "too many arguments"},
        BadLine{"dump-tree \"\"", "empty FILE"}, BadLine{"expect-text", "needs PATH and TEXT"},
        BadLine{"expect-text Canvas/Counter", "needs PATH and TEXT"},
        BadLine{"expect-text A \"x\" y", "after the quoted TEXT"},
        BadLine{"wait-for", "missing argument"}, BadLine{"wait-for A 0", "above 0"},
        BadLine{"wait-for A 1e300", "above 0"}, BadLine{"wait-for A 1 2", "too many arguments"},
        BadLine{"clock-forward", "missing argument"},
        BadLine{"clock-forward -1", "from 0 to a year"},
        BadLine{"clock-forward 1e12", "from 0 to a year"},
        BadLine{"quit now", "too many arguments"}, BadLine{"type", "missing argument"}));

// Feeds the names from NameOf back into the parser. The kinds are listed by hand, so a new one is
// covered only after it is added here.
TEST(ScriptParser, EveryKindHasItsProtocolName) {
  // The names the parser accepts are the names NameOf reports, so error texts and docs agree.
  for (Kind k :
       {Kind::kFrames, Kind::kWait, Kind::kDown, Kind::kMove, Kind::kUp, Kind::kTap,
        Kind::kTapObject, Kind::kKey, Kind::kType, Kind::kTilt, Kind::kScreenshot, Kind::kDumpTree,
        Kind::kDumpPrefs, Kind::kExpectText, Kind::kWaitFor, Kind::kClockForward, Kind::kQuit}) {
    std::string name(ScriptCommand::NameOf(k));
    // The bare name has no arguments, so most kinds fail here with a missing argument, and that is
    // accepted.
    ScriptLine parsed = ParseScriptLine(name);
    // Only an unknown command counts as a failure, because it means the two sets of names differ.
    // For quit, which needs no argument, the error is simply empty.
    EXPECT_EQ(parsed.error.find("unknown command"), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace qv

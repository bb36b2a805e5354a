/*
 * Exercises ports, named callable slots whose implementation can be swapped at run time. A call
 * goes to the installed function, else to the fallback, else it yields a default value or does
 * nothing. Live ports are listed in a shared registry, so the checks search it by name rather than
 * count its entries.
 */
#include "engine/util/port.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/util/log.h"

namespace qv {
namespace {

bool Lists(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(PortTest, AnUninstalledPortGivesItsFallbackOrTheDefaultValue) {
  Port<int(int)> doubled("test.doubled", [](int x) { return 2 * x; });
  Port<std::string()> bare("test.bare");
  Port<void()> nothing("test.nothing");
  EXPECT_EQ(doubled(4), 8);
  EXPECT_EQ(bare(), "");
  nothing();  // no fallback and nothing installed: a no-op, not a crash
  EXPECT_TRUE(Lists(PortBase::Unset(), "test.doubled"));

  doubled.Install([](int x) { return x + 1; });
  EXPECT_EQ(doubled(4), 5);
  EXPECT_FALSE(Lists(PortBase::Unset(), "test.doubled"));
  doubled.Reset();
  EXPECT_EQ(doubled(4), 8);
}

TEST(PortTest, AScopedPortPutsBackWhatWasInstalledBefore) {
  Port<int()> answer("test.answer", [] { return 0; });
  answer.Install([] { return 1; });
  {
    ScopedPort scoped(answer, [] { return 2; });
    EXPECT_EQ(answer(), 2);
    {
      // Scopes unwind in reverse order, each restoring what it found: 3 gives way to 2, then 2 to
      // 1.
      ScopedPort inner(answer, [] { return 3; });
      EXPECT_EQ(answer(), 3);
    }
    EXPECT_EQ(answer(), 2);
  }
  EXPECT_EQ(answer(), 1);

  // Empties the port so that the scope has nothing to restore. The fallback does not count as
  // installed.
  answer.Reset();
  {
    ScopedPort scoped(answer, [] { return 5; });
  }
  EXPECT_FALSE(answer.installed());  // nothing was installed, so nothing stays installed
}

TEST(PortTest, APortLeavesTheRegistryWhenItGoes) {
  { Port<void()> brief("test.brief"); }
  const auto all = PortBase::All();
  EXPECT_TRUE(std::none_of(all.begin(), all.end(), [](const PortBase* p) {
    return std::string(p->name()) == "test.brief";
  }));
}

// A function-local static lets the sink, a lambda without captures, reach the list.
std::vector<std::pair<LogLevel, std::string>>& Logged() {
  static std::vector<std::pair<LogLevel, std::string>> lines;
  return lines;
}

// A port left open is debug chatter: named once, at info level, however often start-up runs.
TEST(PortTest, TheOpenPortsAreLoggedOnceAtInfoLevel) {
  Port<void()> open("test.open");
  Port<void()> filled("test.filled");
  filled.Install([] {});
  Log::SetSink([](LogLevel level, const std::string& line) { Logged().emplace_back(level, line); });
  PortBase::LogUnset();
  PortBase::LogUnset();
  Log::SetSink(nullptr);

  int named = 0;
  for (const auto& [level, line] : Logged()) {
    EXPECT_EQ(level, LogLevel::kInfo) << line;
    EXPECT_EQ(line.find("test.filled"), std::string::npos) << line;
    // Counts the lines that mention the port, which works whether a line names one port or
    // several.
    named += line.find("test.open") != std::string::npos;
  }
  EXPECT_EQ(named, 1);
}

}  // namespace
}  // namespace qv

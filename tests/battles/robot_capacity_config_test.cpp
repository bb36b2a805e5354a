// The packaged skill table of the whac-a-mole battle's robots: classes 1 to N without a gap, each
// with options whose think times are positive and whose hits are 0 or 1, a class's options under
// that class, and every class faster and surer than the one below it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/data/json_node.h"

namespace qv {
namespace {

TEST(RobotCapacityConfig, ClassesOneToNGrowStrongerAndHoldUsableOptions) {
  std::ifstream in(std::string(QUORVEL_SOURCE_DIR) +
                   "/assets/Config/robot_capacity_config_beta.json");
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  const JsonNode root = JsonNode::Parse(text.str(), &error);
  ASSERT_TRUE(root.IsObject()) << error;
  const JsonNode& robots = root["robots"];
  ASSERT_GE(robots.Count(), 2u);

  double lastThink = 1e9, lastRight = -1;
  for (size_t i = 0; i < robots.Count(); ++i) {
    const JsonNode& entry = robots[i];
    const int cls = static_cast<int>(i) + 1;
    SCOPED_TRACE("class " + std::to_string(cls));
    EXPECT_EQ(entry["class"].AsInt(), cls) << "classes run from 1 without a gap";
    const JsonNode& options = entry["options"];
    ASSERT_GE(options.Count(), 1u);
    double think = 0, right = 0;
    int thinks = 0, results = 0;
    for (const JsonNode& option : options.Items()) {
      EXPECT_EQ(option["class"].AsInt(), cls);
      const JsonNode& times = option["thinkTime_beta"];
      ASSERT_GE(times.Count(), 1u) << "a robot without think times could never act";
      for (const JsonNode& t : times.Items()) {
        EXPECT_GT(t.AsFloat(), 0.1f);
        EXPECT_LT(t.AsFloat(), 10.f);
        think += t.AsDouble();
        ++thinks;
      }
      for (const JsonNode& r : option["operationResult_beta"].Items()) {
        ASSERT_TRUE(r.IsInteger());
        EXPECT_TRUE(r.AsInt() == 0 || r.AsInt() == 1);
        right += r.AsInt();
        ++results;
      }
    }
    think /= thinks;
    right /= results > 0 ? results : 1;
    EXPECT_LT(think, lastThink) << "a higher class thinks faster";
    EXPECT_GE(right, lastRight) << "and misses no more";
    lastThink = think;
    lastRight = right;
  }
}

}  // namespace
}  // namespace qv

/*
 * Supplies robot opponents for the Boggle battle and keeps the record that decides how strong they
 * are. BoggleEventManager loads a profile table and four stored counters when it is made, turns
 * the counters into a class, and draws three profiles around it. BoggleRobotPlayer then plays one
 * profile: Seek() tells when its current wait is over and moves it on to the next step, and
 * AddScore() adds the points. LevelFinish() updates the counters after a battle, so the next
 * PlanRobotProfiles() call sees the new record.
 */
#include "battles/boggle_robots.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/storage/prefs_store.h"
#include "engine/data/json_node.h"
#include "engine/scene/time.h"
#include "engine/storage/resources.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "services/account/remote_switches.h"

namespace qv {

namespace {

template <class T>
void Shuffle(std::vector<T>& items, Random& random) {
  // Walks down from the last item and swaps each with a random one at or before it. The code
  // relies on Range leaving out its upper bound: i + 1 is one past the last allowed index and
  // reaches items.size() on the first pass.
  for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
    std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(random.Range(0, i + 1))]);
  }
}

// Holds the one owned instance, created on first use of the function. Once ResetInstance() empties
// it, references handed out by an earlier Instance() call no longer point to a live object.
std::unique_ptr<BoggleEventManager>& Slot() {
  static std::unique_ptr<BoggleEventManager> instance;
  return instance;
}

}  // namespace

// ---- BoggleRobotPlayer ----

BoggleRobotPlayer::BoggleRobotPlayer(int order, std::shared_ptr<qv::MatchPlayerInfo> player,
                                     int fullScore)
    : BattlePlayerInfo(order, 0, 0, std::move(player)), fullScore(fullScore) {
  // Starting wait in seconds, used until SetAbility() brings a profile with a think time for the
  // current step.
  thinkDelay = static_cast<float>(Random::Global().Range(4, 9));
}

void BoggleRobotPlayer::SetAbility(std::shared_ptr<const BoggleRobotProfile> profile) {
  // The wait counts from the moment the profile is given, not from construction.
  stepStartTime = Time::realtimeSinceStartup();
  robotCapacity = std::move(profile);
  if (robotCapacity && static_cast<size_t>(stepIndex) < robotCapacity->thinkTime.size()) {
    thinkDelay = robotCapacity->thinkTime[static_cast<size_t>(stepIndex)];
  }
}

void BoggleRobotPlayer::SetStartTime() { stepStartTime = Time::realtimeSinceStartup(); }

bool BoggleRobotPlayer::Seek(double now) {
  // `now` must come from the same clock as Time::realtimeSinceStartup(), since stepStartTime does.
  // A robot that has reached fullScore never gets another turn.
  if (score >= fullScore || now - stepStartTime < thinkDelay) return false;
  ++stepIndex;
  stepStartTime = Time::realtimeSinceStartup();
  // Past the end of thinkTime the last delay stays in force: with {5, 7}, the first word waits 5 s
  // and each later one 7 s.
  if (robotCapacity && static_cast<size_t>(stepIndex) < robotCapacity->thinkTime.size()) {
    thinkDelay = robotCapacity->thinkTime[static_cast<size_t>(stepIndex)];
  }
  return true;
}

void BoggleRobotPlayer::AddScore(int points) {
  // Counts the word even when the cap below swallows its points: at 28 of 30, a word worth 5
  // leaves the score at 30.
  MatchedCount += 1;
  score = std::min(score + points, fullScore);
}

// ---- BoggleEventManager ----

BoggleEventManager& BoggleEventManager::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<BoggleEventManager>();
  return *slot;
}

void BoggleEventManager::ResetInstance() { Slot().reset(); }

BoggleEventManager::BoggleEventManager() {
  LoadRobotProfiles();
  winLevels = PrefsStore::GetFloat(kWinLevelsKey, 0);
  TotalLevelCount = PrefsStore::GetInt(kTotalLevelsKey, 0);
  continuousLoseCount = PrefsStore::GetInt(kLoseKey, 0);
  maxScore = PrefsStore::GetInt(kMaxScoreKey, 0);
}

// Accepts the table as a whole or not at all: one bad profile rejects it, with its index in the
// error text. Success therefore means at least one profile, each with a class of 1 or more and
// with both lists filled. `error` may be null when the caller does not need the reason.
std::optional<std::vector<std::shared_ptr<const BoggleRobotProfile>>>
BoggleEventManager::ParseProfiles(std::string_view text, std::string* error) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  std::string parseError;
  JsonNode root = JsonNode::Parse(text, &parseError);
  if (!root.IsObject()) return fail("not a JSON object");
  const JsonNode& robots = root["robots"];
  if (!robots.IsArray() || robots.Count() == 0) return fail("\"robots\" is not a list of profiles");
  std::vector<std::shared_ptr<const BoggleRobotProfile>> out;
  for (size_t i = 0; i < robots.Count(); ++i) {
    const JsonNode& p = robots[i];
    const std::string at = "profile " + std::to_string(i);
    if (!p.IsObject() || !p["class"].IsInteger() || !p["kid"].IsInteger() ||
        !p["thinkTime"].IsArray() || !p["wordLength"].IsArray()) {
      return fail(at + " lacks \"class\", \"kid\", \"thinkTime\" or \"wordLength\"");
    }
    auto profile = std::make_shared<BoggleRobotProfile>();
    profile->robotLevel = p["class"].AsInt();
    profile->kid = p["kid"].AsInt();
    if (profile->robotLevel < 1) return fail(at + ": class below 1");
    for (const JsonNode& t : p["thinkTime"].Items()) {
      // Written as a negated comparison so that a NaN is refused too.
      if (!t.IsNumber() || !(t.AsFloat() > 0)) return fail(at + ": a think time is not above 0");
      profile->thinkTime.push_back(t.AsFloat());
    }
    for (const JsonNode& l : p["wordLength"].Items()) {
      if (!l.IsInteger() || l.AsInt() < 3) return fail(at + ": a word length is below 3");
      profile->wordLength.push_back(l.AsInt());
    }
    if (profile->thinkTime.empty() || profile->wordLength.empty())
      return fail(at + ": no think times or word lengths");
    out.push_back(std::move(profile));
  }
  return out;
}

void BoggleEventManager::LoadRobotProfiles() {
  // Every path below leaves at least one profile in the table, which the planning methods count on
  // to return no null entries.
  robotProfiles.clear();
  const JsonNode remote = RemoteSwitches::GetTrigger(kRemoteKey);
  if (remote.Exists() && !remote.IsNull()) {
    // The remote value may be a string holding the JSON or the JSON itself; both become text, so
    // one parser checks them.
    const std::string text = remote.IsString() ? remote.Value() : remote.ToString();
    std::string why;
    if (auto parsed = ParseProfiles(text, &why)) {
      robotProfiles = std::move(*parsed);
      return;
    }
    Log::Warning("BoggleEventManager: remote \"boggle_config\" not used (" + why +
                 "); the packaged table stands");
  }
  std::optional<std::string> packaged = Resources::Text(kConfigPath);
  std::string why = "missing";
  if (packaged) {
    if (auto parsed = ParseProfiles(*packaged, &why)) {
      robotProfiles = std::move(*parsed);
      return;
    }
  }
  // Only a broken install gets here; one modest robot keeps the battle playable.
  Log::Warning("BoggleEventManager: \"Config/boggle_config\" unreadable (" + why +
               "); one built-in profile");
  // Keeps the default class 1 and kid 0. With a single profile GetCapacityLevel() can only return
  // 1, so all three robots end up with this one.
  auto fallback = std::make_shared<BoggleRobotProfile>();
  fallback->thinkTime = {8, 8, 8, 8, 8, 8, 8};
  fallback->wordLength = {3, 3, 4, 3, 4, 3, 4};
  robotProfiles.push_back(std::move(fallback));
}

float BoggleEventManager::Odds() const {
  // Before the first finished level the ratio would divide by zero, so it counts as 0.
  return TotalLevelCount > 0 ? winLevels / static_cast<float>(TotalLevelCount) : 0.f;
}

int BoggleEventManager::GetCapacityLevel(int level) const {
  // The upper limit is the number of profiles in the table, not the highest class; the inner max
  // keeps the range valid for an empty table.
  return std::clamp(level, 1, std::max(1, static_cast<int>(robotProfiles.size())));
}

std::shared_ptr<const BoggleRobotProfile> BoggleEventManager::GetRobotCapacityByLevel(
    int level, const std::vector<int>* kids, Random& random) const {
  if (robotProfiles.empty()) return nullptr;
  // With classes 1, 2 and 6 in a table of three, a request for 4 is clamped to 3, finds nothing
  // there and picks from class 2.
  int wanted = GetCapacityLevel(level);
  // A class the table lacks takes the nearest lower class it has (else the lowest there is).
  for (; wanted >= 1; --wanted) {
    std::vector<std::shared_ptr<const BoggleRobotProfile>> pick;
    for (const auto& p : robotProfiles) {
      if (p->robotLevel != wanted) continue;
      // `kids` lists profiles to leave out; null leaves out none.
      if (kids && std::find(kids->begin(), kids->end(), p->kid) != kids->end()) continue;
      pick.push_back(p);
    }
    if (!pick.empty())
      return pick[static_cast<size_t>(random.Range(0, static_cast<int>(pick.size())))];
  }
  // Reached when no class at or below the wanted one yields a profile; the exclusion list is not
  // applied here, so something is still returned.
  return *std::min_element(
      robotProfiles.begin(), robotProfiles.end(),
      [](const auto& a, const auto& b) { return a->robotLevel < b->robotLevel; });
}

int BoggleEventManager::GetRobotoLevelByMaxScore() const {
  if (maxScore <= 9) return 2;
  if (maxScore <= 13) return 3;
  if (maxScore <= 19) return 4;
  if (maxScore <= 29) return 5;
  if (maxScore <= 43) return 6;
  return 7;
}

std::vector<std::shared_ptr<const BoggleRobotProfile>> BoggleEventManager::PlanDefaultRobotProfiles(
    Random& random) const {
  std::vector<std::shared_ptr<const BoggleRobotProfile>> out;
  // After three losses in a row the line-up is one robot of class 4 and two different classes out
  // of 1 to 3. Otherwise it is three different classes out of 1 to 4.
  if (continuousLoseCount > 2) {
    std::vector<int> classes{1, 2, 3};
    Shuffle(classes, random);
    out.push_back(GetRobotCapacityByLevel(4, nullptr, random));
    out.push_back(GetRobotCapacityByLevel(classes[0], nullptr, random));
    out.push_back(GetRobotCapacityByLevel(classes[1], nullptr, random));
  } else {
    std::vector<int> classes{1, 2, 3, 4};
    Shuffle(classes, random);
    for (int i = 0; i < 3; ++i) out.push_back(GetRobotCapacityByLevel(classes[i], nullptr, random));
  }
  return out;
}

std::vector<std::shared_ptr<const BoggleRobotProfile>> BoggleEventManager::PlanRobotProfiles(
    Random& random) const {
  std::vector<std::shared_ptr<const BoggleRobotProfile>> out;
  if (IsOpenDynamicCal()) {
    const float odds = Odds();
    int level;
    // With at most five levels played the win ratio says little, so a winning player is placed by
    // best score instead.
    if (odds > 0.5f && TotalLevelCount <= 5) {
      level = GetRobotoLevelByMaxScore();
    } else {
      // Each tenth of the win ratio above 0.1 is worth one class: 9 wins in 20 give 0.45, then
      // 3.5, so class 3 and a line-up of 3, 2 and 4. A ratio below 0.1 gives a negative level,
      // which the clamp lifts to 1.
      const float step = (odds - 0.1f) / 0.1f;
      level = static_cast<int>(std::floor(step));
    }
    const int c = GetCapacityLevel(level);
    // Class 1 has no class below it, so it goes to the default line-up. At the upper limit c + 1
    // is clamped back: with seven profiles, c = 7 asks for 7, 6 and 7.
    if (c != 1) {
      out = {GetRobotCapacityByLevel(c, nullptr, random),
             GetRobotCapacityByLevel(c - 1, nullptr, random),
             GetRobotCapacityByLevel(c + 1, nullptr, random)};
    }
  }
  if (out.empty()) out = PlanDefaultRobotProfiles(random);
  // Shuffled so that a robot's place does not tell its strength.
  Shuffle(out, random);
  return out;
}

void BoggleEventManager::LevelFinish(bool win, int userScore) {
  if (win) {
    winLevels += 1;
    // A single win ends the losing streak that PlanDefaultRobotProfiles() looks at.
    continuousLoseCount = 0;
  } else {
    continuousLoseCount += 1;
  }
  PrefsStore::SetInt(kLoseKey, continuousLoseCount);
  if (userScore > maxScore) {
    maxScore = userScore;
    PrefsStore::SetInt(kMaxScoreKey, maxScore);
  }
  TotalLevelCount += 1;
  // The streak stays stored as it stands, so a restart keeps it.
  PrefsStore::SetFloat(kWinLevelsKey, winLevels);
  PrefsStore::SetInt(kTotalLevelsKey, TotalLevelCount);
  PrefsStore::Save();
}

}  // namespace qv

/*
 * Holds stateless rules for the team screens: it validates form texts and join attempts, steps
 * chooser indexes, formats a countdown and picks the text for a server code. In the checks the
 * order of the tests decides which message the player reads when several rules fail. The same
 * server code can give a different text for each request, so the code-to-text functions are kept
 * apart.
 */
#include "social/team_rules.h"

#include <cstdio>

#include "social/team_records.h"

namespace qv::team_rules {

int CharCount(const std::string& text) {
  int n = 0;
  for (unsigned char c : text) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped, so the two bytes C3
    // A9 count as one character.
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

std::optional<std::string> CheckCreateTexts(const std::string& name,
                                            const std::string& description) {
  const int length = CharCount(name);
  // Tested before the minimum, or an empty name would be reported as too short. Names of 3 to 18
  // characters pass.
  if (length == 0) return "Please input team name.";
  if (length > kNameMax) return "Team name is too long.";
  if (length < kNameMin) return "Team name is too short!";
  // The limit itself is refused, so 120 characters is the longest description that passes; an
  // empty one passes too.
  if (CharCount(description) >= kDescriptionLimit) return "Team description is too long.";
  return std::nullopt;
}

std::string CollapseSpaces(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Looks at the last character kept, so runs at the ends shrink to one space but do not vanish:
    // "  a  b" becomes " a b". Tabs are left alone.
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

std::optional<std::string> CheckJoin(const TeamInfo& team, int playerStars, int joinedTeamId) {
  if (!team.IsOpen) return "The team is closed!";
  if (playerStars < team.LevelLimit) {
    return "The team require " + std::to_string(team.LevelLimit) + " stars!";
  }
  if (team.MemberCount >= team.MemberLimit) return "The team is full!";
  // Must precede the next test, or a player looking at their own team would be told to leave it
  // first.
  if (joinedTeamId == team.Id) return "you have joined the team!";
  if (joinedTeamId >= 1) return "you must leave your team before join a new one!";
  return std::nullopt;
}

int NextIndex(int index, int count) {
  if (count <= 0) return -1;
  const int next = index + 1;
  // With three entries, 2 wraps to 0, and an index outside the list, such as 7 or -5, also lands
  // on 0.
  return next >= count || next < 0 ? 0 : next;
}

int PreviousIndex(int index, int count) {
  if (count <= 0) return -1;
  const int previous = index - 1;
  // With three entries, 0 and -1 both give 2, and so does an index well past the end, such as 9.
  return previous < 0 || previous >= count ? count - 1 : previous;
}

std::string FormatRemainTime(int seconds) {
  if (seconds < 0) seconds = 0;
  // For 3725 seconds this gives 1 hour, 2 minutes and 5 seconds, shown as "01:02:05".
  const int hours = seconds / 3600;
  const int minutes = (seconds - hours * 3600) / 60;
  const int rest = seconds - hours * 3600 - minutes * 60;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", hours, minutes, rest);
  return buffer;
}

std::string MemberListError(int code) {
  if (code == kCodeNotInTeam) return "You have been kicked out of the team, please join another!";
  return "Get team members failed, please retry.";
}

std::string JoinError(int code, int levelLimit) {
  if (code == kCodeNotEnoughStars) {
    return "This team need " + std::to_string(levelLimit) + " stars.";
  }
  if (code == kCodeAccountOrInTeam) return "You have joined team, please re-login to sync data.";
  return "Join team failed, please retry.";
}

std::string QuitError(int code) {
  if (code == kCodeNotInTeam) return "";
  if (code == kCodeAccountOrInTeam) return "Your account doesn't exist, please re-login.";
  return "Team quit failed, please retry.";
}

std::string CreateError(int code) {
  if (code == kCodeNameTaken) return "Team name repeated, please try another!";
  if (code == kCodeAccountOrInTeam) return "You have joined a team!";
  return "Team create failed, please retry.";
}

std::string AskError(int code) {
  if (code == kCodeNotInTeam) return "Please join a team first.";
  if (code == kCodeInboxFull) return "Your inbox is full!";
  return "Ask hints failed, please retry later!";
}

std::string HelpError(int code) {
  if (code == kCodeAskGone) return "This ask no longer exists!";
  if (code == kCodeAskHasEnough) return "This ask has received enough hints!";
  if (code == kCodeNotInTeam) return "Please join a team first!";
  // The 10 is written into the text and has to be changed together with
  // TeamDataStore::kHelpsPerDay.
  if (code == kCodeHelpedEnoughToday) return "You have helped others 10 times today.";
  // Unlike the other error texts there is no general message, so an unlisted code gives an empty
  // text.
  return "";
}

}  // namespace qv::team_rules

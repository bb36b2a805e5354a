#pragma once
// The team screens' checks and messages that do not depend on a screen: form limits, the search
// text's spacing, the join checks, the countdown text and the texts of the server's error codes.
#include <optional>
#include <string>
#include <vector>

namespace qv {

class TeamInfo;

namespace team_rules {

// Server codes the team and help screens tell apart.
inline constexpr int kCodeNameTaken = 112;
inline constexpr int kCodeNotInTeam = 114;
inline constexpr int kCodeNotEnoughStars = 115;
inline constexpr int kCodeAccountOrInTeam = 116;
inline constexpr int kCodeAskHasEnough = 125;
inline constexpr int kCodeInboxFull = 126;
inline constexpr int kCodeAskGone = 127;
// The server's own: today's helps are used up.
inline constexpr int kCodeHelpedEnoughToday = 129;

inline constexpr int kNameMin = 3;
inline constexpr int kNameMax = 18;
inline constexpr int kDescriptionLimit = 121;  // a description this long is refused
inline constexpr int kEditorDescriptionMax = 200;
inline constexpr int kSearchMin = 3;
inline constexpr int kCreateStars = 1000;
inline constexpr int kCreateCoins = 500;
inline constexpr int kJoinRewardCoins = 100;
inline constexpr int kInboxFull = 10;
inline constexpr int kHintsHeldLimit = 10;

// Star requirements of the creation form and of the editor (which offers 100 where the form
// offers 150).
inline const std::vector<int> kCreateStarChoices = {0, 150, 300, 500, 1000, 2000};
inline const std::vector<int> kEditorStarChoices = {0, 100, 300, 500, 1000, 2000};

// Characters (UTF-8 code points) of a text.
int CharCount(const std::string& text);

// The creation form's text checks: the message of the first that fails, none when all pass.
std::optional<std::string> CheckCreateTexts(const std::string& name,
                                            const std::string& description);
// Every run of spaces of the search text becomes one space.
std::string CollapseSpaces(const std::string& text);
// The public view's join checks before asking the server: the message of the first that fails.
std::optional<std::string> CheckJoin(const TeamInfo& team, int playerStars, int joinedTeamId);

// The next or previous entry of a chooser, wrapping at both ends; from -1 (no entry) the next is
// the first and the previous the last.
int NextIndex(int index, int count);
int PreviousIndex(int index, int count);

// "hh:mm:ss", hours growing past 99 when needed.
std::string FormatRemainTime(int seconds);

// Toasts of the error codes (empty: nothing is shown).
std::string MemberListError(int code);
std::string JoinError(int code, int levelLimit);
std::string QuitError(int code);
std::string CreateError(int code);
std::string AskError(int code);
std::string HelpError(int code);

}  // namespace team_rules
}  // namespace qv

#pragma once
// The praise the board picks for a run of correct words.

namespace qv {

enum class ComplimentKind { Yes = 0, Great = 1, Awesome = 2, Amazing = 3, Cool = 4 };

}  // namespace qv

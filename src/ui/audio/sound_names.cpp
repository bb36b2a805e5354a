/*
 * Looks names up in the kMusic table and fills number patterns; only the first "{0}" of a pattern
 * is replaced.
 */
#include "ui/audio/sound_names.h"

#include <algorithm>

namespace qv {

bool SoundNames::IsMusic(std::string_view name) {
  return std::find(kMusic.begin(), kMusic.end(), name) != kMusic.end();
}

std::string SoundNames::Fill(std::string_view pattern, int n) {
  std::string out(pattern);
  if (size_t at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, std::to_string(n));
  return out;
}

}  // namespace qv

/*
 * Keeps copied text in one process-wide string and, once switched on, mirrors it to SDL's
 * clipboard.
 */
#include "engine/input/clipboard.h"

#include <SDL.h>

#include "engine/util/log.h"

namespace qv {
namespace {

std::string& Memory() {
  static std::string text;
  return text;
}

bool& System() {
  static bool on = false;
  return on;
}

}  // namespace

bool Clipboard::SetText(std::string_view text) {
  // Copied before the switch is checked, and SDL needs the terminated string that a string_view
  // does not promise.
  Memory().assign(text);
  if (!System()) return true;
  if (SDL_SetClipboardText(Memory().c_str()) != 0) {
    Log::Warning(std::string("Clipboard not set: ") + SDL_GetError());
    return false;
  }
  return true;
}

std::string Clipboard::Text() {
  if (System() && SDL_HasClipboardText()) {
    if (char* text = SDL_GetClipboardText()) {
      // SDL hands over an allocated buffer, so the text is copied before SDL_free releases it.
      std::string copy(text);
      SDL_free(text);
      return copy;
    }
  }
  return Memory();
}

void Clipboard::UseSystem(bool on) { System() = on; }
bool Clipboard::usesSystem() { return System(); }
void Clipboard::Clear() { Memory().clear(); }

}  // namespace qv

#pragma once
// SDL's keys, typed characters and wheel turns as the PC keys that the
// command frame reads: the character code (0 for an extended key) and the scan
// code.

#include "platform/engines/pc_keys.h"
#include "platform/window/command_menu.h"

#include <SDL.h>

#include <optional>
#include <string_view>

namespace quelmar {

// Keys that type no character: F1 to F10, the arrows, Home, PgUp, End, PgDn,
// Insert, Delete, Enter (either), Backspace and Esc. Printable keys come as
// typed text instead, so the keyboard layout decides the character.
std::optional<PcKey> pcKeyOfKeyDown(SDL_Keycode key);

// One typed character from 32 to 126; nothing for other text.
std::optional<PcKey> pcKeyOfTypedText(std::string_view utf8);

// The key that a key-down or typed-text event gives, if any.
std::optional<PcKey> pcKeyOfEvent(const SDL_Event& e);

// The host's actions on the Ctrl keys that the menu names beside them, in
// every wait: Ctrl+N new drawing, Ctrl+O open, Ctrl+S save, Ctrl+Z undo,
// Ctrl+Y redo, Ctrl+Q quit. The frame reads no Ctrl key, so these take
// nothing from a program.
std::optional<HostAction> hostActionOfCtrlKey(SDL_Keycode key);

} // namespace quelmar

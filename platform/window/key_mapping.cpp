/*
 * Turns SDL events into PC keys, and key codes into host actions. A key-down is looked up in a
 * fixed table and its name handed to pcKeyByName; typed text goes there as its own name. A
 * letter's key-down gives nothing, so the letter arrives once, from the text event.
 * hostActionOfCtrlKey stands apart from this path and searches the menu's entries.
 */
#include "platform/window/key_mapping.h"

#include <array>
#include <cctype>

namespace quelmar {

namespace {
struct NamedSdlKey {
    SDL_Keycode key;
    std::string_view name;
};

constexpr std::array<NamedSdlKey, 21> namedKeys{{
    {SDLK_F1, "F1"},        {SDLK_F2, "F2"},
    {SDLK_F3, "F3"},        {SDLK_F4, "F4"},
    {SDLK_F5, "F5"},        {SDLK_F6, "F6"},
    {SDLK_F7, "F7"},        {SDLK_F8, "F8"},
    {SDLK_F9, "F9"},        {SDLK_F10, "F10"},
    {SDLK_UP, "Up"},        {SDLK_DOWN, "Down"},
    {SDLK_LEFT, "Left"},    {SDLK_RIGHT, "Right"},
    {SDLK_HOME, "Home"},    {SDLK_PAGEUP, "PgUp"},
    {SDLK_END, "End"},      {SDLK_PAGEDOWN, "PgDn"},
    {SDLK_RETURN, "Enter"}, {SDLK_BACKSPACE, "Backspace"},
    {SDLK_ESCAPE, "Esc"},
}};

constexpr PcKey insertKey{0, 82};
constexpr PcKey deleteKey{0, 83};
} // namespace

std::optional<PcKey> pcKeyOfKeyDown(SDL_Keycode key) {
    if (key == SDLK_KP_ENTER) {
        return pcKeyByName("Enter");
    }
    if (key == SDLK_INSERT) {
        return insertKey;
    }
    if (key == SDLK_DELETE) {
        return deleteKey;
    }
    for (const NamedSdlKey& named : namedKeys) {
        if (named.key == key) {
            return pcKeyByName(named.name);
        }
    }
    return std::nullopt;
}

std::optional<PcKey> pcKeyOfTypedText(std::string_view utf8) {
    // The length is tested first, so empty text is never indexed; é, two bytes in UTF-8, fails
    // here too.
    if (utf8.size() != 1 || utf8[0] < 32 || utf8[0] > 126) {
        return std::nullopt;
    }
    return pcKeyByName(utf8);
}

// Looks at the key code alone, so the caller must know that Ctrl is down.
std::optional<HostAction> hostActionOfCtrlKey(SDL_Keycode key) {
    // The menu names each action's key; a letter's key code is its small letter.
    constexpr std::string_view ctrl = "Ctrl+";
    for (const CommandEntry& entry : commandEntries()) {
        const std::string_view named = entry.key;
        // "Ctrl+N" is 5 + 1 characters long and its N becomes 'n', SDL's code for that key.
        if (named.size() == ctrl.size() + 1 && named.starts_with(ctrl) &&
            key == std::tolower(static_cast<unsigned char>(named.back()))) {
            return entry.action;
        }
    }
    return std::nullopt;
}

std::optional<PcKey> pcKeyOfEvent(const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN) {
        return pcKeyOfKeyDown(e.key.keysym.sym);
    }
    if (e.type == SDL_TEXTINPUT) {
        return pcKeyOfTypedText(e.text.text);
    }
    return std::nullopt;
}

} // namespace quelmar

#pragma once
// The running snap's set (the drafting setting runningSnaps): one bit a snap,
// in the order the snaps are listed and tried: E end, M middle, C centre,
// X crossing, P perpendicular, G tangent, R nearest, N node.

#include "state/drafting_settings.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quelmar {

inline constexpr std::string_view snapLetters = "EMCXPGRN";
// The snaps' names, in the letters' order, as the Snaps panel shows them.
inline constexpr std::array<std::string_view, snapLetters.size()> snapNames = {
    "end point", "middle", "centre", "crossing", "perpendicular", "tangent", "nearest", "node"};

// The bit of a snap letter (either case), or nothing for a letter of no snap.
inline std::optional<std::int16_t> snapBit(char letter) {
    const auto upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    const std::size_t at = snapLetters.find(upper);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(1 << at);
}

// The set's letters in their order, separated by blanks ("E M X"); empty for none.
inline std::string snapSetText(std::int16_t set) {
    std::string shown;
    for (std::size_t i = 0; i < snapLetters.size(); ++i) {
        if ((set & (1 << i)) != 0) {
            if (!shown.empty()) {
                shown += ' ';
            }
            shown += snapLetters[i];
        }
    }
    return shown;
}

// The running snap on or off, as the Q key and the Snaps panel switch it:
// false, and nothing changed, when it is off with no snap in the set.
inline bool switchRunningSnapOf(DraftingSettings& d) {
    if (d.runningSnapOn == 0 && d.runningSnaps == 0) {
        return false;
    }
    d.runningSnapOn = d.runningSnapOn == 0 ? 1 : 0;
    return true;
}

} // namespace quelmar

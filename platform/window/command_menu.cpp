/*
 * Holds the table of menu entries and the menu built from it. The constructor settles once which
 * entries can be chosen; the highlight then moves among those alone, by index or step by step, and
 * chosen hands back the entry with the program and function, or the host action, to start.
 */
#include "platform/window/command_menu.h"

#include <array>

namespace quelmar {

namespace {
constexpr auto entries = std::to_array<CommandEntry>({
    {"Box", "RECTNG", 0},
    {"Lines", "TRACR", 1},
    {"Delete line", "TRACR", 2},
    {"Stretch line", "TRACR", 3},
    {"Halve line", "TRACR", 4},
    {"Divide line", "TRACR", 5},
    {"Line attributes", "TRACR", 6},
    {"Move line", "TRACR", 9},
    {"Give current attributes", "TRACR", 10},
    {"Line settings", "TRACR", 8},
    {"Fillet line\u2013line", "RNDSS", 1},
    {"Fillet arc\u2013line", "RNDCS", 0},
    {"Fillet arc\u2013arc", "RNDCC", 0},
    {"Fillet settings", "RNDSS", 2},
    {"Circle", "CIRCLR", 1},
    {"Circle 2 points", "CIRCLR", 2},
    {"Circle 3 points", "CIRCLR", 3},
    {"Arc 3 points", "CIRCLR", 4},
    {"Arc centre", "CIRCLR", 5},
    {"Circle touching", "CIRCLR", 6},
    {"Circle settings", "CIRCLR", 7},
    {"Offset contour", "OFSLINE", 1},
    {"Offset settings", "OFSLINE", 2},
    {"Dimension", "MEASLN", 1},
    {"Delete dimension", "MEASLN", 2},
    {"Edit dimension", "MEASLN", 3},
    {"Dimension settings", "MEASLN", 4},
    {"Place symbol", "SYMPLC", 1},
    {"Make symbol", "SYMPLC", 2},
    {"Symbol settings", "SYMPLC", 3},
    {"Erase", "MODIFY", 1},
    {"Move", "MODIFY", 2},
    {"Copy", "MODIFY", 3},
    {"Rotate", "MODIFY", 4},
    {"Mirror", "MODIFY", 5},
    {"Scale", "MODIFY", 6},
    {"Trim", "MODIFY", 7},
    {"Extend", "MODIFY", 8},
    {"Modify settings", "MODIFY", 9},
    {"Text", "LETTRS", 1},
    {"Edit text", "LETTRS", 2},
    {"Text settings", "LETTRS", 3},
    {"Import DXF", "DXF2QLM", 0},
    {"New drawing", "", 0, HostAction::newDrawing, "Ctrl+N"},
    {"Open drawing", "", 0, HostAction::openDrawing, "Ctrl+O"},
    {"Save drawing", "", 0, HostAction::saveDrawing, "Ctrl+S"},
    {"Export DXF", "", 0, HostAction::exportDxf, ""},
    {"Plot to PDF", "", 0, HostAction::plotPdf, ""},
    {"Undo", "", 0, HostAction::undo, "Ctrl+Z"},
    {"Redo", "", 0, HostAction::redo, "Ctrl+Y"},
    {"Whole sheet", "", 0, HostAction::wholeSheet, "Home"},
    {"Whole import", "", 0, HostAction::wholeImport, "Ctrl+I"},
    {"Keys", "", 0, HostAction::keys, "F1"},
    {"Snaps", "", 0, HostAction::snaps, "F11"},
    {"Levels", "", 0, HostAction::levels, "Ctrl+L"},
    {"Quit", "", 0, HostAction::quit, "Ctrl+Q"},
});
} // namespace

std::span<const CommandEntry> commandEntries() {
    // The table lives as long as the program, so the span stays valid.
    return entries;
}

CommandMenu::CommandMenu(std::span<const CommandEntry> list,
                         const std::function<bool(const std::string&)>& built) {
    for (const CommandEntry& e : list) {
        // For a host action the test stops at its first half, so built is asked about command
        // programs only. The answer is kept, and a program built later needs a new menu.
        items.push_back({e, e.action != HostAction::none || built(e.program)});
    }
}

std::optional<std::size_t> CommandMenu::indexOf(const std::string& label) const {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (label == items[i].entry.label) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> CommandMenu::indexOf(HostAction action) const {
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Looking for HostAction::none finds the first command entry, and openPart, which has no
        // row in the table, gives nullopt.
        if (action == items[i].entry.action) {
            return i;
        }
    }
    return std::nullopt;
}

void CommandMenu::highlight(std::size_t index) {
    // An index out of range or an entry that cannot be chosen leaves the old highlight in place.
    if (index < items.size() && items[index].enabled) {
        highlightIndex = index;
    }
}

void CommandMenu::moveHighlight(int direction) {
    const auto n = static_cast<long>(items.size());
    if (n == 0 || direction == 0) {
        return;
    }
    // With nothing highlighted, the first move lands on the first (or last)
    // entry that can be chosen.
    const long step = direction > 0 ? 1 : -1;
    // Starts one step outside the list, so that the first step lands on index 0 going down or n -
    // 1 going up. The arithmetic is signed because of the -1.
    long at = highlightIndex ? static_cast<long>(*highlightIndex) : (step > 0 ? -1 : n);
    // At most n steps: a sole entry that can be chosen is reached again on the last one, and with
    // none the loop ends and the highlight stays.
    for (long moved = 0; moved < n; ++moved) {
        // The added n makes up for the negative remainder in C++: with five entries, a step up
        // from 0 gives -1, then 4.
        at = ((at + step) % n + n) % n;
        if (items[static_cast<std::size_t>(at)].enabled) {
            highlightIndex = static_cast<std::size_t>(at);
            return;
        }
    }
}

std::optional<CommandEntry> CommandMenu::chosen() const {
    if (!highlightIndex || !items[*highlightIndex].enabled) {
        return std::nullopt;
    }
    return items[*highlightIndex].entry;
}

} // namespace quelmar

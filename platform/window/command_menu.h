#pragma once
// The host's command menu: what the command programs offer, in words, with
// the program and function each entry starts, and the host's own actions.
// Entries of programs that are not built are shown but cannot be chosen. The
// menu keeps the highlighted entry for keyboard users.

#include "state/common_block.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quelmar {

// The host's own entries: they change or keep the drawing, or the view.
enum class HostAction {
    none,
    newDrawing,
    openDrawing,
    saveDrawing,
    undo,
    redo,
    wholeSheet,
    keys,
    snaps,
    levels,
    quit,
    exportDxf,
    plotPdf,
    wholeImport,
    // Not in the menu: a click between programs on a figure of another part
    // of the import shown whole.
    openPart
};

struct CommandEntry {
    const char* label;
    const char* program; // empty for an action of the host
    int16 subCommand;    // 0: the program has one function and keeps subCommand as it is
    HostAction action = HostAction::none;
    const char* key = ""; // the key that does the same, shown beside the label
};

// Every entry, in the order the menu shows them: the commands, then the host's
// actions.
std::span<const CommandEntry> commandEntries();

class CommandMenu {
public:
    // `built` tells whether a program can be started.
    CommandMenu(std::span<const CommandEntry> entries,
                const std::function<bool(const std::string&)>& built);

    std::size_t size() const { return items.size(); }
    const CommandEntry& entry(std::size_t index) const { return items[index].entry; }
    bool enabled(std::size_t index) const { return items[index].enabled; }
    std::optional<std::size_t> indexOf(const std::string& label) const;
    std::optional<std::size_t> indexOf(HostAction action) const;

    std::optional<std::size_t> highlighted() const { return highlightIndex; }
    // Only an entry that can be chosen takes the highlight.
    void highlight(std::size_t index);
    // To the next entry that can be chosen, down for a positive direction and
    // up otherwise, wrapping round.
    void moveHighlight(int direction);
    // The highlighted entry, when it can be chosen.
    std::optional<CommandEntry> chosen() const;

private:
    struct Item {
        CommandEntry entry;
        bool enabled;
    };
    std::vector<Item> items;
    std::optional<std::size_t> highlightIndex;
};

} // namespace quelmar

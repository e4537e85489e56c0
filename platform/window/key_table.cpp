/*
 * Keeps the help on keys as one constant table in reading order and hands out a view of it.
 * Headings and keys share the same entry type: an entry with an empty meaning opens a group, and
 * the entries after it belong to that group until the next heading. An entry's place is therefore
 * part of what it says.
 */
#include "platform/window/key_table.h"

namespace quelmar {

namespace {
// The same keys stand in more than one group: F1 is "these keys" between commands and "the
// command's options" in a command, and P and X differ between the snaps and the command keys. A
// search by key text alone is therefore ambiguous, and a new entry has to go under its own
// heading. A heading's meaning is an empty string, not a null pointer. These are words only:
// changing one does not change what a key does.
constexpr KeyHelp keys[] = {
    {"In the window, at any time", ""},
    {"Left button", "accept a point; choose a menu entry"},
    {"Right button", "leave the command"},
    {"Wheel", "zoom in or out about the pointer"},
    {"F11", "the Snaps panel: the running snap's set"},
    {"F12", "the menu from the keyboard: arrows, Enter, Esc"},
    {"Ctrl+N", "new drawing"},
    {"Ctrl+O", "open a drawing of the job"},
    {"Ctrl+S", "save the drawing under a title"},
    {"Ctrl+Z", "undo the last command"},
    {"Ctrl+Y", "redo the command undone last"},
    {"Ctrl+Q", "quit (the session is saved)"},
    {"Ctrl+I", "the whole import: the other parts under the drawing, on or off"},
    {"Between commands", ""},
    {"Home", "the whole sheet"},
    {"7, 1", "zoom in, zoom out"},
    {"8, 2, 4, 6", "move the view up, down, left, right"},
    {"F1", "these keys"},
    {"Left button", "on a line of another part of the import shown whole: open that part"},
    {"In a command", ""},
    {"D", "accept the working point"},
    {"S", "step back"},
    {"H, V", "horizontal, vertical from the last point"},
    {"Z", "zero the relative display at the cursor"},
    {"N", "snap to the nearest node"},
    {"T", "snap: then E end, M middle, C centre, X crossing, P perpendicular, G tangent, R "
          "nearest, N node"},
    {"Q", "the running snap on or off"},
    {"P", "the datum at the working point"},
    {"O", "ortho on or off"},
    {"F", "angle lock on or off"},
    {"K", "the cursor to the working point"},
    {"X, Y", "type a coordinate"},
    {"A", "type the lock angle"},
    {"L", "type a length along the lock angle"},
    {"G", "type the grid steps"},
    {"C", "type the cursor increment"},
    {"W", "show a stored window, 1 to 8"},
    {"7, 1", "zoom in, zoom out about the window's centre"},
    {"8, 2, 4, 6", "move the view up, down, left, right"},
    {"Arrows", "move the working point by one step"},
    {"Enter, Backspace, Space", "the cursor to the working point"},
    {"F1", "the command's options"},
    {"F4", "the next cursor mode: step, snap, grid"},
    {"F10", "leave the command"},
    {"F2 to F9", "as the command's key bar shows them"},
    {"Letters of a command", ""},
    {"TRACR", "O, K and letters of its own, named on its prompts"},
    {"MEASLN", "I, M, J, U, B, E, O and K copy the cursor"},
    {"MODIFY", "S takes back the last pick, F2 ends a selection or the trim and extend picks, F6 "
               "the last operation"},
    {"Snaps panel", ""},
    {"E, M, C, X, P, G, R, N", "the snap into the running snap's set, or out of it"},
    {"Q", "the running snap on or off"},
    {"Esc, Enter, F11", "close the panel"},
    {"Prompt line", ""},
    {"Typing", "replaces the value offered, which comes selected"},
    {"Backspace, Delete", "empty the selected value, or take a character away"},
    {"Enter", "take the answer"},
    {"Esc", "an empty answer"},
    {"Left, Right, Home, End", "drop the selection and move in the answer"},
};
} // namespace

// The table has static storage, so the span stays valid for the whole run, and its length follows
// the array when entries are added.
std::span<const KeyHelp> keyTable() {
    return keys;
}

} // namespace quelmar

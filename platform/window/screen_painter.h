#pragma once
// Paints the window's panels and overlays with Cairo: the prompt line, the
// status line, the function-key bar, the command menu, the text window and the
// message box.

#include "platform/window/command_menu.h"
#include "platform/window/key_table.h"
#include "platform/window/pen_style.h"
#include "platform/window/progress_bar.h"
#include "platform/window/screen_layout.h"
#include "platform/window/text_window.h"
#include "state/drafting_settings.h"

#include <cairo.h>

#include <array>
#include <optional>
#include <span>
#include <string>

namespace quelmar {

// Behind the panels and the gaps between them.
inline constexpr Rgb panelBackground{0.13, 0.14, 0.17};

struct PromptEdit {
    std::string prompt;
    std::string line;
    std::size_t cursor = 0;
    // The characters from the start of the line that are selected.
    std::size_t selected = 0;
};

// What the programs last put on the prompt, status and function-key lines.
struct ScreenTexts {
    std::string prompt;
    int16 promptColour = 7, promptBackground = 1;
    std::optional<PromptEdit> edit;
    std::string menuBar;
    std::array<std::string, 4> coordinates; // Xd, Yd, Xr, Yr
    std::string length, angle;
    // A short note of the window's own (a key refused, nothing to undo): shown
    // on the status line in place of the fields until the next key or button.
    std::string note;
    // The running snap while it is on ("SNAP E X"), at the status line's right end.
    std::string runningSnap;
    // Where the cursor is, in the drawing's units from the datum ("X 12.5000
    // Y 40.0000"), always shown, left of the running snap.
    std::string cursorPosition;
    // While an import runs: its progress in place of the fields, until the
    // next wait for input.
    std::optional<ProgressShown> progress;
};

// A question with Cancel is the host's, before a drawing with unsaved changes goes.
enum class DialogKind { message, question, questionWithCancel };

struct Dialog {
    DialogKind kind = DialogKind::message;
    std::string text;
};

void paintPromptLine(cairo_t* cr, const ScreenLayout& layout, const ScreenTexts& texts);
void paintStatusLine(cairo_t* cr, const ScreenLayout& layout, const ScreenTexts& texts);
void paintFunctionBar(cairo_t* cr, const ScreenLayout& layout, const ScreenTexts& texts);
// `running` marks the entry of the program that runs; `focused` shows that
// the keyboard is in the menu.
void paintCommandMenu(cairo_t* cr, const ScreenLayout& layout, const CommandMenu& menu,
                      std::optional<std::size_t> running, bool focused);
void paintTextWindow(cairo_t* cr, const PixelRect& area, const TextWindow& window);
void paintDialog(cairo_t* cr, const PixelRect& area, const Dialog& dialog, double scale = 1);
// The Keys panel over the drawing: every key in two columns, its groups headed.
void paintKeysPanel(cairo_t* cr, const PixelRect& area, std::span<const KeyHelp> keys,
                    double scale = 1);

// The Snaps panel over the drawing: a check box a snap, the running snap's
// switch, and the button that closes it.
void paintSnapsPanel(cairo_t* cr, const PixelRect& area, const DraftingSettings& settings,
                     double scale = 1);

// What the status line shows of the running snap: "SNAP" and the set's
// letters while it is on, nothing while it is off.
std::string runningSnapStatus(const DraftingSettings& settings);

// The label of function key `slot` (0 for F1) in a menu bar of ten
// 8-character slots, without its number and blanks.
std::string functionLabel(const std::string& bar, int slot);

} // namespace quelmar

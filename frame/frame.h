#pragma once
// The command frame: the per-program state that the point-input loop and its
// keys share, and the routines every command program calls.

#include "library/session.h"

#include <functional>
#include <optional>

namespace quelmar {

struct Frame {
    real32 workX = 0, workY = 0;     // the working point that keys move
    real32 lastX = 0, lastY = 0;     // reference of the relative display
    real32 originX = 0, originY = 0; // where the angle lock was anchored
    real32 anchorX = 0, anchorY = 0; // the command's own lock anchor
    real32 projX = 0, projY = 0;     // the working point projected onto the locked line
    real32 lockRadians = 0;
    int16 lockOn = 0, orthoOn = 0;
    int16 pointDone = 0;
    int16 leaveFlag = 0; // 9: the user leaves the command
    int16 stepBack = 0;  // 1: the S key asked to go back one step
    int16 button = 0, event = 0;
    text keyText;
    int16 savedInputState = 0;
    int16 showRubber = 0;
    bool pastFirstStep = false;

    // The command's temporary figure: drawn when shown is false, removed when true.
    std::function<void(bool shown)> drawRubber;
    // The command's function keys, by scan code (59 is F1 ... 68 is F10).
    std::function<void(int16 scanCode)> functionKey;
    // The command's own letters, asked before the letter table (the letter comes
    // in upper case); returns whether the key ends with the cursor copy, or
    // nothing when the letter is not the command's.
    std::function<std::optional<bool>(char letter)> commandLetter;
};

// The snap box of the node-snap cursor mode: a temporary square around the
// engine cursor, remembered so that it can be removed where it was drawn.
struct SnapBox {
    bool shown = false;
    int16 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

inline constexpr int16 leaveValue = 9;

// Program life cycle.
[[noreturn]] void leaveToHost(Session& s);
void centreCursor(Session& s, Frame& f);
// Marker test and cursor centring; a block that did not come from the host is
// warned about and handed straight back.
void startUp(Session& s, Frame& f);
// Runs a program's body under the error trap: an uncaught failure is logged and
// the program returns to the host with the failure number. A body that ends
// without leaving returns to the host too.
[[noreturn]] void runUnderErrorTrap(Session& s, const std::function<void()>& body);

// Point input.
void getPoint(Session& s, Frame& f);
// The parts of the point-input loop that commands with a loop of their own share.
// readPointEvents shows the command's temporary figure and the snap box, reads
// and handles events until a point is done.
void readPointEvents(Session& s, Frame& f);
void pointerEvent(Session& s, Frame& f);
void handOverEvent(Session& s, Frame& f);
void toggleSnapBox(Session& s, SnapBox& box);
void showStatus(Session& s, Frame& f);
void projectOnLock(Session& s, Frame& f);
void setEngineCursor(Session& s, Frame& f);
void checkRoom(Session& s);
void markPoint(Session& s, real32 x, real32 y);
// A prompt of the command: kept in promptText and shown on the prompt line.
void showCommandPrompt(Session& s, const text& prompt);

// Keyboard entry.
void askText(Session& s);
void handleKey(Session& s, Frame& f);

// Options and menus.
int16 askSetting(Session& s, const text& prompt, int width, int16 current, int16 low, int16 high);
void lineOptionQuestions(Session& s);
void nextCursorMode(Session& s);
void showMenuBar(Session& s, const text& bar);

// Engine units of a millimetre value, checked against the 16-bit range.
int16 toEngineUnits(const Session& s, real32 millimetres);

} // namespace quelmar

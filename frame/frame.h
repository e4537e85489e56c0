#pragma once
// The command frame: the per-program state that the point-input loop and its
// keys share, and the routines every command program calls.

#include "library/session.h"
#include "state/point.h"

#include <cstddef>
#include <functional>
#include <optional>

namespace quelmar {

// How a program's point input differs from the frame's own, which RECTNG and
// TRACR take as it is. A program sets its frame's pointInput before it asks for
// points, and may change it between steps (MEASLN does). What happens to a
// pointer event applies wherever readPointEvents runs; what happens to the
// accepted point (the ortho hold, the limits) belongs to getPoint. Example, a
// fillet program: `frame.pointInput = {.pickingAids = true, .withinCursorLimits = true};`
struct PointInputVariant {
    // OFSLINE and the fillet programs. In cursor mode 2 button 1 snaps at once to
    // the nearest node within |cursorIncrement| x 20 mm and plays soundSnap,
    // whether a node was found or not. With ortho on (the O key) and the command
    // past its first step, the accepted point is held horizontal or vertical from
    // the anchor (anchorX, anchorY): by the direction from the anchor, 0 to 45,
    // over 135 to 225 and over 315 keep the anchor's y; the others its x.
    bool pickingAids = false;
    // OFSLINE, RNDSS and RNDCS: pointer positions and the accepted point stay
    // within 0 .. cursorLimitX and 0 .. cursorLimitY.
    bool withinCursorLimits = false;
    // MEASLN: when false, button 2 does not leave; it plays soundLeave, calls
    // secondButton when the step has set it (the height step's switch of the
    // reference point), and the input goes on. (Every member has an initialiser,
    // so that a designated initialiser may leave any of them out.)
    bool secondButtonLeaves = true;
    std::function<void()> secondButton = {};
};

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
    PointInputVariant pointInput;
    // T was pressed: the next key chooses the snap.
    bool snapChoicePending = false;
    // Where a snap put the working point (or where the running snap would put a
    // click), marked until the point is accepted or the cursor moves on.
    std::optional<Point> snapMarker;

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
// The marker test: a block that did not come from the host is warned about and
// handed straight back, nothing else read or written.
void checkHostMarker(Session& s);
// The marker test and the cursor centred.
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
// The snap marker: a small temporary square about `at`; drawing it again removes it.
void toggleSnapMarker(Session& s, SnapBox& marker, Point at);
// The running snap (Q, the drafting settings runningSnaps and runningSnapOn)
// applied to an accepted point; false when it is off or found nothing.
bool applyRunningSnap(Session& s, Frame& f);
void showStatus(Session& s, Frame& f);
void projectOnLock(Session& s, Frame& f);
void setEngineCursor(Session& s, Frame& f);
// The cursor and the working point put at `at`, and the engine cursor with them.
void moveCursor(Session& s, Frame& f, Point at);
// In the grid cursor mode the cursor steps are the grid steps.
void gridStepsInGridMode(CommonBlock& c);
void checkRoom(Session& s);
// checkRoom for an entity of `rows` rows at entityCount: unless all of them fit
// the program leaves with the table full.
void checkRoomFor(Session& s, int rows);
// The entity of `rows` rows just written at entityCount counted: the drawing
// marked changed and the entity drawn at once as drawing, the drawMode in
// force kept.
void countNewEntity(Session& s, int rows);
// exitCode 999 (the database is full) and back to the host.
[[noreturn]] void leaveTableFull(Session& s);
void markPoint(Session& s, real32 x, real32 y);
// A prompt of the command: kept in promptText and shown on the prompt line.
void showCommandPrompt(Session& s, const text& prompt);

// What follows a pick of an entity: the user left; nothing was picked
// (soundRefuse); or a row was picked (soundPick, and the entity blinks).
enum class PickOutcome { left, nothing, picked };
PickOutcome acceptPick(Session& s, const Frame& f, int16 row);

// A local handler: a failure inside `step` (a number that does not convert, say)
// only plays soundRefuse and abandons the rest of the step, whatever it already
// changed staying changed.
void refusingFailures(Session& s, const std::function<void()>& step);

// Keyboard entry.
void askText(Session& s);
void handleKey(Session& s, Frame& f);
// One question on the prompt line: the prompt, and an entry field of `width`
// characters that starts with `shown`. An answer that `accepts` refuses asks
// again. Returns the answer without its trailing blanks, or nothing when it is
// empty (the caller keeps the old value or abandons the step).
std::optional<text> askPromptLine(Session& s, const text& prompt, std::size_t width,
                                  const text& shown,
                                  const std::function<bool(const text&)>& accepts = {});
// What a question does with a number that it cannot hold (99999 for a 16-bit
// setting, 1e39 for any number): the option questions fail with overflow, which
// their caller's handler turns into soundRefuse; the dimension settings take
// it as a value out of range and ask again.
enum class Unconvertible { fails, asksAgain };

// A number question. The field starts with `current` as number text without a
// leading blank (a negative value keeps its sign), or blank without one. The
// answer is read as the platform reads a number (text that is none reads as 0);
// a value that `accepts` refuses asks again. Returns the value, or nothing for
// an empty answer or the value shown.
std::optional<real32> askNumber(Session& s, const text& prompt, std::size_t width,
                                std::optional<real32> current,
                                const std::function<bool(real32)>& accepts = {},
                                Unconvertible unconvertible = Unconvertible::fails);
// A letter question: the field starts with `current`; the answer is the first of
// `letters` (upper case) that it holds in either case, tried in the order given,
// so that "xe" gives E of "BSEN" and "sb" gives B. An answer with none of them
// asks again. Returns the letter in upper case, or nothing for an empty answer.
std::optional<char> askLetter(Session& s, const text& prompt, std::size_t width,
                              const text& current, const text& letters);

// Options and menus.
int16 askSetting(Session& s, const text& prompt, int width, int16 current, int16 low, int16 high,
                 Unconvertible unconvertible = Unconvertible::fails);
// The line type and pen; then, for lines, also their level.
void lineTypeAndPenQuestions(Session& s);
void lineOptionQuestions(Session& s);
void nextCursorMode(Session& s);
// The function keys every program shares: F1 runs the program's option
// questions, F4 the next cursor mode, F10 leaves (leaveFlag 9, pointDone).
// Returns false for any other key, which is the program's own.
bool sharedFunctionKey(Session& s, Frame& f, int16 scan,
                       const std::function<void()>& optionQuestions);
void showMenuBar(Session& s, const text& bar);

// Engine units of a millimetre value; beyond the engine range the failure overflow.
inline int16 toEngineUnits(const Session& s, real32 millimetres) {
    return toEngineUnits(s.common, millimetres);
}

} // namespace quelmar

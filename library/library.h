#pragma once
// The shared library module linked into every command program: prompt line,
// messages and questions, keyboard and clock operations, error texts, the manual
// hand-over, and the entity-table and point operations. The operations keep no
// state; everything visible goes through the drawing engine's entry.

#include "library/session.h"

#include <iosfwd>
#include <vector>

namespace quelmar {

// Prompt line, messages and questions.
void ShowPrompt(Session& s, const text& t);
void ClearPrompt(Session& s);
void PromptHook(Session& s, const text& t);
void ClearPromptHook(Session& s);
void ShowMessage(Session& s, const text& t);
// The engine puts the reply into `answer`; -1 is a refusal.
void AskYesNo(Session& s, const text& question, int16& answer);
void PrintAt(Session& s, int16 row, int16 column, const text& t, int16 colour);
void ClearTextWindow(Session& s, int16 row, int16 column, int16 rows, int16 columns);

// Keyboard, clock and text operations.
void WaitKey(Session& s, text& key);
void FlushKeyboard(Session& s);
void Pause(Session& s, real32 seconds);
void TrimRight(text& t);
// The text without its leading and trailing blanks.
text withoutBlanksAround(const text& t);
void ReadInputEvent(Session& s, int16& x, int16& y, int16& button, int16& event);

// Error texts and the low-memory report.
void ShowErrorText(Session& s, int16 code, text& message);
void ReportLowMemory(Session& s, std::ostream& screen);

// Hands the COMMON block to the manual program with a topic; never returns.
[[noreturn]] void RunManual(Session& s, const text& topic);

// The start-up warning for a COMMON block that did not come from the host.
void WarnMemoryCorrupted(Session& s);

// Entity-table and point operations.
void SnapToNode(const EntityTable& table, int16 count, real32& radius, real32& x, real32& y,
                real32& nodeX, real32& nodeY);
void TransformPoint(real32 x0, real32 y0, real32 x1, real32 y1, real32 angle, real32 sx, real32 sy,
                    real32 mode, real32& x, real32& y);
void ClearTableRows(EntityTable& table, int16 first, int16 last);

// The user's activity log: one entry per event, appended.
namespace userLog {
inline constexpr int16 logedIn = 1;
inline constexpr int16 logedOff = 2;
inline constexpr int16 opened = 3;
inline constexpr int16 closed = 4;
} // namespace userLog
void WriteUserLog(Session& s, int16 event);
// Lines of a program's own account (an import's summary) appended to the log.
void WriteUserLogLines(Session& s, const std::vector<text>& lines);

} // namespace quelmar

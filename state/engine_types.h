#pragma once
// The values that pass through the drawing engine's entry: the visible window,
// an input event with its kinds and buttons, the yes/no answers and the scan
// codes of the keys the frame and the commands act on. Every engine and every
// caller takes them from here.

#include "state/common_block.h"

namespace quelmar {

// A rectangle in engine units, as selGetWindow gives it and selSetWindow takes it.
struct EngineWindow {
    int16 xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool operator==(const EngineWindow&) const = default;
};

// What selReadInput reads back: for a pointer event the position and the
// button, for a key event the character (0 for an extended key) in x and the
// scan code in y.
struct InputEvent {
    int16 x = 0, y = 0, button = 0, event = 0;
};

namespace inputEvent {
inline constexpr int16 pointer = 1;
inline constexpr int16 key = 2;
inline constexpr int16 nothing = 3;
inline constexpr int16 handOver = 4;
} // namespace inputEvent

namespace pointerButton {
inline constexpr int16 none = 0; // the pointer only moved
inline constexpr int16 accept = 1;
inline constexpr int16 leave = 2;
} // namespace pointerButton

namespace yesNoAnswer {
inline constexpr int16 yes = 1;
inline constexpr int16 no = -1;
} // namespace yesNoAnswer

namespace scanCode {
inline constexpr int16 f1 = 59;
inline constexpr int16 f2 = 60;
inline constexpr int16 f4 = 62;
inline constexpr int16 f6 = 64;
inline constexpr int16 f7 = 65;
inline constexpr int16 f8 = 66;
inline constexpr int16 f9 = 67;
inline constexpr int16 f10 = 68;
inline constexpr int16 up = 72;
inline constexpr int16 left = 75;
inline constexpr int16 right = 77;
inline constexpr int16 down = 80;
} // namespace scanCode

} // namespace quelmar

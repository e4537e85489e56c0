#pragma once
// The window's own changes of the view: the wheel's zoom about the pointer,
// the digit keys between programs and the whole sheet, each held within the
// engine's 16-bit range instead of refused at its edge.

#include "state/common_block.h"
#include "state/engine_types.h"

#include <optional>
#include <vector>

namespace quelmar {

// The window of these sides held within the engine's range: moved back inside
// it, and no wider or higher than the range.
EngineWindow withinEngineRange(double xMin, double yMin, double xMax, double yMax);

// The sheet, sheetMinX .. sheetMaxY, in engine units held within the range.
EngineWindow sheetWindow(const CommonBlock& c);

// The sheet (sheetMinX .. sheetMaxY in engine units) with a margin of a
// fortieth of its size on each side, so that its edge shows.
EngineWindow wholeSheetWindow(const CommonBlock& c);

// Between programs: the window that a digit key makes of `w`, as the digit
// keys of a command make it, but held within the engine's range (so a zoom out
// near the range's edge shows as much as the range allows). `w` stays as it is
// when the key cannot change it. False for a character that moves no view.
bool hostWindowOfDigitKey(char digit, EngineWindow& w);

// The wheel: a step in makes the window smaller by the square root of two
// about a point, which stays where it is on the screen; a step out makes it
// larger. A step against the last one, while the view is still as that step
// left it, gives back the window of before exactly.
class WheelZoom {
public:
    // The window after one step about (x, y) in engine units; nothing when the
    // view cannot change (as close as it goes, or all of the engine's range).
    std::optional<EngineWindow> step(EngineWindow current, double x, double y, bool in);

private:
    struct Step {
        EngineWindow before, after;
        bool in;
    };
    std::vector<Step> steps;
};

} // namespace quelmar

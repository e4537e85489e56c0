#pragma once
// The coded values of the COMMON block's fields: what the numbers and texts
// that the host and the command programs exchange mean.

#include <cstdint>
#include <string_view>

namespace quelmar {

// drawMode, as selSetPen takes it.
namespace drawMode {
inline constexpr std::int16_t permanent = 1;
inline constexpr std::int16_t temporary = 2; // drawing the same again removes it
inline constexpr std::int16_t erase = 3;
} // namespace drawMode

// cursorMode: how pointer positions are rounded and snapped; F4 steps through them.
namespace cursorMode {
inline constexpr std::int16_t step = 1;       // "CURSOR STEP"
inline constexpr std::int16_t snapToNode = 2; // "SNAP CURSOR TO NODES"
inline constexpr std::int16_t snapToGrid = 3; // "SNAP TO GRID"
inline constexpr std::int16_t last = snapToGrid;
} // namespace cursorMode

// drawingChanged: set by every change to the drawing, cleared by a save or an open.
inline constexpr std::int16_t drawingChangedMark = 9;

// hostMarker: the host writes it into every block it hands out; a block without
// it exactly did not come from the host.
inline constexpr std::string_view hostMarkerText = "QUELMAR";

// windowTable: column 1 of a stored window that is not in use.
inline constexpr std::int16_t windowNotInUse = 9999;

} // namespace quelmar

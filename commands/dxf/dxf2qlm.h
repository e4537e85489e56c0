#pragma once
// DXF2QLM, the DXF import: reads a DXF file twice (extents and blocks, then
// the entities), saves the drawing in parts of at most 6000 rows and each
// block as a symbol, and starts the redraw program.

#include "library/session.h"

#include <filesystem>
#include <string_view>

namespace quelmar {

// The drawing name of a typed file name: the name with ".DXF" added when it
// holds neither ".DXF" nor ".dxf" anywhere.
text dxfDrawingName(const text& typed);

// The import's two questions for the file it reads, its name and then its
// folder, as they start.
inline constexpr std::string_view dxfNameQuestion = "Enter DXF File name ";
inline constexpr std::string_view dxfPathQuestion = "Enter Path where to find DXF File. ";

// The file that the import opens for the answers to those questions, as typed
// (the name before dxfDrawingName); empty for a path that leaves the data root
// or holds a control character.
std::filesystem::path dxfFileOfAnswers(const std::filesystem::path& dataRoot, const text& name,
                                       const text& folder);

// The message that ends every import starts with the entities converted, and
// its second half, the entities passed over, with the other mark.
inline constexpr std::string_view summaryStart = "Converted:";
inline constexpr std::string_view summaryPassedOver = " Passed over:";
// After the count of hatches whose patterns were too many lines to draw.
inline constexpr std::string_view summaryPatternsLeftOut =
    "HATCH patterns of more than 2000 lines left out (boundary only).";

// Before the scale question a drawing whose HEADER gives $INSUNITS is told
// its unit ("Drawing units: inches."), followed by the scale of its true
// size when the drawing fits the sheet at it (" True size: SCALE=25.4"), or
// by that it does not.
inline constexpr std::string_view unitsMessageStart = "Drawing units: ";
inline constexpr std::string_view trueSizeMark = " True size: SCALE=";

// Runs DXF2QLM from its start-up to the start of the redraw program or the
// host; never returns.
[[noreturn]] void runDxf2qlm(Session& s);

} // namespace quelmar

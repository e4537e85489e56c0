#pragma once
// The COMMON block: the one record of state that the host and every command
// program share. Fields keep the record's order; tables are numbered from 1.

#include "runtime/platform_types.h"
#include "state/common_values.h"
#include "state/entity_table.h"
#include "state/mbf.h"
#include "state/table.h"

namespace quelmar {

// Every field of the COMMON block in record order: F(record, type, name), where
// record is the field's number in the record (several fields may share one).
// The struct and the field visitor are both made from this one list, so a field
// cannot be saved, dumped or set by scripts without being in the block, nor the
// other way round. packedAttributes holds attribute bytes, never used as a number.
// clang-format off
#define QUELMAR_COMMON_FIELDS(F) \
    F( 1, Table<int16>,  levelOn) \
    F( 2, Table<real32>, workTable) \
    F( 2, Table<real32>, workTable2) \
    F( 3, EntityTable,   entities) \
    F( 4, Table<int16>,  windowTable) \
    F( 5, Table<int16>,  symbolRows) \
    F( 5, Table<real32>, symbolTable) \
    F( 6, Table<real32>, contourElements) \
    F( 6, Table<real32>, contourReversed) \
    F( 6, Table<int16>,  contourRows) \
    F( 7, int16,         arcClassMerge) \
    F( 8, int16,         lineLevel) \
    F( 9, int16,         arcLevel) \
    F(10, real32,        filletRadius) \
    F(11, real32,        outlineGap) \
    F(12, int16,         segmentCount) \
    F(13, int16,         dimUnits) \
    F(13, int16,         dimArrow) \
    F(13, text,          dimArrowEnds) \
    F(13, text,          dimLeader) \
    F(13, real32,        dimLeaderExt) \
    F(13, int16,         dimLevel) \
    F(13, int16,         dimDecimals) \
    F(13, real32,        dimTextHeight) \
    F(13, real32,        dimTextWidth) \
    F(13, int16,         dimTextPen) \
    F(13, real32,        dimTextSlant) \
    F(13, int16,         dimTextFont) \
    F(14, real32,        unitFactor) \
    F(15, real32,        gridStepX) \
    F(15, real32,        gridStepY) \
    F(16, real32,        datumX) \
    F(16, real32,        datumY) \
    F(17, real32,        cursorIncrement) \
    F(18, int16,         lineType) \
    F(19, int16,         penType) \
    F(20, int16,         freeEntities) \
    F(21, int16,         entityCount) \
    F(22, int16,         scratchBase) \
    F(23, int16,         entityCapacity) \
    F(24, real32,        engineScale) \
    F(25, real32,        engineSegment) \
    F(26, int16,         engineEntry) \
    F(27, real32,        viewMinX) \
    F(27, real32,        viewMinY) \
    F(27, real32,        viewMaxX) \
    F(27, real32,        viewMaxY) \
    F(28, real32,        stepCopyX) \
    F(28, real32,        stepCopyY) \
    F(29, real32,        cursorStepX) \
    F(29, real32,        cursorStepY) \
    F(30, real32,        sheetMinX) \
    F(30, real32,        sheetMinY) \
    F(31, real32,        areaX1) \
    F(31, real32,        areaY1) \
    F(31, real32,        areaX2) \
    F(31, real32,        areaY2) \
    F(32, int16,         selGetWindow) \
    F(32, int16,         selSetWindow) \
    F(32, int16,         selSetPen) \
    F(32, int16,         selDrawLine) \
    F(32, int16,         selDrawCircle) \
    F(32, int16,         selArcCentre) \
    F(32, int16,         selDrawArc) \
    F(32, int16,         selXorBox) \
    F(32, int16,         selTextSize) \
    F(32, int16,         selTextDirection) \
    F(32, int16,         selDrawText) \
    F(32, int16,         selShowText) \
    F(32, int16,         selShowMenuBar) \
    F(32, int16,         selShowCoordinates) \
    F(32, int16,         selShowLengthAngle) \
    F(32, int16,         selStatusCheck) \
    F(32, int16,         selSetCursor) \
    F(32, int16,         selMarkPoint) \
    F(32, int16,         selReadInput) \
    F(32, int16,         selInputLine) \
    F(32, int16,         selHandOver) \
    F(32, int16,         selShowMessage) \
    F(32, int16,         selAskYesNo) \
    F(32, int16,         selClearTextWindow) \
    F(32, int16,         selPrintAt) \
    F(33, int16,         handOverFlag) \
    F(34, real32,        sheetMaxX) \
    F(34, real32,        sheetMaxY) \
    F(35, int16,         subCommand) \
    F(36, text,          handOverText) \
    F(37, int16,         cursorMode) \
    F(38, text,          inputText) \
    F(39, real32,        cursorX) \
    F(39, real32,        cursorY) \
    F(40, real32,        piValue) \
    F(41, real32,        dxfMinX) \
    F(41, real32,        dxfMinY) \
    F(41, real32,        dxfMaxX) \
    F(41, real32,        dxfMaxY) \
    F(42, real32,        cursorLimitX) \
    F(42, real32,        cursorLimitY) \
    F(43, int16,         drawMode) \
    F(44, real32,        boxX1) \
    F(44, real32,        boxY1) \
    F(44, real32,        boxX2) \
    F(44, real32,        boxY2) \
    F(45, real32,        boxOffsetX) \
    F(45, real32,        boxOffsetY) \
    F(46, int16,         traceFlag) \
    F(47, int16,         inputState) \
    F(48, int16,         dimensionActive) \
    F(49, int16,         committedCount) \
    F(50, int16,         exitCode) \
    F(51, int16,         screenMode) \
    F(52, int16,         drawingChanged) \
    F(53, text,          homeDrive) \
    F(54, Cell,          packedAttributes) \
    F(55, text,          promptText) \
    F(56, text,          savedPrompt) \
    F(57, text,          homeDirA) \
    F(57, text,          homeDirB) \
    F(58, text,          symbolDir) \
    F(58, text,          userDir) \
    F(58, text,          jobDir) \
    F(59, text,          soundRefuse) \
    F(60, text,          soundAccept) \
    F(61, text,          soundSnap) \
    F(62, text,          soundMode) \
    F(63, text,          soundPick) \
    F(64, text,          soundLeave) \
    F(65, text,          soundExtra) \
    F(66, text,          drawingName) \
    F(66, text,          drawingTitle) \
    F(66, text,          symbolName) \
    F(66, text,          closedName) \
    F(66, text,          closedTitle) \
    F(67, text,          moduleName) \
    F(68, text,          functionName) \
    F(69, text,          segmentsRoot) \
    F(69, text,          usersRoot) \
    F(70, text,          userNumber) \
    F(71, int16,         importMarker) \
    F(72, real32,        lockAngle) \
    F(73, real32,        moveLength) \
    F(74, int16,         engineX) \
    F(74, int16,         engineY) \
    F(75, int16,         markStyle) \
    F(76, int16,         menuRow) \
    F(76, int16,         menuColumn) \
    F(77, int16,         statusRow) \
    F(77, int16,         statusColumn) \
    F(78, text,          manualPage) \
    F(78, text,          manualTopic) \
    F(79, text,          hostMarker) \
    F(80, real32,        vanishLeftX) \
    F(80, real32,        vanishRightX) \
    F(80, real32,        vanishY) \
    F(80, real32,        vanishCentreX) \
    F(80, real32,        vanishCentreY)
// clang-format on

struct CommonBlock {
#define QUELMAR_DECLARE_FIELD(record, type, name) type name{};
    QUELMAR_COMMON_FIELDS(QUELMAR_DECLARE_FIELD)
#undef QUELMAR_DECLARE_FIELD
};

// The same fields, without the block's own body: a member written into the
// block by hand, outside the list, changes its size and fails the build.
namespace detail {
struct ListedCommonFields {
#define QUELMAR_DECLARE_FIELD(record, type, name) type name{};
    QUELMAR_COMMON_FIELDS(QUELMAR_DECLARE_FIELD)
#undef QUELMAR_DECLARE_FIELD
};
} // namespace detail
static_assert(sizeof(CommonBlock) == sizeof(detail::ListedCommonFields),
              "every field of the COMMON block belongs in QUELMAR_COMMON_FIELDS");

// Visits every field in record order with its name: visitor(name, field&), where
// field is an int16, real32, text, Cell, Table<int16>, Table<real32> or EntityTable.
template <class Block, class Visitor> void visitFields(Block& c, Visitor&& v) {
#define QUELMAR_VISIT_FIELD(record, type, name) v(#name, c.name);
    QUELMAR_COMMON_FIELDS(QUELMAR_VISIT_FIELD)
#undef QUELMAR_VISIT_FIELD
}

} // namespace quelmar

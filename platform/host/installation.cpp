/*
 * Builds the CommonBlock that a new installation starts with, and settles where its files lie on
 * the host. newInstallationBlock shapes the tables and then fills in the defaults; startWindow and
 * prepareInstallation read the window and the folder texts from a block. provideHostFields builds
 * a new block just to copy the host's own fields into an existing one. The data root and the
 * installation settings come from the environment and a JSON file, without a block.
 */
#include "platform/host/installation.h"

#include "library/drawing_files.h"
#include "library/kept_files.h"
#include "library/start_program.h"
#include "platform/host/arrow_symbols.h"
#include "runtime/dos_paths.h"
#include "runtime/write_folder.h"
#include "state/drawing_rows.h"
#include "state/engine.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

namespace quelmar {

namespace {
// The sheet holds a drawing that the import places at its calculated scale,
// from 50 to 830 mm in x and 50 to 610 mm in y, with 50 mm to spare on each
// side; at 32 engine units a millimetre it lies within the engine's range of
// 1023 mm, with room to look past its edges.
constexpr int16 sheetWidth = 880, sheetHeight = 660;
constexpr int16 unitsPerMillimetre = 32;
// Checked when compiling, since setSheet stores the products as int16: 880 * 32 = 28160 and 660 *
// 32 = 21120, both below 32767.
static_assert(sheetFits(sheetWidth, sheetHeight, unitsPerMillimetre));
static_assert(arrowSymbolsFirstRow + arrowSymbolRows - 1 <= entityTableRows,
              "the arrow symbols lie within the entity table");

// Selectors count from 1 while the enum values are taken to run from 0 without gaps, so the
// function with value 4 gets selector 5.
void numberSelectors(CommonBlock& c) {
    for (int i = 0; i < engineFunctionCount; ++i) {
        selectorField(c, static_cast<EngineFunction>(i)) = static_cast<int16>(i + 1);
    }
}

// Gives the tables their sizes, so it has to run before code that writes their cells, such as
// setSheet with the window table.
void shapeTables(CommonBlock& c) {
    c.levelOn = Table<int16>::vector(15);
    c.levelOn.fill(1);
    c.workTable = Table<real32>::matrix(200, 5);
    c.workTable2 = Table<real32>::matrix(200, 5);
    c.entities = EntityTable(entityTableRows);
    c.windowTable = Table<int16>::matrix(8, 4);
    // Row 1 is left out because setSheet fills it with the sheet's own window.
    for (int row = 2; row <= 8; ++row) {
        c.windowTable(row, 1) = windowNotInUse;
    }
    c.symbolRows = Table<int16>::matrix(100, 2);
    c.symbolTable = Table<real32>::matrix(100, 4);
    c.contourElements = Table<real32>::vector(1000);
    c.contourReversed = Table<real32>::vector(1000);
    c.contourRows = Table<int16>::vector(1000);
}

void setDrawingDefaults(CommonBlock& c) {
    c.lineLevel = 1;
    c.arcLevel = 1;
    c.filletRadius = 10;
    c.outlineGap = 5;
    c.lineType = 1;
    c.penType = 1;
    c.unitFactor = 1;
    c.gridStepX = c.gridStepY = 10;
    c.cursorIncrement = 1;
    c.cursorStepX = c.cursorStepY = c.stepCopyX = c.stepCopyY = 1;
    c.cursorMode = cursorMode::step;
    // Equal counts mean that the table starts with nothing uncommitted, the same state runFromHost
    // sets up before a program runs.
    c.entityCount = firstDrawingRow;
    c.committedCount = firstDrawingRow;
    c.entityCapacity = 6945;
    c.scratchBase = 6960;
    refreshFreeEntities(c);
    setSheet(c, sheetWidth, sheetHeight, unitsPerMillimetre);
    // As a float this is one step above the float nearest to pi, so putting a library constant
    // here could change computed coordinates.
    c.piValue = 3.141593f;
    c.drawMode = drawMode::permanent;
    c.inputState = 1;
    c.screenMode = 1;
    c.lockAngle = -1; // no angle typed yet: the lock starts at 45 degrees
    c.markStyle = 1;
    c.menuRow = 25;
    c.menuColumn = 1;
    c.statusRow = 24;
    c.statusColumn = 61;
    c.vanishLeftX = 0;
    c.vanishRightX = 800;
    c.vanishY = 400;
    c.vanishCentreX = 400;
    c.vanishCentreY = 500;
}

void setDimensionDefaults(CommonBlock& c) {
    c.dimUnits = 1;
    c.dimArrow = 1;
    c.dimArrowEnds = "B";
    c.dimLeader = "B";
    c.dimLeaderExt = 2;
    // Dimensions start on level 2, apart from lines and arcs on level 1; shapeTables has switched
    // on both.
    c.dimLevel = 2;
    c.dimDecimals = 2;
    c.dimTextHeight = 3.5f;
    c.dimTextWidth = 2.5f;
    c.dimTextPen = 1;
    c.dimTextSlant = 0;
    c.dimTextFont = 1;
}

// The directories are DOS names, not host paths; prepareInstallation maps the folders built from
// the block to places under the data root.
void setInstallationTexts(CommonBlock& c) {
    c.homeDrive = "C";
    c.homeDirA = "\\QUELMAR";
    c.homeDirB = "";
    c.symbolDir = "SEGMENTS";
    c.userDir = "USER1";
    c.jobDir = "JOB1";
    c.segmentsRoot = "C:";
    c.usersRoot = "C:";
    c.userNumber = "1";
    c.hostMarker = hostMarkerText;
    c.manualPage = "MANUAL1.QLM";
    c.soundRefuse = "T200 L16 O2 C P16 C";
    c.soundAccept = "T200 L32 O4 C";
    c.soundSnap = "T200 L32 O5 E";
    c.soundMode = "T180 L16 O4 C E G";
    c.soundPick = "T200 L32 O5 G";
    c.soundLeave = "T180 L16 O4 G E C";
    c.soundExtra = "T160 L8 O3 A";
}
} // namespace

// Limits, view and window row 1 all derive from the same size, so a sheet is changed here and not
// field by field. The window table must already have its shape.
void setSheet(CommonBlock& c, int16 width, int16 height, int16 scale) {
    c.engineScale = scale;
    c.sheetMinX = c.sheetMinY = 0;
    c.sheetMaxX = c.cursorLimitX = c.viewMaxX = width;
    c.sheetMaxY = c.cursorLimitY = c.viewMaxY = height;
    // Converted before halving, so an odd width keeps its half: 881 gives 440.5.
    c.cursorX = static_cast<real32>(width) / 2;
    c.cursorY = static_cast<real32>(height) / 2;
    c.windowTable(1, 1) = 0;
    c.windowTable(1, 2) = 0;
    // The window is in engine units. The product is formed as int and then narrowed, so the caller
    // must keep it within int16: at scale 32 a side of 1023 gives 32736 and still fits, 1024 does
    // not.
    c.windowTable(1, 3) = static_cast<int16>(width * scale);
    c.windowTable(1, 4) = static_cast<int16>(height * scale);
}

// shapeTables comes first because the later steps write into the tables.
CommonBlock newInstallationBlock() {
    CommonBlock c;
    shapeTables(c);
    setDrawingDefaults(c);
    setDimensionDefaults(c);
    numberSelectors(c);
    setInstallationTexts(c);
    placeArrowSymbols(c);
    return c;
}

// For a new block this is 0, 0, 28160, 21120.
EngineWindow startWindow(const CommonBlock& c) {
    return {c.windowTable(1, 1), c.windowTable(1, 2), c.windowTable(1, 3), c.windowTable(1, 4)};
}

// A missing file, malformed JSON or a contact that is not a string leaves the default settings in
// place instead of failing the start.
InstallationSettings loadInstallationSettings(const std::filesystem::path& dataRoot) {
    InstallationSettings settings;
    std::ifstream file(dataRoot / settingsFileName);
    if (!file) {
        return settings;
    }
    // With exceptions switched off, a parse error yields a discarded value, which is_object below
    // turns away.
    const auto json = nlohmann::json::parse(file, nullptr, false);
    // The order matters: on a const object, [] may only be used with a key that exists, so
    // contains is asked first.
    if (json.is_object() && json.contains("supportContact") && json["supportContact"].is_string()) {
        settings.supportContact = json["supportContact"].get<std::string>();
    }
    return settings;
}

// The first source that is set wins: the option, QUELMAR_ROOT, XDG_DATA_HOME, then HOME. The first
// two name the root itself, while the others get a folder added: XDG_DATA_HOME=/data gives
// /data/quelmar.
std::filesystem::path chooseDataRoot(const std::string& rootOption) {
    if (!rootOption.empty()) {
        return rootOption;
    }
    if (const char* env = std::getenv("QUELMAR_ROOT"); env != nullptr && *env != '\0') {
        return env;
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "quelmar";
    }
    const char* home = std::getenv("HOME");
    // Without HOME the root falls under the current directory.
    return std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share" / "quelmar";
}

text dxfFolder(const CommonBlock& common) {
    return installationPath(common) + "\\DXF";
}

bool prepareInstallation(const std::filesystem::path& dataRoot, const CommonBlock& common) {
    guardDataRoot(dataRoot);
    const std::filesystem::path installation = mapDosPath(dataRoot, installationPath(common));
    // Has to be asked before the loop, which creates this very folder; afterwards the answer would
    // be false each time.
    const bool fresh = !std::filesystem::exists(installation);
    // Runs for an existing installation too, so a job or DXF folder that has gone missing is made
    // again, though the result still says not fresh.
    for (const text& folder :
         {installationPath(common), jobFolder(common), symbolFolder(common), dxfFolder(common)}) {
        makeFolders(mapDosPath(dataRoot, folder));
    }
    return fresh;
}

// Overwrites only the selectors and the host marker; drawing, defaults and folder texts in the
// given block stay as they are. Taking the values from a new block keeps them the same as a new
// installation's.
void provideHostFields(CommonBlock& c) {
    CommonBlock fresh = newInstallationBlock();
    for (int i = 0; i < engineFunctionCount; ++i) {
        const auto function = static_cast<EngineFunction>(i);
        selectorField(c, function) = selectorField(fresh, function);
    }
    c.hostMarker = fresh.hostMarker;
}

} // namespace quelmar

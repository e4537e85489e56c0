#pragma once
// One run of the DXF import: the file being read, the scale that maps it onto
// the sheet, the blocks that the scan found, and what each kind of entity
// keeps from the previous entity of its kind. The routines of the import work
// on it; they are internal to DXF2QLM.

#include "commands/dxf/dxf_keywords.h"
#include "commands/dxf/entity_style.h"
#include "library/drawing_files.h"
#include "library/session.h"
#include "runtime/dxf_reader.h"
#include "runtime/lock_file.h"
#include "runtime/read_number.h"
#include "runtime/write_folder.h"
#include "state/entity_rows.h"
#include "state/extents.h"
#include "state/point.h"
#include "state/table.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quelmar {

namespace importLimit {
inline constexpr int blocks = 500;      // rows of blockNames and blockExtents
inline constexpr int16 partRows = 6000; // past this row the drawing is saved as a part
inline constexpr int16 lastRow = 6945;  // rows beyond it overwrite this one
inline constexpr int textLength = 255;  // characters that byte 2 of a text's word can count
inline constexpr std::size_t hatchPatternRows = 2000; // a hatch's pattern lines at most
} // namespace importLimit

// A point as the file gives it, before the shift and the scale: kept so
// until the entity's extrusion, which may follow it, is known.
struct FilePoint {
    double x = 0, y = 0;
};

// Coordinates, heights, radii, ARC angles, the TEXT string and the INSERT
// block name: an entity that lacks such a group keeps the value of the
// previous entity of its kind.
struct CarriedValues {
    Point lineStart, lineEnd;
    std::array<Point, 4> solid{}, trace{}, face{};
    FilePoint circleCentre;
    real32 circleRadius = 0;
    FilePoint arcCentre;
    real32 arcRadius = 0;
    double arcStart = 0, arcEnd = 0;
    FilePoint textPoint;
    real32 textHeight = 0;
    text textString;
    Point vertex;
    FilePoint lwVertex;
    FilePoint insertPoint;
    text insertName;
    Point blockBase;
};

// A vertex of an LWPOLYLINE, as the file gives it, and the bulge of the
// segment that starts there.
struct BulgedVertex {
    FilePoint point;
    double bulge = 0;
};

// Group 230 of ARC, CIRCLE, LWPOLYLINE, INSERT and TEXT: the z of the
// extrusion. A negative one turns the entity's own plane over, so that its x
// runs the other way in the drawing (world x = -x, world y = y, as the
// arbitrary axis rule gives for the extrusion (0, 0, -1)).
constexpr int extrusionZCode = 230;
inline bool turnsOver(std::string_view v) {
    return realNumber(v) < 0;
}

// The entities that the conversion met in the blocks and the ENTITIES section:
// those of each kind that a converter took, by keyword, and those of every
// other kind passed over, by the name the file gives the kind.
struct EntityTally {
    std::array<int, static_cast<std::size_t>(DxfKeyword::endOfFile) + 1> converted{};
    std::map<text, int, std::less<>> passedOver;
    // Hatches drawn as their boundaries only, their patterns being too many
    // lines.
    int patternsLeftOut = 0;
};

// A keyword line of the file that an entity of the ENTITIES section starts
// with, where the file is split for the cores: the offsets of the line's
// start and of the line after it.
struct EntityBoundary {
    std::uint64_t keywordStart = 0, keywordEnd = 0;
    bool operator==(const EntityBoundary&) const = default;
};

// What the conversion of a slice of the file on a core of its own writes
// instead of the table: the rows, and where the table's limits are looked at
// as they are while rows go into the table (a text kept whole or not at all,
// a full table saved within a polyline or after an entity).
enum class RowMarkKind : std::uint8_t { wholeText, withinPolyline, entityEnd };
struct RowMark {
    std::uint32_t row = 0; // the marked rows begin at rows[row]
    RowMarkKind kind = RowMarkKind::entityEnd;
    std::uint16_t count = 0; // a text's rows
};
struct HeldRows {
    std::vector<EntityRow> rows;
    std::vector<RowMark> marks;
};

// Told when the reading found the file changed.
inline constexpr const char* fileChangedCause = "The DXF file changed while it was read.";

struct ImportRun {
    explicit ImportRun(Session& session)
        : s(session), blockNames(Table<text>::matrix(importLimit::blocks, 2)),
          blockExtents(Table<Extents>::vector(importLimit::blocks)) {
        file.onBlockRead([this](std::uint64_t bytesRead) {
            progress.bytesRead = bytesRead;
            progress.fileBytes = file.identity().size;
            reportImportProgress(s, progress);
        });
    }
    ImportRun(const ImportRun&) = delete;
    ImportRun& operator=(const ImportRun&) = delete;

    // First, so that it ends last: every part, record and symbol the run
    // saves, and the locks it takes, go through the folders it holds.
    HeldFolders heldFolders;
    Session& s;
    text drawingName; // as typed, with ".DXF" added when it had no DXF extension
    text dxfFile;     // the path and the drawing name
    real32 importScale = 1;
    int16 partNumber = 1;
    int16 drawingFull = 0;
    bool inBlock = false; // converting a block's entities: no part is saved
    int16 blockCounter = 1;
    // One more than the blocks found: kept up to date while the scan finds
    // them, so that FindBlock searches exactly the rows filled.
    int16 blockTotal = 1;
    // Symbols of earlier imports keep their numbers: block k of this run is
    // the symbol "$" followed by symbolBase + k.
    int symbolBase = 0;
    // The symbol folder, listed when first asked for. The run holds the
    // folder's lock, so the listing stays true but for the files the run
    // writes through it.
    std::optional<SymbolFiles> symbols;
    SymbolFiles& symbolFiles() {
        if (!symbols) {
            symbols.emplace(s);
        }
        return *symbols;
    }
    Table<text> blockNames;
    // Each name of blockNames to the first row that holds it; the keys are
    // views into blockNames, whose rows stay where they are.
    std::unordered_map<std::string_view, int> blockRows;
    Table<Extents> blockExtents;
    Extents fileExtents;

    DxfReader file;
    // What the host is told while the file is read and the parts are written.
    ImportProgress progress;
    // The DXF file as the scan found it: the conversion reads the same one.
    std::optional<FileIdentity> scanned;
    std::string_view line;  // the code line of the last pair
    std::string_view value; // the value line of the last pair: a keyword after the code 0
    // A code line "0" was read last, so the next line is its keyword.
    bool keywordNext = false;
    // The conversion pass met the keyword EOF: the file was not cut short.
    bool sawEndOfFile = false;
    CarriedValues carried;
    // Reading the ENTITIES section or a block, where every keyword but the
    // ends of a sequence, a block or a section starts an entity.
    bool amongEntities = false;
    EntityTally tally;
    std::vector<BulgedVertex> lwVertices; // of the LWPOLYLINE being converted
    // The part saved last, kept for the redraw when nothing follows it.
    std::vector<EntityRow> savedPart;
    // The job's drawing directory, opened when the first part is saved.
    std::optional<DrawingDirectory> directory;
    // Held for the whole run, so that one program at a time writes the job and
    // the symbol folder. The job's lock file is also the run's journal: what
    // the next run reads when this one was cut off.
    LockFile jobLock;
    LockFile symbolLock;

    // From the file's HEADER section: $INSUNITS (-1 when it has none), and the
    // code page of its texts (UTF-8 for release 2007 and later, else
    // $DWGCODEPAGE; empty when it names none).
    int insUnits = -1;
    text textCodePage;

    // Named layers with levels of their own (the setting layerLevels), as
    // the scan chose them; empty: every named layer is level 1.
    LayerLevels layerLevels;

    // The cores the scan and the conversion share the ENTITIES section
    // among; 1: the file is read in one pass on this core.
    unsigned threads = 1;
    std::uint64_t sliceBytes = 0; // 0: as the file's size gives them
    // Where the scan found the ENTITIES section's first entity: the
    // first boundary the file is split at.
    std::optional<EntityBoundary> slicesFrom;
    // Set while a slice is converted on a core of its own: its rows go here.
    HeldRows* heldRows = nullptr;

    // Why the run stopped, for a failure whose number alone does not say it.
    text stopCause;

    // The shift and scale of every converted point, as ComputeScale left them:
    // in double precision, so that a drawing far from the file's origin lands
    // where the same drawing near it does.
    double originX = 0, originY = 0, scale = 1;

    real32 pointX(double x) const { return checkedReal((x - originX) * scale); }
    real32 pointY(double y) const { return checkedReal((y - originY) * scale); }
    real32 pointX(std::string_view v) const { return pointX(realNumber(v)); }
    real32 pointY(std::string_view v) const { return pointY(realNumber(v)); }
    // A point of an entity's own plane, turned over or not.
    Point pointOf(FilePoint p, bool turnedOver) const {
        return {pointX(turnedOver ? -p.x : p.x), pointY(p.y)};
    }
    real32 length(std::string_view v) const { return checkedReal(realNumber(v) * scale); }
};

} // namespace quelmar

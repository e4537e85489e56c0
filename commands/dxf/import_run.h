#pragma once
// One run of the DXF import: the file being read, the scale that maps it onto
// the sheet, the blocks that the scan found, and what each kind of entity
// keeps from the previous entity of its kind. The routines of the import work
// on it; they are internal to DXF2QLM.

#include "library/drawing_files.h"
#include "library/session.h"
#include "runtime/dxf_reader.h"
#include "runtime/lock_file.h"
#include "runtime/read_number.h"
#include "state/attribute_word.h"
#include "state/entity_rows.h"
#include "state/extents.h"
#include "state/line_types.h"
#include "state/pen_colours.h"
#include "state/point.h"
#include "state/table.h"

#include <array>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quelmar {

namespace importLimit {
inline constexpr int blocks = 500;      // rows of blockNames and blockExtents
inline constexpr int16 partRows = 6000; // past this row the drawing is saved as a part
inline constexpr int16 lastRow = 6945;  // rows beyond it overwrite this one
inline constexpr int textLength = 255;  // characters that byte 2 of a text's word can count
} // namespace importLimit

// Coordinates, heights, radii, ARC angles, the TEXT string and the INSERT
// block name: an entity that lacks such a group keeps the value of the
// previous entity of its kind.
struct CarriedValues {
    Point lineStart, lineEnd;
    std::array<Point, 4> solid{}, trace{}, face{};
    Point circleCentre;
    real32 circleRadius = 0;
    Point arcCentre;
    real32 arcRadius = 0;
    double arcStart = 0, arcEnd = 0;
    Point textPoint;
    real32 textHeight = 0;
    text textString;
    Point vertex;
    Point lwVertex;
    Point insertPoint;
    text insertName;
    Point blockBase;
};

// The level, line type and pen that an entity's groups 8, 62 and 6 give.
struct EntityStyle {
    int level = 1;
    int lineType = 1;
    int pen = 1;
};

// A vertex of an LWPOLYLINE and the bulge of the segment that starts there.
struct BulgedVertex {
    Point point;
    double bulge = 0;
};

struct ImportRun {
    explicit ImportRun(Session& session)
        : s(session), blockNames(Table<text>::matrix(importLimit::blocks, 2)),
          blockExtents(Table<Extents>::vector(importLimit::blocks)) {}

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
    // The DXF file as the scan found it: the conversion reads the same one.
    std::optional<FileIdentity> scanned;
    std::string_view line;  // the code line of the last pair
    std::string_view value; // the value line of the last pair: a keyword after the code 0
    // A code line "0" was read last, so the next line is its keyword.
    bool keywordNext = false;
    // The conversion pass met the keyword EOF: the file was not cut short.
    bool sawEndOfFile = false;
    CarriedValues carried;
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

    // Why the run stopped, for a failure whose number alone does not say it.
    text stopCause;

    // The shift and scale of every converted point, as ComputeScale left them.
    double originX = 0, originY = 0, scale = 1;

    real32 pointX(std::string_view v) const {
        return checkedReal((realNumber(v) - originX) * scale);
    }
    real32 pointY(std::string_view v) const {
        return checkedReal((realNumber(v) - originY) * scale);
    }
    real32 length(std::string_view v) const { return checkedReal(realNumber(v) * scale); }
};

enum class DxfKeyword {
    other,
    line,
    circle,
    arc,
    textEntity,
    trace,
    solid,
    face3d,
    polyline,
    lwpolyline,
    insert,
    vertex,
    seqend,
    block,
    endblk,
    endsec,
    blocks,
    entities,
    section,
    endOfFile,
};

// The first n - 1 characters of a line are the keyword's.
template <std::size_t n> bool isKeyword(std::string_view line, const char (&keyword)[n]) {
    return std::memcmp(line.data(), keyword, n - 1) == 0;
}
// keywordOf for a line of 3 to 10 characters that starts with a capital or 3.
// A line is a keyword only as the value of a group code 0: a value line that
// reads LINE or SOLID (a layer, a hatch pattern) starts no entity. Inline, as
// every entity's keyword is read with it.
inline DxfKeyword keywordOfWord(std::string_view line) {
    switch (line.size()) {
    case 3:
        return isKeyword(line, "ARC")   ? DxfKeyword::arc
               : isKeyword(line, "EOF") ? DxfKeyword::endOfFile
                                        : DxfKeyword::other;
    case 4:
        return isKeyword(line, "LINE")   ? DxfKeyword::line
               : isKeyword(line, "TEXT") ? DxfKeyword::textEntity
                                         : DxfKeyword::other;
    case 5:
        return isKeyword(line, "TRACE")   ? DxfKeyword::trace
               : isKeyword(line, "SOLID") ? DxfKeyword::solid
               : isKeyword(line, "BLOCK") ? DxfKeyword::block
                                          : DxfKeyword::other;
    case 6:
        return isKeyword(line, "CIRCLE")   ? DxfKeyword::circle
               : isKeyword(line, "3DFACE") ? DxfKeyword::face3d
               : isKeyword(line, "INSERT") ? DxfKeyword::insert
               : isKeyword(line, "VERTEX") ? DxfKeyword::vertex
               : isKeyword(line, "SEQEND") ? DxfKeyword::seqend
               : isKeyword(line, "ENDBLK") ? DxfKeyword::endblk
               : isKeyword(line, "ENDSEC") ? DxfKeyword::endsec
               : isKeyword(line, "BLOCKS") ? DxfKeyword::blocks
                                           : DxfKeyword::other;
    case 7:
        return isKeyword(line, "SECTION") ? DxfKeyword::section : DxfKeyword::other;
    case 8:
        return isKeyword(line, "POLYLINE")   ? DxfKeyword::polyline
               : isKeyword(line, "ENTITIES") ? DxfKeyword::entities
                                             : DxfKeyword::other;
    case 10:
        return isKeyword(line, "LWPOLYLINE") ? DxfKeyword::lwpolyline : DxfKeyword::other;
    default:
        return DxfKeyword::other;
    }
}
// The keyword that a whole line is, or other.
inline DxfKeyword keywordOf(std::string_view line) {
    // Most lines are codes and numbers: the length and the first character
    // turn them away before any comparison.
    if (line.size() < 3 || line.size() > 10 ||
        (line[0] != '3' && (line[0] < 'A' || line[0] > 'Z'))) {
        return DxfKeyword::other;
    }
    return keywordOfWord(line);
}
// A code line as its number: exactly the decimal text of a code, or -1.
inline int codeOf(std::string_view line) {
    constexpr std::size_t longestCode = 4;
    const std::size_t n = line.size();
    if (n == 0 || n > longestCode || (line[0] == '0' && n > 1)) {
        return -1;
    }
    int code = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto digit = static_cast<unsigned>(line[i] - '0');
        if (digit > 9) {
            return -1;
        }
        code = code * 10 + static_cast<int>(digit);
    }
    return code;
}

// The next keyword: the value of the next pair whose code line is "0", or of
// the code line "0" just read; pairs before it are passed over. False at the
// end of the file.
inline bool NextKeyword(ImportRun& run, DxfKeyword& keyword) {
    if (!run.keywordNext) {
        while (true) {
            if (!run.file.next(run.line)) {
                return false;
            }
            if (run.line == "0") {
                break;
            }
            if (!run.file.skip()) {
                return false;
            }
        }
    }
    run.keywordNext = false;
    if (!run.file.next(run.value)) {
        return false;
    }
    keyword = keywordOf(run.value);
    run.sawEndOfFile = run.sawEndOfFile || keyword == DxfKeyword::endOfFile;
    return true;
}
// The keyword just read comes again with the next NextKeyword.
inline void GiveBackKeyword(ImportRun& run) {
    run.file.giveBack(run.value);
    run.keywordNext = true;
}
// Reads up to the first section BLOCKS or ENTITIES (a pair 0 SECTION followed
// by a pair 2 and the section's name) and tells which; false when the file has
// neither.
bool FindSection(ImportRun& run, DxfKeyword& section);

// The first pass.
void ScanFile(ImportRun& run);
void ScanBlock(ImportRun& run, Extents& box);
// LINE, CIRCLE, TEXT, VERTEX and LWPOLYLINE as both scans widen by them.
void ScanEntity(ImportRun& run, DxfKeyword keyword, Extents& box);
// Takes the next pair whatever its code; false at the end of the file.
inline bool NextPair(ImportRun& run) {
    return run.file.next(run.line) && run.file.next(run.value);
}
// Reads pairs until one whose code line is `code`, testing the current line
// first; false at the end of the file. The values of the pairs passed over
// are not looked at.
inline bool ReadPairsUntil(ImportRun& run, std::string_view code) {
    if (run.line == code) {
        return true;
    }
    while (run.file.next(run.line)) {
        if (run.line == code) {
            return run.file.next(run.value);
        }
        if (!run.file.skip()) {
            return false;
        }
    }
    return false;
}
// Enters the block that the scan found next, as row blockCounter: its name,
// its symbol name, and the lookup of its name. Symbol numbers beyond what a
// reference's name word holds are the failure overflow.
int NoteBlock(ImportRun& run, std::string_view name);
// The row of the first block named `name` (0 for none) and its symbol name,
// looked up by hash.
int FindBlock(const ImportRun& run, std::string_view name, std::string_view& symbol);
void ComputeScale(ImportRun& run);

// The second pass.
void ConvertFile(ImportRun& run);
void ConvertBlocks(ImportRun& run);
// Runs the converter of a keyword; any other keyword's pairs are passed over.
void ConvertEntity(ImportRun& run, DxfKeyword keyword);
void ConvertLine(ImportRun& run);
void ConvertCircle(ImportRun& run);
void ConvertArc(ImportRun& run);
void ConvertText(ImportRun& run);
void ConvertTrace(ImportRun& run);
void ConvertSolid(ImportRun& run);
void Convert3dFace(ImportRun& run);
void ConvertPolyline(ImportRun& run);
void ConvertLwPolyline(ImportRun& run);
void ConvertInsert(ImportRun& run);
// The next (code, value) pair of an entity: false at a code line "0", which
// leaves the keyword after it for NextKeyword, and at the end of the file.
inline bool NextGroup(ImportRun& run, int& code) {
    if (!run.file.next(run.line)) {
        return false;
    }
    code = codeOf(run.line); // 0 only for the line "0"
    if (code == 0) {
        run.keywordNext = true;
        return false;
    }
    // The drawing is flat: no converter reads a z coordinate, so its value
    // line is passed over and run.value is not that group's.
    constexpr int firstZ = 30, lastZ = 39;
    if (code >= firstZ && code <= lastZ) {
        return run.file.skip();
    }
    return run.file.next(run.value);
}
// The pen of a layer named by a colour word, else `otherwise`.
int ColourOfLayerName(std::string_view name, int otherwise);
// Groups 8, 62 and 6; false for any other code. Inline, since nearly every
// entity has two or three of them.
inline bool ApplyStyleGroup(int code, std::string_view value, EntityStyle& style) {
    constexpr int lastLevel = 15;
    switch (code) {
    case 8:
        style.level = wholeNumber(value, 1, lastLevel, 1);
        // Most layers are numbers: only a name can be a colour word.
        if (!value.empty() && value[0] >= 'A') {
            style.pen = ColourOfLayerName(value, style.pen);
        }
        return true;
    case 62:
        // 0 (by block), 256 (by layer) and numbers beyond: the pen stays as
        // the layer's name gave it.
        if (const std::optional<int> pen = penOfDxfColour(
                wholeNumber(value, dxfColourByBlock, dxfColourByLayer, dxfColourByBlock))) {
            style.pen = *pen;
        }
        return true;
    case 6:
        style.lineType = lineTypeOfName(value);
        return true;
    default:
        return false;
    }
}
// The attributes of an entity's first row.
inline Attributes StyleAttributes(int kind, const EntityStyle& style, int rows) {
    return {kind, style.level, style.lineType, style.pen, 0, rows};
}
// Groups 10 to 13 and 20 to 23 of SOLID, TRACE and 3DFACE into `corners`.
void ReadCorners(ImportRun& run, std::array<Point, 4>& corners, EntityStyle& style);
// Two corners that a side joins, by their index.
struct CornerSide {
    std::size_t from, to;
};
// One line row for each side.
void AddCornerLines(ImportRun& run, const std::array<Point, 4>& corners, const EntityStyle& style,
                    std::initializer_list<CornerSide> sides);
// Angles as the angle word stores them: from 0 up to 360 degrees.
double storableDegrees(double degrees);
// Each row past the last one the table takes overwrites that one, and the
// message says so each time.
void ReportDrawingTooBig(ImportRun& run);
// The row after the one just written; past partRows the drawing is full.
// Inline with AddRow and AddLine, since every entity takes them.
inline void NextRow(ImportRun& run) {
    CommonBlock& c = run.s.common;
    c.entityCount = static_cast<int16>(c.entityCount + 1);
    if (c.entityCount > importLimit::partRows) {
        run.drawingFull = 1;
    }
    if (c.entityCount > importLimit::lastRow) [[unlikely]] {
        ReportDrawingTooBig(run);
    }
}
inline void AddRow(ImportRun& run, const EntityRow& row) {
    CommonBlock& common = run.s.common;
    common.entities.setRowBytes(common.entityCount, row);
    NextRow(run);
}
inline void AddRows(ImportRun& run, std::span<const EntityRow> rows) {
    for (const EntityRow& row : rows) {
        AddRow(run, row);
    }
}
// A line row of class 1 in the entity's style.
inline void AddLine(ImportRun& run, const EntityStyle& style, Point from, Point to) {
    AddRow(run, lineRow({StyleAttributes(entityClass::line, style, 1), from, to}));
}
void WriteHeader(ImportRun& run);
// The header rows, then the table saved as part partNumber.
void SaveCurrentPart(ImportRun& run);
// Saves the table as the next part and starts the table again.
void SavePart(ImportRun& run);
// Within a polyline, which may take more rows than a part holds: outside
// blocks, a full table is saved and the polyline goes on in the next part.
void SavePartWithinPolyline(ImportRun& run);
// Makes the directory's last state reach the disc: the run's one wait for it.
void CommitDirectory(ImportRun& run);

// The journal in the job's lock file, one line a step: "IMPORT name" when the
// conversion starts, the steps that the directory notes while each part is
// saved (DrawingDirectory), and "PART k n" once part k is saved into record
// n. It is emptied when the run ends.
inline void NoteInJournal(ImportRun& run, const text& line) {
    if (run.jobLock.held()) {
        run.jobLock.appendLine(line);
    }
}
inline void EndJournal(ImportRun& run) {
    if (run.jobLock.held()) {
        run.jobLock.clear();
    }
}
// Takes the locks of the job folder and of the symbol folder, where they
// exist; false, after a message, when another program holds one.
bool TakeImportLocks(ImportRun& run);
// After a run that was cut off: finishes its directory writes from the
// journal (FinishCutOffSaves), says which parts it wrote, and empties the
// journal. Leftover temporary files of both folders are removed in any case.
void ReportCutOffImport(ImportRun& run);

} // namespace quelmar

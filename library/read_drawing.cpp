#include "library/drawing_files.h"

#include "library/library.h"
#include "runtime/number_forms.h"
#include "state/drawing_rows.h"

#include <algorithm>
#include <charconv>

namespace quelmar {

namespace {
// Rows 1 to 9 are the header and the last row is the first free one, so a
// drawing file holds at least ten records.
constexpr long fewestRows = firstDrawingRow;

// The drawing file's size that its record gives; none when the size field
// holds no number, as in a record that another program wrote.
std::optional<std::size_t> recordedBytes(const RecordBytes& record) {
    const std::string_view field = directory::trimmedField(record, directory::size);
    std::size_t bytes = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), bytes);
    if (field.empty() || error != std::errc() || end != field.data() + field.size()) {
        return std::nullopt;
    }
    return bytes;
}

// The row after the last entity of rows 10 to `rows` that came whole, all the
// rows that its size and its class give it: the first free row of a drawing
// whose file was cut short. The free row stays within the table.
int endOfWholeEntities(const EntityTable& table, long rows, int capacity) {
    const int last = static_cast<int>(std::min<long>(rows, capacity - 1));
    int end = firstDrawingRow;
    forEachEntityIn(table, firstDrawingRow, last + 1, [&](int row, const Attributes& a) {
        const int after = row + std::max({1, a.size, rowsAfterFirst(a) + 1});
        if (after <= last + 1) {
            end = std::max(end, after);
        }
    });
    return end;
}
} // namespace

// A drawing file shorter than its record says was cut short (a copy stopped
// half-way, say): what came whole of it opens, and the user is told, so that
// nothing that can still be seen is lost.
std::optional<text> readDrawingInto(const std::filesystem::path& dataRoot, CommonBlock& c,
                                    int16 recordNumber) {
    const RecordFile drawings = directoryFile(dataRoot, c, RecordFile::Opening::existing);
    if (recordNumber < directory::firstDrawingRecord || recordNumber > drawings.recordCount()) {
        raiseFailure(failure::fileNotFound,
                     "no drawing record " + std::to_string(recordNumber) + " in DIRECT.DAT");
    }
    const RecordBytes record = drawings.read(recordNumber);
    const text name(directory::trimmedField(record, directory::name));
    const text title(directory::trimmedField(record, directory::title));
    if (name.empty()) {
        raiseFailure(failure::fileNotFound,
                     "drawing record " + std::to_string(recordNumber) + " is free");
    }

    const std::filesystem::path file = drawingFilePath(dataRoot, c, recordNumber);
    // One row beyond what the table takes is read, to tell a drawing too big.
    const long mostRows = std::min<long>(c.entityCapacity, c.entities.rows());
    const RecordFile drawingFile(file, rowRecordLength, RecordFile::Opening::existing, 0,
                                 [mostRows](const RecordBytes&) { return mostRows + 1; });
    const std::size_t bytes = drawingFile.byteCount();
    const std::optional<std::size_t> recorded = recordedBytes(record);
    const bool cutShort = recorded && bytes < *recorded;
    const long rows = drawingFile.recordCount();
    if (rows < fewestRows) {
        raiseFailure(failure::fileNotFound, (cutShort ? "drawing file cut short in its header: "
                                                      : "not a drawing file: ") +
                                                file.string());
    }
    if (!cutShort && bytes % rowRecordLength != 0) {
        raiseFailure(failure::fileNotFound, "not a drawing file: " + file.string());
    }
    if (rows > mostRows) {
        raiseFailure(failure::drawingTooBig, std::to_string(rows) + " rows in " + file.string());
    }

    for (long row = 1; row <= rows; ++row) {
        c.entities.setRowBytes(static_cast<int>(row), recordRow(drawingFile.read(row)));
    }
    const int count =
        cutShort ? endOfWholeEntities(c.entities, rows, c.entityCapacity) : static_cast<int>(rows);
    for (int row = cutShort ? count : count + 1; row <= c.entities.rows(); ++row) {
        c.entities.clearRow(row);
    }
    c.entityCount = checkedInt16(count);
    refreshFreeEntities(c);
    c.drawingName = name;
    c.drawingTitle = title;
    if (!cutShort) {
        return std::nullopt;
    }
    return "The drawing is incomplete: its file holds " + std::to_string(bytes) + " of its " +
           std::to_string(*recorded) + " bytes. What came whole is opened.";
}

void openDrawing(Session& s, int16 recordNumber) {
    if (const std::optional<text> note = readDrawingInto(s.os.dataRoot, s.common, recordNumber)) {
        ShowMessage(s, *note);
    }
}

} // namespace quelmar

#include "library/drawing_files.h"
#include "runtime/number_forms.h"

#include <charconv>
#include <limits>
#include <set>
#include <sstream>

namespace quelmar {

std::vector<std::string> journalLines(const std::string& journal) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = journal.find('\n'); end != std::string::npos;
         end = journal.find('\n', start)) {
        lines.push_back(journal.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

namespace {
// The bytes of a "RECORD n HEX" line; empty when the line is not whole.
RecordBytes recordBytes(const std::string& hex) {
    RecordBytes bytes;
    if (hex.size() != 2 * directory::recordLength) {
        return bytes;
    }
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        std::uint8_t byte = 0;
        const char* pair = hex.data() + i;
        const auto [end, error] = std::from_chars(pair, pair + 2, byte, 16);
        if (error != std::errc() || end != pair + 2) {
            return {};
        }
        bytes.push_back(byte);
    }
    return bytes;
}
} // namespace

void FinishCutOffSaves(Session& s, const std::string& journal) {
    DrawingDirectory directory(s);
    std::set<long> touched;
    for (const std::string& line : journalLines(journal)) {
        std::istringstream words(line);
        std::string step, hex;
        long record = 0;
        words >> step >> record >> hex;
        // Records are numbered in an int16: a line naming another is no step
        // of ours.
        if (record < 1 || record > std::numeric_limits<int16>::max()) {
            continue;
        }
        if (step == "RECORD") {
            const RecordBytes bytes = recordBytes(hex);
            if (!bytes.empty()) {
                directory.restoreRecord(record, bytes);
            }
        } else if (step == "FREE" || step == "SLOT") {
            touched.insert(record);
        }
    }
    // A record not in use has no drawing file; one beyond the header's count
    // (cut off before the count took it in) names none either.
    const RecordBytes blank(directory::recordLength, ' ');
    for (const long record : touched) {
        if (record >= directory::firstDrawingRecord && !directory.inUse(checkedInt16(record))) {
            std::error_code ignored;
            std::filesystem::remove(drawingFilePath(s, record), ignored);
            if (directory.record(checkedInt16(record)) != blank) {
                directory.restoreRecord(record, blank);
            }
        }
    }
    directory.commit();
}

} // namespace quelmar

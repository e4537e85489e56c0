#include "library/drawing_files.h"
#include "runtime/number_forms.h"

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
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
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
        if (record < 1) {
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
    for (const long record : touched) {
        if (record >= directory::firstDrawingRecord && !directory.inUse(checkedInt16(record))) {
            std::error_code ignored;
            std::filesystem::remove(drawingFilePath(s, record), ignored);
        }
    }
    directory.commit();
}

} // namespace quelmar

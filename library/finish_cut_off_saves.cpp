#include "library/drawing_files.h"
#include "runtime/file_failure.h"
#include "runtime/number_forms.h"

#include <charconv>
#include <limits>
#include <map>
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

// What a save cut off after its file aside was whole still had to do.
struct OpenSave {
    std::string aside;
    RecordBytes record;
};

// The file aside of a drawing file, as StagedFile names it beside the file:
// a name of the job folder, never a path elsewhere.
bool isAsideOf(const std::string& aside, const std::filesystem::path& file) {
    const std::string stem = file.filename().string() + ".";
    constexpr std::string_view ending = ".tmp";
    return aside.size() > stem.size() + ending.size() && aside.rfind(stem, 0) == 0 &&
           aside.compare(aside.size() - ending.size(), ending.size(), ending) == 0 &&
           aside.find('/') == std::string::npos;
}

// Puts the file aside in its place, unless it took it before the cut, and
// writes the record when the drawing file there is the one it describes.
void finishSave(DrawingDirectory& directory, int16 slot, const OpenSave& save) {
    const std::filesystem::path file = directory.drawingFile(slot);
    if (!isAsideOf(save.aside, file)) {
        return;
    }
    const std::filesystem::path aside = file.parent_path() / save.aside;
    std::error_code error;
    if (std::filesystem::exists(aside, error)) {
        std::filesystem::rename(aside, file, error);
        if (error) {
            raiseFileFailure(error.value(), file);
        }
        directory.fileAdded(file);
    }
    const std::uintmax_t bytes = std::filesystem::file_size(file, error);
    if (!error &&
        text(directory::trimmedField(save.record, directory::size)) == std::to_string(bytes)) {
        directory.setRecord(slot, save.record);
    }
}
} // namespace

void FinishCutOffSaves(Session& s, const std::string& journal) {
    DrawingDirectory directory(s);
    std::set<long> touched;
    std::map<long, OpenSave> open;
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
        } else if (step == "SAVE") {
            // The word after the record names the file aside; the record follows.
            std::string bytes;
            words >> bytes;
            OpenSave save{hex, recordBytes(bytes)};
            if (record >= directory::firstDrawingRecord && !save.record.empty()) {
                open[record] = std::move(save);
            }
            touched.insert(record);
        } else if (step == "SAVED" || step == "KEPT") {
            open.erase(record);
        } else if (step == "FREE" || step == "SLOT") {
            touched.insert(record);
        }
    }
    for (const auto& [record, save] : open) {
        finishSave(directory, checkedInt16(record), save);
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

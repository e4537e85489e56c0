#pragma once
// The import's reading of a DXF file by pairs of a code line and a value
// line: to the next keyword, the next group of an entity, or the next pair
// with a given code.

#include "commands/dxf/dxf_keywords.h"
#include "commands/dxf/import_run.h"

#include <string_view>

namespace quelmar {

// The next keyword: the value of the next pair whose code line is "0", or of
// the code line "0" just read; pairs before it are passed over. False at the
// end of the file. Always inline: every entity's keyword is read with it.
[[gnu::always_inline]] inline bool NextKeyword(ImportRun& run, DxfKeyword& keyword) {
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
// neither. A HEADER section on the way gives the run its $INSUNITS and the
// code page of its texts.
bool FindSection(ImportRun& run, DxfKeyword& section);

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

// The next pair of an entity as the scan reads it, its value taken whatever
// its code: false at a code line "0", which leaves the keyword after it for
// NextKeyword, and at the end of the file.
inline bool NextScanPair(ImportRun& run) {
    if (!run.file.next(run.line)) {
        return false;
    }
    if (run.line == "0") {
        run.keywordNext = true;
        return false;
    }
    return run.file.next(run.value);
}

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

} // namespace quelmar

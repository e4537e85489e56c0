/*
 * Searches keyword by keyword for the next section that holds blocks or entities. A header met on
 * the way is read in full and the search then goes on, so its units and code page are in the run
 * before a later section is returned.
 */
#include "commands/dxf/group_reader.h"

#include "library/library.h"
#include "library/system_characters.h"
#include "runtime/read_number.h"

#include <charconv>

namespace quelmar {

namespace {
// Files of release 2007 (AC1021) and later hold their texts in UTF-8,
// whatever $DWGCODEPAGE says.
constexpr int firstUtf8Release = 1021;

// "AC1032" gives 1032 and passes, "AC1015" does not; an empty version fails at the prefix, before
// the number is looked for.
bool isUtf8Release(std::string_view version) {
    int release = 0;
    const char* end = version.data() + version.size();
    return version.starts_with("AC") &&
           std::from_chars(version.data() + 2, end, release).ec == std::errc() &&
           release >= firstUtf8Release;
}

// The header's variables that the import reads, up to the end of the
// section: $ACADVER, $DWGCODEPAGE and $INSUNITS.
void readHeader(ImportRun& run) {
    text version, codePage;
    // -1 stands for a unit that is absent or outside 0 to 255.
    run.insUnits = -1;
    while (NextPair(run)) {
        if (run.line == "0" && run.value == "ENDSEC") {
            break;
        }
        if (run.line != "9") {
            continue;
        }
        // Kept as a text of its own, because the following NextPair puts the variable's value in
        // run.value.
        const text name(run.value);
        if (!NextPair(run)) {
            break;
        }
        if (name == "$ACADVER") {
            version = withoutBlanksAround(text(run.value));
        } else if (name == "$DWGCODEPAGE") {
            codePage = withoutBlanksAround(text(run.value));
        } else if (name == "$INSUNITS") {
            run.insUnits = wholeNumber(run.value, 0, 255, -1);
        }
    }
    // Settled after the loop, since the two variables may come in either order; it is also reached
    // when the file ends before ENDSEC.
    run.textCodePage = isUtf8Release(version) ? text(utf8CodePage) : codePage;
}
} // namespace

bool FindSection(ImportRun& run, DxfKeyword& section) {
    DxfKeyword keyword = DxfKeyword::other;
    while (NextKeyword(run, keyword)) {
        // The pair with the section's name is taken only after a SECTION keyword.
        if (keyword != DxfKeyword::section || !NextPair(run)) {
            continue;
        }
        if (run.line == "2" && run.value == "HEADER") {
            readHeader(run);
            continue;
        }
        const DxfKeyword name = run.line == "2" ? keywordOf(run.value) : DxfKeyword::other;
        if (name == DxfKeyword::blocks || name == DxfKeyword::entities) {
            section = name;
            return true;
        }
    }
    return false;
}

} // namespace quelmar

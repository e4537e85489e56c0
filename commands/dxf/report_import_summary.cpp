/*
 * Turns an import's tally into sentences: the kinds converted, those passed over and, if there
 * were any, the patterns left out. ReportImportSummary shows them as one message, then writes them
 * to the user log under a line with the drawing's name, time and date. A list starts as a heading
 * that ends in ':', and that colon is how addCount and ended tell that it is still empty.
 */
#include "commands/dxf/dxf2qlm.h"
#include "commands/dxf/import_summary.h"
#include "library/library.h"
#include "runtime/number_forms.h"

#include <string>

namespace quelmar {

namespace {
struct KindName {
    DxfKeyword keyword;
    const char* name;
};
// The order here is the order of the counts in the summary; a kind missing from the table is not
// reported, whatever its tally.
constexpr KindName convertedKinds[] = {
    {DxfKeyword::line, "LINE"},
    {DxfKeyword::circle, "CIRCLE"},
    {DxfKeyword::arc, "ARC"},
    {DxfKeyword::textEntity, "TEXT"},
    {DxfKeyword::trace, "TRACE"},
    {DxfKeyword::solid, "SOLID"},
    {DxfKeyword::face3d, "3DFACE"},
    {DxfKeyword::polyline, "POLYLINE"},
    {DxfKeyword::lwpolyline, "LWPOLYLINE"},
    {DxfKeyword::insert, "INSERT"},
    {DxfKeyword::dimension, "DIMENSION"},
    {DxfKeyword::mtext, "MTEXT"},
    {DxfKeyword::attrib, "ATTRIB"},
    {DxfKeyword::point, "POINT"},
    {DxfKeyword::ellipse, "ELLIPSE"},
    {DxfKeyword::spline, "SPLINE"},
    {DxfKeyword::hatch, "HATCH"},
    {DxfKeyword::leader, "LEADER"},
    {DxfKeyword::multileader, "MULTILEADER"},
};

void addCount(text& line, int count, const text& name) {
    // After the heading's colon comes a blank, after an earlier count a comma, as in ": 3 LINE, 1
    // ARC". The line must not be empty, as back() needs a character.
    line += line.back() == ':' ? " " : ", ";
    line += std::to_string(count) + " " + name;
}

text ended(text line) {
    if (line.back() == ':') {
        line += " none";
    }
    return line + ".";
}
} // namespace

std::vector<text> importSummaryLines(const EntityTally& tally) {
    text converted(summaryStart);
    for (const KindName& kind : convertedKinds) {
        const int count = tally.converted[static_cast<std::size_t>(kind.keyword)];
        if (count != 0) {
            addCount(converted, count, kind.name);
        }
    }
    text passedOver(summaryPassedOver.substr(1));
    for (const auto& [name, count] : tally.passedOver) {
        addCount(passedOver, count, name);
    }
    std::vector<text> lines = {ended(converted), ended(passedOver)};
    if (tally.patternsLeftOut != 0) {
        lines.push_back(std::to_string(tally.patternsLeftOut) + " " + text(summaryPatternsLeftOut));
    }
    return lines;
}

void ReportImportSummary(ImportRun& run) {
    Session& s = run.s;
    const std::vector<text> lines = importSummaryLines(run.tally);
    text message = lines[0];
    for (std::size_t i = 1; i < lines.size(); ++i) {
        message += " " + lines[i];
    }
    ShowMessage(s, message);
    std::vector<text> entry = {"IMPORTED " + run.drawingName + " at " +
                               timeText(s.os.clock.timeOfDay()) + " On " +
                               dateText(s.os.clock.today())};
    entry.insert(entry.end(), lines.begin(), lines.end());
    // The message is already shown, so a log that raises a RunFailure does not fail the import.
    try {
        WriteUserLogLines(s, entry);
    } catch (const RunFailure&) {
    }
}

} // namespace quelmar

// The import's progress hook: what it is told while the file is scanned and
// converted, and an import stopped from it by the host, which must leave the
// job's files as a run killed at that same point and finished at the next
// start, and give back the drawing of before.

#include "library/drawing_files.h"
#include "platform/host/host_actions.h"
#include "tests/support/killed_import.h"
#include "tests/unit/dxf_test_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using testing_support::DxfSession;
using testing_support::fileBytes;
using testing_support::folderContents;
using testing_support::linesWithColour;
using testing_support::redraw;
using testing_support::TempRoot;
using Stage = ImportProgress::Stage;

constexpr CalendarDate oldDay{2026, 12, 20}, newDay{2026, 12, 21};

// Each stage reads the file from its start to its end, in rising steps.
void expectReadThrough(const std::vector<ImportProgress>& calls, std::uintmax_t size,
                       const char* stage) {
    SCOPED_TRACE(stage);
    ASSERT_GE(calls.size(), 2u) << "a file of several blocks is told of more than once";
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].fileBytes, size);
        if (i > 0) {
            EXPECT_GE(calls[i].bytesRead, calls[i - 1].bytesRead) << "call " << i;
        }
    }
    EXPECT_GT(calls.front().bytesRead, 0u);
    EXPECT_LT(calls.front().bytesRead, size);
    EXPECT_EQ(calls.back().bytesRead, size);
}

TEST(ImportProgressTest, TheHookSeesTheScanThenTheConversionWithEachPartAsItIsWritten) {
    DxfSession d;
    d.putDxf("PLAN.DXF", linesWithColour(3 * 5991 - 100, 4)); // three parts
    std::vector<ImportProgress> seen;
    d.session.importProgress = [&](const ImportProgress& p) { seen.push_back(p); };
    ASSERT_EQ(d.run({"PLAN", "C:\\DXF"}), redraw);

    const auto conversion = std::find_if(seen.begin(), seen.end(), [](const ImportProgress& p) {
        return p.stage == Stage::conversion;
    });
    const std::vector<ImportProgress> scan(seen.begin(), conversion),
        converting(conversion, seen.end());
    EXPECT_TRUE(std::none_of(converting.begin(), converting.end(), [](const ImportProgress& p) {
        return p.stage == Stage::scan;
    })) << "the scan is told of again after the conversion began";
    const std::uintmax_t size = fs::file_size(d.dxfFolder() / "PLAN.DXF");
    expectReadThrough(scan, size, "scan");
    expectReadThrough(converting, size, "conversion");
    EXPECT_TRUE(std::all_of(scan.begin(), scan.end(),
                            [](const ImportProgress& p) { return p.partsWritten == 0; }));
    // The parts in the order written, each told once it is saved: the count
    // rises by one at a time, and the call that tells of a part reads nothing.
    std::vector<int> parts;
    for (std::size_t i = 0; i < converting.size(); ++i) {
        if (parts.empty() || converting[i].partsWritten != parts.back()) {
            parts.push_back(converting[i].partsWritten);
            if (i > 0) {
                EXPECT_EQ(converting[i].bytesRead, converting[i - 1].bytesRead)
                    << "part " << parts.back();
            }
        }
    }
    EXPECT_EQ(parts, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(converting.back().partsWritten, 3);
}

// Stops the import at the `occurrence`-th call of the stage with that many
// parts written.
struct StopPoint {
    const char* name;
    Stage stage;
    int partsWritten;
    int occurrence;
    const char* told; // how the message ends
    // On one core the reader tells each block read; on several, the taking
    // core tells each slice taken.
    unsigned threads = 1;
    std::uint64_t sliceBytes = 0;
};

void PrintTo(const StopPoint& point, std::ostream* out) {
    *out << point.name;
}

std::function<bool(const ImportProgress&)> reaching(const StopPoint& at) {
    return [at, seen = 0](const ImportProgress& p) mutable {
        return p.stage == at.stage && p.partsWritten == at.partsWritten && ++seen == at.occurrence;
    };
}

class ImportStopTest : public ::testing::TestWithParam<StopPoint> {};

// A job that holds an earlier import of PLAN.DXF (three parts of pen 3),
// re-imported from a new version (four parts of pen 5) and stopped.
TEST_P(ImportStopTest, LeavesTheJobAsARunKilledThereAndTheDrawingOfBefore) {
    const StopPoint& at = GetParam();
    DxfSession d;
    d.clock = VirtualClock(oldDay, 12 * 3600.0);
    d.putDxf("PLAN.DXF", linesWithColour(3 * 5991 - 100, 4));
    ASSERT_EQ(d.run({"PLAN", "C:\\DXF"}), redraw);
    d.putDxf("PLAN.DXF", linesWithColour(4 * 5991 - 100, 6));
    d.clock = VirtualClock(newDay, 12 * 3600.0);
    const CommonBlock before = d.block;
    const TempRoot killed;
    fs::copy(d.temp.root, killed.root, fs::copy_options::recursive);

    d.input.answers = {"PLAN", "C:\\DXF"};
    d.trace.lines.clear();
    d.platform.importThreads = at.threads;
    d.platform.importSliceBytes = at.sliceBytes;
    const auto stopHere = reaching(at);
    d.session.importProgress = [stopHere](const ImportProgress& p) mutable {
        if (stopHere(p)) {
            throw ImportStopped();
        }
    };
    DrawingHistory history;
    const HostRun ran = runFromHost(d.session, history, "DXF2QLM");
    EXPECT_EQ(ran.last, "");
    ASSERT_NE(std::find(d.trace.lines.begin(), d.trace.lines.end(), "import stopped"),
              d.trace.lines.end())
        << "the import ran to its end";
    EXPECT_EQ(d.count("selShowMessage " +
                      quotedText(std::string("The import of PLAN.DXF was stopped ") + at.told)),
              1);
    ASSERT_EQ(d.block.entityCount, before.entityCount);
    for (int row = 1; row <= before.entityCount; ++row) {
        EXPECT_EQ(d.block.entities.rowBytes(row), before.entities.rowBytes(row)) << "row " << row;
    }

    ASSERT_TRUE(testing_support::importKilledAt(killed.root, before, {"PLAN", "C:\\DXF"}, newDay,
                                                reaching(at), at.threads, at.sliceBytes));
    testing_support::DxfSessionParts parts;
    testing_support::HeadlessSession next(parts.input, parts.keyboard, parts.trace, killed.root);
    next.block = before;
    ASSERT_TRUE(finishCutOffJobWrites(next.session));
    const fs::path job = fs::relative(d.jobFolder(), d.temp.root);
    EXPECT_EQ(folderContents(d.jobFolder()), folderContents(killed.root / job));
    EXPECT_EQ(fileBytes(d.jobFolder() / lockFileName), "") << "the journal is emptied";
}

INSTANTIATE_TEST_SUITE_P(
    Points, ImportStopTest,
    ::testing::Values(
        StopPoint{"inTheScan", Stage::scan, 0, 1, "before it wrote a part."},
        StopPoint{"beforeThePartsFirstRow", Stage::conversion, 0, 1, "before it wrote a part."},
        StopPoint{"onceAPartIsWritten", Stage::conversion, 2, 1, "after it wrote parts 1 to 2."},
        StopPoint{"whileAPartIsConverted", Stage::conversion, 2, 2, "after it wrote parts 1 to 2."},
        StopPoint{"whenASliceIsTakenOnFourCores", Stage::conversion, 2, 2,
                  "after it wrote parts 1 to 2.", 4, 4099}),
    [](const ::testing::TestParamInfo<StopPoint>& point) { return std::string(point.param.name); });

// Without a job folder the import keeps no journal; the stop is still told.
TEST(ImportStopWithoutJournalTest, SaysThatTheImportWasStopped) {
    DxfSession d;
    fs::remove_all(d.jobFolder());
    d.putDxf("PLAN.DXF", linesWithColour(100, 4));
    d.input.answers = {"PLAN", "C:\\DXF"};
    d.session.importProgress = [](const ImportProgress&) { throw ImportStopped(); };
    DrawingHistory history;
    EXPECT_EQ(runFromHost(d.session, history, "DXF2QLM").last, "");
    EXPECT_EQ(d.count("selShowMessage " + quotedText(importStoppedMessage)), 1);
    EXPECT_EQ(d.count("selShowMessage"), 1);
}

} // namespace
} // namespace quelmar

// A long import in the window: its progress on the status line, a bar and a
// text, told with rising values while the scan and then the conversion read
// the file; Esc, or the window's close button, stops it, gives back the
// drawing of before and leaves the job's files as a run killed at that point
// and finished at the next start.

#include "platform/window/progress_bar.h"
#include "tests/support/killed_import.h"
#include "tests/window/window_session_fixture.h"

#include <thread>

namespace quelmar::window_testing {
namespace {

using testing_support::folderContents;
using testing_support::linesWithColour;
using Stage = ImportProgress::Stage;

void answer(const std::string& characters) {
    for (const char c : characters) {
        typeCharacter(c);
    }
    press(SDLK_RETURN);
}

// How the user stops the import.
enum class StopBy { escape, closeButton };

void PrintTo(StopBy by, std::ostream* out) {
    *out << (by == StopBy::escape ? "Esc" : "the close button");
}

class ImportProgressTest : public WindowSessionTest, public ::testing::WithParamInterface<StopBy> {
protected:
    // 300,000 LINEs, 11 MB: fifty parts.
    void putLargeDxf() {
        fs::create_directories(temp.root / "C/QUELMAR/DXF");
        putFile(temp.root / "C/QUELMAR/DXF/LARGE.DXF", linesWithColour(300'000, 4));
    }
};

TEST_P(ImportProgressTest, ShowsItsProgressAndStopsLeavingTheDrawingOfBeforeAndACutOffJob) {
    const StopBy stopBy = GetParam();
    putLargeDxf();
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    const fs::path png = temp.root / "progress.png";
    const testing_support::TempRoot killed;
    CommonBlock before;
    std::vector<ImportProgress> seen;
    std::vector<std::string> shown;
    std::optional<ImportProgress> stoppedAt;
    engine.setImportProgressHook([&](const ImportProgress& p) {
        seen.push_back(p);
        shown.push_back(engine.progressShown() ? engine.progressShown()->text : "");
        if (stoppedAt || p.stage != Stage::conversion || 2 * p.bytesRead < p.fileBytes) {
            return;
        }
        engine.saveScreen(png);
        stoppedAt = p;
        if (stopBy == StopBy::escape) {
            press(SDLK_ESCAPE);
        } else {
            closeWindow();
        }
        // Long enough for the window to look at its events at this call.
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
    });
    std::string message;
    std::vector<std::function<void()>> steps =
        afterABox(session, {[&] {
                                before = session.common();
                                fs::copy(temp.root, killed.root, fs::copy_options::recursive);
                                click(*engine.windowPointOfCommand("Import DXF"));
                            },
                            [&] { press(SDLK_n); }, // the box's changes are not saved
                            [&] { answer("LARGE"); }, [&] { answer("C:\\QUELMAR\\DXF"); },
                            [&] { press(SDLK_RETURN); },   // named layers: as the setting says
                            [&] { press(SDLK_RETURN); }}); // the calculated scale
    if (stopBy == StopBy::escape) {
        steps.push_back([&] {
            message = dialogText(engine);
            press(SDLK_SPACE);
        });
    }
    runSteps(session, steps);
    ASSERT_TRUE(stoppedAt) << "the import was not told of past its half";
    if (stopBy == StopBy::escape) {
        EXPECT_EQ(message, "The import of LARGE.DXF was stopped after it wrote parts 1 to " +
                               std::to_string(stoppedAt->partsWritten) + ".");
        EXPECT_EQ(closedByTest, 1) << "the session ended before the window was closed";
    } else {
        EXPECT_EQ(closedByTest, 0) << "the close button did not end the session";
    }
    EXPECT_EQ(seen.back(), *stoppedAt) << "the import went on after it was stopped";
    EXPECT_GE(stoppedAt->partsWritten, 20);

    // Told with rising values: the scan through the file, then the conversion
    // from its start, the parts counted up.
    const auto conversion = std::find_if(seen.begin(), seen.end(), [](const ImportProgress& p) {
        return p.stage == Stage::conversion;
    });
    ASSERT_GE(conversion - seen.begin(), 2);
    EXPECT_EQ((conversion - 1)->bytesRead, (conversion - 1)->fileBytes);
    for (auto p = seen.begin() + 1; p != seen.end(); ++p) {
        if (p != conversion) {
            EXPECT_EQ(p->stage, (p - 1)->stage);
            EXPECT_GE(p->bytesRead, (p - 1)->bytesRead);
            EXPECT_GE(p->partsWritten, (p - 1)->partsWritten);
        }
    }
    EXPECT_EQ(shown.front().rfind("Scanning the DXF file: ", 0), 0u) << shown.front();
    const std::string& last = shown.back();
    EXPECT_EQ(last.rfind("Converting: 5", 0), 0u) << last;
    EXPECT_NE(last.find("parts written: " + std::to_string(stoppedAt->partsWritten) + "  Esc"),
              std::string::npos)
        << last;

    // The bar, half filled, on the screen saved at the stop.
    const ProgressBarShape bar =
        progressBarShape(engine.screenLayout(), static_cast<double>(stoppedAt->bytesRead) /
                                                    static_cast<double>(stoppedAt->fileBytes));
    EXPECT_GE(bar.filledWidth, bar.bar.w / 2);
    EXPECT_LT(bar.filledWidth, bar.bar.w * 3 / 4);
    const Picture screen(png);
    const int middle = bar.bar.y + bar.bar.h / 2;
    EXPECT_LT(distanceTo(screen.at({bar.bar.x + bar.filledWidth / 2, middle}), progressFill), 0.05);
    EXPECT_LT(distanceTo(screen.at({bar.bar.x + (bar.filledWidth + bar.bar.w) / 2, middle}),
                         progressTrough),
              0.05);

    // The drawing of before: the box.
    const CommonBlock& after = session.common();
    ASSERT_EQ(after.entityCount, before.entityCount);
    ASSERT_GT(before.entityCount, 9);
    for (int row = 1; row <= before.entityCount; ++row) {
        EXPECT_EQ(after.entities.rowBytes(row), before.entities.rowBytes(row)) << "row " << row;
    }

    // The job as an import killed at the same call leaves it, once the next
    // start has finished it.
    ASSERT_TRUE(testing_support::importKilledAt(
        killed.root, before, {"LARGE", "C:\\QUELMAR\\DXF"}, SystemClock().today(),
        [&](const ImportProgress& p) { return p == *stoppedAt; }));
    testing_support::DxfSessionParts parts;
    testing_support::HeadlessSession next(parts.input, parts.keyboard, parts.trace, killed.root);
    next.block = before;
    ASSERT_TRUE(finishCutOffJobWrites(next.session));
    EXPECT_EQ(folderContents(mapDosPath(temp.root, jobFolder(before))),
              folderContents(mapDosPath(killed.root, jobFolder(before))));
}

INSTANTIATE_TEST_SUITE_P(ByTheUser, ImportProgressTest,
                         ::testing::Values(StopBy::escape, StopBy::closeButton),
                         [](const ::testing::TestParamInfo<StopBy>& point) {
                             return point.param == StopBy::escape ? "Escape" : "CloseButton";
                         });

} // namespace
} // namespace quelmar::window_testing

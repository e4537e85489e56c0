// The window's place kept beside the block in the state file: read back as
// written, and a file without it (an older one, or one the batch import wrote
// for a session that never had a window) reads as before, leaving the place
// as it was.

#include "platform/host/installation.h"
#include "platform/host/state_file.h"

#include "tests/support/temp_root.h"

#include <gtest/gtest.h>

#include <optional>

namespace quelmar {
namespace {

struct PlaceCase {
    const char* name;
    std::optional<WindowPlace> written; // none: a file without a place
    WindowPlace before;                 // what the reader holds before it reads
    WindowPlace expected;
    WindowPlace loaded; // as a new session loads it
};

class WindowPlaceStateTest : public ::testing::TestWithParam<PlaceCase> {
protected:
    testing_support::TempRoot temp;
};

TEST_P(WindowPlaceStateTest, ReadsThePlaceBesideTheSettings) {
    const PlaceCase& t = GetParam();
    const auto file = stateFilePath(temp.root);
    DraftingSettings settings;
    settings.textLevel = 9;
    settings.runningSnapOn = 1;
    const CommonBlock block = newInstallationBlock();
    if (t.written) {
        writeStateFile(file, block, {1, 2, 3, 4}, settings, *t.written);
    } else {
        writeStateFile(file, block, {1, 2, 3, 4}, settings);
    }
    CommonBlock read = newInstallationBlock();
    EngineWindow window;
    DraftingSettings drafting;
    WindowPlace place = t.before;
    readStateFile(file, read, window, drafting, &place);
    EXPECT_EQ(place, t.expected);
    // The settings around it are read as ever.
    EXPECT_EQ(drafting.textLevel, 9);
    EXPECT_EQ(drafting.runningSnapOn, 1);
    EXPECT_EQ(window.xMax, 3);

    // A reader that keeps no place passes it over.
    DraftingSettings withoutPlace;
    readStateFile(file, read, window, withoutPlace);
    EXPECT_EQ(withoutPlace.textLevel, 9);
    EXPECT_EQ(loadSessionState(temp.root).place, t.loaded);
}

INSTANTIATE_TEST_SUITE_P(Files, WindowPlaceStateTest,
                         ::testing::Values(PlaceCase{"aPlaceWritten",
                                                     WindowPlace{-20, 35, 1400, 900},
                                                     {},
                                                     {-20, 35, 1400, 900},
                                                     {-20, 35, 1400, 900}},
                                           PlaceCase{"aPlaceOfNoSizeIsNotWritten",
                                                     WindowPlace{5, 5, 0, 0},
                                                     {7, 8, 640, 480},
                                                     {7, 8, 640, 480},
                                                     {}},
                                           PlaceCase{"noPlaceLeavesTheReadersOwn",
                                                     std::nullopt,
                                                     {7, 8, 640, 480},
                                                     {7, 8, 640, 480},
                                                     {}}),
                         [](const ::testing::TestParamInfo<PlaceCase>& file) {
                             return file.param.name;
                         });

} // namespace
} // namespace quelmar

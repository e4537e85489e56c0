// The parts of one import, as the directory tells them: the records under the
// drawing's name whose titles are "PART" and a number, in part order.

#include "library/drawing_files.h"
#include "platform/host/installation.h"

#include "tests/support/temp_root.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quelmar {
namespace {

using testing_support::putFile;
using testing_support::TempRoot;

struct TitleCase {
    const char* title;
    std::optional<int> number;
};

class PartNumberOfTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(PartNumberOfTitleTest, IsTheNumberOfAnImportsTitleOnly) {
    EXPECT_EQ(directory::partNumberOfTitle(GetParam().title), GetParam().number)
        << GetParam().title;
}

INSTANTIATE_TEST_SUITE_P(
    Titles, PartNumberOfTitleTest,
    ::testing::Values(TitleCase{"PART 1", 1}, TitleCase{"PART 167", 167},
                      TitleCase{"PART 99999", 99999}, TitleCase{"PART 123456", std::nullopt},
                      TitleCase{"PART", std::nullopt}, TitleCase{"PART ", std::nullopt},
                      TitleCase{"PART1", std::nullopt}, TitleCase{"PART 2 copy", std::nullopt},
                      TitleCase{"part 2", std::nullopt}, TitleCase{"PLAN", std::nullopt}));

std::string field(const std::string& value, std::size_t width) {
    std::string f = value;
    f.resize(width, ' ');
    return f;
}

std::string record(const std::string& name, const std::string& title) {
    return field(name, 30) + field("04-01-27", 8) + field(title, 30) + field("200", 8) + "0 ";
}

class ImportPartsTest : public ::testing::Test {
protected:
    ImportPartsTest() : block(newInstallationBlock()) {}

    void directoryOf(const std::vector<std::string>& records) {
        std::string bytes =
            std::string(68, ' ') + field(std::to_string(records.size() + 1), 8) + "  ";
        for (const std::string& r : records) {
            bytes += r;
        }
        const std::filesystem::path file = directoryFilePath(temp.root, block);
        std::filesystem::create_directories(file.parent_path());
        putFile(file, bytes);
    }
    std::vector<int16> partRecords() {
        std::vector<int16> records;
        for (const ImportPart& p : importParts(temp.root, block)) {
            records.push_back(p.record);
        }
        return records;
    }

    TempRoot temp;
    CommonBlock block;
};

// A drawing of another name, one saved under another title, a freed record
// and a name that a longer one begins with are no parts; part 10 written
// before part 2 comes after it.
TEST_F(ImportPartsTest, AreTheRecordsOfTheDrawingsNameTitledAsPartsInPartOrder) {
    directoryOf({record("PLAN.DXF", "PART 10"), record("PLAN.DXF", "PART 2"),
                 record("OTHER.DXF", "PART 1"), record("PLAN.DXF", "MY COPY"), record("", ""),
                 record("PLAN.DXF.OLD", "PART 3"), record("PLAN.DXF", "PART 1")});
    block.drawingName = "PLAN.DXF";
    block.drawingTitle = "PART 2";
    EXPECT_EQ(partRecords(), (std::vector<int16>{8, 3, 2}));
    // The same from any part; a drawing that is no part has none.
    block.drawingTitle = "PART 10";
    EXPECT_EQ(partRecords(), (std::vector<int16>{8, 3, 2}));
    block.drawingTitle = "MY COPY";
    EXPECT_TRUE(partRecords().empty());
}

TEST_F(ImportPartsTest, AreNoneWithoutADirectory) {
    block.drawingName = "PLAN.DXF";
    block.drawingTitle = "PART 1";
    EXPECT_TRUE(partRecords().empty());
}

} // namespace
} // namespace quelmar

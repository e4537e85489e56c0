// Every keyword the import tells apart is read as itself, and a line of the
// same length and first letter as one (or as two) is no keyword.

#include "commands/dxf/dxf_keywords.h"

#include <gtest/gtest.h>

#include <string>

namespace quelmar {
namespace {

// Checks keywordOf by pairing a line with the keyword it must give. The parameterized test runs
// each pair four times: once as it stands, and three times as a near miss that must come back as
// DxfKeyword::other. The pairs come from the table at the end, so a keyword is covered only once
// it has a row there.
struct KeywordCase {
    const char* line;
    DxfKeyword keyword;
};

class DxfKeywordOfTest : public testing::TestWithParam<KeywordCase> {};

TEST_P(DxfKeywordOfTest, ReadsTheKeywordAndNoLineLikeIt) {
    const std::string line = GetParam().line;
    EXPECT_EQ(keywordOf(line), GetParam().keyword);
    // The last character, then one in the middle, changed.
    std::string near = line;
    // A line already ending in X gets Y instead, so the text really changes: ARC becomes ARX,
    // VERTEX becomes VERTEY.
    near.back() = near.back() == 'X' ? 'Y' : 'X';
    EXPECT_EQ(keywordOf(near), DxfKeyword::other) << near;
    near = line;
    // The index is rounded down, so ARC becomes A_C and LINE becomes LI_E.
    near[line.size() / 2] = '_';
    EXPECT_EQ(keywordOf(near), DxfKeyword::other) << near;
    // A trailing blank counts as part of the line: keywordOf must not trim it, so a caller has to
    // pass the bare word.
    EXPECT_EQ(keywordOf(line + " "), DxfKeyword::other);
}

INSTANTIATE_TEST_SUITE_P(
    Keywords, DxfKeywordOfTest,
    testing::Values(
        KeywordCase{"ARC", DxfKeyword::arc}, KeywordCase{"EOF", DxfKeyword::endOfFile},
        KeywordCase{"LINE", DxfKeyword::line}, KeywordCase{"TEXT", DxfKeyword::textEntity},
        KeywordCase{"TRACE", DxfKeyword::trace}, KeywordCase{"SOLID", DxfKeyword::solid},
        KeywordCase{"MTEXT", DxfKeyword::mtext}, KeywordCase{"POINT", DxfKeyword::point},
        KeywordCase{"BLOCK", DxfKeyword::block}, KeywordCase{"HATCH", DxfKeyword::hatch},
        KeywordCase{"CIRCLE", DxfKeyword::circle}, KeywordCase{"3DFACE", DxfKeyword::face3d},
        KeywordCase{"INSERT", DxfKeyword::insert}, KeywordCase{"ATTRIB", DxfKeyword::attrib},
        KeywordCase{"VERTEX", DxfKeyword::vertex}, KeywordCase{"SEQEND", DxfKeyword::seqend},
        KeywordCase{"ENDBLK", DxfKeyword::endblk}, KeywordCase{"ENDSEC", DxfKeyword::endsec},
        KeywordCase{"BLOCKS", DxfKeyword::blocks}, KeywordCase{"SPLINE", DxfKeyword::spline},
        KeywordCase{"LEADER", DxfKeyword::leader}, KeywordCase{"SECTION", DxfKeyword::section},
        KeywordCase{"ELLIPSE", DxfKeyword::ellipse}, KeywordCase{"POLYLINE", DxfKeyword::polyline},
        KeywordCase{"ENTITIES", DxfKeyword::entities},
        KeywordCase{"DIMENSION", DxfKeyword::dimension},
        KeywordCase{"LWPOLYLINE", DxfKeyword::lwpolyline},
        KeywordCase{"MULTILEADER", DxfKeyword::multileader}),
    [](const auto& keyword) {
        // The line doubles as the test's name, so two rows with the same line would clash. 3DFACE,
        // the one row starting with 3, is named Face3d.
        std::string name = keyword.param.line;
        return name[0] == '3' ? "Face3d" : name;
    });

} // namespace
} // namespace quelmar

// Texts of other programs in the system's characters: UTF-8 and the code
// pages that DXF files name, the four signs at their code page 437 places,
// "\U+XXXX", and '?' for every character the system cannot show.

#include "library/system_characters.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quelmar {
namespace {

struct CharactersCase {
    const char* name;
    std::string characters;
    std::string codePage;
    std::string expected;
};

std::ostream& operator<<(std::ostream& out, const CharactersCase& c) {
    return out << c.name;
}

class SystemCharactersTest : public ::testing::TestWithParam<CharactersCase> {};

TEST_P(SystemCharactersTest, GivesTheSystemsCharacterOrAQuestionMark) {
    const CharactersCase& c = GetParam();
    EXPECT_EQ(textInSystemCharacters(c.characters, c.codePage), c.expected);
}

// Put into a text that held a longer one before, as the import's carried
// text string does from one entity to the next: nothing of it is left.
TEST_P(SystemCharactersTest, PutIntoAnEarlierTextReplacesItWhole) {
    const CharactersCase& c = GetParam();
    text into = "an earlier text, longer than any of the cases";
    putInSystemCharacters(into, c.characters, c.codePage);
    EXPECT_EQ(into, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SystemCharactersTest,
    ::testing::Values(
        CharactersCase{"asciiAsItIs", "ROOM 12 FLOOR 3", "ANSI_1252", "ROOM 12 FLOOR 3"},
        CharactersCase{"utf8Umlaut", "B\xC3\xA4r", "UTF-8", "B\xE4r"},
        CharactersCase{"utf8SharpSAndDegree", "Ma\xC3\x9F 20\xC2\xB0", "utf-8", "Ma\xDF 20\xF8"},
        CharactersCase{"utf8PlusMinusSquaredMicro", "\xC2\xB1\xC2\xB2\xC2\xB5", "UTF-8",
                       "\xF1\xFD\xE6"},
        // Their places hold the signs: n tilde and o slash cannot be shown.
        CharactersCase{"utf8PlacesOfTheSigns", "\xC3\xB1\xC3\xB8\xC3\xA6\xC3\xBD", "UTF-8", "????"},
        CharactersCase{"utf8EuroAndCyrillic", "\xE2\x82\xAC \xD0\x96", "UTF-8", "? ?"},
        CharactersCase{"utf8FourBytes", "a\xF0\x9F\x98\x80z", "UTF-8", "a?z"},
        CharactersCase{"utf8Broken",
                       "\xC3"
                       "A\xA4",
                       "UTF-8", "?A?"},
        CharactersCase{"utf8CutOff", "A\xE2\x82", "UTF-8", "A??"},
        CharactersCase{"ansi1252", "B\xE4r \xB0\x80", "ANSI_1252", "B\xE4r \xF8?"},
        CharactersCase{"ansi1252InLowerCase", "\xFC\xF1", "ansi_1252", "\xFC?"},
        CharactersCase{"ansi1250", "\xE4\x8A\xB0", "ANSI_1250", "\xE4?\xF8"},
        CharactersCase{"ansi1251", "\xE0\xB0", "ANSI_1251", "?\xF8"},
        CharactersCase{"dos437", "\x84\xF8\xF1\xE6", "DOS437", "\xE4\xF8\xF1\xE6"},
        CharactersCase{"dos850", "\x84\xF8\x9B", "dos850", "\xE4\xF8?"},
        CharactersCase{"noCodePageKeepsTheBytes", "\xE4\x80\xF8", "", "\xE4\x80\xF8"},
        CharactersCase{"unknownCodePage", "A\x82\xA0", "dos932", "A??"},
        CharactersCase{"unicodeEscapes", "\\U+00E4\\u+00b0 \\U+20AC", "ANSI_1252", "\xE4\xF8 ?"},
        CharactersCase{"unicodeEscapeWithoutACodePage", "x\\U+00FC", "", "x\xFC"},
        CharactersCase{"notAnEscape", "\\U+00G4 \\U+12", "UTF-8", "\\U+00G4 \\U+12"}),
    [](const auto& tested) { return std::string(tested.param.name); });

} // namespace
} // namespace quelmar

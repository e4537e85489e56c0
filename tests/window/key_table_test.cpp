// The Keys panel and the manual show the same keys.

#include "platform/window/key_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace quelmar {
namespace {

// A file that cannot be opened gives an empty string, not an error, so the caller has to check for
// it.
std::string manual() {
    std::ifstream in(QUELMAR_MANUAL);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST(KeyTable, TheManualCarriesEveryRowOfTheKeysPanel) {
    const std::string text = manual();
    ASSERT_FALSE(text.empty()) << "no manual at " << QUELMAR_MANUAL;
    for (const KeyHelp& key : keyTable()) {
        // A row with an empty meaning is a heading, which the manual sets in bold beside an empty
        // cell.
        const bool heading = *key.meaning == '\0';
        const std::string row = heading ? "| **" + std::string(key.keys) + "** | |"
                                        : "| " + std::string(key.keys) + " | " + key.meaning + " |";
        // The newlines on both sides make the row match a whole line, not a piece of a longer one.
        EXPECT_NE(text.find("\n" + row + "\n"), std::string::npos) << row;
    }
}

// The keys of each row, as "H, V" names H and V.
std::set<std::string> namedKeys() {
    std::set<std::string> named;
    for (const KeyHelp& key : keyTable()) {
        std::istringstream keys(key.keys);
        std::string one;
        // Dropping the blanks before each name turns "H, V" into "H" and "V", not " V", which the
        // lookups by exact name would miss.
        while (std::getline(keys >> std::ws, one, ',')) {
            named.insert(one);
        }
    }
    return named;
}

TEST(KeyTable, NamesTheKeysOfTheMenuEntriesAndEveryLetterOfTheFrame) {
    const std::set<std::string> named = namedKeys();
    for (const char* key : {"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+Z", "Ctrl+Y", "Ctrl+L", "Ctrl+Q",
                            "Ctrl+I", "Home",   "F1",     "F4",     "F10",    "F12",    "Wheel",
                            "Arrows", "7",      "1",      "8",      "2",      "4",      "6"}) {
        EXPECT_EQ(named.count(key), 1u) << key;
    }
    // A letter needs an entry of its own: "Ctrl+N" in the set does not count for "N".
    for (const char letter : std::string("HVDSZNPOFKXYALGCW")) {
        EXPECT_EQ(named.count(std::string(1, letter)), 1u) << letter;
    }
}

} // namespace
} // namespace quelmar

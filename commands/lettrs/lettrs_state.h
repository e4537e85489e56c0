#pragma once
// What LETTRS's functions share: the frame, the rows this run added (for F6),
// the last text placed (whose box the cursor carries), and the rubber box.

#include "frame/frame.h"
#include "state/drafting_settings.h"
#include "state/stored_text.h"

#include <array>
#include <optional>
#include <vector>

namespace quelmar {

namespace lettrsLocation {
inline constexpr int16 setUp = 1300;
inline constexpr int16 position = 1310;
inline constexpr int16 fitEnd = 1320;
inline constexpr int16 typeText = 1330;
inline constexpr int16 addToDb = 1340;
inline constexpr int16 pick = 1350;
inline constexpr int16 alter = 1360;
inline constexpr int16 settings = 1370;
inline constexpr int16 exit = 1390;
} // namespace lettrsLocation

struct Lettrs {
    Session& s;
    Frame frame = {};
    std::vector<int16> added = {}; // the first row of each text this run placed
    int lastLength = 1;            // characters of the last text placed
    std::optional<Point> fitStart = std::nullopt;
    std::array<int16, 8> rubber = {}; // the corners of the box as drawn
};

// A text to place at `at` with the settings in force: its start moved back
// by half or all of its length when it is centred or ends at `at`; a fitted
// text runs from `at` to `fitEnd` (when given and apart from `at`), its
// characters as wide as the two points allow. Laid out as the import lays
// out a DXF TEXT.
StoredText textToPlace(const DraftingSettings& d, real32 piValue, Point at,
                       std::optional<Point> fitEnd, const text& characters);

// The same text with other characters: start, height, width, direction and
// lean kept.
StoredText withCharacters(const StoredText& old, const text& characters);

// A typed answer as a text can hold it: control characters left out, the
// trailing blanks removed and cut to what byte 2 counts.
text storableText(const text& typed);

// The text whose box lies nearest to `at`, within `reach` mm: texts (class 8)
// and the texts of dimensions (class 9, by the dimension line's row), on
// levels switched on; the earlier row of equal distances.
std::optional<int> nearestText(const CommonBlock& c, Point at, real32 reach);

void placeText(Lettrs& k);
void removeLastText(Lettrs& k);
void drawTextRubber(Lettrs& k, bool shown);
void editText(Lettrs& k);
void textSettingsQuestions(Session& s);

} // namespace quelmar

/*
 * Works out the four corners of a text's box from a point, the drafting settings and the
 * characters. textToPlace chooses start, rotation and character width, and storedLines turns them
 * into the rounded values that are kept. withCharacters puts other characters into a stored text
 * without consulting the settings, and storableText prepares typed input.
 */
#include "commands/lettrs/lettrs_state.h"

#include "geometry/plane_geometry.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {
// The rows as the import stores them: the start as a real32 first, the
// top line's end from the stored base line's end.
StoredText storedLines(Point start, const TextLayout& layout, const text& characters,
                       real32 piValue) {
    const int n = static_cast<int>(characters.size());
    TextLayout from = layout;
    // A centred or right text starts away from the digitized point that the layout still holds, so
    // the start is replaced first.
    from.start = precise(start);
    const TextLines lines = textLinesOf(from, n, piValue);
    const Point end = stored(lines.end);
    return {start,
            end,
            {storedReal(start.x + lines.up.x), storedReal(start.y + lines.up.y)},
            {storedReal(end.x + lines.up.x), storedReal(end.y + lines.up.y)},
            storedReal(layout.width),
            storedReal(layout.height),
            characters};
}
} // namespace

StoredText textToPlace(const DraftingSettings& d, real32 piValue, Point at,
                       std::optional<Point> fitEnd, const text& characters) {
    const int n = static_cast<int>(characters.size());
    TextLayout layout{precise(at), d.textHeight, characterWidthOf(d.textHeight, d.textWidthFactor),
                      d.textAngle, d.textSlant};
    // Fitted text ignores the set angle and width: 10 characters over a base line of length 50 get
    // a width of 5. With no end point, an end equal to the start or no characters, it is laid out
    // as left justified instead, which also avoids dividing by 0.
    if (d.textJustification == justification::fitted && fitEnd && *fitEnd != at && n > 0) {
        layout.rotation = directionFrom(precise(at), precise(*fitEnd), piValue);
        layout.width = distanceBetween(precise(at), precise(*fitEnd)) / n;
        return storedLines(at, layout, characters, piValue);
    }
    double backBy = 0; // of the text's length
    if (d.textJustification == justification::centre) {
        backBy = 0.5;
    } else if (d.textJustification == justification::right) {
        backBy = 1;
    }
    const TextLines lines = textLinesOf(layout, n, piValue);
    // The first layout runs from the point itself to find the length: with its end 40 to the
    // right, centred text starts 20 to the left, right-justified text 40.
    const PrecisePoint start{at.x - backBy * (lines.end.x - at.x),
                             at.y - backBy * (lines.end.y - at.y)};
    return storedLines(stored(start), layout, characters, piValue);
}

// Start, direction, character width and height stay, so the text grows or shrinks at its end,
// whatever its justification was.
StoredText withCharacters(const StoredText& old, const text& characters) {
    const TextDirection d = directionOf(old);
    const double length = static_cast<double>(characters.size()) * old.width;
    StoredText t = old;
    t.characters = characters;
    t.end = stored({old.start.x + length * d.cosine, old.start.y + length * d.sine});
    const double upX = static_cast<double>(old.topStart.x) - old.start.x;
    const double upY = static_cast<double>(old.topStart.y) - old.start.y;
    t.topEnd = {storedReal(t.end.x + upX), storedReal(t.end.y + upY)};
    return t;
}

text storableText(const text& typed) {
    text t = typed;
    std::erase_if(t, [](unsigned char ch) { return ch < ' ' || ch == 127; });
    // For a string of spaces the search gives npos, and npos + 1 is 0, so the whole string goes.
    t.erase(t.find_last_not_of(' ') + 1);
    if (t.size() > static_cast<std::size_t>(textCharactersAtMost)) {
        t.resize(static_cast<std::size_t>(textCharactersAtMost));
        // The cut can leave spaces at the new end.
        t.erase(t.find_last_not_of(' ') + 1);
    }
    return t;
}

} // namespace quelmar

#include "commands/dimension/measln_state.h"

#include "state/entity_rows.h"

#include <cmath>

namespace quelmar {

namespace {
constexpr std::size_t textField = 16;

// The settings in force come back when the edit ends, also through a failure
// in one of its questions.
class SettingsKept {
public:
    explicit SettingsKept(CommonBlock& block) : c(block), saved(settingsInForce(block)) {}
    SettingsKept(const SettingsKept&) = delete;
    SettingsKept& operator=(const SettingsKept&) = delete;
    ~SettingsKept() { putSettings(c, saved); }

private:
    CommonBlock& c;
    DimensionSettings saved;
};

// A picked dimension as its rows hold it.
struct PickedDimension {
    int row = 0;
    LineEntity line;
    int textRows = 0; // 0 for a dimension without text
    Attributes textWord;
    StoredText text;
};

PickedDimension readDimension(const CommonBlock& c, int row) {
    PickedDimension d;
    d.row = row;
    d.line = readLine(c.entities, row);
    if (const std::optional<Attributes> t = dimensionTextOf(c.entities, row, d.line.attributes)) {
        d.textWord = *t;
        d.textRows = t->size;
        d.text = readStoredText(c.entities, row + 1, t->byte2, t->size);
    }
    return d;
}

// The settings the dialog starts from: the arrow, ends, level, line type and
// pen of the dimension line, and the size, pen, font and slant of its text.
// The slant comes back from the stored up vector to within a thousandth of a
// degree, so that a slant of 0 shows as 0.
void takeSettingsOf(CommonBlock& c, const PickedDimension& d) {
    const Attributes& line = d.line.attributes;
    c.dimArrow = static_cast<int16>(line.byte2 % 10);
    const int ends = line.byte2 / 10;
    c.dimArrowEnds = ends == 0 ? "B" : (ends == 1 ? "S" : "E");
    c.dimLevel = static_cast<int16>(line.level);
    c.lineType = static_cast<int16>(line.lineType);
    c.penType = static_cast<int16>(line.pen);
    if (d.textRows == 0) {
        return;
    }
    c.dimTextHeight = d.text.height;
    c.dimTextWidth = d.text.width;
    c.dimTextPen = static_cast<int16>(d.textWord.pen);
    c.dimTextFont = static_cast<int16>(d.textWord.lineType);
    const double degrees = static_cast<double>(
        toDegrees(std::atan(static_cast<real32>(directionOf(d.text).slant)), c.piValue));
    c.dimTextSlant = static_cast<real32>(std::round(degrees * 1000.0) / 1000.0);
}

// The field holds 16 characters; an empty answer is one blank. A text longer
// than the field is kept whole when the answer leaves the field as shown.
text askNewText(Session& s, const text& old) {
    const text shown = old.substr(0, textField);
    const std::optional<text> answer = askPromptLine(s, "Alter dim text - ", textField, shown);
    if (!answer) {
        return " ";
    }
    const text typed = answer->substr(0, textField);
    text shownTrimmed = shown;
    shownTrimmed.erase(shownTrimmed.find_last_not_of(' ') + 1);
    return old.size() > textField && typed == shownTrimmed ? old : typed;
}

void writeText(CommonBlock& c, const PickedDimension& d, const text& characters, Point at,
               double degrees) {
    writeStoredText(c.entities, d.row + 1, textAttributes(c),
                    dimensionText(c, characters, at, degrees), d.textRows);
}

// The dimension follows the cursor with its text starting there, drawn
// temporarily, until a point is digitized; leaving keeps the text where it was.
void moveText(Measln& m, const PickedDimension& d, const text& characters) {
    Session& s = m.s;
    CommonBlock& c = s.common;
    Frame& f = m.frame;
    const double degrees =
        textReadingOf(directionFrom(precise(d.line.from), precise(d.line.to), c.piValue)).degrees;
    // A text beyond what the engine can show leaves the cursor where it is.
    if (inEngineRange(c, d.text.start)) {
        moveCursor(m.s, m.frame, d.text.start);
    }
    c.drawMode = drawMode::temporary;
    f.showRubber = 1;
    f.drawRubber = [&](bool shown) {
        if (!shown) {
            writeText(c, d, characters, {c.cursorX, c.cursorY}, degrees);
        }
        drawDimension(s, d.row);
    };
    askForPoint(m, "MOVE TEXT", measlnLocation::edit, "Move dim text to new position", false);
    f.showRubber = 0;
    f.drawRubber = nullptr;
    writeText(c, d, characters, f.leaveFlag != 0 ? d.text.start : Point{c.cursorX, c.cursorY},
              degrees);
}
} // namespace

// The dimension takes the settings asked, starting from its own, and a new
// text written into its own rows (a dimension whose text had more than three
// rows keeps them all); the settings in force come back afterwards.
void editDimension(Measln& m) {
    const std::optional<int> row = pickDimension(m);
    if (!row) {
        return;
    }
    Session& s = m.s;
    CommonBlock& c = s.common;
    setStep(s, "EDIT DIMENSION", measlnLocation::edit);
    const PickedDimension d = readDimension(c, *row);
    const SettingsKept kept(c);
    takeSettingsOf(c, d);
    askDimensionSettings(s);
    const text characters = d.textRows == 0 ? text() : askNewText(s, d.text.characters);

    c.drawMode = drawMode::erase;
    drawDimension(s, d.row);
    LineEntity line = d.line;
    line.attributes = {entityClass::dimensionLine,
                       c.dimLevel,
                       c.lineType,
                       c.penType,
                       arrowCodeOf(c.dimArrow, c.dimArrowEnds),
                       d.line.attributes.size};
    writeLine(c.entities, d.row, line);
    if (d.textRows != 0) {
        moveText(m, d, characters);
    }
    c.drawMode = drawMode::permanent;
    drawDimension(s, d.row);
    c.drawingChanged = drawingChangedMark;
    c.drawMode = drawMode::temporary;
}

} // namespace quelmar

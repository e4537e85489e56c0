#include "commands/lettrs/lettrs_state.h"

#include "frame/draw_entity.h"
#include "library/sound.h"
#include "state/drawing_rows.h"

namespace quelmar {

namespace {
bool fitted(const Session& s) {
    return s.drafting.textJustification == justification::fitted;
}

void addText(Lettrs& k, Point at, std::optional<Point> fitEnd, const text& characters) {
    Session& s = k.s;
    CommonBlock& c = s.common;
    setStep(s, "ADD TO DB", lettrsLocation::addToDb);
    const int n = static_cast<int>(characters.size());
    const int rows = textRowsOf(n);
    checkRoomFor(s, rows);
    const int16 row = c.entityCount;
    writeStoredText(c.entities, row,
                    {entityClass::text, s.drafting.textLevel, 1, c.penType, n, rows},
                    textToPlace(s.drafting, c.piValue, at, fitEnd, characters), rows);
    c.entityCount = static_cast<int16>(row + rows);
    c.drawingChanged = drawingChangedMark;
    refreshFreeEntities(c);
    k.added.push_back(row);
    k.lastLength = n;
    c.drawMode = drawMode::permanent;
    drawEntity(s, row);
    c.drawMode = drawMode::temporary;
}

// The end of a fitted text, apart from its start; nothing when the user
// left or stepped back.
std::optional<Point> digitizeFitEnd(Lettrs& k, Point start) {
    Session& s = k.s;
    CommonBlock& c = s.common;
    k.frame.pastFirstStep = true;
    k.fitStart = start;
    while (true) {
        showCommandPrompt(s, "Digitize end of text ");
        setStep(s, "TEXT END", lettrsLocation::fitEnd);
        getPoint(s, k.frame);
        if (k.frame.leaveFlag != 0 || k.frame.stepBack != 0) {
            k.frame.stepBack = 0;
            k.fitStart.reset();
            return std::nullopt;
        }
        const Point end{c.cursorX, c.cursorY};
        if (end != start) {
            k.fitStart.reset();
            return end;
        }
        playSound(s, Sound::refuse);
    }
}
} // namespace

// The rubber box runs from the cursor as the text will (or, fitted, from its
// start to the cursor), as long as the last text placed, one character
// before the first.
void drawTextRubber(Lettrs& k, bool shown) {
    Session& s = k.s;
    CommonBlock& c = s.common;
    if (!shown) {
        const Point cursor{c.cursorX, c.cursorY};
        const text characters(static_cast<std::size_t>(k.lastLength), 'M');
        const StoredText t =
            k.fitStart ? textToPlace(s.drafting, c.piValue, *k.fitStart, cursor, characters)
                       : textToPlace(s.drafting, c.piValue, cursor, std::nullopt, characters);
        const Point corners[4] = {t.start, t.end, t.topEnd, t.topStart};
        for (std::size_t i = 0; i < 4; ++i) {
            k.rubber[2 * i] = clampedEngineUnits(static_cast<double>(corners[i].x * c.engineScale));
            k.rubber[2 * i + 1] =
                clampedEngineUnits(static_cast<double>(corners[i].y * c.engineScale));
        }
    }
    setPen(s, c.drawMode, 1, c.penType);
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t j = (i + 1) % 4;
        int16 x1 = k.rubber[2 * i], y1 = k.rubber[2 * i + 1];
        int16 x2 = k.rubber[2 * j], y2 = k.rubber[2 * j + 1];
        s.engine.engineCall(c.selDrawLine, x1, y1, x2, y2);
    }
}

// F6: the last text this run placed is drawn again in the temporary mode,
// which takes it off the screen, and its rows cleared.
void removeLastText(Lettrs& k) {
    Session& s = k.s;
    CommonBlock& c = s.common;
    if (k.added.empty() || k.added.back() >= c.entityCount) {
        playSound(s, Sound::refuse);
        return;
    }
    const int16 row = k.added.back();
    k.added.pop_back();
    drawEntity(s, row);
    for (int r = row; r < c.entityCount; ++r) {
        c.entities.clearRow(r);
    }
    c.entityCount = row;
    c.drawingChanged = drawingChangedMark;
    refreshFreeEntities(c);
    drawingStepTakenBack(s);
}

// One text: its point (and, fitted, the end of its base line), then its
// characters; an empty answer places nothing.
void placeText(Lettrs& k) {
    Session& s = k.s;
    CommonBlock& c = s.common;
    Frame& f = k.frame;
    f.pastFirstStep = false;
    f.showRubber = 1;
    showCommandPrompt(s, fitted(s) ? "Digitize start of text " : "Digitize text position ");
    setStep(s, "TEXT POSITION", lettrsLocation::position);
    getPoint(s, f);
    if (f.leaveFlag != 0) {
        return;
    }
    const Point at{c.cursorX, c.cursorY};
    f.lastX = f.anchorX = at.x;
    f.lastY = f.anchorY = at.y;
    std::optional<Point> fitEnd;
    if (fitted(s)) {
        fitEnd = digitizeFitEnd(k, at);
        if (!fitEnd) {
            return;
        }
    }
    setStep(s, "TYPE TEXT", lettrsLocation::typeText);
    const std::optional<text> typed =
        askPromptLine(s, "Type in text ", static_cast<std::size_t>(textCharactersAtMost), text());
    const text characters = typed ? storableText(*typed) : text();
    if (characters.empty()) {
        return;
    }
    addText(k, at, fitEnd, characters);
}

} // namespace quelmar

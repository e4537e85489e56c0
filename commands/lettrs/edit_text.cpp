#include "commands/lettrs/lettrs_state.h"

#include "frame/draw_entity.h"
#include "frame/pick_entity.h"
#include "state/drawing_rows.h"

namespace quelmar {

namespace {
// A picked text: its entity (a text, or a dimension line with its text rows)
// and the text rows.
struct PickedText {
    int row = 0;
    Attributes entity;
    int textRow = 0;
    Attributes word;
    StoredText text;
};

PickedText readPicked(const CommonBlock& c, int row) {
    PickedText p;
    p.row = row;
    p.entity = decodeAttributes(c.entities.word(row, 1));
    const bool dimension = p.entity.entityClass == entityClass::dimensionLine;
    p.textRow = dimension ? row + 1 : row;
    p.word = dimension ? *dimensionTextOf(c.entities, row, p.entity) : p.entity;
    p.text = readStoredText(c.entities, p.textRow, p.word.byte2, p.word.size);
    return p;
}

// A text that outgrows its rows goes to the end of the table whole (a
// dimension with its line), in as many rows as the import gives such a text;
// its old rows are cleared. The room is checked before anything changes.
void moveToEnd(Session& s, const PickedText& p, const StoredText& changed) {
    CommonBlock& c = s.common;
    const int textRows = textRowsOf(static_cast<int>(changed.characters.size()));
    const int lineRows = p.textRow - p.row;
    checkRoomFor(s, lineRows + textRows);
    const int16 row = c.entityCount;
    if (lineRows != 0) {
        EntityRow line = c.entities.rowBytes(p.row);
        line[0][3] = static_cast<std::uint8_t>(lineRows + textRows);
        c.entities.setRowBytes(row, line);
    }
    writeStoredText(c.entities, row + lineRows, p.word, changed, textRows);
    for (int r = p.row; r < p.row + p.entity.size; ++r) {
        c.entities.clearRow(r);
    }
    c.entityCount = static_cast<int16>(row + lineRows + textRows);
    refreshFreeEntities(c);
    c.drawMode = drawMode::permanent;
    drawEntity(s, row);
}

void alterText(Session& s, int row) {
    CommonBlock& c = s.common;
    const PickedText p = readPicked(c, row);
    setStep(s, "ALTER TEXT", lettrsLocation::alter);
    const std::optional<text> typed = askPromptLine(
        s, "Alter text - ", static_cast<std::size_t>(textCharactersAtMost), p.text.characters);
    const text characters = typed ? storableText(*typed) : text();
    if (characters.empty() || characters == p.text.characters) {
        return;
    }
    const StoredText changed = withCharacters(p.text, characters);
    c.drawMode = drawMode::erase;
    drawEntity(s, p.row);
    if (textCharactersIn(p.word.size) >= static_cast<int>(characters.size())) {
        writeStoredText(c.entities, p.textRow, p.word, changed, p.word.size);
        c.drawMode = drawMode::permanent;
        drawEntity(s, p.row);
    } else {
        moveToEnd(s, p, changed);
    }
    c.drawingChanged = drawingChangedMark;
    c.drawMode = drawMode::temporary;
}
} // namespace

// One text picked and its characters altered on the prompt line; an empty
// answer, or the same characters, leave it as it was.
void editText(Lettrs& k) {
    Session& s = k.s;
    CommonBlock& c = s.common;
    Frame& f = k.frame;
    f.showRubber = 0;
    showCommandPrompt(s, "Digitize near to text..");
    setStep(s, "PICK TEXT", lettrsLocation::pick);
    getPoint(s, f);
    if (f.stepBack != 0) {
        f.stepBack = 0;
        return;
    }
    const int row = f.leaveFlag != 0
                        ? 0
                        : nearestText(c, {c.cursorX, c.cursorY}, pickBoxHalfSize(s)).value_or(0);
    if (acceptPick(s, f, static_cast<int16>(row)) == PickOutcome::picked) {
        alterText(s, row);
    }
}

} // namespace quelmar

/*
 * Writes a dimension as consecutive rows, the leaders first, then the dimension line and its text,
 * and draws it. dimensionWithinEngineRange tests the same end points that addDimension writes,
 * both taking the leader extension from leaderOffset. The rows are filled beyond the counted part
 * of the table and counted only when all are complete; a guard object clears them if the writing
 * stops early. A dimension without text is drawn first and then offered to the user to accept or
 * delete.
 */
#include "commands/dimension/measln_state.h"

#include "frame/draw_entity.h"
#include "library/library.h"
#include "state/drawing_rows.h"
#include "state/entity_rows.h"

#include <algorithm>
#include <vector>

namespace quelmar {

namespace {
// The rows of a dimension being written are taken back should a failure (a
// value that its stored form cannot hold) stop the writing half way.
class RowsBeingWritten {
public:
    RowsBeingWritten(EntityTable& entities, int first, int rows)
        : table(entities), firstRow(first), rowCount(rows) {}
    // A copy would clear the same rows in its own destructor, even after keep was called on the
    // other one.
    RowsBeingWritten(const RowsBeingWritten&) = delete;
    RowsBeingWritten& operator=(const RowsBeingWritten&) = delete;
    // Runs on every way out of the scope, an exception included, and clears the whole range unless
    // keep was called. The entity count needs no repair, as it has not been raised by then.
    ~RowsBeingWritten() {
        for (int row = firstRow; !kept && row < firstRow + rowCount; ++row) {
            table.clearRow(row);
        }
    }
    void keep() { kept = true; }

private:
    EntityTable& table;
    int firstRow, rowCount;
    bool kept = false;
};

Point moved(Point p, Point by) {
    return {p.x + by.x, p.y + by.y};
}

// N stands for no leaders, S leaves only the start leader and E only the end one; with another
// value both are drawn.
bool hasEndLeader(const CommonBlock& c) {
    return c.dimLeader != "N" && c.dimLeader != "S";
}

bool hasStartLeader(const CommonBlock& c) {
    return c.dimLeader != "N" && c.dimLeader != "E";
}

// e: from each measured point and past the dimension line by the extension.
Point leaderOffset(const CommonBlock& c, const DimensionLine& line) {
    // The extension goes to the side on which the dimension line lies: offset -20, extension 2 and
    // across (0,1) give (0,-2). At offset 0 there is no side and no extension.
    const real32 side = line.offset > 0 ? 1.0f : (line.offset < 0 ? -1.0f : 0.0f);
    const real32 extension = side * c.dimLeaderExt;
    return {extension * line.across.x, extension * line.across.y};
}

// F1 keeps the dimension line without text, F9 takes it away again; a
// hand-over keeps it and leaves. Other input is passed over.
void askAboutTheLine(Measln& m, int row) {
    Session& s = m.s;
    CommonBlock& c = s.common;
    showCommandPrompt(s, "F1=Accept or F9=Delete opposite dim line.. ");
    while (true) {
        ReadInputEvent(s, c.engineX, c.engineY, m.frame.button, m.frame.event);
        if (m.frame.event == inputEvent::handOver) {
            handOverEvent(s, m.frame);
            break;
        }
        // For a key event engineX and engineY carry key codes instead of a position; a function
        // key has 0 in the first and its scan code in the second.
        const bool functionKeyPressed = m.frame.event == inputEvent::key && c.engineX == 0;
        if (functionKeyPressed && c.engineY == scanCode::f1) {
            break;
        }
        if (functionKeyPressed && c.engineY == scanCode::f9) {
            // Erase mode is not put back here; addDimension sets temporary mode after this
            // returns.
            c.drawMode = drawMode::erase;
            drawDimension(s, row);
            c.entities.clearRow(row);
            // Without text the dimension line is the last row, so the count falls back to its
            // number. Leaders lie in lower rows and stay: with leaders at 40 and 41 and the line
            // at 42, the count goes from 43 to 42.
            c.entityCount = static_cast<int16>(row);
            refreshFreeEntities(c);
            break;
        }
    }
    // The key codes took the engine cursor's place.
    setEngineCursor(s, m.frame);
}
} // namespace

bool dimensionWithinEngineRange(const Measln& m, const DimensionLine& line) {
    const CommonBlock& c = m.s.common;
    const Point e = leaderOffset(c, line);
    // The ends of the dimension line are tested in any case, and each leader adds its two ends
    // moved by the extension, up to six points.
    std::vector<Point> ends{line.d1, line.d2};
    if (hasEndLeader(c)) {
        ends.insert(ends.end(), {moved(m.end, e), moved(line.d2, e)});
    }
    if (hasStartLeader(c)) {
        ends.insert(ends.end(), {moved(m.start, e), moved(line.d1, e)});
    }
    return std::all_of(ends.begin(), ends.end(), [&c](Point p) { return inEngineRange(c, p); });
}

void addDimension(Measln& m, const DimensionLine& line, const text& value) {
    Session& s = m.s;
    CommonBlock& c = s.common;
    setStep(s, "ADD TO DB", measlnLocation::addToDb);
    const bool endLeader = hasEndLeader(c);
    const bool startLeader = hasStartLeader(c);
    const int characters = static_cast<int>(value.size());
    const int textRows = characters == 0 ? 0 : textRowsFor(characters);
    // Two leaders, the line and a text of two rows make 1 + 1 + 1 + 2 = 5. This number must agree
    // with the writes below, as it serves the room check, the guard and the new count.
    const int rows = (endLeader ? 1 : 0) + (startLeader ? 1 : 0) + 1 + textRows;
    // Room is checked before the drawing step begins and before a row is touched.
    checkDimensionRoom(s, rows);

    beginDrawingStep(s);
    const int first = c.entityCount;
    RowsBeingWritten written(c.entities, first, rows);
    const Point e = leaderOffset(c, line);
    const Attributes leader{entityClass::line, c.dimLevel, c.lineType, c.penType, 2, 1};
    int row = first;
    if (endLeader) {
        writeLine(c.entities, row++, {leader, moved(m.end, e), moved(line.d2, e)});
    }
    if (startLeader) {
        writeLine(c.entities, row++, {leader, moved(m.start, e), moved(line.d1, e)});
    }
    const int dimensionRow = row;
    writeLine(c.entities, row++,
              {{entityClass::dimensionLine, c.dimLevel, c.lineType, c.penType,
                arrowCodeOf(c.dimArrow, c.dimArrowEnds), 1 + textRows},
               line.d1,
               line.d2});
    // The text follows the angle of the dimension line, and its start is chosen from the reading
    // and the number of characters so that it sits centred between the two ends.
    if (characters > 0) {
        const TextReading reading =
            textReadingOf(vectorAngle(line.d2.x - line.d1.x, line.d2.y - line.d1.y, c.piValue));
        const Point at = centredTextStart(c, line.d1, line.d2, reading, characters);
        writeStoredText(c.entities, row, textAttributes(c),
                        dimensionText(c, value, at, reading.degrees), textRows);
    }
    // The count takes in the finished rows and the guard is released directly after; from here on
    // the rows belong to the drawing.
    c.entityCount = static_cast<int16>(first + rows);
    written.keep();
    refreshFreeEntities(c);
    c.drawingChanged = drawingChangedMark;

    c.drawMode = drawMode::permanent;
    // Leaders are drawn one by one as plain lines; drawDimension then starts from the row of the
    // dimension line.
    for (int leaderRow = first; leaderRow < dimensionRow; ++leaderRow) {
        drawEntity(s, leaderRow);
    }
    drawDimension(s, dimensionRow);
    if (characters == 0) {
        askAboutTheLine(m, dimensionRow);
    }
    c.drawMode = drawMode::temporary;
}

} // namespace quelmar

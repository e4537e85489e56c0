/*
 * Works out the rows an entity would have after a similarity, without touching the drawing.
 * placedRows starts from a copy of the entity's rows, reads them by class, passes the values
 * through a Placer and packs them again; what the class does not place stays as copied. The Placer
 * notes any value outside the engine range, and that note becomes the refusal at the end. The rows
 * are filled even then, so a caller has to look at the refusal before using them.
 */
#include "commands/modify/placement.h"

#include "frame/dimension_text_rules.h"
#include "state/entity_rows.h"
#include "state/stored_text.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {
// Made anew for each entity: withinRange, once false, stays false, so one bad value among many is
// enough to refuse.
struct Placer {
    const CommonBlock& c;
    const Similarity& p;
    bool withinRange = true;

    Point point(Point at) { return checked(placedPoint(p, precise(at))); }

    // The range is tested on the value as it will be stored, after rounding, not on the double it
    // came from.
    Point checked(PrecisePoint placedAt) {
        const Point placed = stored(placedAt);
        withinRange = withinRange && inEngineRange(c, placed);
        return placed;
    }

    // A length has no direction, so the sign of the factor is dropped.
    real32 length(real32 value) {
        const real32 placed = storedReal(std::fabs(p.factor) * static_cast<double>(value));
        withinRange = withinRange && inEngineRange(c, placed);
        return placed;
    }

    real32 degrees(double value) {
        // Whole tenths, as the angle word and the symbol's angle hold them.
        const double tenths = std::nearbyint(placedDirection(p, value) * 10.0);
        // Rounding can reach a full turn: 359.97 degrees becomes 3600 tenths, which is brought
        // back to 0 so that the result stays below 360.
        return storedReal((tenths >= 3600 ? tenths - 3600 : tenths) / 10.0);
    }

    ArcEntity arc(const ArcEntity& a) {
        ArcEntity placed = a;
        placed.centre = point(a.centre);
        placed.third = point(a.third);
        // A mirror reverses the sense of the arc, so the ends change places to keep it
        // counter-clockwise. An arc from 0 to 90 degrees mirrored about a horizontal line runs
        // from 270 to 0.
        if (p.mirrored) {
            placed.start = point(a.end);
            placed.end = point(a.start);
            placed.angles = {degrees(a.angles.endDegrees), degrees(a.angles.startDegrees)};
        } else {
            placed.start = point(a.start);
            placed.end = point(a.end);
            placed.angles = {degrees(a.angles.startDegrees), degrees(a.angles.endDegrees)};
        }
        return placed;
    }

    // A mirrored text keeps its up vector as seen along its base line, which
    // then reads left to right or upwards from the end it starts at.
    StoredText placedText(const StoredText& t) {
        StoredText placed = t;
        placed.width = length(t.width);
        placed.height = length(t.height);
        // Kept in double and unchecked, as they serve to find the direction; the ends are checked
        // when they are stored.
        const PrecisePoint b0 = placedPoint(p, precise(t.start));
        const PrecisePoint b1 = placedPoint(p, precise(t.end));
        // Without a mirror the four corners are simply placed. A base line of no length goes this
        // way too, because it has no direction and the division by its length below would fail.
        if (!p.mirrored || (t.start == t.end)) {
            placed.start = point(t.start);
            placed.end = point(t.end);
            placed.topStart = point(t.topStart);
            placed.topEnd = point(t.topEnd);
            return placed;
        }
        const TextReading reading = textReadingOf(directionFrom(b0, b1, c.piValue));
        // When the placed base line would read the wrong way its ends are exchanged, so the text
        // starts at the image of its old end.
        const PrecisePoint from = reading.turned ? b1 : b0, to = reading.turned ? b0 : b1;
        const TextDirection old = directionOf(t);
        const double ux = static_cast<double>(t.topStart.x) - t.start.x;
        const double uy = static_cast<double>(t.topStart.y) - t.start.y;
        // Splits the step from base line to top line into a part along the old base line, which is
        // the slant, and a part square to it.
        const double along = ux * old.cosine + uy * old.sine;
        const double up = -ux * old.sine + uy * old.cosine;
        const double base = distanceBetween(from, to);
        const double cosine = (to.x - from.x) / base, sine = (to.y - from.y) / base;
        // Puts the same two parts on the new base line. A horizontal text with a step of (1, 4),
        // mirrored about a vertical line, keeps (1, 4) where a plain mirror would give (-1, 4) and
        // slant it backwards. The step is not multiplied by the factor, which reflection leaves at
        // 1.
        const PrecisePoint lift{along * cosine - up * sine, along * sine + up * cosine};
        placed.start = checked(from);
        placed.end = checked(to);
        placed.topStart = checked({from.x + lift.x, from.y + lift.y});
        placed.topEnd = checked({to.x + lift.x, to.y + lift.y});
        return placed;
    }

    // The new value centred where the old text's base line had its middle.
    StoredText measuredAgain(StoredText t, Point d1, Point d2) {
        // Measures between the ends of the line after placing, so the number matches the line as
        // stored.
        const text value = measuredLengthText(c, d1, d2);
        const PrecisePoint s = precise(t.start), e = precise(t.end);
        const PrecisePoint lift{static_cast<double>(t.topStart.x) - s.x,
                                static_cast<double>(t.topStart.y) - s.y};
        const TextDirection d = directionOf(t);
        const PrecisePoint middle{(s.x + e.x) / 2, (s.y + e.y) / 2};
        // Half the length of the new base line, from the already scaled character width. Five
        // characters 2 wide take 10, so with the middle at x = 20 a horizontal text runs from 15
        // to 25.
        const double half = static_cast<double>(value.size()) * t.width / 2;
        const PrecisePoint from{middle.x - half * d.cosine, middle.y - half * d.sine};
        const PrecisePoint to{middle.x + half * d.cosine, middle.y + half * d.sine};
        t.characters = value;
        t.start = checked(from);
        t.end = checked(to);
        // The top line keeps its old offset from the base line, so height and slant outlast the
        // change of length.
        t.topStart = checked({from.x + lift.x, from.y + lift.y});
        t.topEnd = checked({to.x + lift.x, to.y + lift.y});
        return t;
    }

    SymbolReference symbol(const SymbolReference& r) {
        SymbolReference placed = r;
        placed.insertion = point(r.insertion);
        // degrees gives whole tenths as a real32; multiplied by 10 that may fall just beside an
        // integer, and a bare cast could then lose a tenth.
        placed.rotationTenths =
            static_cast<int>(std::nearbyint(degrees(r.rotationTenths / 10.0) * 10.0f));
        placed.xScale = storedReal(r.xScale * p.factor);
        // A mirror equals a flip in y followed by a turn, so the negated y scale belongs together
        // with the mirrored angle; changing one without the other would show the symbol wrongly.
        placed.yScale = storedReal(r.yScale * p.factor * (p.mirrored ? -1.0 : 1.0));
        // All four corners are needed once the box is turned. The box from (0, 0) to (4, 2) turned
        // 45 degrees about its low corner has its least x, about -1.41, at the image of (0, 2),
        // which is neither stored corner.
        const Point corners[] = {point(r.boxLow), point(r.boxHigh),
                                 point({r.boxLow.x, r.boxHigh.y}),
                                 point({r.boxHigh.x, r.boxLow.y})};
        placed.boxLow = placed.boxHigh = corners[0];
        for (const Point& corner : corners) {
            placed.boxLow = {std::min(placed.boxLow.x, corner.x),
                             std::min(placed.boxLow.y, corner.y)};
            placed.boxHigh = {std::max(placed.boxHigh.x, corner.x),
                              std::max(placed.boxHigh.y, corner.y)};
        }
        return placed;
    }
};

std::vector<EntityRow> rowsOf(const EntityTable& table, int row, int size) {
    std::vector<EntityRow> rows;
    for (int k = 0; k < size; ++k) {
        rows.push_back(table.rowBytes(row + k));
    }
    return rows;
}

// A text's rows written by the shared writer into a table of their own.
void putText(std::vector<EntityRow>& rows, int first, const Attributes& a, const StoredText& t) {
    const int size = a.size;
    EntityTable own(size);
    writeStoredText(own, 1, a, t, size);
    for (int k = 0; k < size; ++k) {
        // The table counts its rows from 1, the vector from 0.
        rows[static_cast<std::size_t>(first + k)] = own.rowBytes(k + 1);
    }
}
} // namespace

PlacedRows placedRows(const CommonBlock& c, int row, const Similarity& p) {
    const EntityTable& table = c.entities;
    const Attributes a = decodeAttributes(table.word(row, 1));
    PlacedRows placed{rowsOf(table, row, std::max(1, 1 + rowsAfterFirst(a)))};
    Placer placer{c, p};
    switch (a.entityClass) {
    case entityClass::line: {
        const LineEntity line = readLine(table, row);
        placed.rows[0] = lineRow({line.attributes, placer.point(line.from), placer.point(line.to)});
        break;
    }
    case entityClass::circle:
    case entityClass::arc3:
    case entityClass::arc: {
        const auto rows = arcRows(placer.arc(readArc(table, row)));
        // Circles and arcs share one form of two rows, so a circle goes through the same placing
        // as an arc.
        placed.rows = {rows[0], rows[1]};
        break;
    }
    case entityClass::text:
        // A text with fewer rows than a stored text needs keeps the rows copied above.
        if (a.size >= textRowsAtLeast) {
            putText(placed.rows, 0, a,
                    placer.placedText(readStoredText(table, row, a.byte2, a.size)));
        }
        break;
    case entityClass::dimensionLine: {
        const LineEntity line = readLine(table, row);
        const Point from = placer.point(line.from), to = placer.point(line.to);
        placed.rows[0] = lineRow({line.attributes, from, to});
        // The value's text begins in the row after the dimension line and has an attribute word of
        // its own.
        if (const auto t = dimensionTextOf(table, row, a)) {
            StoredText value = placer.placedText(readStoredText(table, row + 1, t->byte2, t->size));
            // Moving, turning or mirroring leaves the length as it was, so the characters are
            // kept; a changed factor makes the old number wrong.
            if (p.factor != 1) {
                value = placer.measuredAgain(value, from, to);
                // The text cannot grow beyond its rows, since the next entity may follow directly.
                // A line of 9 scaled by 20 measures 180 and may need more characters than before.
                if (textRowsFor(static_cast<int>(value.characters.size())) > t->size) {
                    placed.refusal = PlaceRefusal::textTooLong;
                }
            }
            putText(placed.rows, 1, *t, value);
        }
        break;
    }
    case entityClass::symbolInsert: {
        const auto rows = symbolReferenceRows(placer.symbol(readSymbolReference(table, row)));
        placed.rows = {rows[0], rows[1]};
        break;
    }
    default:
        break; // nothing of the drawing's own to place
    }
    // A text that is too long has already given its reason, and that one is kept for the message.
    if (!placer.withinRange && placed.refusal == PlaceRefusal::none) {
        placed.refusal = PlaceRefusal::beyondEngineRange;
    }
    return placed;
}

} // namespace quelmar

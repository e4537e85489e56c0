#include "commands/modify/modify_state.h"

#include "commands/modify/element_course.h"
#include "library/library.h"
#include "library/sound.h"
#include "state/entity_rows.h"

#include <algorithm>
#include <numbers>
#include <optional>

namespace quelmar {

namespace {
constexpr const char* noCrossing = "No crossing on either side of the pick - nothing trimmed.";

// The nearest crossings before and after the pick along the element's course.
struct Bounds {
    std::optional<double> before, after;
};

Bounds boundsAround(const std::vector<double>& positions, double pick) {
    Bounds b;
    for (const double p : positions) {
        if (p < pick && (!b.before || p > *b.before)) {
            b.before = p;
        }
        if (p > pick && (!b.after || p < *b.after)) {
            b.after = p;
        }
    }
    return b;
}

std::vector<double> positionsOf(const ElementCourse& course,
                                const std::vector<ElementCrossing>& crossings) {
    std::vector<double> positions;
    for (const ElementCrossing& x : crossings) {
        if (x.onFirst && x.onSecond) {
            positions.push_back(course.positionOn(x.point));
        }
    }
    return positions;
}

// A line keeps what lies outside its nearest crossings; a piece of no length goes.
std::vector<EntityRow> trimmedLine(const ElementCourse& course, const Bounds& b) {
    std::vector<EntityRow> rows;
    auto keep = [&](double from, double to) {
        if (const auto row = course.lineRow(from, to)) {
            rows.push_back(*row);
        }
    };
    if (b.before) {
        keep(0, *b.before);
    }
    if (b.after) {
        keep(*b.after, course.length());
    }
    return rows;
}

// An arc keeps its parts from its start and to its end; each piece that is
// left has two rows.
std::vector<EntityRow> trimmedArc(const ElementCourse& course, const Bounds& b) {
    std::vector<EntityRow> rows;
    auto keep = [&](double from, double to) {
        if (const auto piece = course.arcRows(from, to)) {
            rows.insert(rows.end(), piece->begin(), piece->end());
        }
    };
    if (b.before) {
        keep(0, *b.before);
    }
    if (b.after) {
        keep(*b.after, course.length());
    }
    return rows;
}

// A circle keeps the arc from the crossing after the pick round to the one
// before it (once round from the pick); it needs two crossings.
std::optional<std::vector<EntityRow>>
trimmedCircle(const ElementCourse& course, const std::vector<double>& positions, double pick) {
    constexpr double turn = 2 * std::numbers::pi;
    std::optional<double> first, last;
    for (const double p : positions) {
        const double round = p <= pick ? p + turn : p;
        first = std::min(first.value_or(round), round);
        last = std::max(last.value_or(round), round);
    }
    if (!first || *first == *last) {
        return std::nullopt;
    }
    const auto piece = course.arcRows(*first, *last);
    if (!piece) {
        return std::vector<EntityRow>{};
    }
    return std::vector<EntityRow>(piece->begin(), piece->end());
}

void trimAt(Modify& m, const Edges& edges, int row, PrecisePoint at) {
    Session& s = m.s;
    const ElementCourse course(s.common, row);
    const std::vector<double> positions = positionsOf(course, crossingsWithEdges(m, edges, row));
    const double pick = course.positionOn(at);
    std::optional<std::vector<EntityRow>> rows;
    if (course.isCircle()) {
        rows = trimmedCircle(course, positions, pick);
    } else {
        const Bounds b = boundsAround(positions, pick);
        if (b.before || b.after) {
            rows = course.isLine() ? trimmedLine(course, b) : trimmedArc(course, b);
        }
    }
    if (!rows) {
        playSound(s, Sound::refuse);
        ShowMessage(s, noCrossing);
        return;
    }
    replaceEntity(m, edges, row, *rows, course.isLine() ? 1 : 2);
}
} // namespace

void trimEntities(Modify& m) {
    Edges edges;
    if (!chooseEdges(m, "cutting edges", edges)) {
        return;
    }
    pickTargets(m, edges, "TRIM", modifyLocation::trim,
                "Pick the part to cut away. F2 ends the trim",
                [&](int row, PrecisePoint at) { trimAt(m, edges, row, at); });
    releaseEdges(m, edges);
}

} // namespace quelmar

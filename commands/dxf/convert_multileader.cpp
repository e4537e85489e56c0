/*
 * Converts a leader with several arms and its text. One pass over the groups tracks how deep in
 * the nested context data it stands, since the same code means different things at different
 * depths, and collects the style, text and leaders. Drawing starts only after the last group, so
 * switches such as the leader type apply wherever they stand. Leaders are added first, then the
 * text.
 */
#include "commands/dxf/import_convert.h"
#include "library/system_characters.h"

#include "commands/dxf/group_reader.h"

#include <cmath>
#include <vector>

namespace quelmar {

namespace {
// The parts of the context data, each opened by its marker and closed by
// the value "}" of the code after the marker's.
enum class Within { entity, context, leader, leaderLine };

// One landing shared by any number of lines. A dogleg length left at 0 means that no dogleg is
// drawn.
struct Leader {
    PrecisePoint landing; // where the leader lines end and the dogleg starts
    PrecisePoint doglegDirection;
    double doglegLength = 0;
    std::vector<std::vector<PrecisePoint>> lines;
};

// The defaults matter where groups are absent: text runs along x, and leaders and doglegs are
// drawn, but a text height left at 0 keeps the text from being written.
struct MultileaderGroups {
    EntityStyle style;
    text content;
    PrecisePoint textLocation, textDirection{1, 0};
    double textHeight = 0, spacingFactor = 1;
    int attachment = 1;
    std::vector<Leader> leaders;
    bool visibleLeaders = true, dogleg = true;
};

// Compares only the start of the value, so anything after the marker's brace is ignored; a value
// shorter than the marker does not match.
bool opens(std::string_view value, std::string_view marker) {
    return value.substr(0, marker.size()) == marker;
}

// The x (code xCode) or the y (xCode + 10) of a point.
void readPointGroup(int code, std::string_view value, int xCode, PrecisePoint& p) {
    if (code == xCode) {
        p.x = realNumber(value);
    } else if (code == xCode + 10) {
        p.y = realNumber(value);
    }
}

void readContextGroup(int code, std::string_view value, ImportRun& run, MultileaderGroups& g) {
    switch (code) {
    case 12:
    case 22:
        readPointGroup(code, value, 12, g.textLocation);
        break;
    case 13:
    case 23:
        readPointGroup(code, value, 13, g.textDirection);
        break;
    case 41:
        g.textHeight = realNumber(value);
        break;
    case 45:
        g.spacingFactor = realNumber(value);
        break;
    case 171:
        g.attachment = wholeNumber(value, 1, 9, 1);
        break;
    // Directly in the context data this code carries the text itself. Inside a leader the same
    // code opens a leader line, and the caller takes that case before it gets here.
    case 304:
        g.content = textInSystemCharacters(value, run.textCodePage);
        break;
    default:
        break;
    }
}

void readLeaderGroup(int code, std::string_view value, Leader& leader) {
    if (code == 10 || code == 20) {
        readPointGroup(code, value, 10, leader.landing);
    } else if (code == 11 || code == 21) {
        readPointGroup(code, value, 11, leader.doglegDirection);
    } else if (code == 40) {
        leader.doglegLength = realNumber(value);
    }
}

// Each group 10 starts a vertex with y at 0, and the group 20 after it fills that y in. A group 20
// before any vertex is dropped.
void readLineGroup(int code, std::string_view value, std::vector<PrecisePoint>& line) {
    if (code == 10) {
        line.push_back({realNumber(value), 0});
    } else if (code == 20 && !line.empty()) {
        line.back().y = realNumber(value);
    }
}

// Outside the context data: the style, the leader type (group 170, 0 for
// leaders not drawn) and whether the dogleg is drawn (group 291).
void readEntityGroup(int code, std::string_view value, const ImportRun& run, MultileaderGroups& g) {
    if (code == 170) {
        g.visibleLeaders = wholeNumber(value, 0, 2, 1) != 0;
    } else if (code == 291) {
        g.dogleg = wholeNumber(value, 0, 1, 1) == 1;
    } else {
        ApplyStyleGroup(code, value, g.style, run.layerLevels);
    }
}

void readMultileaderGroups(ImportRun& run, MultileaderGroups& g) {
    Within within = Within::entity;
    int code = 0;
    while (NextGroup(run, code)) {
        const std::string_view value = run.value;
        // Markers are tested before plain values, and all but this one also require the current
        // level, so a code such as 304 is taken as a marker only where it can be one. Each closing
        // code steps out one level: 305 from line to leader, 303 to the context, 301 to the
        // entity.
        if (code == 300 && opens(value, "CONTEXT_DATA{")) {
            within = Within::context;
        } else if (code == 302 && within == Within::context && opens(value, "LEADER{")) {
            within = Within::leader;
            // Added on entry, so that back() is valid for every group read at the leader level and
            // below; the leader line's own entry below serves the same purpose.
            g.leaders.emplace_back();
        } else if (code == 304 && within == Within::leader && opens(value, "LEADER_LINE{")) {
            within = Within::leaderLine;
            g.leaders.back().lines.emplace_back();
        } else if (code == 305 && within == Within::leaderLine) {
            within = Within::leader;
        } else if (code == 303 && within == Within::leader) {
            within = Within::context;
        } else if (code == 301 && within == Within::context) {
            within = Within::entity;
        } else if (within == Within::leaderLine) {
            readLineGroup(code, value, g.leaders.back().lines.back());
        } else if (within == Within::leader) {
            readLeaderGroup(code, value, g.leaders.back());
        } else if (within == Within::context) {
            readContextGroup(code, value, run, g);
        } else {
            readEntityGroup(code, value, run, g);
        }
    }
}

void addLeader(ImportRun& run, const MultileaderGroups& g, const Leader& leader) {
    // Taken by copy, because the landing is appended as the last point while the leader itself
    // stays unchanged.
    for (std::vector<PrecisePoint> line : leader.lines) {
        line.push_back(leader.landing);
        AddChain(run, g.style, line, false);
    }
    // The direction need not be of unit length, so it is scaled: direction (0, 2) with dogleg
    // length 8 gives k = 4 and an end 8 above the landing. The test for a zero length must come
    // before the division.
    const double length = std::hypot(leader.doglegDirection.x, leader.doglegDirection.y);
    if (g.dogleg && length != 0 && leader.doglegLength != 0) {
        const double k = leader.doglegLength / length;
        AddChain(run, g.style,
                 {leader.landing,
                  {leader.landing.x + k * leader.doglegDirection.x,
                   leader.landing.y + k * leader.doglegDirection.y}},
                 false);
    }
}
} // namespace

// Its points are the world's. Each leader line runs from its vertices (the
// arrow's end first) to its leader's landing; the text is the MTEXT content
// of the context data at its text location.
void ConvertMultileader(ImportRun& run) {
    MultileaderGroups g;
    readMultileaderGroups(run, g);
    if (g.visibleLeaders) {
        for (const Leader& leader : g.leaders) {
            addLeader(run, g, leader);
        }
    }
    // Leaders already added stay even when there is no text to write.
    if (g.content.empty() || g.textHeight <= 0) {
        return;
    }
    const PrecisePoint d = g.textDirection;
    // A zero vector gives 0 degrees, the same as the default direction (1, 0); (0, 1) gives 90.
    const double degrees =
        d.x != 0 || d.y != 0 ? std::atan2(d.y, d.x) * 180 / run.s.common.piValue : 0;
    AddMtextLines(run, g.style, g.content,
                  {{g.textLocation.x, g.textLocation.y},
                   degrees,
                   g.textHeight,
                   g.spacingFactor,
                   g.attachment,
                   false});
}

} // namespace quelmar

#include "commands/dimension/measln_state.h"
#include "frame/draw_entity.h"

#include "library/library.h"
#include "library/sound.h"

namespace quelmar {

namespace {
enum class Step { start, end, height, leave };

constexpr real32 refusalPause = 0.5f;

Point cursorPoint(const CommonBlock& c) {
    return {c.cursorX, c.cursorY};
}

Point referenceOf(const Measln& m) {
    return m.referenceAtStart ? m.start : m.end;
}

DimensionLine lineToCursor(const Measln& m) {
    const CommonBlock& c = m.s.common;
    return placeDimensionLine(m.start, m.end, referenceOf(m), cursorPoint(c), c.piValue);
}

// The point fixed last: the anchor of the angle lock and of the relative display.
void fixPoint(Measln& m, Point at) {
    m.frame.lastX = m.frame.anchorX = at.x;
    m.frame.lastY = m.frame.anchorY = at.y;
}

// Drawn when not shown, removed when shown. An outline with a corner beyond
// the engine range is not drawn.
void toggleOutline(Measln& m) {
    Session& s = m.s;
    CommonBlock& c = s.common;
    RubberOutline& rubber = m.rubber;
    if (!rubber.shown) {
        const DimensionLine line = lineToCursor(m);
        const std::array<Point, 4> corners{m.start, line.d1, line.d2, m.end};
        for (const Point& p : corners) {
            if (!inEngineRange(c, p)) {
                return;
            }
        }
        for (std::size_t i = 0; i < corners.size(); ++i) {
            rubber.corners[2 * i] = toEngineUnits(c, corners[i].x);
            rubber.corners[2 * i + 1] = toEngineUnits(c, corners[i].y);
        }
    }
    setPen(s, drawMode::temporary, c.lineType, c.penType);
    for (std::size_t i = 0; i + 3 < rubber.corners.size(); i += 2) {
        s.engine.engineCall(c.selDrawLine, rubber.corners[i], rubber.corners[i + 1],
                            rubber.corners[i + 2], rubber.corners[i + 3]);
    }
    rubber.shown = !rubber.shown;
}

// Button 2 at the height step: the other measured point becomes the reference,
// and the cursor goes to its end of the dimension line as it was; an end that
// lies beyond what the engine can show leaves the cursor where it is.
void switchReference(Measln& m) {
    const DimensionLine line = lineToCursor(m);
    m.referenceAtStart = !m.referenceAtStart;
    const Point end = m.referenceAtStart ? line.d1 : line.d2;
    if (inEngineRange(m.s.common, end)) {
        moveCursor(m.s, m.frame, end);
    }
}

Step digitizeStart(Measln& m) {
    if (!askForPoint(m, "START", measlnLocation::start, "Digitize the START point of dimension ",
                     false)) {
        return Step::leave;
    }
    m.start = cursorPoint(m.s.common);
    fixPoint(m, m.start);
    return Step::end;
}

Step digitizeEnd(Measln& m) {
    Session& s = m.s;
    if (!askForPoint(m, "END", measlnLocation::end, "Digitize the END point of dimension", true)) {
        return Step::leave;
    }
    if (m.frame.stepBack != 0) {
        m.frame.stepBack = 0;
        return Step::start;
    }
    const Point end = cursorPoint(s.common);
    if (end == m.start) {
        playSound(s, Sound::refuse);
        return Step::end;
    }
    m.end = end;
    m.referenceAtStart = false;
    fixPoint(m, m.end);
    return Step::height;
}

Step digitizeHeight(Measln& m) {
    Session& s = m.s;
    CommonBlock& c = s.common;
    Frame& f = m.frame;
    f.showRubber = 1;
    f.drawRubber = [&m](bool shown) {
        if (shown == m.rubber.shown) {
            toggleOutline(m);
        }
    };
    f.pointInput.secondButton = [&m] { switchReference(m); };
    const bool given = askForPoint(m, "HEIGHT", measlnLocation::height,
                                   "Digitize a POINT for dimension height", true);
    f.showRubber = 0;
    f.drawRubber = nullptr;
    f.pointInput.secondButton = nullptr;
    if (!given) {
        return Step::leave;
    }
    if (f.stepBack != 0) {
        f.stepBack = 0;
        return Step::end;
    }
    const Point height = cursorPoint(c);
    // On a measured point a leader would have no length.
    if (c.dimLeader != "N" && (height == m.start || height == m.end)) {
        playSound(s, Sound::refuse);
        return Step::height;
    }
    const DimensionLine line = lineToCursor(m);
    // An almost upright pair may put an aligned dimension thousands of
    // millimetres away, where it could be neither drawn nor picked.
    if (!dimensionWithinEngineRange(m, line)) {
        ShowPrompt(s, "Dimension line beyond drawing area.. ");
        playSound(s, Sound::refuse);
        Pause(s, refusalPause);
        return Step::height;
    }
    addDimension(m, line, measuredLengthText(c, line.d1, line.d2));
    moveCursor(m.s, m.frame, m.end);
    return Step::start;
}
} // namespace

void placeDimensions(Measln& m) {
    moveCursor(m.s, m.frame, cursorPoint(m.s.common));
    Step step = Step::start;
    while (step != Step::leave) {
        switch (step) {
        case Step::start:
            step = digitizeStart(m);
            break;
        case Step::end:
            step = digitizeEnd(m);
            break;
        default:
            step = digitizeHeight(m);
            break;
        }
    }
}

// False means the user left. True can still be a step back, which callers that allow it must test
// through stepBack before they use the cursor.
bool askForPoint(Measln& m, const text& label, int16 location, const text& prompt,
                 bool pastFirstStep) {
    setStep(m.s, label, location);
    showCommandPrompt(m.s, prompt);
    m.frame.pastFirstStep = pastFirstStep;
    getPoint(m.s, m.frame);
    return m.frame.leaveFlag == 0;
}

} // namespace quelmar

#include "commands/outline/ofsline_state.h"

#include "library/library.h"
#include "library/sound.h"

namespace quelmar {

namespace {
// The "?" at a branch: 3 by 5 mm, font 0, horizontal, 1 mm up and right of the
// chain end.
constexpr real32 markWidth = 3, markHeight = 5, markOffset = 1;

void drawQuestionMark(Ofsline& o, Point at, int16 mode) {
    Session& s = o.s;
    CommonBlock& c = s.common;
    c.drawMode = mode;
    setCurrentPen(s);
    int16 width = toEngineUnits(s, markWidth), height = toEngineUnits(s, markHeight);
    int16 font = 0, scratch = 0;
    s.engine.engineCall(c.selTextSize, width, height, font, scratch);
    int16 sine = 0, cosine = engineHigh, slant = 0;
    s.engine.engineCall(c.selTextDirection, sine, cosine, slant, scratch);
    text mark = "?";
    // A branch at the edge of the engine range puts the mark past it, where the
    // engine clips it.
    const auto units = [&c](real32 mm) {
        return clampedEngineUnits(static_cast<double>(mm * c.engineScale));
    };
    int16 x = units(at.x + markOffset), y = units(at.y + markOffset);
    s.engine.engineCall(c.selDrawText, mark, x, y, scratch);
}

// The walk's markers; the pen is set back to the current one.
void cross(Session& s, Point at) {
    crossMark(s, at, s.common.lineType, s.common.penType);
}

BoundaryChoice boundaryDecision(Ofsline& o, Point chainEnd) {
    Session& s = o.s;
    showCommandPrompt(s, "BOUNDARY DECISION - Digitize Line or Arc to use next.");
    playSound(s, Sound::pick);
    drawQuestionMark(o, chainEnd, drawMode::permanent);
    const int16 row = blinkingPick(o, PickStep::boundary, s.common.entityCount);
    const bool left = o.frame.leaveFlag != 0;
    drawQuestionMark(o, chainEnd, drawMode::erase);
    s.common.drawMode = drawMode::permanent;
    setCurrentPen(s);
    return {row, left};
}

// A contour the work tables cannot hold is not taken: nothing of it stays.
void refuseTooLong(Ofsline& o) {
    Session& s = o.s;
    playSound(s, Sound::refuse);
    ShowMessage(s, "CONTOUR TOO LONG - more than " + std::to_string(workTableLength(s.common)) +
                       " elements");
}
} // namespace

TraceOutcome walkContour(Ofsline& o, int16 picked) {
    Session& s = o.s;
    CommonBlock& c = s.common;
    WalkHooks hooks;
    hooks.crossAt = [&o](Point at) {
        cross(o.s, at);
        o.crosses.push_back(at);
    };
    hooks.decide = [&o](Point chainEnd) { return boundaryDecision(o, chainEnd); };
    const TraceOutcome outcome = traceContour(c, picked, o.walk, hooks);
    if (outcome == TraceOutcome::found) {
        setStep(s, "BOUNDARY FOUND", ofslineLocation::boundaryFound);
        cross(s, o.walk.start);
        return outcome;
    }
    // The walk is given up: its crosses go, and so do its entries.
    for (const Point& at : o.crosses) {
        cross(s, at);
    }
    o.crosses.clear();
    clearWorkTables(c, o.walk.traced);
    if (outcome == TraceOutcome::tooLong) {
        refuseTooLong(o);
    }
    return outcome;
}

// One cross at the end where the contour enters each element, in table order.
void removeTracingMarkers(Ofsline& o) {
    const CommonBlock& c = o.s.common;
    for (int k = 1; k <= o.walk.traced.count; ++k) {
        cross(o.s, contourStartOf(c, k));
    }
}

} // namespace quelmar

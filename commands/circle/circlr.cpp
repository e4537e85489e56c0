/*
 * Runs the circle command as a table of numbered functions, each with a set-up and a pass, that
 * the command program drives on one shared CircleCommand. A drawing pass collects its points with
 * askPoints, works out a centre and radius or the ends of an arc, and hands them on to be checked
 * and stored. Function keys arrive while input is being asked for and act on the same state, so F9
 * can end a point input with a typed radius and F6 can remove the last entity.
 */
#include "commands/circle/circlr.h"

#include "commands/circle/circle_command.h"
#include "frame/command_program.h"
#include "frame/draw_entity.h"
#include "frame/menu_bars.h"
#include "library/sound.h"
#include "state/drawing_rows.h"

#include <array>

namespace quelmar {

namespace {
constexpr std::size_t radiusField = 8;

namespace L = circleLocation;

void settingsQuestions(CircleCommand& k) {
    CommonBlock& c = k.s.common;
    lineTypeAndPenQuestions(k.s);
    c.arcLevel = askSetting(k.s, "Type in level for arcs (1-15) ", 2, c.arcLevel, 1, 15);
    touchRadiusPrompt(k);
}

// F9 while the point on a circle is asked for: the radius typed instead. A
// typed radius ends the point input; an empty answer goes on with it.
void radiusInstead(CircleCommand& k) {
    // The radius needs its centre, so the key is refused until the first point is given, and in
    // the functions other than the first.
    if (k.function != 1 || k.points.empty()) {
        playSound(k.s, Sound::refuse);
        return;
    }
    const std::optional<real32> typed =
        askNumber(k.s, "Type in radius in mm  ", radiusField, std::nullopt,
                  [](real32 value) { return value >= 0; });
    if (typed) {
        // The answer is in display units and is divided by unitFactor for storing. With the radius
        // set, pointDone ends the input, askPoints returns false, and centreAndPoint draws from
        // the typed value. Zero is accepted here; addCircle applies the lower limit.
        k.typedRadius = *typed / k.s.common.unitFactor;
        k.frame.pointDone = 1;
    }
}

// F6: the last circle or arc of this run taken back.
void killLast(CircleCommand& k) {
    Session& s = k.s;
    CommonBlock& c = s.common;
    // An entity takes two rows, and those from before set-up are out of reach: with startCount 10,
    // a count of 12 allows row 10 to go, a count of 10 is refused. While a touching circle is
    // being chosen the last rows are candidates, which keepCandidate must find in place.
    if (k.choosing || c.entityCount - 2 < k.startCount) {
        playSound(s, Sound::refuse);
        return;
    }
    const auto row = static_cast<int16>(c.entityCount - 2);
    // The entity is drawn in erase mode while its rows still hold it; clearing them first would
    // leave nothing to draw from. The former draw mode is put back afterwards.
    const int16 mode = std::exchange(c.drawMode, drawMode::erase);
    drawEntity(s, row);
    c.drawMode = mode;
    c.entities.clearRow(row);
    c.entities.clearRow(row + 1);
    c.entityCount = row;
    c.drawingChanged = drawingChangedMark;
    refreshFreeEntities(c);
    drawingStepTakenBack(s);
}

void functionKey(CircleCommand& k, int16 scan) {
    // Shared keys come first; only a key not handled there reaches F6 and F9.
    if (sharedFunctionKey(k.s, k.frame, scan, [&k] { settingsQuestions(k); })) {
        return;
    }
    if (scan == scanCode::f6) {
        killLast(k);
    } else if (scan == scanCode::f9) {
        // In function 6 no radius is pointed at, so F9 changes the touching radius setting instead
        // of ending an input.
        if (k.function == 6) {
            touchRadiusPrompt(k);
        } else {
            radiusInstead(k);
        }
    }
}

void setUp(CircleCommand& k, int16 function) {
    Session& s = k.s;
    CommonBlock& c = s.common;
    s.stepLocation = L::setUp;
    k.function = function;
    setCurrentPen(s);
    showMenuBar(s, menuBar::circle);
    c.drawMode = drawMode::temporary;
    gridStepsInGridMode(c);
    // The lower bound for killLast: entities already in the table at this moment cannot be taken
    // back with F6.
    k.startCount = c.entityCount;
    // Both callbacks hold k by reference, so k must outlive the frame's use of them.
    k.frame.drawRubber = [&k](bool shown) { drawRubber(k, shown); };
    k.frame.functionKey = [&k](int16 scan) { functionKey(k, scan); };
}

PrecisePoint at(const CircleCommand& k, std::size_t i) {
    return precise(k.points[i]);
}

void centreAndPoint(CircleCommand& k) {
    static constexpr std::array<PointStep, 2> steps{{
        {"Digitize centre of circle ", "CENTRE", L::firstPoint},
        {"Digitize point on circle  F9 = Radius", "RADIUS", L::secondPoint},
    }};
    // A false answer means either leaving or a typed radius. The leave flag is tested first, so
    // that leaving draws nothing even if a radius was typed.
    if (askPoints(k, steps, RubberKind::centreAndPoint)) {
        addCircle(k, k.points[0], storedReal(distanceBetween(at(k, 0), at(k, 1))));
    } else if (k.frame.leaveFlag == 0 && k.typedRadius) {
        addCircle(k, k.points[0], *k.typedRadius);
    }
}

void diameter(CircleCommand& k) {
    static constexpr std::array<PointStep, 2> steps{{
        {"Digitize first end of diameter ", "DIAMETER 1", L::firstPoint},
        {"Digitize second end of diameter ", "DIAMETER 2", L::secondPoint},
    }};
    if (askPoints(k, steps, RubberKind::diameter)) {
        const PrecisePoint a = at(k, 0), b = at(k, 1);
        // The centre is the middle of the two ends and the radius is taken before the centre is
        // narrowed: (0,0) and (6,8) give centre (3,4) and radius 5.
        const PrecisePoint m{(a.x + b.x) / 2, (a.y + b.y) / 2};
        addCircle(k, stored(m), storedReal(distanceBetween(m, a)));
    }
}

void threePoints(CircleCommand& k) {
    static constexpr std::array<PointStep, 3> steps{{
        {"Digitize first point on circle ", "POINT 1", L::firstPoint},
        {"Digitize second point on circle ", "POINT 2", L::secondPoint},
        {"Digitize third point on circle ", "POINT 3", L::thirdPoint},
    }};
    if (!askPoints(k, steps, RubberKind::threePoints)) {
        return;
    }
    const std::optional<Arc> circle = circleThrough(at(k, 0), at(k, 1), at(k, 2));
    if (!circle) {
        refuse(k, "Points on one line - nothing drawn.");
        return;
    }
    addCircle(k, stored(circle->centre), storedReal(circle->radius));
}

void arcThreePoints(CircleCommand& k) {
    static constexpr std::array<PointStep, 3> steps{{
        {"Digitize start of arc ", "ARC START", L::firstPoint},
        {"Digitize point on arc ", "ARC POINT", L::secondPoint},
        {"Digitize end of arc ", "ARC END", L::thirdPoint},
    }};
    if (askPoints(k, steps, RubberKind::arcThreePoints)) {
        addArcThrough(k, k.points[0], k.points[1], k.points[2]);
    }
}

void arcCentre(CircleCommand& k) {
    static constexpr std::array<PointStep, 3> steps{{
        {"Digitize centre of arc ", "ARC CENTRE", L::firstPoint},
        {"Digitize start of arc ", "ARC START", L::secondPoint},
        {"Digitize end of arc ", "ARC END", L::thirdPoint},
    }};
    // The order of the points matters: centre, start, end. The third one gives a direction only,
    // as addArcAbout moves it onto the radius set by the second.
    if (askPoints(k, steps, RubberKind::arcCentre)) {
        addArcAbout(k, k.points[0], k.points[1], k.points[2]);
    }
}

CommandFunction function(CircleCommand& k, int16 number, void (*once)(CircleCommand&)) {
    // The number and the function pointer are copied into the lambdas, as these run after this
    // call has returned; k is held by reference.
    return {.number = number,
            .setUp = [&k, number] { setUp(k, number); },
            .pass = [&k, once] { once(k); }};
}
} // namespace

void runCirclr(Session& s) {
    // The single state for the whole run. It stays alive while the functions below use it, because
    // runCommandProgram does not come back here.
    CircleCommand k{.s = s};
    runCommandProgram(
        s, k.frame,
        {.moduleName = "CIRCLR",
         .functions = {function(k, 1, centreAndPoint),
                       function(k, 2, diameter),
                       function(k, 3, threePoints),
                       function(k, 4, arcThreePoints),
                       function(k, 5, arcCentre),
                       function(k, 6, touchingCircleOnce),
                       {.number = 7,
                        .pass =
                            [&k] {
                                setStep(k.s, "SETTINGS", L::settings);
                                settingsQuestions(k);
                            },
                        .settings = true}},
         .exit = ExitSequence{.step = "EXIT", .location = L::exit, .marksCursor = true}});
}

} // namespace quelmar

/*
 * Joins two picked lines with a fillet arc and offers the fillet settings as a second function. A
 * pass picks both lines, finds the corner where they meet, computes the candidates, lets the user
 * choose one and hands the answer to finishLines. One LineFillet lives for the whole run and
 * carries the picked rows, the corner and the starting row count between the steps. The set-up
 * comes before the first pass, since it records that count and installs the undo routine that
 * depends on it.
 */
#include "commands/fillet/fillet.h"

#include "commands/fillet/line_fillet.h"
#include "frame/command_program.h"
#include "frame/draw_entity.h"
#include "library/library.h"
#include "library/sound.h"

namespace quelmar {

namespace {
constexpr int16 lineClass = entityClass::line;
constexpr real32 noArcTolerance = 0; // only lines are picked
constexpr int recordCount = 4;

// Returns false when the user left while a line was asked for.
bool pickLines(LineFillet& r) {
    Fillet& f = r.fillet;
    Session& s = f.s;
    while (true) {
        setStep(s, "LOC LINE 1", filletLocation::firstElement);
        showCommandPrompt(s, "Identify Line 1  ");
        r.line1 = pickRow(f, lineClass, noArcTolerance, true);
        PickOutcome outcome = acceptPick(s, f.frame, r.line1);
        if (outcome == PickOutcome::left) {
            return false;
        }
        if (outcome == PickOutcome::nothing) {
            continue;
        }
        setStep(s, "LOC LINE 2", filletLocation::secondElement);
        showCommandPrompt(s, "Identify Line 2  ");
        r.line2 = pickRow(f, lineClass, noArcTolerance, false);
        outcome = acceptPick(s, f.frame, r.line2);
        if (outcome == PickOutcome::left) {
            return false;
        }
        if (outcome == PickOutcome::picked) {
            return true;
        }
    }
}

// F6: the newest fillet arc of this run leaves the drawing; its rows stay,
// cleared, inside the counted part of the table.
void undoLastFillet(LineFillet& r) {
    Session& s = r.fillet.s;
    CommonBlock& c = s.common;
    // Searches from the newest row down and stops at startCount, which keeps entities from before
    // this run out of reach: with startCount 100 and entityCount 105 it looks at rows 104 to 100.
    for (int row = c.entityCount - 1; row >= r.startCount; --row) {
        const Cell& word = c.entities.word(row, 1);
        // Cleared rows and the pieces of broken lines are passed over. Because an undone arc
        // leaves cleared rows, pressing F6 again reaches the next older one.
        if (word == Cell{} || decodeAttributes(word).entityClass != entityClass::arc) {
            continue;
        }
        // Erasing needs the arc's data, so it comes before the two rows are cleared.
        c.drawMode = drawMode::erase;
        drawEntity(s, row);
        c.entities.clearRow(row);
        c.entities.clearRow(row + 1);
        c.drawMode = drawMode::temporary;
        c.drawingChanged = drawingChangedMark;
        return;
    }
    playSound(s, Sound::refuse);
}

void setUp(LineFillet& r) {
    Fillet& f = r.fillet;
    Session& s = f.s;
    CommonBlock& c = s.common;
    s.stepLocation = filletLocation::setUp;
    // A field left set by another program would make every candidate unpickable.
    c.arcClassMerge = 0;
    r.startCount = c.entityCount;
    setUpFilletFrame(f);
    // The comparisons are strict, so a cursor exactly on the sheet's edge counts as outside and is
    // moved too. For a sheet whose lower corner is (0,0) it goes to (3,3).
    const bool insideSheet = c.sheetMinX < c.cursorX && c.cursorX < c.sheetMaxX &&
                             c.sheetMinY < c.cursorY && c.cursorY < c.sheetMaxY;
    if (!insideSheet) {
        moveCursor(s, f.frame, {c.sheetMinX + 3, c.sheetMinY + 3});
    }
    // Holds r by reference, which works because r lives in runRndss until the command program
    // ends.
    f.undo = [&r] { undoLastFillet(r); };
}

[[noreturn]] void leaveWhileChoosing(LineFillet& r) {
    leaveWithCandidates(r.fillet, "EXIT FILLED ARCS", r.line1, r.line2, false);
}

const ChoiceStyle choice{.prompt = "Digitize close to fillet required ",
                         .toleranceFromWindow = true,
                         .notFound = {.message = true},
                         .invalid = {.message = true},
                         .question = "Truncate, Break or Leave the lines. Press T, B or L",
                         .emptyAnswer = 'T'};

// One fillet; leaving while a line is asked for returns.
void filletOnce(LineFillet& r) {
    Fillet& f = r.fillet;
    Session& s = f.s;
    CommonBlock& c = s.common;
    if (!pickLines(r)) {
        return;
    }
    const LineEntity first = readLine(c.entities, r.line1);
    const LineEntity second = readLine(c.entities, r.line2);
    const Crossing corner =
        lineLineIntersection(precise(first.from), precise(first.to), precise(second.from),
                             precise(second.to), c.cursorLimitX, c.cursorLimitY);
    // Lines without a crossing, such as parallel ones, have no corner for a fillet to face; the
    // pass ends before anything is written.
    if (!corner.found) {
        return;
    }
    // Set before the candidates are computed, because lineLineCandidates turns each arc towards
    // it.
    r.corner = corner.point;
    const std::vector<Candidate> candidates = lineLineCandidates(r);
    if (candidates.empty()) {
        ShowMessage(s, "No fillets possible between these lines.");
        playSound(s, Sound::refuse);
        // The table ends again where it did before the search.
        c.entityCount = f.firstNewRow;
        return;
    }
    addCandidates(f, candidates);
    char answer = 0;
    const std::optional<ChosenCandidate> chosen = chooseCandidate(f, choice, answer);
    if (!chosen) {
        leaveWhileChoosing(r);
    }
    // Comes before finishLines, since truncation reads the kept arc from firstNewRow.
    keepChosen(f, chosen->row);
    finishLines(r, *chosen, answer);
    c.drawingChanged = drawingChangedMark;
}

// A number that does not convert abandons the remaining questions, as under F1.
void settings(LineFillet& r) {
    setStep(r.fillet.s, "SETTINGS", filletLocation::settings);
    // The questions run inside the guard and the exit step is set after it, so it is reached even
    // when an answer cuts the questions short.
    refusingFailures(r.fillet.s, [&r] { filletSettings(r.fillet); });
    setStep(r.fillet.s, "EXIT RNDSS", filletLocation::exit);
}
} // namespace

void runRndss(Session& s) {
    LineFillet r(s, recordCount);
    runCommandProgram(
        s, r.fillet.frame,
        {.moduleName = "RNDSS",
         .functions = {{.number = 1, .setUp = [&r] { setUp(r); }, .pass = [&r] { filletOnce(r); }},
                       {.number = 2, .pass = [&r] { settings(r); }, .settings = true}},
         .exit = ExitSequence{.step = "EXIT RNDSS", .location = filletLocation::exit}});
}

} // namespace quelmar

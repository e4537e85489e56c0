/*
 * Joins a picked arc and a picked line with a fillet arc. The arc is asked for first and the line
 * second, but the touch points run the other way: touchFirst lies on the line and touchSecond on
 * the arc. A pass goes from picking through reference points and candidates to the user's choice,
 * and then breaks or leaves both elements.
 */
#include "commands/fillet/fillet.h"

#include "commands/fillet/arc_fillet.h"
#include "frame/draw_entity.h"

#include <cctype>

namespace quelmar {

namespace {
constexpr int recordCount = 8;
constexpr int16 lineClass = entityClass::line;
constexpr real32 noArcTolerance = 0; // only lines are picked
// A broken line keeps its own row for one piece, so only the other piece needs a new one.
constexpr int lineBreakRows = 1;

const ChoiceStyle choice{.prompt = "Digitize close to fillet required.F9 = Radius",
                         .invalid = {.message = true},
                         .question = "Break or Leave Arc/Lin. Press B or L",
                         .emptyAnswer = 'B'};

struct ArcAndLine {
    PickedArc arc;
    int16 line = 0;
};

// The arc, then the line; nothing when a pick found nothing (the arc is asked
// again) or the user left.
std::optional<ArcAndLine> pickArcAndLine(Fillet& f) {
    Session& s = f.s;
    CommonBlock& c = s.common;
    const int16 arcRow =
        pickArc(f, "LOC ARC", "Identify Arc. ", filletLocation::firstElement, true);
    if (acceptPick(s, f.frame, arcRow) != PickOutcome::picked) {
        return std::nullopt;
    }
    ArcAndLine picked{pickedArc(f, arcRow), 0};
    showCommandPrompt(s, "Identify Line  ");
    setStep(s, "LOC LINE", filletLocation::secondElement);
    // Cleared before the line is searched for, so that a value left from earlier does not affect
    // this pick.
    c.arcClassMerge = 0;
    picked.line = pickRow(f, lineClass, noArcTolerance, false);
    if (acceptPick(s, f.frame, picked.line) != PickOutcome::picked) {
        return std::nullopt;
    }
    return picked;
}

// Any key but L breaks the line and the arc at their touch points.
void finish(Fillet& f, const ArcAndLine& picked, const ChosenCandidate& chosen, char answer) {
    Session& s = f.s;
    // The cast keeps toupper defined for characters that are negative as plain char.
    if (std::toupper(static_cast<unsigned char>(answer)) == 'L') {
        blinkEntity(s, picked.line);
        blinkEntity(s, picked.arc.row);
        s.common.drawMode = drawMode::permanent;
        return;
    }
    // Decided before anything changes, so the room can be asked for once: an arc touched at its
    // end needs only the single row of the line.
    const bool split = splitsArc(f, picked.arc, chosen.touchSecond);
    makeRoomToFinish(f, lineBreakRows + (split ? arcSplitRows : 0));
    // The line is erased here because breakLine only draws the pieces; splitArc erases its arc
    // itself.
    s.common.drawMode = drawMode::erase;
    drawEntity(s, picked.line);
    s.common.drawMode = drawMode::permanent;
    // Breaking the line only appends a row and rewrites the line's own, so the arc's row number
    // still holds for the split that follows.
    breakLine(f, picked.line, chosen.touchFirst);
    splitArc(f, picked.arc, chosen.touchSecond);
}

void filletOnce(Fillet& f) {
    Session& s = f.s;
    CommonBlock& c = s.common;
    const std::optional<ArcAndLine> picked = pickArcAndLine(f);
    if (!picked) {
        return;
    }
    const LineEntity line = readLine(c.entities, picked->line);
    const std::optional<ReferencePoints> references = lineArcReferences(f, picked->arc, line);
    if (!references) {
        return;
    }
    const std::vector<Candidate> candidates = arcLineCandidates(f, picked->arc, line, *references);
    if (candidates.empty()) {
        refuseWithoutCandidates(f, "No fillets possible. ");
        return;
    }
    addCandidates(f, candidates);
    char answer = 0;
    const std::optional<ChosenCandidate> chosen = chooseCandidate(f, choice, answer);
    // Does not return, which is why chosen can be dereferenced below without another test.
    if (!chosen) {
        leaveWithCandidates(f, "EXIT FILLED IN ARCS", picked->line, picked->arc.row, true);
    }
    keepChosen(f, chosen->row);
    finish(f, *picked, *chosen, answer);
    c.drawingChanged = drawingChangedMark;
}
} // namespace

void runRndcs(Session& s) {
    Fillet f(s, recordCount);
    runArcFilletProgram(f, "RNDCS", filletOnce);
}

} // namespace quelmar

/*
 * Joins two picked arcs with a fillet arc. A pass picks both arcs, derives reference points from
 * them, computes the candidates and adds them to the table, then lets the user choose one and
 * breaks or leaves the picked arcs. Up to the point where candidates are added, a pass can end by
 * returning; after that, leaving goes through leaveWithCandidates, which does not come back.
 */
#include "commands/fillet/fillet.h"

#include "commands/fillet/arc_fillet.h"
#include "frame/draw_entity.h"

#include <cctype>

namespace quelmar {

namespace {
constexpr int recordCount = 8;

const ChoiceStyle choice{.prompt = "Digitize close to fillet required",
                         .clearClassMergeBeforeSearch = true,
                         .notFound = {.pause = true},
                         .invalid = {.pause = true},
                         .question = "Break or Leave Arcs. Press B or L",
                         .emptyAnswer = 'B'};

struct TwoArcs {
    PickedArc first, second;
};

// Nothing when a pick found nothing or the same arc twice (the first arc is
// asked again), or when the user left.
std::optional<TwoArcs> pickTwoArcs(Fillet& f) {
    Session& s = f.s;
    const int16 firstRow =
        pickArc(f, "LOC ARC 1", "Identify Arc 1  ", filletLocation::firstElement, true);
    if (acceptPick(s, f.frame, firstRow) != PickOutcome::picked) {
        return std::nullopt;
    }
    const int16 secondRow =
        pickArc(f, "LOC ARC 2", "Identify Arc 2  ", filletLocation::secondElement, false);
    // The same arc twice counts as nothing picked.
    if (acceptPick(s, f.frame, secondRow == firstRow ? int16{0} : secondRow) !=
        PickOutcome::picked) {
        return std::nullopt;
    }
    return TwoArcs{pickedArc(f, firstRow), pickedArc(f, secondRow)};
}

void finish(Fillet& f, const TwoArcs& arcs, const ChosenCandidate& chosen, char answer) {
    Session& s = f.s;
    switch (std::toupper(static_cast<unsigned char>(answer))) {
    case 'B': {
        // Counts rows only for arcs that will really be split: a touch point at an arc's end adds
        // none. The room for both is asked for in one go, before the first split, so a shortage
        // cannot leave one arc split and the other whole.
        const int rows = (splitsArc(f, arcs.first, chosen.touchFirst) ? arcSplitRows : 0) +
                         (splitsArc(f, arcs.second, chosen.touchSecond) ? arcSplitRows : 0);
        makeRoomToFinish(f, rows);
        splitArc(f, arcs.first, chosen.touchFirst);
        splitArc(f, arcs.second, chosen.touchSecond);
        break;
    }
    case 'L':
        blinkEntity(s, arcs.first.row);
        blinkEntity(s, arcs.second.row);
        break;
    // Other keys leave the picked arcs alone; the fillet itself has been kept and drawn by then.
    default:
        break;
    }
}

void filletOnce(Fillet& f) {
    Session& s = f.s;
    CommonBlock& c = s.common;
    const std::optional<TwoArcs> arcs = pickTwoArcs(f);
    if (!arcs) {
        return;
    }
    const std::optional<ReferencePoints> references =
        arcArcReferences(f, arcs->first, arcs->second);
    if (!references) {
        return;
    }
    const std::vector<Candidate> candidates =
        arcArcCandidates(f, arcs->first, arcs->second, *references);
    if (candidates.empty()) {
        refuseWithoutCandidates(f, "No fillets possible between these arcs.");
        return;
    }
    addCandidates(f, candidates);
    char answer = 0;
    const std::optional<ChosenCandidate> chosen = chooseCandidate(f, choice, answer);
    // Leaving ends the program here, so the code below can rely on a chosen candidate.
    if (!chosen) {
        leaveWithCandidates(f, "EXIT FILLED IN ARCS", arcs->first.row, arcs->second.row, true);
    }
    // From here on the fillet stands in firstNewRow, whichever row it was chosen from, and that is
    // the row drawn next. It comes before finish, which appends the arc parts behind it at the end
    // of the table.
    keepChosen(f, chosen->row);
    c.drawMode = drawMode::permanent;
    drawEntity(s, f.firstNewRow);
    finish(f, *arcs, *chosen, answer);
    c.drawingChanged = drawingChangedMark;
}
} // namespace

void runRndcc(Session& s) {
    Fillet f(s, recordCount);
    f.withinCursorLimits = false;
    runArcFilletProgram(f, "RNDCC", filletOnce);
}

} // namespace quelmar

#include "commands/fillet/fillet.h"

#include "commands/fillet/arc_fillet.h"
#include "frame/draw_entity.h"
#include "library/library.h"
#include "library/sound.h"

#include <cctype>

namespace quelmar {

namespace {
constexpr int recordCount = 8;
constexpr real32 refusalPause = 0.5f;
constexpr int arcSplitRows = 4;

const ChoiceStyle choice{
    "Digitize close to fillet required", false, true, {false, true}, {false, true},
    "Break or Leave Arcs. Press B or L", 'B'};

struct TwoArcs {
    PickedArc first, second;
};

// Nothing when a pick found nothing or the same arc twice (the first arc is
// asked again). Leaving while either is asked for leaves the program.
std::optional<TwoArcs> pickTwoArcs(Fillet& f) {
    Session& s = f.s;
    const int16 firstRow =
        pickArc(f, "LOC ARC 1", "Identify Arc 1  ", filletLocation::firstElement, true);
    if (f.frame.leaveFlag != 0) {
        leaveArcProgram(f);
    }
    if (firstRow == 0) {
        playSound(s, Sound::refuse);
        return std::nullopt;
    }
    playSound(s, Sound::pick);
    blinkEntity(s, firstRow);
    const int16 secondRow =
        pickArc(f, "LOC ARC 2", "Identify Arc 2  ", filletLocation::secondElement, false);
    if (f.frame.leaveFlag != 0) {
        leaveArcProgram(f);
    }
    if (secondRow == 0 || secondRow == firstRow) {
        playSound(s, Sound::refuse);
        return std::nullopt;
    }
    playSound(s, Sound::pick);
    blinkEntity(s, secondRow);
    return TwoArcs{pickedArc(f, firstRow), pickedArc(f, secondRow)};
}

void finish(Fillet& f, const TwoArcs& arcs, const ChosenCandidate& chosen, char answer) {
    Session& s = f.s;
    switch (std::toupper(static_cast<unsigned char>(answer))) {
    case 'B': {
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
        ShowPrompt(s, "No fillets possible between these arcs.");
        playSound(s, Sound::refuse);
        Pause(s, refusalPause);
        c.entityCount = f.firstNewRow;
        return;
    }
    addCandidates(f, candidates);
    char answer = 0;
    const std::optional<ChosenCandidate> chosen = chooseCandidate(f, choice, answer);
    if (!chosen) {
        leaveWithCandidates(f, "EXIT FILLED IN ARCS", arcs->first.row, arcs->second.row, true);
    }
    keepChosen(f, chosen->row);
    c.drawMode = 1;
    drawEntity(s, f.firstNewRow);
    finish(f, *arcs, *chosen, answer);
    c.drawingChanged = 9;
}
} // namespace

void runRndcc(Session& s) {
    Fillet f(s, recordCount);
    f.withinCursorLimits = false;
    runUnderErrorTrap(s, [&f] {
        startUp(f.s, f.frame);
        startSingleFunction(f, "RNDCC");
        while (true) {
            filletOnce(f);
        }
    });
}

} // namespace quelmar

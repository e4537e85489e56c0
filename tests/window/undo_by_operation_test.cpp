// The window's Undo by operation, and the question before a drawing with
// unsaved changes is replaced.

#include "tests/window/window_session_fixture.h"

namespace quelmar {
namespace {

using namespace window_testing;

// Feeds clicks and keys to a window session and checks what undo, redo and the question about
// unsaved changes do to the drawing. Each test lists its steps, and runSteps runs one each time
// the session waits for input. The events a step pushes are handled after it returns, so their
// effect is read by a later step or after the run. The replacing of a drawing is a table of cases
// run by one parameterised test, which first draws a box. A new drawing counts 10 entities and a
// box adds four.
TEST_F(WindowSessionTest, CtrlZTakesBackOnlyTheLastOfFourDimensionsPlacedInOneRun) {
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    std::vector<std::function<void()>> steps = {
        [&] { click(*engine.windowPointOfCommand("Dimension")); }};
    for (const double y : {100.0, 200.0, 300.0, 400.0}) {
        // The steps run after this loop has ended, so y is captured by value; a reference to it
        // would dangle. Each dimension takes three clicks, for the first at (100, 100), (200, 100)
        // and (150, 80).
        steps.push_back([&session, y] { click(at(session, 100, y)); });
        steps.push_back([&session, y] { click(at(session, 200, y)); });
        steps.push_back([&session, y] { click(at(session, 150, y - 20)); });
    }
    int16 placed = 0;
    std::vector<int16> afterUndo;
    steps.push_back([&] {
        placed = session.common().entityCount;
        pressWithCtrl(SDLK_z); // leads MEASLN out, then takes one step back
    });
    steps.push_back([&] {
        // Read before the next key is pushed, so this is the count after the first undo: 28 of the
        // 34 placed.
        afterUndo.push_back(session.common().entityCount);
        pressWithCtrl(SDLK_z);
    });
    steps.push_back([&] {
        afterUndo.push_back(session.common().entityCount);
        pressWithCtrl(SDLK_y);
    });
    runSteps(session, steps);
    // Each dimension takes six rows: two leaders, its line and two rows of text.
    constexpr int16 dimensionRows = 6;
    EXPECT_EQ(placed, 10 + 4 * dimensionRows);
    EXPECT_EQ(afterUndo, (std::vector<int16>{10 + 3 * dimensionRows, 10 + 2 * dimensionRows}));
    // Two undos leave 22, and the redo brings back the six rows of one dimension, not of both.
    EXPECT_EQ(session.common().entityCount, 10 + 3 * dimensionRows) << "redo gives one back";
}

// How New, Open or an import is asked for, and how the question is answered.
struct ReplaceCase {
    const char* name;
    std::function<void(WindowEngine&)> ask;
    // One entry for each wait of the session; the first runs while the question is on the screen.
    std::vector<std::function<void(WindowEngine&)>> answer;
    int16 entityCount; // after the answer
    bool saved;        // the drawing was saved as drawing 2 of the job
};

// The characters go as text events and Return as a key event, so an empty title sends Return
// alone.
void typeTitle(const std::string& title) {
    for (const char c : title) {
        typeCharacter(c);
    }
    press(SDLK_RETURN);
}

// Where a button of the question shown is in the window.
SDL_Point buttonOf(WindowEngine& engine, PixelRect DialogLayout::*button) {
    // A dialog must be shown when this is called, as its text is read without a check. The layout
    // is made for an area that starts at (0, 0), so the area's own corner is added back: with
    // area.x 200, a button at 300 that is 80 wide is clicked at x 540.
    const PixelRect area = engine.screenLayout().drawing;
    const DialogLayout shape =
        layoutDialog({0, 0, area.w, area.h}, engine.dialogShown()->text, true, true);
    const PixelRect b = shape.*button;
    return {area.x + b.x + b.w / 2, area.y + b.y + b.h / 2};
}

const auto newDrawing = [](WindowEngine&) { pressWithCtrl(SDLK_n); };

// A count of 14 means that the drawing with its box is still there, and 10 that a new one has
// taken its place. Only the case that gives a title expects a file.
const ReplaceCase replaceCases[] = {
    {"NewCancelledByEscKeepsTheDrawing",
     newDrawing,
     {[](WindowEngine&) { press(SDLK_ESCAPE); }},
     14,
     false},
    {"NewCancelledByItsButtonKeepsTheDrawing",
     newDrawing,
     {[](WindowEngine& e) { click(buttonOf(e, &DialogLayout::cancel)); }},
     14,
     false},
    {"NewAnsweredNoStartsAnew", newDrawing, {[](WindowEngine&) { press(SDLK_n); }}, 10, false},
    {"NewAnsweredNoByItsButtonStartsAnew",
     newDrawing,
     {[](WindowEngine& e) { click(buttonOf(e, &DialogLayout::no)); }},
     10,
     false},
    {"NewAnsweredYesSavesThenStartsAnew",
     newDrawing,
     {[](WindowEngine&) { press(SDLK_y); }, [](WindowEngine&) { typeTitle("HOUSE"); }},
     10,
     true},
    // The blank title is refused with a message, a key goes on from it.
    {"NewAnsweredYesWithTheSaveRefusedKeepsTheDrawing",
     newDrawing,
     {[](WindowEngine&) { press(SDLK_y); }, [](WindowEngine&) { typeTitle(""); },
      [](WindowEngine&) { press(SDLK_SPACE); }},
     14,
     false},
    {"OpenCancelledKeepsTheDrawing",
     [](WindowEngine&) { pressWithCtrl(SDLK_o); },
     {[](WindowEngine&) { press(SDLK_ESCAPE); }},
     14,
     false},
    {"ImportCancelledKeepsTheDrawing",
     [](WindowEngine& e) { click(*e.windowPointOfCommand("Import DXF")); },
     {[](WindowEngine&) { press(SDLK_ESCAPE); }},
     14,
     false},
};

class ReplaceQuestionTest : public WindowSessionTest,
                            public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceQuestionTest, ADrawingWithUnsavedChangesIsAskedAbout) {
    const ReplaceCase& c = GetParam();
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    std::string question;
    std::string moduleAsked;
    std::vector<std::function<void()>> more = {[&] { c.ask(engine); }};
    for (std::size_t i = 0; i < c.answer.size(); ++i) {
        // The index is captured by value because the loop moves on before the step runs; the rest
        // may be references, since runSteps returns before the locals go.
        more.push_back([&, i] {
            if (i == 0) {
                // The text has to be taken before the first answer is pushed, as the answer may
                // close the dialog.
                question = dialogText(engine);
            }
            c.answer[i](engine);
        });
    }
    // A step of its own, so that the last answer has been handled while the session still runs.
    more.push_back([&] { moduleAsked = session.common().moduleName; });
    runSteps(session, afterABox(session, more));
    EXPECT_EQ(question, "Save changes to the drawing?");
    EXPECT_EQ(session.common().entityCount, c.entityCount);
    // Checked in every case, so a cancelled or refused save that still left a file would fail too.
    EXPECT_EQ(fs::exists(temp.root / "C/QUELMAR/USERS/USER1/JOB1/2.DRW"), c.saved);
    EXPECT_EQ(moduleAsked, "RECTNG") << "no other program ran";
}

// Each row becomes a test named after it, so the names must differ and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Answers, ReplaceQuestionTest, ::testing::ValuesIn(replaceCases),
                         [](const auto& shown) { return std::string(shown.param.name); });

// The save gives the drawing its title, and the second box then makes unsaved changes for Ctrl+N
// to ask about. Esc keeps the drawing, so the count stays at 10 + 4 + 4 = 18.
TEST_F(WindowSessionTest, TheQuestionNamesTheDrawingByItsTitle) {
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    std::string question;
    runSteps(session, afterABox(session, {
                                             [&] { pressWithCtrl(SDLK_s); },
                                             [&] { typeTitle("HOUSE"); },
                                             [&] { click(*engine.windowPointOfCommand("Box")); },
                                             [&] { click(at(session, 20, 20)); },
                                             [&] { click(at(session, 40, 40)); },
                                             [&] { pressWithCtrl(SDLK_n); },
                                             [&] {
                                                 question = dialogText(engine);
                                                 press(SDLK_ESCAPE);
                                             },
                                         }));
    EXPECT_EQ(question, "Save changes to HOUSE?");
    EXPECT_EQ(session.common().entityCount, 18) << "both boxes stay";
}

} // namespace
} // namespace quelmar

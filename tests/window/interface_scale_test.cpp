// The dialogs, the file chooser and the prompt line at the interface scale.
#include "tests/window/window_session_fixture.h"

#include "platform/window/panel_paint.h"

namespace quelmar {
namespace {

using namespace window_testing;

// A LINE on the layer WALLS, which the question of the named layers asks about.
constexpr const char* wallLine = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nWALLS\n10\n0\n20\n0\n"
                                 "11\n780\n21\n560\n0\nENDSEC\n0\nEOF\n";

// What one session at a scale measured of the chooser and the question.
struct Measured {
    int rowHeight = 0;    // of the highlight on the row clicked
    int buttonHeight = 0; // of the Yes button's face
    int questionRows = 0; // pixel rows of the question's first word
    std::string selected; // the entry selected by the click
    bool rowMissedAtOne = false, buttonMissedAtOne = false;
    int lineLevel = 0; // of the imported line: 2 when Yes was clicked
};

class InterfaceScaleTest : public WindowSessionTest {
protected:
    fs::path dxfFolder() const { return temp.root / "C/QUELMAR/DXF"; }

    // The rows of `r` that hold a pixel of the colour, from the first to the last.
    static int inkRows(const Picture& picture, const PixelRect& r, const Rgb& colour) {
        int first = -1, last = -1;
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                if (distanceTo(picture.at({x, y}), colour) < 0.3) {
                    first = first < 0 ? y : first;
                    last = y;
                    break;
                }
            }
        }
        return first < 0 ? 0 : last - first + 1;
    }

    static SDL_Point middleOf(const PixelRect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

    // Import DXF at the scale: one click on the row of CORNERS.DXF, Enter, and
    // a click on the Yes button of the question of the named layers.
    Measured importAt(double scale) {
        // Each session starts from the installation, not from the last one's import.
        fs::remove(stateFilePath(temp.root));
        fs::create_directories(dxfFolder() / "SUB");
        putFile(dxfFolder() / "A.DXF", "0\nEOF\n");
        putFile(dxfFolder() / "CORNERS.DXF", wallLine);
        putFile(dxfFolder() / "OTHER.DXF", "0\nEOF\n");
        WindowSessionOptions o = options();
        o.window = {1800, 1000, scale};
        const std::string tag = std::to_string(static_cast<int>(scale));
        const fs::path listing = temp.root / ("listing" + tag + ".png"),
                       question = temp.root / ("question" + tag + ".png");
        WindowSession session(o);
        WindowEngine& engine = session.engine();
        Measured m;
        SDL_Point row{}, yes{};
        int listingLeft = 0;
        runSteps(session,
                 {
                     [&] { click(*engine.windowPointOfCommand("Import DXF")); },
                     [&] {
                         row = engine.windowPointOfChooserEntry("CORNERS.DXF").value_or(row);
                         listingLeft = engine.chooserShape().listing.x;
                         const FileChooserLayout atOne =
                             layoutFileChooser(engine.screenLayout().drawing);
                         const auto rowAtOne = atOne.rowAt(row.x, row.y);
                         const auto& list = engine.chooserShown()->list;
                         const std::size_t indexAtOne = rowAtOne ? list.top() + *rowAtOne : 0;
                         m.rowMissedAtOne = !rowAtOne || indexAtOne >= list.entries().size() ||
                                            list.entries()[indexAtOne].name != "CORNERS.DXF";
                         click(row);
                     },
                     [&] {
                         const auto& list = engine.chooserShown()->list;
                         m.selected = list.selected() ? list.entries()[*list.selected()].name : "";
                         engine.saveScreen(listing);
                         press(SDLK_RETURN);
                     },
                     [&] {
                         engine.saveScreen(question);
                         const DialogLayout shape = engine.dialogShape().value_or(DialogLayout{});
                         yes = middleOf(shape.yes);
                         const Picture picture(question);
                         m.buttonHeight = runOf(picture, {shape.yes.x + 2, shape.yes.y - 4}, down,
                                                shape.yes.h + 8, accent);
                         // The first word, "Give", at the start of both scales' first line.
                         const int word = static_cast<int>(4 * 0.602 * shape.textSize);
                         m.questionRows =
                             inkRows(picture,
                                     {shape.box.x + shape.padding, shape.box.y + shape.padding,
                                      word, shape.lineHeight},
                                     panelText);
                         const DialogLayout atOne =
                             layoutDialog(engine.screenLayout().drawing, dialogText(engine), true);
                         m.buttonMissedAtOne = !atOne.yes.contains(yes.x, yes.y);
                         click(yes);
                     },
                     [&] { press(SDLK_RETURN); }, // the calculated scale
                     [&] { press(SDLK_SPACE); },  // the summary read
                 });
        const Picture picture(listing);
        // Left of the name, clear of the listing's frame.
        m.rowHeight = runOf(picture, {listingLeft + 3, row.y - 60}, down, 120, accent);
        if (session.common().entityCount == firstDrawingRow + 1) {
            m.lineLevel = readLine(session.common().entities, firstDrawingRow).attributes.level;
        }
        return m;
    }
};

// At the doubled scale the chooser's rows and the question's text and buttons
// are twice as tall, and the pointer finds them where they are drawn: the
// click on the row selects it, the click on Yes answers Yes, though neither
// point is on that row or button at the scale of 1.
TEST_F(InterfaceScaleTest, AtADoubledScaleTheChooserAndTheQuestionAreTwiceAsTallAndClicked) {
    const Measured one = importAt(1);
    const Measured two = importAt(2);
    EXPECT_EQ(one.rowHeight, 22);
    EXPECT_EQ(two.rowHeight, 44);
    EXPECT_EQ(one.buttonHeight, 26);
    EXPECT_EQ(two.buttonHeight, 52);
    ASSERT_GT(one.questionRows, 0);
    EXPECT_NEAR(static_cast<double>(two.questionRows) / one.questionRows, 2.0, 0.15)
        << one.questionRows << " rows, then " << two.questionRows;
    EXPECT_EQ(two.selected, "CORNERS.DXF");
    EXPECT_TRUE(two.rowMissedAtOne) << "the click would select the row at the scale of 1 too";
    EXPECT_TRUE(two.buttonMissedAtOne) << "the click would answer at the scale of 1 too";
    EXPECT_EQ(one.lineLevel, 2);
    EXPECT_EQ(two.lineLevel, 2) << "Yes was not clicked";
}

// The question before unsaved changes go, at the doubled scale: its No,
// clicked where it is drawn, starts a new drawing.
TEST_F(InterfaceScaleTest, AtADoubledScaleTheSaveQuestionsButtonIsClickedWhereItIsDrawn) {
    WindowSessionOptions o = options();
    o.window = {1800, 1000, 2};
    WindowSession session(o);
    WindowEngine& engine = session.engine();
    DialogLayout shape;
    bool missedAtOne = false;
    runSteps(session, afterABox(session, {
                                             [&] { pressWithCtrl(SDLK_n); },
                                             [&] {
                                                 shape = engine.dialogShape().value_or(shape);
                                                 const SDL_Point no = middleOf(shape.no);
                                                 missedAtOne =
                                                     !layoutDialog(engine.screenLayout().drawing,
                                                                   dialogText(engine), true, true)
                                                          .no.contains(no.x, no.y);
                                                 click(no);
                                             },
                                         }));
    EXPECT_EQ(shape.scale, 2);
    EXPECT_EQ(shape.no.h, 52);
    EXPECT_TRUE(missedAtOne) << "the click would answer at the scale of 1 too";
    EXPECT_EQ(session.common().entityCount, 10) << "No starts a new drawing";
}

// The three-button question takes the scale where the drawing is wide enough
// for it, and the largest that fits, never below 1, where it is not; the box
// stays inside the drawing.
TEST(DialogScale, TheQuestionWithCancelTakesTheLargestScaleThatFits) {
    struct Case {
        int width;
        double scale, expected;
    };
    for (const Case& c : {Case{1200, 2, 2}, Case{800, 2, 800.0 / 502}, Case{800, 1.5, 1.5},
                          Case{400, 2, 1}, Case{800, 1, 1}}) {
        const PixelRect area{0, 0, c.width, 700};
        const DialogLayout d = layoutDialog(area, "Save changes to HOUSE?", true, true, c.scale);
        EXPECT_DOUBLE_EQ(d.scale, c.expected) << c.width << " at " << c.scale;
        if (c.expected > 1) {
            EXPECT_GE(d.box.x, 0) << c.width << " at " << c.scale;
            EXPECT_LE(d.cancel.x + d.cancel.w, d.box.x + d.box.w) << c.width << " at " << c.scale;
            EXPECT_LE(d.box.x + d.box.w, c.width) << c.width << " at " << c.scale;
        }
        EXPECT_EQ(d.yes.h, scaledPixels(26, d.scale));
    }
}

// The prompt line's text follows the scale where the line holds it, and
// shrinks only as far as the text needs, never below 80 columns' size.
TEST(PromptTextSize, FollowsTheScaleAndShrinksOnlyAsTheTextNeeds) {
    struct Case {
        int width;
        double scale;
        std::size_t columns;
        double expected;
    };
    // A window 1200 wide at the scale of 2 has a drawing 800 wide; at 1 it is 970.
    const double advance = 0.602;
    for (const Case& c :
         {Case{1200, 2, 30, 30}, Case{1200, 2, 50, 800 / (50 * advance)},
          Case{1200, 2, 80, 800 / (80 * advance)}, Case{1200, 2, 120, 800 / (80 * advance)},
          Case{1200, 1, 80, 15}, Case{1200, 1, 20, 15}}) {
        const ScreenLayout layout = layoutScreen(c.width, 900, 20, c.scale);
        EXPECT_NEAR(promptTextSize(layout, c.columns), c.expected, 1e-9)
            << c.columns << " columns at " << c.scale;
    }
}

} // namespace
} // namespace quelmar

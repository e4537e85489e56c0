// The Plot panel's choices as the options of a plot, the panel in the window
// writing the same PDF as `quelmar render`, and Open's pictures of the job's
// drawings.

#include "platform/window/open_panel.h"
#include "platform/window/plot_panel.h"
#include "tests/window/window_session_fixture.h"

#include <regex>

namespace quelmar {
namespace {

using namespace window_testing;
using fs::path;

// Each case starts from a fresh panel with default options, so `want` is what the steps alone lead
// to. The expected options are listed as paper, landscape, mono and scale denominator; an empty
// denominator means the largest scale that fits.
struct PanelCase {
    // GoogleTest makes this the suffix of the test's name, so it must be unique in the suite and
    // made of letters and digits.
    const char* name;
    std::function<void(PlotPanel&)> steps;
    PlotOptions want; // as `quelmar render` takes them
};

class PlotPanelChoicesTest : public ::testing::TestWithParam<PanelCase> {};

// The four options are compared one by one with EXPECT, so a failing case shows each option that
// differs and not just the first.
TEST_P(PlotPanelChoicesTest, GiveTheOptionsOfThePlot) {
    const CommonBlock c = testing_support::fortyUnitsBlock();
    PlotPanel panel(c, {{}, "C:\\QUELMAR\\PLOT.PDF"});
    GetParam().steps(panel);
    const PlotOptions got = panel.choices().options;
    EXPECT_EQ(got.paper, GetParam().want.paper);
    EXPECT_EQ(got.landscape, GetParam().want.landscape);
    EXPECT_EQ(got.mono, GetParam().want.mono);
    EXPECT_EQ(got.scaleDenominator, GetParam().want.scaleDenominator);
}

using Field = PlotPanel::Field;

INSTANTIATE_TEST_SUITE_P(Steps, PlotPanelChoicesTest,
                         testing::Values(
                             // Nothing changed: the sheet's own page, as render without --paper.
                             PanelCase{
                                 "untouched", [](PlotPanel&) {}, {Paper::sheet, false, false, {}}},
                             // Right on the paper, Tab, Right: render --paper A4 --landscape.
                             PanelCase{"a4Across",
                                       [](PlotPanel& p) {
                                           // A fresh panel has its focus on the paper, and one
                                           // step from the sheet is A4. The paper has to change
                                           // first: while it is still the sheet, the next field
                                           // after it is the pens and not the orientation.
                                           p.change(p.focused(), 1);
                                           p.moveFocus(1);
                                           p.change(p.focused(), 1);
                                       },
                                       {Paper::a4, true, false, {}}},
                             PanelCase{"noPaperPastA0",
                                       [](PlotPanel& p) {
                                           // Nine steps are more than the list of papers holds.
                                           // The choice has to stay at the last one, A0, and not
                                           // come round to the sheet again.
                                           for (int i = 0; i < 9; ++i) {
                                               p.change(Field::paper, 1);
                                           }
                                       },
                                       {Paper::a0, false, false, {}}},
                             PanelCase{"backToTheSheet",
                                       [](PlotPanel& p) {
                                           p.change(Field::paper, 1);
                                           // Three steps back from one step in would end two
                                           // before the start, so this shows that the choice stops
                                           // at the sheet.
                                           p.change(Field::paper, -3);
                                       },
                                       {Paper::sheet, false, false, {}}},
                             // The sheet's own page has neither orientation nor scale to choose.
                             PanelCase{"sheetKeepsItsSize",
                                       [](PlotPanel& p) {
                                           // Both fields are named directly here, without the
                                           // focus, so the panel itself must refuse the change;
                                           // skipping them on Tab would not be enough.
                                           p.change(Field::orientation, 1);
                                           p.change(Field::scale, 1);
                                       },
                                       {Paper::sheet, false, false, {}}},
                             PanelCase{"monoSwitchesBothWays",
                                       [](PlotPanel& p) {
                                           // The pens go black, back to colour, then black again
                                           // by a step backwards. A choice that stopped at its
                                           // ends would give black, black, colour, and so fail the
                                           // case.
                                           p.change(Field::pens, 1);
                                           p.change(Field::pens, 1);
                                           p.change(Field::pens, -1);
                                       },
                                       {Paper::sheet, false, true, {}}},
                             // After the largest that fits come the series' scales from 1:1.
                             PanelCase{"aScaleOfTheSeries",
                                       [](PlotPanel& p) {
                                           // Two steps at once lead from the sheet past A4 to A3.
                                           // The first scale step then leaves the largest that
                                           // fits for 1:1, and the second gives 1:1.5.
                                           p.change(Field::paper, 2);
                                           p.change(Field::scale, 1);
                                           p.change(Field::scale, 1);
                                       },
                                       {Paper::a3, false, false, 1.5}},
                             PanelCase{"backToTheLargestThatFits",
                                       [](PlotPanel& p) {
                                           p.change(Field::paper, 1);
                                           // Three steps reach 1:2, by way of 1:1 and 1:1.5. Five
                                           // back is more than there are, and the choice stops at
                                           // the largest that fits, which is again the empty
                                           // denominator.
                                           p.change(Field::scale, 3);
                                           p.change(Field::scale, -5);
                                       },
                                       {Paper::a4, false, false, {}}}),
                         [](const testing::TestParamInfo<PanelCase>& c) { return c.param.name; });

// Tab goes through the fields in use and round; the sheet's own page has no
// orientation or scale to stop at.
TEST(PlotPanelTest, TabGoesThroughTheFieldsInUse) {
    const CommonBlock c = testing_support::fortyUnitsBlock();
    PlotPanel panel(c, {{}, "PLOT.PDF"});
    std::vector<Field> sheet;
    // With the sheet's own page five fields are in use, so five moves make one whole round and end
    // on the paper, where the focus began.
    for (int i = 0; i < 5; ++i) {
        panel.moveFocus(1);
        sheet.push_back(panel.focused());
    }
    EXPECT_EQ(sheet, (std::vector<Field>{Field::pens, Field::file, Field::plot, Field::cancel,
                                         Field::paper}));
    // Changing a field by name leaves the focus where it was, on the paper. One move back from
    // there goes round the start to Cancel.
    panel.change(Field::paper, 1);
    panel.moveFocus(-1);
    EXPECT_EQ(panel.focused(), Field::cancel);
    std::vector<Field> onPaper;
    // Beginning on Cancel, the first move comes round to the paper. Orientation and scale are now
    // among the stops because a real paper is chosen.
    for (int i = 0; i < 4; ++i) {
        panel.moveFocus(1);
        onPaper.push_back(panel.focused());
    }
    EXPECT_EQ(onPaper,
              (std::vector<Field>{Field::paper, Field::orientation, Field::pens, Field::scale}));
}

// Each ending gets a panel of its own, since Enter and Esc both finish the one they are given.
TEST(PlotPanelTest, EnterPlotsUnlessCancelHasTheFocusAndEscCancels) {
    const CommonBlock c = testing_support::fortyUnitsBlock();
    PlotPanel plotted(c, {{}, "PLOT.PDF"});
    plotted.focusOn(Field::file);
    // Enter and Esc arrive through the file field's own key handling, so that field has to pass
    // them on as the end of the panel and not take them as text.
    plotted.editFile(*pcKeyByName("Enter"));
    EXPECT_EQ(plotted.state(), PlotPanel::State::plot);
    PlotPanel onCancel(c, {{}, "PLOT.PDF"});
    onCancel.focusOn(Field::cancel);
    // The same call plots or cancels according to the focus, so the focus must be on Cancel before
    // it.
    onCancel.accept();
    EXPECT_EQ(onCancel.state(), PlotPanel::State::cancelled);
    PlotPanel escaped(c, {{}, "PLOT.PDF"});
    escaped.focusOn(Field::file);
    escaped.editFile(*pcKeyByName("Esc"));
    EXPECT_EQ(escaped.state(), PlotPanel::State::cancelled);
}

// The offered name is typed over as at the prompt line; a name given from
// elsewhere takes its place whole.
TEST(PlotPanelTest, TheFileIsTypedOverOrGiven) {
    const CommonBlock c = testing_support::fortyUnitsBlock();
    PlotPanel panel(c, {{}, "C:\\QUELMAR\\PLOT.PDF"});
    panel.focusOn(Field::file);
    // The first key replaces the whole offered name and the later ones add to it; otherwise the
    // text would hold both names run together.
    for (const char ch : std::string("C:\\A.PDF")) {
        panel.editFile(*pcKeyByName(std::string(1, ch)));
    }
    EXPECT_EQ(panel.choices().file, "C:\\A.PDF");
    // The text is now typed and no longer offered, so Backspace takes only its last character.
    panel.editFile(*pcKeyByName("Backspace"));
    EXPECT_EQ(panel.choices().file, "C:\\A.PD");
    // A name set this way counts as offered again, which is why the single X below replaces all of
    // it.
    panel.setFile("C:\\QUELMAR\\DXF\\PLAN.PDF");
    EXPECT_EQ(panel.choices().file, "C:\\QUELMAR\\DXF\\PLAN.PDF");
    panel.editFile(*pcKeyByName("X"));
    EXPECT_EQ(panel.choices().file, "X");
}

// The largest that fits is named with its scale; a chosen scale centres the
// sheet and may run past the paper, which the panel then says.
TEST(PlotPanelTest, TheScaleShownIsTheScaleOfThePage) {
    // The sheet is 800 by 570 mm and A4 across is 297 by 210 mm. At 1:2.5 the sheet would be 320
    // mm wide, too much; at 1:3 it is about 267 by 190 mm, so 1:3 is the largest that fits.
    const CommonBlock c = testing_support::fortyUnitsBlock();
    PlotPanel panel(c, {{Paper::a4, true, false, {}}, "PLOT.PDF"});
    EXPECT_EQ(panel.valueText(Field::scale), "Largest that fits (1:3)");
    EXPECT_TRUE(sheetFitsPaper(panel.layout()));
    // The step after the largest that fits is the start of the series, 1:1, and not the scale next
    // to the 1:3 just shown.
    panel.change(Field::scale, 1);
    EXPECT_EQ(panel.valueText(Field::scale), "1:1");
    const PlotLayout trueSize = panel.layout();
    EXPECT_EQ(trueSize.scaleText, "1:1");
    EXPECT_DOUBLE_EQ(trueSize.sheetWidth, 800);
    // This is -251.5 mm: a centred sheet that is too wide begins left of the paper and runs over
    // by the same amount on the right. The layout must keep the negative value and not cut it to
    // zero.
    EXPECT_DOUBLE_EQ(trueSize.sheetX, (297 - 800) / 2.0);
    EXPECT_FALSE(sheetFitsPaper(trueSize));
    panel.change(Field::scale, 7); // 1:1, 1.5, 2, 2.5, 3, 4, 5, 7.5
    EXPECT_EQ(panel.valueText(Field::scale), "1:7.5");
    EXPECT_TRUE(sheetFitsPaper(panel.layout()));
    // The height comes to 76 mm, well inside the 210 mm of the paper.
    EXPECT_DOUBLE_EQ(panel.layout().sheetHeight, 570 / 7.5);
}

TEST(PlotScaleSeriesTest, RunsFromTrueSizeToAThousandthInTheSeriesSteps) {
    const std::vector<double> series = plotScaleSeries();
    // The count is eight steps for each of three decades, from 1, 10 and 100, and then 1000
    // itself: 3 x 8 + 1 = 25. It is an ASSERT because the lines below index into the series.
    ASSERT_EQ(series.size(), 25u);
    EXPECT_EQ(series.front(), 1);
    EXPECT_EQ(series[7], 7.5);
    EXPECT_EQ(series[8], 10);
    EXPECT_EQ(series.back(), 1000);
    EXPECT_TRUE(std::is_sorted(series.begin(), series.end()));
}

// The typed number goes before the highlight; one that names no drawing of
// the job opens nothing and is said.
TEST(OpenPanelTest, PicksByArrowsOrByTheTypedNumber) {
    // The list holds drawing numbers, while `highlighted` is a position in it: position 2 is
    // drawing 5, and position 3 is drawing 7.
    OpenPanel panel({2, 3, 5, 7});
    panel.move(2);
    EXPECT_EQ(panel.highlighted(), 2u);
    // Nine more steps would pass the end, so the highlight stays on the last of the four.
    panel.move(9);
    EXPECT_EQ(panel.highlighted(), 3u);
    panel.type(*pcKeyByName("4"));
    panel.accept();
    EXPECT_EQ(panel.state(), OpenPanel::State::choosing);
    EXPECT_EQ(panel.refusedNumber(), "4");
    // The refused 4 must be gone from the typed text by now; if it stayed, these keys would leave
    // 43 and not 3.
    panel.type(*pcKeyByName("3"));
    panel.type(*pcKeyByName("3"));
    panel.type(*pcKeyByName("Backspace"));
    EXPECT_EQ(panel.typed(), "3");
    panel.accept();
    ASSERT_EQ(panel.state(), OpenPanel::State::open);
    // The highlight is still on drawing 7, so getting 3 shows that the typed number decides.
    EXPECT_EQ(panel.chosen(), 3);
}

// A PDF page carries the time it was made; nothing else may differ.
std::string withoutCreationDate(std::string pdf) {
    // The match ends at the first closing parenthesis, so only the date's own text is dropped and
    // the rest of the page is still compared byte for byte.
    static const std::regex date(R"(/CreationDate \(D:[^)]*\))");
    return std::regex_replace(pdf, date, "/CreationDate ()");
}

// Every way has to end in the same plot, so that one comparison with `render` serves for keys and
// pointer alike.
struct PlotWay {
    const char* name;
    // From the panel just shown to A4 across and plotted.
    std::function<void(WindowEngine&)> toA4Across;
};

// Saves a job state whose two added lines cross in the middle of the sheet, for the window to
// start from. The fixture serves TEST_P and TEST_F alike, and a TEST_F test must not call
// GetParam, as it has no parameter.
class WindowPlotPanelTest : public WindowSessionTest,
                            public ::testing::WithParamInterface<PlotWay> {
protected:
    void SetUp() override {
        WindowSessionTest::SetUp();
        // A skip in the base SetUp returns only from that function, so this one has to stop by
        // itself before it writes anything.
        if (IsSkipped()) {
            return;
        }
        CommonBlock saved = testing_support::fortyUnitsBlock();
        // Both lines have their midpoint at (400, 285), the middle of the 800 by 570 sheet. The
        // picture test samples that point, so moving either line off it weakens that test.
        writeLine(saved.entities, 10, {{entityClass::line, 1, 1, 2, 0, 1}, {100, 100}, {700, 470}});
        writeLine(saved.entities, 11, {{entityClass::line, 1, 1, 3, 0, 1}, {100, 470}, {700, 100}});
        saved.entityCount = 12;
        writeStateFile(stateFilePath(temp.root), saved, {0, 0, 32000, 22800}, {});
    }
};

TEST_P(WindowPlotPanelTest, PlotsToA4AcrossAsRenderDoes) {
    {
        // The inner block ends the session before `render` is started on the same root.
        WindowSession session(options());
        WindowEngine& engine = session.engine();
        std::string message;
        runSteps(session, {[&] { click(*engine.windowPointOfCommand("Plot to PDF")); },
                           // The file chooser takes the name it offers.
                           [&] { press(SDLK_RETURN); }, [&] { GetParam().toA4Across(engine); },
                           [&] {
                               // The text is read before the key is pressed, while the dialog is
                               // still up.
                               message = dialogText(engine);
                               press(SDLK_SPACE);
                           }});
        EXPECT_EQ(message, "The drawing was plotted to C:\\QUELMAR\\PLOT.PDF");
    }
    // This lies outside the emulated C drive, so `render` cannot overwrite the PDF that the panel
    // wrote.
    const path rendered = temp.root / "render.pdf";
    // The font library's caches would be leaks to a sanitizer build's render.
    const std::string command = std::string("LSAN_OPTIONS=suppressions='") + QUELMAR_FIXTURE_DIR +
                                "/../exchange/leak_suppressions.txt' " + QUELMAR_BINARY +
                                " render --root '" + temp.root.string() + "' --pdf '" +
                                rendered.string() + "' --paper A4 --landscape";
    // Without a successful run there is nothing to compare, so the test stops here and shows the
    // command.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string fromPanel = fileBytes(temp.root / "C" / "QUELMAR" / "PLOT.PDF");
    ASSERT_FALSE(fromPanel.empty());
    // 297 x 210 mm in points.
    EXPECT_NE(fromPanel.find("841.889764 595.275591"), std::string::npos);
    EXPECT_EQ(withoutCreationDate(fromPanel), withoutCreationDate(fileBytes(rendered)));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WindowPlotPanelTest,
    testing::Values(PlotWay{"keys",
                            [](WindowEngine&) {
                                // The keys rely on the panel opening with the focus on the paper:
                                // Right takes A4, Tab goes to the orientation, Right turns it, and
                                // Return plots because the focus is not on Cancel.
                                press(SDLK_RIGHT);
                                press(SDLK_TAB);
                                press(SDLK_RIGHT);
                                press(SDLK_RETURN);
                            }},
                    // A click on a choice's right end takes the next one.
                    PlotWay{"pointer",
                            [](WindowEngine& engine) {
                                const PlotPanelLayout p = engine.plotPanelShape();
                                // The paper comes first and the orientation second, and the order
                                // matters: with the sheet's own page there is no orientation to
                                // change. Both rectangles come from the shape read before the
                                // first click.
                                for (const PixelRect& value : {p.values[0], p.values[1]}) {
                                    click({value.x + value.w - 10, value.y + value.h / 2});
                                }
                                click({p.plot.x + 5, p.plot.y + 5});
                            }}),
    [](const testing::TestParamInfo<PlotWay>& w) { return w.param.name; });

// The picture shows the chosen paper (white), the sheet's frame on it and the
// drawing inside the frame; Esc then plots nothing.
TEST_F(WindowPlotPanelTest, ShowsTheSheetOnThePaperBeforePlottingAndEscPlotsNothing) {
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    // These are filled in while the panel is on the screen and judged after the steps have run,
    // when it is closed.
    Pixel corner{}, frameEdge{}, centre{};
    runSteps(session, {[&] { click(*engine.windowPointOfCommand("Plot to PDF")); },
                       [&] { press(SDLK_RETURN); },
                       [&] {
                           // The choices have a step to themselves, so that the screen saved in
                           // the next one already shows them.
                           press(SDLK_RIGHT);
                           press(SDLK_TAB);
                           press(SDLK_RIGHT);
                       },
                       [&] {
                           const path png = temp.root / "panel.png";
                           engine.saveScreen(png);
                           const PlotPanelLayout p = engine.plotPanelShape();
                           const PlotLayout page = engine.plotPanelShown()->layout();
                           const PixelRect paper = plotPreviewPaper(p, page);
                           // Turns the layout's millimetres into pixels of the preview: if 297 mm
                           // took 594 pixels, this would be 2, and a sheet starting 15 mm in would
                           // have its edge 30 pixels from the paper's.
                           const double perMm = paper.w / page.pageWidth;
                           const Picture picture(png);
                           corner = picture.at({paper.x + 2, paper.y + 2});
                           const int left = static_cast<int>(paper.x + page.sheetX * perMm);
                           frameEdge = picture.at({left, paper.y + paper.h / 2});
                           // The two lines cross in the middle of the sheet.
                           centre = picture.at({paper.x + paper.w / 2, paper.y + paper.h / 2});
                           EXPECT_GT(paper.w, paper.h) << "the paper lies across";
                           press(SDLK_ESCAPE);
                       }});
    EXPECT_LT(distanceTo(corner, {1, 1, 1}), 0.05);
    // The frame is recognised as red: much red and little green, which neither the white paper nor
    // a black line would give.
    EXPECT_GT(frameEdge.r, 0.6);
    EXPECT_LT(frameEdge.g, 0.4);
    EXPECT_GT(distanceTo(centre, {1, 1, 1}), 0.2) << "no drawing in the middle of the sheet";
    EXPECT_FALSE(fs::exists(temp.root / "C" / "QUELMAR" / "PLOT.PDF"));
    EXPECT_FALSE(engine.plotPanelShown().has_value());
}

// The picture follows the choices: with the pens all black, no pen keeps its
// colour on the paper.
TEST_F(WindowPlotPanelTest, ThePictureShowsThePensAllBlackOnceChosen) {
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    std::vector<std::array<int, 2>> counts; // pen 2's colour, black
    // Counts the pixels near each of the two colours on the paper alone. It must run while the
    // panel is shown, since it reads the panel's layout without checking that there is one.
    const auto look = [&] {
        const path png = temp.root / "panel.png";
        engine.saveScreen(png);
        const Picture picture(png);
        const PixelRect paper =
            plotPreviewPaper(engine.plotPanelShape(), engine.plotPanelShown()->layout());
        std::array<int, 2> n{};
        for (int y = paper.y; y < paper.y + paper.h; ++y) {
            for (int x = paper.x; x < paper.x + paper.w; ++x) {
                const Pixel at = picture.at({x, y});
                // The tolerance lets in pixels slightly off the pure colour, as at the edge of a
                // line.
                n[0] += distanceTo(at, paperPenColour(2)) < 0.15 ? 1 : 0;
                n[1] += distanceTo(at, {0, 0, 0}) < 0.15 ? 1 : 0;
            }
        }
        counts.push_back(n);
    };
    runSteps(session, {[&] { click(*engine.windowPointOfCommand("Plot to PDF")); },
                       [&] { press(SDLK_RETURN); },
                       [&] {
                           look();
                           press(SDLK_TAB); // the pens, as the sheet has no orientation
                           typeCharacter(' ');
                       },
                       [&] {
                           look();
                           press(SDLK_ESCAPE);
                       }});
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_GT(counts[0][0], 20);
    EXPECT_EQ(counts[1][0], 0);
    // The first look may hold black already, so the second is measured against it: the lines that
    // lost their colour must add more than 20 black pixels.
    EXPECT_GT(counts[1][1], counts[0][1] + 20);
}

// `opened` is the title the session must hold after `pick`, so a case fails if the wrong drawing
// opens and also if none does.
struct OpenWay {
    const char* name;
    std::function<void(WindowEngine&)> pick;
    const char* opened;
};

class WindowOpenPanelTest : public WindowSessionTest,
                            public ::testing::WithParamInterface<OpenWay> {
protected:
    void SetUp() override {
        WindowSessionTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // The job then holds DIAGONAL as number 2 and CROSS as number 3. Numbers and card
        // positions therefore differ: CROSS is on the second card, at index 1.
        saveDiagonalAndCross();
    }
};

// Each picture holds its own drawing in its own pen, and nothing of the other.
TEST_F(WindowOpenPanelTest, ShowsEachDrawingsPictureInItsCard) {
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    std::vector<std::array<int, 2>> pens;
    runSteps(session,
             {[&] { pressWithCtrl(SDLK_o); },
              [&] {
                  const path png = temp.root / "open.png";
                  engine.saveScreen(png);
                  const Picture picture(png);
                  const OpenPanelLayout p = engine.openPanelShape();
                  for (const PixelRect& r : p.pictures) {
                      pens.push_back({penPixelsIn(picture, r, 2), penPixelsIn(picture, r, 3)});
                  }
                  press(SDLK_ESCAPE);
              }});
    ASSERT_EQ(pens.size(), 2u);
    EXPECT_GT(pens[0][0], 50) << "DIAGONAL's line in pen 2";
    EXPECT_EQ(pens[0][1], 0);
    EXPECT_EQ(pens[1][0], 0);
    // Two lines should give about twice the pixels of one, less a little where they cross. With 60
    // for DIAGONAL, CROSS needs more than 100.
    EXPECT_GT(pens[1][1], 2 * pens[0][0] - 20) << "CROSS's two lines in pen 3";
    EXPECT_EQ(session.common().drawingTitle, "") << "Esc opens nothing";
}

// A drawing file that is not whole rows of a drawing has no picture: its card
// says so, and the other drawing keeps its own.
TEST_F(WindowOpenPanelTest, ACardWithoutAReadableDrawingFileSaysSo) {
    // Replaces the file of CROSS, which SetUp has just saved, before the session starts.
    putFile(temp.root / "C/QUELMAR/USERS/USER1/JOB1/3.DRW", "short");
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    std::vector<int> pen2;
    Pixel unreadable{};
    runSteps(session, {[&] { pressWithCtrl(SDLK_o); },
                       [&] {
                           const path png = temp.root / "open.png";
                           engine.saveScreen(png);
                           const Picture picture(png);
                           const OpenPanelLayout p = engine.openPanelShape();
                           for (const PixelRect& r : p.pictures) {
                               pen2.push_back(penPixelsIn(picture, r, 2));
                           }
                           // Two pixels inside the corner a readable picture would show the plain
                           // drawing background, so a clearly different colour there marks the
                           // card as unreadable.
                           unreadable = picture.at({p.pictures[1].x + 2, p.pictures[1].y + 2});
                           press(SDLK_ESCAPE);
                       }});
    ASSERT_EQ(pen2.size(), 2u);
    EXPECT_GT(pen2[0], 50);
    EXPECT_EQ(pen2[1], 0);
    EXPECT_GT(distanceTo(unreadable, drawingBackground), 0.3);
}

TEST_P(WindowOpenPanelTest, OpensTheDrawingPicked) {
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    // The empty last step gives the window one more turn after the pick before the title is read.
    runSteps(session, {[&] { pressWithCtrl(SDLK_o); }, [&] { GetParam().pick(engine); }, [] {}});
    EXPECT_EQ(session.common().drawingTitle, GetParam().opened);
    EXPECT_FALSE(engine.openPanelShown().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WindowOpenPanelTest,
    testing::Values(OpenWay{"aClickOnTheSecondCard",
                            [](WindowEngine& engine) {
                                const PixelRect card = engine.openPanelShape().cards[1];
                                click({card.x + card.w / 2, card.y + card.h / 2});
                            },
                            "CROSS"},
                    OpenWay{"rightAndEnter",
                            [](WindowEngine&) {
                                // The highlight starts on the first card, so one step right
                                // reaches CROSS.
                                press(SDLK_RIGHT);
                                press(SDLK_RETURN);
                            },
                            "CROSS"},
                    OpenWay{"theTypedNumber",
                            [](WindowEngine&) {
                                // Moving the highlight to CROSS first means that DIAGONAL can only
                                // have come from the typed 2.
                                press(SDLK_RIGHT);
                                typeCharacter('2');
                                press(SDLK_RETURN);
                            },
                            "DIAGONAL"}),
    [](const testing::TestParamInfo<OpenWay>& w) { return w.param.name; });

} // namespace
} // namespace quelmar

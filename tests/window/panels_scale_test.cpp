// The Plot panel, the Open panel and the import's progress bar at the
// interface scale: twice as large at a doubled scale, and clicked where they
// are drawn.
#include "tests/window/window_session_fixture.h"

#include "platform/window/panel_paint.h"
#include "platform/window/progress_bar.h"

namespace quelmar {
namespace {

using namespace window_testing;

class PanelsScaleTest : public WindowSessionTest {
protected:
    // Wide and tall enough for the Plot panel at the doubled scale, beside a
    // menu of two columns.
    WindowSessionOptions optionsAt(double scale, const fs::path& dataRoot) const {
        WindowSessionOptions o = options();
        o.dataRoot = dataRoot;
        o.window = {2400, 1050, scale};
        return o;
    }

    static SDL_Point middleOf(const PixelRect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
};

// What a session measured of the Plot panel after a click on the paper's
// right end: the paper chosen, and the height of the orientation's field.
struct PlotMeasured {
    Paper paper = Paper::sheet;
    int fieldHeight = 0;
    bool clickMissedAtOne = false;
};

// At the doubled scale the fields are twice as tall, and a click on the
// paper's right end where it is drawn takes the next paper, though the point
// is on no paper field at the scale of 1.
TEST_F(PanelsScaleTest, ThePlotPanelsFieldsAreTwiceAsTallAndClickedWhereDrawn) {
    std::array<PlotMeasured, 2> measured{};
    for (const int doubled : {0, 1}) {
        WindowSession session(optionsAt(doubled != 0 ? 2 : 1, temp.root));
        WindowEngine& engine = session.engine();
        PlotMeasured& m = measured[static_cast<std::size_t>(doubled)];
        const fs::path png = temp.root / ("plot" + std::to_string(doubled) + ".png");
        runSteps(session,
                 {[&] { click(*engine.windowPointOfCommand("Plot to PDF")); },
                  [&] { press(SDLK_RETURN); }, // the file chooser's offered name
                  [&] {
                      const PixelRect paper = engine.plotPanelShape().values[0];
                      const SDL_Point point{paper.x + paper.w - paper.h / 2, paper.y + paper.h / 2};
                      const PlotPanelLayout atOne = layoutPlotPanel(engine.screenLayout().drawing);
                      m.clickMissedAtOne = !atOne.values[0].contains(point.x, point.y);
                      click(point);
                  },
                  [&] {
                      m.paper = engine.plotPanelShown()->choices().options.paper;
                      engine.saveScreen(png);
                      // Right of the orientation's arrow, clear of its text.
                      const PixelRect field = engine.plotPanelShape().values[1];
                      m.fieldHeight = runOf(Picture(png), {field.x + field.w - 3, field.y - 10},
                                            down, field.h + 20, plotValueBackground);
                      press(SDLK_ESCAPE);
                  }});
        EXPECT_EQ(engine.interfaceScale(), doubled != 0 ? 2 : 1);
    }
    EXPECT_EQ(measured[0].fieldHeight, 26);
    EXPECT_EQ(measured[1].fieldHeight, 52);
    EXPECT_EQ(measured[0].paper, Paper::a4);
    EXPECT_EQ(measured[1].paper, Paper::a4);
    EXPECT_TRUE(measured[1].clickMissedAtOne) << "the click would hit the paper at 1 too";
    EXPECT_FALSE(fs::exists(temp.root / "C" / "QUELMAR" / "PLOT.PDF")) << "Esc plots nothing";
}

// What a session measured of the Open panel's second card (CROSS, not
// highlighted) and the first card's picture.
struct OpenMeasured {
    int cardWidth = 0, cardHeight = 0;
    int diagonalPixels = 0; // of DIAGONAL's line in its picture
    bool clickMissedAtOne = false;
    std::string opened;
};

// At the doubled scale the cards are twice as wide and tall, their pictures
// drawn at twice the size, and a click on a card where it is drawn opens its
// drawing, though at the scale of 1 no card is there.
TEST_F(PanelsScaleTest, TheOpenPanelsCardsAreTwiceAsLargeAndClickedWhereDrawn) {
    saveDiagonalAndCross();
    std::array<OpenMeasured, 2> measured{};
    for (const int doubled : {0, 1}) {
        WindowSession session(optionsAt(doubled != 0 ? 2 : 1, temp.root));
        WindowEngine& engine = session.engine();
        OpenMeasured& m = measured[static_cast<std::size_t>(doubled)];
        const fs::path png = temp.root / ("open" + std::to_string(doubled) + ".png");
        runSteps(session, {[&] { pressWithCtrl(SDLK_o); },
                           [&] {
                               engine.saveScreen(png);
                               const Picture picture(png);
                               const OpenPanelLayout p = engine.openPanelShape();
                               ASSERT_EQ(p.cards.size(), 2u);
                               const PixelRect card = p.cards[1];
                               // Along the margin right of the picture, and above it.
                               m.cardHeight = runOf(picture, {card.x + card.w - 2, card.y - 10},
                                                    down, card.h + 20, openCardBackground);
                               m.cardWidth = runOf(picture, {card.x - 10, card.y + 1}, across,
                                                   card.w + 20, openCardBackground);
                               m.diagonalPixels = penPixelsIn(picture, p.pictures[0], 2);
                               const SDL_Point point = middleOf(card);
                               const OpenPanelLayout atOne =
                                   layoutOpenPanel(engine.screenLayout().drawing, 2, 0);
                               m.clickMissedAtOne = std::none_of(
                                   atOne.cards.begin(), atOne.cards.end(), [&](const PixelRect& r) {
                                       return r.contains(point.x, point.y);
                                   });
                               click(point);
                           },
                           [] {}});
        m.opened = session.common().drawingTitle;
    }
    EXPECT_EQ(measured[0].cardWidth, 208);
    EXPECT_EQ(measured[0].cardHeight, 188);
    EXPECT_EQ(measured[1].cardWidth, 2 * measured[0].cardWidth);
    EXPECT_EQ(measured[1].cardHeight, 2 * measured[0].cardHeight);
    ASSERT_GT(measured[0].diagonalPixels, 50);
    EXPECT_NEAR(static_cast<double>(measured[1].diagonalPixels) / measured[0].diagonalPixels, 2.0,
                0.4)
        << measured[0].diagonalPixels << " pixels, then " << measured[1].diagonalPixels;
    EXPECT_TRUE(measured[1].clickMissedAtOne) << "the click would hit a card at 1 too";
    EXPECT_EQ(measured[0].opened, "CROSS");
    EXPECT_EQ(measured[1].opened, "CROSS");
}

// What a session measured of the progress bar on the screen saved while the
// import converted.
struct BarMeasured {
    int left = -1, width = 0, height = 0;
    int lineWidth = 0; // of the status line
};

// At the doubled scale the bar is twice as tall, twice as far from the edge
// and twice as wide as far as a quarter of the status line goes.
TEST_F(PanelsScaleTest, TheProgressBarIsTwiceAsTall) {
    std::array<BarMeasured, 2> measured{};
    for (const int doubled : {0, 1}) {
        // Each session in a root of its own: the first leaves a cut-off job.
        const TempRoot root;
        fs::create_directories(root.root / "C/QUELMAR/DXF");
        putFile(root.root / "C/QUELMAR/DXF/LARGE.DXF",
                testing_support::linesWithColour(100'000, 4));
        WindowSession session(optionsAt(doubled != 0 ? 2 : 1, root.root));
        WindowEngine& engine = session.engine();
        BarMeasured& m = measured[static_cast<std::size_t>(doubled)];
        const fs::path png = root.root / "progress.png";
        bool saved = false;
        engine.setImportProgressHook([&](const ImportProgress& p) {
            if (saved || p.stage != ImportProgress::Stage::conversion) {
                return;
            }
            saved = true;
            engine.saveScreen(png);
            press(SDLK_ESCAPE);
        });
        const auto answer = [](const std::string& characters) {
            for (const char c : characters) {
                typeCharacter(c);
            }
            press(SDLK_RETURN);
        };
        runSteps(session, {[&] { click(*engine.windowPointOfCommand("Import DXF")); },
                           [&] { answer("LARGE"); }, [&] { answer("C:\\QUELMAR\\DXF"); },
                           [&] { press(SDLK_RETURN); },  // named layers: as the setting says
                           [&] { press(SDLK_RETURN); },  // the calculated scale
                           [&] { press(SDLK_SPACE); }}); // the stopped import's message
        ASSERT_TRUE(saved) << "no conversion was told at the scale of " << (doubled + 1);
        const PixelRect line = engine.screenLayout().statusLine;
        m.lineWidth = line.w;
        const Picture picture(png);
        const auto onBar = [&](SDL_Point p) {
            const Pixel at = picture.at(p);
            return distanceTo(at, progressTrough) < 0.05 || distanceTo(at, progressFill) < 0.05;
        };
        const int middle = line.y + line.h / 2;
        for (int x = line.x; x < line.x + line.w / 2 && m.left < 0; ++x) {
            m.left = onBar({x, middle}) ? x : m.left;
        }
        while (m.left >= 0 && onBar({m.left + m.width, middle})) {
            ++m.width;
        }
        ASSERT_GE(m.left, 0) << "no bar at the scale of " << (doubled + 1);
        // Down the bar's right end, in the part not yet filled.
        m.height = runOf(picture, {m.left + m.width - 2, line.y}, down, line.h, progressTrough);
    }
    EXPECT_EQ(measured[0].height, 14);
    EXPECT_EQ(measured[1].height, 2 * measured[0].height);
    EXPECT_EQ(measured[1].left, 2 * measured[0].left);
    EXPECT_EQ(measured[0].width, 240);
    EXPECT_EQ(measured[1].width, std::min(2 * measured[0].width, measured[1].lineWidth / 4));
    EXPECT_GT(measured[1].width, measured[0].width);
}

// A drawing too small for a panel at the interface scale takes the largest
// scale that fits, never below 1, and the panel's rows and cards follow it.
struct FittedScale {
    const char* name;
    PixelRect area;
    double interfaceScale;
    double plotScale, openScale;
};

class PanelsFittedScaleTest : public ::testing::TestWithParam<FittedScale> {};

TEST_P(PanelsFittedScaleTest, TakeTheLargestScaleThatFits) {
    const FittedScale& c = GetParam();
    const PlotPanelLayout plot = layoutPlotPanel(c.area, c.interfaceScale);
    EXPECT_DOUBLE_EQ(plot.scale, c.plotScale);
    EXPECT_EQ(plot.rows[0].h, scaledPixels(30, c.plotScale));
    EXPECT_LE(plot.box.x + plot.box.w, c.area.x + c.area.w);
    const OpenPanelLayout open = layoutOpenPanel(c.area, 1, 0, c.interfaceScale);
    EXPECT_DOUBLE_EQ(open.scale, c.openScale);
    ASSERT_EQ(open.cards.size(), 1u);
    EXPECT_EQ(open.cards[0].w, scaledPixels(208, c.openScale));
    if (c.openScale > 1) {
        // The card fits, with the number's line below it.
        EXPECT_LE(open.cards[0].x + open.cards[0].w, open.box.x + open.box.w);
        EXPECT_LE(open.cards[0].y + open.cards[0].h, open.numberLine.y);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Areas, PanelsFittedScaleTest,
    testing::Values(FittedScale{"roomForBoth", {0, 0, 1800, 900}, 2, 2, 2},
                    // The Plot panel is 812 pixels wide with its edges at 1.
                    FittedScale{"narrowForThePlotPanel", {0, 0, 1218, 900}, 2, 1.5, 2},
                    // It is 422 pixels tall, and a card with the heading and
                    // the number's line 306.
                    FittedScale{"lowForBoth", {0, 0, 1800, 459}, 2, 459.0 / 422, 1.5},
                    FittedScale{"neverBelowOne", {0, 0, 640, 300}, 3, 1, 1},
                    FittedScale{"atOne", {0, 0, 1800, 900}, 1, 1, 1}),
    [](const testing::TestParamInfo<FittedScale>& c) { return c.param.name; });

} // namespace
} // namespace quelmar

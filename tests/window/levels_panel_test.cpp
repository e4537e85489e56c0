// The Levels panel, the status line's cursor position, the interface scale
// and the window's place kept with the session, under a virtual display.

#include "platform/host/batch_import.h"
#include "platform/window/panel_paint.h"
#include "tests/window/window_session_fixture.h"

#include <memory>
#include <sstream>

namespace quelmar::window_testing {
namespace {

class LevelsPanelTest : public WindowSessionTest {
protected:
    // A line of pen 1 at y mm on level `level`, from x = 100 to 200 mm.
    static void addLine(CommonBlock& drawing, int level, real32 y) {
        const int16 row = drawing.entityCount;
        drawing.entities.setWord(row, 1, packAttributes({1, level, 1, 1, 0, 1}));
        drawing.entities.setReal(row, 2, 100);
        drawing.entities.setReal(row, 3, y);
        drawing.entities.setReal(row, 4, 200);
        drawing.entities.setReal(row, 5, y);
        drawing.entityCount = static_cast<int16>(row + 1);
    }

    // Pixels of the colour within a rectangle of the window.
    static int pixelsOf(const fs::path& png, const PixelRect& r, const Rgb& colour) {
        const Picture picture(png);
        int n = 0;
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                n += distanceTo(picture.at({x, y}), colour) < 0.2 ? 1 : 0;
            }
        }
        return n;
    }

    static SDL_Point middleOf(const PixelRect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

    // The line at y = 100 mm (level 2) and the one at y = 120 mm (level 3),
    // the view 80 to 240 by 60 to 160 mm at 40 engine units a millimetre.
    void saveTwoLevels() {
        CommonBlock drawing = testing_support::fortyUnitsBlock();
        addLine(drawing, 2, 100);
        addLine(drawing, 3, 120);
        writeStateFile(stateFilePath(temp.root), drawing, {3200, 2400, 9600, 6400}, {});
    }
};

// Level 2 switched off in the panel: its line leaves the screen at once, the
// line of level 3 stays, and the switch is kept with the session; a second
// click brings the line back.
TEST_F(LevelsPanelTest, ALevelSwitchedOffLeavesTheDrawingAndComesBack) {
    saveTwoLevels();
    const fs::path before = temp.root / "before.png", off = temp.root / "off.png",
                   on = temp.root / "on.png";
    bool panelShown = false;
    int16 switchedOff = 1;
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    const auto levelTwo = [&engine] { return middleOf(engine.levelsPanelShape().levels[1].onOff); };
    runSteps(session, {
                          [&] {
                              engine.saveScreen(before);
                              pressWithCtrl(SDLK_l);
                          },
                          [&] {
                              panelShown = engine.levelsShown();
                              click(levelTwo());
                          },
                          [&] {
                              switchedOff = session.common().levelOn(2);
                              press(SDLK_ESCAPE);
                          },
                          [&] {
                              engine.saveScreen(off);
                              pressWithCtrl(SDLK_l);
                          },
                          [&] { click(levelTwo()); },
                          [&] { press(SDLK_ESCAPE); },
                          [&] { engine.saveScreen(on); },
                      });
    EXPECT_TRUE(panelShown);
    EXPECT_EQ(switchedOff, 0);
    const EngineWindow levelTwoLine{5200, 3960, 6000, 4040}, levelThreeLine{5200, 4760, 6000, 4840};
    EXPECT_GT(penPixels(engine, before, levelTwoLine, 1), 10);
    EXPECT_EQ(penPixels(engine, off, levelTwoLine, 1), 0) << "the line of level 2 is gone";
    EXPECT_GT(penPixels(engine, off, levelThreeLine, 1), 10) << "level 3 stays";
    EXPECT_GT(penPixels(engine, on, levelTwoLine, 1), 10) << "level 2 is back";

    CommonBlock saved = newInstallationBlock();
    EngineWindow window;
    DraftingSettings drafting;
    readStateFile(stateFilePath(temp.root), saved, window, drafting);
    EXPECT_EQ(saved.levelOn(2), 1);
    EXPECT_EQ(saved.levelOn(3), 1);
}

// The marks make a level current for lines, arcs and texts, as the option
// questions do, and the panel shows the mark of each filled.
TEST_F(LevelsPanelTest, AMarkMakesItsLevelCurrentForLinesArcsOrTexts) {
    saveTwoLevels();
    const fs::path shown = temp.root / "marks.png";
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    const auto row = [&engine](int level) {
        return engine.levelsPanelShape().levels[static_cast<std::size_t>(level - 1)];
    };
    runSteps(session, {
                          [&] { click(*engine.windowPointOfCommand("Levels")); },
                          [&] { click(middleOf(row(7).lines)); },
                          [&] { click(middleOf(row(8).arcs)); },
                          [&] { click(middleOf(row(9).texts)); },
                          [&] { engine.saveScreen(shown); },
                      });
    EXPECT_EQ(session.common().lineLevel, 7);
    EXPECT_EQ(session.common().arcLevel, 8);
    EXPECT_EQ(session.drafting().textLevel, 9);
    for (const auto& [level, cell] :
         {std::pair{7, row(7).lines}, std::pair{8, row(8).arcs}, std::pair{9, row(9).texts}}) {
        EXPECT_GT(pixelsOf(shown, cell, runningMark), 10) << "the mark of level " << level;
    }
    EXPECT_LT(pixelsOf(shown, row(7).arcs, runningMark), 3) << "level 7 is not current for arcs";
}

// An import with named layers: the panel shows WALLS beside level 3 and no
// name beside level 5, which holds nothing.
TEST_F(LevelsPanelTest, ShowsTheNamesThatTheImportKeptBesideTheDrawing) {
    const fs::path file = temp.root / "LAYERS.DXF";
    putFile(file, "0\nSECTION\n2\nENTITIES\n"
                  "0\nLINE\n8\nWALLS\n10\n0\n20\n0\n11\n100\n21\n0\n"
                  "0\nLINE\n8\nWALLS\n10\n0\n20\n10\n11\n100\n21\n10\n"
                  "0\nLINE\n8\n2\n10\n0\n20\n30\n11\n100\n21\n30\n"
                  "0\nENDSEC\n0\nEOF\n");
    const BatchImportOutcome outcome =
        runBatchImport({temp.root, file, 1.0f, "", false, /*layerLevels=*/true});
    ASSERT_EQ(outcome.status, 0) << outcome.message;
    const fs::path shown = temp.root / "names.png";
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    runSteps(session, {
                          [&] { pressWithCtrl(SDLK_l); },
                          [&] { engine.saveScreen(shown); },
                      });
    const LevelsPanelLayout p = engine.levelsPanelShape();
    // Rows alike but for the name: the number, the count, the check box.
    const int named = pixelsOf(shown, p.levels[2].onOff, panelText);
    const int unnamed = pixelsOf(shown, p.levels[4].onOff, panelText);
    EXPECT_GT(named, unnamed + 30) << named << " against " << unnamed;
}

// The menu's title, measured in pixel rows of text, and the drawing's line
// at y = 100 mm, in pixels across it, at the scale of 1 and of 2.
TEST_F(LevelsPanelTest, AtADoubledScaleTheMenusTextIsTwiceAsTall) {
    saveTwoLevels();
    std::array<int, 2> rows{}, lineWidths{};
    std::array<double, 2> scales{};
    for (const int doubled : {0, 1}) {
        WindowSessionOptions o = options();
        o.window = {1200, 1000, doubled != 0 ? 2.0 : 1.0};
        const fs::path png = temp.root / ("menu" + std::to_string(doubled) + ".png");
        WindowSession session(o);
        WindowEngine& engine = session.engine();
        runSteps(session, {[&] { engine.saveScreen(png); }});
        scales[static_cast<std::size_t>(doubled)] = engine.interfaceScale();
        const ScreenLayout& l = engine.screenLayout();
        const Picture picture(png);
        int first = -1, last = -1;
        for (int y = 0; y < l.menuTop; ++y) {
            for (int x = l.menuPanel.x; x < l.menuPanel.x + l.menuPanel.w; ++x) {
                if (distanceTo(picture.at({x, y}), panelBackground) > 0.3) {
                    first = first < 0 ? y : first;
                    last = y;
                    break;
                }
            }
        }
        ASSERT_GE(first, 0) << "no title at the scale of " << (doubled != 0 ? 2 : 1);
        rows[static_cast<std::size_t>(doubled)] = last - first + 1;
        const SDL_Point onLine = engine.windowPointOf(6000, 4000);
        for (int y = onLine.y - 6; y <= onLine.y + 6; ++y) {
            lineWidths[static_cast<std::size_t>(doubled)] +=
                distanceTo(picture.at({onLine.x, y}), penColour(1)) < 0.15 ? 1 : 0;
        }
    }
    EXPECT_EQ(lineWidths, (std::array<int, 2>{1, 2}));
    EXPECT_EQ(scales, (std::array<double, 2>{1.0, 2.0}));
    const double ratio = static_cast<double>(rows[1]) / rows[0];
    EXPECT_NEAR(ratio, 2.0, 0.15) << rows[0] << " rows, then " << rows[1];
}

// Lines of two pixels are stroked rather than set into the pixels: a figure
// taken off by a temporary draw and put back, or erased, leaves what painting
// the drawing afresh shows.
class WideLinesTest : public ::testing::Test {
protected:
    static constexpr int side = 240;

    static Figure lineFigure(int16 x1, int16 y1, int16 x2, int16 y2, int16 pen, int16 type) {
        Figure f;
        f.x1 = x1;
        f.y1 = y1;
        f.x2 = x2;
        f.y2 = y2;
        f.pen = pen;
        f.lineType = type;
        return f;
    }

    static std::vector<Figure> crossingFigures() {
        std::vector<Figure> figures;
        for (int i = 0; i < 12; ++i) {
            const auto pen = static_cast<int16>(1 + i % 8);
            const auto type = static_cast<int16>(1 + (i * 3) % 8);
            const auto at = static_cast<int16>(100 + 190 * i);
            figures.push_back(lineFigure(at, 100, static_cast<int16>(2300 - at), 2300, pen, type));
            Figure circle = lineFigure(0, 0, 0, 0, pen, type);
            circle.kind = FigureKind::circle;
            circle.cx = 1200;
            circle.cy = 1200;
            circle.r = static_cast<int16>(150 + 80 * i);
            figures.push_back(circle);
        }
        return figures;
    }

    static std::string shown(Scene& scene) {
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side);
        cairo_t* cr = cairo_create(image);
        scene.markAllChanged();
        scene.composeChanges(cr);
        cairo_destroy(cr);
        cairo_surface_flush(image);
        const std::string bytes(
            reinterpret_cast<const char*>(cairo_image_surface_get_data(image)),
            static_cast<std::size_t>(cairo_image_surface_get_stride(image) * side));
        cairo_surface_destroy(image);
        return bytes;
    }

    static std::unique_ptr<Scene> sceneOf(const std::vector<Figure>& figures) {
        auto scene = std::make_unique<Scene>(side, side, EngineWindow{0, 0, 2400, 2400});
        scene->setLineWidth(2);
        scene->replaceDrawing(figures);
        return scene;
    }
};

TEST_F(WideLinesTest, APartPaintedAgainMatchesTheDrawingPaintedAfresh) {
    const std::vector<Figure> figures = crossingFigures();
    const std::string afresh = shown(*sceneOf(figures));
    for (std::size_t taken = 0; taken < figures.size(); ++taken) {
        SCOPED_TRACE(testing::Message() << "figure " << taken);
        const auto scene = sceneOf(figures);
        scene->draw(figures[taken], drawMode::temporary);
        EXPECT_NE(shown(*scene), afresh) << "taken off";
        scene->draw(figures[taken], drawMode::temporary);
        EXPECT_EQ(shown(*scene), afresh) << "put back";
        scene->draw(figures[taken], drawMode::erase);
        std::vector<Figure> rest = figures;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(taken));
        EXPECT_EQ(shown(*scene), shown(*sceneOf(rest))) << "erased";
    }
}

TEST(InterfaceScale, FollowsTheDisplaysDensityInQuarters) {
    for (const auto& [dotsPerInch, scale] :
         {std::pair{0.0, 1.0}, std::pair{-5.0, 1.0}, std::pair{72.0, 1.0}, std::pair{96.0, 1.0},
          std::pair{120.0, 1.25}, std::pair{144.0, 1.5}, std::pair{192.0, 2.0},
          std::pair{200.0, 2.0}, std::pair{1000.0, 4.0}}) {
        EXPECT_EQ(interfaceScaleOfDensity(dotsPerInch), scale) << dotsPerInch;
    }
}

// The size and place given to the window in one session are where the next
// opens; a state file without them opens it at its first size.
TEST_F(LevelsPanelTest, TheWindowsSizeAndPlaceAreKeptAcrossSessions) {
    saveTwoLevels();
    WindowPlace firstOpened, secondOpened;
    {
        WindowSession session(options());
        WindowEngine& engine = session.engine();
        runSteps(session, {[&] {
                     firstOpened = engine.windowPlace();
                     engine.placeWindow({60, 40, 900, 640});
                 }});
    }
    {
        WindowSession session(options());
        WindowEngine& engine = session.engine();
        runSteps(session, {[&] { secondOpened = engine.windowPlace(); }});
        EXPECT_EQ(engine.screenLayout().menuPanel.x + engine.screenLayout().menuPanel.w, 900)
            << "laid out at the size kept";
    }
    EXPECT_EQ(firstOpened.width, 1000);
    EXPECT_EQ(firstOpened.height, 700);
    EXPECT_EQ(secondOpened, (WindowPlace{60, 40, 900, 640}));

    CommonBlock saved = newInstallationBlock();
    EngineWindow window;
    DraftingSettings drafting;
    WindowPlace place;
    readStateFile(stateFilePath(temp.root), saved, window, drafting, &place);
    EXPECT_EQ(place, (WindowPlace{60, 40, 900, 640}));
}

// The cursor's position in the drawing's units from the datum, between
// commands and in one, beside the running snap.
TEST_F(LevelsPanelTest, TheStatusLineShowsTheCursorsPositionAlways) {
    CommonBlock drawing = testing_support::fortyUnitsBlock();
    drawing.datumX = 50;
    drawing.datumY = 20;
    drawing.unitFactor = 2;
    DraftingSettings snaps;
    snaps.runningSnaps = static_cast<int16>(1 << snapLetters.find('E'));
    snaps.runningSnapOn = 1;
    writeStateFile(stateFilePath(temp.root), drawing, {3200, 2400, 9600, 6400}, snaps);
    const fs::path inBox = temp.root / "status.png";
    std::string betweenCommands, inCommand, snapShown;
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    runSteps(session, {
                          [&] { moveTo(at(session, 150, 120)); },
                          [&] {
                              betweenCommands = engine.cursorPositionShown();
                              click(*engine.windowPointOfCommand("Box"));
                          },
                          [&] { moveTo(at(session, 180, 90)); },
                          [&] {
                              inCommand = engine.cursorPositionShown();
                              snapShown = engine.runningSnapShown();
                              engine.saveScreen(inBox);
                          },
                      });
    // Within a pixel of the point, 0.2 mm here, doubled by the unit factor.
    const auto position = [](const std::string& shown) {
        std::istringstream in(shown);
        std::string x, y;
        double xValue = 0, yValue = 0;
        in >> x >> xValue >> y >> yValue;
        EXPECT_EQ(x + y, "XY") << shown;
        return std::pair{xValue, yValue};
    };
    const auto [x1, y1] = position(betweenCommands);
    EXPECT_NEAR(x1, (150 - 50) * 2, 0.6) << betweenCommands;
    EXPECT_NEAR(y1, (120 - 20) * 2, 0.6) << betweenCommands;
    const auto [x2, y2] = position(inCommand);
    EXPECT_NEAR(x2, (180 - 50) * 2, 0.6) << inCommand;
    EXPECT_NEAR(y2, (90 - 20) * 2, 0.6) << inCommand;
    EXPECT_EQ(snapShown, "SNAP E");
    // The position's text and the snap's, in the status line's right half.
    const PixelRect status = engine.screenLayout().statusLine;
    const PixelRect right{status.x + status.w / 2, status.y, status.w / 2, status.h};
    EXPECT_GT(pixelsOf(inBox, right, panelText), 20);
    EXPECT_GT(pixelsOf(inBox, right, runningMark), 10);
}

} // namespace
} // namespace quelmar::window_testing

// The file chooser of the window's Import DXF, Export DXF and Plot to PDF, by
// pointer and keys, and the import's question of the named layers.
#include "tests/window/window_session_fixture.h"

#include "platform/window/panel_paint.h"

#include <sys/stat.h>

namespace quelmar {
namespace {

using namespace window_testing;

// A LINE from (0, 0) to (780, 560) on the layer WALLS: at the calculated
// scale it runs from (50, 50) to (830, 610) mm.
constexpr const char* wallLine = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nWALLS\n10\n0\n20\n0\n"
                                 "11\n780\n21\n560\n0\nENDSEC\n0\nEOF\n";

// Sends what SDL reports for a double click: press and release with a click count of 1, then press
// and release with a count of 2. The pointer is moved there first.
void doubleClick(SDL_Point p) {
    moveTo(p);
    for (const Uint8 clicks : {Uint8{1}, Uint8{2}}) {
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.clicks = clicks;
            e.button.x = p.x;
            e.button.y = p.y;
            push(e);
        }
    }
}

// Adds to the session fixture a DXF folder with one subfolder and one file, so that a listing has
// an entry of each kind beside those a test puts in.
class FileChooserWindowTest : public WindowSessionTest {
protected:
    fs::path dxfFolder() const { return temp.root / "C/QUELMAR/DXF"; }

    void SetUp() override {
        // The base fixture sets itself up first; the folders are then added beneath its temporary
        // root.
        WindowSessionTest::SetUp();
        fs::create_directories(dxfFolder() / "SUB");
        putFile(dxfFolder() / "OTHER.DXF", "0\nEOF\n");
    }

    // With no chooser open it returns a text instead of reading an empty optional, so a step can
    // go on and the later comparison shows what was wrong.
    static std::string folderShown(const WindowEngine& engine) {
        return engine.chooserShown() ? engine.chooserShown()->list.dosFolder() : "(no chooser)";
    }

    // A missing entry is recorded as a failure and the point (0, 0) is returned, since stopping
    // here would leave the steps half run.
    static SDL_Point entry(const WindowEngine& engine, const std::string& name) {
        const auto p = engine.windowPointOfChooserEntry(name);
        EXPECT_TRUE(p) << name << " is not shown";
        return p.value_or(SDL_Point{0, 0});
    }

    // The imported line, with the entities counted.
    static void expectImportedLine(const WindowSession& session, int level) {
        // One entity past the first drawing row means that the line was added and nothing else.
        // ASSERT leaves just this helper, but it does keep the read below from a row that was not
        // filled.
        ASSERT_EQ(session.common().entityCount, firstDrawingRow + 1);
        const LineEntity line = readLine(session.common().entities, firstDrawingRow);
        EXPECT_EQ(line.attributes.entityClass, entityClass::line);
        EXPECT_EQ(line.attributes.level, level);
        // Both ends are moved by 50 mm at a scale of one: 0 + 50 = 50, 780 + 50 = 830 and 560 + 50
        // = 610.
        EXPECT_EQ(line.from, (Point{50, 50}));
        EXPECT_EQ(line.to, (Point{830, 610}));
    }
};

// One answer to the layer question. The setting is 0 for No and 1 for Yes, and it decides which of
// the two the question offers for Enter.
struct LayerAnswerCase {
    const char* name;
    int16 setting;   // before the import
    SDL_Keycode key; // the answer to the question of the named layers
    const char* question;
    int16 settingAfter;
    int level; // of the line on the named layer
};

// The fixture already derives from a gtest class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ImportThroughTheChooserTest : public FileChooserWindowTest,
                                    public ::testing::WithParamInterface<LayerAnswerCase> {};

// The pointer alone: a double click on the file, then the question of the
// named layers, whose answer stays the setting.
TEST_P(ImportThroughTheChooserTest, ADoubleClickOnTheFileImportsIt) {
    putFile(dxfFolder() / "CORNERS.DXF", wallLine);
    DraftingSettings settings;
    settings.layerLevels = GetParam().setting;
    // Written before the session is made, so that the session starts with the setting of this
    // case.
    writeStateFile(stateFilePath(temp.root), newInstallationBlock(), {0, 0, 32000, 22800},
                   settings);
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    std::string folder, question;
    std::vector<std::string> listed;
    // The steps run in order, and each sees what the one before it brought about. A dialog is
    // therefore read in the step after the click or key that raises it. Results are copied into
    // locals and checked once the session has ended.
    runSteps(session, {
                          [&] { click(*engine.windowPointOfCommand("Import DXF")); },
                          [&] {
                              folder = folderShown(engine);
                              // The entries are copied before the double click, because the
                              // chooser is gone once a file is taken.
                              for (const ChooserEntry& e : engine.chooserShown()->list.entries()) {
                                  listed.push_back(e.name);
                              }
                              doubleClick(entry(engine, "CORNERS.DXF"));
                          },
                          [&] {
                              // The text is read before the key is pressed, as the answer closes
                              // the question.
                              question = dialogText(engine);
                              press(GetParam().key);
                          },
                          [&] { press(SDLK_RETURN); }, // the calculated scale
                          [&] { press(SDLK_SPACE); },  // the summary read
                      });
    EXPECT_EQ(folder, "C:\\QUELMAR\\DXF");
    // The names are stored without a backslash, and ".." and SUB come before the files.
    // CORNERS.DXF comes from this test and OTHER.DXF from the fixture.
    EXPECT_EQ(listed, (std::vector<std::string>{"..", "SUB", "CORNERS.DXF", "OTHER.DXF"}));
    EXPECT_EQ(question, GetParam().question);
    expectImportedLine(session, GetParam().level);
    EXPECT_EQ(session.drafting().layerLevels, GetParam().settingAfter);
    // The answer must reach the state file as well as the running session, so that the next
    // session offers it.
    EXPECT_EQ(loadSessionState(temp.root).drafting.layerLevels, GetParam().settingAfter);
}

// Enter keeps the setting, while Y and N replace it. With Yes the line on WALLS goes to level 2,
// with No it stays on level 1. Each pair of cases starts from the same setting, so the question's
// text is the same within a pair.
INSTANTIATE_TEST_SUITE_P(
    LayerAnswers, ImportThroughTheChooserTest,
    ::testing::Values(
        LayerAnswerCase{"enterTakesTheSettingsNo", 0, SDLK_RETURN,
                        "Give the named layers levels of their own? (Enter: No)", 0, 1},
        LayerAnswerCase{"yesGivesTheLayerALevel", 0, SDLK_y,
                        "Give the named layers levels of their own? (Enter: No)", 1, 2},
        LayerAnswerCase{"enterTakesTheSettingsYes", 1, SDLK_RETURN,
                        "Give the named layers levels of their own? (Enter: Yes)", 1, 2},
        LayerAnswerCase{"noTurnsTheSettingOff", 1, SDLK_n,
                        "Give the named layers levels of their own? (Enter: Yes)", 0, 1}),
    [](const testing::TestParamInfo<LayerAnswerCase>& c) { return c.param.name; });

TEST_F(FileChooserWindowTest, AFileThatCannotBeReadSaysWhyAndNothingIsImported) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "running as root, which reads a file of mode 000";
    }
    putFile(dxfFolder() / "CORNERS.DXF", wallLine);
    ::chmod((dxfFolder() / "CORNERS.DXF").c_str(), 0);
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    // The count is taken from this session, so the check below does not depend on how many rows a
    // new block starts with.
    const int16 entitiesBefore = session.common().entityCount;
    std::string message, folderAfterMessage;
    runSteps(session, {
                          [&] { click(*engine.windowPointOfCommand("Import DXF")); },
                          [&] { doubleClick(entry(engine, "CORNERS.DXF")); },
                          [&] {
                              message = dialogText(engine);
                              // Space puts the message away, and the import goes back to the
                              // chooser. The next step finds it on the same folder.
                              press(SDLK_SPACE);
                          },
                          [&] {
                              folderAfterMessage = folderShown(engine);
                              // Without this the import would go on asking for a file; Escape ends
                              // it.
                              press(SDLK_ESCAPE);
                          },
                      });
    ::chmod((dxfFolder() / "CORNERS.DXF").c_str(), 0644);
    // The message gives the DOS path, as the user sees it in the chooser, and the system's own
    // reason.
    EXPECT_EQ(message, "The file C:\\QUELMAR\\DXF\\CORNERS.DXF cannot be read: Permission denied");
    EXPECT_EQ(folderAfterMessage, "C:\\QUELMAR\\DXF");
    EXPECT_EQ(session.common().entityCount, entitiesBefore);
    EXPECT_FALSE(engine.chooserShown());
    EXPECT_FALSE(engine.dialogShown());
}

// The keys alone: up a folder and back, into a subfolder, to its last file.
TEST_F(FileChooserWindowTest, TheKeysMoveThroughTheFoldersAndTakeAFile) {
    // The lower-case extension must still pass the DXF filter. ANOTHER.DXF sorts before this file,
    // so the End key has something to skip.
    putFile(dxfFolder() / "SUB/PART.dxf", wallLine);
    putFile(dxfFolder() / "SUB/ANOTHER.DXF", "0\nEOF\n");
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    std::vector<std::string> folders;
    // Called at the start of a step, it notes the folder that the key of the step before led to.
    const auto note = [&] { folders.push_back(folderShown(engine)); };
    const fs::path png = temp.root / "chooser.png";
    // Starts far from the limit checked below, so the test fails if the step that measures it
    // never gets that far.
    double selectedMarked = 1;
    runSteps(session, {
                          [&] { click(*engine.windowPointOfCommand("Import DXF")); },
                          [&] { press(SDLK_BACKSPACE); },
                          [&] {
                              note();
                              // After going up, the selection rests on the folder just left, so
                              // Enter alone leads back into DXF.
                              press(SDLK_RETURN); // on DXF, the folder it came up from
                          },
                          [&] {
                              note();
                              // On entering DXF the selection is on "..", the first entry, and SUB
                              // is the second.
                              press(SDLK_DOWN); // to SUB
                              press(SDLK_RETURN);
                          },
                          [&] {
                              note();
                              // The listing is now "..", ANOTHER.DXF, PART.dxf, and End goes to
                              // the last of them.
                              press(SDLK_END);
                          },
                          [&] {
                              // The selected row is marked in the screen shown.
                              engine.saveScreen(png);
                              const auto p = engine.windowPointOfChooserEntry("PART.dxf");
                              // When the entry is not shown, ASSERT leaves this step alone. The
                              // distance then keeps its first value of 1, and the check after the
                              // run fails too.
                              ASSERT_TRUE(p);
                              // The colour is taken from the saved picture, 8 pixels above the
                              // entry's point, and compared with the accent colour: the nearer to
                              // 0, the closer the match.
                              selectedMarked = distanceTo(pixelAt(png, {p->x, p->y - 8}), accent);
                              press(SDLK_RETURN);
                          },
                          [&] { press(SDLK_RETURN); }, // the named layers: the setting's No
                          [&] { press(SDLK_RETURN); }, // the calculated scale
                          [&] { press(SDLK_SPACE); },  // the summary read
                      });
    EXPECT_EQ(folders, (std::vector<std::string>{"C:\\QUELMAR", "C:\\QUELMAR\\DXF",
                                                 "C:\\QUELMAR\\DXF\\SUB"}));
    EXPECT_LT(selectedMarked, 0.05);
    // Level 1, because Enter took the No of a setting that was never turned on.
    expectImportedLine(session, 1);
}

// A typed name answers the name question; the folder question follows on the
// prompt line with the chooser's folder offered; a file that does not open
// is told why when the import asks again.
TEST_F(FileChooserWindowTest, ATypedNameThatDoesNotOpenIsToldWhyWhenAskedAgain) {
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    const int16 entitiesBefore = session.common().entityCount;
    std::string message;
    bool chooserAgain = false;
    runSteps(session, {
                          [&] { click(*engine.windowPointOfCommand("Import DXF")); },
                          [&] {
                              // Typed without an extension; the message checked below shows that
                              // .DXF was added to the name.
                              for (const char c : std::string("MISSING")) {
                                  typeCharacter(c);
                              }
                              press(SDLK_RETURN);
                          },
                          [&] { press(SDLK_RETURN); }, // the folder offered
                          [&] {
                              message = dialogText(engine);
                              press(SDLK_SPACE);
                          },
                          [&] {
                              // Noted before Escape closes the chooser. It proves that the import
                              // asked again after the message and did not simply end.
                              chooserAgain = engine.chooserShown().has_value();
                              press(SDLK_ESCAPE);
                          },
                      });
    EXPECT_EQ(message,
              "The file C:\\QUELMAR\\DXF\\MISSING.DXF cannot be read: No such file or directory");
    EXPECT_TRUE(chooserAgain);
    EXPECT_EQ(session.common().entityCount, entitiesBefore);
}

TEST_F(FileChooserWindowTest, TheWheelScrollsTheListingAndEscLeavesTheImport) {
    // F100 to F159, with "..", SUB and OTHER.DXF, make 63 entries, more than the window shows at
    // once.
    for (int i = 0; i < 60; ++i) {
        putFile(dxfFolder() / ("F" + std::to_string(100 + i) + ".DXF"), "0\nEOF\n");
    }
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    const int16 entitiesBefore = session.common().entityCount;
    std::size_t topAfterWheel = 0;
    // Starts as true, the value that fails, so a step that never ran cannot pass for a hidden
    // entry.
    bool lastShown = true;
    runSteps(session, {
                          [&] { click(*engine.windowPointOfCommand("Import DXF")); },
                          [&] {
                              lastShown = engine.windowPointOfChooserEntry("F159.DXF").has_value();
                              // Negative is down the listing. Two notches bring the first row from
                              // 0 to 6, which is three rows a notch.
                              wheel(-2);
                          },
                          [&] {
                              topAfterWheel = engine.chooserShown()->list.top();
                              press(SDLK_ESCAPE);
                          },
                      });
    EXPECT_FALSE(lastShown);
    EXPECT_EQ(topAfterWheel, 6u);
    EXPECT_EQ(session.common().entityCount, entitiesBefore);
}

// Export DXF into a subfolder chosen by pointer, under a typed name.
TEST_F(FileChooserWindowTest, ExportWritesTheTypedNameInTheFolderChosen) {
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    std::string offered, shown;
    runSteps(session, {
                          [&] { click(*engine.windowPointOfCommand("Export DXF")); },
                          [&] {
                              // The offered name is read before the folder changes and before
                              // typing replaces it.
                              offered = engine.chooserShown()->name.line;
                              // A double click on a folder opens it and leaves the chooser waiting
                              // for a name; on a file it gives the answer.
                              doubleClick(entry(engine, "SUB"));
                          },
                          [&] {
                              // The typed characters take the place of the offered name and are
                              // not added to it: the result is PLAN.DXF, not EXPORT.DXFPLAN.DXF.
                              // An extension that was typed is not added a second time.
                              for (const char c : std::string("PLAN.DXF")) {
                                  typeCharacter(c);
                              }
                              press(SDLK_RETURN);
                          },
                          [&] {
                              shown = dialogText(engine);
                              press(SDLK_SPACE);
                          },
                      });
    EXPECT_EQ(offered, "EXPORT.DXF");
    EXPECT_EQ(shown, "The drawing was exported to C:\\QUELMAR\\DXF\\SUB\\PLAN.DXF");
    // EOF is the closing entry of a DXF file, so finding it shows that the export wrote more than
    // an empty file.
    EXPECT_NE(fileBytes(dxfFolder() / "SUB/PLAN.DXF").find("EOF"), std::string::npos);
    // Nothing may be left under the offered name in the folder where the chooser began.
    EXPECT_FALSE(fs::exists(dxfFolder() / "EXPORT.DXF"));
}

TEST_F(FileChooserWindowTest, PlotCancelledWritesNothing) {
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    std::string folder;
    runSteps(session, {
                          [&] { click(*engine.windowPointOfCommand("Plot to PDF")); },
                          [&] {
                              // The plot starts in QUELMAR itself, where the import and export
                              // start in its DXF folder.
                              folder = folderShown(engine);
                              // The button is found by laying the chooser out again over the
                              // engine's current drawing area, so the test holds no fixed pixel
                              // positions.
                              const PixelRect cancel =
                                  layoutFileChooser(engine.screenLayout().drawing).cancel;
                              // The middle of the button, the point farthest from its edges.
                              click({cancel.x + cancel.w / 2, cancel.y + cancel.h / 2});
                          },
                      });
    EXPECT_EQ(folder, "C:\\QUELMAR");
    EXPECT_FALSE(fs::exists(temp.root / "C/QUELMAR/PLOT.PDF"));
    EXPECT_FALSE(engine.chooserShown());
}

} // namespace
} // namespace quelmar

// The window session end to end: a virtual X display started by the test, the
// window engine fed with synthetic SDL events from its idle hook, and the
// outcome read from the entity table, the state file and the screen.

#include "tests/window/window_session_fixture.h"

// The font and desktop-bus libraries keep caches for the life of the process,
// which the leak checker of the sanitizer build would report; our own leaks
// are still reported.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by its C name, so it has to stay extern "C" and outside
    // the namespace. Each "leak:" line drops the reports whose stack passes through a module of
    // that name. The lines are separated by newlines in one string.
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}

namespace quelmar {
namespace {

using namespace window_testing;

// The end points of one line entity, in millimetres, as the entity table holds them.
struct Line {
    float x1, y1, x2, y2;
};

// Reads columns 2 to 5 of the row. The entity class in column 1 is not looked at, so the caller
// must know that the row holds a line; the columns of an arc would come back as meaningless
// coordinates.
Line lineRow(const CommonBlock& c, int row) {
    return {c.entities.real(row, 2), c.entities.real(row, 3), c.entities.real(row, 4),
            c.entities.real(row, 5)};
}

// A new installation's block already counts 10 entities, so a box of four sides makes 14 and lies
// in rows 10 to 13. The ASSERT leaves this helper alone: the calling test goes on after a wrong
// count, with the failure recorded.
void expectBox(const CommonBlock& c) {
    ASSERT_EQ(c.entityCount, 14);
    // The sides in the order the command writes them, each starting where the one before ended:
    // along the bottom, up the right side, back along the top and down the left side. A change of
    // that order fails here even if the picture looks the same.
    const Line sides[] = {
        {100, 100, 300, 100}, {300, 100, 300, 200}, {300, 200, 100, 200}, {100, 200, 100, 100}};
    for (int i = 0; i < 4; ++i) {
        const Line got = lineRow(c, 10 + i);
        // The ends are compared exactly, with no tolerance. Packing them into arrays makes a
        // failure print the four numbers of the row together.
        EXPECT_EQ((std::array<float, 4>{got.x1, got.y1, got.x2, got.y2}),
                  (std::array<float, 4>{sides[i].x1, sides[i].y1, sides[i].x2, sides[i].y2}))
            << "row " << 10 + i;
    }
}

// The box is checked in three places: the block in memory and the saved picture after the first
// session, the state file, and then the picture and count of a second session on the same data
// root.
TEST_F(WindowSessionTest, ABoxFromTheMenuIsDrawnShownSavedAndThereAgainNextTime) {
    const fs::path screen = temp.root / "screen.png";
    SDL_Point edge{}, inside{}, outside{};
    // Starts at a value that the check for 0 rejects, so the test cannot pass if the step that
    // reads the count never runs.
    std::size_t temporaries = 99;
    {
        // The braces end the first session before the second one opens on the same data root
        // further down.
        WindowSession session(options());
        WindowEngine& engine = session.engine();
        // Corners at (100, 100) and (300, 200) mm.
        runSteps(session, afterABox(session, {
                                                 [&] {
                                                     // The picture is taken while the window is still
                                                     // open. The pixel positions are worked out in the
                                                     // same step, so they belong to the view that the
                                                     // picture shows, and are used after the window has
                                                     // gone.
                                                     engine.saveScreen(screen);
                                                     temporaries = engine.temporaryCount();
                                                     // The middle of the right side, which runs from
                                                     // (300, 100) to (300, 200). The two points that
                                                     // follow lie at the same height, 100 mm to the left
                                                     // inside the box and 100 mm to the right outside it.
                                                     edge = at(session, 300, 150);
                                                     inside = at(session, 200, 150);
                                                     outside = at(session, 400, 150);
                                                     closeWindow(); // while the box command waits
                                                 },
                                             }));
        expectBox(session.common());
        // Closing the window led the box command out through its exit.
        EXPECT_EQ(session.common().functionName, "EXIT");
    }
    EXPECT_TRUE(penNear(screen, edge, 1));
    // The box is an outline: the points on both sides of its edge keep the background colour.
    // Without these two checks a filled area would pass as well.
    EXPECT_LT(distanceTo(pixelAt(screen, inside), drawingBackground), 0.05);
    EXPECT_LT(distanceTo(pixelAt(screen, outside), drawingBackground), 0.05);
    EXPECT_EQ(temporaries, 0u);

    // The block starts as that of a new installation with 10 entities, so the 14 that expectBox
    // asks for can come from nowhere but the file.
    CommonBlock saved = newInstallationBlock();
    EngineWindow window;
    DraftingSettings drafting;
    readStateFile(stateFilePath(temp.root), saved, window, drafting);
    expectBox(saved);

    const fs::path again = temp.root / "again.png";
    // Opened with the same options, hence the same data root. It draws nothing itself: whatever it
    // shows was loaded at its start.
    WindowSession next(options());
    int16 entityCount = 0;
    runSteps(next, {[&] {
                 // Read inside the step, while the window runs, so that the count and the picture
                 // describe the same moment.
                 entityCount = next.common().entityCount;
                 next.engine().saveScreen(again);
                 edge = at(next, 300, 150);
             }});
    EXPECT_EQ(entityCount, 14);
    EXPECT_TRUE(penNear(again, edge, 1));
}

TEST_F(WindowSessionTest, TheKeyboardReachesTheMenuTheWheelZoomsAndAChoiceHandsOver) {
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    EngineWindow zoomed{};
    // "unset" is no function name of the program, so a step that never ran shows up in the final
    // comparison.
    std::string running, atHost = "unset";
    int16 function = 0;
    SDL_Point pointer{};
    EnginePoint underPointer{};
    // What a step sends is handled before the next step runs, which is why sending and looking are
    // in separate steps throughout. Here a command is started from the keyboard, the view is
    // zoomed while it runs, and another menu entry is then chosen without leaving the command
    // first.
    runSteps(session, {
                          [&] { press(SDLK_RETURN); }, // the host highlights the first entry
                          [&] {
                              pointer = at(session, 500, 200);
                              moveTo(pointer);
                              wheel(1);
                          },
                          [&] {
                              // The view is read before the keys are sent, since it has to show
                              // the wheel's effect alone. The point is asked for at the same pixel
                              // as before the zoom.
                              zoomed = engine.visibleWindow();
                              underPointer = engine.enginePointAt(pointer);
                              // F12 takes the keyboard to the menu while the command is waiting;
                              // Down and Return then choose an entry there, and the running
                              // command gives way to it.
                              press(SDLK_F12);
                              press(SDLK_DOWN);
                              press(SDLK_RETURN);
                          },
                          [&] {
                              // The module and its function have to be read before the right
                              // click, because the click ends the command and the next step
                              // already finds the host.
                              running = session.common().moduleName;
                              function = session.common().subCommand;
                              rightClick(at(session, 400, 285)); // button 2 leaves
                          },
                          [&] { atHost = session.common().functionName; },
                      });
    // One step in about the pointer: each side of the window at start nearer to
    // it by the square root of two, and the point under it stays.
    const EngineWindow start = startWindow(newInstallationBlock());
    // One wheel step divides each side by the square root of two: a side of 8000 units becomes
    // 5656.85. The window is held in whole units, so the tolerance of 2 leaves room for rounding
    // at both ends.
    EXPECT_NEAR(zoomed.xMax - zoomed.xMin, (start.xMax - start.xMin) / std::sqrt(2.0), 2);
    EXPECT_NEAR(zoomed.yMax - zoomed.yMin, (start.yMax - start.yMin) / std::sqrt(2.0), 2);
    // A pixel covers several engine units, so the point under the pointer can be compared with the
    // one aimed at only within a tolerance, here 30 units.
    EXPECT_NEAR(underPointer.x, units(session, 500), 30);
    EXPECT_NEAR(underPointer.y, units(session, 200), 30);
    EXPECT_EQ(running, "TRACR");
    EXPECT_EQ(function, 1);
    EXPECT_EQ(atHost, "EXIT LINE");
}

// No command is started in this test, so the view keys and the wheel are handled with the host in
// control. The last check makes sure that it stayed so.
TEST_F(WindowSessionTest, BetweenProgramsTheWheelAndTheDigitKeysMoveTheView) {
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    // Taken before the first step, so it is the view the session opened with, against which the
    // later ones are compared.
    const EngineWindow start = engine.visibleWindow();
    std::vector<EngineWindow> seen;
    std::vector<std::string> notes;
    SDL_Point pointer{};
    EnginePoint underPointer{};
    bool crosshairAtPointer = false;
    // Adds one view and one note under the same index. The six looks are: after the wheel in,
    // after the wheel out, after Home, after three keys 1, after the fourth 1 and after x.
    const auto look = [&] {
        seen.push_back(engine.visibleWindow());
        notes.push_back(engine.noteShown());
    };
    runSteps(session, {
                          [&] {
                              pointer = at(session, 200, 150);
                              moveTo(pointer);
                              wheel(1);
                          },
                          [&] {
                              // The look comes before wheel(-1), so seen[0] holds the view zoomed
                              // in and seen[1] the view after the step back.
                              look();
                              underPointer = engine.enginePointAt(pointer);
                              wheel(-1);
                          },
                          [&] {
                              look();
                              // A zoom about the centre moves the drawing under a pointer that
                              // stands still. A crosshair kept at its old drawing point would
                              // leave the pointer's pixel here, which a wheel zoom would not
                              // reveal. This view is not recorded by look; the picture in the next
                              // step is its check.
                              typeCharacter('7'); // about the centre, not the pointer
                          },
                          [&] {
                              const fs::path png = temp.root / "zoomed.png";
                              // The pixel looked at shares the pointer's column but lies 5 pixels
                              // from the top, far from the pointer itself, so the upright must
                              // reach up there to be seen.
                              engine.saveScreen(png);
                              // The crosshair's upright runs through the pointer.
                              crosshairAtPointer = distanceTo(pixelAt(png, {pointer.x, 5}),
                                                              drawingBackground) > 0.05;
                              press(SDLK_HOME);
                          },
                          [&] {
                              look();
                              // The three keys go out in one step, so only the view after the last
                              // of them is recorded.
                              for (int i = 0; i < 3; ++i) {
                                  typeCharacter('1'); // out to all of the engine's range
                              }
                          },
                          [&] {
                              look();
                              typeCharacter('1'); // nothing more to show
                          },
                          [&] {
                              look();
                              typeCharacter('x');
                          },
                          look,
                      });
    // Stops the test before the indexing below if a step was not reached. The notes are pushed
    // together with the views, so this guards them too.
    ASSERT_EQ(seen.size(), 6u);
    // The wheel zooms about the pointer: the point under it stays.
    EXPECT_LT(seen[0].xMax - seen[0].xMin, start.xMax - start.xMin);
    // The pointer was over (200, 150) mm before the zoom and has not moved on the screen, so it
    // must still be over that point, within the size of a pixel.
    EXPECT_NEAR(underPointer.x, units(session, 200), 30);
    EXPECT_NEAR(underPointer.y, units(session, 150), 30);
    EXPECT_EQ(seen[1], start) << "one step out undoes one step in exactly";
    EXPECT_TRUE(crosshairAtPointer);
    const EngineWindow sheet = wholeSheetWindow(session.common());
    EXPECT_EQ(seen[2], sheet) << "Home shows the whole sheet";
    // The whole-sheet view starts left of 0 and ends right of the sheet's largest x, so both
    // upright edges of the sheet lie inside the window, not on its border.
    EXPECT_LT(sheet.xMin, 0);
    EXPECT_GT(sheet.xMax, units(session, session.common().sheetMaxX));
    // This is the full range of a 16-bit coordinate. The empty note beside it shows that no
    // refusal was standing after the third key; the fourth finds no room, leaves the view alone
    // and is noted as refused.
    EXPECT_EQ(seen[3], (EngineWindow{-32768, -32768, 32767, 32767}));
    EXPECT_EQ(notes[3], "");
    EXPECT_EQ(seen[4], seen[3]);
    EXPECT_EQ(notes[4], "Key 1 refused");
    // The key x leaves the view as it was, and the module name is still that of a new block.
    EXPECT_EQ(seen[5], seen[3]);
    EXPECT_EQ(session.common().moduleName, newInstallationBlock().moduleName)
        << "no program was started";
}

TEST_F(WindowSessionTest, AnExitCodeIsShownAsItsMessageUntilAKey) {
    // One row left: the box command fills the table with its first line.
    CommonBlock almostFull = newInstallationBlock();
    // The box needs four rows and finds one. Its first line takes the count to the capacity, and
    // the command cannot store the second.
    almostFull.entityCount = static_cast<int16>(almostFull.entityCapacity - 1);
    // The file has to be written before the session is made, since the session loads its drawing
    // from it at the start.
    writeStateFile(stateFilePath(temp.root), almostFull, startWindow(almostFull), {});
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    std::string shown;
    bool goneAfterKey = false;
    runSteps(session, afterABox(session, {
                                             [&] {
                                                 // Without a dialog the text becomes empty, so the
                                                 // comparison below fails with a readable difference,
                                                 // where reading the absent value would be undefined.
                                                 shown = engine.dialogShown()
                                                             ? engine.dialogShown()->text
                                                             : "";
                                                 press(SDLK_SPACE);
                                             },
                                             [&] { goneAfterKey = !engine.dialogShown(); },
                                         }));
    EXPECT_EQ(shown, "QUELMAR's Database is Full. Try saving drawing or make more use of symbols.");
    EXPECT_TRUE(goneAfterKey);
    // The code has been cleared by the time the message is gone, so the same message is not due
    // again.
    EXPECT_EQ(session.common().exitCode, 0);
}

// A Ctrl shortcut while the message waits for its key answers it and acts:
// no second key is needed, and none is lost.
TEST_F(WindowSessionTest, AShortcutAnswersAMessageAndActsAtOnce) {
    CommonBlock almostFull = newInstallationBlock();
    almostFull.entityCount = static_cast<int16>(almostFull.entityCapacity - 1);
    writeStateFile(stateFilePath(temp.root), almostFull, startWindow(almostFull), {});
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    // Each flag starts at the value that fails its check, so both steps must have run for the test
    // to pass.
    bool shownBefore = false, shownAfter = true;
    runSteps(session, afterABox(session, {
                                             [&] {
                                                 shownBefore = engine.dialogShown().has_value();
                                                 // The one key press has two effects to check: the
                                                 // message goes, and the undo is done by the next
                                                 // step.
                                                 pressWithCtrl(SDLK_z);
                                             },
                                             [&] { shownAfter = engine.dialogShown().has_value(); },
                                         }));
    EXPECT_TRUE(shownBefore);
    EXPECT_FALSE(shownAfter) << "the shortcut answered the message";
    // The box's first line had brought the count up to the capacity. Undo takes it back to one
    // less, the count the saved session came with.
    EXPECT_EQ(session.common().entityCount, almostFull.entityCount) << "and the undo was done";
}

TEST_F(WindowSessionTest, AnUnreadableStateFileIsReportedAndKeptAside) {
    // Plain text in place of a state file: the session must still open, with the drawing of a new
    // installation.
    putFile(stateFilePath(temp.root), "no session in here");
    WindowSession session(options());
    std::string shown;
    runSteps(session, {[&] {
                 const auto& dialog = session.engine().dialogShown();
                 shown = dialog ? dialog->text : "";
                 press(SDLK_RETURN);
             }});
    // Searching backwards from position 0 can match at position 0 only, so this asks whether the
    // text starts with these words. What follows them is left open, and is printed if the check
    // fails.
    EXPECT_EQ(shown.rfind("The saved session could not be read", 0), 0u) << shown;
    EXPECT_TRUE(fs::exists(stateFilePath(temp.root).string() + ".unreadable"));
    // The 10 entities of a new installation: nothing was taken from the file.
    EXPECT_EQ(session.common().entityCount, 10);
}

TEST_F(WindowSessionTest, TheHostGivesItsOwnMarkerAndSelectorsToASavedBlock) {
    CommonBlock saved = newInstallationBlock();
    // Both values differ from what the host uses: the marker is in lower case and the selector is
    // an arbitrary number. If the host kept them from the file, the box command could not work as
    // checked below.
    saved.hostMarker = "quelmar";
    saved.selReadInput = 99;
    writeStateFile(stateFilePath(temp.root), saved, startWindow(saved), {});
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    std::string module;
    runSteps(session, {
                          [&] { click(*engine.windowPointOfCommand("Box")); },
                          [&] {
                              // Read while the command waits for its first corner. The key bar
                              // counts its keys from 0, so index 9 is F10, which ends the command.
                              module = session.common().moduleName;
                              click(engine.windowPointOfFunctionKey(9)); // F10 on the key bar
                          },
                      });
    // The box command passed its marker test and read its input.
    EXPECT_EQ(module, "RECTNG");
    // The command ended in the ordinary way, by its exit, and the block carries the host's own
    // marker again instead of the saved one.
    EXPECT_EQ(session.common().functionName, "EXIT");
    EXPECT_EQ(session.common().hostMarker, "QUELMAR");
}

// The box's right side at (300, 150) mm, and a point of the status line.
struct Looks {
    // Taken from the picture and not from the table, so an undo that changes the table without a
    // redraw is noticed.
    bool boxShown = false;
    // True if something other than the bare panel colour is painted near the left end of the
    // status line.
    bool noteShown = false;
    // The table's count at the moment of the picture, so that both can be compared as a pair.
    int16 entityCount = 0;
};

TEST_F(WindowSessionTest, CtrlZTakesACommandBackCtrlYGivesItAgainAndSoDoTheMenuEntries) {
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    std::vector<Looks> seen;
    // The name becomes the picture's file name, so each look leaves its own file in the test's
    // folder.
    const auto look = [&](const char* name) {
        const fs::path png = temp.root / (std::string(name) + ".png");
        engine.saveScreen(png);
        const PixelRect status = engine.screenLayout().statusLine;
        seen.push_back({penNear(png, at(session, 300, 150), 1),
                        distanceTo(pixelAt(png, {status.x + 2, status.y + status.h / 2}),
                                   panelBackground) > 0.1,
                        session.common().entityCount});
    };
    // The looks come out in this order: nothing to undo, undone by key, redone by key, undone by
    // the menu, redone by the menu. Each look is taken before its step sends the next command, so
    // it shows the result of the one before.
    runSteps(session, {
                          [&] { pressWithCtrl(SDLK_z); }, // nothing to undo yet
                          [&] {
                              look("nothing");
                              click(*engine.windowPointOfCommand("Box"));
                          },
                          [&] { click(at(session, 100, 100)); },
                          [&] { click(at(session, 300, 200)); },
                          [&] { pressWithCtrl(SDLK_z); }, // while the box command waits
                          [&] {
                              look("undone");
                              pressWithCtrl(SDLK_y);
                          },
                          [&] {
                              look("redone");
                              click(*engine.windowPointOfCommand("Undo"));
                          },
                          [&] {
                              look("undone by the menu");
                              click(*engine.windowPointOfCommand("Redo"));
                          },
                          [&] { look("redone by the menu"); },
                      });
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_TRUE(seen[0].noteShown) << "nothing to undo is told";
    EXPECT_EQ(engine.noteShown(), "");
    // One undo takes the whole box, from 14 entities to 10, and not a side at a time; one redo
    // brings the four back. The first pair is the empty drawing, where undo had nothing to do.
    const std::vector<std::pair<bool, int16>> shown = {
        {false, 10}, {false, 10}, {true, 14}, {false, 10}, {true, 14}};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(std::make_pair(seen[i].boxShown, seen[i].entityCount), shown[i]) << "look " << i;
    }
    // An undo that did its work leaves no note; only the first one, with nothing to take back,
    // wrote to the status line.
    EXPECT_FALSE(seen[1].noteShown);
    EXPECT_EQ(session.common().functionName, "EXIT") << "the box command was led out first";
}

// Sends the characters one by one and then Return, as an answer on the prompt line. An empty
// string sends just the Return, which takes whatever answer is offered.
void typeLine(const std::string& characters) {
    for (const char c : characters) {
        typeCharacter(c);
    }
    press(SDLK_RETURN);
}

TEST_F(WindowSessionTest, CtrlSSavesUnderATitleCtrlNStartsAnewAndCtrlOOpensItAgain) {
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    std::vector<bool> boxShown;
    std::vector<std::string> titles;
    bool listShown = false;
    const auto look = [&](const char* name) {
        const fs::path png = temp.root / (std::string(name) + ".png");
        engine.saveScreen(png);
        boxShown.push_back(penNear(png, at(session, 300, 150), 1));
        titles.push_back(engine.windowTitle());
    };
    // The looks follow the drawing's life: drawn and unsaved, saved as HOUSE, replaced by an empty
    // drawing, and opened again from the list.
    runSteps(session,
             {
                 [&] { click(*engine.windowPointOfCommand("Box")); },
                 [&] { click(at(session, 100, 100)); },
                 [&] { click(at(session, 300, 200)); },
                 [&] { pressWithCtrl(SDLK_s); }, // leads the box command out, then asks
                 [&] {
                     // The save is already asking for a title here, and the box is still on the
                     // screen behind the question.
                     look("drawn");
                     typeLine("HOUSE");
                 },
                 [&] {
                     look("saved");
                     pressWithCtrl(SDLK_n);
                 },
                 [&] {
                     look("new");
                     pressWithCtrl(SDLK_o);
                 },
                 [&] {
                     // The list of the job's drawings lies over the drawing.
                     const fs::path png = temp.root / "list.png";
                     engine.saveScreen(png);
                     // The text window divides the drawing area into 80 columns and 25 rows. This
                     // aims three columns in and one and a half rows down, the middle of the
                     // second row: with an area of 800 by 500 pixels, cells are 10 by 20 and the
                     // point is (30, 30).
                     const SDL_Point firstRow{engine.screenLayout().drawing.w / 80 * 3,
                                              engine.screenLayout().drawing.h / 25 * 3 / 2};
                     listShown = distanceTo(pixelAt(png, firstRow), drawingBackground) > 0.1;
                     // Answers the list with the number of the saved drawing, the same 2 that
                     // names its file 2.DRW.
                     typeLine("2");
                 },
                 [&] { look("opened"); },
             });
    EXPECT_TRUE(listShown);
    EXPECT_EQ(boxShown, (std::vector<bool>{true, true, false, true}));
    // The asterisk marks changes not yet saved. Saving removes it and sets the title, a new
    // drawing starts without it, and opening HOUSE does not count as a change.
    EXPECT_EQ(titles, (std::vector<std::string>{"*Untitled - Quelmar", "HOUSE - Quelmar",
                                                "Untitled - Quelmar", "HOUSE - Quelmar"}));
    EXPECT_EQ(session.common().entityCount, 14);
    EXPECT_TRUE(fs::exists(temp.root / "C/QUELMAR/USERS/USER1/JOB1/2.DRW"));
}

// A title answered with blanks would write a record whose blank name marks a
// free record: Save refuses it, says so, and the drawing stays unsaved.
TEST_F(WindowSessionTest, CtrlSRefusesABlankTitleAndSaysWhatToDo) {
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    std::string shown, title;
    runSteps(session, afterABox(session, {
                                             [&] { pressWithCtrl(SDLK_s); },
                                             [&] { typeLine("   "); },
                                             [&] {
                                                 // The message is read before Return answers it;
                                                 // afterwards there would be no dialog to read.
                                                 shown = dialogText(engine);
                                                 press(SDLK_RETURN);
                                             },
                                             [&] { title = engine.windowTitle(); },
                                         }));
    EXPECT_EQ(shown, blankTitleRefused);
    // The title still has its asterisk, so the drawing counts as unsaved, and no DIRECT.DAT was
    // made in the job's folder.
    EXPECT_EQ(title, "*Untitled - Quelmar");
    EXPECT_FALSE(fs::exists(temp.root / "C/QUELMAR/USERS/USER1/JOB1/DIRECT.DAT"));
}

// A Save killed once its drawing file was whole aside: the window's next start
// finishes it and says so.
TEST_F(WindowSessionTest, TheStartFinishesASaveThatWasCutOffAndSaysSo) {
    CommonBlock drawing = testing_support::fortyUnitsBlock();
    // Two lines in rows 10 and 11, behind the 10 entities that the block brings along, which makes
    // the count 12.
    for (int i = 0; i < 2; ++i) {
        writeLine(drawing.entities, 10 + i,
                  {{entityClass::line, 1, 1, 1, 0, 1}, {10, 10}, {50, 50}});
    }
    drawing.entityCount = 12;
    prepareInstallation(temp.root, drawing);
    // The test only makes sense if the save really was cut off, so this and the check that 2.DRW
    // is not there yet are ASSERTs: they establish the state that the start has to repair.
    ASSERT_TRUE(testing_support::saveKilledAt(temp.root, drawing, "HOUSE", "SLOT 2", 1));
    const fs::path job = temp.root / "C/QUELMAR/USERS/USER1/JOB1";
    ASSERT_FALSE(fs::exists(job / "2.DRW")) << "killed before the file took its place";

    WindowSession session(options());
    std::string shown;
    runSteps(session, {[&] {
                 shown = dialogText(session.engine());
                 press(SDLK_RETURN);
             }});
    EXPECT_EQ(shown, "The save of HOUSE was cut off and has now been finished.");
    // The finished file holds the 12 entity rows at 20 bytes each, 240 bytes, so the drawing is
    // complete and not cut short.
    EXPECT_EQ(fs::file_size(job / "2.DRW"), 12u * 20u);
    // Nothing may be left in IMPORT.LCK once the save has been finished.
    EXPECT_TRUE(fileBytes(job / "IMPORT.LCK").empty());
}

TEST_F(WindowSessionTest, HomeShowsTheWholeSheetAgainAndARefusedKeyIsNoted) {
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    std::vector<bool> boxShown;
    std::string note;
    bool noteOnStatusLine = false;
    // At a close-up the box's edge can lie outside the drawing area, where its pixel would belong
    // to a panel or to no part of the picture. The contains test comes first, so in that case the
    // picture is not read and the box counts as not shown.
    const auto look = [&](const char* name) {
        const fs::path png = temp.root / (std::string(name) + ".png");
        engine.saveScreen(png);
        const SDL_Point edge = at(session, 300, 150);
        const PixelRect d = engine.screenLayout().drawing;
        boxShown.push_back(d.contains(edge.x, edge.y) && penNear(png, edge, 1));
    };
    runSteps(session,
             afterABox(session, {
                                    [&] {
                                        typeCharacter('1'); // beyond the engine's range: refused
                                    },
                                    [&] {
                                        // Both the engine's text and the pixels are checked, since
                                        // a note could be kept without being painted.
                                        note = engine.noteShown();
                                        const fs::path png = temp.root / "refused.png";
                                        engine.saveScreen(png);
                                        const PixelRect status = engine.screenLayout().statusLine;
                                        noteOnStatusLine =
                                            distanceTo(pixelAt(png, {status.x + 2, status.y + 3}),
                                                       panelBackground) > 0.1;
                                        // The box command is left before the view is tested, so
                                        // the zooms that follow happen with the host in control.
                                        click(engine.windowPointOfFunctionKey(9)); // F10 leaves
                                    },
                                    [&] {
                                        // Six steps of the square root of two make a factor of 8
                                        // about this point. A view 800 mm wide shrinks to 100 mm,
                                        // and the box's edge, 450 mm to the left of the pointer,
                                        // falls outside it.
                                        moveTo(at(session, 750, 525));
                                        for (int i = 0; i < 6; ++i) {
                                            wheel(1);
                                        }
                                    },
                                    [&] {
                                        look("close up");
                                        press(SDLK_HOME);
                                    },
                                    [&] {
                                        look("home");
                                        // The close-up is made a second time so that the menu
                                        // entry has to bring the sheet back by itself, not find it
                                        // there from Home.
                                        moveTo(at(session, 750, 525));
                                        for (int i = 0; i < 6; ++i) {
                                            wheel(1);
                                        }
                                    },
                                    [&] {
                                        look("close up again");
                                        click(*engine.windowPointOfCommand("Whole sheet"));
                                    },
                                    [&] { look("whole sheet"); },
                                }));
    EXPECT_EQ(note, "Key 1 refused");
    EXPECT_TRUE(noteOnStatusLine);
    // The box is out of sight in both close-ups and back after Home and after the menu entry.
    EXPECT_EQ(boxShown, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(engine.visibleWindow(), wholeSheetWindow(session.common()));
}

TEST_F(WindowSessionTest, ADrawingImportedAtItsCalculatedScaleLiesInsideTheSheetInTheWholeView) {
    // A LINE from (0, 0) to (780, 560): at the calculated scale 1 it runs from
    // (50, 50) to (830, 610) mm, the farthest the import places a drawing.
    fs::create_directories(temp.root / "C/QUELMAR/DXF");
    // A DXF file is pairs of lines, a group code and its value: 8 is the layer, 10 and 20 are the
    // start of the line, 11 and 21 its end. One entity on layer 0 is enough here.
    putFile(temp.root / "C/QUELMAR/DXF/CORNERS.DXF",
            "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n780\n21\n560\n"
            "0\nENDSEC\n0\nEOF\n");
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    const fs::path png = temp.root / "imported.png";
    // One step for each question of the import, since an answer can be given only once its
    // question is up. The final Home sets the view in which the picture is measured.
    runSteps(session, {
                          [&] { click(*engine.windowPointOfCommand("Import DXF")); },
                          [&] { typeLine("CORNERS"); },
                          [&] { typeLine("C:\\QUELMAR\\DXF"); },
                          [&] { press(SDLK_RETURN); }, // named layers: the setting's No
                          [&] { press(SDLK_RETURN); }, // the calculated scale
                          [&] { press(SDLK_SPACE); },  // the summary read
                          [&] { press(SDLK_HOME); },
                          [&] { engine.saveScreen(png); },
                      });
    // The 10 entities of a new installation and the one imported line.
    ASSERT_EQ(session.common().entityCount, 11);
    const PixelRect area = engine.screenLayout().drawing;
    // The positions are worked out after the run, in the view that Home left, which is also the
    // view of the picture.
    const SDL_Point start = at(session, 50, 50), end = at(session, 830, 610);
    const SDL_Point lowerLeft = at(session, 0, 0), upperRight = at(session, 880, 660);
    for (const SDL_Point& p : {start, end, lowerLeft, upperRight}) {
        EXPECT_TRUE(area.contains(p.x, p.y)) << p.x << ", " << p.y;
    }
    // Two points on the imported line, 1 mm in x from its ends. The line rises 560 over 780, so at
    // x = 51 it stands at y = 50.718, and at x = 829 at y = 609.282.
    EXPECT_TRUE(penNear(png, at(session, 51, 50 + 560.0 / 780), 1));
    EXPECT_TRUE(penNear(png, at(session, 829, 610 - 560.0 / 780), 1));
    // The sheet's edge is drawn, and the drawing lies within it.
    const auto edgeNear = [&](SDL_Point p) {
        // Looks at the pixel and its four direct neighbours, so a position that rounds to the
        // pixel beside a thin edge still finds it, whether the edge is upright or level.
        for (int d = -1; d <= 1; ++d) {
            if (distanceTo(pixelAt(png, {p.x + d, p.y}), sheetEdge) < 0.1 ||
                distanceTo(pixelAt(png, {p.x, p.y + d}), sheetEdge) < 0.1) {
                return true;
            }
        }
        return false;
    };
    // The middles of the left, right, top and bottom edges of a sheet of 880 by 660 mm, in this
    // order.
    EXPECT_TRUE(edgeNear(at(session, 0, 330)));
    EXPECT_TRUE(edgeNear(at(session, 880, 330)));
    EXPECT_TRUE(edgeNear(at(session, 440, 660)));
    EXPECT_TRUE(edgeNear(at(session, 440, 0)));
    // The imported line passes through this point, halfway between (50, 50) and (830, 610). The
    // check thus also shows that edgeNear does not take a drawn line for the sheet's edge.
    EXPECT_FALSE(edgeNear(at(session, 440, 330)));
    // Window y grows downwards, so the sheet's lower left corner has the larger y and its upper
    // right corner the smaller one.
    EXPECT_LT(lowerLeft.x, start.x);
    EXPECT_GT(lowerLeft.y, start.y);
    EXPECT_GT(upperRight.x, end.x);
    EXPECT_LT(upperRight.y, end.y);
}

TEST_F(WindowSessionTest, F1AndTheKeysEntryShowTheKeysUntilTheNextKeyWhichDoesNothingElse) {
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    std::vector<bool> panelSeen, panelFlag;
    const auto look = [&](const char* name) {
        const fs::path png = temp.root / (std::string(name) + ".png");
        engine.saveScreen(png);
        const PixelRect d = engine.screenLayout().drawing;
        // Inside the panel's frame, away from its texts.
        panelSeen.push_back(distanceTo(pixelAt(png, {d.x + 17, d.y + d.h / 2}), drawingBackground) >
                            0.05);
        // What the engine says, beside what the picture shows. The two lists are compared below,
        // so a flag that changes without a repaint fails.
        panelFlag.push_back(engine.keysShown());
    };
    const EngineWindow start = engine.visibleWindow();
    EngineWindow afterClosingKey{};
    runSteps(session, {
                          [&] { press(SDLK_F1); },
                          [&] {
                              look("keys");
                              // The key 7 would zoom in if it got past the panel, so an unchanged
                              // view shows that the panel used it up.
                              typeCharacter('7'); // closes the panel, zooms nothing
                          },
                          [&] {
                              look("closed");
                              afterClosingKey = engine.visibleWindow();
                              click(*engine.windowPointOfCommand("Keys"));
                          },
                          [&] {
                              look("keys from the menu");
                              // The second time a click closes the panel, since a click has to
                              // answer it as well as a key.
                              click(at(session, 100, 100));
                          },
                          [&] { look("closed again"); },
                      });
    EXPECT_EQ(panelSeen, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(panelFlag, panelSeen);
    // The view after the closing key is exactly the one from before the panel opened.
    EXPECT_EQ(afterClosingKey, start);
}

// The Snaps panel opened from the menu while the box command waits: two snaps
// clicked on make the set and switch the running snap on, the status line shows
// it, and the next corner clicked near the first box's corner lands on it. The
// panel's clicks and the key that closes it are no corners.
TEST_F(WindowSessionTest, TheSnapsPanelSetsTheRunningSnapThatTheNextClickTakes) {
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    const fs::path png = temp.root / "snaps.png";
    const auto centre = [](const PixelRect& r) { return SDL_Point{r.x + r.w / 2, r.y + r.h / 2}; };
    bool opened = false, closed = false, panelPainted = false;
    DraftingSettings chosen;
    std::string status;
    runSteps(session,
             afterABox(session, {
                                    [&] { click(*engine.windowPointOfCommand("Snaps")); },
                                    [&] {
                                        opened = engine.snapsShown();
                                        const SnapsPanelLayout p = engine.snapsPanelShape();
                                        // The buttons stand in the order of snapLetters, so a
                                        // letter's position in that string is the index of its
                                        // button.
                                        click(centre(p.snaps[snapLetters.find('E')]));
                                        click(centre(p.snaps[snapLetters.find('X')]));
                                    },
                                    [&] {
                                        engine.saveScreen(png);
                                        const SnapsPanelLayout p = engine.snapsPanelShape();
                                        panelPainted =
                                            distanceTo(pixelAt(png, {p.box.x + 8, p.box.y + 8}),
                                                       drawingBackground) > 0.05;
                                        // A copy, taken while the panel is still open: the choice
                                        // takes effect at the click, not when the panel is closed.
                                        chosen = session.drafting();
                                        status = engine.runningSnapShown();
                                        press(SDLK_ESCAPE);
                                    },
                                    [&] {
                                        closed = !engine.snapsShown();
                                        // 2 mm off the first box's corner at (300, 200).
                                        click(at(session, 302, 198.5));
                                    },
                                    [&] { click(at(session, 400, 260)); },
                                }));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(panelPainted);
    EXPECT_TRUE(closed);
    // Each letter has its own bit, and the set is the two bits together. The running snap was
    // switched on by choosing, without a separate action.
    EXPECT_EQ(chosen.runningSnaps, *snapBit('E') | *snapBit('X'));
    EXPECT_EQ(chosen.runningSnapOn, 1);
    EXPECT_EQ(status, "SNAP E X");
    const CommonBlock& c = session.common();
    // Two boxes of four sides after the 10 entities. Had a click in the panel or the Escape been
    // taken as a corner, the second box would not have come out as checked below.
    ASSERT_EQ(c.entityCount, 18);
    // The snapped corner exactly; the other, far from every element, where clicked.
    const Line first = lineRow(c, 14);
    // The click was beside the corner, so an exact (300, 200) can come only from the snap. The
    // second corner is compared with a tolerance, because a click falls on a whole pixel.
    EXPECT_EQ((std::array<float, 2>{first.x1, first.y1}), (std::array<float, 2>{300, 200}));
    EXPECT_NEAR(first.x2, 400, 1.5);
    // The first side of a box is level, so its far end has exactly the snapped height.
    EXPECT_EQ(first.y2, 200);
    // Kept with the session.
    CommonBlock saved = newInstallationBlock();
    EngineWindow window;
    DraftingSettings drafting;
    readStateFile(stateFilePath(temp.root), saved, window, drafting);
    // The set and its switch are both in the state file, so the next session begins with the same
    // running snap.
    EXPECT_EQ(drafting.runningSnaps, chosen.runningSnaps);
    EXPECT_EQ(drafting.runningSnapOn, 1);
}

// From the keyboard: F11 opens the panel, a snap's letter puts it in and takes
// it out again (the emptied set switches the running snap off), Q with an
// empty set is refused, and a click outside the panel closes it without
// becoming the box's corner.
TEST_F(WindowSessionTest, TheSnapsPanelsLettersChangeTheSetAndAClickOutsideOnlyClosesIt) {
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    std::vector<std::string> status;
    std::vector<int16> on;
    // Records the status line's text and the switch together, after m, after M and after q.
    const auto look = [&] {
        status.push_back(engine.runningSnapShown());
        on.push_back(session.drafting().runningSnapOn);
    };
    std::string note;
    bool open = false, closed = false;
    runSteps(session, afterABox(session, {
                                             [&] { press(SDLK_F11); },
                                             [&] {
                                                 open = engine.snapsShown();
                                                 typeCharacter('m');
                                             },
                                             [&] {
                                                 look();
                                                 // The same letter in upper case: it has to take out
                                                 // what the lower-case one put in, so the case of a
                                                 // letter makes no difference.
                                                 typeCharacter('M');
                                             },
                                             [&] {
                                                 look();
                                                 typeCharacter('q');
                                             },
                                             [&] {
                                                 look();
                                                 note = engine.noteShown();
                                                 // A point that would be a valid corner. If the
                                                 // closing click went through to the command, the
                                                 // second box would start at (50, 50) and not at
                                                 // (400, 300).
                                                 click(at(session, 50, 50));
                                             },
                                             [&] {
                                                 closed = !engine.snapsShown();
                                                 click(at(session, 400, 300));
                                             },
                                             [&] { click(at(session, 500, 400)); },
                                         }));
    EXPECT_TRUE(open);
    EXPECT_EQ(status, (std::vector<std::string>{"SNAP M", "", ""}));
    // The switch follows the set: on with the first snap, off when the last is taken out, and
    // still off after the refused q.
    EXPECT_EQ(on, (std::vector<int16>{1, 0, 0}));
    EXPECT_EQ(note, "Key q refused");
    EXPECT_TRUE(closed);
    EXPECT_EQ(session.drafting().runningSnaps, 0);
    const CommonBlock& c = session.common();
    ASSERT_EQ(c.entityCount, 18);
    const Line first = lineRow(c, 14);
    // The first corner is the click after the panel had closed. With no running snap it lands
    // where clicked, within the rounding to a pixel.
    EXPECT_NEAR(first.x1, 400, 1.5);
    EXPECT_NEAR(first.y1, 300, 1.5);
}

TEST_F(WindowSessionTest, CtrlQQuitsWhileACommandRunsAndTheSessionIsSaved) {
    const fs::path screen = temp.root / "before.png";
    bool boxShown = false;
    {
        WindowSession session(options());
        WindowEngine& engine = session.engine();
        runSteps(session, afterABox(session, {
                                                 [&] {
                                                     // The picture has to be taken before Ctrl+Q is sent,
                                                     // since the window is gone afterwards.
                                                     engine.saveScreen(screen);
                                                     boxShown =
                                                         penNear(screen, at(session, 300, 150), 1);
                                                     pressWithCtrl(SDLK_q);
                                                 },
                                             }));
        EXPECT_EQ(session.common().functionName, "EXIT") << "the box command was led out";
    }
    // A count other than 0 would mean that the test had to close the window itself, so the
    // shortcut would not have worked.
    EXPECT_EQ(closedByTest, 0) << "the window closed on Ctrl+Q";
    EXPECT_TRUE(boxShown);
    CommonBlock saved = newInstallationBlock();
    EngineWindow window;
    DraftingSettings drafting;
    readStateFile(stateFilePath(temp.root), saved, window, drafting);
    expectBox(saved);
    // The text is looked for exactly as the program writes it, spelling included.
    EXPECT_NE(fileBytes(temp.root / "C/QUELMAR/user1.log").find("LOGED OFF"), std::string::npos);

    // A second session ends through the menu entry, with no command running, to cover the other
    // way out.
    WindowSession next(options());
    runSteps(next, {[&] { click(*next.engine().windowPointOfCommand("Quit")); }});
    EXPECT_EQ(closedByTest, 0) << "Quit in the menu closed the window";
}

TEST_F(WindowSessionTest, ANewInstallationNamesItsDataRootOnTheStatusLine) {
    // The folder is not made here, so the first start finds no installation in it. The space in
    // its name has to come through to the note unharmed.
    const fs::path root = temp.root / "fresh root";
    WindowSessionOptions fresh = options();
    fresh.dataRoot = root;
    std::vector<std::string> notes;
    bool shownOnStatusLine = false;
    // Two starts on one root: the first makes the installation and says so, the second finds it
    // and stays silent.
    for (int start = 0; start < 2; ++start) {
        WindowSession session(fresh);
        runSteps(session, {[&] {
                     notes.push_back(session.engine().noteShown());
                     const fs::path png = temp.root / "start.png";
                     session.engine().saveScreen(png);
                     const PixelRect status = session.engine().screenLayout().statusLine;
                     // Gathered over both starts. The second shows no note, so a plain assignment
                     // would overwrite the first result with false.
                     shownOnStatusLine =
                         shownOnStatusLine || distanceTo(pixelAt(png, {status.x + 2, status.y + 3}),
                                                         panelBackground) > 0.1;
                 }});
    }
    EXPECT_EQ(notes, (std::vector<std::string>{"New installation made in " + root.string(), ""}));
    EXPECT_TRUE(shownOnStatusLine);
}

// Splits at newlines and drops them. A last line without a newline is still returned, and an empty
// file gives an empty list.
std::vector<std::string> linesOf(const fs::path& file) {
    std::vector<std::string> lines;
    std::istringstream in(fileBytes(file));
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The name of a key as a script's key directive takes it.
std::string keyName(int code, int scan) {
    // The keys that have a name of their own. They are tried before the plain character, so the
    // space key is written as Space and not as a blank that a script could not show.
    static const char* const named[] = {"F1",    "F2",        "F3",    "F4",   "F5",  "F6",
                                        "F7",    "F8",        "F9",    "F10",  "Up",  "Down",
                                        "Left",  "Right",     "Home",  "PgUp", "End", "PgDn",
                                        "Enter", "Backspace", "Space", "Esc"};
    for (const char* name : named) {
        const auto key = pcKeyByName(name);
        // Code and scan must both agree, because a code alone does not tell special keys apart
        // from characters.
        if (key->code == code && key->scan == scan) {
            return name;
        }
    }
    // A key outside the list is written as its character: code 122 gives z.
    return std::string(1, static_cast<char>(code));
}

// The session script that gives the programs what the window gave them, read
// from the window's trace: its program starts, pointer events (in
// millimetres at `scale` engine units each), keys and prompt-line answers.
std::string replayScript(const std::vector<std::string>& trace, double scale) {
    std::string script;
    // True while the host is in control. A program start is written to the script only then:
    // programs that a command starts by itself are started again by the replayed command, and a
    // second "run" for them would be wrong.
    bool atHost = true;
    for (const std::string& line : trace) {
        std::istringstream words(line);
        std::string call;
        words >> call;
        if (call == "start") {
            std::string path;
            std::string function;
            words >> std::quoted(path) >> function;
            // Keeps what follows the last backslash and cuts the ending off: a path ending in
            // \TRACR.EXE with function 1 becomes "run TRACR 1". A path without a backslash is used
            // whole, since npos + 1 is 0.
            const auto name = path.substr(path.rfind('\\') + 1);
            const std::string program = name.substr(0, name.find(".EXE"));
            // The start of FRONTDK means that control is back at the host, so the next command
            // start counts again. It gives no script line itself.
            if (program == "FRONTDK") {
                atHost = true;
            } else if (atHost && isCommandProgram(program)) {
                script += "run " + program + " " + function + "\n";
                atHost = false;
            }
        } else if (call == "selReadInput") {
            int x = 0, y = 0, button = 0, event = 0;
            words >> x >> y >> button >> event;
            // Without a precision, to_chars writes the shortest digits that read back as the same
            // number, so the replay gets back to the same engine units: 4010 units at scale 40
            // become 100.25. The 32 characters are enough for such a number.
            const auto mm = [scale](int units) {
                std::array<char, 32> digits{};
                const auto end =
                    std::to_chars(digits.data(), digits.data() + digits.size(), units / scale);
                return std::string(digits.data(), end.ptr);
            };
            if (event == inputEvent::pointer) {
                // Button 0 is a movement without a press, 1 a click, and anything else is written
                // as click2.
                script += std::string(button == 0   ? "move "
                                      : button == 1 ? "click "
                                                    : "click2 ") +
                          mm(x) + " " + mm(y) + "\n";
            } else if (event == inputEvent::key) {
                // For a key event the first two numbers are not a position but the key's code and
                // scan.
                script += "key " + keyName(x, y) + "\n";
            } else {
                script += event == inputEvent::nothing ? "nothing\n" : "handover\n";
            }
        } else if (call == "selInputLine") {
            // The answer is the second quoted text, quoted as a script quotes texts.
            std::string prompt, answer;
            // The prompt is read just to get past it; the script needs only the answer.
            words >> std::quoted(prompt) >> std::quoted(answer);
            script += "type " + quotedText(answer) + "\n";
        }
    }
    return script;
}

// The window and the script interpreter must drive the programs alike: a session in the window is
// traced, turned into a script and replayed without the window, and the replay's own trace has to
// match line for line.
TEST_F(WindowSessionTest, TheWindowsTraceIsTheTraceOfTheScriptThatReplaysIt) {
    WindowSessionOptions traced = options();
    traced.traceFile = temp.root / "window.trace";
    {
        // The braces end the session before its trace file is read below.
        WindowSession session(traced);
        WindowEngine& engine = session.engine();
        // Covers the kinds of input a script knows: clicks, a character key, a key from the key
        // bar, a prompt-line answer and a function key from the keyboard, in two commands one
        // after the other.
        runSteps(session,
                 afterABox(session, {
                                        [&] { typeCharacter('z'); },
                                        [&] { click(engine.windowPointOfFunctionKey(9)); },
                                        [&] { click(*engine.windowPointOfCommand("Lines")); },
                                        [&] { typeCharacter('x'); },
                                        [&] { typeLine("250"); },
                                        [&] { press(SDLK_F10); },
                                    }));
    }
    const std::vector<std::string> window = linesOf(traced.traceFile);
    // Two empty or broken-off traces would be equal as well, so the window's trace must have some
    // length before the comparison means anything.
    ASSERT_GT(window.size(), 20u);
    // The scale has to be the one the window worked with. It started from a new installation, so a
    // new block has the same.
    const std::string script = replayScript(window, newInstallationBlock().engineScale);
    ScriptOptions replay;
    // A data root of its own, so that the replay also starts from a new installation and not from
    // the box the window has saved.
    replay.dataRoot = temp.root / "replay";
    replay.traceFile = temp.root / "replay.trace";
    ScriptSession session(parseScript(script), replay);
    const ScriptOutcome outcome = session.run();
    EXPECT_EQ(outcome.status, 0) << outcome.message << "\n" << script;
    // The whole traces are equal, not just the input lines, so the programs also made the same
    // calls in between.
    EXPECT_EQ(linesOf(replay.traceFile), window);
    // The box alone: the second command was left without having added a line.
    EXPECT_EQ(session.common().entityCount, 14);
}

TEST_F(WindowSessionTest, OffsetContourShowsTheQuestionMarkAtABranchAndBothOutlines) {
    // A line running east to (200, 100) mm, where one line goes on east and one
    // north; the view is 100 mm wide, ten pixels or so to the millimetre. The
    // saved session is at 40 engine units a millimetre.
    CommonBlock drawing = testing_support::fortyUnitsBlock();
    // Appends a row at entityCount and then raises the count, so the three calls fill rows 10, 11
    // and 12. The packed attributes go into column 1 and the ends, in millimetres, into columns 2
    // to 5.
    const auto addLine = [&drawing](real32 x1, real32 y1, real32 x2, real32 y2) {
        const int16 row = drawing.entityCount;
        drawing.entities.setWord(row, 1, packAttributes({1, 1, 1, 1, 0, 1}));
        drawing.entities.setReal(row, 2, x1);
        drawing.entities.setReal(row, 3, y1);
        drawing.entities.setReal(row, 4, x2);
        drawing.entities.setReal(row, 5, y2);
        drawing.entityCount = static_cast<int16>(row + 1);
    };
    addLine(100, 100, 200, 100);
    addLine(200, 100, 260, 100);
    addLine(200, 100, 200, 150);
    // At 40 units a millimetre this view runs from 140 to 240 mm in x and from 75 to 150 mm in y,
    // with the branch at (200, 100) well inside.
    writeStateFile(stateFilePath(temp.root), drawing, {5600, 3000, 9600, 6000}, {});
    const fs::path atBranch = temp.root / "branch.png", outlined = temp.root / "outlined.png";
    // Where the "?" stands, 1 mm up and right of the branch, 3 by 5 mm: clear of
    // the lines, the cross at the branch and the outlines.
    const EngineWindow questionMark{8060, 4060, 8160, 4240};
    int16 entityCount = 0;
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    // The first point, (6000, 4000), is (150, 100) mm on the line that leads to the branch. The
    // second, (8000, 5000), is (200, 125) mm on the line going north and so answers which way to
    // go on. F8 accepts the outlines.
    runSteps(session, {
                          [&] { click(*engine.windowPointOfCommand("Offset contour")); },
                          [&] { click(engine.windowPointOf(6000, 4000)); },
                          [&] {
                              engine.saveScreen(atBranch);
                              click(engine.windowPointOf(8000, 5000));
                          },
                          [&] {
                              engine.saveScreen(outlined);
                              press(SDLK_F8);
                          },
                          [&] { entityCount = session.common().entityCount; },
                      });
    // The sign is small, so a handful of pen pixels is enough to prove it. After the choice not
    // one may be left in the same rectangle.
    EXPECT_GT(penPixels(engine, atBranch, questionMark, 1), 10);
    EXPECT_EQ(penPixels(engine, outlined, questionMark, 1), 0) << "the \"?\" is erased";
    // Outline 1 runs 5 mm right of the walk (y = 95, then x = 205), outline 2
    // 5 mm left of it (y = 105, then x = 195).
    for (const auto& [x, y] : {std::pair{6000, 3800}, std::pair{8200, 5000}, std::pair{6000, 4200},
                               std::pair{7800, 5000}}) {
        EXPECT_TRUE(penNear(outlined,
                            engine.windowPointOf(static_cast<int16>(x), static_cast<int16>(y)), 1))
            << x << ", " << y;
    }
    // The 13 entities of the saved drawing and two lines for each of the two outlines.
    EXPECT_EQ(entityCount, 17);
}

// A redraw while OFSLINE waits for its decision: how the view is changed, and
// back, during the command.
struct RedrawCase {
    // Serves as the name of the test case, so it may hold only letters, digits and underscores.
    const char* name;
    // Each is run as a step of its own, so the view has really changed before it is changed back.
    // They are given the engine to find menu entries in the window.
    std::function<void(WindowEngine&)> there, back;
};

class WindowRedrawDuringCommandTest : public WindowSessionTest,
                                      public ::testing::WithParamInterface<RedrawCase> {};

// The proposed outlines lie beyond entityCount until F8 and are shown only by
// the command's drawing: each redraw inside the command shows them again, and
// so it does the accepted ones until the command is left.
TEST_P(WindowRedrawDuringCommandTest, ShowsTheOutlinesTheCommandDrew) {
    CommonBlock drawing = testing_support::fortyUnitsBlock();
    writeLine(drawing.entities, 10, {{entityClass::line, 1, 1, 1, 0, 1}, {100, 100}, {200, 100}});
    drawing.entityCount = 11;
    // The same view as in the branch test, 100 mm wide, with the line's right half and both
    // outlines inside it.
    writeStateFile(stateFilePath(temp.root), drawing, {5600, 3000, 9600, 6000}, {});
    const fs::path proposed = temp.root / "proposed.png", accepted = temp.root / "accepted.png";
    // Outline 1 at y = 95 mm, outline 2 at y = 105 mm, seen at x = 170 mm.
    std::vector<SDL_Point> proposedAt, acceptedAt;
    // The pixels are worked out anew for each picture, because changing the view back need not
    // give the first view exactly: one wheel step after the whole sheet leaves another view than
    // at the start.
    const auto outlinePoints = [](WindowEngine& e) {
        return std::vector<SDL_Point>{e.windowPointOf(6800, 3800), e.windowPointOf(6800, 4200)};
    };
    int16 countWhenAccepted = 0;
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    const RedrawCase& redraw = GetParam();
    // The view is changed twice: first while the outlines are only proposed, then after F8 while
    // the command still runs. Each time the picture is taken after the change back.
    runSteps(session, {
                          [&] { click(*engine.windowPointOfCommand("Offset contour")); },
                          [&] { click(engine.windowPointOf(6000, 4000)); },
                          [&] { redraw.there(engine); },
                          [&] { redraw.back(engine); },
                          [&] {
                              engine.saveScreen(proposed);
                              proposedAt = outlinePoints(engine);
                              press(SDLK_F8);
                          },
                          [&] {
                              // Read before the view is changed again, so the count is the effect
                              // of F8 alone.
                              countWhenAccepted = session.common().entityCount;
                              redraw.there(engine);
                          },
                          [&] { redraw.back(engine); },
                          [&] {
                              engine.saveScreen(accepted);
                              acceptedAt = outlinePoints(engine);
                          },
                      });
    // The 10 entities of the block, the line, and one outline on each side of it.
    EXPECT_EQ(countWhenAccepted, 13);
    // Both lists are filled inside steps; if a step was not reached, the indexing below would go
    // past their ends.
    ASSERT_EQ(proposedAt.size(), 2u);
    ASSERT_EQ(acceptedAt.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(penNear(proposed, proposedAt[i], 1)) << "proposed outline " << i + 1;
        EXPECT_TRUE(penNear(accepted, acceptedAt[i], 1)) << "accepted outline " << i + 1;
    }
}

// One case uses the wheel alone, the other goes by the menu's whole sheet and then one wheel step
// in. Both make the engine redraw under a waiting command, but from different ways of changing the
// view.
INSTANTIATE_TEST_SUITE_P(
    Redraws, WindowRedrawDuringCommandTest,
    ::testing::Values(RedrawCase{"WheelInAndOut", [](WindowEngine&) { wheel(1); },
                                 [](WindowEngine&) { wheel(-1); }},
                      RedrawCase{
                          "WholeSheetAndTheWheel",
                          [](WindowEngine& e) { click(*e.windowPointOfCommand("Whole sheet")); },
                          [](WindowEngine&) { wheel(1); }}),
    [](const ::testing::TestParamInfo<RedrawCase>& shown) {
        return std::string(shown.param.name);
    });

// The right half of a circle about (200, 200) and the left half of one about
// (230, 200), radius 10, in a saved session that shows them 100 mm wide: a
// Break of the arc-arc fillet splits each at its fillet's touch point and
// leaves crosses at its two former ends.
void saveTwoHalfCircles(const fs::path& root) {
    // The arcs are written straight into the table, so the test does not depend on the commands
    // that draw arcs.
    CommonBlock drawing = testing_support::fortyUnitsBlock();
    // Writes the arc that runs anticlockwise from one angle to the other, in degrees, with radius
    // 10. From 270 to 90 it passes through 0 and is the right half; from 90 to 270 it passes
    // through 180 and is the left half.
    const auto halfCircle = [&drawing](int16 row, float cx, float from, float to) {
        const auto end = [cx](float degrees) {
            return Point{cx + 10 * std::cos(degrees * std::numbers::pi_v<float> / 180),
                         200 + 10 * std::sin(degrees * std::numbers::pi_v<float> / 180)};
        };
        writeArc(drawing.entities, row,
                 {{entityClass::arc, 1, 1, 1, 0, 2},
                  end(from),
                  end(to),
                  {from, to},
                  {cx, 200},
                  end(from)});
    };
    // An arc takes two rows, so the second one starts at row 12 and the count below is 14. The
    // halves face each other, from x = 210 to x = 220, with a gap of 10 mm.
    halfCircle(10, 200, 270, 90);
    halfCircle(12, 230, 90, 270);
    drawing.entityCount = 14;
    writeStateFile(stateFilePath(root), drawing, {6400, 6400, 10400, 9600}, {});
}

// The crosses that the arc-arc fillet's Break leaves at the split arcs' ends are
// the command's: they go when it ends, and Home, Undo and New bring none back.
TEST_F(WindowSessionTest, ACommandsTemporaryFiguresGoWhenItEnds) {
    saveTwoHalfCircles(temp.root);
    std::vector<std::size_t> temporaries;
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    // From millimetres to a window pixel by way of engine units. The factor 40 is the scale of the
    // saved drawing, and this holds for that drawing alone.
    const auto mm = [&engine](double x, double y) {
        return engine.windowPointOf(static_cast<int16>(std::lround(40 * x)),
                                    static_cast<int16>(std::lround(40 * y)));
    };
    // The first two clicks pick the arcs where they come closest, at (210, 200) and (220, 200);
    // the third lies in the gap between them, and B chooses Break. Afterwards F10, Home, Ctrl+Z
    // and Ctrl+N follow one at a time, with the figures counted after each.
    runSteps(session, {
                          [&] { click(*engine.windowPointOfCommand("Fillet arc\u2013arc")); },
                          [&] { click(mm(210, 200)); },
                          [&] { click(mm(220, 200)); },
                          [&] { click(mm(215, 204)); },
                          [&] { typeCharacter('B'); },
                          [&] {
                              temporaries.push_back(engine.temporaryCount());
                              press(SDLK_F10);
                          },
                          [&] {
                              temporaries.push_back(engine.temporaryCount());
                              press(SDLK_HOME);
                          },
                          [&] {
                              temporaries.push_back(engine.temporaryCount());
                              pressWithCtrl(SDLK_z);
                          },
                          [&] {
                              temporaries.push_back(engine.temporaryCount());
                              pressWithCtrl(SDLK_n);
                          },
                          [&] { temporaries.push_back(engine.temporaryCount()); },
                      });
    ASSERT_EQ(temporaries.size(), 5u);
    // Without this check the zeros that follow would prove nothing, as there might never have been
    // a cross.
    EXPECT_GT(temporaries[0], 0u) << "the crosses are up while the command runs";
    // Starts at 1 because entry 0 is the count from inside the command; the rest were taken after
    // it had ended.
    for (std::size_t i = 1; i < temporaries.size(); ++i) {
        EXPECT_EQ(temporaries[i], 0u) << "step " << i;
    }
}

// Symbols $3 and $7 in the symbol folder, each a line from its base point
// (0, 0), and a drawing at 40 engine units a millimetre.
void saveTwoSymbols(const fs::path& root) {
    // The symbol files are written by the program's own routine in a session without a window. The
    // answers, keys and trace are declared before that session, so they are destroyed after it.
    testing_support::QuestionAnswers answers;
    testing_support::CountingKeyboard keys;
    testing_support::KeptTrace trace;
    testing_support::HeadlessSession maker(answers, keys, trace, root);
    CommonBlock& c = maker.block;
    // The folder has to exist before the files are written; any symbol's path gives it.
    fs::create_directories(symbolFilePath(root, c, "$3").parent_path());
    for (const auto& [name, length] : {std::pair{"$3", 30.0f}, std::pair{"$7", 70.0f}}) {
        // The line is put in the first free row and counted just while its file is written.
        // Setting the count back to row drops it, so the second symbol uses the same row and does
        // not contain the first.
        const int16 row = c.entityCount;
        writeLine(c.entities, row, {{entityClass::line, 1, 1, 1, 0, 1}, {0, 0}, {length, 0}});
        c.entityCount = static_cast<int16>(row + 1);
        c.symbolName = name;
        SymbolFiles files(maker.session);
        WriteSymbolFile(maker.session, files, row, 0, 0);
        c.entityCount = row;
    }
    // The saved drawing is a fresh block, not the one used to write the symbols, so it holds
    // neither line. It has to be in place before the window session starts.
    writeStateFile(stateFilePath(root), testing_support::fortyUnitsBlock(),
                   {6400, 6400, 10400, 9600}, {});
}

// How the symbol number is answered while SYMPLC lists the symbol folder in
// the text window, $3 on row 14 and $7 on row 15.
struct SymbolChoiceCase {
    const char* name;
    // Sends the clicks or keys that answer the question. It is run in one step, when the list is
    // already on the screen.
    std::function<void(const WindowEngine&)> answer;
    // The name that the placed reference must carry, with its dollar sign.
    const char* chosen;
};

// Where a row of the text window is: its cells span the drawing area.
SDL_Point textWindowRow(const WindowEngine& engine, int row) {
    // Rows count from 1, and half a row is taken off to hit the middle: with 25 rows on 500
    // pixels, row 15 is 14.5 * 20 = 290 pixels below the top. The point lies three columns in from
    // the left.
    const PixelRect& d = engine.screenLayout().drawing;
    return {d.x + 3 * d.w / TextWindow::columns,
            d.y + static_cast<int>((row - 0.5) * d.h / TextWindow::rows)};
}

class WindowSymbolChoiceTest : public WindowSessionTest,
                               public ::testing::WithParamInterface<SymbolChoiceCase> {};

TEST_P(WindowSymbolChoiceTest, TheSymbolChosenIsPlacedAtThePointClicked) {
    saveTwoSymbols(temp.root);
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    const auto mm = [&engine](double x, double y) {
        return engine.windowPointOf(static_cast<int16>(std::lround(40 * x)),
                                    static_cast<int16>(std::lround(40 * y)));
    };
    int16 before = 0;
    std::optional<SymbolReference> placed;
    runSteps(session, {
                          [&] {
                              // The row at which the new reference will begin, if one is added.
                              before = session.common().entityCount;
                              click(*engine.windowPointOfCommand("Place symbol"));
                          },
                          [&] { GetParam().answer(engine); },
                          [&] { click(mm(200, 200)); },
                          [&] {
                              // A symbol reference takes two rows. With another count the row at
                              // before may hold something else or nothing, so it is not read and
                              // placed stays empty.
                              if (session.common().entityCount == before + 2) {
                                  placed = readSymbolReference(session.common().entities, before);
                              }
                          },
                      });
    // Must be an ASSERT, because the lines below use the value.
    ASSERT_TRUE(placed.has_value()) << "no reference was added";
    EXPECT_EQ(placed->name, GetParam().chosen);
    EXPECT_EQ(placed->insertion.x, 200);
    EXPECT_EQ(placed->insertion.y, 200);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, WindowSymbolChoiceTest,
    testing::Values(SymbolChoiceCase{"aClickOnItsRow",
                                     [](const WindowEngine& engine) {
                                         // Row 15 lists $7. The other symbol comes first in the
                                         // list, so a click that was ignored or always took the
                                         // first row would not give this result.
                                         click(textWindowRow(engine, 15));
                                     },
                                     "$7"},
                    // A row below the list chooses nothing; the keyboard still answers.
                    SymbolChoiceCase{"theKeyboardAfterAClickBelowTheList",
                                     [](const WindowEngine& engine) {
                                         click(textWindowRow(engine, 17));
                                         // The digit is typed without the dollar sign; the
                                         // symbol's name is still $3.
                                         typeCharacter('3');
                                         press(SDLK_RETURN);
                                     },
                                     "$3"}),
    [](const testing::TestParamInfo<SymbolChoiceCase>& answer) { return answer.param.name; });

struct FileActionCase {
    // The text of the menu entry, which is also how its place in the window is found.
    const char* entry;
    const char* offered; // the file the prompt line offers
    // The verb in the closing message, which reads "The drawing was", this word, "to" and the
    // file.
    const char* done;
    const char* contents; // a line that the file holds
    // Enter once for the file chooser, and for Plot once more for the Plot panel.
    int enters;
};

class WindowFileActionTest : public WindowSessionTest,
                             public ::testing::WithParamInterface<FileActionCase> {};

// The drawing of the saved session goes to the file offered on the prompt line.
TEST_P(WindowFileActionTest, WritesTheDrawingToTheFileNamedOnThePromptLine) {
    CommonBlock saved = testing_support::fortyUnitsBlock();
    // Three equal lines in rows 10 to 12. What they look like does not matter, as the drawing just
    // has to hold something to write.
    for (int i = 0; i < 3; ++i) {
        writeLine(saved.entities, 10 + i, {{entityClass::line, 1, 1, 1, 0, 1}, {10, 10}, {50, 50}});
    }
    saved.entityCount = 13;
    // At 40 units a millimetre this view covers 800 by 570 mm.
    writeStateFile(stateFilePath(temp.root), saved, {0, 0, 32000, 22800}, {});
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    std::string shown;
    // The file name is taken as it is offered; the message goes with a key.
    std::vector<std::function<void()>> steps = {
        [&] { click(*engine.windowPointOfCommand(GetParam().entry)); }};
    // The number of questions differs between the entries, so the list of steps is built here.
    // Each Enter is a step of its own and accepts what is offered.
    for (int i = 0; i < GetParam().enters; ++i) {
        steps.emplace_back([] { press(SDLK_RETURN); });
    }
    steps.emplace_back([&] { shown = dialogText(engine); });
    steps.emplace_back([] { press(SDLK_SPACE); });
    runSteps(session, steps);
    EXPECT_EQ(shown,
              std::string("The drawing was ") + GetParam().done + " to " + GetParam().offered);
    // Turns the DOS path into one below the data root: the first three characters, the drive and
    // its backslash, are cut off, and C:\QUELMAR\PLOT.PDF becomes QUELMAR/PLOT.PDF in the folder
    // C.
    std::string file = std::string(GetParam().offered).substr(3);
    std::replace(file.begin(), file.end(), '\\', '/');
    const std::string written = testing_support::fileBytes(temp.root / "C" / file);
    // The message alone would not prove that a file was written, so a piece of its contents is
    // looked for too.
    EXPECT_NE(written.find(GetParam().contents), std::string::npos);
}

// The DXF text includes the line ends on both sides, so LINE must stand on a line of its own and
// not be part of a longer word. For the PDF, 800 mm / 25.4 * 72 gives 2267.716535 points and 570
// mm gives 1615.748031.
INSTANTIATE_TEST_SUITE_P(
    Entries, WindowFileActionTest,
    ::testing::Values(FileActionCase{"Export DXF", "C:\\QUELMAR\\DXF\\EXPORT.DXF", "exported",
                                     "\r\nLINE\r\n", 1},
                      // The sheet's own page: 800 x 570 mm in points.
                      FileActionCase{"Plot to PDF", "C:\\QUELMAR\\PLOT.PDF", "plotted",
                                     "2267.716535 1615.748031", 2}));

} // namespace
} // namespace quelmar

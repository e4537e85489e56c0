// The window session end to end: a virtual X display started by the test, the
// window engine fed with synthetic SDL events from its idle hook, and the
// outcome read from the entity table, the state file and the screen.

#include "platform/host/installation.h"
#include "platform/host/state_file.h"
#include "platform/window/pen_style.h"
#include "platform/window/window_session.h"

#include "tests/support/temp_root.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cairo.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The font and desktop-bus libraries keep caches for the life of the process,
// which the leak checker of the sanitizer build would report; our own leaks
// are still reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using testing_support::putFile;
using testing_support::TempRoot;

std::optional<fs::path> onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string rest = path != nullptr ? path : "";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const fs::path candidate = fs::path(rest.substr(0, colon)) / program;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
    }
    return std::nullopt;
}

// Xvfb on a display number of its own choosing, stopped with the test.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const fs::path& xvfb) {
        int ready[2];
        if (::pipe(ready) != 0) {
            return;
        }
        pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            const std::string fd = std::to_string(ready[1]);
            ::execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                    "-nolisten", "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ready[1]);
        // Xvfb writes its display number and a new line once it takes
        // connections; the pipe stays open, as Xvfb ends when it cannot write.
        numberPipe = ready[0];
        char c = 0;
        while (::read(numberPipe, &c, 1) == 1 && c != '\n') {
            display += c;
        }
        if (!display.empty()) {
            display.insert(0, ":");
        }
    }
    ~VirtualDisplay() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
        if (numberPipe >= 0) {
            ::close(numberPipe);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& name() const { return display; }

private:
    pid_t pid = -1;
    int numberPipe = -1;
    std::string display;
};

void push(SDL_Event e) {
    SDL_PushEvent(&e);
}

void moveTo(SDL_Point p) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = p.x;
    e.motion.y = p.y;
    push(e);
}

void click(SDL_Point p) {
    moveTo(p);
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = p.x;
        e.button.y = p.y;
        push(e);
    }
}

void rightClick(SDL_Point p) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = p.x;
    e.button.y = p.y;
    push(e);
}

void press(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    push(e);
}

void wheel(int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    push(e);
}

void typeCharacter(char c) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.text[0] = c;
    push(e);
}

void closeWindow() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
}

struct Pixel {
    double r, g, b;
};

class WindowSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto xvfb = onPath("Xvfb");
        if (!xvfb) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        display = std::make_unique<VirtualDisplay>(*xvfb);
        ASSERT_FALSE(display->name().empty()) << "Xvfb did not start";
        ::setenv("DISPLAY", display->name().c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
    }

    WindowSessionOptions options() const { return {temp.root, false, {1000, 700}}; }

    // Runs the session, feeding it one step each time it waits for input; once
    // the steps are done, or after half a minute, the window closes.
    int runSteps(WindowSession& session, std::vector<std::function<void()>> steps) {
        std::size_t next = 0;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        session.engine().setIdleHook([&] {
            if (next < steps.size() && std::chrono::steady_clock::now() < giveUp) {
                steps[next++]();
            } else {
                closeWindow();
            }
        });
        const int status = session.run();
        EXPECT_EQ(next, steps.size()) << "the session ended before its last step";
        return status;
    }

    static Pixel pixelAt(const fs::path& png, SDL_Point p) {
        cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
        const unsigned char* data = cairo_image_surface_get_data(s);
        std::uint32_t v = 0;
        std::memcpy(&v, data + p.y * cairo_image_surface_get_stride(s) + 4 * p.x, 4);
        cairo_surface_destroy(s);
        return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
    }
    static double distanceTo(const Pixel& p, const Rgb& c) {
        return std::sqrt((p.r - c.r) * (p.r - c.r) + (p.g - c.g) * (p.g - c.g) +
                         (p.b - c.b) * (p.b - c.b));
    }
    // Whether the pen colour is at the point or next to it: lines fall on pixel edges.
    static bool penNear(const fs::path& png, SDL_Point p, int16 pen) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (distanceTo(pixelAt(png, {p.x + dx, p.y + dy}), penColour(pen)) < 0.15) {
                    return true;
                }
            }
        }
        return false;
    }

    TempRoot temp;
    std::unique_ptr<VirtualDisplay> display;
};

struct Line {
    float x1, y1, x2, y2;
};

Line lineRow(const CommonBlock& c, int row) {
    return {c.entities.real(row, 2), c.entities.real(row, 3), c.entities.real(row, 4),
            c.entities.real(row, 5)};
}

void expectBox(const CommonBlock& c) {
    ASSERT_EQ(c.entityCount, 14);
    const Line sides[] = {
        {100, 100, 300, 100}, {300, 100, 300, 200}, {300, 200, 100, 200}, {100, 200, 100, 100}};
    for (int i = 0; i < 4; ++i) {
        const Line got = lineRow(c, 10 + i);
        EXPECT_EQ((std::array<float, 4>{got.x1, got.y1, got.x2, got.y2}),
                  (std::array<float, 4>{sides[i].x1, sides[i].y1, sides[i].x2, sides[i].y2}))
            << "row " << 10 + i;
    }
}

TEST_F(WindowSessionTest, ABoxFromTheMenuIsDrawnShownSavedAndThereAgainNextTime) {
    const fs::path screen = temp.root / "screen.png";
    SDL_Point edge{}, inside{}, outside{};
    std::size_t temporaries = 99;
    {
        WindowSession session(options());
        WindowEngine& engine = session.engine();
        // 40 engine units a millimetre: corners at (100, 100) and (300, 200) mm.
        runSteps(session, {
                              [&] { click(*engine.windowPointOfCommand("Box")); },
                              [&] { click(engine.windowPointOf(4000, 4000)); },
                              [&] { click(engine.windowPointOf(12000, 8000)); },
                              [&] {
                                  engine.saveScreen(screen);
                                  temporaries = engine.temporaryCount();
                                  edge = engine.windowPointOf(12000, 6000);
                                  inside = engine.windowPointOf(8000, 6000);
                                  outside = engine.windowPointOf(16000, 6000);
                                  closeWindow(); // while the box command waits
                              },
                          });
        expectBox(session.common());
        // Closing the window led the box command out through its exit.
        EXPECT_EQ(session.common().functionName, "EXIT");
    }
    EXPECT_TRUE(penNear(screen, edge, 1));
    EXPECT_LT(distanceTo(pixelAt(screen, inside), drawingBackground), 0.05);
    EXPECT_LT(distanceTo(pixelAt(screen, outside), drawingBackground), 0.05);
    EXPECT_EQ(temporaries, 0u);

    CommonBlock saved = newInstallationBlock();
    EngineWindow window;
    readStateFile(stateFilePath(temp.root), saved, window);
    expectBox(saved);

    const fs::path again = temp.root / "again.png";
    WindowSession next(options());
    int16 entityCount = 0;
    runSteps(next, {[&] {
                 entityCount = next.common().entityCount;
                 next.engine().saveScreen(again);
                 edge = next.engine().windowPointOf(12000, 6000);
             }});
    EXPECT_EQ(entityCount, 14);
    EXPECT_TRUE(penNear(again, edge, 1));
}

TEST_F(WindowSessionTest, TheKeyboardReachesTheMenuTheWheelZoomsAndAChoiceHandsOver) {
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    EngineWindow zoomed{};
    std::string running, atHost = "unset";
    int16 function = 0;
    runSteps(session, {
                          [&] { press(SDLK_RETURN); }, // the host highlights the first entry
                          [&] { wheel(1); },
                          [&] {
                              zoomed = engine.visibleWindow();
                              press(SDLK_F12);
                              press(SDLK_DOWN);
                              press(SDLK_RETURN);
                          },
                          [&] {
                              running = session.common().moduleName;
                              function = session.common().subCommand;
                              rightClick(engine.windowPointOf(16000, 11400)); // button 2 leaves
                          },
                          [&] { atHost = session.common().functionName; },
                      });
    // Zoom in: a quarter of the width and height off each side of 0, 0, 32000, 22800.
    EXPECT_EQ((std::array<int16, 4>{zoomed.xMin, zoomed.yMin, zoomed.xMax, zoomed.yMax}),
              (std::array<int16, 4>{8000, 5700, 24000, 17100}));
    EXPECT_EQ(running, "TRACR");
    EXPECT_EQ(function, 1);
    EXPECT_EQ(atHost, "EXIT LINE");
}

TEST_F(WindowSessionTest, BetweenProgramsTheWheelAndTheDigitKeysMoveTheView) {
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    std::vector<std::array<int16, 4>> seen;
    const auto look = [&] {
        const EngineWindow w = engine.visibleWindow();
        seen.push_back({w.xMin, w.yMin, w.xMax, w.yMax});
    };
    runSteps(session, {
                          [&] { wheel(1); },
                          [&] {
                              look();
                              typeCharacter('6');
                          },
                          [&] {
                              look();
                              wheel(-1); // would reach beyond the engine's range
                          },
                          [&] {
                              look();
                              typeCharacter('4');
                              typeCharacter('x');
                          },
                          look,
                      });
    const std::vector<std::array<int16, 4>> expected = {{8000, 5700, 24000, 17100},
                                                        {16000, 5700, 32000, 17100},
                                                        {16000, 5700, 32000, 17100},
                                                        {8000, 5700, 24000, 17100}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(session.common().moduleName, newInstallationBlock().moduleName)
        << "no program was started";
}

TEST_F(WindowSessionTest, AnExitCodeIsShownAsItsMessageUntilAKey) {
    // One row left: the box command fills the table with its first line.
    CommonBlock almostFull = newInstallationBlock();
    almostFull.entityCount = static_cast<int16>(almostFull.entityCapacity - 1);
    writeStateFile(stateFilePath(temp.root), almostFull, {0, 0, 32000, 22800});
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    std::string shown;
    bool goneAfterKey = false;
    runSteps(session, {
                          [&] { click(*engine.windowPointOfCommand("Box")); },
                          [&] { click(engine.windowPointOf(4000, 4000)); },
                          [&] { click(engine.windowPointOf(12000, 8000)); },
                          [&] {
                              shown = engine.dialogShown() ? engine.dialogShown()->text : "";
                              press(SDLK_SPACE);
                          },
                          [&] { goneAfterKey = !engine.dialogShown(); },
                      });
    EXPECT_EQ(shown, "QUELMAR's Database is Full. Try saving drawing or make more use of symbols.");
    EXPECT_TRUE(goneAfterKey);
    EXPECT_EQ(session.common().exitCode, 0);
}

TEST_F(WindowSessionTest, AnUnreadableStateFileIsReportedAndKeptAside) {
    putFile(stateFilePath(temp.root), "no session in here");
    WindowSession session(options());
    std::string shown;
    runSteps(session, {[&] {
                 const auto& dialog = session.engine().dialogShown();
                 shown = dialog ? dialog->text : "";
                 press(SDLK_RETURN);
             }});
    EXPECT_EQ(shown.rfind("The saved session could not be read", 0), 0u) << shown;
    EXPECT_TRUE(fs::exists(stateFilePath(temp.root).string() + ".unreadable"));
    EXPECT_EQ(session.common().entityCount, 10);
}

TEST_F(WindowSessionTest, TheHostGivesItsOwnMarkerAndSelectorsToASavedBlock) {
    CommonBlock saved = newInstallationBlock();
    saved.hostMarker = "quelmar";
    saved.selReadInput = 99;
    writeStateFile(stateFilePath(temp.root), saved, {0, 0, 32000, 22800});
    WindowSession session(options());
    WindowEngine& engine = session.engine();
    std::string module;
    runSteps(session, {
                          [&] { click(*engine.windowPointOfCommand("Box")); },
                          [&] {
                              module = session.common().moduleName;
                              click(engine.windowPointOfFunctionKey(9)); // F10 on the key bar
                          },
                      });
    // The box command passed its marker test and read its input.
    EXPECT_EQ(module, "RECTNG");
    EXPECT_EQ(session.common().functionName, "EXIT");
    EXPECT_EQ(session.common().hostMarker, "QUELMAR");
}

} // namespace
} // namespace quelmar

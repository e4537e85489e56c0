#pragma once
// The window session's test fixture: a virtual X display started by the test,
// synthetic SDL events fed to the window engine from its idle hook, and the
// saved screen read back pixel by pixel.

#include "library/drawing_files.h"
#include "platform/engines/pc_keys.h"
#include "platform/host/host_actions.h"
#include "platform/host/installation.h"
#include "platform/host/launcher.h"
#include "platform/host/script_session.h"
#include "platform/host/state_file.h"
#include "platform/window/pen_style.h"
#include "platform/window/screen_painter.h"
#include "platform/window/text_window.h"
#include "platform/window/view_steps.h"
#include "platform/window/window_session.h"
#include "state/attribute_word.h"
#include "state/entity_rows.h"
#include "state/snap_set.h"

#include "tests/support/forty_units_block.h"
#include "tests/support/headless_session.h"
#include "tests/support/killed_save.h"
#include "tests/support/temp_root.h"
#include "tests/unit/dxf_test_session.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cairo.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace quelmar::window_testing {

namespace fs = std::filesystem;
using testing_support::fileBytes;
using testing_support::putFile;
using testing_support::TempRoot;

inline std::optional<fs::path> onPath(const std::string& program) {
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
            // No reset when the last client leaves: a test that opens a second
            // session would otherwise meet the server while it starts again.
            ::execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                    "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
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

inline void push(SDL_Event e) {
    SDL_PushEvent(&e);
}

inline void moveTo(SDL_Point p) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = p.x;
    e.motion.y = p.y;
    push(e);
}

inline void click(SDL_Point p) {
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

inline void rightClick(SDL_Point p) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = p.x;
    e.button.y = p.y;
    push(e);
}

inline void press(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    push(e);
}

inline void pressWithCtrl(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = KMOD_LCTRL;
    push(e);
}

inline void wheel(int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    push(e);
}

inline void typeCharacter(char c) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.text[0] = c;
    push(e);
}

inline void closeWindow() {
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

    WindowSessionOptions options() const {
        WindowSessionOptions o;
        o.dataRoot = temp.root;
        o.sound = false;
        o.window = {1000, 700};
        return o;
    }

    // The box from (100, 100) to (300, 200) mm drawn from the menu, then `more`
    // while the box command waits for its next box.
    static std::vector<std::function<void()>> afterABox(WindowSession& s,
                                                        std::vector<std::function<void()>> more) {
        std::vector<std::function<void()>> steps = {
            [&s] { click(*s.engine().windowPointOfCommand("Box")); },
            [&s] { click(at(s, 100, 100)); },
            [&s] { click(at(s, 300, 200)); },
        };
        steps.insert(steps.end(), more.begin(), more.end());
        return steps;
    }

    // Where a sheet point in millimetres is in the window.
    static SDL_Point at(WindowSession& s, double x, double y) {
        return s.engine().windowPointOf(units(s, x), units(s, y));
    }
    static int16 units(WindowSession& s, double millimetres) {
        return static_cast<int16>(std::lround(millimetres * s.common().engineScale));
    }

    // Runs the session, feeding it one step each time it waits for input; once
    // the steps are done, or after half a minute, the window closes.
    int runSteps(WindowSession& session, std::vector<std::function<void()>> steps) {
        std::size_t next = 0;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        session.engine().setIdleHook([&] {
            if (next < steps.size() && std::chrono::steady_clock::now() < giveUp) {
                steps[next++]();
            } else {
                ++closedByTest;
                closeWindow();
            }
        });
        const int status = session.run();
        EXPECT_EQ(next, steps.size()) << "the session ended before its last step";
        return status;
    }

    // A saved screen, read once for many pixels.
    class Picture {
    public:
        explicit Picture(const fs::path& png)
            : surface(cairo_image_surface_create_from_png(png.c_str())) {}
        ~Picture() { cairo_surface_destroy(surface); }
        Picture(const Picture&) = delete;
        Picture& operator=(const Picture&) = delete;

        Pixel at(SDL_Point p) const {
            const unsigned char* data = cairo_image_surface_get_data(surface);
            std::uint32_t v = 0;
            std::memcpy(&v, data + p.y * cairo_image_surface_get_stride(surface) + 4 * p.x, 4);
            return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
        }

    private:
        cairo_surface_t* surface;
    };

    static Pixel pixelAt(const fs::path& png, SDL_Point p) { return Picture(png).at(p); }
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

    // The longest run of pixels of the colour met in `count` steps from `from`.
    static constexpr SDL_Point down{0, 1}, across{1, 0};
    static int runOf(const Picture& picture, SDL_Point from, SDL_Point step, int count,
                     const Rgb& colour) {
        int run = 0, longest = 0;
        for (int i = 0; i < count; ++i) {
            const SDL_Point p{from.x + i * step.x, from.y + i * step.y};
            run = distanceTo(picture.at(p), colour) < 0.05 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    }

    // The pixels of the pen's colour within a rectangle of the window.
    static int penPixelsIn(const Picture& picture, const PixelRect& r, int16 pen) {
        int n = 0;
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                n += distanceTo(picture.at({x, y}), penColour(pen)) < 0.15 ? 1 : 0;
            }
        }
        return n;
    }

    // Two drawings of the job for the Open panel: DIAGONAL (record 2) in pen
    // 2 and CROSS (record 3) in pen 3, the window's drawing left new.
    void saveDiagonalAndCross() {
        ScriptOptions saving;
        saving.dataRoot = temp.root;
        ScriptSession script(parseScript("line 100 100 700 470 pen 2\n"
                                         "save \"DIAGONAL\"\n"
                                         "new\n"
                                         "line 100 470 700 100 pen 3\n"
                                         "line 100 285 700 285 pen 3\n"
                                         "save \"CROSS\"\n"
                                         "new\n"),
                             saving);
        const ScriptOutcome outcome = script.run();
        ASSERT_EQ(outcome.status, 0) << outcome.message;
    }

    static std::string dialogText(const WindowEngine& engine) {
        return engine.dialogShown() ? engine.dialogShown()->text : "";
    }

    // The pixels of the pen's colour within a rectangle given in engine units.
    static int penPixels(const WindowEngine& engine, const fs::path& png, EngineWindow area,
                         int16 pen) {
        const Picture picture(png);
        const SDL_Point a = engine.windowPointOf(area.xMin, area.yMax);
        const SDL_Point b = engine.windowPointOf(area.xMax, area.yMin);
        int n = 0;
        for (int y = a.y; y <= b.y; ++y) {
            for (int x = a.x; x <= b.x; ++x) {
                n += distanceTo(picture.at({x, y}), penColour(pen)) < 0.15 ? 1 : 0;
            }
        }
        return n;
    }

    TempRoot temp;
    std::unique_ptr<VirtualDisplay> display;
    // How often runSteps closed the window once the steps were done.
    int closedByTest = 0;
};

} // namespace quelmar::window_testing

// quelmar: the drafting package's command line.

#include "platform/host/installation.h"
#include "platform/host/script_session.h"
#include "platform/host/state_file.h"

// A build without the window (QUELMAR_WINDOW off) has neither SDL2 nor Cairo:
// no window session and no pictures.
#if QUELMAR_WINDOW
#include "platform/window/picture_file.h"
#include "platform/window/script_picture.h"
#include "platform/window/window_session.h"
#endif

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* usageText =
    R"(Usage:
  quelmar [window] [--root DIR] [--no-sound] [--trace OUT.trace]
      Opens the window session, which goes on from the session saved in the data
      root. Without a display it says so and runs the demo session instead.
  quelmar script FILE [--root DIR] [--dump OUT.json] [--trace OUT.trace] [--clock "YYYY-MM-DD HH:MM:SS"]
                      [--png OUT.png [--size WxH]]
      Runs a session script. Exit status 0: the script ran to its end; 1: a script
      error (the message names the line); 3: the script ended while a program still
      waited for input; 2: a usage error.
  quelmar render [--root DIR] (--png FILE | --svg FILE | --pdf FILE) [--size WxH]
      Draws the drawing of the saved window session into a picture.
  quelmar demo [--root DIR]
      Runs the demo session and prints where its dump, trace and picture went.
  quelmar --help
      Shows this text.

Options:
  --root DIR     the data root (else $QUELMAR_ROOT, else $XDG_DATA_HOME/quelmar or
                 ~/.local/share/quelmar); DOS drive X: is the folder DIR/X
  --dump FILE    write the session dump (JSON) there when the session ends
  --trace FILE   write the trace of engine calls and platform events there (in the
                 window as in a script, line by line as the session goes)
  --clock TIME   the date and time at which the scripted session starts
  --png, --svg, --pdf FILE
                 the picture to write: the drawing in the last visible window
  --size WxH     the picture's size in pixels (PNG) or points (SVG, PDF); 1600x1140
  --no-sound     the window session plays no sound cues
)";

struct Arguments {
    std::string command;
    std::string file;
    std::string root;
    std::string dump;
    std::string trace;
    std::string clock;
    std::string png;
    std::string svg;
    std::string pdf;
    std::string size;
    bool noSound = false;
};

int usageError(const std::string& message) {
    std::cerr << "quelmar: " << message << "\n\n" << usageText;
    return 2;
}

bool parseArguments(int argc, char** argv, Arguments& args, std::string& error) {
    std::vector<std::string> words(argv + 1, argv + argc);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        auto value = [&](std::string& target) {
            if (i + 1 >= words.size()) {
                error = word + " needs a value";
                return false;
            }
            target = words[++i];
            return true;
        };
        if (word == "--root" || word == "--dump" || word == "--trace" || word == "--clock" ||
            word == "--png" || word == "--svg" || word == "--pdf" || word == "--size") {
            std::string& target = word == "--root"    ? args.root
                                  : word == "--dump"  ? args.dump
                                  : word == "--trace" ? args.trace
                                  : word == "--clock" ? args.clock
                                  : word == "--png"   ? args.png
                                  : word == "--svg"   ? args.svg
                                  : word == "--pdf"   ? args.pdf
                                                      : args.size;
            if (!value(target)) {
                return false;
            }
        } else if (word == "--no-sound") {
            args.noSound = true;
        } else if (word.rfind("--", 0) == 0 && word != "--help") {
            error = "unknown option " + word;
            return false;
        } else if (args.command.empty()) {
            args.command = word;
        } else if (args.file.empty()) {
            args.file = word;
        } else {
            error = "unexpected word " + word;
            return false;
        }
    }
    return true;
}

bool parseClock(const std::string& textValue, quelmar::ScriptOptions& options) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0;
    if (std::sscanf(textValue.c_str(), "%d-%d-%d %d:%d:%lf", &year, &month, &day, &hour, &minute,
                    &second) != 6 ||
        month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second >= 60) {
        return false;
    }
    options.date = {year, month, day};
    options.timeOfDay = hour * 3600.0 + minute * 60.0 + second;
    return true;
}

quelmar::ScriptOptions startOptions(const Arguments& args) {
    quelmar::ScriptOptions options;
    quelmar::SystemClock now;
    options.date = now.today();
    options.timeOfDay = now.timeOfDay();
    options.dataRoot = quelmar::chooseDataRoot(args.root);
    options.dumpFile = args.dump;
    options.traceFile = args.trace;
    return options;
}

int report(const quelmar::ScriptOutcome& outcome) {
    if (outcome.status != 0) {
        std::cerr << "quelmar: " << outcome.message << '\n';
    }
    return outcome.status;
}

int runDemo(const Arguments& args) {
    quelmar::ScriptOptions options = startOptions(args);
    const std::filesystem::path folder = options.dataRoot / "demo";
    std::filesystem::create_directories(folder);
    options.dumpFile = folder / "demo.json";
    options.traceFile = folder / "demo.trace";
#if QUELMAR_WINDOW
    const std::filesystem::path picture = folder / "demo.png";
    const int status = report(quelmar::runScriptWithPicture(QUELMAR_DEMO_SCRIPT, options, picture));
    const std::string pictureLine = picture.string();
#else
    const int status = report(quelmar::runScriptFile(QUELMAR_DEMO_SCRIPT, options));
    const std::string pictureLine = "none (this build has no window)";
#endif
    std::cout << "The demo session drew a house: boxes, a rounded corner, dimensions and framed "
                 "windows.\n"
              << "  dump:    " << options.dumpFile.string() << '\n'
              << "  trace:   " << options.traceFile.string() << '\n'
              << "  picture: " << pictureLine << '\n';
    return status;
}

#if QUELMAR_WINDOW
int runWindow(const Arguments& args) {
    quelmar::WindowSessionOptions options;
    options.dataRoot = quelmar::chooseDataRoot(args.root);
    options.sound = !args.noSound;
    options.traceFile = args.trace;
    std::optional<quelmar::WindowSession> session;
    try {
        session.emplace(options);
    } catch (const quelmar::DisplayUnavailable& unavailable) {
        std::cout << "quelmar: " << unavailable.what() << "; running the demo session instead.\n";
        return runDemo(args);
    }
    return session->run();
}

int sizeUsageError(const Arguments& args) {
    return usageError("--size takes WxH, each from 16 to 16384, not \"" + args.size + "\"");
}

bool pictureSize(const Arguments& args, quelmar::PictureSize& size) {
    if (args.size.empty()) {
        return true;
    }
    const auto parsed = quelmar::pictureSizeOf(args.size);
    if (parsed) {
        size = *parsed;
    }
    return parsed.has_value();
}

int runRender(const Arguments& args) {
    const int outputs = !args.png.empty() + !args.svg.empty() + !args.pdf.empty();
    if (outputs != 1) {
        return usageError("render needs one of --png, --svg and --pdf");
    }
    quelmar::PictureSize size;
    if (!pictureSize(args, size)) {
        return sizeUsageError(args);
    }
    const std::filesystem::path root = quelmar::chooseDataRoot(args.root);
    std::error_code missing;
    if (!std::filesystem::exists(quelmar::stateFilePath(root), missing)) {
        std::cerr << "quelmar: no saved session in " << root.string() << '\n';
        return 1;
    }
    // As a session start does: a state file that cannot be read is kept aside
    // and a fresh session is drawn.
    const quelmar::LoadedState loaded = quelmar::loadSessionState(root);
    if (!loaded.problem.empty()) {
        std::cerr << "quelmar: the saved session could not be read: " << loaded.problem
                  << (loaded.keptAside.empty() ? ""
                                               : "; it was kept as " + loaded.keptAside.string())
                  << "; a fresh session is drawn\n";
    }
    const quelmar::CommonBlock& common = loaded.common;
    const quelmar::EngineWindow window = loaded.window;
    const auto [format, file] = !args.png.empty() ? std::pair{quelmar::PictureFormat::png, args.png}
                                : !args.svg.empty()
                                    ? std::pair{quelmar::PictureFormat::svg, args.svg}
                                    : std::pair{quelmar::PictureFormat::pdf, args.pdf};
    quelmar::writePicture(common, window, file, format, size);
    return 0;
}

int runScriptWithPicture(const Arguments& args, const quelmar::ScriptOptions& options) {
    quelmar::PictureSize size;
    if (!pictureSize(args, size)) {
        return sizeUsageError(args);
    }
    return report(quelmar::runScriptWithPicture(args.file, options, args.png, size));
}
#else
int noWindow(const std::string& asked) {
    std::cerr << "quelmar: this build has no window (QUELMAR_WINDOW was off), so no " << asked
              << "; script and demo run without it\n";
    return 2;
}

int runWindow(const Arguments&) {
    return noWindow("window session");
}

int runRender(const Arguments&) {
    return noWindow("picture of the drawing");
}

int runScriptWithPicture(const Arguments&, const quelmar::ScriptOptions&) {
    return noWindow("picture of the final screen");
}
#endif

} // namespace

int main(int argc, char** argv) {
    Arguments args;
    std::string error;
    if (!parseArguments(argc, argv, args, error)) {
        return usageError(error);
    }
    if (args.command == "--help") {
        std::cout << usageText;
        return 0;
    }
    try {
        if (args.command.empty() || args.command == "window") {
            return runWindow(args);
        }
        if (args.command == "demo") {
            return runDemo(args);
        }
        if (args.command == "render") {
            return runRender(args);
        }
        if (args.command != "script") {
            return usageError("unknown command " + args.command);
        }
        if (args.file.empty()) {
            return usageError("script needs a FILE");
        }
        quelmar::ScriptOptions options = startOptions(args);
        if (!args.clock.empty() && !parseClock(args.clock, options)) {
            return usageError("--clock takes \"YYYY-MM-DD HH:MM:SS\", not \"" + args.clock + "\"");
        }
        if (args.png.empty()) {
            return report(quelmar::runScriptFile(args.file, options));
        }
        return runScriptWithPicture(args, options);
    } catch (const std::exception& e) {
        std::cerr << "quelmar: " << e.what() << '\n';
        return 2;
    }
}

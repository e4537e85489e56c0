// quelmar: the drafting package's command line.

#include "commands/dxf_export/dxf_export.h"
#include "platform/host/batch_import.h"
#include "platform/host/installation.h"
#include "platform/host/script_session.h"
#include "platform/host/state_file.h"
#include "runtime/dos_paths.h"
#include "runtime/write_folder.h"

// A build without the window (QUELMAR_WINDOW off) has neither SDL2 nor Cairo:
// no window session and no pictures.
#if QUELMAR_WINDOW
#include "platform/window/picture_file.h"
#include "platform/window/plot_file.h"
#include "platform/window/script_picture.h"
#include "platform/window/window_session.h"
#endif

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr const char* usageText =
    R"(Usage:
  quelmar [window] [--root DIR] [--no-sound] [--trace OUT.trace] [--ui-scale F]
      Opens the window session, which goes on from the session saved in the data
      root. Without a display it says so and runs the demo session instead.
  quelmar script FILE [--root DIR] [--dump OUT.json] [--trace OUT.trace] [--clock "YYYY-MM-DD HH:MM:SS"]
                      [--png OUT.png [--size WxH]]
      Runs a session script. Exit status 0: the script ran to its end; 1: a script
      error (the message names the line); 3: the script ended while a program still
      waited for input; 2: a usage error.
  quelmar render [--root DIR] (--png FILE | --svg FILE | --pdf FILE) [--size WxH]
                 [--paper A4|A3|A2|A1|A0 [--landscape]] [--mono] [--plot] [--whole-import]
      Draws the drawing of the saved window session: a PDF or SVG file is a
      plot of the sheet on white paper at true size, or with --paper scaled to
      fit that paper with the scale written in its corner; a PNG file shows the
      screen (in its last visible window) unless --paper or --plot makes it a
      plot too, of four pixels to the millimetre.
  quelmar export --dxf FILE [--root DIR]
      Writes the drawing of the saved window session as a DXF file (R12). FILE
      must be a regular file or nothing, and none that the package keeps in the
      data root (a drawing directory, a lock, a drawing or symbol file, a log,
      the saved session); exit status 1 otherwise.
  quelmar import FILE.DXF [--scale S|true] [--layers names] [--threads N] [--root DIR]
                 [--job NAME]
      Imports a DXF file without questions, at the calculated scale unless S
      is given (true: the drawing's true size by its $INSUNITS, when it fits
      the sheet), into the session's job (or job NAME, which the session keeps),
      and goes on with the saved session from the drawing it left. Prints the scale, the drawing
      numbers and titles it wrote, and the entities converted and passed over by kind; exit status 1, with the import's message,
      when it wrote none or stopped with the conversion error.
  quelmar demo [--root DIR]
      Runs the demo session and prints where its dump, trace and picture went.
  quelmar --help
      Shows this text.

Options:
  --root DIR     the data root (else $QUELMAR_ROOT, else $XDG_DATA_HOME/quelmar or
                 ~/.local/share/quelmar); DOS drive X: is the folder DIR/X; an
                 empty DIR is refused
  --dump FILE    write the session dump (JSON) there when the session ends
  --trace FILE   write the trace of engine calls and platform events there (in the
                 window as in a script, line by line as the session goes; a
                 script's replaces the file when it ends)
  --clock TIME   the date and time at which the scripted session starts
  --png, --svg, --pdf FILE
                 the picture to write
  --size WxH     the size in pixels of a PNG of the screen; 1600x1140
  --paper SIZE   plot onto paper A4, A3, A2, A1 or A0, upright (--landscape: across)
  --mono         plot every pen in black
  --plot         a PNG as a plot of the sheet rather than of the screen
  --whole-import a PNG of the screen with the other parts of the drawing's import
                 drawn under it in a quieter colour, as the window shows them
  --dxf FILE     the DXF file to write
  --layers names named layers get levels of their own, most entities first
  --threads N    the cores the import reads the file on, 1 to 256; every core
                 the program may use when not given
  --scale S      millimetres of the drawing for a unit of the DXF file; true for
                 the true size of a drawing whose units are known, when it fits
  --job NAME     the job folder of the user that the import writes into: one
                 folder's name, without / \ or :, and neither . nor ..
  --no-sound     the window session plays no sound cues
  --ui-scale F   the window's texts, panels and lines F times their size, 0.5 to 4
                 (else from the display's density, 96 dots an inch for 1)
)";

// What the command line said, still as text. An empty string means the option was not given, so an
// option given an empty value counts as left out. Parsing accepts every option with every command;
// numbers, sizes and paper names are checked later by the command that reads them.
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
    std::string dxf;
    std::string paper;
    std::string scale;
    std::string layers;
    std::string threads;
    std::string job;
    std::string uiScale;
    bool landscape = false;
    bool mono = false;
    bool plot = false;
    bool wholeImport = false;
    bool noSound = false;
};

// The options that take a value, and the argument each one sets.
struct ValueOption {
    std::string_view name;
    // A pointer to a member names the field without an object, so the table can be a constant;
    // parseArguments joins it to its own Arguments with args.*field.
    std::string Arguments::*field;
};
// The array takes its length from its rows. A new option with a value needs a field in Arguments,
// a row here and its lines in usageText; the parsing loop stays as it is.
constexpr auto valueOptions = std::to_array<ValueOption>({
    {"--root", &Arguments::root},
    {"--dump", &Arguments::dump},
    {"--trace", &Arguments::trace},
    {"--clock", &Arguments::clock},
    {"--png", &Arguments::png},
    {"--svg", &Arguments::svg},
    {"--pdf", &Arguments::pdf},
    {"--size", &Arguments::size},
    {"--dxf", &Arguments::dxf},
    {"--paper", &Arguments::paper},
    {"--scale", &Arguments::scale},
    {"--job", &Arguments::job},
    {"--layers", &Arguments::layers},
    {"--threads", &Arguments::threads},
    {"--ui-scale", &Arguments::uiScale},
});

// The options that stand alone, and the argument each one sets.
struct FlagOption {
    std::string_view name;
    bool Arguments::*field;
};
// A name belongs in one of the two tables only: parseArguments looks at the options with a value
// first, so a flag repeated there would swallow the next word.
constexpr auto flagOptions = std::to_array<FlagOption>({
    {"--no-sound", &Arguments::noSound},
    {"--landscape", &Arguments::landscape},
    {"--mono", &Arguments::mono},
    {"--plot", &Arguments::plot},
    {"--whole-import", &Arguments::wholeImport},
});

// Returns the status for wrong usage, so that a caller can write "return usageError(...)" and end
// the command in one step. The text goes to standard error, which keeps redirected output free of
// it.
int usageError(const std::string& message) {
    std::cerr << "quelmar: " << message << "\n\n" << usageText;
    return 2;
}

// Reads the words in one pass, so options may stand before, between or after the plain words. The
// first plain word is the command, the second the file, and a third is an error. An option given
// twice keeps its last value. For "script a.txt --dump o.json" the command is script, the file
// a.txt and the dump o.json. On false, error holds the reason and args may be partly filled.
bool parseArguments(int argc, char** argv, Arguments& args, std::string& error) {
    std::vector<std::string> words(argv + 1, argv + argc);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // Takes the word after the option and moves i onto it, so the loop's own step goes on
        // behind the value. The value is taken as it stands, even when it begins with dashes. When
        // no word follows, i stays where it is and the error names the option.
        auto value = [&](std::string& target) {
            if (i + 1 >= words.size()) {
                error = word + " needs a value";
                return false;
            }
            target = words[++i];
            return true;
        };
        // Both searches compare the whole word with the name of each row. A form such as
        // "--root=DIR" therefore matches neither table and ends as an unknown option.
        const auto valued = std::ranges::find(valueOptions, word, &ValueOption::name);
        const auto flagged = std::ranges::find(flagOptions, word, &FlagOption::name);
        if (valued != valueOptions.end()) {
            std::string& target = args.*(valued->field);
            if (!value(target)) {
                return false;
            }
            // An unset shell variable in "--root $DIR" would fall back to the
            // default root unseen.
            if (word == "--root" && target.empty()) {
                error = "--root needs a folder, not an empty name";
                return false;
            }
            // Checked while parsing, so a name that is not one folder stops the program before any
            // command runs, whichever command was given.
            if (word == "--job" && !quelmar::isOneFolderName(target)) {
                error = "--job takes the name of one folder, not \"" + target + "\"";
                return false;
            }
        } else if (flagged != flagOptions.end()) {
            args.*(flagged->field) = true;
        } else if (word.rfind("--", 0) == 0 && word != "--help") {
            error = "unknown option " + word;
            return false;
        } else if (args.command.empty()) {
            // The word --help arrives here too, since it is in neither table and is exempt from
            // the unknown option error; main then compares it like a command.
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

// Fills the date and time of options only when all six numbers were read and lie in their ranges;
// on false options is untouched. For "1990-05-17 08:30:15" the time of day becomes 8 * 3600 + 30 *
// 60 + 15 = 30615 seconds after midnight.
bool parseClock(const std::string& textValue, quelmar::ScriptOptions& options) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    // A double, unlike the other five, so the seconds may have a fraction: "08:30:15.5" is
    // accepted and keeps its half second.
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

// The start that script and demo share: the present date and time, the chosen data root, and the
// dump and trace files as given. Callers change the result afterwards: main puts the time of
// --clock over the present one, and runDemo sets its own dump and trace files.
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

// Passes the outcome's status on as the exit status and prints its message only when that status
// is not 0.
int report(const quelmar::ScriptOutcome& outcome) {
    if (outcome.status != 0) {
        std::cerr << "quelmar: " << outcome.message << '\n';
    }
    return outcome.status;
}

// The block and window of the session saved in the data root; false, with
// the reason told, when there is none. As a session start does, a state file
// that cannot be read is kept aside and a fresh session stands in for it.
bool loadSavedSession(const Arguments& args, quelmar::CommonBlock& common,
                      quelmar::EngineWindow& window, std::filesystem::path& root) {
    // Set before anything can fail, because the caller needs the root afterwards for its output
    // and the message below names it.
    root = quelmar::chooseDataRoot(args.root);
    // With an error code exists() does not throw: a root that cannot be looked into gives false
    // and is reported as having no saved session.
    std::error_code missing;
    if (!std::filesystem::exists(quelmar::stateFilePath(root), missing)) {
        std::cerr << "quelmar: no saved session in " << root.string() << '\n';
        return false;
    }
    quelmar::LoadedState loaded = quelmar::loadSessionState(root);
    if (!loaded.problem.empty()) {
        // A problem is told but does not end the command: the function still returns true, and the
        // caller draws or exports the fresh session.
        std::cerr << "quelmar: the saved session could not be read: " << loaded.problem
                  << (loaded.keptAside.empty() ? ""
                                               : "; it was kept as " + loaded.keptAside.string())
                  << "; a fresh session stands in for it\n";
    }
    common = std::move(loaded.common);
    window = loaded.window;
    return true;
}

// Ends with 2 when --dxf is missing, 1 when there is no saved session or the export throws a
// RunFailure, and 0 otherwise. Any other standard exception goes on to main, which makes it 2.
int runExport(const Arguments& args) {
    if (args.dxf.empty()) {
        return usageError("export needs --dxf FILE");
    }
    quelmar::CommonBlock common;
    quelmar::EngineWindow window;
    std::filesystem::path root;
    if (!loadSavedSession(args, common, window, root)) {
        return 1;
    }
    try {
        const quelmar::DxfExportSummary written = quelmar::exportDxf(common, root, args.dxf);
        const quelmar::DxfEntityCounts& n = written.entities;
        std::cout << "Wrote " << args.dxf << ": " << n.lines << " LINE, " << n.circles
                  << " CIRCLE, " << n.arcs << " ARC, " << n.texts << " TEXT, " << n.inserts
                  << " INSERT, " << written.blocks << " BLOCK";
        // Symbols without a file do not make the export fail: they are only counted in the line
        // printed, and the status stays 0.
        if (written.missingSymbols != 0) {
            std::cout << " (" << written.missingSymbols << " without a symbol file, left empty)";
        }
        std::cout << '\n';
    } catch (const quelmar::RunFailure& failed) {
        std::cerr << "quelmar: the DXF file could not be written: " << failed.what() << '\n';
        return 1;
    }
    return 0;
}

// Checks every option before runBatchImport is called, so wrong usage ends with 2 before the
// import has begun. Afterwards the exit status is the one the import reports.
int runImport(const Arguments& args) {
    if (args.file.empty()) {
        return usageError("import needs a FILE.DXF");
    }
    quelmar::BatchImportOptions options;
    options.dataRoot = quelmar::chooseDataRoot(args.root);
    options.dxfFile = args.file;
    options.job = args.job;
    // The word true is sorted out before any number is read. Without --scale neither trueSize nor
    // scale is set here, and the import keeps the defaults of its options.
    if (args.scale == "true") {
        options.trueSize = true;
    } else if (!args.scale.empty()) {
        float scale = 0;
        const char* end = args.scale.data() + args.scale.size();
        const auto read = std::from_chars(args.scale.data(), end, scale);
        // from_chars stops at the first character that does not fit, so the end must be compared
        // too: "2mm" reads as 2 but stops at the m and is refused. It also reads "nan" and "inf";
        // the negated comparison catches the first, since no comparison with it is true, and
        // isfinite the second.
        if (read.ec != std::errc() || read.ptr != end || !(scale > 0) || !std::isfinite(scale)) {
            return usageError("--scale takes a number above 0 or true, not \"" + args.scale + "\"");
        }
        options.scale = scale;
    }
    if (args.layers == "names") {
        options.layerLevels = true;
    } else if (!args.layers.empty()) {
        return usageError("--layers takes names, not \"" + args.layers + "\"");
    }
    if (!args.threads.empty()) {
        constexpr unsigned mostThreads = 256;
        unsigned threads = 0;
        const char* end = args.threads.data() + args.threads.size();
        const auto read = std::from_chars(args.threads.data(), end, threads);
        // For an unsigned number from_chars takes no minus sign, so "-1" fails to read instead of
        // wrapping to a huge count. A number too large for the type gives an error code, and "4x"
        // fails because reading stops before the end.
        if (read.ec != std::errc() || read.ptr != end || threads < 1 || threads > mostThreads) {
            return usageError("--threads takes a whole number from 1 to " +
                              std::to_string(mostThreads) + ", not \"" + args.threads + "\"");
        }
        options.threads = threads;
    }
    const quelmar::BatchImportOutcome outcome = quelmar::runBatchImport(options);
    for (const std::string& message : outcome.messages) {
        std::cerr << "quelmar: " << message << '\n';
    }
    for (const std::string& note : outcome.notes) {
        std::cerr << "quelmar: " << note << '\n';
    }
    // The name and scale are printed only when at least one drawing was written. This does not
    // depend on the status, so drawings listed in an outcome that failed are still shown before
    // its message.
    if (!outcome.drawings.empty()) {
        std::cout << outcome.drawingName << " at the scale " << outcome.scale << '\n';
    }
    for (const quelmar::ImportedDrawing& drawing : outcome.drawings) {
        std::cout << "drawing " << drawing.record << ": " << drawing.title << '\n';
    }
    for (const std::string& line : outcome.summary) {
        std::cout << line << '\n';
    }
    if (outcome.status != 0) {
        std::cerr << "quelmar: " << outcome.message << '\n';
    }
    return outcome.status;
}

// Runs the built-in script with its output in the folder demo of the data root. The dump and trace
// files from the command line are replaced by fixed names there, so each run in the same root uses
// the same paths.
int runDemo(const Arguments& args) {
    quelmar::ScriptOptions options = startOptions(args);
    const std::filesystem::path folder = options.dataRoot / "demo";
    // The root is guarded before the first folder is made inside it; keep these two calls in this
    // order.
    quelmar::guardDataRoot(options.dataRoot);
    quelmar::makeFolders(folder);
    options.dumpFile = folder / "demo.json";
    options.traceFile = folder / "demo.trace";
#if QUELMAR_WINDOW
    const std::filesystem::path picture = folder / "demo.png";
    // The library's function, not the one of the same name in this file, which would take the
    // script and picture from the command line. No size is passed, so --size has no effect on the
    // demo's picture.
    const int status = report(quelmar::runScriptWithPicture(QUELMAR_DEMO_SCRIPT, options, picture));
    const std::string pictureLine = picture.string();
#else
    const int status = report(quelmar::runScriptFile(QUELMAR_DEMO_SCRIPT, options));
    const std::string pictureLine = "none (this build has no window)";
#endif
    // Printed whatever the status is; after a failed run, report has already put the reason on
    // standard error.
    std::cout << "The demo session drew a house: boxes, a rounded corner, dimensions, framed "
                 "windows and a bush of filleted shrubs.\n"
              << "  dump:    " << options.dumpFile.string() << '\n'
              << "  trace:   " << options.traceFile.string() << '\n'
              << "  picture: " << pictureLine << '\n';
    return status;
}

#if QUELMAR_WINDOW
// Opens the window session, or runs the demo when there is no display. A wrong --ui-scale ends
// with 2 before the session is built.
int runWindow(const Arguments& args) {
    quelmar::WindowSessionOptions options;
    options.dataRoot = quelmar::chooseDataRoot(args.root);
    options.sound = !args.noSound;
    options.traceFile = args.trace;
    if (!args.uiScale.empty()) {
        double scale = 0;
        const char* end = args.uiScale.data() + args.uiScale.size();
        const auto read = std::from_chars(args.uiScale.data(), end, scale);
        // Written as a negated range so that "nan", which from_chars accepts, is refused as well:
        // both comparisons are false for it.
        if (read.ec != std::errc() || read.ptr != end || !(scale >= 0.5 && scale <= 4)) {
            return usageError("--ui-scale takes a number from 0.5 to 4, not \"" + args.uiScale +
                              "\"");
        }
        options.window.uiScale = scale;
    }
    // The optional lets the session be built inside the try block and run outside it. Only a
    // display missing at the start leads to the demo; an exception thrown while the session runs
    // goes to main instead.
    std::optional<quelmar::WindowSession> session;
    try {
        session.emplace(options);
    } catch (const quelmar::DisplayUnavailable& unavailable) {
        std::cout << "quelmar: " << unavailable.what() << "; running the demo session instead.\n";
        return runDemo(args);
    }
    return session->run();
}

// Shared by render and by a script with a picture, so both refuse a wrong --size with the same
// words and status 2.
int sizeUsageError(const Arguments& args) {
    return usageError("--size takes WxH, each from 16 to 16384, not \"" + args.size + "\"");
}

// Without --size it succeeds and leaves size as the caller made it, which is how the default size
// comes through. On false size is unchanged too.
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

// Checks all options before it loads the session. The order matters because loading can set an
// unreadable state file aside, which a mere mistake in the options should not bring about.
int runRender(const Arguments& args) {
    // Each test counts as 0 or 1, so the sum is the number of output files asked for. None gives
    // 0, and --png together with --pdf gives 2; both are refused.
    const int outputs = !args.png.empty() + !args.svg.empty() + !args.pdf.empty();
    if (outputs != 1) {
        return usageError("render needs one of --png, --svg and --pdf");
    }
    const auto [format, file] = !args.png.empty() ? std::pair{quelmar::PictureFormat::png, args.png}
                                : !args.svg.empty()
                                    ? std::pair{quelmar::PictureFormat::svg, args.svg}
                                    : std::pair{quelmar::PictureFormat::pdf, args.pdf};
    // "--png a.png" alone is a picture of the screen, while "--png a.png --paper A3" is a plot. An
    // SVG or PDF file is a plot without any further option.
    const bool plot = format != quelmar::PictureFormat::png || args.plot || !args.paper.empty();
    // Paper::sheet stays in place when --paper is not given and stands for the drawing's own sheet
    // rather than a paper size.
    quelmar::PlotOptions plotOptions{quelmar::Paper::sheet, args.landscape, args.mono, {}};
    if (!args.paper.empty()) {
        const auto paper = quelmar::paperOf(args.paper);
        if (!paper) {
            return usageError("--paper takes A4, A3, A2, A1 or A0, not \"" + args.paper + "\"");
        }
        plotOptions.paper = *paper;
    }
    if (args.landscape && args.paper.empty()) {
        return usageError("--landscape needs --paper");
    }
    // This check and the two after it refuse options that the chosen kind of picture would not
    // use, so that nobody takes an ignored option for one that worked.
    if (!plot && args.mono) {
        return usageError("--mono is for a plot: a PDF, an SVG, or a PNG with --paper or --plot");
    }
    if (plot && args.wholeImport) {
        return usageError("--whole-import is for a PNG of the screen");
    }
    if (plot && !args.size.empty()) {
        return usageError("--size is for a PNG of the screen; a plot takes the size of its paper");
    }
    quelmar::PictureSize size;
    // A size that reaches this point belongs to a picture of the screen, since a plot with --size
    // has already been refused.
    if (!pictureSize(args, size)) {
        return sizeUsageError(args);
    }
    quelmar::CommonBlock common;
    quelmar::EngineWindow window;
    std::filesystem::path root;
    if (!loadSavedSession(args, common, window, root)) {
        return 1;
    }
    try {
        // Only the picture of the screen needs the saved window, which decides the part of the
        // drawing shown; a plot is made from the block without it.
        if (plot) {
            quelmar::writePlot(common, root, file, format, plotOptions);
        } else {
            quelmar::writePicture(common, root, window, file, format, size, args.wholeImport);
        }
    } catch (const quelmar::PictureError& failed) {
        std::cerr << "quelmar: " << failed.what() << '\n';
        return 1;
    }
    return 0;
}

// Reads --size before the script starts, so a wrong size ends with 2 and the script does not run
// at all.
int runScriptWithPicture(const Arguments& args, const quelmar::ScriptOptions& options) {
    quelmar::PictureSize size;
    if (!pictureSize(args, size)) {
        return sizeUsageError(args);
    }
    return report(quelmar::runScriptWithPicture(args.file, options, args.png, size));
}
#else
// The words passed in complete the sentence after "so no", so they must name the thing that is not
// to be had, without an article.
int noWindow(const std::string& asked) {
    std::cerr << "quelmar: this build has no window (QUELMAR_WINDOW was off), so no " << asked
              << "; script, demo, import and export run without it\n";
    return 2;
}

// This and the next two functions keep the signatures of the window build, which lets main call
// them without conditions of its own.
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

// Parses first, then tries the commands in turn; script comes last and is handled here because it
// needs the clock and the choice of a picture. Each branch returns the status of its command.
int main(int argc, char** argv) {
    Arguments args;
    std::string error;
    if (!parseArguments(argc, argv, args, error)) {
        return usageError(error);
    }
    // Answered before any command runs and printed to standard output with status 0, unlike the
    // same text after a usage error.
    if (args.command == "--help") {
        std::cout << usageText;
        return 0;
    }
    try {
        // With no plain word at all the window opens, so "quelmar --root DIR" does the same as
        // "quelmar window --root DIR".
        if (args.command.empty() || args.command == "window") {
            return runWindow(args);
        }
        if (args.command == "demo") {
            return runDemo(args);
        }
        if (args.command == "render") {
            return runRender(args);
        }
        if (args.command == "export") {
            return runExport(args);
        }
        if (args.command == "import") {
            return runImport(args);
        }
        if (args.command != "script") {
            return usageError("unknown command " + args.command);
        }
        if (args.file.empty()) {
            return usageError("script needs a FILE");
        }
        quelmar::ScriptOptions options = startOptions(args);
        // Comes after startOptions so that the given time replaces the present one. Only the
        // script command reads --clock.
        if (!args.clock.empty() && !parseClock(args.clock, options)) {
            return usageError("--clock takes \"YYYY-MM-DD HH:MM:SS\", not \"" + args.clock + "\"");
        }
        // Without --png the script needs nothing from the window code and runs in either build.
        // With it, a build without the window returns 2 and does not start the script.
        if (args.png.empty()) {
            return report(quelmar::runScriptFile(args.file, options));
        }
        return runScriptWithPicture(args, options);
    } catch (const std::exception& e) {
        // Catches the standard exceptions that the commands do not handle themselves, so they end
        // in a message and status 2 rather than in a terminated program.
        std::cerr << "quelmar: " << e.what() << '\n';
        return 2;
    }
}

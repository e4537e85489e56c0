#include "platform/window/window_engine.h"

#include "frame/keys.h"
#include "platform/host/launcher.h"
#include "platform/window/entity_figures.h"
#include "platform/window/key_mapping.h"
#include "platform/window/prompt_line_editor.h"
#include "runtime/failure.h"
#include "state/point.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quelmar {

namespace {
namespace event {
constexpr int16 pointer = 1, key = 2, handOver = 4;
} // namespace event
namespace button {
constexpr int16 none = 0, accept = 1, leave = 2;
} // namespace button

constexpr int16 answerYes = 1, answerNo = -1;
constexpr std::size_t handOverWidth = 8;
constexpr int firstFunctionScan = 59; // F1
// While the window closes, a program that keeps asking is answered this many
// times (hand-over, empty answers, no) before it is stopped.
constexpr int closingAnswers = 8;
constexpr Uint32 presentInterval = 50; // milliseconds between screens while a program draws
constexpr Uint32 idleWait = 250;
constexpr const char* hostPrompt =
    "Choose a command from the menu on the right (click it, or F12, arrows "
    "and Enter)";

bool displayNamed() {
    // A driver chosen on purpose (a test's offscreen one, say) needs no display variable.
    return std::getenv("SDL_VIDEODRIVER") != nullptr || std::getenv("DISPLAY") != nullptr ||
           std::getenv("WAYLAND_DISPLAY") != nullptr;
}

int16 clampedUnits(double value) {
    return clampedEngineUnits(value);
}

bool isModifier(SDL_Keycode key) {
    return (key >= SDLK_LCTRL && key <= SDLK_RGUI) || key == SDLK_CAPSLOCK ||
           key == SDLK_NUMLOCKCLEAR || key == SDLK_SCROLLLOCK || key == SDLK_MODE;
}

text paddedName(const std::string& program) {
    text name = program.substr(0, handOverWidth);
    name.resize(handOverWidth, ' ');
    return name;
}

std::string keyText(PcKey key) {
    if (key.code == 0) {
        return std::string(1, '\0') + static_cast<char>(key.scan);
    }
    return std::string(1, static_cast<char>(key.code));
}

InputEvent keyEvent(PcKey key) {
    return {key.code, key.scan, button::none, event::key};
}
} // namespace

WindowEngine::WindowEngine(const CommonBlock& block, EngineWindow start,
                           const WindowEngineOptions& options)
    : common(block), layout(layoutScreen(options.width, options.height)),
      scene(layout.drawing.w, layout.drawing.h, start),
      menu(commandEntries(),
           [](const std::string& program) { return static_cast<bool>(commandProgram(program)); }) {
    if (!displayNamed()) {
        throw DisplayUnavailable("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    // The window's pixels come from Cairo; SDL only copies them, so it needs
    // no graphics driver of its own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw DisplayUnavailable(std::string("the display cannot be opened: ") + SDL_GetError());
    }
    window = SDL_CreateWindow("Quelmar", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                              options.width, options.height, SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayUnavailable("no window can be opened: " + why);
    }
    SDL_StartTextInput();
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    relayout(width, height);
    scene.replaceDrawing(entityFigures(common));
}

WindowEngine::~WindowEngine() {
    SDL_FreeSurface(frameSdl);
    cairo_destroy(frameCr);
    cairo_surface_destroy(frame);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowEngine::relayout(int width, int height) {
    layout = layoutScreen(width, height);
    SDL_FreeSurface(frameSdl);
    cairo_destroy(frameCr);
    cairo_surface_destroy(frame);
    frame = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, width), std::max(1, height));
    frameCr = cairo_create(frame);
    cairo_set_source_rgb(frameCr, panelBackground.r, panelBackground.g, panelBackground.b);
    cairo_paint(frameCr);
    frameSdl = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(frame), cairo_image_surface_get_width(frame),
        cairo_image_surface_get_height(frame), 32, cairo_image_surface_get_stride(frame),
        SDL_PIXELFORMAT_RGB888);
    scene.resize(layout.drawing.w, layout.drawing.h);
    wholeWindowChanged = promptChanged = statusChanged = barChanged = menuChanged = true;
}

void WindowEngine::present() {
    std::vector<SDL_Rect> changed;
    cairo_save(frameCr);
    cairo_translate(frameCr, layout.drawing.x, layout.drawing.y);
    const std::vector<cairo_rectangle_int_t> drawn = scene.composeChanges(frameCr);
    if (!drawn.empty() && (dialog || !textWindow.empty())) {
        for (const cairo_rectangle_int_t& r : drawn) {
            cairo_rectangle(frameCr, r.x, r.y, r.width, r.height);
        }
        cairo_clip(frameCr);
        const PixelRect area{0, 0, layout.drawing.w, layout.drawing.h};
        paintTextWindow(frameCr, area, textWindow);
        if (dialog) {
            paintDialog(frameCr, area, *dialog);
        }
    }
    cairo_restore(frameCr);
    for (const cairo_rectangle_int_t& r : drawn) {
        changed.push_back({r.x + layout.drawing.x, r.y + layout.drawing.y, r.width, r.height});
    }
    auto panel = [&](bool& flag, const PixelRect& r, auto paint) {
        if (flag) {
            paint();
            changed.push_back({r.x, r.y, r.w, r.h});
            flag = false;
        }
    };
    panel(promptChanged, layout.promptLine, [&] { paintPromptLine(frameCr, layout, texts); });
    panel(statusChanged, layout.statusLine, [&] { paintStatusLine(frameCr, layout, texts); });
    panel(barChanged, layout.functionBar, [&] { paintFunctionBar(frameCr, layout, texts); });
    panel(menuChanged, layout.menuPanel,
          [&] { paintCommandMenu(frameCr, layout, menu, running, menuFocus || hostWaiting); });
    lastPresent = SDL_GetTicks();
    if (changed.empty() && !wholeWindowChanged) {
        return;
    }
    cairo_surface_flush(frame);
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    if (shown == nullptr) {
        return;
    }
    if (wholeWindowChanged) {
        // Everything, the gaps between the panels too.
        changed.assign(
            1, {0, 0, cairo_image_surface_get_width(frame), cairo_image_surface_get_height(frame)});
        wholeWindowChanged = false;
    }
    for (SDL_Rect r : changed) {
        SDL_Rect target = r;
        SDL_BlitSurface(frameSdl, &r, shown, &target);
    }
    SDL_UpdateWindowSurfaceRects(window, changed.data(), static_cast<int>(changed.size()));
}

void WindowEngine::presentNowAndThen() {
    if (SDL_GetTicks() - lastPresent >= presentInterval) {
        pumpWindowEvents();
        present();
    }
}

bool WindowEngine::windowEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        closeRequested = true;
        return true;
    }
    if (e.type != SDL_WINDOWEVENT) {
        return false;
    }
    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        relayout(e.window.data1, e.window.data2);
    } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        wholeWindowChanged = true;
    }
    return true;
}

// Only the window's own events are taken; keys and the pointer wait their turn.
void WindowEngine::pumpWindowEvents() {
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUIT, SDL_SYSWMEVENT) == 1) {
        windowEvent(e);
    }
}

SDL_Event WindowEngine::nextEvent() {
    present();
    SDL_Event e;
    for (;;) {
        if (SDL_PollEvent(&e) == 1) {
            return e;
        }
        if (idleHook) {
            idleHook();
            present();
            if (SDL_PollEvent(&e) == 1) {
                return e;
            }
        }
        if (SDL_WaitEventTimeout(&e, static_cast<int>(idleWait)) == 1) {
            return e;
        }
    }
}

// What every wait handles alike: the window, and the command menu by pointer
// and keyboard. True when the event is used up.
bool WindowEngine::commonEvent(const SDL_Event& e) {
    if (windowEvent(e)) {
        return true;
    }
    const bool inMenu = [&] {
        switch (e.type) {
        case SDL_MOUSEMOTION:
            return layout.menuPanel.contains(e.motion.x, e.motion.y);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return layout.menuPanel.contains(e.button.x, e.button.y);
        default:
            return false;
        }
    }();
    if (e.type == SDL_MOUSEMOTION) {
        SDL_ShowCursor(layout.drawing.contains(e.motion.x, e.motion.y) ? SDL_DISABLE : SDL_ENABLE);
    }
    if (inMenu) {
        const int x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
        const int y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
        if (const auto index = layout.menuEntryAt(x, y, menu.size())) {
            menu.highlight(*index);
            menuChanged = true;
            if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT &&
                menu.enabled(*index)) {
                pendingChoice = menu.entry(*index);
                menuFocus = false;
            }
        }
        return true;
    }
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12) {
        menuFocus = !menuFocus || hostWaiting;
        if (menuFocus && !menu.highlighted()) {
            menu.moveHighlight(1);
        }
        menuChanged = true;
        return true;
    }
    if (!(menuFocus || hostWaiting)) {
        return false;
    }
    if (e.type == SDL_TEXTINPUT) {
        return true;
    }
    if (e.type != SDL_KEYDOWN) {
        return false;
    }
    switch (e.key.keysym.sym) {
    case SDLK_UP:
        menu.moveHighlight(-1);
        break;
    case SDLK_DOWN:
        menu.moveHighlight(1);
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        pendingChoice = menu.chosen();
        menuFocus = false;
        break;
    case SDLK_ESCAPE:
        menuFocus = false;
        break;
    default:
        break;
    }
    menuChanged = true;
    return true;
}

void WindowEngine::closingWait() {
    if (++closingWaits > closingAnswers) {
        throw WindowClosed("the window was closed while a program still waited for input");
    }
}

// A key that ended a message or a question must not type its character into
// what comes next.
void WindowEngine::flushTypedText() {
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_TEXTINPUT);
}

EnginePoint WindowEngine::enginePointOf(int px, int py) const {
    const ViewTransform& v = scene.view();
    return {clampedUnits(v.engineX(px - layout.drawing.x + 0.5)),
            clampedUnits(v.engineY(py - layout.drawing.y + 0.5))};
}

InputEvent WindowEngine::readInput(int16 x, int16 y) {
    for (;;) {
        if (closeRequested || pendingChoice) {
            if (closeRequested) {
                closingWait();
            }
            return {x, y, button::none, event::handOver};
        }
        SDL_Event e = nextEvent();
        if (commonEvent(e)) {
            continue;
        }
        switch (e.type) {
        case SDL_MOUSEMOTION: {
            if (!layout.drawing.contains(e.motion.x, e.motion.y)) {
                break;
            }
            // Moves that queued up while the last one was handled count as one.
            SDL_PumpEvents();
            SDL_Event later;
            while (SDL_PeepEvents(&later, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
                   later.type == SDL_MOUSEMOTION &&
                   layout.drawing.contains(later.motion.x, later.motion.y)) {
                SDL_PeepEvents(&later, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION);
                e = later;
            }
            const EnginePoint at = enginePointOf(e.motion.x, e.motion.y);
            scene.setCursor(at);
            return {at.x, at.y, button::none, event::pointer};
        }
        case SDL_MOUSEBUTTONDOWN: {
            if (const auto slot = layout.functionSlotAt(e.button.x, e.button.y)) {
                return {0, static_cast<int16>(firstFunctionScan + *slot), button::none, event::key};
            }
            if (!layout.drawing.contains(e.button.x, e.button.y) ||
                (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT)) {
                break;
            }
            const EnginePoint at = enginePointOf(e.button.x, e.button.y);
            scene.setCursor(at);
            return {at.x, at.y, e.button.button == SDL_BUTTON_LEFT ? button::accept : button::leave,
                    event::pointer};
        }
        case SDL_MOUSEWHEEL:
            if (const auto key = pcKeyOfWheel(e.wheel.y)) {
                return keyEvent(*key);
            }
            break;
        case SDL_KEYDOWN:
            if (const auto key = pcKeyOfKeyDown(e.key.keysym.sym)) {
                return keyEvent(*key);
            }
            break;
        case SDL_TEXTINPUT:
            if (const auto key = pcKeyOfTypedText(e.text.text)) {
                return keyEvent(*key);
            }
            break;
        default:
            break;
        }
    }
}

text WindowEngine::inputLine(const text& prompt, const text& initial) {
    if (closeRequested) {
        closingWait();
        return {};
    }
    PromptLineEditor editor(initial);
    texts.edit = PromptEdit{prompt, editor.line(), editor.cursor()};
    promptChanged = true;
    while (editor.state() == PromptLineEditor::State::editing && !closeRequested) {
        const SDL_Event e = nextEvent();
        if (commonEvent(e)) {
            continue;
        }
        const std::optional<PcKey> key = pcKeyOfEvent(e);
        if (key) {
            editor.press(*key);
            texts.edit = PromptEdit{prompt, editor.line(), editor.cursor()};
            promptChanged = true;
        }
    }
    texts.edit.reset();
    promptChanged = true;
    return editor.result();
}

void WindowEngine::showMessage(const text& message) {
    if (closeRequested) {
        closingWait();
        return;
    }
    dialog = Dialog{DialogKind::message, message};
    scene.markAllChanged();
    while (!closeRequested) {
        const SDL_Event e = nextEvent();
        if (commonEvent(e)) {
            continue;
        }
        if ((e.type == SDL_KEYDOWN && !isModifier(e.key.keysym.sym)) ||
            e.type == SDL_MOUSEBUTTONDOWN) {
            break;
        }
    }
    flushTypedText();
    dialog.reset();
    scene.markAllChanged();
}

int16 WindowEngine::askYesNo(const text& question) {
    if (closeRequested) {
        closingWait();
        return answerNo;
    }
    dialog = Dialog{DialogKind::question, question};
    scene.markAllChanged();
    const DialogLayout shape =
        layoutDialog({0, 0, layout.drawing.w, layout.drawing.h}, question, true);
    int16 answer = answerNo;
    while (!closeRequested) {
        const SDL_Event e = nextEvent();
        if (commonEvent(e)) {
            continue;
        }
        if (e.type == SDL_KEYDOWN) {
            const SDL_Keycode key = e.key.keysym.sym;
            if (key == SDLK_y || key == SDLK_n || key == SDLK_ESCAPE) {
                answer = key == SDLK_y ? answerYes : answerNo;
                break;
            }
        } else if (e.type == SDL_MOUSEBUTTONDOWN) {
            const int x = e.button.x - layout.drawing.x, y = e.button.y - layout.drawing.y;
            if (shape.yes.contains(x, y) || shape.no.contains(x, y)) {
                answer = shape.yes.contains(x, y) ? answerYes : answerNo;
                break;
            }
        }
    }
    flushTypedText();
    dialog.reset();
    scene.markAllChanged();
    return answer;
}

std::string WindowEngine::waitForKey() {
    for (;;) {
        if (closeRequested) {
            closingWait();
            return keyText(*pcKeyByName("Esc"));
        }
        const SDL_Event e = nextEvent();
        if (commonEvent(e)) {
            continue;
        }
        const std::optional<PcKey> key = pcKeyOfEvent(e);
        if (key) {
            return keyText(*key);
        }
    }
}

void WindowEngine::waitSeconds(double seconds) {
    const Uint32 end = SDL_GetTicks() + static_cast<Uint32>(std::max(0.0, seconds) * 1000);
    present();
    while (!closeRequested && static_cast<Sint32>(end - SDL_GetTicks()) > 0) {
        SDL_Delay(std::min<Uint32>(10, end - SDL_GetTicks()));
        pumpWindowEvents();
        present();
    }
}

std::optional<CommandEntry> WindowEngine::waitForCommand() {
    hostWaiting = true;
    running.reset();
    if (!menu.highlighted()) {
        menu.moveHighlight(1);
    }
    texts = ScreenTexts{};
    texts.prompt = hostPrompt;
    promptChanged = statusChanged = barChanged = menuChanged = true;
    scene.setMark(std::nullopt, 1);
    std::optional<CommandEntry> choice;
    while (!closeRequested && !pendingChoice) {
        const SDL_Event e = nextEvent();
        if (viewKeyBetweenPrograms(e) || commonEvent(e)) {
            continue;
        }
        if (e.type == SDL_MOUSEMOTION && layout.drawing.contains(e.motion.x, e.motion.y)) {
            scene.setCursor(enginePointOf(e.motion.x, e.motion.y));
        }
    }
    if (!closeRequested) {
        choice = pendingChoice;
    }
    pendingChoice.reset();
    hostWaiting = false;
    menuChanged = true;
    return choice;
}

// Between programs the wheel and the digit keys zoom and move the view as
// they do in a command; a window beyond the engine's range leaves it as it is.
bool WindowEngine::viewKeyBetweenPrograms(const SDL_Event& e) {
    std::optional<PcKey> key;
    if (e.type == SDL_MOUSEWHEEL) {
        key = pcKeyOfWheel(e.wheel.y);
    } else if (e.type == SDL_TEXTINPUT) {
        key = pcKeyOfTypedText(e.text.text);
    }
    if (!key) {
        return false;
    }
    EngineWindow w = visibleWindow();
    try {
        if (!windowOfDigitKey(static_cast<char>(key->code), w.xMin, w.yMin, w.xMax, w.yMax)) {
            return false;
        }
    } catch (const RunFailure&) {
        return true;
    }
    scene.showWindow(w, entityFigures(common));
    return true;
}

void WindowEngine::showRunning(const std::string& program, int16 subCommand) {
    running.reset();
    for (std::size_t i = 0; i < menu.size(); ++i) {
        const CommandEntry& e = menu.entry(i);
        if (program == e.program && (e.subCommand == 0 || e.subCommand == subCommand)) {
            running = i;
            break;
        }
    }
    texts.prompt.clear();
    promptChanged = menuChanged = true;
}

void WindowEngine::redrawDrawing() {
    scene.replaceDrawing(entityFigures(common));
}

void WindowEngine::showDrawing(EngineWindow w) {
    scene.showWindow(w, entityFigures(common));
}

void WindowEngine::clearTextWindow() {
    if (!textWindow.empty()) {
        textWindow.clearAll();
        scene.markAllChanged();
    }
}

Figure WindowEngine::figureOfPen(FigureKind kind) const {
    Figure f;
    f.kind = kind;
    f.lineType = pen.lineType;
    f.pen = pen.colour;
    return f;
}

void WindowEngine::draw(Figure figure) {
    scene.draw(figure, figure.kind == FigureKind::box ? drawMode::temporary : pen.mode);
    presentNowAndThen();
}

// A figure in the pen set from the two points of the four arguments.
Figure WindowEngine::figureOfPoints(FigureKind kind, const EngineArgs& args) const {
    Figure f = figureOfPen(kind);
    f.x1 = args.a1.toInt16();
    f.y1 = args.a2.toInt16();
    f.x2 = args.a3.toInt16();
    f.y2 = args.a4.toInt16();
    return f;
}

void WindowEngine::call(EngineFunction function, const EngineArgs& args) {
    switch (function) {
    case EngineFunction::getWindow:
        putWindow(args, visibleWindow());
        break;
    case EngineFunction::setWindow:
        scene.showWindow(windowOfArgs(args), entityFigures(common));
        break;
    case EngineFunction::setPen:
        pen = {args.a1.toInt16(), args.a2.toInt16(), args.a3.toInt16()};
        break;
    case EngineFunction::drawLine:
        draw(figureOfPoints(FigureKind::line, args));
        break;
    case EngineFunction::drawCircle: {
        Figure f = figureOfPen(FigureKind::circle);
        f.cx = args.a1.toInt16();
        f.cy = args.a2.toInt16();
        f.r = args.a3.toInt16();
        if (f.r != 0) {
            draw(f);
        }
        break;
    }
    case EngineFunction::arcCentre:
        arcCentre = {args.a1.toInt16(), args.a2.toInt16(), args.a3.toInt16()};
        break;
    case EngineFunction::drawArc: {
        Figure f = figureOfPoints(FigureKind::arc, args);
        f.cx = arcCentre.x;
        f.cy = arcCentre.y;
        f.r = arcCentre.r;
        if (f.r != 0) {
            draw(f);
        }
        break;
    }
    case EngineFunction::xorBox:
        draw(figureOfPoints(FigureKind::box, args));
        break;
    case EngineFunction::textSize:
        textStyle.width = args.a1.toInt16();
        textStyle.height = args.a2.toInt16();
        textStyle.font = args.a3.toInt16();
        break;
    case EngineFunction::textDirection:
        textStyle.sine = args.a1.toInt16();
        textStyle.cosine = args.a2.toInt16();
        textStyle.slant = args.a3.toInt16();
        break;
    case EngineFunction::drawText: {
        Figure f = figureOfPen(FigureKind::lettering);
        f.lineType = 1;
        f.characters = args.a1.toText();
        f.x1 = args.a2.toInt16();
        f.y1 = args.a3.toInt16();
        f.style = textStyle;
        draw(f);
        break;
    }
    case EngineFunction::showText:
        texts.prompt = args.a1.toText();
        texts.promptColour = args.a2.toInt16();
        texts.promptBackground = args.a3.toInt16();
        promptChanged = true;
        break;
    case EngineFunction::showMenuBar:
        texts.menuBar = args.a1.toText();
        barChanged = true;
        break;
    case EngineFunction::showCoordinates:
        texts.coordinates = {args.a1.toText(), args.a2.toText(), args.a3.toText(),
                             args.a4.toText()};
        statusChanged = true;
        break;
    case EngineFunction::showLengthAngle:
        texts.length = args.a1.toText();
        texts.angle = args.a2.toText();
        statusChanged = true;
        break;
    case EngineFunction::statusCheck:
        args.a4.setInt16(0);
        break;
    case EngineFunction::setCursor:
        scene.setCursor(EnginePoint{args.a1.toInt16(), args.a2.toInt16()});
        break;
    case EngineFunction::markPoint:
        scene.setMark(EnginePoint{args.a1.toInt16(), args.a2.toInt16()}, args.a3.toInt16());
        break;
    case EngineFunction::readInput: {
        const InputEvent e = readInput(args.a1.toInt16(), args.a2.toInt16());
        args.a1.setInt16(e.x);
        args.a2.setInt16(e.y);
        args.a3.setInt16(e.button);
        args.a4.setInt16(e.event);
        break;
    }
    case EngineFunction::inputLine:
        args.a2.setText(inputLine(args.a1.toText(), args.a2.toText()));
        break;
    case EngineFunction::handOver:
        if (pendingChoice && !closeRequested) {
            args.a1.setText(paddedName(pendingChoice->program));
            if (pendingChoice->subCommand != 0) {
                args.a2.setInt16(pendingChoice->subCommand);
            }
            pendingChoice.reset();
        } else {
            args.a1.setText(text(handOverWidth, ' '));
        }
        break;
    case EngineFunction::showMessage:
        showMessage(args.a1.toText());
        break;
    case EngineFunction::askYesNo:
        args.a2.setInt16(askYesNo(args.a1.toText()));
        break;
    case EngineFunction::clearTextWindow:
        textWindow.clear(args.a1.toInt16(), args.a2.toInt16(), args.a3.toInt16(),
                         args.a4.toInt16());
        scene.markAllChanged();
        break;
    case EngineFunction::printAt:
        textWindow.printAt(args.a1.toText(), args.a2.toInt16(), args.a3.toInt16(),
                           args.a4.toInt16());
        scene.markAllChanged();
        break;
    }
}

SDL_Point WindowEngine::windowPointOf(int16 x, int16 y) const {
    const ViewTransform& v = scene.view();
    return {layout.drawing.x + static_cast<int>(std::floor(v.deviceX(x))),
            layout.drawing.y + static_cast<int>(std::floor(v.deviceY(y)))};
}

std::optional<SDL_Point> WindowEngine::windowPointOfCommand(const std::string& label) const {
    const auto index = menu.indexOf(label);
    if (!index) {
        return std::nullopt;
    }
    const PixelRect r = layout.menuEntry(*index);
    return SDL_Point{r.x + r.w / 2, r.y + r.h / 2};
}

SDL_Point WindowEngine::windowPointOfFunctionKey(int slot) const {
    const PixelRect r = layout.functionSlot(slot);
    return {r.x + r.w / 2, r.y + r.h / 2};
}

void WindowEngine::saveScreen(const std::filesystem::path& png) {
    present();
    cairo_surface_flush(frame);
    if (cairo_surface_write_to_png(frame, png.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write the screen to " + png.string());
    }
}

} // namespace quelmar

// Opening the window, laying out and presenting its screen, and the positions
// of engine points and panels in it.
#include "platform/window/window_engine.h"

#include "platform/host/host_actions.h"
#include "platform/host/launcher.h"
#include "platform/window/entity_figures.h"
#include "state/point.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quelmar {

namespace {
// Only the presence of a variable counts, so one set to an empty text passes too.
bool displayNamed() {
    // A driver chosen on purpose (a test's offscreen one, say) needs no display variable.
    return std::getenv("SDL_VIDEODRIVER") != nullptr || std::getenv("DISPLAY") != nullptr ||
           std::getenv("WAYLAND_DISPLAY") != nullptr;
}
} // namespace

// The scene needs a size before there is a window, so a first layout is made from the options;
// relayout at the end replaces it with one for the real size and scale. A throw in here means the
// destructor does not run, so each failure has to undo what was already opened.
WindowEngine::WindowEngine(const CommonBlock& block, EngineWindow start,
                           const WindowEngineOptions& options, const std::filesystem::path& root)
    : common(block), dataRoot(root), symbols(root),
      layout(layoutScreen(options.width, options.height, commandEntries().size())),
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
        // The message is copied first, since later SDL calls may overwrite the buffer it lies in.
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayUnavailable("no window can be opened: " + why);
    }
    SDL_StartTextInput();
    uiScale = options.uiScale;
    // A scale of zero or less in the options means that the display's density decides. A display
    // that cannot be asked passes 0, which gives scale 1.
    if (uiScale <= 0) {
        float dotsPerInch = 0;
        const int display = SDL_GetWindowDisplayIndex(window);
        uiScale = interfaceScaleOfDensity(
            display >= 0 && SDL_GetDisplayDPI(display, nullptr, &dotsPerInch, nullptr) == 0
                ? dotsPerInch
                : 0);
    }
    // Line widths are whole pixels: scale 1.25 gives 1, scale 1.5 gives 2.
    scene.setLineWidth(static_cast<int>(std::lround(uiScale)));
    int width = 0, height = 0;
    // The system may have given the window another size than the one asked for, so the layout uses
    // the actual one.
    SDL_GetWindowSize(window, &width, &height);
    relayout(width, height);
    redrawDrawing();
}

WindowEngine::~WindowEngine() {
    // The SDL surface borrows the Cairo surface's pixels, so it goes before their owner.
    SDL_FreeSurface(frameSdl);
    cairo_destroy(frameCr);
    cairo_surface_destroy(frame);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Rounds to quarter steps of 96 dots per inch: 120 gives 1.25, 163 gives 1.75, and 72 is raised to
// 1. The negated test also sends a NaN to 1.
double interfaceScaleOfDensity(double dotsPerInch) {
    if (!(dotsPerInch > 0)) {
        return 1;
    }
    return std::clamp(std::round(dotsPerInch / 96 * 4) / 4, 1.0, 4.0);
}

// Replaces the frame and everything that points into it, so pointers to the old frame must not be
// kept across a call.
void WindowEngine::relayout(int width, int height) {
    layout = layoutScreen(width, height, menu.size(), uiScale);
    SDL_FreeSurface(frameSdl);
    cairo_destroy(frameCr);
    cairo_surface_destroy(frame);
    // At least one pixel each way, so that a window of no size still has a frame to paint on.
    frame = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, width), std::max(1, height));
    frameCr = cairo_create(frame);
    cairo_set_source_rgb(frameCr, panelBackground.r, panelBackground.g, panelBackground.b);
    cairo_paint(frameCr);
    // No pixels are copied here: SDL reads the memory Cairo paints in. Both formats hold red,
    // green and blue in the low 24 bits of a 32-bit pixel, and the stride is Cairo's own.
    frameSdl = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(frame), cairo_image_surface_get_width(frame),
        cairo_image_surface_get_height(frame), 32, cairo_image_surface_get_stride(frame),
        SDL_PIXELFORMAT_RGB888);
    scene.resize(layout.drawing.w, layout.drawing.h);
    // The new frame holds only the background, so each panel has to be painted again and the whole
    // window copied.
    wholeWindowChanged = promptChanged = statusChanged = barChanged = menuChanged = true;
}

// Brings the frame up to date and copies only the changed rectangles to the window: first the
// drawing, then the overlays on it, then the panels around it.
void WindowEngine::present() {
    // The title follows the drawing's title and its change mark in the block.
    if (std::string title = windowTitleOf(common); title != shownTitle) {
        SDL_SetWindowTitle(window, title.c_str());
        shownTitle = std::move(title);
    }
    showRunningSnap();
    showCursorPosition();
    std::vector<SDL_Rect> changed;
    cairo_save(frameCr);
    cairo_translate(frameCr, layout.drawing.x, layout.drawing.y);
    const std::vector<cairo_rectangle_int_t> drawn = scene.composeChanges(frameCr);
    // Composing the drawing paints over the overlays, so they are painted again, clipped to the
    // same rectangles. An overlay that opens or closes therefore shows only where the scene has
    // been marked as changed.
    if (!drawn.empty() && (dialog || chooser || keysPanel || snapsPanel || levelsPanel ||
                           plotPanel || openPanel || !textWindow.empty())) {
        for (const cairo_rectangle_int_t& r : drawn) {
            cairo_rectangle(frameCr, r.x, r.y, r.width, r.height);
        }
        cairo_clip(frameCr);
        const PixelRect area{0, 0, layout.drawing.w, layout.drawing.h};
        // Later calls cover earlier ones, so the text window lies under all the others.
        paintTextWindow(frameCr, area, textWindow);
        if (chooser) {
            paintFileChooser(frameCr, area, *chooser, layout.scale);
        }
        if (dialog) {
            paintDialog(frameCr, area, *dialog, layout.scale);
        }
        if (keysPanel) {
            paintKeysPanel(frameCr, area, keyTable(), layout.scale);
        }
        if (snapsPanel && drafting != nullptr) {
            paintSnapsPanel(frameCr, area, *drafting, layout.scale);
        }
        if (levelsPanel) {
            paintLevelsPanel(frameCr, area, levelsNow(), layout.scale);
        }
        if (plotPanel) {
            paintPlotPanel(frameCr, area, *plotPanel, *plotPreview, layout.scale);
        }
        if (openPanel) {
            paintOpenPanel(frameCr, area, *openPanel, *openPictures, layout.scale);
        }
    }
    // Ends the shift and the clip; the panels below are painted in window coordinates.
    cairo_restore(frameCr);
    for (const cairo_rectangle_int_t& r : drawn) {
        // The scene's rectangles count from the drawing's corner: x 10 in a drawing at 200 becomes
        // 210.
        changed.push_back({r.x + layout.drawing.x, r.y + layout.drawing.y, r.width, r.height});
    }
    // Paints a panel only while its flag is up, notes its rectangle for the copy and lowers the
    // flag.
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
    // Asked for at each present, because SDL invalidates the window's surface when the window is
    // resized.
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
        // The blit may write the clipped rectangle back into its target, so it gets a copy and the
        // list stays intact for the update.
        SDL_Rect target = r;
        SDL_BlitSurface(frameSdl, &r, shown, &target);
    }
    SDL_UpdateWindowSurfaceRects(window, changed.data(), static_cast<int>(changed.size()));
}

// The half pixel aims at the pixel's centre. With 1000 units across 500 pixels from 0, pixel 100
// gives 500 + (100.5 - 250) / 0.5 = 201.
EnginePoint WindowEngine::enginePointOf(int px, int py) const {
    const ViewTransform& v = scene.view();
    return {clampedEngineUnits(v.engineX(px - layout.drawing.x + 0.5)),
            clampedEngineUnits(v.engineY(py - layout.drawing.y + 0.5))};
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
    // The middle of the entry, so that the point lies well inside it.
    const PixelRect r = layout.menuEntry(*index);
    return SDL_Point{r.x + r.w / 2, r.y + r.h / 2};
}

SDL_Point WindowEngine::windowPointOfFunctionKey(int slot) const {
    const PixelRect r = layout.functionSlot(slot);
    return {r.x + r.w / 2, r.y + r.h / 2};
}

WindowPlace WindowEngine::windowPlace() const {
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &width, &height);
    // Places are kept in 16 bits, so a position of -40000 is held at -32768 instead of wrapping
    // round.
    const auto kept = [](int pixels) {
        return static_cast<int16>(std::clamp(pixels, -32768, 32767));
    };
    return {kept(x), kept(y), kept(width), kept(height)};
}

// A place off every display (a display taken away since) is not kept: the
// window opens where the system puts it, at the size remembered.
void WindowEngine::placeWindow(const WindowPlace& place) {
    // A place without a size changes nothing, not even the position.
    if (place.width <= 0 || place.height <= 0) {
        return;
    }
    SDL_SetWindowSize(window, place.width, place.height);
    const SDL_Point corner{place.x, place.y};
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
        SDL_Rect bounds;
        // Only the top left corner has to lie on a display; the rest of the window may reach
        // beyond it.
        if (SDL_GetDisplayBounds(d, &bounds) == 0 && SDL_PointInRect(&corner, &bounds)) {
            SDL_SetWindowPosition(window, place.x, place.y);
            break;
        }
    }
    int width = 0, height = 0;
    // The size is read back, since the system may not grant the one asked for.
    SDL_GetWindowSize(window, &width, &height);
    relayout(width, height);
    scene.markAllChanged();
}

// Presents first so that the frame is current, then writes the frame itself, not what the display
// shows. Throws when the file cannot be written.
void WindowEngine::saveScreen(const std::filesystem::path& png) {
    present();
    cairo_surface_flush(frame);
    if (cairo_surface_write_to_png(frame, png.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write the screen to " + png.string());
    }
}

} // namespace quelmar

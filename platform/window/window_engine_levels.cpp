// The Levels panel: each level switched on or off and made current for
// lines, arcs or texts, chosen in the window in every wait, as the option
// questions set them; the drawing is shown again without the levels off.
#include "platform/window/window_engine.h"

#include "frame/format_number.h"
#include "library/library.h"
#include "runtime/failure.h"
#include "state/drawing_rows.h"

namespace quelmar {

void WindowEngine::showLevels(bool shown) {
    // Without the session's block and settings there is nothing to change.
    levelsPanel = shown && levelsBlock != nullptr && drafting != nullptr;
    menuFocus = false;
    if (levelsPanel) {
        levelCounts = CountLevelEntities(common);
        // A job directory that cannot be read shows no names; the panel works on.
        try {
            levelNames = LevelNamesOfDrawing(common, dataRoot);
        } catch (const RunFailure&) {
            levelNames.clear();
        }
    }
    scene.markAllChanged();
}

LevelsPanelLayout WindowEngine::levelsPanelShape() const {
    return layoutLevelsPanel(layout.drawing, layout.scale);
}

LevelsShown WindowEngine::levelsNow() const {
    LevelsShown shown;
    for (int level = 1; level <= levelCount; ++level) {
        const auto i = static_cast<std::size_t>(level - 1);
        shown.on[i] = levelSwitchedOn(common, level);
        if (const auto named = levelNames.find(level); named != levelNames.end()) {
            shown.names[i] = named->second;
        }
    }
    shown.counts = levelCounts;
    shown.lineLevel = common.lineLevel;
    shown.arcLevel = common.arcLevel;
    shown.textLevel = drafting != nullptr ? drafting->textLevel : 0;
    return shown;
}

// A click on a level's row switches it, on a mark makes the level current;
// Esc, Enter, Ctrl+L, the button or a click outside the panel closes it.
void WindowEngine::levelsPanelEvent(const SDL_Event& e) {
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
        const LevelsPanelLayout p = levelsPanelShape();
        const int x = e.button.x, y = e.button.y;
        for (std::size_t i = 0; i < p.levels.size(); ++i) {
            const LevelRowLayout& row = p.levels[i];
            const auto level = static_cast<int16>(i + 1);
            if (row.onOff.contains(x, y)) {
                switchLevel(i);
            } else if (row.lines.contains(x, y)) {
                levelsBlock->lineLevel = level;
            } else if (row.arcs.contains(x, y)) {
                levelsBlock->arcLevel = level;
            } else if (row.texts.contains(x, y)) {
                drafting->textLevel = level;
            } else {
                continue;
            }
            scene.markAllChanged();
            return;
        }
        if (p.close.contains(x, y) || !p.box.contains(x, y)) {
            showLevels(false);
        }
        return;
    }
    if (e.type != SDL_KEYDOWN) {
        return;
    }
    const SDL_Keycode key = e.key.keysym.sym;
    if (key == SDLK_ESCAPE || key == SDLK_RETURN || key == SDLK_KP_ENTER ||
        (key == SDLK_l && (e.key.keysym.mod & KMOD_CTRL) != 0)) {
        showLevels(false);
        flushTypedText();
    }
}

// A level not yet in levelOn's table counts as on, so it is switched off.
void WindowEngine::switchLevel(std::size_t index) {
    CommonBlock& c = *levelsBlock;
    const int level = static_cast<int>(index) + 1;
    if (level > c.levelOn.rows()) {
        return;
    }
    c.levelOn(level) = levelSwitchedOn(c, level) ? int16{0} : int16{1};
    showDrawing(visibleWindow());
}

void WindowEngine::showCursorPosition() {
    std::string shown;
    if (const std::optional<EnginePoint> at = scene.cursorAt(); at && common.engineScale != 0) {
        const auto display = [&](int16 units, real32 datum) {
            return withoutBlanksAround(formatNumber(
                (static_cast<real32>(units) / common.engineScale - datum) * common.unitFactor));
        };
        shown = "X " + display(at->x, common.datumX) + "  Y " + display(at->y, common.datumY);
    }
    if (shown != texts.cursorPosition) {
        texts.cursorPosition = std::move(shown);
        statusChanged = true;
    }
}

} // namespace quelmar

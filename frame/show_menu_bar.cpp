/*
 * Shows a menu bar through the engine and a command prompt through the library; the prompt is
 * stored in promptText first, because both library calls are given it from there.
 */
#include "frame/frame.h"
#include "library/library.h"

namespace quelmar {

void showMenuBar(Session& s, const text& bar) {
    CommonBlock& c = s.common;
    text shown = bar;
    int16 scratch = 0;
    s.engine.engineCall(c.selShowMenuBar, shown, c.menuRow, c.menuColumn, scratch);
}

void showCommandPrompt(Session& s, const text& prompt) {
    s.common.promptText = prompt;
    ShowPrompt(s, s.common.promptText);
    PromptHook(s, s.common.promptText);
}

} // namespace quelmar

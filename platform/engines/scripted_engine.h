#pragma once
// The scripted engine: a drawing engine without a screen whose input comes
// from a session script. It keeps the visible window and answers the reading
// calls (input events, the prompt-line entry, the yes/no question) from an
// input source; everything else it takes note of and lets pass.

#include "state/engine.h"

#include <string>

namespace quelmar {

class InputSource {
public:
    virtual ~InputSource() = default;
    // The next input event; x and y are where the pointer is now.
    virtual InputEvent nextEvent(int16 x, int16 y) = 0;
    // The answer of a prompt-line entry; keeps `current` for an unchanged answer.
    virtual text nextLine(const text& current) = 0;
    virtual int16 nextYesNo() = 0;
};

class ScriptedEngine : public Engine {
public:
    ScriptedEngine(InputSource& source, EngineWindow start) : input(source), window(start) {}

    void call(EngineFunction function, const EngineArgs& args) override;

    EngineWindow visibleWindow() const { return window; }
    void setVisibleWindow(EngineWindow w) { window = w; }

private:
    InputSource& input;
    EngineWindow window;
};

} // namespace quelmar

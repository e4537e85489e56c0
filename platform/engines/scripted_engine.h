#pragma once
// The scripted engine: a drawing engine without a screen whose input comes
// from a session script. It keeps the visible window and answers the reading
// calls (input events, the prompt-line entry, the yes/no question) from an
// input source; everything else it takes note of and lets pass.

#include "state/engine.h"

#include <string>

namespace quelmar {

// What a program asks the input source for.
enum class InputWanted { event, line, yesNo, key };

struct InputEvent {
    int16 x = 0, y = 0, button = 0, event = 0;
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // The next input event; x and y are where the pointer is now.
    virtual InputEvent nextEvent(int16 x, int16 y) = 0;
    // The answer of a prompt-line entry; keeps `current` for an unchanged answer.
    virtual text nextLine(const text& current) = 0;
    virtual int16 nextYesNo() = 0;
};

struct EngineWindow {
    int16 xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The window as selGetWindow gives it and selSetWindow takes it: the four
// arguments in order.
inline void putWindow(const EngineArgs& args, EngineWindow w) {
    args.a1.setInt16(w.xMin);
    args.a2.setInt16(w.yMin);
    args.a3.setInt16(w.xMax);
    args.a4.setInt16(w.yMax);
}
inline EngineWindow windowOfArgs(const EngineArgs& args) {
    return {args.a1.toInt16(), args.a2.toInt16(), args.a3.toInt16(), args.a4.toInt16()};
}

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

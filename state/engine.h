#pragma once
// The drawing engine interface: one entry point, engineCall(selector, a1..a4),
// with the four arguments as references to the caller's int16, real32 or text.
// Selectors are COMMON fields that only the host sets; the entry maps the value
// to the engine function, holds the arguments against the kinds that function
// takes, and writes the trace line after the call, so the trace can never
// drift from the calls.

#include "runtime/trace.h"
#include "state/common_block.h"
#include "state/engine_types.h"

#include <string_view>
#include <variant>

namespace quelmar {

enum class EngineFunction {
    getWindow,
    setWindow,
    setPen,
    drawLine,
    drawCircle,
    arcCentre,
    drawArc,
    xorBox,
    textSize,
    textDirection,
    drawText,
    showText,
    showMenuBar,
    showCoordinates,
    showLengthAngle,
    statusCheck,
    setCursor,
    markPoint,
    readInput,
    inputLine,
    handOver,
    showMessage,
    askYesNo,
    clearTextWindow,
    printAt,
};
inline constexpr int engineFunctionCount = 25;

// What a caller's variable is: an int16, a real32 or a text; scratch is an
// argument the function neither reads nor writes, where any variable may stand.
enum class ArgKind { integer, real, characters, scratch };

// "selGetWindow" for EngineFunction::getWindow, and so on.
std::string_view selectorName(EngineFunction function);
int16& selectorField(CommonBlock& common, EngineFunction function);

// A by-reference argument of an engine call.
class EngineArg {
public:
    EngineArg(int16& value) : ref(&value) {}
    EngineArg(real32& value) : ref(&value) {}
    EngineArg(text& value) : ref(&value) {}

    ArgKind kind() const;

    // Reading or writing an argument as a type it does not have is the failure
    // illegal function call: the engine never guesses a caller's type.
    int16 toInt16() const;
    void setInt16(int16 value) const;
    real32 toReal() const;
    const text& toText() const;
    void setText(const text& value) const;
    std::string traceText() const;

private:
    std::variant<int16*, real32*, text*> ref;
};

struct EngineArgs {
    EngineArg a1, a2, a3, a4;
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
// The event as selReadInput reads it back.
inline void putInputEvent(const EngineArgs& args, InputEvent e) {
    args.a1.setInt16(e.x);
    args.a2.setInt16(e.y);
    args.a3.setInt16(e.button);
    args.a4.setInt16(e.event);
}

class Engine {
public:
    virtual ~Engine() = default;
    virtual void call(EngineFunction function, const EngineArgs& args) = 0;
};

// A call whose arguments are not of the kinds its function takes is refused
// with the failure illegal function call before any engine sees it, so every
// engine refuses alike.
class EngineEntry {
public:
    EngineEntry(CommonBlock& block, Engine& implementation, Trace& callTrace)
        : common(block), engine(implementation), trace(callTrace) {}

    void engineCall(int16 selector, EngineArg a1, EngineArg a2, EngineArg a3, EngineArg a4);

private:
    CommonBlock& common;
    Engine& engine;
    Trace& trace;
};

} // namespace quelmar

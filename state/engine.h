#pragma once
// The drawing engine interface: one entry point, engineCall(selector, a1..a4),
// with the four arguments as references to the caller's int16, real32 or text.
// Selectors are COMMON fields that only the host sets; the entry maps the value
// to the engine function and writes the trace line after the call, so the trace
// can never drift from the calls.

#include "runtime/trace.h"
#include "state/common_block.h"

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

// "selGetWindow" for EngineFunction::getWindow, and so on.
std::string_view selectorName(EngineFunction function);
int16& selectorField(CommonBlock& common, EngineFunction function);

// A by-reference argument of an engine call.
class EngineArg {
public:
    EngineArg(int16& value) : ref(&value) {}
    EngineArg(real32& value) : ref(&value) {}
    EngineArg(text& value) : ref(&value) {}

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

class Engine {
public:
    virtual ~Engine() = default;
    virtual void call(EngineFunction function, const EngineArgs& args) = 0;
};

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

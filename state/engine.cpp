#include "state/engine.h"

#include "runtime/failure.h"

#include <array>
#include <string>

namespace quelmar {

namespace {
struct SelectorEntry {
    std::string_view name;
    int16 CommonBlock::*field;
};

constexpr std::array<SelectorEntry, engineFunctionCount> selectorTable{{
    {"selGetWindow", &CommonBlock::selGetWindow},
    {"selSetWindow", &CommonBlock::selSetWindow},
    {"selSetPen", &CommonBlock::selSetPen},
    {"selDrawLine", &CommonBlock::selDrawLine},
    {"selDrawCircle", &CommonBlock::selDrawCircle},
    {"selArcCentre", &CommonBlock::selArcCentre},
    {"selDrawArc", &CommonBlock::selDrawArc},
    {"selXorBox", &CommonBlock::selXorBox},
    {"selTextSize", &CommonBlock::selTextSize},
    {"selTextDirection", &CommonBlock::selTextDirection},
    {"selDrawText", &CommonBlock::selDrawText},
    {"selShowText", &CommonBlock::selShowText},
    {"selShowMenuBar", &CommonBlock::selShowMenuBar},
    {"selShowCoordinates", &CommonBlock::selShowCoordinates},
    {"selShowLengthAngle", &CommonBlock::selShowLengthAngle},
    {"selStatusCheck", &CommonBlock::selStatusCheck},
    {"selSetCursor", &CommonBlock::selSetCursor},
    {"selMarkPoint", &CommonBlock::selMarkPoint},
    {"selReadInput", &CommonBlock::selReadInput},
    {"selInputLine", &CommonBlock::selInputLine},
    {"selHandOver", &CommonBlock::selHandOver},
    {"selShowMessage", &CommonBlock::selShowMessage},
    {"selAskYesNo", &CommonBlock::selAskYesNo},
    {"selClearTextWindow", &CommonBlock::selClearTextWindow},
    {"selPrintAt", &CommonBlock::selPrintAt},
}};

[[noreturn]] void wrongType(const char* wanted) {
    raiseFailure(failure::illegalFunctionCall, std::string("engine argument is not ") + wanted);
}
} // namespace

std::string_view selectorName(EngineFunction function) {
    return selectorTable[static_cast<std::size_t>(function)].name;
}

int16& selectorField(CommonBlock& common, EngineFunction function) {
    return common.*(selectorTable[static_cast<std::size_t>(function)].field);
}

int16 EngineArg::toInt16() const {
    if (auto* value = std::get_if<int16*>(&ref)) {
        return **value;
    }
    wrongType("an int16");
}

void EngineArg::setInt16(int16 value) const {
    if (auto* target = std::get_if<int16*>(&ref)) {
        **target = value;
        return;
    }
    wrongType("an int16");
}

real32 EngineArg::toReal() const {
    if (auto* value = std::get_if<real32*>(&ref)) {
        return **value;
    }
    if (auto* value = std::get_if<int16*>(&ref)) {
        return static_cast<real32>(**value);
    }
    wrongType("a number");
}

const text& EngineArg::toText() const {
    if (auto* value = std::get_if<text*>(&ref)) {
        return **value;
    }
    wrongType("a text");
}

void EngineArg::setText(const text& value) const {
    if (auto* target = std::get_if<text*>(&ref)) {
        **target = value;
        return;
    }
    wrongType("a text");
}

std::string EngineArg::traceText() const {
    if (auto* value = std::get_if<int16*>(&ref)) {
        return std::to_string(**value);
    }
    if (auto* value = std::get_if<real32*>(&ref)) {
        return exactRealText(**value);
    }
    return quotedText(*std::get<text*>(ref));
}

void EngineEntry::engineCall(int16 selector, EngineArg a1, EngineArg a2, EngineArg a3,
                             EngineArg a4) {
    for (int i = 0; i < engineFunctionCount; ++i) {
        const auto function = static_cast<EngineFunction>(i);
        if (selectorField(common, function) != selector) {
            continue;
        }
        const EngineArgs args{a1, a2, a3, a4};
        engine.call(function, args);
        trace.write(std::string(selectorName(function)) + " " + a1.traceText() + " " +
                    a2.traceText() + " " + a3.traceText() + " " + a4.traceText());
        return;
    }
    raiseFailure(failure::illegalFunctionCall,
                 "no engine function has the selector " + std::to_string(selector));
}

} // namespace quelmar

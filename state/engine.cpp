/*
 * Routes a call from a numeric selector to the drawing engine. One table, indexed by
 * EngineFunction, ties a function to its name, to the COMMON field that holds its selector and to
 * the kinds of its four arguments. engineCall searches those fields for the given value, checks
 * the arguments against the table, runs the engine and then writes the trace line. The arguments
 * are pointers to the caller's variables, so what the engine stores through them reaches both the
 * caller and the trace.
 */
#include "state/engine.h"

#include "runtime/failure.h"

#include <array>
#include <string>

namespace quelmar {

namespace {
using ArgKinds = std::array<ArgKind, 4>;

// The field is a pointer to member, so the constant table holds no selector values; they are read
// from the CommonBlock at the time of the call.
struct SelectorEntry {
    std::string_view name;
    int16 CommonBlock::*field;
    ArgKinds kinds;
};

constexpr ArgKind i16 = ArgKind::integer, txt = ArgKind::characters, any = ArgKind::scratch;

// Coordinates, sizes, colours, flags and answers are int16; prompts, messages
// and the status fields are texts.
constexpr std::array<SelectorEntry, engineFunctionCount> selectorTable{{
    {"selGetWindow", &CommonBlock::selGetWindow, {i16, i16, i16, i16}},
    {"selSetWindow", &CommonBlock::selSetWindow, {i16, i16, i16, i16}},
    {"selSetPen", &CommonBlock::selSetPen, {i16, i16, i16, any}},
    {"selDrawLine", &CommonBlock::selDrawLine, {i16, i16, i16, i16}},
    {"selDrawCircle", &CommonBlock::selDrawCircle, {i16, i16, i16, any}},
    {"selArcCentre", &CommonBlock::selArcCentre, {i16, i16, i16, any}},
    {"selDrawArc", &CommonBlock::selDrawArc, {i16, i16, i16, i16}},
    {"selXorBox", &CommonBlock::selXorBox, {i16, i16, i16, i16}},
    {"selTextSize", &CommonBlock::selTextSize, {i16, i16, i16, any}},
    {"selTextDirection", &CommonBlock::selTextDirection, {i16, i16, i16, any}},
    {"selDrawText", &CommonBlock::selDrawText, {txt, i16, i16, any}},
    {"selShowText", &CommonBlock::selShowText, {txt, i16, i16, any}},
    {"selShowMenuBar", &CommonBlock::selShowMenuBar, {txt, i16, i16, any}},
    {"selShowCoordinates", &CommonBlock::selShowCoordinates, {txt, txt, txt, txt}},
    {"selShowLengthAngle", &CommonBlock::selShowLengthAngle, {txt, txt, i16, i16}},
    {"selStatusCheck", &CommonBlock::selStatusCheck, {any, any, any, i16}},
    {"selSetCursor", &CommonBlock::selSetCursor, {i16, i16, any, any}},
    {"selMarkPoint", &CommonBlock::selMarkPoint, {i16, i16, i16, any}},
    {"selReadInput", &CommonBlock::selReadInput, {i16, i16, i16, i16}},
    {"selInputLine", &CommonBlock::selInputLine, {txt, txt, any, any}},
    {"selHandOver", &CommonBlock::selHandOver, {txt, i16, any, any}},
    {"selShowMessage", &CommonBlock::selShowMessage, {txt, any, any, any}},
    {"selAskYesNo", &CommonBlock::selAskYesNo, {txt, i16, any, any}},
    {"selClearTextWindow", &CommonBlock::selClearTextWindow, {i16, i16, i16, i16}},
    {"selPrintAt", &CommonBlock::selPrintAt, {txt, i16, i16, i16}},
}};

// Only ever asked for the kind of a variable or of an argument that is not scratch.
std::string kindName(ArgKind kind) {
    return kind == ArgKind::integer ? "an int16" : kind == ArgKind::real ? "a real32" : "a text";
}

// The enumerator's value is the index, so selectorTable has to keep the order of EngineFunction. A
// row out of place would pair a function with another one's selector and kinds.
const SelectorEntry& entryOf(EngineFunction function) {
    return selectorTable[static_cast<std::size_t>(function)];
}

void checkKinds(EngineFunction function, const EngineArgs& args) {
    const std::array<const EngineArg*, 4> given{&args.a1, &args.a2, &args.a3, &args.a4};
    const ArgKinds& wanted = entryOf(function).kinds;
    for (std::size_t i = 0; i < given.size(); ++i) {
        const ArgKind kind = given[i]->kind();
        // Kinds have to match exactly, with no widening from int16. No row of the table asks for a
        // real, so a real32 passes only where the row has any.
        if (wanted[i] != ArgKind::scratch && kind != wanted[i]) {
            // Arguments count from 1 in the message: a text as the second argument of selSetPen
            // gives "selSetPen argument 2 is a text, not an int16".
            raiseFailure(failure::illegalFunctionCall, std::string(entryOf(function).name) +
                                                           " argument " + std::to_string(i + 1) +
                                                           " is " + kindName(kind) + ", not " +
                                                           kindName(wanted[i]));
        }
    }
}

[[noreturn]] void wrongType(const char* wanted) {
    raiseFailure(failure::illegalFunctionCall, std::string("engine argument is not ") + wanted);
}
} // namespace

std::string_view selectorName(EngineFunction function) {
    return entryOf(function).name;
}

// Returns a reference into the block, so the same lookup serves to read a selector and to set it.
int16& selectorField(CommonBlock& common, EngineFunction function) {
    return common.*(entryOf(function).field);
}

ArgKind EngineArg::kind() const {
    if (std::holds_alternative<int16*>(ref)) {
        return ArgKind::integer;
    }
    return std::holds_alternative<real32*>(ref) ? ArgKind::real : ArgKind::characters;
}

int16 EngineArg::toInt16() const {
    if (auto* value = std::get_if<int16*>(&ref)) {
        return **value;
    }
    wrongType("an int16");
}

// Const because the pointer stays as it is; the value goes into the caller's variable.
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
    // An int16 is widened, which a real32 holds exactly. The other way is closed: toInt16 refuses
    // a real32.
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
    // Only the text alternative is left here, so std::get cannot fail.
    return quotedText(*std::get<text*>(ref));
}

void EngineEntry::engineCall(int16 selector, EngineArg a1, EngineArg a2, EngineArg a3,
                             EngineArg a4) {
    for (int i = 0; i < engineFunctionCount; ++i) {
        const auto function = static_cast<EngineFunction>(i);
        // The search runs in table order and stops at the first match, so if two fields held the
        // same value the earlier function would be called.
        if (selectorField(common, function) != selector) {
            continue;
        }
        // args copies the pointers, not the values, so a1 to a4 still show what the engine writes
        // through args.
        const EngineArgs args{a1, a2, a3, a4};
        checkKinds(function, args);
        engine.call(function, args);
        // Written after the call, so an argument that the engine fills in appears with its result.
        // Scratch arguments are traced too, with whatever the caller's variable holds.
        trace.write(std::string(selectorName(function)) + " " + a1.traceText() + " " +
                    a2.traceText() + " " + a3.traceText() + " " + a4.traceText());
        return;
    }
    raiseFailure(failure::illegalFunctionCall,
                 "no engine function has the selector " + std::to_string(selector));
}

} // namespace quelmar

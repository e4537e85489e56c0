#pragma once
// A session for driving the frame from a unit test: a new installation's block,
// a recording engine with a visible window that the window calls read and set,
// queued pointer and key input and prompt-line answers that fail the test when
// they run out, a virtual clock, and a trace that keeps the sounds.

#include "frame/frame.h"
#include "platform/engines/pc_keys.h"
#include "platform/host/installation.h"
#include "state/attribute_word.h"
#include "tests/support/forty_units_block.h"
#include "tests/support/recording_engine.h"
#include "tests/support/recording_trace.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace quelmar {

class WindowedEngine : public RecordingEngine {
public:
    void call(EngineFunction function, const EngineArgs& args) override {
        if (function == EngineFunction::readInput && inputs.empty()) {
            ADD_FAILURE() << "the frame read more input than the test queued";
            throw std::runtime_error("input exhausted");
        }
        if (function == EngineFunction::inputLine) {
            if (lineAnswers.empty()) {
                ADD_FAILURE() << "the frame asked more questions than the test answers";
                throw std::runtime_error("answers exhausted");
            }
            fieldsShown.push_back(args.a2.toText());
        }
        if (function == EngineFunction::getWindow) {
            args.a1.setInt16(xMin);
            args.a2.setInt16(yMin);
            args.a3.setInt16(xMax);
            args.a4.setInt16(yMax);
        }
        if (function == EngineFunction::setWindow) {
            xMin = args.a1.toInt16();
            yMin = args.a2.toInt16();
            xMax = args.a3.toInt16();
            yMax = args.a4.toInt16();
        }
        RecordingEngine::call(function, args);
    }

    // The whole sheet, as at start: one hundredth of its width is 8 mm.
    int16 xMin = 0, yMin = 0, xMax = 32000, yMax = 22800;
    // The entry field of each prompt-line question as the user first saw it.
    std::vector<std::string> fieldsShown;
};

class NoKeyboard : public Keyboard {
public:
    void waitForKey() override { throw std::runtime_error("the frame waited for a key"); }
};

inline constexpr int16 unitsPerMm = 40;

// A pointer event at a sheet position: button 1 accepts, 2 leaves, 0 only moves.
inline RecordedInput click(real32 x, real32 y, int16 button = 1) {
    return {static_cast<int16>(x * unitsPerMm), static_cast<int16>(y * unitsPerMm), button, 1};
}

inline RecordedInput key(const char* name) {
    const PcKey k = *pcKeyByName(name);
    return {k.code, k.scan, 0, 2};
}

inline constexpr RecordedInput handOver{0, 0, 0, 4};

struct FrameSession {
    CommonBlock common = testing_support::fortyUnitsBlock();
    WindowedEngine engine;
    VirtualClock clock{{2024, 3, 1}, 0.0};
    NoKeyboard keyboard;
    SilentTunePlayer tunes;
    RecordingTrace trace;
    Platform platform{clock, keyboard, tunes, trace, {}, {}};
    Session session{common, engine, platform};
    Frame frame;

    // A line of level 1, line type 1 and pen 1 in the row entityCount, which then counts it.
    void addLine(real32 x1, real32 y1, real32 x2, real32 y2) {
        const int16 row = common.entityCount;
        common.entities.setWord(row, 1, packAttributes({1, 1, 1, 1, 0, 1}));
        common.entities.setReal(row, 2, x1);
        common.entities.setReal(row, 3, y1);
        common.entities.setReal(row, 4, x2);
        common.entities.setReal(row, 5, y2);
        common.entityCount = static_cast<int16>(row + 1);
    }
};

} // namespace quelmar

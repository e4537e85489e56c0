#pragma once
// A drawing engine for unit tests: it records every call with its arguments as
// the trace shows them, and answers the yes/no question, the input read and the
// prompt-line entry from queues that a test fills. Every other call only leaves its record.

#include "state/engine.h"

#include <array>
#include <deque>
#include <string>
#include <vector>

namespace quelmar {

struct RecordedCall {
    EngineFunction function;
    // The arguments after the call, so an answer shows as the caller received it.
    std::array<std::string, 4> args;
};

using RecordedInput = InputEvent;

class RecordingEngine : public Engine {
public:
    void call(EngineFunction function, const EngineArgs& args) override {
        if (function == EngineFunction::askYesNo && !yesNoAnswers.empty()) {
            args.a2.setInt16(yesNoAnswers.front());
            yesNoAnswers.pop_front();
        }
        if (function == EngineFunction::inputLine && !lineAnswers.empty()) {
            args.a2.setText(lineAnswers.front());
            lineAnswers.pop_front();
        }
        if (function == EngineFunction::readInput && !inputs.empty()) {
            putInputEvent(args, inputs.front());
            inputs.pop_front();
        }
        calls.push_back(
            {function,
             {args.a1.traceText(), args.a2.traceText(), args.a3.traceText(), args.a4.traceText()}});
    }

    std::vector<RecordedCall> calls;
    std::deque<int16> yesNoAnswers;
    std::deque<RecordedInput> inputs;
    // Answers of the prompt-line entry, each as the user leaves the field.
    std::deque<std::string> lineAnswers;
};

} // namespace quelmar

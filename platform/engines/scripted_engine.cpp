/*
 * Serves engine calls without drawing: the window calls read or replace the stored window, and the
 * reading calls write the input source's answers back into args.
 */
#include "platform/engines/scripted_engine.h"

namespace quelmar {

void ScriptedEngine::call(EngineFunction function, const EngineArgs& args) {
    switch (function) {
    case EngineFunction::getWindow:
        putWindow(args, window);
        break;
    case EngineFunction::setWindow:
        window = windowOfArgs(args);
        break;
    case EngineFunction::statusCheck:
        args.a4.setInt16(0);
        break;
    case EngineFunction::readInput:
        // The pointer position is read from a1 and a2 before the event is put into args.
        putInputEvent(args, input.nextEvent(args.a1.toInt16(), args.a2.toInt16()));
        break;
    case EngineFunction::inputLine:
        args.a2.setText(input.nextLine(args.a2.toText()));
        break;
    case EngineFunction::askYesNo:
        args.a2.setInt16(input.nextYesNo());
        break;
    default:
        break;
    }
}

} // namespace quelmar

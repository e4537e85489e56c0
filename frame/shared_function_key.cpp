/*
 * Handles the function keys F1, F4 and F10 and returns true for them; false leaves the key to the
 * caller. F10 ends the point as a leave.
 */
#include "frame/frame.h"

namespace quelmar {

bool sharedFunctionKey(Session& s, Frame& f, int16 scan,
                       const std::function<void()>& optionQuestions) {
    switch (scan) {
    case scanCode::f1:
        optionQuestions();
        return true;
    case scanCode::f4:
        nextCursorMode(s);
        return true;
    case scanCode::f10:
        f.leaveFlag = leaveValue;
        f.pointDone = 1;
        return true;
    default:
        return false;
    }
}

} // namespace quelmar

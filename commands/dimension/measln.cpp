#include "commands/dimension/measln.h"

#include "commands/dimension/measln_state.h"
#include "frame/draw_entity.h"
#include "frame/menu_bars.h"

namespace quelmar {

namespace {
constexpr int16 functionCount = 4;
constexpr int16 settingsFunction = 4;

// The flag that tells the host MEASLN is running gets its old value back
// however MEASLN ends: by leaving, with a full table or through the error trap.
class ActiveFlag {
public:
    explicit ActiveFlag(CommonBlock& block) : c(block), saved(block.dimensionActive) {
        c.dimensionActive = 1;
    }
    ActiveFlag(const ActiveFlag&) = delete;
    ActiveFlag& operator=(const ActiveFlag&) = delete;
    ~ActiveFlag() { c.dimensionActive = saved; }

private:
    CommonBlock& c;
    int16 saved;
};

// The letters that MEASLN takes for its own (O and K among them, in place of
// the frame's ortho switch) have nothing to do here beyond the cursor copy.
std::optional<bool> commandLetter(char letter) {
    switch (letter) {
    case 'I':
    case 'M':
    case 'J':
    case 'U':
    case 'B':
    case 'E':
    case 'O':
    case 'K':
        return true;
    default:
        return std::nullopt;
    }
}

void setUp(Measln& m) {
    Session& s = m.s;
    CommonBlock& c = s.common;
    s.stepLocation = measlnLocation::setUp;
    c.drawMode = drawMode::temporary;
    setCurrentPen(s);
    showMenuBar(s, menuBar::lineAndBox);
    gridStepsInGridMode(c);
    // Button 2 never leaves MEASLN; F10 and a hand-over do.
    m.frame.pointInput.secondButtonLeaves = false;
    m.frame.functionKey = [&m](int16 scan) { functionKey(m, scan); };
    m.frame.commandLetter = commandLetter;
}

void runFunction(Measln& m, int16 function) {
    switch (function) {
    case 1:
        placeDimensions(m);
        break;
    case 2:
        deleteDimension(m);
        break;
    default: // 3; the settings never get here
        editDimension(m);
        break;
    }
}
} // namespace

void functionKey(Measln& m, int16 scan) {
    sharedFunctionKey(m.s, m.frame, scan, [&m] { askDimensionSettings(m.s); });
}

void runMeasln(Session& s) {
    Measln m(s);
    runUnderErrorTrap(s, [&m] {
        Session& session = m.s;
        CommonBlock& c = session.common;
        startUp(session, m.frame);
        c.moduleName = "MEASLN";
        const ActiveFlag active(c);
        const int16 function = c.subCommand;
        // No function outside 1 to 4 exists: MEASLN goes back to the host at once.
        if (function < 1 || function > functionCount) {
            leaveToHost(session);
        }
        if (function == settingsFunction) {
            setStep(session, "SETTINGS", measlnLocation::settings);
            askDimensionSettings(session);
            leaveToHost(session);
        }
        setUp(m);
        while (m.frame.leaveFlag == 0) {
            runFunction(m, function);
        }
        setStep(session, "EXIT", measlnLocation::exit);
        leaveToHost(session);
    });
}

} // namespace quelmar

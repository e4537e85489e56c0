#include "commands/symbol/symplc_state.h"

#include "frame/draw_entity.h"
#include "library/library.h"
#include "runtime/lock_file.h"
#include "state/drawing_rows.h"
#include "state/entity_extents.h"

#include <algorithm>

namespace quelmar {

namespace {
struct Taken {
    int16 row;
    int size;
};

// Returns false when the user left; a step back at corner 2 gives corner 1 again.
bool digitizeWindow(Symplc& k, Extents& window) {
    Session& s = k.s;
    CommonBlock& c = s.common;
    while (true) {
        showCommandPrompt(s, "Digitize first corner of window ");
        setStep(s, "CORNER 1", symplcLocation::corner1);
        k.frame.pastFirstStep = false;
        getPoint(s, k.frame);
        if (k.frame.leaveFlag != 0) {
            return false;
        }
        k.corner = {c.cursorX, c.cursorY};
        k.frame.lastX = k.frame.anchorX = c.cursorX;
        k.frame.lastY = k.frame.anchorY = c.cursorY;
        showCommandPrompt(s, "Digitize second corner of window ");
        setStep(s, "CORNER 2", symplcLocation::corner2);
        k.frame.pastFirstStep = true;
        k.rubber = Rubber::window;
        k.frame.showRubber = 1;
        getPoint(s, k.frame);
        k.frame.showRubber = 0;
        k.rubber = Rubber::none;
        if (k.frame.leaveFlag != 0) {
            return false;
        }
        if (k.frame.stepBack != 0) {
            k.frame.stepBack = 0;
            continue;
        }
        window = {};
        window.widen(k.corner.x, k.corner.y);
        window.widen(c.cursorX, c.cursorY);
        return true;
    }
}

bool inside(const Extents& box, const Extents& window) {
    return !box.empty && box.minX >= window.minX && box.maxX <= window.maxX &&
           box.minY >= window.minY && box.maxY <= window.maxY;
}

// The entities shown that lie wholly inside the window. References are left
// out: a symbol holds no symbols, so that none can draw itself again.
std::vector<Taken> entitiesInside(const CommonBlock& c, const Extents& window) {
    std::vector<Taken> taken;
    forEachShownEntity(c, [&](int row, const Attributes& a) {
        if (a.entityClass == entityClass::symbolInsert ||
            a.entityClass == entityClass::symbolFromTable) {
            return;
        }
        if (inside(entityExtents(c.entities, row, a), window)) {
            taken.push_back({static_cast<int16>(row), std::max(1, a.size)});
        }
    });
    return taken;
}

// The symbol file under the folder's lock, numbered after the highest there;
// 0 when the folder is held by another program or its numbers are used up.
int writeSymbol(Symplc& k, const std::vector<Taken>& taken, Point base) {
    Session& s = k.s;
    CommonBlock& c = s.common;
    setStep(s, "WRITE SYMBOL", symplcLocation::writeSymbol);
    const text folder = symbolFolder(c);
    std::error_code error;
    std::filesystem::create_directories(mapDosPath(s.os.dataRoot, folder), error);
    LockFile lock;
    if (!TakeFolderLock(s, lock, folder, symbolFolderBusyMessage())) {
        return 0;
    }
    SymbolFiles files(s);
    const int number = files.highestNumber() + 1;
    if (number > lastSymbolNumber) {
        ShowMessage(s, "The symbol folder holds symbols up to $999: no number is left");
        return 0;
    }
    std::vector<EntityRow> rows;
    for (const Taken& t : taken) {
        for (int r = 0; r < t.size; ++r) {
            rows.push_back(c.entities.rowBytes(t.row + r));
        }
    }
    c.symbolName = symbolNameOf(number);
    WriteSymbolRows(s, files, rows, base.x, base.y);
    return number;
}

// The entities go from the drawing and a reference to the new symbol takes
// their place, at the base point, unturned and unscaled.
void replaceBySymbol(Symplc& k, const std::vector<Taken>& taken, int number, Point base) {
    Session& s = k.s;
    CommonBlock& c = s.common;
    setStep(s, "REPLACE", symplcLocation::replace);
    const int16 mode = c.drawMode;
    c.drawMode = drawMode::erase;
    for (const Taken& t : taken) {
        drawEntity(s, t.row);
        ClearTableRows(c.entities, t.row, static_cast<int16>(t.row + t.size - 1));
    }
    c.drawMode = mode;
    c.drawingChanged = drawingChangedMark;
    addReference(k, referenceTo(k, number, base, 0, 1, 1));
}
} // namespace

// A window's entities made the next symbol of the folder, about a base point.
void makeSymbol(Symplc& k) {
    Session& s = k.s;
    CommonBlock& c = s.common;
    Extents window;
    if (!digitizeWindow(k, window)) {
        return;
    }
    showCommandPrompt(s, "Digitize base point of symbol ");
    setStep(s, "BASE POINT", symplcLocation::basePoint);
    getPoint(s, k.frame);
    if (k.frame.leaveFlag != 0) {
        return;
    }
    k.frame.stepBack = 0;
    const Point base{c.cursorX, c.cursorY};
    const std::vector<Taken> taken = entitiesInside(c, window);
    if (taken.empty()) {
        ShowMessage(s, "No entities lie wholly inside the window");
        return;
    }
    const int number = writeSymbol(k, taken, base);
    if (number == 0) {
        return;
    }
    ShowPrompt(s, "Symbol " + symbolNameOf(number) + " made");
    int16 answer = 0;
    AskYesNo(s, "Replace the entities by the symbol Y/N ", answer);
    if (answer == yesNoAnswer::yes) {
        replaceBySymbol(k, taken, number, base);
    }
}

} // namespace quelmar

#include "commands/dxf/import_run.h"
#include "runtime/number_forms.h"
#include "state/attribute_word.h"

namespace quelmar {

namespace {
constexpr int insertLevel = 3;
constexpr double boxHalfSide = 10; // the reference box around the insertion point, in file units

// The symbol name's characters, blank-filled to the four bytes of a word.
Cell nameWord(std::string_view symbol) {
    Cell word{' ', ' ', ' ', ' '};
    for (std::size_t i = 0; i < word.size() && i < symbol.size(); ++i) {
        word[i] = static_cast<std::uint8_t>(symbol[i]);
    }
    return word;
}
} // namespace

void ConvertInsert(ImportRun& run) {
    EntityStyle style;
    style.level = insertLevel;
    CarriedValues& v = run.carried;
    double xScale = 1, yScale = 1, rotation = 0;
    int code = 0;
    while (NextGroup(run, code)) {
        switch (code) {
        case 8:
            ApplyStyleGroup(code, run.value, style);
            break;
        case 2:
            v.insertName = run.value;
            break;
        case 10:
            v.insertPoint.x = run.pointX(run.value);
            break;
        case 20:
            v.insertPoint.y = run.pointY(run.value);
            break;
        case 41:
            xScale = realNumber(run.value);
            break;
        case 42:
            yScale = realNumber(run.value);
            break;
        case 50:
            rotation = realNumber(run.value);
            break;
        default:
            break;
        }
    }
    std::string_view symbol;
    if (FindBlock(run, v.insertName, symbol) == 0) {
        return;
    }
    const int tenths = nearestInt16(storableDegrees(rotation) * 10);
    // Byte 1 and byte 2 hold the rotation in tenths of a degree, high and low part.
    const Cell word{static_cast<std::uint8_t>(15 * entityClass::symbolInsert + style.level),
                    static_cast<std::uint8_t>(tenths / 100),
                    static_cast<std::uint8_t>(tenths % 100), 2};
    const double x = v.insertPoint.x, y = v.insertPoint.y;
    AddRow(run, word, v.insertPoint.x, v.insertPoint.y, checkedReal(xScale), checkedReal(yScale));
    const double half = boxHalfSide * run.importScale;
    AddRow(run, nameWord(symbol), checkedReal(x - half), checkedReal(y - half),
           checkedReal(x + half), checkedReal(y + half));
}

} // namespace quelmar

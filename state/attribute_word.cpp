/*
 * Converts entity attributes and arc angles between plain numbers and four-byte words. Packing
 * sends each byte through checkedByte(), so a value that does not fit raises a failure instead of
 * wrapping; decoding accepts whatever bytes it gets.
 */
#include "state/attribute_word.h"

#include "runtime/failure.h"
#include "runtime/number_forms.h"

#include <string>

namespace quelmar {

namespace {
Cell packTenths(int startTenths, int endTenths) {
    return {checkedByte(startTenths / 100, "angle"), checkedByte(startTenths % 100, "angle"),
            checkedByte(endTenths / 100, "angle"), checkedByte(endTenths % 100, "angle")};
}
} // namespace

Cell packWordBytes(int byte0, int byte1, int byte2, int byte3) {
    return {checkedByte(byte0, "word byte 0"), checkedByte(byte1, "word byte 1"),
            checkedByte(byte2, "word byte 2"), checkedByte(byte3, "word byte 3")};
}

void raiseByteOverflow(int value, const char* what) {
    raiseFailure(failure::illegalFunctionCall,
                 std::string(what) + " " + std::to_string(value) + " does not fit a byte");
}

Attributes decodeAttributes(const Cell& word) {
    Attributes a;
    a.entityClass = word[0] / 15;
    a.level = word[0] % 15;
    // Level 15 shares its byte with level 0 of the next class: class 4 at level 15 packs to 75,
    // which divides into 5 remainder 0 and is read back here as class 4, level 15.
    if (a.level == 0) {
        a.level = 15;
        a.entityClass -= 1;
    }
    a.lineType = word[1] / 15;
    a.pen = word[1] % 15;
    if (a.pen == 0) {
        a.pen = 1;
    }
    a.byte2 = word[2];
    a.size = word[3];
    return a;
}

int rowsAfterFirst(const Attributes& a) {
    switch (a.entityClass) {
    case entityClass::circle:
    case entityClass::arc3:
    case entityClass::arc:
    case entityClass::symbolInsert:
    case entityClass::symbolFromTable:
        return 1;
    case entityClass::text:
    case entityClass::dimensionLine:
        return a.size - 1;
    default:
        return 0;
    }
}

int forcedIntoPenRange(int value) {
    return value < 1 || value > 8 ? 1 : value;
}

Cell packAngleWord(float startDegrees, float endDegrees) {
    // 123.4 degrees becomes 1234 tenths, stored as 12 and 34. A negative angle leaves a negative
    // quotient or remainder, which checkedByte() refuses, unless it rounds to 0.
    return packTenths(nearestInt16(10.0 * startDegrees), nearestInt16(10.0 * endDegrees));
}

AngleWord decodeAngleWord(const Cell& word) {
    return {static_cast<float>(100 * word[0] + word[1]) / 10.0f,
            static_cast<float>(100 * word[2] + word[3]) / 10.0f};
}

} // namespace quelmar

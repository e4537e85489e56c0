/*
 * Packs arrow number and ends into the code that arrowsOfCode unpacks: arrow 3 gives 13, 23 or 3.
 */
#include "commands/dimension/dimension_rules.h"

namespace quelmar {

int arrowCodeOf(int arrowNumber, const std::string& arrowEnds) {
    if (arrowNumber == 0) {
        return 0;
    }
    if (arrowEnds == "S") {
        return arrowNumber + 10;
    }
    if (arrowEnds == "E") {
        return arrowNumber + 20;
    }
    return arrowNumber;
}

} // namespace quelmar

/*
 * Turns a character count into a number of rows, at least three.
 */
#include "frame/dimension_text_rules.h"

#include "runtime/number_forms.h"

namespace quelmar {

int textRowsFor(int characters) {
    if (characters <= 16) {
        return 3;
    }
    // For 17 characters, 21 / 20 + 0.5 = 1.55 rounds to 2, giving 4 rows.
    return 2 + nearestInt16((characters + 4) / 20.0 + 0.5);
}

} // namespace quelmar

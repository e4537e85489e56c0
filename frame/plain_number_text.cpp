/*
 * Drops the sign position of the short text, so -2.5 gives "2.5".
 */
#include "frame/plain_number_text.h"

#include "runtime/number_forms.h"

namespace quelmar {

std::string plainNumberText(float x) {
    return shortRealText(x).substr(1);
}

} // namespace quelmar

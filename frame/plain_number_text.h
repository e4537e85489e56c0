#pragma once
// A number as typed into an input field: the printed form without its sign
// column, so a value that is not negative starts with its first digit.

#include <string>

namespace quelmar {

// shortRealText(x) without its first character; a negative value loses its
// minus sign, so callers pass only values that are not negative.
std::string plainNumberText(float x);

} // namespace quelmar

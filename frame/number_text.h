#pragma once
// Pieces of the number texts that the status line and the dimension values
// share: exponent forms written out, and decimal digits rounded exactly.

#include <string>

namespace quelmar {

// The plain form of a mantissa with the exponent -n: ".", n - 1 zeros and the
// mantissa's digits (its sign and point left out), with "-" in front when
// `negative`.
std::string expandNegativeExponent(const std::string& mantissa, int n, bool negative);

// The decimal digits rounded by the digits that follow them: up when those
// are above one half, and at an exact half when the last digit is odd (no
// digits count as an even 0). A carry can make the result a digit longer;
// rounding no digits up gives "1".
std::string roundedDigits(std::string digits, const std::string& following);

} // namespace quelmar

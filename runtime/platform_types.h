#pragma once
// The platform's 16-bit integers, single-precision reals and strings, as the
// COMMON block and the files below it hold them.

#include <cstdint>
#include <string>

namespace quelmar {

using int16 = std::int16_t;
using real32 = float;
using text = std::string;

} // namespace quelmar

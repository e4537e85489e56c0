#pragma once
// Texts of the programs are 8-bit characters of the PC's code page; Cairo
// wants UTF-8.

#include <string>
#include <string_view>

namespace quelmar {

// Printable ASCII stays; the code page's degree, plus-minus, squared and micro
// signs (248, 241, 253, 230) become theirs; other bytes from 128 are read as
// Latin-1; control characters show as blanks.
std::string utf8OfScreenText(std::string_view characters);

} // namespace quelmar

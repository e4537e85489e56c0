/*
 * Turns the programs' 8-bit characters into UTF-8 one at a time: codePoint picks the Unicode
 * point, and utf8OfScreenText writes it as one or two bytes.
 */
#include "platform/window/screen_text.h"

namespace quelmar {

namespace {
char32_t codePoint(unsigned char c) {
    switch (c) {
    case 248:
        return U'\u00B0';
    case 241:
        return U'\u00B1';
    case 253:
        return U'\u00B2';
    case 230:
        return U'\u00B5';
    default:
        return c < 32 || c == 127 ? U' ' : static_cast<char32_t>(c);
    }
}
} // namespace

std::string utf8OfScreenText(std::string_view characters) {
    std::string out;
    out.reserve(characters.size());
    for (const char c : characters) {
        const char32_t point = codePoint(static_cast<unsigned char>(c));
        if (point < 0x80) {
            out.push_back(static_cast<char>(point));
        } else {
            // Two bytes are enough because no point here exceeds 0xFF; 248 becomes U+00B0 and is
            // written as C2 B0.
            out.push_back(static_cast<char>(0xC0 | (point >> 6)));
            out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
        }
    }
    return out;
}

} // namespace quelmar

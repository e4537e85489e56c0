#include "library/system_characters.h"

namespace quelmar {

namespace {
constexpr char32_t firstLatin1Sign = 0xA0;
constexpr char32_t lastLatin1 = 0xFF;
constexpr char32_t lastAscii = 0x7F;

// The signs that sit at their code page 437 places, and the Latin-1
// characters whose places they take.
struct Sign {
    char32_t character;
    unsigned char place;
};
constexpr Sign signs[] = {{U'\u00B5', 230}, {U'\u00B1', 241}, {U'\u00B0', 248}, {U'\u00B2', 253}};
} // namespace

char systemCharacterOf(char32_t character) {
    if (character <= lastAscii) {
        return static_cast<char>(character);
    }
    for (const Sign& sign : signs) {
        if (character == sign.character) {
            return static_cast<char>(sign.place);
        }
        if (character == sign.place) {
            return unknownCharacter;
        }
    }
    return character >= firstLatin1Sign && character <= lastLatin1 ? static_cast<char>(character)
                                                                   : unknownCharacter;
}

} // namespace quelmar

#pragma once
// The system's characters: one byte each, printable ASCII, and from 160 to
// 255 the characters of Latin-1 (ANSI 1252 where the two coincide), but for
// the four signs that the drafting texts keep at their places of the PC's
// code page 437: 230 the micro sign, 241 plus-minus, 248 the degree sign, 253
// squared. Latin-1's characters at those four places (ae, n tilde, o slash, y
// acute) cannot be shown. Texts that other programs write are turned into
// these characters on their way in.

#include "runtime/platform_types.h"

#include <string_view>

namespace quelmar {

// What stands for a character the system cannot show.
inline constexpr char unknownCharacter = '?';
// The name of the code page of files whose texts are UTF-8.
inline constexpr std::string_view utf8CodePage = "UTF-8";

// The system's character for a Unicode character, or unknownCharacter.
char systemCharacterOf(char32_t character);

// A text of a file in `codePage` ("UTF-8", or a name as $DWGCODEPAGE gives
// it: ANSI_1250, ANSI_1251, ANSI_1252, DOS437, DOS850, in any case) in the
// system's characters, each character the system cannot show as
// unknownCharacter; "\U+XXXX" (a writer's character beyond its code page)
// becomes the character it names. Called on the text as the file gives it,
// before any other reading of it. An empty code page (a file that names
// none) keeps its bytes as they are; one the system does not know turns
// every byte from 128 into unknownCharacter.
text textInSystemCharacters(std::string_view characters, std::string_view codePage);
// The same into `out`, whose storage is used again: a text read for each
// entity of an import takes no new storage for each.
void putInSystemCharacters(text& out, std::string_view characters, std::string_view codePage);

} // namespace quelmar

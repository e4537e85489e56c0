#include "commands/dxf/import_convert.h"
#include "library/system_characters.h"

namespace quelmar {

namespace {
// The codes that run to a semicolon: alignment, height, width, oblique,
// tracking, colour, font and paragraph settings.
bool runsToSemicolon(char c) {
    switch (c) {
    case 'A':
    case 'H':
    case 'W':
    case 'Q':
    case 'T':
    case 'C':
    case 'c':
    case 'F':
    case 'f':
    case 'p':
        return true;
    default:
        return false;
    }
}

bool switchesUnderlineOverlineOrStrikeOut(char c) {
    switch (c) {
    case 'L':
    case 'l':
    case 'O':
    case 'o':
    case 'K':
    case 'k':
        return true;
    default:
        return false;
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// The code point of "+XXXX" at `at`, or -1.
long codePointAt(std::string_view s, std::size_t at) {
    constexpr std::size_t digits = 4;
    if (at + digits >= s.size() || s[at] != '+') {
        return -1;
    }
    long value = 0;
    for (std::size_t i = at + 1; i <= at + digits; ++i) {
        const int d = hexDigit(s[i]);
        if (d < 0) {
            return -1;
        }
        value = value * 16 + d;
    }
    return value;
}

char specialCharacter(char code) {
    // The system has no diameter sign: the slashed O stands for it.
    constexpr char32_t degree = 0xB0, plusMinus = 0xB1, diameter = 0xD8;
    switch (code) {
    case 'c':
    case 'C':
        return systemCharacterOf(diameter);
    case 'd':
    case 'D':
        return systemCharacterOf(degree);
    case 'p':
    case 'P':
        return systemCharacterOf(plusMinus);
    case '%':
        return '%';
    default:
        return 0;
    }
}
} // namespace

// Bytes from 128 are left as the file gives them. A stacked fraction (\S)
// reads as its numerator, a slash and its denominator.
std::vector<text> MtextLinesOf(std::string_view s) {
    std::vector<text> lines(1);
    bool stacking = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        text& line = lines.back();
        if (c == '{' || c == '}') {
            continue;
        }
        if (stacking && (c == '^' || c == '#' || c == ';')) {
            if (c == ';') {
                stacking = false;
            } else {
                line += '/';
            }
            continue;
        }
        if (c == '%' && i + 2 < s.size() && s[i + 1] == '%') {
            if (const char special = specialCharacter(s[i + 2])) {
                line += special;
                i += 2;
                continue;
            }
        }
        if (c == '^' && i + 1 < s.size() && (s[i + 1] == 'I' || s[i + 1] == 'J')) {
            if (s[++i] == 'J') {
                lines.emplace_back();
            } else {
                line += ' ';
            }
            continue;
        }
        if (c != '\\' || i + 1 == s.size()) {
            line += static_cast<unsigned char>(c) < ' ' ? ' ' : c;
            continue;
        }
        const char code = s[++i];
        if (code == 'P' || code == 'N' || code == 'X') {
            lines.emplace_back();
        } else if (code == '~') {
            line += ' ';
        } else if (code == 'S') {
            stacking = true;
        } else if (code == 'U' && codePointAt(s, i + 1) >= 0) {
            line += systemCharacterOf(static_cast<char32_t>(codePointAt(s, i + 1)));
            i += 5;
        } else if (code == 'M') {
            // A character of a double-byte code page, "+n" and four hex digits.
            constexpr std::size_t length = 6;
            line += '?';
            i = std::min(i + length, s.size() - 1);
        } else if (runsToSemicolon(code)) {
            const std::size_t end = s.find(';', i);
            i = end == std::string_view::npos ? s.size() - 1 : end;
        } else if (!switchesUnderlineOverlineOrStrikeOut(code)) {
            line += code;
        }
    }
    return lines;
}

} // namespace quelmar

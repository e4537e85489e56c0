#pragma once
// Groups of an ASCII DXF file as the import reads them back: a code line with
// the code right-justified in three characters, then the value line, each
// ended by CR LF. Reals are written with the fewest digits that read back as
// the same value, so that a drawing read in again keeps its real32 rows;
// values worked out in double precision to nine decimals. The
// text is written in place into a string that grows ahead of it, so that a
// file of a million entities costs no more than its characters.

#include "runtime/read_number.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace quelmar {

class DxfWriter {
public:
    // Writes at the end of `text`, which holds the file once finish() is called.
    explicit DxfWriter(std::string& text) : out(text), used(text.size()) {}

    void text(int code, std::string_view value) {
        char* at = room(value.size());
        at = codeLine(at, code);
        std::memcpy(at, value.data(), value.size());
        lineEnd(at + value.size());
    }
    // Room kept ahead, so that the text grows seldom.
    void expect(std::size_t bytes) {
        if (out.size() < used + bytes) {
            out.resize(used + bytes);
        }
    }
    // A real32 value, such as a coordinate of the entity table.
    void real(int code, float value) { number(code, value); }
    // A value worked out in double precision (an angle, a ratio).
    void precise(int code, double value) { number(code, value); }
    void integer(int code, long value) {
        char* at = codeLine(room(longestNumber), code);
        if (value >= 0 && value < 10) {
            *at = static_cast<char>('0' + value);
            lineEnd(at + 1);
            return;
        }
        lineEnd(std::to_chars(at, at + longestNumber, value).ptr);
    }
    // The text written, without the room kept ahead.
    void finish() { out.resize(used); }

private:
    static constexpr std::size_t longestNumber = 40;
    static constexpr std::size_t codeAndEnds = 7; // three for the code, two line ends

    // Room for a group whose value has at most `valueLength` characters.
    char* room(std::size_t valueLength) {
        const std::size_t needed = used + codeAndEnds + valueLength;
        if (out.size() < needed) {
            out.resize(std::max(needed, 2 * out.size()));
        }
        return out.data() + used;
    }
    static char* codeLine(char* at, int code) {
        static constexpr auto lines = [] {
            std::array<std::array<char, 5>, 1000> all{};
            for (int c = 0; c < 1000; ++c) {
                all[static_cast<std::size_t>(c)] = {
                    c >= 100 ? static_cast<char>('0' + c / 100) : ' ',
                    c >= 10 ? static_cast<char>('0' + c / 10 % 10) : ' ',
                    static_cast<char>('0' + c % 10), '\r', '\n'};
            }
            return all;
        }();
        std::memcpy(at, lines[static_cast<std::size_t>(code)].data(), 5);
        return at + 5;
    }
    void lineEnd(char* at) {
        at[0] = '\r';
        at[1] = '\n';
        used = static_cast<std::size_t>(at + 2 - out.data());
    }

    // The digits of a magnitude at this many decimals, and whether they read
    // back as `value` as readNumber takes digits over a power of ten and the
    // import makes a real32 of them.
    struct Candidate {
        std::uint64_t digits;
        bool readsBack;
    };
    static Candidate candidate(double magnitude, float value, int decimals) {
        const auto digits = static_cast<std::uint64_t>(magnitude * powersOfTen[decimals] + 0.5);
        return {digits,
                static_cast<float>(static_cast<double>(digits) / powersOfTen[decimals]) == value};
    }
    // A real32 in fixed notation with the decimals that its precision asks
    // for, so many that the unit in its last place spans at least one of
    // their steps, or one less when those read back too, or one more; beyond
    // the reach of 53-bit digits, the shortest form of the library. The two
    // likely candidates are worked out side by side, so that their divisions
    // overlap.
    void number(int code, float value) {
        constexpr double exactDigits = 9007199254740992.0; // 2^53
        constexpr int mostDecimals = 14;
        constexpr int log10Of2 = 78913, log10Shift = 18; // log10(2) in 18 fractional bits
        char* at = codeLine(room(longestNumber), code);
        if (value == 0) {
            *at = '0';
            lineEnd(at + 1);
            return;
        }
        const auto bits = std::bit_cast<std::uint32_t>(value);
        const int exponent = static_cast<int>((bits >> 23) & 0xFFu);
        const double magnitude = std::fabs(static_cast<double>(value));
        // The unit in the last place is 2 to this; its decimals, rounded up.
        const int ulp = exponent - 127 - 23;
        const int decimals = std::max(1, (-ulp * log10Of2 + (1 << log10Shift) - 1) >> log10Shift);
        if (exponent != 0 && exponent != 0xFF && decimals < mostDecimals &&
            magnitude * powersOfTen[decimals + 1] < exactDigits) {
            const float unsignedValue = std::fabs(value);
            const Candidate fewer = candidate(magnitude, unsignedValue, decimals - 1);
            const Candidate enough = candidate(magnitude, unsignedValue, decimals);
            const bool negative = value < 0;
            if (fewer.readsBack) {
                lineEnd(fixed(at, negative, fewer.digits, decimals - 1));
                return;
            }
            if (enough.readsBack) {
                lineEnd(fixed(at, negative, enough.digits, decimals));
                return;
            }
            const Candidate more = candidate(magnitude, unsignedValue, decimals + 1);
            if (more.readsBack) {
                lineEnd(fixed(at, negative, more.digits, decimals + 1));
                return;
            }
        }
        lineEnd(std::to_chars(at, at + longestNumber, value).ptr);
    }
    // A value worked out in double precision, to nine decimals: an angle
    // that close puts an arc's ends on the same real32 coordinates, a ratio
    // gives the same real32 width. Beyond a million, the shortest form.
    void number(int code, double value) {
        constexpr int decimals = 9;
        constexpr double largest = 1e6;
        char* at = codeLine(room(longestNumber), code);
        const double magnitude = std::fabs(value);
        if (!(magnitude < largest)) {
            lineEnd(std::to_chars(at, at + longestNumber, value).ptr);
            return;
        }
        const auto digits = static_cast<std::uint64_t>(magnitude * powersOfTen[decimals] + 0.5);
        lineEnd(fixed(at, value < 0 && digits != 0, digits, decimals));
    }
    // "-", the whole part, and a point with the decimals when there are any;
    // trailing zeros of the decimals are left out. Two digits at a time.
    static char* fixed(char* at, bool negative, std::uint64_t digits, int decimals) {
        static constexpr char pairs[] = "0001020304050607080910111213141516171819"
                                        "2021222324252627282930313233343536373839"
                                        "4041424344454647484950515253545556575859"
                                        "6061626364656667686970717273747576777879"
                                        "8081828384858687888990919293949596979899";
        char reversed[24];
        char* const last = reversed + sizeof reversed;
        char* first = last;
        while (digits >= 100) {
            first -= 2;
            std::memcpy(first, pairs + 2 * (digits % 100), 2);
            digits /= 100;
        }
        if (digits >= 10) {
            first -= 2;
            std::memcpy(first, pairs + 2 * digits, 2);
        } else {
            *--first = static_cast<char>('0' + digits);
        }
        while (last - first <= decimals) {
            *--first = '0';
        }
        const char* end = last;
        while (decimals > 0 && end[-1] == '0') {
            --end;
            --decimals;
        }
        const auto whole = static_cast<std::size_t>(end - first - decimals);
        if (negative) {
            *at++ = '-';
        }
        std::memcpy(at, first, whole);
        at += whole;
        if (decimals > 0) {
            *at++ = '.';
            std::memcpy(at, first + whole, static_cast<std::size_t>(decimals));
            at += decimals;
        }
        return at;
    }

    std::string& out;
    std::size_t used;
};

} // namespace quelmar

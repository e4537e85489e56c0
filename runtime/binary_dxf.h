#pragma once
// A binary DXF file read as the text form of the same drawing: each pair of a
// binary group code and its binary value becomes a code line and a value line,
// so that the import reads both forms through the same converters.
//
// After the 22 bytes of its sentinel, a binary file holds pairs. The group
// code is one byte (255 is followed by a 16-bit code) in files of release 12
// and before, two bytes from release 13 on; the first pair, a code 0 with the
// string SECTION, tells which. A value's form follows its code: strings end
// with a NUL, binary chunks have a byte of length, and the rest are 8-, 16-,
// 32- or 64-bit integers or doubles, all little-endian. Writers differ on the
// small integers of codes 280 to 289 and the flags of 290 to 299, one byte or
// two: each is read with the width that the file used last for its range (one
// byte at first), unless the two pairs that would follow it then are no pairs
// (an unknown code, or a code 0 without a keyword), and with the other width
// if so.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace quelmar {

inline constexpr std::size_t binaryDxfSentinelLength = 22;
// The 22 bytes that begin every binary DXF file.
std::string_view binaryDxfSentinel();
// Whether `bytes` begins with the sentinel of a binary DXF file.
bool isBinaryDxf(std::string_view bytes);

class BinaryDxfText {
public:
    // Reads up to `room` further bytes of the file into `into`; 0 at its end.
    using Source = std::function<std::size_t(char* into, std::size_t room)>;
    // `after` holds the bytes already read after the sentinel.
    BinaryDxfText(Source source, std::string_view after);

    // Up to `room` further bytes of the text form into `out`; 0 at its end.
    // A pair that the file cuts short ends the text before it.
    std::size_t produce(char* out, std::size_t room);

private:
    bool translatePair();
    bool have(std::size_t n);
    bool readCode(int& code);
    bool codeAt(std::size_t& at, int& code);
    bool pairsFollow(std::size_t at, int pairs);
    std::size_t smallIntegerWidth(int code);
    bool readValue(int code);
    template <typename Integer> bool appendInteger();

    Source source;
    std::string raw;
    std::size_t rawAt = 0;
    bool rawEnded = false;
    std::string pending; // text of the pair translated last, not yet given
    std::size_t pendingAt = 0;
    bool decided = false;
    bool twoByteCodes = false;
    std::size_t smallWidth[2] = {1, 1}; // of codes 280 to 289, and 290 to 299
    bool ended = false;
};

// The text form of a whole binary DXF file held in memory.
std::string binaryDxfAsText(std::string_view file);

} // namespace quelmar

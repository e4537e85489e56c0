/*
 * Turns the pairs of a binary DXF file into the text form, a code line and a value line each, as
 * the caller asks for bytes. produce empties `pending` into the caller's buffer and has
 * translatePair refill it one pair at a time; the readers take their bytes from `raw`, which
 * have() tops up from the source. The width of the codes is settled at the first pair, while that
 * of small integers is tested at each such value by looking ahead at the pairs after it. The
 * reading starts just past the sentinel.
 */
#include "runtime/binary_dxf.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace quelmar {

namespace {
// The sentinel line that every binary DXF file begins with, then SUB and NUL.
constexpr std::array<unsigned char, binaryDxfSentinelLength> sentinel = {
    0x41, 0x75, 0x74, 0x6f, 0x43, 0x41, 0x44, 0x20, 0x42, 0x69, 0x6e,
    0x61, 0x72, 0x79, 0x20, 0x44, 0x58, 0x46, 0x0d, 0x0a, 0x1a, 0x00};

// The room offered to the source at each refill, 65536 bytes; the source must not return more than
// it is offered.
constexpr std::size_t rawBlock = std::size_t{64} << 10;

// How a value is stored: a string ends in NUL, a chunk starts with a length byte, a real is an
// 8-byte double, and a small integer takes one or two bytes, depending on the file.
enum class ValueForm { string, chunk, real, small, int16, int32, int64 };

// The codes that a DXF file may hold.
bool knownCode(int code) {
    // Both ends of a range count, so 102 and 105 pass while 103 and 104 do not. The look-ahead
    // uses this to tell a real code from bytes read at the wrong place.
    const auto in = [code](int low, int high) { return code >= low && code <= high; };
    return in(0, 102) || code == 105 || in(110, 179) || in(210, 239) || in(270, 481) ||
           code == 999 || in(1000, 1071);
}

// Codes in none of the ranges are read as strings. Translation and look-ahead both go by this
// table, so a wrong form here would shift all that is read after the value.
ValueForm formOf(int code) {
    const auto in = [code](int low, int high) { return code >= low && code <= high; };
    if (in(10, 59) || in(110, 149) || in(210, 239) || in(460, 469) || in(1010, 1059)) {
        return ValueForm::real;
    }
    if (in(60, 79) || in(170, 179) || in(270, 279) || in(370, 389) || in(400, 409) ||
        in(1060, 1070)) {
        return ValueForm::int16;
    }
    if (in(90, 99) || in(420, 429) || in(440, 459) || code == 1071) {
        return ValueForm::int32;
    }
    if (in(160, 169)) {
        return ValueForm::int64;
    }
    if (in(280, 299)) {
        return ValueForm::small;
    }
    if (in(310, 319) || code == 1004) {
        return ValueForm::chunk;
    }
    return ValueForm::string;
}

// Copies the bytes, as p may not be aligned for T; the caller must have made sizeof(T) bytes
// available. The bytes 2C 01 give 300 on either byte order.
template <typename T> T littleEndian(const char* p) {
    std::array<char, sizeof(T)> bytes{};
    std::memcpy(bytes.data(), p, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) {
        std::reverse(bytes.begin(), bytes.end());
    }
    T value{};
    std::memcpy(&value, bytes.data(), sizeof(T));
    return value;
}

// Writes the shortest text that reads back to the same number, whatever the locale: 0.1 becomes
// 0.1 and 1.0 becomes 1. The 32 characters are enough for the longest double or 64-bit integer.
template <typename Number> void appendNumber(std::string& out, Number n) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, end);
}
// The first character of a keyword, the value of a code 0.
bool keywordStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || c == '*';
}
} // namespace

std::string_view binaryDxfSentinel() {
    // The length is given explicitly, so the closing NUL belongs to the view.
    return {reinterpret_cast<const char*>(sentinel.data()), sentinel.size()};
}

bool isBinaryDxf(std::string_view bytes) {
    // The size is tested first, so that a shorter input is not compared past its end.
    return bytes.size() >= sentinel.size() &&
           std::memcmp(bytes.data(), sentinel.data(), sentinel.size()) == 0;
}

BinaryDxfText::BinaryDxfText(Source from, std::string_view after)
    : source(std::move(from)), raw(after) {}

// Returns less than `room` only at the end of the data, and 0 once nothing is left. A pair longer
// than the room is split over calls: with room 4, "0", line end, "SECTION" gives the first four
// characters now and the rest from pendingAt next time.
std::size_t BinaryDxfText::produce(char* out, std::size_t room) {
    std::size_t written = 0;
    while (written < room) {
        if (pendingAt == pending.size()) {
            pending.clear();
            pendingAt = 0;
            // Once a pair fails, `ended` keeps later calls from trying to read again.
            if (ended || !translatePair()) {
                ended = true;
                break;
            }
        }
        const std::size_t n = std::min(room - written, pending.size() - pendingAt);
        std::memcpy(out + written, pending.data() + pendingAt, n);
        written += n;
        pendingAt += n;
    }
    return written;
}

// Makes `raw` hold n bytes from rawAt; false when the file ends first.
bool BinaryDxfText::have(std::size_t n) {
    while (raw.size() - rawAt < n) {
        if (rawEnded) {
            return false;
        }
        // Drops the bytes already used and moves the rest to the front. Pointers into `raw` taken
        // before a call are therefore void, while offsets counted from rawAt stay right.
        raw.erase(0, rawAt);
        rawAt = 0;
        const std::size_t held = raw.size();
        raw.resize(held + rawBlock);
        const std::size_t got = source(raw.data() + held, rawBlock);
        raw.resize(held + got);
        // A short read is not the end; only a read of nothing is.
        rawEnded = got == 0;
    }
    return true;
}

bool BinaryDxfText::readCode(int& code) {
    if (!decided) {
        // The first pair is 0 SECTION: a second NUL means a two-byte code.
        if (!have(2)) {
            return false;
        }
        // One-byte codes begin 00 53, the code and the S of SECTION; two-byte codes begin 00 00.
        twoByteCodes = raw[rawAt + 1] == '\0';
        decided = true;
    }
    if (twoByteCodes) {
        if (!have(2)) {
            return false;
        }
        code = littleEndian<std::int16_t>(raw.data() + rawAt);
        rawAt += 2;
        return true;
    }
    if (!have(1)) {
        return false;
    }
    code = static_cast<unsigned char>(raw[rawAt++]);
    constexpr int longCode = 255;
    // In the one-byte form 255 announces a two-byte code: FF E8 03 is 1000.
    if (code == longCode) {
        if (!have(2)) {
            return false;
        }
        code = littleEndian<std::int16_t>(raw.data() + rawAt);
        rawAt += 2;
    }
    return true;
}

// The code of the pair at `at` bytes past rawAt; `at` moves past it.
bool BinaryDxfText::codeAt(std::size_t& at, int& code) {
    // Reads as readCode does but uses nothing up, and relies on readCode having settled the width
    // of the codes before.
    const std::size_t width = twoByteCodes ? 2 : 1;
    if (!have(at + width)) {
        return false;
    }
    code = twoByteCodes ? littleEndian<std::int16_t>(raw.data() + rawAt + at)
                        : static_cast<unsigned char>(raw[rawAt + at]);
    at += width;
    if (!twoByteCodes && code == 255) {
        if (!have(at + 2)) {
            return false;
        }
        code = littleEndian<std::int16_t>(raw.data() + rawAt + at);
        at += 2;
    }
    return true;
}

// Whether `pairs` pairs of known codes, or the end of the file, follow `at`.
bool BinaryDxfText::pairsFollow(std::size_t at, int pairs) {
    for (int i = 0; i < pairs; ++i) {
        int code = 0;
        if (!codeAt(at, code)) {
            // Data that runs out speaks against neither width, so it counts as a fit.
            return true;
        }
        if (!knownCode(code)) {
            return false;
        }
        std::size_t length = 0;
        switch (formOf(code)) {
        case ValueForm::real:
        case ValueForm::int64:
            length = 8;
            break;
        case ValueForm::int32:
            length = 4;
            break;
        case ValueForm::int16:
            length = 2;
            break;
        case ValueForm::small:
            // Takes the width now assumed for that range, which may be the one smallIntegerWidth
            // is trying out.
            length = smallWidth[code >= 290 ? 1 : 0];
            break;
        case ValueForm::chunk:
            if (!have(at + 1)) {
                return true;
            }
            length = 1 + static_cast<unsigned char>(raw[rawAt + at]);
            break;
        case ValueForm::string:
            // An entity or section name that starts with an odd character, or is empty, shows that
            // the reading is out of step.
            if (code == 0 && have(at + 1) && !keywordStart(raw[rawAt + at])) {
                return false;
            }
            while (true) {
                if (!have(at + length + 1)) {
                    return true;
                }
                if (raw[rawAt + at + length] == '\0') {
                    break;
                }
                ++length;
            }
            ++length;
            break;
        }
        at += length;
    }
    return true;
}

std::size_t BinaryDxfText::smallIntegerWidth(int code) {
    constexpr int pairsLookedAt = 2;
    // Codes 280 to 289 and 290 to 299 each keep a width of their own, and the last one found is
    // the first guess for the next value. The look-ahead starts at `width` because rawAt stands on
    // the value itself.
    std::size_t& width = smallWidth[code >= 290 ? 1 : 0];
    if (!pairsFollow(width, pairsLookedAt)) {
        // The pairs that follow are read with the other width too.
        const std::size_t before = width;
        // Swaps 1 and 2. With two-byte codes, 01 46 00 05 00 read at width 2 gives the next code
        // as 0x0500, 1280, which is not known; at width 1 it is 70.
        width = 3 - width;
        if (!pairsFollow(width, pairsLookedAt)) {
            // Neither width fits, so the earlier guess stands.
            width = before;
        }
    }
    return width;
}

template <typename Integer> bool BinaryDxfText::appendInteger() {
    if (!have(sizeof(Integer))) {
        return false;
    }
    appendNumber(pending, littleEndian<Integer>(raw.data() + rawAt));
    rawAt += sizeof(Integer);
    return true;
}

// Appends the value's text without its line end and moves rawAt past the value. When the data ends
// too soon it returns false before anything of the value is appended.
bool BinaryDxfText::readValue(int code) {
    switch (formOf(code)) {
    case ValueForm::real: {
        if (!have(sizeof(double))) {
            return false;
        }
        appendNumber(pending, littleEndian<double>(raw.data() + rawAt));
        rawAt += sizeof(double);
        return true;
    }
    case ValueForm::small:
        return smallIntegerWidth(code) == 1 ? appendInteger<std::int8_t>()
                                            : appendInteger<std::int16_t>();
    case ValueForm::int16:
        return appendInteger<std::int16_t>();
    case ValueForm::int32:
        return appendInteger<std::int32_t>();
    case ValueForm::int64:
        return appendInteger<std::int64_t>();
    case ValueForm::chunk: {
        if (!have(1)) {
            return false;
        }
        const auto length = static_cast<unsigned char>(raw[rawAt]);
        // The length was copied out first, as this call may move the bytes in `raw`.
        if (!have(1 + std::size_t{length})) {
            return false;
        }
        static constexpr char hex[] = "0123456789ABCDEF";
        for (std::size_t i = 0; i < length; ++i) {
            const auto byte = static_cast<unsigned char>(raw[rawAt + 1 + i]);
            // The high half comes first: byte 2F gives 2, then F. A chunk of length 0 gives an
            // empty line.
            pending += hex[byte >> 4];
            pending += hex[byte & 15];
        }
        rawAt += 1 + std::size_t{length};
        return true;
    }
    case ValueForm::string:
        break;
    }
    // Bytes already known to hold no NUL, counted from rawAt so that the count survives a refill
    // and a long string is not searched again from its start.
    std::size_t searched = 0;
    while (true) {
        const char* start = raw.data() + rawAt;
        const void* nul = std::memchr(start + searched, '\0', raw.size() - rawAt - searched);
        if (nul != nullptr) {
            const auto length = static_cast<std::size_t>(static_cast<const char*>(nul) - start);
            // Marks where the string begins in `pending`, so that the line end after the code is
            // not replaced as well.
            const std::size_t at = pending.size();
            pending.append(start, length);
            // A line end inside a string would split its pair in the text form.
            std::replace_if(
                pending.begin() + static_cast<std::ptrdiff_t>(at), pending.end(),
                [](char c) { return c == '\n' || c == '\r'; }, ' ');
            rawAt += length + 1;
            return true;
        }
        searched = raw.size() - rawAt;
        // Asking for one byte more than is held forces a refill; at the end of the data the
        // unfinished string is given up.
        if (!have(searched + 1)) {
            return false;
        }
    }
}

bool BinaryDxfText::translatePair() {
    int code = 0;
    if (!readCode(code)) {
        return false;
    }
    appendNumber(pending, code);
    pending += '\n';
    if (!readValue(code)) {
        // Takes back the code already written, so that a file cut off inside a pair ends after its
        // last whole pair. Nothing else is lost, as produce calls this only with `pending` used
        // up.
        pending.clear();
        return false;
    }
    pending += '\n';
    return true;
}

std::string binaryDxfAsText(std::string_view file) {
    // The whole file is handed over at once, so the source has nothing to add. The sentinel's 22
    // bytes are skipped without being checked, and a shorter file gives an empty text.
    BinaryDxfText text([](char*, std::size_t) { return std::size_t{0}; },
                       file.substr(std::min(file.size(), binaryDxfSentinelLength)));
    std::string out;
    char block[4096];
    while (const std::size_t n = text.produce(block, sizeof block)) {
        out.append(block, n);
    }
    return out;
}

} // namespace quelmar

#pragma once
// Groups of an ASCII DXF file as the import reads them back: a code line with
// the code right-justified in three characters, then the value line, each
// ended by CR LF. Reals are written with the fewest digits that read back as
// the same value, so that a drawing read in again keeps its real32 rows.

#include <charconv>
#include <string>
#include <string_view>

namespace quelmar {

class DxfWriter {
public:
    explicit DxfWriter(std::string& text) : out(text) {}

    void text(int code, std::string_view value) {
        codeLine(code);
        out.append(value);
        out.append("\r\n", 2);
    }
    // A real32 value, such as a coordinate of the entity table.
    void real(int code, float value) { number(code, value); }
    // A value worked out in double precision (an angle, a ratio).
    void precise(int code, double value) { number(code, value); }
    void integer(int code, long value) { number(code, value); }

private:
    void codeLine(int code) {
        char line[5] = {' ', ' ', ' ', '\r', '\n'};
        for (int at = 2; at >= 0 && (code != 0 || at == 2); --at, code /= 10) {
            line[at] = static_cast<char>('0' + code % 10);
        }
        out.append(line, sizeof line);
    }
    template <class Number> void number(int code, Number value) {
        codeLine(code);
        char digits[32];
        const auto written = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out.append(digits, static_cast<std::size_t>(written - digits));
        out.append("\r\n", 2);
    }

    std::string& out;
};

} // namespace quelmar

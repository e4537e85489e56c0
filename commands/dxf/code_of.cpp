/*
 * Reads a group code of one to four digits: "62" gives 6 * 10 + 2, while "062", "12345" and an
 * empty line give -1.
 */
#include "commands/dxf/import_run.h"

namespace quelmar {

int codeOf(std::string_view line) {
    constexpr std::size_t longestCode = 4;
    if (line.empty() || line.size() > longestCode || (line[0] == '0' && line.size() > 1)) {
        return -1;
    }
    int code = 0;
    for (const char c : line) {
        if (c < '0' || c > '9') {
            return -1;
        }
        code = code * 10 + (c - '0');
    }
    return code;
}

} // namespace quelmar

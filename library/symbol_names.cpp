#include "library/drawing_files.h"

#include <charconv>
#include <string>

namespace quelmar {

text symbolNameOf(int k) {
    // Appended rather than added: "$" + text trips a false warning of GCC 12 at -O3.
    text name = "$";
    name += std::to_string(k);
    return name;
}

std::optional<int> symbolNumberOf(std::string_view name) {
    constexpr std::size_t mostDigits = 4;
    if (name.size() < 2 || name.size() > 1 + mostDigits || name[0] != '$') {
        return std::nullopt;
    }
    int k = 0;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data() + 1, end, k);
    if (error != std::errc() || stop != end || name[1] == '-' || name[1] == '+') {
        return std::nullopt;
    }
    return k;
}

} // namespace quelmar

#include "runtime/dos_paths.h"

#include <algorithm>
#include <optional>
#include <system_error>

namespace quelmar {

namespace {
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool sameLetters(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return upper(x) == upper(y); });
}
} // namespace

std::string nameOnDisc(const std::filesystem::path& folder, const std::string& name) {
    std::error_code failed;
    if (std::filesystem::exists(folder / name, failed)) {
        return name;
    }
    std::optional<std::string> first;
    for (std::filesystem::directory_iterator entries(folder, failed), end;
         !failed && entries != end; entries.increment(failed)) {
        std::string entry = entries->path().filename().string();
        if (sameLetters(entry, name) && (!first || entry < *first)) {
            first = std::move(entry);
        }
    }
    return first.value_or(name);
}

} // namespace quelmar

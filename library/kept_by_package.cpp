/*
 * Tells whether a path names one of the package's own files: its resolved folder must lie within
 * the data root, then the name alone, in capitals, is matched against whole names, beginnings and
 * endings.
 */
#include "library/drawing_files.h"
#include "library/kept_files.h"
#include "runtime/write_folder.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <system_error>

namespace quelmar {

namespace {
std::string capitals(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return name;
}

bool startsWith(std::string_view name, std::string_view start) {
    return name.substr(0, start.size()) == start;
}

bool endsWith(std::string_view name, std::string_view end) {
    // Without the size test, a name shorter than the ending would wrap the unsigned subtraction
    // and make substr throw.
    return name.size() >= end.size() && name.substr(name.size() - end.size()) == end;
}
} // namespace

bool keptByPackage(const std::filesystem::path& dataRoot, const std::filesystem::path& file) {
    std::error_code failed;
    const std::filesystem::path root = std::filesystem::weakly_canonical(dataRoot, failed);
    // Only the parent is resolved, so a link is judged by its own name, not its target's.
    const std::filesystem::path folder =
        std::filesystem::weakly_canonical(std::filesystem::absolute(file).parent_path(), failed);
    if (failed || !liesWithin(root, folder)) {
        return false;
    }
    const std::string name = capitals(file.filename().string());
    const std::string state = capitals(stateFileName);
    const std::array<std::string, 4> exact{"DIRECT.DAT", capitals(lockFileName), state,
                                           capitals(settingsFileName)};
    // Literals here must be in capitals to match. The added dot takes in session.state.1 but not
    // session.states.
    return std::find(exact.begin(), exact.end(), name) != exact.end() ||
           startsWith(name, state + ".") || endsWith(name, ".DRW") || endsWith(name, ".LAY") ||
           endsWith(name, ".SEG") || endsWith(name, ".TMP") ||
           (startsWith(name, "USER") && endsWith(name, ".LOG")) ||
           (startsWith(name, "SYSERR") && endsWith(name, ".DAT"));
}

} // namespace quelmar

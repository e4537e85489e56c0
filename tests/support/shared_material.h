#pragma once
// The shared material that lies beside a working copy (../shared), such as
// the DXF corpus. A clone on its own has none: a test that reads it then skips
// with one line that names what is missing.
//
//     if (const auto missing = missingSharedMaterial({corpus / "counts.json"})) {
//         GTEST_SKIP() << *missing;
//     }

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

namespace quelmar::testing_support {

inline std::optional<std::string>
missingSharedMaterial(std::initializer_list<std::filesystem::path> needed) {
    for (const std::filesystem::path& path : needed) {
        if (!std::filesystem::exists(path)) {
            return path.lexically_normal().string() +
                   " is missing: this test needs the folder shared beside the working copy";
        }
    }
    return std::nullopt;
}

} // namespace quelmar::testing_support

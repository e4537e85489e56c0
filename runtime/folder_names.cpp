/*
 * Keeps a folder's names in memory, grouped by their capitals, so that a lookup ignoring case
 * needs no disc access.
 */
#include "runtime/dos_paths.h"

#include <dirent.h>

#include <algorithm>

namespace quelmar {

namespace {
std::string capitals(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return name;
}
} // namespace

FolderNames::FolderNames(const std::filesystem::path& folder) {
    DIR* listing = ::opendir(folder.c_str());
    // A folder that can't be opened counts as empty, so nameOf then returns every name as written.
    if (listing == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        added(entry->d_name);
    }
    ::closedir(listing);
}

std::string FolderNames::nameOf(const std::string& name) const {
    const auto found = spellings.find(capitals(name));
    if (found == spellings.end() || found->second.count(name) == 1) {
        return name;
    }
    // The set is sorted: with "LOG" and "Log" present, "log" gives "LOG".
    return *found->second.begin();
}

void FolderNames::added(const std::string& name) {
    spellings[capitals(name)].insert(name);
}

void FolderNames::removed(const std::string& name) {
    const auto found = spellings.find(capitals(name));
    if (found == spellings.end()) {
        return;
    }
    found->second.erase(name);
    // An empty group must go, because nameOf takes the first entry of any group it finds.
    if (found->second.empty()) {
        spellings.erase(found);
    }
}

} // namespace quelmar

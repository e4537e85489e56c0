#include "runtime/dos_paths.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace quelmar {

namespace {
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool isLetter(char c) {
    return upper(c) != lower(c);
}

std::string capitals(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), upper);
    return name;
}

bool isThere(const std::filesystem::path& file) {
    std::error_code failed;
    return std::filesystem::exists(file, failed);
}

// A folder held open, so that each name looked up in it is found without
// walking the whole path again.
class OpenFolder {
public:
    explicit OpenFolder(const std::filesystem::path& folder)
        : fd(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
    ~OpenFolder() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    bool holds(const std::string& name) const {
        struct stat info {};
        return fd >= 0 && ::fstatat(fd, name.c_str(), &info, 0) == 0;
    }

private:
    int fd;
};

// A name with few letters ("12.DRW") has few ways of writing them: looking
// each up is far cheaper than listing a folder of hundreds of drawing files,
// once for every file written there. Capitals come before small letters in
// the order of character codes, so the ways are tried in that order and the
// first found is the one that listing the folder would choose.
constexpr std::size_t fewLetters = 4;

std::optional<std::string> firstSpellingFound(const std::filesystem::path& folder,
                                              const std::string& name,
                                              const std::vector<std::size_t>& letters) {
    const OpenFolder opened(folder);
    const std::size_t ways = std::size_t{1} << letters.size();
    std::string spelling = name;
    for (std::size_t way = 0; way < ways; ++way) {
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const bool small = ((way >> (letters.size() - 1 - i)) & 1u) != 0;
            const char c = name[letters[i]];
            spelling[letters[i]] = small ? lower(c) : upper(c);
        }
        if (spelling != name && opened.holds(spelling)) {
            return spelling;
        }
    }
    return std::nullopt;
}

} // namespace

std::string nameOnDisc(const std::filesystem::path& folder, const std::string& name) {
    return isThere(folder / name) ? name : spellingOnDisc(folder, name);
}

std::string spellingOnDisc(const std::filesystem::path& folder, const std::string& name) {
    std::vector<std::size_t> letters;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (isLetter(name[i])) {
            letters.push_back(i);
        }
    }
    if (letters.size() > fewLetters) {
        return FolderNames(folder).nameOf(name);
    }
    return firstSpellingFound(folder, name, letters).value_or(name);
}

FolderNames::FolderNames(const std::filesystem::path& folder) {
    DIR* listing = ::opendir(folder.c_str());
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
    return *found->second.begin();
}

bool FolderNames::holds(const std::string& name) const {
    const auto found = spellings.find(capitals(name));
    return found != spellings.end() && found->second.count(name) == 1;
}

std::vector<std::string> FolderNames::entries() const {
    std::vector<std::string> all;
    for (const auto& [capitalised, names] : spellings) {
        all.insert(all.end(), names.begin(), names.end());
    }
    return all;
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
    if (found->second.empty()) {
        spellings.erase(found);
    }
}

} // namespace quelmar

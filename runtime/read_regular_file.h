#pragma once
// Reading a whole file that must be a regular one. It is opened without
// blocking, so a FIFO at its name never keeps the reader waiting for a writer.

#include <filesystem>
#include <string>

namespace quelmar {

enum class FileReading {
    read,
    cannotOpen, // missing, or refused
    notRegular, // a folder, a FIFO, a device or a socket
    cannotRead,
};

// The descriptor of a regular file opened for reading, else -1 with `why` set
// (cannotOpen or notRegular).
int openRegularFile(const std::filesystem::path& file, FileReading& why);
FileReading readRegularFile(const std::filesystem::path& file, std::string& content);

} // namespace quelmar

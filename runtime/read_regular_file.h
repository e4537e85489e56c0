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

FileReading readRegularFile(const std::filesystem::path& file, std::string& content);

} // namespace quelmar

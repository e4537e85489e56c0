#include "runtime/record_file.h"

#include "runtime/failure.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace quelmar {

int writeAllBytes(std::FILE* file, std::span<const std::uint8_t> bytes) {
    // An empty file has no bytes to put, and fwrite may not be given their null pointer.
    if (bytes.empty()) {
        return 0;
    }
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size()) {
        return 0;
    }
    // A short write that sets no errno still lost data.
    return errno != 0 ? errno : EIO;
}

std::filesystem::path temporaryPath(const std::filesystem::path& file) {
    return std::filesystem::path(file.string() + ".tmp");
}

namespace {
RecordBytes readWholeFile(const std::filesystem::path& file, bool mustExist) {
    std::FILE* handle = std::fopen(file.c_str(), "rb");
    if (handle == nullptr) {
        const int error = errno;
        if (error != ENOENT) {
            raiseFileFailure(error, file);
        }
        if (mustExist) {
            raiseFailure(failure::fileNotFound, "file not found: " + file.string());
        }
        return {};
    }
    RecordBytes bytes;
    std::uint8_t buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, handle)) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    const int error = std::ferror(handle) != 0 ? errno : 0;
    std::fclose(handle);
    if (error != 0) {
        raiseFileFailure(error, file);
    }
    return bytes;
}
} // namespace

RecordFile::RecordFile(std::filesystem::path file, std::size_t bytesPerRecord, Opening opening,
                       std::uint8_t fill, FileWriter writer)
    : path(std::move(file)), length(bytesPerRecord), fillByte(fill), writeBytes(std::move(writer)) {
    std::error_code error;
    if (!std::filesystem::is_directory(path.parent_path(), error)) {
        raiseFailure(failure::pathNotFound, "path not found: " + path.parent_path().string());
    }
    if (opening != Opening::replace) {
        image = readWholeFile(path, opening == Opening::existing);
    }
}

std::size_t RecordFile::offsetOf(long record) const {
    if (record < 1) {
        raiseFailure(failure::subscriptOutOfRange,
                     "record " + std::to_string(record) + " of " + path.string());
    }
    return static_cast<std::size_t>(record - 1) * length;
}

RecordBytes RecordFile::read(long record) const {
    const std::size_t start = offsetOf(record);
    RecordBytes bytes(length, fillByte);
    if (start < image.size()) {
        const std::size_t held = std::min(length, image.size() - start);
        std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(start), held, bytes.begin());
    }
    return bytes;
}

void RecordFile::write(long record, std::span<const std::uint8_t> bytes) {
    if (bytes.size() != length) {
        raiseFailure(failure::illegalFunctionCall,
                     std::to_string(bytes.size()) + " bytes for a record of " +
                         std::to_string(length) + " in " + path.string());
    }
    writeRecords(record, bytes);
}

void RecordFile::writeRecords(long first, std::span<const std::uint8_t> bytes) {
    if (bytes.size() % length != 0) {
        raiseFailure(failure::illegalFunctionCall,
                     std::to_string(bytes.size()) + " bytes are not whole records of " +
                         std::to_string(length) + " in " + path.string());
    }
    const std::size_t start = offsetOf(first);
    if (image.size() < start + bytes.size()) {
        image.resize(start + bytes.size(), fillByte);
    }
    std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(start));
}

void RecordFile::commit(Durability durability) const {
    replaceFile(path, image, durability, writeBytes);
}

void replaceFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                 Durability durability, const FileWriter& writer) {
    const std::filesystem::path temporary = temporaryPath(file);
    std::FILE* handle = std::fopen(temporary.c_str(), "wb");
    if (handle == nullptr) {
        raiseFileFailure(errno, file);
    }
    int error = writer(handle, bytes);
    if (error == 0 && std::fflush(handle) != 0) {
        error = errno;
    }
    if (error == 0 && durability == Durability::now && ::fsync(::fileno(handle)) != 0) {
        error = errno;
    }
    if (std::fclose(handle) != 0 && error == 0) {
        error = errno;
    }
    std::error_code renameError;
    if (error == 0) {
        std::filesystem::rename(temporary, file, renameError);
        error = renameError.value();
    }
    if (error != 0) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        raiseFileFailure(error, file);
    }
}

} // namespace quelmar

#pragma once
// The session trace: one line per engine call and per platform event. Engines
// and services that run without a trace use a NullTrace.

#include "runtime/failure.h"
#include "runtime/record_file.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace quelmar {

class Trace {
public:
    virtual ~Trace() = default;
    virtual void write(const std::string& line) = 0;
};

class NullTrace : public Trace {
public:
    void write(const std::string&) override {}
};

// The trace written to its file line by line as it comes: nothing of it is
// kept in memory, so a long session takes no more room than a short one. Each
// line also goes on to `also` when there is one. Without a file only that.
// A write that fails (a full disc) does not stop the session: the trace keeps
// its first failure, and finish() tells it.
class FileTrace : public Trace {
public:
    enum class Flushing {
        // Into a temporary file beside the file, put in its place by finish(),
        // so that a trace that cannot be written whole leaves the old one whole.
        atEnd,
        // Into the file itself, flushed line by line: whole on disc up to a fault.
        eachLine,
    };
    FileTrace(const std::filesystem::path& file, Flushing flushing, Trace* also = nullptr);
    ~FileTrace() override;
    FileTrace(const FileTrace&) = delete;
    FileTrace& operator=(const FileTrace&) = delete;

    void write(const std::string& line) override;
    // Throws std::runtime_error, saying what failed, when the file could not
    // be made or a line could not be written.
    void check() const;
    // Puts the trace in place (atEnd) and check()s it; later lines go only to `also`.
    void finish();

private:
    void fail(const RunFailure& failed);

    std::filesystem::path path;
    Flushing flushing;
    Trace* alsoTo;
    std::unique_ptr<StagedFile> staged; // atEnd
    std::FILE* inPlace = nullptr;       // eachLine
    std::string failure;
};

// A text as a double-quoted string with \" and \\ escaped.
std::string quotedText(std::string_view value);

// The shortest decimal text that reads back as exactly the same float.
std::string exactRealText(float value);

} // namespace quelmar

#pragma once
// The session trace: one line per engine call and per platform event. Engines
// and services that run without a trace use a NullTrace.

#include <filesystem>
#include <fstream>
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
class FileTrace : public Trace {
public:
    enum class Flushing {
        atEnd,    // the stream's buffer, flushed by flush() or at the end
        eachLine, // whole on disc up to a fault
    };
    // A file that cannot be written is a std::runtime_error.
    FileTrace(const std::filesystem::path& file, Flushing flushing, Trace* also = nullptr);
    void write(const std::string& line) override;
    void flush();

private:
    std::ofstream out;
    Flushing flushing;
    Trace* alsoTo;
};

// A text as a double-quoted string with \" and \\ escaped.
std::string quotedText(std::string_view value);

// The shortest decimal text that reads back as exactly the same float.
std::string exactRealText(float value);

} // namespace quelmar

#pragma once
// The session trace: one line per engine call and per platform event. Engines
// and services that run without a trace use a NullTrace.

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

// A text as a double-quoted string with \" and \\ escaped.
std::string quotedText(std::string_view value);

// The shortest decimal text that reads back as exactly the same float.
std::string exactRealText(float value);

} // namespace quelmar

#pragma once
// A trace that keeps its lines, for checking the sounds and other platform
// events that an action wrote.

#include "runtime/trace.h"

#include <algorithm>
#include <string>
#include <vector>

namespace quelmar {

class RecordingTrace : public Trace {
public:
    void write(const std::string& line) override { lines.push_back(line); }
    long count(const std::string& line) const {
        return std::count(lines.begin(), lines.end(), line);
    }
    std::vector<std::string> lines;
};

} // namespace quelmar

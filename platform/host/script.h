#pragma once
// Session scripts: one directive a line, words separated by blanks, texts in
// double quotes with \" and \\ as escapes, # starting a comment.

#include <stdexcept>
#include <string>
#include <vector>

namespace quelmar {

struct ScriptWord {
    std::string value;
    bool quoted = false;
};

struct Directive {
    int line = 0;
    std::string name;
    std::vector<ScriptWord> words; // the words after the name
    std::string error;             // set when the line could not be read
};

// A fault of the script itself: exit status 1, with the line it names.
class ScriptError : public std::runtime_error {
public:
    ScriptError(int scriptLine, const std::string& message)
        : std::runtime_error(message), line(scriptLine) {}
    int line;
};

// The script ended while a program still waited for input: exit status 3.
struct ScriptEnded {
    std::string waitingFor;
};

std::vector<Directive> parseScript(const std::string& source);

bool isInputDirective(const std::string& name);

} // namespace quelmar

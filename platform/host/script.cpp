/*
 * Turns script text into directives in line order, without judging whether a directive exists or
 * has the right words. A line that cannot be split still becomes a directive, with its error text
 * set, so the fault surfaces when the session reaches it and the lines before it still run.
 */
#include "platform/host/script.h"

#include <set>
#include <sstream>

namespace quelmar {

namespace {
// Splits one line into words; returns an error text for an unclosed quote.
std::string splitWords(const std::string& line, std::vector<ScriptWord>& words) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A # opens a comment at the start of a word; within a#b or inside quotes it is an
        // ordinary character.
        if (c == '#') {
            break;
        }
        ScriptWord word;
        if (c == '"') {
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char q = line[i++];
                // A backslash before another character is kept as it stands, so "C:\DXF" needs no
                // doubling.
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word.value += line[i++];
                } else if (q == '"') {
                    closed = true;
                    break;
                } else {
                    word.value += q;
                }
            }
            if (!closed) {
                return "a text in quotes is not closed";
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                word.value += line[i++];
            }
        }
        words.push_back(word);
    }
    return {};
}
} // namespace

bool isInputDirective(const std::string& name) {
    static const std::set<std::string> inputs = {"move",  "click",  "click2",  "key",     "type",
                                                 "enter", "answer", "nothing", "handover"};
    return inputs.count(name) != 0;
}

std::vector<Directive> parseScript(const std::string& source) {
    std::vector<Directive> directives;
    std::istringstream lines(source);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::vector<ScriptWord> words;
        Directive d;
        d.line = number;
        d.error = splitWords(line, words);
        // Blank and comment lines are dropped but still counted, so the line numbers match the
        // file.
        if (words.empty() && d.error.empty()) {
            continue;
        }
        if (!words.empty()) {
            d.name = words.front().value;
            d.words.assign(words.begin() + 1, words.end());
        }
        directives.push_back(d);
    }
    return directives;
}

} // namespace quelmar

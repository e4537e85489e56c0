#include "library/library.h"
#include "library/start_program.h"

namespace quelmar {

void RunManual(Session& s, const text& topic) {
    CommonBlock& c = s.common;
    // Character codes order the pages, so bytes above 127 count as above "R".
    const unsigned char first = topic.empty() ? 0 : static_cast<unsigned char>(topic.front());
    if (first < 'G') {
        c.manualPage = "MANUAL1.QLM";
    } else if (first < 'M') {
        c.manualPage = "MANUAL2.QLM";
    } else if (first < 'R') {
        c.manualPage = "MANUAL3.QLM";
    } else if (first > 'R') {
        c.manualPage = "MANUAL4.QLM";
    }
    // Deliberately no branch for a topic beginning with "R": it keeps the page
    // set before, since which page such a topic belongs on is not settled.
    c.manualTopic = topic;
    startProgram(s, installationPath(c) + "\\MANUAL.EXE");
}

} // namespace quelmar

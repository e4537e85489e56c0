/*
 * Turns an event number into the lines of a log entry and passes them to WriteUserLogLines. Events
 * 1 and 2 give one line, 3 and 4 give two, and other numbers give an empty list that is still
 * passed on.
 */
#include "library/library.h"

#include <vector>

namespace quelmar {

namespace {
// Cuts or pads to exactly width characters, so entries line up in columns: "JOB" at width 8 gets
// five blanks.
text inField(const text& value, std::size_t width) {
    text field = value.substr(0, width);
    field.resize(width, ' ');
    return field;
}

std::vector<text> entryLines(Session& s, int16 event) {
    const CommonBlock& c = s.common;
    const text time = timeText(s.os.clock.timeOfDay());
    const text date = dateText(s.os.clock.today());
    const text where =
        inField(c.userDir, 8) + "/" + inField(c.jobDir, 8) + " at " + time + " on " + date;
    switch (event) {
    case 1:
        return {"LOGED IN  at " + time + " On " + date};
    case 2:
        return {"LOGED OFF at " + time + " On " + date};
    case 3:
        return {"OPENED " + inField(c.drawingName, 30) + " " + inField(c.drawingTitle, 30) +
                    " from ",
                where};
    case 4:
        return {"CLOSED " + inField(c.closedName, 30) + " " + inField(c.closedTitle, 30) + " from ",
                where};
    default:
        return {};
    }
}

} // namespace

void WriteUserLog(Session& s, int16 event) {
    WriteUserLogLines(s, entryLines(s, event));
}

} // namespace quelmar

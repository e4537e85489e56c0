#include "library/library.h"

namespace quelmar {

void WaitKey(Session& s, text& key) {
    std::optional<std::string> read = s.os.keyboard.read();
    while (!read) {
        // Blocks until a key arrives, so the poll never spins.
        s.os.keyboard.waitForKey();
        read = s.os.keyboard.read();
    }
    // An extended key is a zero byte followed by its scan code.
    key = read->size() == 2 ? read->substr(1) : *read;
    s.os.trace.write("waitkey " + quotedText(key));
}

} // namespace quelmar

/*
 * Reports a shortage of memory on the given stream, not through the engine, with the number of
 * free bytes, and returns after a key press.
 */
#include "library/library.h"
#include "runtime/number_forms.h"

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

namespace quelmar {

namespace {
// The platform's own count of free bytes; 0 when the system does not tell.
long freeMemoryBytes() {
    std::ifstream info("/proc/meminfo");
    std::string line;
    while (std::getline(info, line)) {
        std::istringstream fields(line);
        std::string name;
        long kilobytes = 0;
        // The figure is in kilobytes: a line with 2048 gives 2097152 bytes.
        if (fields >> name >> kilobytes && name == "MemAvailable:") {
            return kilobytes * 1024;
        }
    }
    return 0;
}
} // namespace

void ReportLowMemory(Session& s, std::ostream& screen) {
    screen << "Not enough DOS memory available for Quelmar.\n";
    screen << integerText(freeMemoryBytes())
           << " Only Bytes Free. Press any key to return to DOS\n";
    // Flushed here so that buffered text is out before WaitKey holds the program.
    screen.flush();
    text key;
    WaitKey(s, key);
}

} // namespace quelmar

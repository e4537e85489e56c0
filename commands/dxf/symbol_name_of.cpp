#include "commands/dxf/import_run.h"

#include <string>

namespace quelmar {

text symbolNameOf(int k) {
    // Appended rather than added: "$" + text trips a false warning of GCC 12 at -O3.
    text name = "$";
    name += std::to_string(k);
    return name;
}

} // namespace quelmar

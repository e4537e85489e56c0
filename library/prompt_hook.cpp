#include "library/library.h"

namespace quelmar {

// A place for the frame to hang extra prompt output on; it shows nothing.
void PromptHook(Session&, const text&) {}

} // namespace quelmar

#include "library/library.h"

namespace quelmar {

// The counterpart of PromptHook; it clears nothing.
void ClearPromptHook(Session&) {}

} // namespace quelmar

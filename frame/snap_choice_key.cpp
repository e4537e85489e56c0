/*
 * Marks a snap choice as pending and shows the letters to choose from.
 */
#include "frame/keys.h"
#include "library/library.h"

namespace quelmar {

bool snapChoiceKey(Session& s, Frame& f) {
    f.snapChoicePending = true;
    ShowPrompt(s, "Snap: E end M mid C centre X cross P perpendicular G tangent R nearest N node");
    return false;
}

} // namespace quelmar

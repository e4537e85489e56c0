/*
 * Runs a step and answers a RunFailure with the refusal sound; other exceptions pass through.
 */
#include "frame/frame.h"
#include "library/sound.h"

namespace quelmar {

void refusingFailures(Session& s, const std::function<void()>& step) {
    try {
        step();
    } catch (const RunFailure&) {
        playSound(s, Sound::refuse);
    }
}

} // namespace quelmar

/*
 * Runs the questions and turns a RunFailure into the refuse sound; other exceptions pass through.
 */
#include "frame/frame.h"
#include "library/sound.h"

namespace quelmar {

void askRefusingFailure(Session& s, const std::function<void()>& questions) {
    try {
        questions();
    } catch (const RunFailure&) {
        playSound(s, Sound::refuse);
    }
}

} // namespace quelmar

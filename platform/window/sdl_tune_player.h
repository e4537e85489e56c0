#pragma once
// The tune player of the window session: the sound cues as square waves
// through SDL's audio queue, so a cue plays alongside the program instead of
// holding it up. Silent when sound is switched off or no audio device opens.

#include "runtime/services.h"

#include <SDL.h>

namespace quelmar {

class SdlTunePlayer : public TunePlayer {
public:
    explicit SdlTunePlayer(bool soundOn);
    ~SdlTunePlayer() override;
    SdlTunePlayer(const SdlTunePlayer&) = delete;
    SdlTunePlayer& operator=(const SdlTunePlayer&) = delete;

    void play(const std::string& tune) override;

private:
    SDL_AudioDeviceID device = 0;
    int sampleRate = 0;
};

} // namespace quelmar

/*
 * Turns tune texts into 16-bit mono square waves and hands them to SDL's audio queue. The
 * constructor opens the device; a device of 0 stands for silence, and play and the destructor then
 * do nothing. play parses the tune, renders it at sampleRate and queues it without waiting for the
 * sound.
 */
#include "platform/window/sdl_tune_player.h"

#include "platform/window/tune.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace quelmar {

namespace {
constexpr int wantedRate = 22050;
constexpr double loudness = 2500;     // of 32767: a cue, not an alarm
constexpr double fadeSeconds = 0.002; // soft edges, so notes do not click
constexpr double longestQueue = 1.5;  // seconds; older cues give way to a new one

std::vector<std::int16_t> samplesOf(const std::vector<ToneStep>& steps, int rate) {
    std::vector<std::int16_t> out;
    for (const ToneStep& step : steps) {
        const auto sounding = static_cast<std::size_t>(step.soundSeconds * rate);
        // 44 samples at a rate of 22050; the lower bound of 1 keeps the division below from
        // dividing by zero.
        const auto fade = std::max<std::size_t>(1, static_cast<std::size_t>(fadeSeconds * rate));
        for (std::size_t i = 0; i < sounding && step.frequency > 0; ++i) {
            const double phase = std::fmod(static_cast<double>(i) * step.frequency / rate, 1.0);
            // Rises from 0 at the start and falls again at the end: with a fade of 44, sample 11
            // has a quarter of the loudness.
            const double edge =
                static_cast<double>(std::min({i, sounding - i, fade})) / static_cast<double>(fade);
            out.push_back(static_cast<std::int16_t>((phase < 0.5 ? loudness : -loudness) * edge));
        }
        // The added samples are zero, which is silence; a step without a frequency has its
        // sounding time added here too.
        out.resize(
            out.size() +
            static_cast<std::size_t>(
                (step.silenceSeconds + (step.frequency > 0 ? 0 : step.soundSeconds)) * rate));
    }
    return out;
}
} // namespace

SdlTunePlayer::SdlTunePlayer(bool soundOn) {
    if (!soundOn || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = wantedRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    SDL_AudioSpec got{};
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device == 0) {
        // The destructor skips its clean-up when device is 0, so the subsystem is released here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    sampleRate = got.freq;
    // SDL opens a device paused; without this the queue would never play.
    SDL_PauseAudioDevice(device, 0);
}

SdlTunePlayer::~SdlTunePlayer() {
    if (device != 0) {
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlTunePlayer::play(const std::string& tune) {
    if (device == 0) {
        return;
    }
    const std::vector<std::int16_t> samples = samplesOf(parseTune(tune), sampleRate);
    // Bytes to seconds: 44100 bytes at a rate of 22050 are one second.
    const double queued = static_cast<double>(SDL_GetQueuedAudioSize(device)) /
                          (sizeof(std::int16_t) * static_cast<double>(sampleRate));
    if (queued > longestQueue) {
        SDL_ClearQueuedAudio(device);
    }
    SDL_QueueAudio(device, samples.data(),
                   static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
}

} // namespace quelmar

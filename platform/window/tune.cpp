/*
 * Reads a tune text in one pass and turns it into steps of frequency, sound and silence. The
 * helpers share one position, `at`, and move it past what they use, so they must be called in the
 * order of the text. Octave, length, tempo and articulation persist between commands, and a note
 * or pause appends a step from the values that hold at that moment.
 */
#include "platform/window/tune.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

namespace quelmar {

namespace {
constexpr int lowestOctave = 0, highestOctave = 6;
constexpr int shortestLength = 64;
constexpr int slowestTempo = 32, fastestTempo = 255;
constexpr double concertA = 440.0;
// 45, on a scale where C of octave 0 is 0.
constexpr int concertASemitone = 3 * 12 + 9; // A of octave 3
constexpr double beatsPerWholeNote = 4;

enum class Articulation { normal, legato, staccato };

class TuneReader {
public:
    explicit TuneReader(std::string_view t) : tune(t) {}

    std::vector<ToneStep> read() {
        while (at < tune.size()) {
            // The position moves on before step runs, so a handler finds the character after its
            // letter at `at`.
            const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(tune[at++])));
            step(c);
        }
        return steps;
    }

private:
    void step(char c) {
        switch (c) {
        case 'A':
        case 'B':
        case 'C':
        case 'D':
        case 'E':
        case 'F':
        case 'G':
            note(c);
            break;
        case 'O':
            if (const auto n = number()) {
                octave = std::clamp(*n, lowestOctave, highestOctave);
            }
            break;
        case '<':
            octave = std::max(lowestOctave, octave - 1);
            break;
        case '>':
            octave = std::min(highestOctave, octave + 1);
            break;
        case 'L':
            if (const auto n = number()) {
                length = std::clamp(*n, 1, shortestLength);
            }
            break;
        case 'T':
            if (const auto n = number()) {
                tempo = std::clamp(*n, slowestTempo, fastestTempo);
            }
            break;
        case 'P': {
            // The number has to be read before the dots, which follow it in the text: "P8." at
            // tempo 120 lasts 0.25 * 1.5 = 0.375 seconds.
            const int n = std::clamp(number().value_or(length), 1, shortestLength);
            steps.push_back({0, 0, seconds(n) * dots()});
            break;
        }
        case 'M':
            articulationOf();
            break;
        default:
            break;
        }
    }

    void note(char name) {
        // Counted from C, where an octave begins, so A and B are the highest notes of theirs.
        static constexpr int semitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
        int semitone = octave * 12 + semitones[name - 'A'];
        if (at < tune.size() && (tune[at] == '#' || tune[at] == '+')) {
            ++semitone;
            ++at;
        } else if (at < tune.size() && tune[at] == '-') {
            --semitone;
            ++at;
        }
        const int n = std::clamp(number().value_or(length), 1, shortestLength);
        const double whole = seconds(n) * dots();
        // Twelve semitones double the frequency: A of octave 4 is semitone 57, 12 above concert A,
        // which gives 880 Hz.
        const double frequency = concertA * std::pow(2.0, (semitone - concertASemitone) / 12.0);
        const double sounding = articulation == Articulation::legato     ? 1.0
                                : articulation == Articulation::staccato ? 0.75
                                                                         : 0.875;
        // Sound and silence add up to the whole length, so the articulation never shifts the notes
        // that follow.
        steps.push_back({frequency, whole * sounding, whole * (1 - sounding)});
    }

    void articulationOf() {
        if (at >= tune.size()) {
            return;
        }
        switch (std::toupper(static_cast<unsigned char>(tune[at]))) {
        case 'N':
            articulation = Articulation::normal;
            ++at;
            break;
        case 'L':
            articulation = Articulation::legato;
            ++at;
            break;
        case 'S':
            articulation = Articulation::staccato;
            ++at;
            break;
        case 'B': // foreground and background play: every cue plays alongside the program
        case 'F':
            ++at;
            break;
        // The letter is not consumed and is read next as a command of its own: "MA" plays the note
        // A.
        default:
            break;
        }
    }

    std::optional<int> number() {
        if (at >= tune.size() || !std::isdigit(static_cast<unsigned char>(tune[at]))) {
            return std::nullopt;
        }
        long value = 0;
        while (at < tune.size() && std::isdigit(static_cast<unsigned char>(tune[at]))) {
            // The cap keeps a long run of digits from overflowing while all of them are still
            // consumed; the callers clamp the result to their own ranges.
            value = std::min(value * 10 + (tune[at] - '0'), 100000L);
            ++at;
        }
        return static_cast<int>(value);
    }

    double dots() {
        double factor = 1;
        while (at < tune.size() && tune[at] == '.') {
            // Dots multiply, so two of them make a note 2.25 times as long.
            factor *= 1.5;
            ++at;
        }
        return factor;
    }

    // A quarter note at tempo 120 takes 4 / 4 * 60 / 120 = 0.5 seconds.
    double seconds(int noteLength) const { return beatsPerWholeNote / noteLength * 60.0 / tempo; }

    std::string_view tune;
    std::size_t at = 0;
    int octave = 4;
    int length = 4;
    int tempo = 120;
    Articulation articulation = Articulation::normal;
    std::vector<ToneStep> steps;
};
} // namespace

std::vector<ToneStep> parseTune(std::string_view tune) {
    return TuneReader(tune).read();
}

} // namespace quelmar

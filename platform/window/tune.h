#pragma once
// The tune texts of the sound cues, read as the PC's music language:
// notes A to G (a following #, + or - makes them sharp or flat; a following
// number is their own length; dots lengthen them by half each), O octave
// (0 to 6, 4 at the start; octave 3 begins at middle C), < and > an octave
// down and up, L the length of the notes that follow (1 a whole note to 64,
// 4 at the start), T the tempo in quarter notes a minute (32 to 255, 120 at
// the start), P a pause of a length, and MN, ML, MS for notes sounding seven
// eighths, all or three quarters of their length (MF and MB change nothing). Blanks and anything
// else are passed over; numbers beyond their range are taken at the nearest end of it.

#include <string_view>
#include <vector>

namespace quelmar {

struct ToneStep {
    double frequency = 0; // hertz; 0 in a pause
    double soundSeconds = 0;
    double silenceSeconds = 0;
};

std::vector<ToneStep> parseTune(std::string_view tune);

} // namespace quelmar

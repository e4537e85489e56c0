#pragma once
// The function-key menu bars: ten 8-character slots, "1." to "9." and "0." for
// F1 to F10, the last slot unpadded.

namespace quelmar::menuBar {

inline constexpr const char* lineAndBox =
    "1.OPT   2.      3.      4.CMODE 5.      6.KILL  7.      8.      9.      0.EXIT";
inline constexpr const char* fillet =
    "1.OPT   2.      3.      4.CMODE 5.      6.      7.      8.      9.RADIUS0.EXIT";
inline constexpr const char* circle =
    "1.OPT   2.      3.      4.CMODE 5.      6.KILL  7.      8.      9.RADIUS0.EXIT";
inline constexpr const char* outline =
    "1.OPT   2.      3.      4.CMODE 5.      6.KILL  7.      8. L/A  9.      0.EXIT";

inline constexpr const char* modify =
    "1.OPT   2.END   3.      4.CMODE 5.      6.KILL  7.      8.      9.      0.EXIT";
// The functions that pick and alter, with nothing of this run to take back.
inline constexpr const char* pickOnly =
    "1.OPT   2.      3.      4.CMODE 5.      6.      7.      8.      9.      0.EXIT";

} // namespace quelmar::menuBar

#pragma once
// The guide modes of the line command: how the free end of the rubber line is
// bent from the cursor onto a preset direction through the start point S. The
// arithmetic is kept apart from the command so that it can be checked alone.

#include "geometry/plane_geometry.h"

namespace quelmar {

// The letter modes, each switched by its own key.
enum class LetterMode {
    none,
    isometric, // I: 30-degree lines
    steep,     // U: 45-degree lines
    octagonal, // O: 45-degree lines with a horizontal zone
    datum,     // J: lines aimed at the datum point
    twoAiming, // K: lines aimed at the left or the right aiming point
    oneAiming, // M: lines aimed at the centre aiming point
};

struct GuideModes {
    LetterMode letterMode = LetterMode::none;
    // The fixed angle that I, U or O used last; I and U fall back on it when the
    // cursor is level with S.
    real32 lastFixedRadians = 0;
};

// The angle lock as the frame keeps it.
struct LockSetting {
    bool on = false;
    real32 degrees = 0;
    real32 radians = 0;
};

// The fixed points that the aiming modes aim at.
struct AimingPoints {
    Point datum;                   // J
    Point vanishLeft, vanishRight; // K, on one horizontal line
    Point vanishCentre;            // M
};

// The letter mode of a key (in upper case); none for any other letter.
LetterMode letterModeOfKey(char letter);

// Whether the free end is bent at all: a letter mode is on, or the lock.
bool guideActs(const GuideModes& modes, const LockSetting& lock);

// The free end E for the start point S and the cursor C. A letter mode takes
// precedence over the lock; with neither, E is C. The fixed angle used is
// remembered in `modes`.
Point guidedFreeEnd(GuideModes& modes, const LockSetting& lock, Point start, Point cursor,
                    const AimingPoints& aims, real32 piValue);

} // namespace quelmar

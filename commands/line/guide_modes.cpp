/*
 * Computes where the free end of the rubber line falls when a letter mode or the angle lock bends
 * it. freeEndOf gathers the start, the working point, the lock and the aiming points, and
 * guidedFreeEnd picks the rule: letter mode first, then lock, then the plain cursor. Most rules
 * keep the cursor's x and compute y on a line through the start; vertical ones keep the cursor's
 * y. The last fixed angle is carried from call to call in GuideModes.
 */
#include "commands/line/guide_modes.h"

#include "commands/line/tracr_state.h"

#include <cmath>

namespace quelmar {

namespace {
// The first four values index the radian tables below, so their order must match; level has no
// entry and must be ruled out before indexing.
enum Quadrant { rightAbove, leftAbove, rightBelow, leftBelow, level };

// The fixed directions in radians, by quadrant as above.
constexpr real32 isometricRadians[4] = {0.5236f, 2.618f, 5.7596f, 3.66525f}; // 30, 150, 330, 210
constexpr real32 steepRadians[4] = {0.7854f, 2.3562f, 5.4977f, 3.9269f};     // 45, 135, 315, 225

// Angles are in degrees and the bounds are exclusive: 60 itself is still outside.
bool inVerticalZone(double theta) {
    return (theta > 60 && theta < 120) || (theta > 240 && theta < 300);
}

bool inHorizontalZone(double theta) {
    // The zone around 0 wraps past 360, hence two separate tests for it.
    return theta < 10 || theta > 350 || (theta > 170 && theta < 190);
}

// C straight above or below S lies in every vertical zone, so only the level
// case is left beside the four strict quadrants.
Quadrant quadrantOf(Point s, Point c) {
    if (c.y == s.y) {
        return level;
    }
    if (c.x > s.x) {
        return c.y > s.y ? rightAbove : rightBelow;
    }
    return c.y > s.y ? leftAbove : leftBelow;
}

Point vertical(Point s, Point c) {
    return {s.x, c.y};
}

Point horizontal(Point s, Point c) {
    return {c.x, s.y};
}

// The point of the line through S at the angle that has the cursor's x.
Point onLineAt(double radians, Point s, Point c) {
    // With S at (0, 0), the cursor's x at 10 and 30 degrees, y is about 5.77. An angle and its
    // opposite give the same line, so the cursor may lie on either side of S; with the cursor's x
    // equal to that of S, the result is S itself.
    const PrecisePoint from = precise(s), at = precise(c);
    return {c.x, storedReal(std::sin(radians) * ((at.x - from.x) / std::cos(radians)) + from.y)};
}

// An aiming point straight above or below S leaves the tangent unbounded; the
// line through both is then vertical.
Point aimedAt(Point aim, Point s, Point c, real32 piValue) {
    if (aim.x == s.x) {
        return vertical(s, c);
    }
    return onLineAt(toRadians(directionFrom(precise(s), precise(aim), piValue), piValue), s, c);
}

Point fixedAngleEnd(const real32 (&radians)[4], GuideModes& modes, Point s, Point c) {
    const Quadrant quadrant = quadrantOf(s, c);
    // A cursor level with S belongs to no quadrant, so the angle used last stays, even if another
    // mode set it. Before any has been used it is 0, which gives a horizontal line.
    if (quadrant != level) {
        modes.lastFixedRadians = radians[quadrant];
    }
    return onLineAt(modes.lastFixedRadians, s, c);
}

Point twoAimingEnd(Point s, Point c, const AimingPoints& aims, real32 piValue) {
    // Opposite quadrants share an aiming point, because the line through it and S continues on the
    // far side of S.
    switch (quadrantOf(s, c)) {
    case rightAbove:
    case leftBelow:
        return aimedAt(aims.vanishRight, s, c, piValue);
    case leftAbove:
    case rightBelow:
        return aimedAt(aims.vanishLeft, s, c, piValue);
    default:
        return horizontal(s, c);
    }
}

Point letterModeEnd(GuideModes& modes, Point s, Point c, const AimingPoints& aims, real32 piValue) {
    const double theta = directionFrom(precise(s), precise(c), piValue);
    const LetterMode mode = modes.letterMode;
    // This mode has no vertical or horizontal zone, so it is settled before they are tested.
    if (mode == LetterMode::oneAiming) {
        return aimedAt(aims.vanishCentre, s, c, piValue);
    }
    if (inVerticalZone(theta)) {
        return vertical(s, c);
    }
    // In the octagonal mode a cursor at 5 degrees gives a horizontal line, at 30 the 45-degree
    // line and at 80 a vertical one. The isometric and steep modes have no horizontal zone, so 5
    // degrees already takes their slanting line.
    const bool hasHorizontalZone = mode == LetterMode::octagonal || mode == LetterMode::datum;
    if (hasHorizontalZone && inHorizontalZone(theta)) {
        return horizontal(s, c);
    }
    switch (mode) {
    case LetterMode::isometric:
        return fixedAngleEnd(isometricRadians, modes, s, c);
    case LetterMode::steep:
    case LetterMode::octagonal:
        return fixedAngleEnd(steepRadians, modes, s, c);
    case LetterMode::datum:
        return aimedAt(aims.datum, s, c, piValue);
    // Two-point aiming ends up here; guidedFreeEnd does not call this function with no mode set.
    default:
        return twoAimingEnd(s, c, aims, piValue);
    }
}

AimingPoints aimingPointsOf(const CommonBlock& c) {
    return {{c.datumX, c.datumY},
            {c.vanishLeftX, c.vanishY},
            {c.vanishRightX, c.vanishY},
            {c.vanishCentreX, c.vanishCentreY}};
}
} // namespace

LetterMode letterModeOfKey(char letter) {
    switch (letter) {
    case 'I':
        return LetterMode::isometric;
    case 'U':
        return LetterMode::steep;
    case 'O':
        return LetterMode::octagonal;
    case 'J':
        return LetterMode::datum;
    case 'K':
        return LetterMode::twoAiming;
    case 'M':
        return LetterMode::oneAiming;
    default:
        return LetterMode::none;
    }
}

bool guideActs(const GuideModes& modes, const LockSetting& lock) {
    return modes.letterMode != LetterMode::none || lock.on;
}

Point guidedFreeEnd(GuideModes& modes, const LockSetting& lock, Point start, Point cursor,
                    const AimingPoints& aims, real32 piValue) {
    if (modes.letterMode != LetterMode::none) {
        return letterModeEnd(modes, start, cursor, aims, piValue);
    }
    if (!lock.on) {
        return cursor;
    }
    // The cosine is almost 0 at these angles, and dividing by it in onLineAt would throw y far
    // away.
    if (lock.degrees == 90.0f || lock.degrees == 270.0f) {
        return vertical(start, cursor);
    }
    return onLineAt(lock.radians, start, cursor);
}

// Not a plain query: in the fixed-angle modes the call also updates the remembered angle in
// t.guide.
Point freeEndOf(Tracr& t) {
    const CommonBlock& c = t.s.common;
    const LockSetting lock{t.frame.lockOn != 0, c.lockAngle, t.frame.lockRadians};
    return guidedFreeEnd(t.guide, lock, t.start, {t.frame.workX, t.frame.workY}, aimingPointsOf(c),
                         c.piValue);
}

bool freeEndGuided(const Tracr& t) {
    return guideActs(t.guide, {t.frame.lockOn != 0, t.s.common.lockAngle, t.frame.lockRadians});
}

// Each letter switches its own mode on, and every other letter mode and the
// lock off, or its own mode off again.
std::optional<bool> guideModeKey(Tracr& t, char letter) {
    const LetterMode mode = letterModeOfKey(letter);
    if (mode == LetterMode::none) {
        // No value means that the letter is not a guide key, as opposed to a key that was handled.
        return std::nullopt;
    }
    if (t.guide.letterMode == mode) {
        t.guide.letterMode = LetterMode::none;
    } else {
        t.guide.letterMode = mode;
        t.frame.lockOn = 0;
    }
    return true;
}

} // namespace quelmar

/*
 * Runs a table of cursor positions through guidedFreeEnd and compares the end point it returns,
 * and the fixed angle it leaves behind, with listed values. Each case brings its own mode, lock,
 * aiming points and remembered angle, so no case depends on another. A letter mode decides before
 * the lock, and with neither the end is the cursor itself. The remembered angle goes in and comes
 * out through GuideModes, which lets a level cursor repeat an angle used earlier.
 */
#include "commands/line/guide_modes.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quelmar {
namespace {

// The same rounded value builds the lock angles and is passed to the call, so both sides of a
// comparison rest on one pi.
constexpr real32 piValue = 3.141593f;
constexpr Point start{100, 100};
constexpr real32 near = 0.0001f;

// The datum gives J a slope of 0.5 from S; the aiming points give K slopes of
// 0.25 (right) and -0.5 (left), and M a slope of 2.
constexpr AimingPoints standardAims{{0, 50}, {0, 150}, {300, 150}, {150, 200}};
// The last point has the x of the start point, so the slope to it would divide by zero and the
// guide must be vertical instead.
constexpr AimingPoints centreAboveStart{{0, 50}, {0, 150}, {300, 150}, {100, 300}};
// Here it is the first point, the datum, that shares its x with the start point.
constexpr AimingPoints datumBelowStart{{100, 0}, {0, 150}, {300, 150}, {150, 200}};

constexpr LockSetting lockOff{};
// The angle is held in degrees and in radians, and the two must agree.
constexpr LockSetting lockAt30{true, 30, 30 * piValue / 180};
// The tangent of the rounded right angle is huge but finite: with the cursor 5 to the right it
// would throw the end far away, where the case wants (100, 120).
constexpr LockSetting lockAt90{true, 90, 90 * piValue / 180};

struct GuideCase {
    const char* name;
    LetterMode mode;
    LockSetting lock;
    AimingPoints aims;
    // In radians. The value 0 also stands for no earlier use, and a level cursor then gives a
    // horizontal line.
    real32 lastFixedBefore;
    Point cursor;
    Point wanted;
    real32 lastFixedAfter;
};

// Lets the test library print a failing case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const GuideCase& c) {
    return out << c.name;
}

// Expected ends worked from the rules: on the line through S at the fixed angle,
// E.y = S.y + tan(angle) * (C.x - S.x) with the angle as the rounded radians.
const GuideCase guideCases[] = {
    {"octagonal_30_degrees_bends_to_45_with_the_cursor_x",
     LetterMode::octagonal,
     lockOff,
     standardAims,
     0,
     {110, 105.7735f},
     {110, 110.0000367f},
     0.7854f},
    {"octagonal_5_degrees_is_horizontal",
     LetterMode::octagonal,
     lockOff,
     standardAims,
     0,
     {110, 100.874887f},
     {110, 100},
     0},
    {"isometric_135_degrees_bends_to_150",
     LetterMode::isometric,
     lockOff,
     standardAims,
     0,
     {90, 110},
     {90, 105.773421f},
     2.618f},
    {"isometric_100_degrees_is_vertical",
     LetterMode::isometric,
     lockOff,
     standardAims,
     0,
     {98.2367f, 110},
     {100, 110},
     0},
    {"steep_right_below_bends_to_315",
     LetterMode::steep,
     lockOff,
     standardAims,
     0,
     {110, 95},
     {110, 89.998257f},
     5.4977f},
    {"isometric_level_before_any_use_is_horizontal",
     LetterMode::isometric,
     lockOff,
     standardAims,
     0,
     {110, 100},
     {110, 100},
     0},
    {"isometric_level_keeps_the_last_fixed_angle",
     LetterMode::isometric,
     lockOff,
     standardAims,
     0.5236f,
     {110, 100},
     {110, 105.773519f},
     0.5236f},
    {"steep_level_keeps_the_angle_octagonal_used",
     LetterMode::steep,
     lockOff,
     standardAims,
     2.3562f,
     {90, 100},
     {90, 109.99989f},
     2.3562f},
    {"two_aiming_right_above_aims_right",
     LetterMode::twoAiming,
     lockOff,
     standardAims,
     0,
     {110, 103},
     {110, 102.5f},
     0},
    {"two_aiming_left_below_aims_right",
     LetterMode::twoAiming,
     lockOff,
     standardAims,
     0,
     {90, 97},
     {90, 97.5f},
     0},
    {"two_aiming_left_above_aims_left",
     LetterMode::twoAiming,
     lockOff,
     standardAims,
     0,
     {90, 103},
     {90, 105},
     0},
    {"two_aiming_right_below_aims_left",
     LetterMode::twoAiming,
     lockOff,
     standardAims,
     0,
     {110, 97},
     {110, 95},
     0},
    {"two_aiming_steep_cursor_is_vertical",
     LetterMode::twoAiming,
     lockOff,
     standardAims,
     0,
     {101, 110},
     {100, 110},
     0},
    {"two_aiming_level_is_horizontal",
     LetterMode::twoAiming,
     lockOff,
     standardAims,
     0,
     {90, 100},
     {90, 100},
     0},
    {"one_aiming_aims_at_the_centre",
     LetterMode::oneAiming,
     lockOff,
     standardAims,
     0,
     {110, 80},
     {110, 120},
     0},
    {"one_aiming_has_no_vertical_zone",
     LetterMode::oneAiming,
     lockOff,
     standardAims,
     0,
     {101, 150},
     {101, 102},
     0},
    {"one_aiming_point_straight_above_is_vertical",
     LetterMode::oneAiming,
     lockOff,
     centreAboveStart,
     0,
     {120, 130},
     {100, 130},
     0},
    {"datum_aims_at_the_datum",
     LetterMode::datum,
     lockOff,
     standardAims,
     0,
     {120, 115},
     {120, 110},
     0},
    {"datum_near_horizontal_is_horizontal",
     LetterMode::datum,
     lockOff,
     standardAims,
     0,
     {120, 101},
     {120, 100},
     0},
    {"datum_straight_below_is_vertical",
     LetterMode::datum,
     lockOff,
     datumBelowStart,
     0,
     {120, 115},
     {100, 115},
     0},
    {"lock_at_30_degrees",
     LetterMode::none,
     lockAt30,
     standardAims,
     0,
     {110, 101},
     {110, 105.773503f},
     0},
    {"lock_at_90_degrees_is_vertical",
     LetterMode::none,
     lockAt90,
     standardAims,
     0,
     {105, 120},
     {100, 120},
     0},
    {"letter_mode_before_the_lock",
     LetterMode::isometric,
     lockAt90,
     standardAims,
     0,
     {110, 103},
     {110, 105.773519f},
     0.5236f},
    {"no_guide_is_the_cursor", LetterMode::none, lockOff, standardAims, 0, {123, 45}, {123, 45}, 0},
};

class GuideModeTest : public testing::TestWithParam<GuideCase> {};

// Sloped guides take the cursor's x and compute y: with slope 0.25 a cursor 10 to the right ends
// at 102.5. Vertical guides keep the start's x and take the cursor's y.
TEST_P(GuideModeTest, FreeEndFollowsTheRules) {
    const GuideCase& c = GetParam();
    // A fresh object for each case, because the call may change the remembered angle, which is
    // checked below.
    GuideModes modes{c.mode, c.lastFixedBefore};
    const Point end = guidedFreeEnd(modes, c.lock, start, c.cursor, c.aims, piValue);
    EXPECT_NEAR(end.x, c.wanted.x, near);
    EXPECT_NEAR(end.y, c.wanted.y, near);
    // Compared far more tightly than the position. The rounded 0.5236 and an exact 30 degrees put
    // the end only about 0.00002 apart, within the tolerance above, so only this check tells them
    // apart.
    EXPECT_FLOAT_EQ(modes.lastFixedRadians, c.lastFixedAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, GuideModeTest, testing::ValuesIn(guideCases),
                         [](const testing::TestParamInfo<GuideCase>& caseInfo) {
                             // The test library accepts only letters, digits and underscores here,
                             // and each name must be unique, which limits what a new case may be
                             // called.
                             return std::string(caseInfo.param.name);
                         });

} // namespace
} // namespace quelmar

/*
 * Feeds short tune strings to parseTune and checks the steps that come back. Two tables of cases
 * look at the last step alone, one at its frequency and one at how long it sounds and stays
 * silent, so commands such as O, L and T before the note show only through their effect on it. The
 * plain tests then check a whole cue step by step, and text that yields no step. Nothing is shared
 * between the cases but the constants.
 */
#include "platform/window/tune.h"

#include <gtest/gtest.h>

#include <vector>

namespace quelmar {
namespace {

// Hertz from a piano's equal temperament, A above middle C at 440.
constexpr double middleC = 261.6256, concertA = 440.0;
// In hertz; wide enough for table values that are rounded to four decimals, such as 466.1638.
constexpr double tolerance = 0.01;

// The name becomes part of the test's name, so it has to be unique in its table and made of
// letters, digits and underscores.
struct ToneCase {
    const char* name;
    const char* tune;
    double frequency; // of the last note
};

class TunePitchTest : public ::testing::TestWithParam<ToneCase> {};

TEST_P(TunePitchTest, GivesTheNotesPitch) {
    const std::vector<ToneStep> steps = parseTune(GetParam().tune);
    // Calling back() on an empty vector is undefined, so the test has to stop here.
    ASSERT_FALSE(steps.empty());
    EXPECT_NEAR(steps.back().frequency, GetParam().frequency, tolerance);
}

// Octave 3 begins at middle C, so octave 0 is three halvings below it (middleC / 8) and octave 6
// three doublings above (middleC * 8); steps beyond either end are held there. A alone gives 880,
// the A of octave 4.
INSTANTIATE_TEST_SUITE_P(Pitches, TunePitchTest,
                         ::testing::Values(ToneCase{"octaveThreeStartsAtMiddleC", "O3 C", middleC},
                                           ToneCase{"concertA", "O3 A", concertA},
                                           ToneCase{"octaveFourAtTheStart", "A", 2 * concertA},
                                           ToneCase{"sharpWithHash", "O3 A#", 466.1638},
                                           ToneCase{"sharpWithPlus", "O3 A+", 466.1638},
                                           ToneCase{"flat", "O3 B-", 466.1638},
                                           ToneCase{"octaveUp", "O3 > A", 2 * concertA},
                                           ToneCase{"octaveDown", "O3 < A", concertA / 2},
                                           ToneCase{"noOctaveBelowNought", "O0 < C", middleC / 8},
                                           ToneCase{"octaveAboveSixIsSix", "O9 C", middleC * 8},
                                           ToneCase{"lowerCase", "o3 a", concertA}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Sound and silence add up to the note's whole length. Each dot multiplies it by 1.5: C4.. lasts
// 0.5 * 1.5 * 1.5 = 1.125 seconds, 0.984375 of them sounding. T10 gives 1.875 seconds, which is 60
// / 32, so the tempo is held at 32.
struct LengthCase {
    const char* name;
    const char* tune;
    double sound, silence; // seconds of the last step
};

class TuneLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(TuneLengthTest, GivesTheStepsLength) {
    const std::vector<ToneStep> steps = parseTune(GetParam().tune);
    ASSERT_FALSE(steps.empty());
    EXPECT_NEAR(steps.back().soundSeconds, GetParam().sound, 1e-9);
    EXPECT_NEAR(steps.back().silenceSeconds, GetParam().silence, 1e-9);
}

// At the starting tempo of 120 a quarter note lasts half a second; a normal
// note sounds for seven eighths of it.
INSTANTIATE_TEST_SUITE_P(Lengths, TuneLengthTest,
                         ::testing::Values(LengthCase{"quarterAtTheStart", "C", 0.4375, 0.0625},
                                           LengthCase{"ownLength", "C8", 0.21875, 0.03125},
                                           LengthCase{"dotted", "C4.", 0.65625, 0.09375},
                                           LengthCase{"doubleDotted", "C4..", 0.984375, 0.140625},
                                           LengthCase{"lengthForWhatFollows", "L2 C", 0.875, 0.125},
                                           LengthCase{"tempo", "T240 C", 0.21875, 0.03125},
                                           LengthCase{"legato", "ML C", 0.5, 0},
                                           LengthCase{"staccato", "MS C", 0.375, 0.125},
                                           LengthCase{"normalAgain", "MS MN C", 0.4375, 0.0625},
                                           LengthCase{"pauseOfTheCurrentLength", "L8 P", 0, 0.25},
                                           LengthCase{"pauseOfItsOwnLength", "P2", 0, 1},
                                           LengthCase{"slowestTempo", "T10 C", 1.640625, 0.234375},
                                           LengthCase{"longestNote", "L0 C", 1.75, 0.25},
                                           LengthCase{"foregroundChangesNothing", "MF C", 0.4375,
                                                      0.0625}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(TuneTest, TheRefusalCueIsTwoShortLowNotesWithAPause) {
    const std::vector<ToneStep> steps = parseTune("T200 L16 O2 C P16 C");
    ASSERT_EQ(steps.size(), 3u);
    // A sixteenth at 200 quarters a minute: 60 / 200 / 4 seconds.
    const double sixteenth = 0.075;
    EXPECT_NEAR(steps[0].frequency, middleC / 2, tolerance);
    EXPECT_NEAR(steps[0].soundSeconds + steps[0].silenceSeconds, sixteenth, 1e-9);
    // A pause is a step of its own with frequency 0, compared exactly as nothing is calculated for
    // it.
    EXPECT_EQ(steps[1].frequency, 0);
    EXPECT_NEAR(steps[1].silenceSeconds, sixteenth, 1e-9);
    EXPECT_NEAR(steps[2].frequency, middleC / 2, tolerance);
}

TEST(TuneTest, WhatIsNotMusicIsPassedOver) {
    EXPECT_TRUE(parseTune("").empty());
    EXPECT_TRUE(parseTune("  XYZ 123 !").empty());
    // MB is background play, not the note B.
    EXPECT_EQ(parseTune("MB C").size(), 1u);
}

} // namespace
} // namespace quelmar

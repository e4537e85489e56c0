// Long random streams of input for the box command: pointer events in and
// beyond the engine range, every key, junk answers, yes and no. The command
// must never crash, and the table must stay well formed: every row from 10 to
// entityCount - 1 cleared or a one-row line, nothing written beyond, and
// entityCount never past entityCapacity.

#include "library/library.h"
#include "platform/engines/pc_keys.h"
#include "platform/engines/scripted_engine.h"
#include "platform/host/arrow_symbols.h"
#include "platform/host/installation.h"
#include "platform/host/launcher.h"
#include "state/attribute_word.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace quelmar {
namespace {

// Thrown by spend() once the budget is gone; catching it is how the endless loop of the test ends
// normally.
struct InputExhausted {};

const std::vector<std::string> answers = {
    "",       "   ",
    "abc",    "1",
    "2.5",    "3.5",
    "8",      "9",
    "0",      "-5",
    "15",     "16",
    "99999",  "1e30",
    "1e39",   "-1e39",
    "+10",    "-10",
    "1e-3",   ".001",
    "100",    "2D1",
    "7",      "-",
    "+",      "12345678901234567890",
    "0.0005", "  42  ",
    "E5",     "1.2.3",
};

const std::vector<std::string> keyNames = {
    "F1",        "F2",    "F3",   "F4",   "F10",   "F6",   "F5",   "F6",  "F7",   "F8",
    "F9",        "Up",    "Down", "Left", "Right", "Home", "PgUp", "End", "PgDn", "Enter",
    "Backspace", "Space", "Esc",  "1",    "2",     "3",    "4",    "5",   "6",    "7",
    "8",         "9",     "0",    "H",    "V",     "D",    "S",    "Z",   "N",    "P",
    "O",         "F",     "K",    "X",    "Y",     "A",    "L",    "G",   "C",    "W",
    "h",         "d",     "s",    "q",    "!",     "-",    "+"};

// Each choice is drawn from one seeded generator, so events, lines, answers and keys form a single
// stream that depends on the order of the calls. A new call to pick() shifts everything drawn
// after it.
class RandomInput : public InputSource {
public:
    RandomInput(unsigned seed, int budget) : random(seed), left(budget) {}

    InputEvent nextEvent(int16 x, int16 y) override {
        spend();
        // Shares out of 100: 0-44 give a pointer event with its third field 1 in a third of the
        // cases, 45-46 one with 2, and 47-94 a key. The rest hand back the position passed in, as
        // kind 3 (95-98) or kind 4 (99).
        const int kind = pick(100);
        if (kind < 45) {
            return {coordinate(), coordinate(), static_cast<int16>(pick(3) == 0 ? 1 : 0), 1};
        }
        if (kind < 47) {
            return {coordinate(), coordinate(), 2, 1};
        }
        if (kind < 95) {
            return keyEvent();
        }
        return {x, y, 0, static_cast<int16>(kind < 99 ? 3 : 4)};
    }
    text nextLine(const text& current) override {
        spend();
        return pick(5) == 0
                   ? current
                   : answers[static_cast<std::size_t>(pick(static_cast<int>(answers.size())))];
    }
    int16 nextYesNo() override {
        spend();
        return pick(2) == 0 ? int16{1} : int16{-1};
    }
    std::string nextKey() {
        spend();
        const InputEvent e = keyEvent();
        // A key without a character code becomes a NUL followed by its scan code. The
        // count-and-character constructor is needed because a string built from the literal "\0"
        // would be empty.
        return e.x == 0 ? std::string(1, '\0') + static_cast<char>(e.y)
                        : std::string(1, static_cast<char>(e.x));
    }

private:
    void spend() {
        // The test comes before the decrement takes effect: a budget of 2 lets two calls pass and
        // the third throws.
        if (left-- <= 0) {
            throw InputExhausted{};
        }
    }
    // Both bounds of the distribution are inclusive, hence n - 1; n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    int16 coordinate() {
        // mostly on the sheet, sometimes at or beyond the ends of the engine range
        const int where = pick(10);
        if (where == 0) {
            return pick(2) == 0 ? int16{32767} : int16{-32768};
        }
        // pick(65536) - 32768 covers exactly the int16 range, so the cast loses nothing. Seven
        // draws in ten fall in 0 to 31999.
        return static_cast<int16>(where < 3 ? pick(65536) - 32768 : pick(32000));
    }
    InputEvent keyEvent() {
        std::string name =
            keyNames[static_cast<std::size_t>(pick(static_cast<int>(keyNames.size())))];
        // F10 leaves the command; keep it rare so that boxes pile up.
        if (name == "F10" && pick(8) != 0) {
            // F10 is one of 57 names and is kept once in eight times, so about one key in 456
            // leaves the command.
            name = "F6";
        }
        // The result is dereferenced unchecked, so a name added to keyNames must be one that
        // pcKeyByName knows.
        const PcKey key = *pcKeyByName(name);
        return {key.code, key.scan, 0, 2};
    }

    std::mt19937 random;
    int left;
};

// Draws on the same budget as the engine events, so a wait for keys also runs out. It holds a
// reference, so the source must outlive it.
class RandomKeyboard : public Keyboard {
public:
    explicit RandomKeyboard(RandomInput& source) : input(source) {}
    void waitForKey() override { push(input.nextKey()); }

private:
    RandomInput& input;
};

// A failed ASSERT here returns only from this helper; the caller has to look at HasFatalFailure()
// to stop.
void expectWellFormed(const CommonBlock& c) {
    ASSERT_LE(c.entityCount, c.entityCapacity);
    ASSERT_GE(c.entityCount, 10);
    for (int row = 10; row < c.entityCount; ++row) {
        if (c.entities.isCleared(row)) {
            continue;
        }
        const Attributes a = decodeAttributes(c.entities.word(row, 1));
        ASSERT_EQ(a.entityClass, entityClass::line) << "row " << row;
        ASSERT_EQ(a.size, 1) << "row " << row;
    }
    // Beyond entityCount only the host's arrow symbols are held.
    for (int row = c.entityCount; row <= c.entities.rows(); ++row) {
        const bool symbolRow =
            row >= arrowSymbolsFirstRow && row < arrowSymbolsFirstRow + arrowSymbolRows;
        // One comparison checks both directions: a stray write outside the symbol rows fails, and
        // so does a symbol row that was cleared.
        ASSERT_EQ(c.entities.isCleared(row), !symbolRow) << "row " << row << " beyond entityCount";
    }
}

class RectngRandomInput : public testing::TestWithParam<unsigned> {};

TEST_P(RectngRandomInput, NeverCrashesAndKeepsTheTableWellFormed) {
    // The seed in the name keeps cases that run side by side out of each other's folder.
    const auto root =
        std::filesystem::temp_directory_path() / ("quelmar-random-" + std::to_string(GetParam()));
    std::filesystem::remove_all(root);
    CommonBlock common = newInstallationBlock();
    if (GetParam() % 2 == 0) {
        common.entityCapacity = 60; // reach the full table often
    }
    RandomInput input(GetParam(), 20000);
    RandomKeyboard keyboard(input);
    ScriptedEngine engine(input, startWindow(common));
    VirtualClock clock({2026, 12, 22}, 0);
    SilentTunePlayer tunes;
    NullTrace trace;
    Platform platform{clock, keyboard, tunes, trace, root, {}};
    Session session(common, engine, platform);
    prepareInstallation(root, common);
    int runs = 0;
    int fullTableExits = 0;
    try {
        while (true) {
            ++runs;
            // The block is not reset between runs, so rows pile up from run to run; committedCount
            // is brought level with what the last run left.
            common.committedCount = common.entityCount;
            runUntilHost(session, "RECTNG");
            // Has to be counted before exitCode is set back to 0 below.
            fullTableExits += common.exitCode == 999 ? 1 : 0;
            if (common.exitCode != 0) {
                text message;
                ShowErrorText(session, common.exitCode, message);
                common.exitCode = 0;
            }
            expectWellFormed(common);
            if (HasFatalFailure()) {
                return;
            }
        }
    } catch (const InputExhausted&) {
    }
    // The exception can cut a run off at any request for input, so the table is checked once more
    // in that state.
    expectWellFormed(common);
    // runs is raised before a run starts, so 2 means that at least one run came to its own end.
    EXPECT_GT(runs, 1);
    if (common.entityCapacity == 60) {
        EXPECT_GT(fullTableExits, 0) << "the stream never filled the table";
    }
    std::filesystem::remove_all(root);
}

// The odd seeds keep the installation's capacity; 2, 4 and 6 get the capacity of 60.
INSTANTIATE_TEST_SUITE_P(Seeds, RectngRandomInput, testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

} // namespace
} // namespace quelmar

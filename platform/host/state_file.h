#pragma once
// The session's state file: the COMMON block, every field in record order with
// its name, the entity rows as their raw bytes, the visible window and the
// drafting settings beside the block by name, so that
// a window session goes on where the last one stopped. The file is written to a
// temporary name and renamed, so a crash never leaves half a state behind.

#include "state/common_block.h"
#include "state/drafting_settings.h"
#include "state/engine_types.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace quelmar {

// A state file that cannot be read back: missing bytes, a wrong checksum, a
// field that is not the one expected, or a table of another shape.
class StateFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The window's place on the screen and its size, in pixels, kept beside the
// block so that the next window session opens where the last one was. No
// size: none is kept.
struct WindowPlace {
    int16 x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowPlace&) const = default;
};

std::filesystem::path stateFilePath(const std::filesystem::path& dataRoot);

// Throws StateFileError when the file cannot be written.
void writeStateFile(const std::filesystem::path& file, const CommonBlock& common,
                    EngineWindow window, const DraftingSettings& drafting,
                    const WindowPlace& place = {});

// Fills `common`, `window` and `drafting` from the file. `common` comes in with
// the shape of a fresh block; a file whose tables have another shape is
// refused, because the programs rely on those shapes. A file written before the
// drafting settings were kept, or without some of them, leaves those at their
// first values, and one it holds that this version has no setting for is
// passed over; so is the window's place, which a file without one leaves as
// it was. Throws StateFileError and leaves all of them untouched when the
// file cannot be read.
void readStateFile(const std::filesystem::path& file, CommonBlock& common, EngineWindow& window,
                   DraftingSettings& drafting, WindowPlace* place = nullptr);

struct LoadedState {
    CommonBlock common;
    EngineWindow window;
    DraftingSettings drafting;
    WindowPlace place;
    // Empty when the state was read or no state file was there; otherwise why
    // the file could not be read.
    std::string problem;
    std::filesystem::path keptAside; // where the unreadable file was moved
};

// The saved session of the data root, or a fresh block when there is none. An
// unreadable state file is moved aside under a name of its own (never over an
// earlier one) and reported in `problem`.
LoadedState loadSessionState(const std::filesystem::path& dataRoot);

} // namespace quelmar

#pragma once
// A scripted session's final screen as a picture: the script runs as
// runScriptFile runs it, and then the entity table is drawn in the engine's
// last visible window.

#include "platform/host/script_session.h"
#include "platform/window/picture_file.h"

#include <filesystem>

namespace quelmar {

// The picture is written whatever the script's outcome, as the dump is; a
// script that cannot be read gives status 2 and no picture. A picture that
// cannot be written fails the run as a dump does: status 1 (unless the
// session already ended with another), and the message says so.
ScriptOutcome runScriptWithPicture(const std::filesystem::path& script,
                                   const ScriptOptions& options, const std::filesystem::path& png,
                                   PictureSize size = {});

} // namespace quelmar

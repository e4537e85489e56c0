/*
 * Runs a script in a session and, once it has ended, draws the session's block through its last
 * visible window into a PNG; an unreadable script returns before any session exists.
 */
#include "platform/window/script_picture.h"

#include <string>

namespace quelmar {

ScriptOutcome runScriptWithPicture(const std::filesystem::path& script,
                                   const ScriptOptions& options, const std::filesystem::path& png,
                                   PictureSize size) {
    std::string source;
    if (const auto refused = readScriptFile(script, source)) {
        return *refused;
    }
    ScriptSession session(parseScript(source), options);
    ScriptOutcome outcome = session.run();
    try {
        writePicture(session.common(), options.dataRoot, session.visibleWindow(), png,
                     PictureFormat::png, size);
    } catch (const PictureError& failed) {
        // A failed picture is added to the outcome, not thrown, so the caller still gets the
        // script's own results.
        addFailedWrite(outcome, failed.what());
    }
    return outcome;
}

} // namespace quelmar

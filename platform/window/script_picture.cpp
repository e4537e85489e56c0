/*
 * Runs a parsed script in one session and then draws the state that session ended in to a PNG
 * file.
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
    const ScriptOutcome outcome = session.run();
    // Has to follow run(), since it draws the block and window that the script left behind.
    writePicture(session.common(), session.visibleWindow(), png, PictureFormat::png, size);
    return outcome;
}

} // namespace quelmar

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
        writePicture(session.common(), session.visibleWindow(), png, PictureFormat::png, size,
                     options.dataRoot);
    } catch (const PictureError& failed) {
        addFailedWrite(outcome, failed.what());
    }
    return outcome;
}

} // namespace quelmar

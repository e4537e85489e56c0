#include "platform/window/script_picture.h"

#include <fstream>
#include <sstream>

namespace quelmar {

ScriptOutcome runScriptWithPicture(const std::filesystem::path& script,
                                   const ScriptOptions& options, const std::filesystem::path& png,
                                   PictureSize size) {
    std::ifstream in(script, std::ios::binary);
    if (!in) {
        return {2, "cannot read the script " + script.string()};
    }
    std::ostringstream source;
    source << in.rdbuf();
    ScriptSession session(parseScript(source.str()), options);
    const ScriptOutcome outcome = session.run();
    writePicture(session.common(), session.visibleWindow(), png, PictureFormat::png, size);
    return outcome;
}

} // namespace quelmar

#pragma once
// The batch import: a session of the host that runs the DXF import without
// questions. It goes on from the session saved in the data root, answers the
// import's questions with the file and the scale (the calculated one unless a
// scale is given), and saves the session with the drawing the import left,
// as the window does after a program. The import itself is DXF2QLM, run as
// the host runs it.

#include "runtime/services.h"
#include "state/common_block.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quelmar {

struct BatchImportOptions {
    std::filesystem::path dataRoot;
    std::filesystem::path dxfFile;
    std::optional<real32> scale; // none: the calculated scale
    text job; // the job to import into, which the session keeps; empty: the session's
    // The true size of a drawing whose units are known, when it fits the
    // sheet; else the calculated scale, and a note says why.
    bool trueSize = false;
    // Named layers get levels of their own for this import (--layers names);
    // false: as the session's setting layerLevels says.
    bool layerLevels = false;
    // The cores the import reads the file on; 0: every core it may use.
    unsigned threads = 0;
};

struct ImportedDrawing {
    int16 record = 0; // in the job's DIRECT.DAT, and the drawing file's number
    text title;
};

struct BatchImportOutcome {
    // 0: drawings were written; 1: none, and `message` says why.
    int status = 0;
    std::string message;
    text drawingName;  // the file's name, as the directory records it
    std::string scale; // as the import's question showed it, or as given
    std::vector<ImportedDrawing> drawings;
    // What the import told on the way (a file that ended early, an earlier
    // import that was cut off), in order.
    std::vector<std::string> messages;
    // The import's closing account: the entities converted, then those
    // passed over, by kind.
    std::vector<std::string> summary;
    // Told but not in the way of the import: an unreadable saved session
    // that was kept aside, a user log that could not be written.
    std::vector<std::string> notes;
};

BatchImportOutcome runBatchImport(const BatchImportOptions& options);

} // namespace quelmar

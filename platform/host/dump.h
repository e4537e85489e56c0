#pragma once
// The session dump: every COMMON field by name, the drafting settings beside
// the block under "drafting", and every row of the entity table that is not
// cleared, decoded: under "symbols" the rows of the symbols that the host holds
// (symbolRows 1 to segmentCount), under "rows" the others.

#include "state/common_block.h"
#include "state/drafting_settings.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace quelmar {

nlohmann::json dumpSession(const CommonBlock& common, const DraftingSettings& drafting);
// Replaces the file in one step, so that a dump that cannot be written
// (a full disc) leaves the old one whole; throws std::runtime_error saying
// what failed.
void writeDump(const CommonBlock& common, const DraftingSettings& drafting,
               const std::filesystem::path& file);

} // namespace quelmar

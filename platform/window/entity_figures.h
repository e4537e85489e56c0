#pragma once
// The drawing in the entity table as figures, the way the commands draw their
// entities: lines, circles, arcs, texts, dimension lines with their texts and
// their arrows (drawn from the host's symbols), and symbol references as the
// symbol that their file holds in the data root's symbol folder (without a
// data root, or without the file, as the box of their second row).

#include "platform/window/figure.h"

#include <filesystem>
#include <vector>

namespace quelmar {

// Rows 10 up to entityCount; cleared rows are skipped, an entity whose rows
// run past the drawing is left out, and so is an entity on a level that is
// switched off. Millimetres become engine units as the commands round them, so
// a figure that a command draws again matches the one shown.
std::vector<Figure> entityFigures(const CommonBlock& common,
                                  const std::filesystem::path& dataRoot = {});

} // namespace quelmar

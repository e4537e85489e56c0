#pragma once
// The drawing in the entity table as figures, the way the commands draw their
// entities: lines, circles, arcs, texts, dimension lines with their texts and
// their arrows (drawn from the host's symbols), and symbol references as the
// entities of their symbol files (SymbolReferenceEntities), or as the box of
// their second row where the file is missing or cannot be read.

#include "library/symbol_shelf.h"
#include "platform/window/figure.h"

#include <vector>

namespace quelmar {

// Rows 10 up to entityCount; cleared rows are skipped, an entity whose rows
// run past the drawing is left out, and so is an entity on a level that is
// switched off. Millimetres become engine units as the commands round them, so
// a figure that a command draws again matches the one shown. The symbols come
// from `symbols`, each file looked at once for the whole drawing.
std::vector<Figure> entityFigures(const CommonBlock& common, SymbolShelf& symbols);

} // namespace quelmar

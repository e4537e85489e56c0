#include "state/stored_text.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

StoredText readStoredText(const EntityTable& table, int row, int count, int rows) {
    auto mm = [&](int offset, int column) -> double { return table.real(row + offset, column); };
    StoredText t;
    const double dx = mm(0, 4) - mm(0, 2), dy = mm(0, 5) - mm(0, 3);
    const double base = std::hypot(dx, dy);
    t.sine = base == 0 ? 0 : dy / base;
    t.cosine = base == 0 ? 1 : dx / base;
    // The up vector turned back by the direction is (height x slant, height).
    const double ux = mm(1, 2) - mm(0, 2), uy = mm(1, 3) - mm(0, 3);
    const double along = ux * t.cosine + uy * t.sine, up = -ux * t.sine + uy * t.cosine;
    t.slant = up == 0 ? 0 : along / up;
    t.width = std::fabs(mm(1, 1));
    t.height = std::fabs(mm(2, 1));
    for (int r = 2; r < rows && static_cast<int>(t.characters.size()) < count; ++r) {
        for (int column = r == 2 ? 2 : 1; column <= 5; ++column) {
            t.characters += table.characters(row + r, column);
        }
    }
    t.characters.resize(
        std::min<std::size_t>(t.characters.size(), static_cast<std::size_t>(count)));
    return t;
}

} // namespace quelmar

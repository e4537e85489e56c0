/*
 * Hands the free levels from 2 upwards to the named layers, the one with the most entities first.
 * Layers left over when the levels run out get no entry.
 */
#include "commands/dxf/import_scan.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace quelmar {

LayerLevels ChooseLayerLevels(const LayerCounts& counts) {
    std::vector<std::pair<int, text>> byUse;
    for (const auto& [name, entities] : counts.named) {
        // Negated so that the plain ascending sort puts the largest count first: 9 and 5 become -9
        // and -5. Equal counts go by name.
        byUse.emplace_back(-entities, name);
    }
    std::sort(byUse.begin(), byUse.end());
    LayerLevels levels;
    auto layer = byUse.begin();
    for (int level = 2; level < static_cast<int>(counts.numbered.size()) && layer != byUse.end();
         ++level) {
        if (!counts.numbered[static_cast<std::size_t>(level)]) {
            levels.push_back({layer->second, level});
            ++layer;
        }
    }
    return levels;
}

} // namespace quelmar

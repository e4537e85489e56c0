#pragma once
// The level, line type and pen of an imported entity, from its groups 8, 62
// and 6, and the attributes of its first row.

#include "runtime/read_number.h"
#include "state/attribute_word.h"
#include "state/line_types.h"
#include "state/pen_colours.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar {

// The level, line type and pen that an entity's groups 8, 62 and 6 give.
struct EntityStyle {
    int level = 1;
    int lineType = 1;
    int pen = 1;
};

// A named layer (one whose name is not a number 1 to 15) that the import
// gives a level of its own.
struct NamedLevel {
    std::string name;
    int level = 1;
};
// At most fourteen: a short list searched in order.
using LayerLevels = std::vector<NamedLevel>;
// The level of a named layer: its own, else level 1.
inline int LevelOfLayerName(std::string_view name, const LayerLevels& layers) {
    for (const NamedLevel& layer : layers) {
        if (layer.name == name) {
            return layer.level;
        }
    }
    return 1;
}

// The pen of a layer named by a colour word, else `otherwise`.
int ColourOfLayerName(std::string_view name, int otherwise);
// Groups 8, 62 and 6 (a named layer's level from `layers`); false for any other code. Inline, since
// nearly every entity has two or three of them.
inline bool ApplyStyleGroup(int code, std::string_view value, EntityStyle& style,
                            const LayerLevels& layers) {
    constexpr int lastLevel = 15;
    switch (code) {
    case 8:
        style.level = wholeNumber(value, 1, lastLevel, 0);
        if (style.level == 0) {
            style.level = LevelOfLayerName(value, layers);
        }
        // Most layers are numbers: only a name can be a colour word.
        if (!value.empty() && value[0] >= 'A') {
            style.pen = ColourOfLayerName(value, style.pen);
        }
        return true;
    case 62:
        // 0 (by block), 256 (by layer) and numbers beyond: the pen stays as
        // the layer's name gave it.
        if (const std::optional<int> pen = penOfDxfColour(
                wholeNumber(value, dxfColourByBlock, dxfColourByLayer, dxfColourByBlock))) {
            style.pen = *pen;
        }
        return true;
    case 6:
        style.lineType = lineTypeOfName(value);
        return true;
    default:
        return false;
    }
}
// The attributes of an entity's first row.
inline Attributes StyleAttributes(int kind, const EntityStyle& style, int rows) {
    return {kind, style.level, style.lineType, style.pen, 0, rows};
}

} // namespace quelmar

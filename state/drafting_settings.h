#pragma once
// The settings of the drawing programs that the COMMON block's record has no
// field for: the texts', the touching circle's and the symbols'. They live
// beside the block, are kept with the session and are set by scripts by name,
// as the block's fields are.

#include "state/common_block.h"

namespace quelmar {

// Every setting with its first value: F(type, name, first value).
// clang-format off
#define QUELMAR_DRAFTING_FIELDS(F) \
    F(real32, textHeight,        2.5f) \
    F(real32, textAngle,         0.0f) \
    F(real32, textWidthFactor,   1.0f) \
    F(real32, textSlant,         0.0f) \
    F(int16,  textJustification, 0)    \
    F(int16,  textLevel,         5)    \
    F(real32, touchRadius,       10.0f) \
    F(real32, symbolAngle,       0.0f) \
    F(real32, symbolScaleX,      1.0f) \
    F(real32, symbolScaleY,      1.0f) \
    F(int16,  symbolLevel,       3)    \
    F(int16,  mirrorKeepsOriginals, 0) \
    F(int16,  copiesTakeCurrent, 0)    \
    F(int16,  runningSnaps,      0)    \
    F(int16,  runningSnapOn,     0)    \
    F(int16,  layerLevels,       0)
// clang-format on

// The values of textJustification, as DXF's group 72 numbers them: the text
// starts at its point, is centred on it, ends at it, or fits between two.
namespace justification {
inline constexpr int16 left = 0;
inline constexpr int16 centre = 1;
inline constexpr int16 right = 2;
inline constexpr int16 fitted = 5;
} // namespace justification

struct DraftingSettings {
#define QUELMAR_DECLARE_SETTING(type, name, first) type name = first;
    QUELMAR_DRAFTING_FIELDS(QUELMAR_DECLARE_SETTING)
#undef QUELMAR_DECLARE_SETTING
};

// Visits every setting in the list's order with its name: visitor(name, field&),
// where field is an int16 or a real32.
template <class Settings, class Visitor> void visitSettings(Settings& d, Visitor&& v) {
#define QUELMAR_VISIT_SETTING(type, name, first) v(#name, d.name);
    QUELMAR_DRAFTING_FIELDS(QUELMAR_VISIT_SETTING)
#undef QUELMAR_VISIT_SETTING
}

} // namespace quelmar

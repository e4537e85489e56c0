/*
 * Handles the values that stay in CarriedValues from one entity to the next, in groups by entity
 * kind. CarriedGroupOf finds the group of a keyword, SameCarried compares that group in two sets
 * and TakeCarried copies it; UnlikelyCarried makes a set with odd values in its fields. The
 * comparing and copying switches must name the same fields for a group, or a difference could be
 * found and not copied, or the reverse.
 */
#include "commands/dxf/import_slices.h"

#include <cstring>
#include <type_traits>

namespace quelmar {

namespace {
// Compares bytes, not values: 0.0 and -0.0 differ, while a NaN equals its own copy. The assertion
// keeps out types such as strings, whose bytes do not tell whether their contents match.
template <class T> bool sameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
} // namespace

CarriedGroup CarriedGroupOf(DxfKeyword keyword) {
    switch (keyword) {
    case DxfKeyword::line:
        return CarriedGroup::line;
    case DxfKeyword::solid:
        return CarriedGroup::solid;
    case DxfKeyword::trace:
        return CarriedGroup::trace;
    case DxfKeyword::face3d:
        return CarriedGroup::face;
    case DxfKeyword::circle:
        return CarriedGroup::circle;
    case DxfKeyword::arc:
        return CarriedGroup::arc;
    // Both kinds are converted by ConvertText, so they share one group.
    case DxfKeyword::textEntity:
    case DxfKeyword::attrib:
        return CarriedGroup::textValues;
    case DxfKeyword::polyline:
        return CarriedGroup::vertex;
    case DxfKeyword::lwpolyline:
        return CarriedGroup::lwVertex;
    case DxfKeyword::insert:
        return CarriedGroup::insert;
    // Kinds without a group here, such as an ellipse, whose converter starts from its own
    // defaults.
    default:
        return CarriedGroup::none;
    }
}

// Looks at the given group only: two sets that differ elsewhere still count as the same.
bool SameCarried(const CarriedValues& a, const CarriedValues& b, CarriedGroup group) {
    switch (group) {
    case CarriedGroup::line:
        return sameBits(a.lineStart, b.lineStart) && sameBits(a.lineEnd, b.lineEnd);
    case CarriedGroup::solid:
        return sameBits(a.solid, b.solid);
    case CarriedGroup::trace:
        return sameBits(a.trace, b.trace);
    case CarriedGroup::face:
        return sameBits(a.face, b.face);
    case CarriedGroup::circle:
        return sameBits(a.circleCentre, b.circleCentre) && sameBits(a.circleRadius, b.circleRadius);
    case CarriedGroup::arc:
        return sameBits(a.arcCentre, b.arcCentre) && sameBits(a.arcRadius, b.arcRadius) &&
               sameBits(a.arcStart, b.arcStart) && sameBits(a.arcEnd, b.arcEnd);
    case CarriedGroup::textValues:
        return sameBits(a.textPoint, b.textPoint) && sameBits(a.textHeight, b.textHeight) &&
               a.textString == b.textString;
    case CarriedGroup::vertex:
        return sameBits(a.vertex, b.vertex);
    case CarriedGroup::lwVertex:
        return sameBits(a.lwVertex, b.lwVertex);
    case CarriedGroup::insert:
        return sameBits(a.insertPoint, b.insertPoint) && a.insertName == b.insertName;
    case CarriedGroup::none:
        break;
    }
    // Reached for the group none, which has nothing that could differ.
    return true;
}

// Overwrites the fields of one group and leaves the rest of into as they were, so groups can be
// taken from different sets. The block base belongs to no group and is not copied.
void TakeCarried(CarriedValues& into, const CarriedValues& from, CarriedGroup group) {
    switch (group) {
    case CarriedGroup::line:
        into.lineStart = from.lineStart;
        into.lineEnd = from.lineEnd;
        break;
    case CarriedGroup::solid:
        into.solid = from.solid;
        break;
    case CarriedGroup::trace:
        into.trace = from.trace;
        break;
    case CarriedGroup::face:
        into.face = from.face;
        break;
    case CarriedGroup::circle:
        into.circleCentre = from.circleCentre;
        into.circleRadius = from.circleRadius;
        break;
    case CarriedGroup::arc:
        into.arcCentre = from.arcCentre;
        into.arcRadius = from.arcRadius;
        into.arcStart = from.arcStart;
        into.arcEnd = from.arcEnd;
        break;
    case CarriedGroup::textValues:
        into.textPoint = from.textPoint;
        into.textHeight = from.textHeight;
        into.textString = from.textString;
        break;
    case CarriedGroup::vertex:
        into.vertex = from.vertex;
        break;
    case CarriedGroup::lwVertex:
        into.lwVertex = from.lwVertex;
        break;
    case CarriedGroup::insert:
        into.insertPoint = from.insertPoint;
        into.insertName = from.insertName;
        break;
    case CarriedGroup::none:
        break;
    }
}

CarriedValues UnlikelyCarried() {
    // Fractions made of powers of two (37.015625 is 37 + 1/64) are exact in binary, so the same
    // numbers go into Point and FilePoint without rounding.
    constexpr real32 x = 37.015625F, y = -21.5078125F;
    const Point p{x, y};
    const FilePoint f{x, y};
    CarriedValues v;
    v.lineStart = v.lineEnd = v.vertex = v.blockBase = p;
    v.solid = v.trace = v.face = {p, p, p, p};
    v.circleCentre = v.arcCentre = v.textPoint = v.lwVertex = v.insertPoint = f;
    v.circleRadius = v.arcRadius = v.textHeight = 3.1015625F;
    v.arcStart = 97.25;
    v.arcEnd = 263.75;
    // A single control character, which a real text or block name will hardly consist of.
    v.textString = v.insertName = "\x7f";
    return v;
}

} // namespace quelmar

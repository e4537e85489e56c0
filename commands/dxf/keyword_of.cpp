/*
 * Sorts a keyword line by its length and then by its exact bytes, so a line is compared only with
 * keywords as long as itself. Whatever matches none of them, such as a lower-case word or one with
 * a trailing blank, becomes DxfKeyword::other.
 */
#include "commands/dxf/import_run.h"

#include <cstring>

namespace quelmar {

namespace {
// Compares n - 1 bytes, because n counts the literal's closing zero: "ARC" has n = 4 and three
// bytes are compared. The length of the line is not checked here, so the caller must have matched
// it first, or memcmp could read past its end.
template <std::size_t n> bool is(std::string_view line, const char (&keyword)[n]) {
    return std::memcmp(line.data(), keyword, n - 1) == 0;
}
} // namespace

DxfKeyword keywordOfWord(std::string_view line) {
    // A new keyword belongs under the case of its own length; BLOCK and BLOCKS are told apart this
    // way.
    switch (line.size()) {
    case 3:
        return is(line, "ARC")   ? DxfKeyword::arc
               : is(line, "EOF") ? DxfKeyword::endOfFile
                                 : DxfKeyword::other;
    case 4:
        return is(line, "LINE")   ? DxfKeyword::line
               : is(line, "TEXT") ? DxfKeyword::textEntity
                                  : DxfKeyword::other;
    case 5:
        return is(line, "TRACE")   ? DxfKeyword::trace
               : is(line, "SOLID") ? DxfKeyword::solid
               : is(line, "BLOCK") ? DxfKeyword::block
                                   : DxfKeyword::other;
    case 6:
        return is(line, "CIRCLE")   ? DxfKeyword::circle
               : is(line, "3DFACE") ? DxfKeyword::face3d
               : is(line, "INSERT") ? DxfKeyword::insert
               : is(line, "VERTEX") ? DxfKeyword::vertex
               : is(line, "SEQEND") ? DxfKeyword::seqend
               : is(line, "ENDBLK") ? DxfKeyword::endblk
               : is(line, "ENDSEC") ? DxfKeyword::endsec
               : is(line, "BLOCKS") ? DxfKeyword::blocks
                                    : DxfKeyword::other;
    case 7:
        return is(line, "SECTION") ? DxfKeyword::section : DxfKeyword::other;
    case 8:
        return is(line, "POLYLINE")   ? DxfKeyword::polyline
               : is(line, "ENTITIES") ? DxfKeyword::entities
                                      : DxfKeyword::other;
    case 10:
        return is(line, "LWPOLYLINE") ? DxfKeyword::lwpolyline : DxfKeyword::other;
    default:
        return DxfKeyword::other;
    }
}

} // namespace quelmar
